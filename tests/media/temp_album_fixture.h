// A new installation with its TEMP album open, and a folder of pictures outside the library.
#pragma once

#include <filesystem>
#include <string>

#include "tests/albums/albums_fixture.h"

namespace fotivo::test {

class TempAlbumTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    start();
    main->openEntry(1);  // TEMP
    album = model().liblist[1].dir;
    std::filesystem::create_directory(libraryDir() / "pics");
  }
  std::string album;
};

}  // namespace fotivo::test
