// A batch killed mid-way, as a real process: the album it leaves is whole, and the next batch
// imports exactly the rest.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "import/batch.h"
#include "import/file_source.h"
#include "library/fingerprints.h"
#include "library/index_update.h"
#include "tests/support/widget_test.h"

extern char** environ;

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class KilledBatchTest : public WidgetTest {};

std::uint64_t inode(const fs::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(KilledBatchTest, LeavesAWholeAlbumAndTheNextBatchImportsTheRest) {
  const std::string album = path("A"), folder = path("card"), libfile = path("LIBIDX.IDX");
  fs::create_directories(album);
  fs::create_directories(folder);
  writeFile(libfile, "#TRUE#,\"Main\",\"\",\"" + path("") + "\"\r\n#FALSE#,\"A\",\"\",\"" + album + "\"\r\n");
  constexpr int pictures = 200;
  std::set<std::string> sources;
  for (int n = 0; n < pictures; ++n) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(n % 360, 150 + n % 100, 100 + n % 150));
    // A white square at its own place: no two pictures have the same bytes.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(8 * (n % 20) + x, 8 * (n / 20) + y, qRgb(255, 255, 255));
    const std::string file = folder + "/P" + std::to_string(1000 + n) + ".JPG";
    ASSERT_TRUE(image.save(QString::fromStdString(file), "JPG"));
    sources.insert(readFile(file));
  }
  ASSERT_EQ(sources.size(), std::size_t(pictures));

  // Killed once a tenth of the pictures are recorded, at a random moment of the picture in
  // hand: how long one takes is told by the ten before.
  const std::string program = (fs::path(FOTIVO_TEST_BIN) / "batch_process").string();
  std::vector<char*> args{const_cast<char*>(program.c_str()), const_cast<char*>(libfile.c_str()),
                          const_cast<char*>(album.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, args.data(), environ), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto recordedafter = [&](std::size_t count) {
    while (readalbum(album).entries.size() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    return std::chrono::steady_clock::now();
  };
  const auto start = recordedafter(pictures / 20);
  const auto onepicture = (recordedafter(pictures / 10) - start) / (pictures / 20);
  std::mt19937 random(std::random_device{}());
  std::this_thread::sleep_for(onepicture * std::uniform_real_distribution(0.0, 1.0)(random));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the batch ended before it was killed";

  // The index parses whole; every picture it lists is whole, with its thumbnail.
  const AlbumUpdate recorded = readalbum(album);
  ASSERT_TRUE(recorded.current);
  EXPECT_TRUE(recorded.problems.empty());
  const std::size_t stored = recorded.entries.size();
  EXPECT_GE(stored, std::size_t(pictures / 10));
  EXPECT_LT(stored, std::size_t(pictures));
  std::set<std::string> listed{"PHOTOIDX.IDX", ".PHOTOIDX.IDX.lock", ".PHOTOIDX.IDX.fingerprints"};
  for (const picentry& picture : recorded.entries) {
    EXPECT_TRUE(sources.count(readFile(picture.imagefile))) << picture.imagefile;
    EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull()) << picture.thumbfile;
    listed.insert(fs::path(picture.imagefile).filename().string());
    listed.insert(fs::path(picture.thumbfile).filename().string());
  }
  // Every other file is a temporary of the killed process, or a second name of one: a picture
  // named in the album as its index was being written.
  const std::string ownmark = ".tmp" + std::to_string(child) + "-";
  std::set<std::uint64_t> temporaries;
  std::vector<fs::path> others;
  for (const auto& file : fs::directory_iterator(album)) {
    const std::string name = file.path().filename().string();
    if (name.starts_with('.') && name.find(ownmark) != std::string::npos) {
      temporaries.insert(inode(file.path()));
      // Old enough to be taken for stale.
      fs::last_write_time(file.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    } else if (!listed.count(name)) {
      others.push_back(file.path());
    }
  }
  for (const fs::path& file : others) EXPECT_TRUE(temporaries.count(inode(file))) << file << " is not recorded";

  // Damaged fingerprints are rebuilt from the pictures, and the next batch imports the rest.
  writeFile(album + "/.PHOTOIDX.IDX.fingerprints", "\"damaged");
  FileSource source(folderpictures(folder));
  const std::atomic<bool> cancel = false;
  const BatchReport rest = runbatch(source, {libfile, album, {album}, QSize(100, 100), {}}, true, cancel,
                                    [](int, int, const std::string&) {});
  EXPECT_EQ(rest.skipped, int(stored));
  EXPECT_EQ(rest.imported, pictures - int(stored));
  EXPECT_EQ(readalbum(album).entries.size(), std::size_t(pictures));
  EXPECT_EQ(albumfingerprints(album).size(), std::size_t(pictures));
  // The next batch removed what the killed one left: the album holds exactly what it lists.
  for (const picentry& picture : readalbum(album).entries) {
    listed.insert(fs::path(picture.imagefile).filename().string());
    listed.insert(fs::path(picture.thumbfile).filename().string());
  }
  for (const auto& file : fs::directory_iterator(album))
    EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path() << " is left over";
}

}  // namespace
}  // namespace fotivo::test
