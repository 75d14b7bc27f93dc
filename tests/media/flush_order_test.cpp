// Pictures reach the disk before the index that lists them: this program's own fsync and
// rename stand in front of the C library's, and record in which order files were flushed and
// renamed into place.
#include <dlfcn.h>
#include <unistd.h>

#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "media/import_disk.h"
#include "tests/albums/albums_fixture.h"

namespace {

std::vector<std::string> events;  // "fsync PATH" and "rename PATH" in their order
std::mutex eventsMutex;           // the picture's copy runs on a thread of its own

void record(std::string event) {
  const std::lock_guard lock(eventsMutex);
  events.push_back(std::move(event));
}

std::string pathof(int fd) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  record("fsync " + pathof(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  record("rename " + std::string(to));
  return real(from, to);
}

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class FlushOrderTest : public AlbumsTest {};

TEST_F(FlushOrderTest, AnImportedPictureAndItsDirectoryAreFlushedBeforeTheIndexNamesIt) {
  start();
  main->openEntry(1);  // TEMP
  const std::string dir = model().liblist[1].dir;
  const std::string album = fs::canonical(dir).string();  // as the open files tell it
  const std::string source = path("PHOTO.JPG");
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(QString::fromStdString(source), "JPG"));
  seam.pickFile(QString::fromStdString(source));
  confirmDialog("PHOTO");
  events.clear();
  importpix(*main);
  ASSERT_EQ(model().piccount, 1);

  const auto at = [](const std::string& event) {
    return std::find(events.begin(), events.end(), event) - events.begin();
  };
  const auto index = at("rename " + dir + "/PHOTOIDX.IDX");
  ASSERT_LT(index, std::ssize(events)) << "the index was written";
  // The picture's copy and the thumbnail are flushed under their temporary names and then
  // renamed into place; the directory that names them is flushed after both renames.
  const auto renamed = std::max(at("rename " + dir + "/PHOTO.JPG"), at("rename " + dir + "/PHOTO.THB"));
  ASSERT_LT(renamed, index);
  EXPECT_LT(at("fsync " + album + "/.PHOTO.JPG.part"), at("rename " + dir + "/PHOTO.JPG"));
  EXPECT_LT(std::find(events.begin() + renamed, events.end(), "fsync " + album) - events.begin(), index);
}

}  // namespace
}  // namespace fotivo::test
