// The watcher of index files: a change in a watched directory is told without a clock, nothing
// is looked at while paused, and network file systems are known by their type.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include "app/index_watcher.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(NetworkFileSystem, IsKnownByItsType) {
  const struct {
    long type;
    bool network;
  } cases[] = {{0x6969, true},     {0xff534d42, true}, {0xfe534d42, true}, {0x65735546, true},
               {0x517b, true},     {0xef53, false},    {0x01021994, false}, {0x9123683e, false}};
  for (const auto& c : cases) EXPECT_EQ(isnetworkfilesystem(c.type), c.network) << std::hex << c.type;
}

// Collects what the watcher tells, for the test's thread to wait on.
class IndexWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fotivo-watch-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write("LIBIDX.IDX", "first");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  IndexWatcher::Looked collector() {
    return [this](std::map<std::string, FileLook> looks) {
      const std::lock_guard lock(mutex_);
      for (const auto& [file, look] : looks) told_.push_back(file);
      arrived_.notify_all();
    };
  }
  // Waits until the watcher has told count looks in all, or long enough to be sure it will not.
  std::size_t toldAfter(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, wait, [&] { return told_.size() >= count; });
    return told_.size();
  }

  fs::path dir_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> told_;
};

TEST_F(IndexWatcherTest, AChangedFileIsToldAndAnotherFileInItsDirectoryIsNot) {
  IndexWatcher watcher(collector());
  const std::string index = (dir_ / "LIBIDX.IDX").string();
  watcher.watch({index});
  ASSERT_EQ(toldAfter(1, 10s), 1u) << "a file new to the watch is looked at at once";

  write("OTHER.TXT", "not watched");
  write("LIBIDX.IDX", "second");
  ASSERT_EQ(toldAfter(2, 10s), 2u);
  EXPECT_EQ(told_.back(), index);
  EXPECT_EQ(toldAfter(3, 300ms), 2u) << "the other file's change is not told";
}

TEST_F(IndexWatcherTest, NothingIsLookedAtWhilePausedAndEverythingOnResuming) {
  IndexWatcher watcher(collector());
  watcher.pause(true);
  watcher.watch({(dir_ / "LIBIDX.IDX").string()});
  write("LIBIDX.IDX", "changed while paused");
  EXPECT_EQ(toldAfter(1, 300ms), 0u);
  watcher.pause(false);
  EXPECT_EQ(toldAfter(1, 10s), 1u);
}

}  // namespace
}  // namespace fotivo::test
