// Pictures reach the disk before the index that lists them: the recorder stands in front of the
// C library's fsync and rename and tells in which order files were flushed and renamed into place.
#include <QListWidget>
#include <algorithm>
#include <filesystem>

#include "media/import_disk.h"
#include "tests/albums/albums_fixture.h"
#include "tests/support/flush_recorder.h"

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
  clearflushevents();
  importpix(*main);
  ASSERT_EQ(model().piccount, 1);

  const auto at = [](const std::string& event) { return flushposition(event); };
  const auto index = at("rename " + dir + "/PHOTOIDX.IDX");
  ASSERT_LT(index, long(flushevents().size())) << "the index was written";
  // The picture's copy and the thumbnail are flushed under their temporary names and then
  // renamed into place; the directory that names them is flushed after both renames.
  const auto renamed = std::max(at("rename " + dir + "/PHOTO.JPG"), at("rename " + dir + "/PHOTO.THB"));
  ASSERT_LT(renamed, index);
  EXPECT_LT(at("fsync " + album + "/.PHOTO.JPG.part"), at("rename " + dir + "/PHOTO.JPG"));
  EXPECT_LT(flushposition("fsync " + album, renamed), index);
}

}  // namespace
}  // namespace fotivo::test
