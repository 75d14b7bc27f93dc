// Several real programs change one library and one album at once; afterwards the files hold
// exactly the changes that were reported done, whole, and no album directory is orphaned.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "library/index_file.h"
#include "library/model.h"
#include "tests/library/temp_dir.h"

// Passed to posix_spawn so that each worker gets this process's environment.
extern char** environ;

namespace fotivo {
namespace {

namespace fs = std::filesystem;

// What one worker's log says the files must hold: entries done for sure, and the entry of a
// change that was under way when the worker was killed, which may or may not have been made.
struct Expected {
  // Name to comment, as the log reports after the last change made for sure.
  std::map<std::string, std::string> albums, pictures;  // name: comment
  // At most one name: that of the change still under way when the log ends.
  std::set<std::string> doubt;
};

// Reads the log line by line. A "?" line names the change under way, and the "= ok" after it
// applies that change; a "= fail" drops it. For example, "? editalbum W0N3 W0N9" followed by "=
// ok" sets albums["W0N3"] to "W0N9". A "?" line that is the log's last line puts its name in
// doubt.
Expected replay(const std::string& logfile) {
  Expected expected;
  std::ifstream in(logfile);
  std::string line, op, name, comment;
  bool open = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string mark;
    words >> mark;
    if (mark == "?") {
      op = name = comment = "";
      words >> op >> name >> comment;
      open = true;
      continue;
    }
    open = false;
    if (line != "= ok") continue;
    // Every op containing "album" goes to the albums; appendpicture, editpicture and deletepicture
    // go to the pictures.
    auto& items = op.find("album") != std::string::npos ? expected.albums : expected.pictures;
    if (op.rfind("add", 0) == 0 || op.rfind("append", 0) == 0) items[name] = "";
    if (op.rfind("edit", 0) == 0) items[name] = comment;
    if (op.rfind("delete", 0) == 0) items.erase(name);
  }
  if (open) expected.doubt.insert(name);
  return expected;
}

class ShareTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directory(path("SHARED"));
    // The index holds the main library, marked #TRUE#, and the album SHARED, marked #FALSE#, with
    // its directory. Lines end in CRLF.
    test::writefile(path("LIBIDX.IDX"),
                    "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n#FALSE#,\"SHARED\",\"\",\"" + dir + "/SHARED\"\r\n");
  }

  pid_t start(int worker, int operations) {
    const std::string id = "W" + std::to_string(worker);
    std::vector<std::string> args{SHARE_WORKER, dir, id, std::to_string(operations),
                                  std::to_string(1000 + worker), logfile(worker)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, SHARE_WORKER, nullptr, nullptr, argv.data(), environ), 0);
    return pid;
  }
  // The log lies beside the library directory, not inside it.
  std::string logfile(int worker) const { return dir + "/../" + fs::path(dir).filename().string() + ".log" + std::to_string(worker); }

  // Runs workers, each killed after killafter (when given), and checks the files against
  // their logs.
  void run(int workers, int operations, bool kill) {
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) pids.push_back(start(w, operations));
    if (kill) {
      // A fixed seed makes the kill times the same on every run. Each kill comes 20 to 169 ms
      // after the one before it.
      std::mt19937 random(7);
      for (pid_t pid : pids) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        ::kill(pid, SIGKILL);
      }
    }
    for (pid_t pid : pids) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A worker killed by SIGKILL does not exit normally, so its status is checked only in runs
      // without kills.
      if (!kill) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }
    }
    check(workers);
  }

  void check(int workers) {
    std::map<std::string, std::string> albums, pictures;
    const auto load = [](const std::string& file, int fields, std::map<std::string, std::string>& into,
                         std::vector<std::string>* dirs) {
      RecordLoad read = loadrecords(file, 100000, "too long", [&](RecordReader& in, int) {
        std::vector<std::string> f;
        // The pictures index has four text fields, of which the first two are name and comment.
        // Library index records start with a boolean. The main library, marked true, is skipped;
        // albums keep their name, comment and directory.
        if (fields == 4 && !dirs) {
          for (int i = 0; i < 4; ++i) f.push_back(in.readtext());
          into[f[0]] = f[1];
        } else {
          const bool islib = in.readboolean();
          for (int i = 0; i < 3; ++i) f.push_back(in.readtext());
          if (!islib) {
            into[f[0]] = f[1];
            dirs->push_back(f[2]);
          }
        }
      });
      EXPECT_TRUE(read.problems.empty()) << file << " does not parse whole";
    };
    std::vector<std::string> listed;
    load(path("LIBIDX.IDX"), 3, albums, &listed);
    load(path("SHARED/PHOTOIDX.IDX"), 4, pictures, nullptr);

    std::set<std::string> doubt;
    std::size_t reported = 0;
    for (int w = 0; w < workers; ++w) {
      const Expected expected = replay(logfile(w));
      reported += expected.albums.size() + expected.pictures.size();
      doubt.insert(expected.doubt.begin(), expected.doubt.end());
      // Stamps are the worker id, "N" and the change's number, so this prefix selects the entries
      // worker w made. The album SHARED does not match any prefix.
      const std::string prefix = "W" + std::to_string(w) + "N";
      for (const auto& [found, want] : {std::pair{&albums, &expected.albums}, std::pair{&pictures, &expected.pictures}}) {
        for (const auto& [name, comment] : *want) {
          // A change under way at the kill may or may not be in the files, so its name is checked
          // neither way.
          if (expected.doubt.count(name)) continue;
          ASSERT_TRUE(found->count(name)) << name << " was reported done but is missing";
          EXPECT_EQ(found->at(name), comment) << name;
        }
        // The reverse check: each entry of this worker in the files must have been reported done.
        for (const auto& [name, comment] : *found)
          if (name.rfind(prefix, 0) == 0 && !expected.doubt.count(name)) {
            EXPECT_TRUE(want->count(name)) << name << " is in the files but was not reported done";
          }
      }
    }
    EXPECT_GT(reported, 0u) << "the programs made no change";
    // Every album directory is listed, and every listed album has its directory; only a change
    // cut short by a kill may leave its one album between the two.
    std::set<std::string> dirs(listed.begin(), listed.end());
    // Directories are matched by the full path the worker wrote into the index, lib + "/" + name.
    // SHARED is listed in the index, so it counts as an album directory.
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_directory() && !dirs.count(entry.path().string())) {
        EXPECT_TRUE(doubt.count(entry.path().filename().string())) << entry.path() << " is orphaned";
      }
    for (const std::string& album : listed)
      if (!fs::is_directory(album)) {
        EXPECT_TRUE(doubt.count(fs::path(album).filename().string())) << album << " has no directory";
      }
  }

  void TearDown() override {
    // Up to 8 logs, the most workers any test here starts.
    for (int w = 0; w < 8; ++w) fs::remove(logfile(w));
    TempDirTest::TearDown();
  }
};

TEST_F(ShareTest, TwoProgramsLoseNoChange) { run(2, 400, false); }
TEST_F(ShareTest, EightProgramsLoseNoChange) { run(8, 200, false); }
// 100000 operations is more than a worker can finish before its kill, so each one is stopped in
// the middle of its changes.
TEST_F(ShareTest, ProgramsKilledAtRandomMomentsLeaveWholeFiles) { run(8, 100000, true); }

}  // namespace
}  // namespace fotivo
