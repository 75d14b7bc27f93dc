// "From Folder..." and several files in Import from Disk, driven through the menu and the
// dialogs as the user does, with real picture files and clips.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>

#include "import/batch_options.h"
#include "import/from_folder.h"
#include "library/index_update.h"
#include "media/import_disk.h"
#include "tests/albums/albums_fixture.h"
#include "tests/camera_files/camera_files.h"
#include "tests/support/clips.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class FromFolderTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    start();
    installImportDisk(*main);
    installImportFolder(*main);
    main->openEntry(1);  // TEMP
    album = model().liblist[1].dir;
    folder = path("card");
  }
  // A picture of its own colour in format, its file time minutes after a fixed moment.
  std::string picture(const std::string& relative, int n, const char* format = "JPG") {
    const fs::path file = fs::path(folder) / relative;
    fs::create_directories(file.parent_path());
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 41) % 360, 180, 60 + (n * 7) % 190));
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), format));
    fs::last_write_time(file, fs::file_time_type(std::chrono::hours(480000) + std::chrono::minutes(n)));
    return file.string();
  }
  // Answers the options dialog: new only as given, then its button.
  void confirmOptions(bool newonly = true) {
    seam.onModal([newonly](QDialog& dialog) {
      auto& options = static_cast<BatchOptions&>(dialog);
      EXPECT_TRUE(options.newonly()->isChecked());
      EXPECT_FALSE(options.deleteafter()->isVisible());
      options.newonly()->setChecked(newonly);
      options.findChild<QPushButton*>("confirm")->click();
    });
  }
  void fromFolder() {
    seam.pickFile(QString::fromStdString(folder));
    confirmOptions();
    main->findChild<QAction*>("importfolder")->trigger();
  }
  std::map<std::string, picentry> stored() const {
    std::map<std::string, picentry> byfile;
    for (const picentry& picture : readalbum(album).entries)
      byfile[fs::path(picture.imagefile).filename().string()] = picture;
    return byfile;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const picentry& picture : readalbum(album).entries) found.push_back(picture.name);
    return found;
  }

  std::string album, folder;
};

TEST_F(FromFolderTest, TheMenuItemFollowsFromDisk) {
  QStringList captions;
  for (QAction* action : main->menu("importmenu")->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"From Camera", "From Disk", "From Folder...", "Twain"}));
}

TEST_F(FromFolderTest, ImportsEveryPictureOfTheTreeInTimeOrderNewOnesOnly) {
  picture("DCIM/100/ZEBRA.JPG", 1);
  picture("DCIM/100/APPLE_LONG_NAME.PNG", 3, "PNG");
  picture("DCIM/101/MIDDLE.BMP", 2, "BMP");
  picture("EARLY.JPG", 0);
  picture("Seaside view.JPG", 4);
  writeFile(fs::path(folder) / "DCIM/100/BROKEN.JPG", "not a picture");
  writeFile(fs::path(folder) / "notes.txt", "a text");
  int listedBehindReport = -1;
  seam.onMessage([&] { listedBehindReport = main->pics()->count(); });
  fromFolder();
  // A name cut within the file name's words keeps no space at its end.
  EXPECT_EQ(names(), (std::vector<std::string>{"EARLY", "ZEBRA", "MIDDLE", "APPLE_LO", "Seaside"}));
  ASSERT_FALSE(seam.messages().empty());
  EXPECT_EQ(seam.messages().back(),
            "5 pictures imported, 1 could not be read: BROKEN.JPG (it is not a picture that can be read).");
  EXPECT_EQ(listedBehindReport, 5);
  EXPECT_EQ(fs::path(readalbum(album).entries[3].imagefile).filename(), "APPLE_LONG_NAME.PNG");
  // Each picture is read into the memory of one before it, of another size: each stored file
  // is still its own source's bytes.
  for (const fs::directory_entry& source : fs::recursive_directory_iterator(folder))
    if (const fs::path stored = fs::path(album) / source.path().filename(); fs::exists(stored)) {
      EXPECT_EQ(readFile(stored), readFile(source.path())) << stored;
    }

  // Again, with one new picture: only that one goes in.
  picture("DCIM/101/LATE.JPG", 9);
  fromFolder();
  EXPECT_EQ(names().size(), 6u);
  EXPECT_EQ(names().back(), "LATE");
  EXPECT_EQ(seam.messages().back(), "1 picture imported, 5 already in the library skipped, 1 could not be read: "
                                    "BROKEN.JPG (it is not a picture that can be read).");
}

// Pictures go in by the dates their cameras wrote, whatever their files' times say; one
// whose date lies 64 KB into the file, behind a segment of other data, is ordered by it too.
TEST_F(FromFolderTest, ExifDatesOrderThePictures) {
  const struct {
    const char* name;
    const char* taken;
    bool late;
  } shots[] = {{"C.JPG", "2024:06:01 10:00:02", false},
               {"B.JPG", "2024:06:01 10:00:01", true},
               {"A.JPG", "2024:06:01 10:00:03", false}};
  int minute = 0;
  for (const auto& shot : shots) {
    tqsdk::test::Exif exif;
    exif.taken = shot.taken;
    std::vector<uint8_t> jpeg = tqsdk::test::make_jpeg(64, 48, exif);
    if (shot.late) {
      // An APP2 segment of 65,000 bytes right after the start of image.
      std::vector<uint8_t> segment = {0xFF, 0xE2, 0xFD, 0xEA};
      segment.resize(65004, 'x');
      jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    }
    const fs::path file = fs::path(folder) / shot.name;
    fs::create_directories(file.parent_path());
    writeFile(file, std::string(jpeg.begin(), jpeg.end()));
    fs::last_write_time(file, fs::file_time_type(std::chrono::hours(480000) + std::chrono::minutes(minute++)));
  }
  fromFolder();
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(FromFolderTest, TheLongestFileNameKeepsTheProgressDialogNarrow) {
  const std::string longest = std::string(251, 'L') + ".JPG";
  picture(longest, 1);
  int width = 0;
  QString label;
  seam.onMessage([&] {
    const auto* progress = main->findChild<QProgressDialog*>("batchprogress");
    ASSERT_NE(progress, nullptr);
    width = progress->sizeHint().width();
    label = progress->labelText();
  });
  fromFolder();
  EXPECT_EQ(names(), std::vector<std::string>{"LLLLLLLL"});
  EXPECT_TRUE(label.startsWith("1 of 1\nLLL")) << label.toStdString();
  EXPECT_TRUE(label.endsWith("L.JPG")) << label.toStdString();
  EXPECT_LE(width, 600);
}

TEST_F(FromFolderTest, CancelInTheProgressDialogKeepsWhatIsStored) {
  for (int n = 0; n < 40; ++n) picture("P" + std::to_string(100 + n) + ".JPG", n);
  // Cancel once the dialog shows the 20th picture.
  QTimer::singleShot(0, [this] {
    auto* progress = main->findChild<QProgressDialog*>("batchprogress");
    ASSERT_NE(progress, nullptr);
    QObject::connect(progress->findChild<QProgressBar*>(), &QProgressBar::valueChanged, progress, [progress](int n) {
      if (n >= 19 && !progress->wasCanceled()) progress->findChild<QPushButton*>()->click();
    });
  });
  fromFolder();
  const std::size_t stored = names().size();
  EXPECT_GE(stored, 19u);
  EXPECT_LT(stored, 40u);
  EXPECT_NE(seam.messages().back().indexOf("The import was cancelled"), -1);
  fromFolder();
  EXPECT_EQ(names().size(), 40u);
  EXPECT_EQ(seam.messages().back(), QString("%1 pictures imported, %2 already in the library skipped.")
                                        .arg(40 - stored)
                                        .arg(stored));
}

TEST_F(FromFolderTest, SeveralFilesFromDiskGoInWithoutNamingDialogs) {
  const std::string a = picture("A.JPG", 1), b = picture("B.PNG", 2, "PNG"), c = picture("C.JPG", 3);
  seam.pickFiles({QString::fromStdString(c), QString::fromStdString(a), QString::fromStdString(b)});
  importpix(*main);
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(seam.messages().back(), "3 pictures imported.");
  for (const ScriptedSeam::Shown& shown : seam.shown) EXPECT_NE(shown.kind, ScriptedSeam::Kind::Modal);
}

TEST_F(FromFolderTest, ALibraryHeaderReceivesNothing) {
  main->openEntry(0);
  model().curalbum = 0;
  main->findChild<QAction*>("importfolder")->trigger();
  EXPECT_EQ(seam.messages(), (std::vector<QString>{"You must open an Album to recieve the import !"}));
}

// Whether the image holds more than one colour: a frame of the test pattern, not a blank.
bool shows(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// Videos: every container and codec that phones and cameras write goes in byte for byte,
// shown by a frame of its clip; a file that is no video, or a clip cut short, is told.
TEST_F(FromFolderTest, EveryContainerAndCodecGoesInByteForByteShownByAFrame) {
  fs::create_directories(folder);
  std::map<std::string, std::string> sums;
  for (const ClipKind& kind : clipkinds) {
    const std::string name = std::string(kind.name) + "." + kind.extension;
    ASSERT_TRUE(makeclip(folder + "/" + name, kind)) << name;
    sums[name] = filesha256(folder + "/" + name);
  }
  fromFolder();
  EXPECT_EQ(seam.messages().back(), "9 videos imported.");
  const auto byfile = stored();
  ASSERT_EQ(byfile.size(), sums.size());
  for (const auto& [name, sum] : sums) {
    SCOPED_TRACE(name);
    ASSERT_EQ(byfile.count(name), 1u);
    EXPECT_EQ(filesha256(byfile.at(name).imagefile), sum);
    EXPECT_TRUE(shows(QImage(QString::fromStdString(byfile.at(name).thumbfile)))) << "the thumbnail is a frame";
  }
  // The list shows each clip's length with its name.
  ASSERT_EQ(main->pics()->count(), 9);
  for (int row = 0; row < 9; ++row)
    EXPECT_TRUE(main->pics()->item(row)->text().contains(" (0:02)  << ")) << main->pics()->item(row)->text().toStdString();
  // Known by their fingerprints the next time.
  fromFolder();
  EXPECT_EQ(seam.messages().back(), "0 pictures imported, 9 already in the library skipped.");
}

TEST_F(FromFolderTest, ABadClipIsToldAndACutOneKept) {
  fs::create_directories(folder);
  ASSERT_TRUE(makeclip(folder + "/whole.mov", clipkinds[2], 3));
  const std::string whole = readFile(folder + "/whole.mov");
  writeFile(folder + "/cut.mov", whole.substr(0, whole.size() / 2));
  writeFile(folder + "/empty.mp4", "");
  writeFile(folder + "/notes.mp4", "a text named as a clip");
  fromFolder();
  const QString report = seam.messages().back();
  EXPECT_TRUE(report.contains("could not be read: ")) << report.toStdString();
  EXPECT_TRUE(report.contains("empty.mp4 (")) << report.toStdString();
  EXPECT_TRUE(report.contains("notes.mp4 (")) << report.toStdString();
  EXPECT_TRUE(report.contains("Stored, but shown without a frame: cut.mov (")) << report.toStdString();
  const auto byfile = stored();
  ASSERT_EQ(byfile.count("whole.mov"), 1u) << report.toStdString();
  ASSERT_EQ(byfile.count("cut.mov"), 1u) << report.toStdString();
  EXPECT_EQ(readFile(byfile.at("cut.mov").imagefile), whole.substr(0, whole.size() / 2));
  EXPECT_FALSE(QImage(QString::fromStdString(byfile.at("cut.mov").thumbfile)).isNull());
}

// A Live Photo goes in as its still with its motion beside it; a MOV of the same name that
// carries another identifier is a clip of its own.
TEST_F(FromFolderTest, ALivePhotoIsOnePictureWithItsMotionBesideIt) {
  fs::create_directories(folder);
  ASSERT_TRUE(makelivepair(folder + "/IMG_0001", "4F2C-LIVE-0001"));
  ASSERT_TRUE(makelivepair(folder + "/IMG_0002", "4F2C-LIVE-0002"));
  ASSERT_TRUE(makeclip(folder + "/IMG_0002.MOV", clipkinds[2]));
  fromFolder();
  EXPECT_EQ(seam.messages().back(), "2 pictures and 1 video imported.");
  const auto byfile = stored();
  ASSERT_EQ(byfile.size(), 3u);
  ASSERT_EQ(byfile.count("IMG_0001.JPG"), 1u);
  EXPECT_EQ(byfile.count("IMG_0001.MOV"), 0u) << "no record of its own";
  EXPECT_EQ(readFile(album + "/IMG_0001.MOV"), readFile(folder + "/IMG_0001.MOV"));
  // The clip of its own takes another name: its thumbnail's is the still's.
  const auto clip = std::find_if(byfile.begin(), byfile.end(), [](const auto& file) { return file.first.ends_with(".MOV"); });
  ASSERT_NE(clip, byfile.end());
  EXPECT_EQ(readFile(clip->second.imagefile), readFile(folder + "/IMG_0002.MOV"));
  fromFolder();
  EXPECT_EQ(seam.messages().back(), "0 pictures imported, 3 already in the library skipped.");
}

TEST_F(FromFolderTest, AClipFromDiskGoesInWithoutTheNamingDialog) {
  fs::create_directories(folder);
  const std::string clip = folder + "/MVI_0001.MP4";
  ASSERT_TRUE(makeclip(clip, clipkinds[0]));
  seam.pickFiles({QString::fromStdString(clip)});
  importpix(*main);
  EXPECT_EQ(seam.messages().back(), "1 video imported.");
  const auto byfile = stored();
  ASSERT_EQ(byfile.count("MVI_0001.MP4"), 1u);
  EXPECT_EQ(readFile(byfile.at("MVI_0001.MP4").imagefile), readFile(clip));
  for (const ScriptedSeam::Shown& shown : seam.shown) EXPECT_NE(shown.kind, ScriptedSeam::Kind::Modal);
}

}  // namespace
}  // namespace fotivo::test
