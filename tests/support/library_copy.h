// A library as the program leaves it, copied with cp -r, and a record of a directory tree to
// show that the original stays as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "library/index_update.h"
#include "library/model.h"
#include "library/remote_entry.h"
#include "tests/support/library_entries.h"

namespace fotivo::test {

// Every file, link and directory below root with its contents or target.
inline std::map<std::string, std::string> snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      tree[name] = "dir";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return tree;
}

inline void copytree(const std::string& from, const std::string& to) {
  ASSERT_EQ(std::system(("cp -r '" + from + "' '" + to + "'").c_str()), 0);
}

// The main library in dir with album HOLIDAY holding picture P1 (P1.JPG, P1.BMP), a remote
// library ARCHIVE made inside dir and a known library on another drive.
inline void makelibrary(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::create_directory(dir);
  auto model = std::make_unique<Model>();
  model->homedir = dir;
  ASSERT_TRUE(createmain(*model).empty());
  const std::string holiday = dir + "/HOLIDAY";
  fs::create_directory(holiday);
  insertentry(*model, 1, {false, "HOLIDAY", "Beach", holiday});
  ASSERT_TRUE(savelib(*model, dir + libidxname, 0).empty());
  std::ofstream(holiday + "/P1.JPG", std::ios::binary) << "picture";
  std::ofstream(holiday + "/P1.BMP", std::ios::binary) << "thumbnail";
  ASSERT_TRUE(appendpicture(dir + libidxname, holiday, {"P1", "Sun", holiday + "/P1.JPG", holiday + "/P1.BMP"}).done);
  ASSERT_TRUE(createlibrary(dir + "/ARCHIVE", "ARCHIVE", "Old").empty());
  addremote(*model, remoteentry(dir, "ARCHIVE", "Old"));
  addremote(*model, remoteentry("/media/stick", "SCANS", "Elsewhere"));
  ASSERT_TRUE(saveremote(*model).empty());
}

}  // namespace fotivo::test
