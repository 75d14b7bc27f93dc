// Clips and live pictures played in the viewer and in full screen, through Qt Multimedia on
// the offscreen platform: the position moves and the frame on the screen changes.
#include <QApplication>
#include <QAudioOutput>
#include <QClipboard>
#include <QLabel>
#include <QMediaPlayer>
#include <QToolButton>
#include <QtTest/QTest>
#include <filesystem>

#include "app/image_box.h"
#include "media/clip_motion.h"
#include "media/clip_player.h"
#include "media/full_screen.h"
#include "media/viewpix.h"
#include "tests/media/media_test.h"
#include "tests/support/clips.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Fixture for playback checks; frameAfter is the only thing it adds to the helpers inherited from
// MediaTest.
class PlaybackTest : public MediaTest {
 protected:
  // A frame from the player once it has played past from milliseconds.
  static QImage frameAfter(ClipPlayer& player, qint64 from) {
    // Waits up to 15 seconds until the position is past from and a decoded frame exists. A timeout
    // is a non-fatal failure that reports the position reached, and the frame is returned anyway,
    // so it may then be null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.player()->position() > from && !player.frame().isNull(); }, 15000))
        << "position " << player.player()->position();
    return player.frame();
  }
};

TEST_F(PlaybackTest, TheViewerPlaysAClipAndSpacePausesIt) {
  const std::string clip = album + "/MVI_0001.MP4";
  // The 4 passed here is why the time label is expected to end in "/ 0:04".
  ASSERT_TRUE(makeclip(clip, clipkinds[0], 4));
  select(addPicture(clip));
  // The handler must be registered before trigger opens the viewer as a modal dialog; hiding the
  // dialog at the end closes it so trigger can return.
  recording.onModal([&](QDialog& dialog) {
    auto& viewer = static_cast<Viewpix&>(dialog);
    ASSERT_NE(viewer.player(), nullptr);
    ClipPlayer& player = *viewer.player();
    ASSERT_TRUE(player.isVisible());
    const QImage first = frameAfter(player, 200);
    // The second frame is asked for at least 500 ms past the position where the first was seen, so
    // a changed picture shows that playback moved on.
    const QImage later = frameAfter(player, player.player()->position() + 500);
    EXPECT_NE(first, later) << "the frame on the screen changes";
    EXPECT_TRUE(player.timeLabel()->text().endsWith("/ 0:04")) << player.timeLabel()->text().toStdString();
    QTest::keyClick(&viewer, Qt::Key_Space);
    EXPECT_FALSE(player.playing());
    // The clipboard takes the frame on the screen.
    viewer.Cpytoclip();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    // The copy is the player's frame at its own size, not the still picture's.
    EXPECT_EQ(viewer.Gvbox1()->imageSize(), player.frame().size());
    player.soundButton()->click();
    EXPECT_TRUE(player.player()->audioOutput()->isMuted());
    viewer.hide();
  });
  trigger("viewprintpix");
}

TEST_F(PlaybackTest, ALivePicturesMotionPlaysOnSpaceAndItsStillComesBack) {
  ASSERT_TRUE(makelivepair(album + "/IMG_0001", "4F2C-LIVE-0001"));
  select(addPicture(album + "/IMG_0001.JPG"));
  recording.onModal([&](QDialog& dialog) {
    auto& viewer = static_cast<Viewpix&>(dialog);
    ASSERT_NE(viewer.player(), nullptr);
    ClipPlayer& player = *viewer.player();
    // A live pair opens on its 160-wide still; the player stays hidden until Space.
    EXPECT_FALSE(player.isVisible()) << "the still shows first";
    EXPECT_EQ(viewer.Gvbox1()->ImageWidth(), 160);
    QTest::keyClick(&viewer, Qt::Key_Space);
    EXPECT_TRUE(player.isVisible());
    frameAfter(player, 200);
    // Without another key, the player hides again once the motion has played out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isVisible(); }, 15000)) << "the still after the motion";
    viewer.hide();
  });
  trigger("viewprintpix");
}

// A Motion Photo's clip plays from a copy in the user's cache, never in the library.
TEST_F(PlaybackTest, AMotionPhotosClipIsTakenFromItsFile) {
  const std::string clip = path("clip.mp4");
  ASSERT_TRUE(makeclip(clip, clipkinds[0]));
  writeJpeg(album + "/MOTION.JPG", 64, 48, Qt::blue);
  const std::string video = readFile(clip);
  // The JPEG's bytes, then the marker, then the clip's bytes; clipmotion must find the clip after
  // the marker.
  writeFile(album + "/MOTION.JPG", readFile(album + "/MOTION.JPG") + "MotionPhoto_Data" + video);
  const std::optional<ClipMotion> motion = clipmotion(QString::fromStdString(album + "/MOTION.JPG"));
  ASSERT_TRUE(motion);
  EXPECT_TRUE(motion->live);
  // The extracted copy must match the appended clip byte for byte.
  EXPECT_EQ(readFile(motion->file.toStdString()), video);
  EXPECT_FALSE(motion->file.startsWith(QString::fromStdString(libraryDir().string())));
  // A path with no file behind it gives no motion at all.
  EXPECT_FALSE(clipmotion(QString::fromStdString(clip + ".none")));
}

TEST_F(PlaybackTest, FullScreenPlaysAClipAndTheArrowsStillStepOn) {
  const std::string clip = album + "/MVI_0001.MP4";
  ASSERT_TRUE(makeclip(clip, clipkinds[3], 3));
  writeJpeg(album + "/NEXT.JPG", 64, 48, Qt::red);
  addPicture(clip);
  addPicture(album + "/NEXT.JPG");
  // As in the viewer tests, select(1) picks the first picture added, here the clip.
  select(1);
  trigger("fullscreen");
  // Full screen is looked up as a child of the main window rather than caught as a modal.
  auto* view = main->findChild<FullScreen*>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ASSERT_NE(view->player(), nullptr);
  ClipPlayer& player = *view->player();
  EXPECT_TRUE(player.isVisible());
  frameAfter(player, 200);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_FALSE(player.playing());
  EXPECT_FALSE(view->plan().slideshow()) << "Space plays and pauses the clip, not the slideshow";
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(view->plan().shown(), 1);
  // The next picture is a still, so stepping on hides the player.
  EXPECT_FALSE(player.isVisible());
  view->close();
}

}  // namespace
}  // namespace fotivo::test
