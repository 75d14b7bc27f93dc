// Album directories that cannot be examined (a link loop, a name too long for the system):
// the program starts with such a library, opening and deleting the album tell the user which
// directory could not be read, and nothing is changed.
#include <QGroupBox>

#include "albums/album_commands.h"
#include "app/outline.h"
#include "tests/albums/albums_fixture.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

struct Unreadable {
  const char* what;
  std::string (*make)(const fs::path& library);  // makes the directory, returns its path
  const char* reason;
};

const Unreadable cases[] = {
    {"link loop",
     [](const fs::path& library) {
       fs::create_symlink(library / "LOOP2", library / "LOOP1");
       fs::create_symlink(library / "LOOP1", library / "LOOP2");
       return (library / "LOOP1").string();
     },
     "Too many levels of symbolic links"},
    {"name too long",
     [](const fs::path& library) { return (library / std::string(300, 'A')).string(); },
     "File name too long"},
};

class UnreadableDirTest : public AlbumsTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableDirTest, OpeningAndDeletingTheAlbumTellWhichDirectoryAndChangeNothing) {
  const std::string dir = GetParam().make(libraryDir());
  const std::string index = "#TRUE#,\"Main\",\" Main library\",\"" + libraryDir().string() +
                            "\"\r\n#FALSE#,\"TEMP\",\" Work in process\",\"" + path("TEMP") +
                            "\"\r\n#FALSE#,\"GONE\",\"\",\"" + dir + "\"\r\n";
  fs::create_directory(libraryDir() / "TEMP");
  writeFile(libraryDir() / "LIBIDX.IDX", index);
  start();
  ASSERT_EQ(model().liblast, 2);
  EXPECT_TRUE(seam.messages().empty());

  main->catagory()->setExpanded(2, true);
  ASSERT_EQ(seam.messages().size(), 1u);
  EXPECT_EQ(seam.messages().back(), QString::fromStdString("The album directory " + dir + " could not be read: " +
                                                           GetParam().reason + ". The album is shown empty."));
  EXPECT_EQ(model().piccount, 0);

  seam.answer(ModalSeam::Answer::Ok);
  delcat(*main);
  EXPECT_EQ(seam.messages().back(),
            QString::fromStdString("The directory " + dir + " could not be read: " + GetParam().reason +
                                   ". The album was not deleted and its files were left as they were."));
  EXPECT_EQ(model().liblast, 2);
  EXPECT_EQ(model().liblist[2].dir, dir);
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), index);
}

INSTANTIATE_TEST_SUITE_P(Dirs, UnreadableDirTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.what) == "link loop" ? "LinkLoop" : "NameTooLong"; });

}  // namespace
}  // namespace fotivo::test
