// "From Disk" with pictures of every format as phones, cameras and other programs write them:
// stored byte for byte, their preview and thumbnail upright and in sRGB, formats told by
// their bytes whatever their names, and damaged or oversized files refused with the reason.
#include <QImage>
#include <filesystem>

#include "albums/addcatfm.h"
#include "media/import_disk.h"
#include "tests/media/temp_album_fixture.h"
#include "tests/support/picture_samples.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class ImportFormatsTest : public TempAlbumTest {
 protected:
  // The sample copied out of the library under the name, and picked for import.
  std::string pick(const std::string& sample, const std::string& name) {
    const std::string source = (libraryDir() / "pics" / name).string();
    writeFile(source, readFile(samplepicture(sample)));
    seam.pickFile(QString::fromStdString(source));
    seam.onModal([this](QDialog& dialog) {
      auto& form = static_cast<Addcatfm&>(dialog);
      preview = form.picture();
      form.addname()->setText("NAME");
      form.addcatbt()->click();
    });
    return source;
  }
  std::size_t filesInAlbum() {
    return std::count_if(fs::directory_iterator(album), fs::directory_iterator(),
                         [](const fs::directory_entry& file) { return file.path().filename() != ".PHOTOIDX.IDX.lock"; });
  }

  QImage preview;
};

class EachFormat : public ImportFormatsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachFormat, IsStoredAsItCameWithItsPreviewAndThumbnailUpright) {
  const std::string name = std::string("PIC.") + fs::path(GetParam()).extension().string().substr(1);
  const std::string source = pick(GetParam(), name);
  importpix(*main);
  EXPECT_TRUE(seam.messages().empty()) << seam.messages()[0].toStdString();
  EXPECT_EQ(readFile(album + "/" + name), readFile(source));
  expectPattern(preview, "preview");
  const QImage thumbnail(QString::fromStdString(album + "/PIC.THB"), "BMP");
  EXPECT_EQ(thumbnail.format(), QImage::Format_RGB32);
  expectPattern(thumbnail, "thumbnail");
  EXPECT_EQ(model().piccount, 1);
}

INSTANTIATE_TEST_SUITE_P(Samples, EachFormat,
                         ::testing::Values("pattern.heic", "pattern.avif", "rot6.webp", "pattern16.tif", "rot6.tif",
                                           "sample.dng", "camera6.dng", "rot6.jpg", "pattern.gif"));

TEST_F(ImportFormatsTest, AHeicNamedAsAJpegImportsAsAHeic) {
  const std::string source = pick("pattern.heic", "IMG_0001.JPG");
  importpix(*main);
  EXPECT_TRUE(seam.messages().empty());
  EXPECT_EQ(readFile(album + "/IMG_0001.JPG"), readFile(source));
  expectPattern(QImage(QString::fromStdString(album + "/IMG_0001.THB"), "BMP"), "thumbnail");
}

TEST_F(ImportFormatsTest, DisplayP3ThumbnailIsInSrgb) {
  pick("p3-icc.heic", "P3.HEIC");
  importpix(*main);
  const QImage thumbnail(QString::fromStdString(album + "/P3.THB"), "BMP");
  ASSERT_FALSE(thumbnail.isNull());
  const QRgb centre = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2);
  EXPECT_NEAR(qRed(centre), p3InSrgb[0], 5);
  EXPECT_NEAR(qGreen(centre), p3InSrgb[1], 5);
  EXPECT_NEAR(qBlue(centre), p3InSrgb[2], 5);
}

// A transparent picture's thumbnail shows its clear parts white, not the black stored under
// them, whichever reader takes it.
TEST_F(ImportFormatsTest, ClearPartsShowWhiteInTheThumbnail) {
  for (const char* sample : {"clear.webp", "clear.gif"}) {
    const std::string stem = fs::path(sample).extension() == ".gif" ? "GIF" : "WEBP";
    pick(sample, stem + fs::path(sample).extension().string());
    importpix(*main);
    const QImage thumbnail(QString::fromStdString(album + "/" + stem + ".THB"), "BMP");
    ASSERT_FALSE(thumbnail.isNull()) << sample;
    const int middle = thumbnail.height() / 2;
    EXPECT_EQ(thumbnail.pixel(thumbnail.width() / 8, middle), qRgb(255, 255, 255)) << sample;
    const QRgb opaque = thumbnail.pixel(thumbnail.width() * 7 / 8, middle);
    EXPECT_NEAR(qRed(opaque), 200, 4) << sample;
    EXPECT_NEAR(qGreen(opaque), 100, 4) << sample;
    EXPECT_NEAR(qBlue(opaque), 80, 4) << sample;
  }
}

// A text named as a HEIC gets the message of every file that is no picture; a damaged or
// oversized HEIC is refused with the reason. Nothing is written for any of them.
TEST_F(ImportFormatsTest, RefusedFilesAreNamedWithTheReasonAndLeaveNothing) {
  const std::string heic = readFile(samplepicture("pattern.heic"));
  writeFile(libraryDir() / "pics" / "CUT.HEIC", heic.substr(0, 40));
  std::string huge = heic;
  for (std::size_t at = huge.find("ispe"); at != std::string::npos; at = huge.find("ispe", at + 1))
    for (std::size_t side : {at + 8, at + 12}) huge.replace(side, 4, std::string("\0\x01\x86\xA0", 4));
  writeFile(libraryDir() / "pics" / "HUGE.HEIC", huge);
  const std::string text = (libraryDir() / "pics" / "TEXT.HEIC").string();
  writeFile(text, readFile(samplepicture("text.HEIC")));

  seam.pickFile(QString::fromStdString(text));
  importpix(*main);
  ASSERT_EQ(seam.messages().size(), 1u);
  EXPECT_EQ(seam.messages()[0], "The file " + QString::fromStdString(text) +
                                    " is not a picture that can be imported. Nothing was imported.");
  for (const char* name : {"CUT.HEIC", "HUGE.HEIC"}) {
    seam.shown.clear();
    const std::string file = (libraryDir() / "pics" / name).string();
    seam.pickFile(QString::fromStdString(file));
    importpix(*main);
    ASSERT_EQ(seam.messages().size(), 1u) << name;
    const QString message = seam.messages()[0];
    EXPECT_TRUE(message.startsWith("The file " + QString::fromStdString(file) +
                                   " is not a picture that can be imported: "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(". Nothing was imported.")) << message.toStdString();
    for (const ScriptedSeam::Shown& shown : seam.shown) EXPECT_NE(shown.kind, ScriptedSeam::Kind::Modal);
  }
  EXPECT_EQ(filesInAlbum(), 0u);
  EXPECT_EQ(model().piccount, 0);
}

}  // namespace
}  // namespace fotivo::test
