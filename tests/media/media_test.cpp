/*
 * Sets up each media test with a Main window on the recording seam, media installed, the model's
 * home at the library directory and its album in a freshly created ALBUM directory. TearDown
 * destroys the window before the base teardown.
 */
#include "tests/media/media_test.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <filesystem>

#include "media/media.h"

namespace fotivo::test {

void MediaTest::SetUp() {
  WidgetTest::SetUp();
  main = std::make_unique<Main>(recording);
  installMedia(*main);
  Model& model = main->state().model;
  model.homedir = libraryDir().string();
  album = path("ALBUM");
  std::filesystem::create_directories(album);
  model.albumdir = album;
}

void MediaTest::TearDown() {
  main.reset();
  WidgetTest::TearDown();
}

int MediaTest::addPicture(const std::string& imagefile) {
  Model& model = main->state().model;
  // Pictures are numbered from 1 in piclist but from row 0 in the list widget; select subtracts
  // the one.
  const int i = ++model.piccount;
  model.piclist[i] = {"PIC" + std::to_string(i), "a comment", imagefile, imagefile + ".bmp"};
  main->pics()->addItem(QString::fromStdString(model.piclist[i].name));
  return i;
}

void MediaTest::select(int picture) { main->pics()->setCurrentRow(picture - 1); }

void MediaTest::trigger(const char* control) { main->item(control)->trigger(); }

void MediaTest::writeJpeg(const std::string& path, int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "JPEG"));
}

}  // namespace fotivo::test
