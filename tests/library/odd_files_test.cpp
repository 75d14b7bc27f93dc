// Every reader takes regular files of a bounded size only: a named pipe, a device, a
// directory or a huge file in an index's or settings file's place is refused at once, named
// in the message, and left as it is.
#include <sys/stat.h>
#include <unistd.h>

#include "library/camera_settings.h"
#include "library/directory.h"
#include "library/editor_settings.h"
#include "library/index_file.h"
#include "library/model.h"
#include "tests/library/temp_dir.h"

namespace fotivo::test {
namespace {

struct Reader {
  const char* file;
  Problems (*load)(const std::string& dir);
};

const Reader readers[] = {
    {"LIBIDX.IDX", [](const std::string& dir) { Model m; return loadlib(m, dir + libidxname); }},
    {"REMOTE.IDX", [](const std::string& dir) { Model m; m.homedir = dir; return remoteload(m); }},
    {"PHOTOIDX.IDX", [](const std::string& dir) { Model m; m.albumdir = dir; return picload(m); }},
    {"CAMERA.INI", [](const std::string& dir) { return loadcamerasettings(dir).problems; }},
    {"PICEDIT.INI", [](const std::string& dir) { return loadeditorsettings(dir).problems; }},
};

struct Odd {
  const char* what;
  void (*make)(const std::string& file);
  std::string reason;  // for the message, after "was not read: "
};

const Odd odds[] = {
    {"NamedPipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is a named pipe"},
    {"LinkToDevZero", [](const std::string& file) { fs::create_symlink("/dev/zero", file); }, "it is a device"},
    {"Directory", [](const std::string& file) { fs::create_directory(file); }, "it is a directory"},
    {"Huge",
     [](const std::string& file) {
       writefile(file, "");
       fs::resize_file(file, std::uintmax_t(1) << 32);  // sparse: takes no room
     },
     "at 4294967296 bytes it is larger than such a file can be"},
};

class OddFileTest : public TempDirTest, public ::testing::WithParamInterface<std::tuple<Reader, Odd>> {};

TEST_P(OddFileTest, IsRefusedNamedAndKept) {
  const auto& [reader, odd] = GetParam();
  const std::string file = path(reader.file);
  odd.make(file);
  struct stat before {};
  ASSERT_EQ(::lstat(file.c_str(), &before), 0);

  const Problems problems = reader.load(dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, file);
  const std::string& message = problems[0].message;
  // An index that is a link to outside its directory is refused before it is opened.
  const bool outsidelink = message.starts_with("The file " + file + " is a link to /dev/zero, outside its directory");
  EXPECT_TRUE(outsidelink || (message.starts_with("The file " + file + " was not read: " + odd.reason) &&
                              message.ends_with(". It was left as it is.")))
      << message;

  struct stat after {};
  ASSERT_EQ(::lstat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_FALSE(fs::exists(file + ".damaged"));
}

INSTANTIATE_TEST_SUITE_P(Readers, OddFileTest, ::testing::Combine(::testing::ValuesIn(readers), ::testing::ValuesIn(odds)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).file;
                           std::erase(name, '.');
                           return name + std::get<1>(info.param).what;
                         });

TEST_F(TempDirTest, AFileAsLargeAsTheBoundIsStillRead) {
  std::string index = "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n";
  index.resize(maxindexbytes, ' ');
  writefile(path("LIBIDX.IDX"), index);
  Model model;
  EXPECT_TRUE(loadlib(model, path("LIBIDX.IDX")).empty());
  EXPECT_EQ(model.liblast, 0);
}

}  // namespace
}  // namespace fotivo::test
