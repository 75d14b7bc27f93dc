// The simulated camera under stored values at their limits, exact buffers, clashing
// numbers and a settings file that is not a file.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "camera_fixture.h"
#include "sdk/card.h"

namespace tqsdk::test {
namespace {

using FaultsTest = CameraTest;

// The settings file stores the largest int32 frame count, 2147483647, so the next live-view
// picture must bring words[2] back to 0 instead of a negative number.
TEST_F(FaultsTest, TheLiveViewFrameCountStartsAgainRatherThanOverflowing) {
  std::ofstream(card / "CAMERA.TQS") << "preview.frames=2147483647\n";
  Session session(101);
  open(session);
  Guarded working(native_size(320, 240)), bits(bitmap_size(320, 240));
  TQMemBlock block1 = working.block(), block2 = bits.block();
  TQTransferExtra extra{};
  ASSERT_EQ(TQPreviewGetPicture(&session.camera, &block1, &block2, &extra), 0);
  TQPreviewInfoRec info{};
  ASSERT_EQ(TQPreviewGetInfo(&session.camera, &info), 0);
  EXPECT_EQ(info.words[2], 0);
  close(session);
}

TEST_F(FaultsTest, AJpegBufferOfExactlyTheReportedSizeIsEnough) {
  put_picture(1, 800, 600);
  Session session(104);
  open(session);
  TQPictInfoRec info{};
  ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, 1, 0, &info, nullptr), 0);
  Guarded source(size_t(info.workingsize)), small(100);
  TQMemBlock block1 = source.block(), block2 = small.block();
  TQTransferExtra extra{};
  int32_t needed = -1;
  // A 100-byte JPEG buffer fails with -1022 and still writes the size it needs into `needed`.
  ASSERT_EQ(TQGetCameraPictureAsJPEG(&session.camera, 1, -1, &info, 2, &needed, &block1, &block2, &extra), -1022);
  // The buffer is exactly `needed` bytes, so an intact guard shows that nothing was written past
  // the reported size.
  Guarded exact{size_t(needed)};
  block2 = exact.block();
  int32_t size = -1;
  EXPECT_EQ(TQGetCameraPictureAsJPEG(&session.camera, 1, -1, &info, 2, &size, &block1, &block2, &extra), 0);
  EXPECT_EQ(size, needed);
  EXPECT_TRUE(exact.guard_intact());
  close(session);
}

TEST_F(FaultsTest, BytesAfterAPictureOnTheCardAreNotSentWithIt) {
  put_picture(1, 12, 16);  // 608 bytes, the whole working buffer too
  const fs::path file = card / picture_name(1);
  const auto picture = read_file(file, 1 << 20);
  ASSERT_TRUE(picture);
  // The copy is taken before the extra bytes are appended, so picture 2 holds the same picture
  // without them.
  fs::copy_file(file, card / picture_name(2));
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(36, 'x');
  Session session(104);
  open(session);
  TQPictInfoRec info{};
  ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, 1, 0, &info, nullptr), 0);
  // The reported size must stay that of the picture alone, not 36 bytes more.
  ASSERT_EQ(size_t(info.picturesize), picture->size());
  Guarded native(size_t(info.picturesize)), working(size_t(info.workingsize)), bits(bitmap_size(12, 16)),
      jpeg(100000);
  TQMemBlock nativeblock = native.block(), workingblock = working.block(), bitsblock = bits.block(),
             jpegblock = jpeg.block();
  TQTransferExtra extra{};
  ASSERT_EQ(TQGetNativePicture(&session.camera, 1, -1, &info, &nativeblock, &extra), 0);
  EXPECT_TRUE(std::equal(picture->begin(), picture->end(), native.data()));
  ASSERT_EQ(TQGetCameraPicture(&session.camera, 1, -1, &info, &workingblock, &bitsblock, &extra), 0);
  int32_t size = -1;
  EXPECT_EQ(TQGetCameraPictureAsJPEG(&session.camera, 1, -1, &info, 1, &size, &workingblock, &jpegblock, &extra), 0);
  // Each guard shows whether a transfer wrote past the size that the picture information gave it.
  for (Guarded* g : {&native, &working, &bits, &jpeg}) EXPECT_TRUE(g->guard_intact());

  // The same picture as its copy without those bytes.
  Guarded plainbits(bitmap_size(12, 16));
  TQMemBlock plainblock = plainbits.block();
  // The same working block is reused for picture 2, whose bitmap is the reference.
  ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, 2, 0, &info, nullptr), 0);
  ASSERT_EQ(TQGetCameraPicture(&session.camera, 1, -1, &info, &workingblock, &plainblock, &extra), 0);
  close(session);
  // Equal bitmaps show that the appended bytes did not reach the decoder.
  EXPECT_EQ(bits.bytes, plainbits.bytes);
}

TEST_F(FaultsTest, CopyingMemoryToCardKeepsTheCardPictureWithTheSameNumber) {
  put_picture(3, 64, 48);
  // The second picture also has number 3 and, judging by the check on the MEMORY folder below, is
  // put into memory, so the copy meets a clashing number.
  put_picture(3, 32, 24, 0, true);
  Session session(104);
  open(session);
  ASSERT_EQ(TQCopyMemToCard(&session.camera, 1, -1), 0);
  EXPECT_EQ(picture_count(session), 2);
  int32_t widths[2];
  for (int16_t number : {1, 2}) {
    TQPictInfoRec info{};
    ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 0, &info, nullptr), 0);
    // Widths are stored by position, 1 and 2, so widths[0] belongs to the first picture listed
    // after the copy.
    widths[number - 1] = info.word1;
  }
  EXPECT_EQ(widths[0], 64) << "the card's own picture 3 stays";
  EXPECT_EQ(widths[1], 32) << "the moved picture takes the next number";
  EXPECT_FALSE(fs::exists(card / "MEMORY" / "PIC00003.TQN"));
  close(session);
}

// Runs `work` in a child process; true when it ended well within `seconds`.
bool finishes(const std::function<bool()>& work, int seconds) {
  const pid_t child = fork();
  // _exit leaves the child without running the parent's exit handlers; its status carries the
  // result of `work`.
  if (child == 0) _exit(work() ? 0 : 1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  // The parent polls every 20 ms until the child has ended or the deadline passes.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      // The killed child is reaped so that no zombie is left behind.
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child that was killed by a signal or exited nonzero counts as failing.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `name` becomes the test's suffix; `make` puts the non-file at the settings path.
struct NotAFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class SettingsFileTest : public CameraTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(SettingsFileTest, IsNotReadAndTheFactorySettingsAnswer) {
  GetParam().make(card / "CAMERA.TQS");
  // The session runs in a child so that a settings read which blocks on the pipe or never ends on
  // /dev/zero fails after 10 seconds instead of hanging the suite.
  ASSERT_TRUE(finishes(
      [] {
        Session session(104);
        char owner[32] = {};
        TQConfigRec config{};
        config.text = owner;
        return TQOpenDriver(0, &session.driver) == 0 && TQOpenCamera(&session.camera) == 0 &&
               TQGetConfig(&session.camera, &config, nullptr) == 0 && std::strcmp(owner, "TQ CAMERA") == 0;
      },
      10));
}

// Two kinds are tested: a FIFO with no writer, and a symlink to an endless source.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsFileTest,
    ::testing::Values(NotAFile{"pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
                      NotAFile{"endless", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tqsdk::test
