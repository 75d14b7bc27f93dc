#include "camera/camera_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "albums/import_album.h"
#include "app/busy_pointer.h"
#include "app/change_guard.h"
#include "app/fit_text.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/twips.h"
#include "camera/camera_batch.h"
#include "camera/camerrname.h"
#include "import/batch_options.h"
#include "import/batch_window.h"
#include "import/picture_naming.h"
#include "import/store_picture.h"
#include "library/atomic_file.h"
#include "library/directory.h"
#include "library/import_target.h"
#include "library/paths.h"

namespace fotivo {
namespace {

// The file taken for a picture's name: a transfer that fails leaves no empty file behind.
struct ReservedName {
  std::string file;
  ~ReservedName() {
    std::error_code error;
    if (std::filesystem::file_size(file, error) == 0 && !error) std::filesystem::remove(file, error);
  }
};

constexpr int narrowWidth = 2900, wideWidth = 4925, windowHeight = 4200;  // twips
// A camera's picture of many megabytes gets the room the camera library asks for, up to this.
constexpr int32_t largestTransfer = 256 << 20;
constexpr int16_t memoryFull = -1022;  // the camera library's "buffer too small" code
constexpr int thumbBox = 96;  // the largest thumbnail side any camera type delivers

// Three numbers in plain decimal with a separator between them: 12/9/1997, 10:23:45.
QString joined(int a, int b, int c, QChar separator) {
  return QString::number(a) + separator + QString::number(b) + separator + QString::number(c);
}

}  // namespace

std::string cameraorigin(const TQILCameraRec& session, const TQILPictInfoRec& picture) {
  char text[80];
  std::snprintf(text, sizeof text, "camera %d %d %04d-%02d-%02d %02d:%02d:%02d", int(session.driver.cameratype),
                int(picture.picturesize), picture.year, picture.month, picture.day, picture.hours, picture.minutes,
                picture.seconds);
  return text;
}

CameraWindow::CameraWindow(Main& main, BridgeBinding& bridge)
    : QDialog(&main),
      main_(main),
      bridge_(bridge),
      list1_(new QListWidget(this)),
      pctr_(new QLineEdit(this)),
      vscroll1_(new QScrollBar(Qt::Vertical, this)),
      picture1_(new QLabel(this)),
      command1_(new QPushButton("View Picture", this)),
      command2_(new QPushButton("Exit import", this)),
      command3_(new QPushButton("Save Picture", this)),
      saveall_(new QPushButton("Save All...", this)),
      thumbnail_(thumbBox, thumbBox, QImage::Format_RGB32) {
  setObjectName("camera");
  setWindowTitle("Camera Download");
  setFixedSize(px(narrowWidth), px(windowHeight));
  auto* label1 = new FitLabel("Camera Status", this);
  auto* label2 = new FitLabel("Select picture number to view or download", this);
  label2->setWordWrap(true);
  label1->setGeometry(twipRect(105, 105, 2600, 255));
  list1_->setGeometry(twipRect(105, 400, 2600, 1500));
  label2->setGeometry(twipRect(105, 1950, 2600, 450));
  pctr_->setGeometry(twipRect(105, 2450, 800, 300));
  vscroll1_->setGeometry(twipRect(950, 2400, 255, 400));
  command1_->setGeometry(twipRect(105, 2950, 1250, 400));
  command3_->setGeometry(twipRect(1455, 2950, 1250, 400));
  command2_->setGeometry(twipRect(105, 3500, 2600, 400));
  picture1_->setGeometry(twipRect(2850, 400, 1500, 1500));
  // Beside "Save Picture", in the part of the window that opens when the camera has pictures.
  saveall_->setGeometry(twipRect(2850, 2950, 1250, 400));
  picture1_->setAlignment(Qt::AlignCenter);

  list1_->setObjectName("List1");
  list1_->setAccessibleName(label1->text());
  pctr_->setObjectName("pctr");
  pctr_->setReadOnly(true);
  pctr_->setAccessibleName(label2->text());
  vscroll1_->setObjectName("VScroll1");
  vscroll1_->setAccessibleName("Picture number");
  vscroll1_->setRange(1, 1);
  picture1_->setObjectName("Picture1");
  picture1_->setAccessibleName("Thumbnail");
  command1_->setObjectName("Command1");
  command1_->setEnabled(false);
  command3_->setEnabled(false);
  command2_->setObjectName("Command2");
  command3_->setObjectName("Command3");
  saveall_->setObjectName("saveall");
  saveall_->setEnabled(false);
  thumbnail_.fill(Qt::white);

  connect(vscroll1_, &QScrollBar::valueChanged, this, [this](int value) {
    curpicture_ = int16_t(value);
    pctr_->setText(QString::number(value));
  });
  connect(command1_, &QPushButton::clicked, this, &CameraWindow::getphotodata);
  connect(command3_, &QPushButton::clicked, this, &CameraWindow::savePicture);
  connect(saveall_, &QPushButton::clicked, this, &CameraWindow::saveAll);
  connect(command2_, &QPushButton::clicked, this, &CameraWindow::exitImport);
}

template <typename Call>
bool CameraWindow::withBridge(Call call) {
  try {
    call();
    return true;
  } catch (const BridgeError& error) {
    main_.seam().message(QString::fromStdString(error.what()), "Info", ModalSeam::Buttons::Ok,
                         ModalSeam::Icon::Critical);
    hide();
    return false;
  }
}

void CameraWindow::fail(const QString& text) {
  main_.seam().message(text, "Info");
  hide();
}

bool CameraWindow::activate() {
  ProgramState& state = main_.state();
  if (state.camopen) return true;
  BusyPointer busy;
  setWindowTitle("Opening . Camera");
  TQILCameraRec& session = state.camsession;
  session.driver.driverword = session.cameratype;
  session.driver.cameratype = session.cameratype;
  session.driver.value1 = session.driver.value2 = session.driver.value3 = 0;
  camselect1_ = 0;
  camselect2_ = -1;
  curpicture_ = 1;
  bool opened = false;
  const bool bound = withBridge([&] {
    const int16_t version = 256;
    auto openDriver = bridge_.bind<decltype(&TQILOpenDriver)>("_TQILOpenDriver@8");
    auto openCamera = bridge_.bind<decltype(&TQILOpenCamera)>("_TQILOpenCamera@4");
    auto closeDriver = bridge_.bind<decltype(&TQILCloseDriver)>("_TQILCloseDriver@4");
    if (const int16_t code = openDriver(reinterpret_cast<uintptr_t>(&version), &session.driver)) {
      fail(QString::fromStdString(cameramessage(openDriverWord, code)));
      return;
    }
    if (const int16_t code = openCamera(&session)) {
      // The driver opened above is closed again, so that the next attempt starts clean.
      closeDriver(&session.driver);
      fail(QString::fromStdString(cameramessage(openCameraWord, code)));
      return;
    }
    opened = true;
  });
  if (!bound || !opened) return false;
  state.camopen = true;
  setWindowTitle("Getting . status");
  if (!getcamdata()) return false;
  setWindowTitle("Camera Download");
  if (picturestaken_ != 0) {
    setFixedSize(px(wideWidth), px(windowHeight));
    command1_->setEnabled(true);
  }
  return true;
}

void* CameraWindow::specificStatus() {
  switch (main_.state().camsession.driver.cameratype) {
    case 100: return &statusA_;
    case 101: return &statusB_;
    case 104: return &statusC_;
    default: return &camstatus_;  // ignored by the bridge
  }
}

void* CameraWindow::specificPicture() {
  switch (main_.state().camsession.driver.cameratype) {
    case 100: return &pictA_;
    case 101: return &pictB_;
    case 104: return &pictC_;
    default: return &campict_;
  }
}

bool CameraWindow::getcamdata() {
  setWindowTitle("Viewing . Picture");
  int16_t code = 0;
  {
    BusyPointer busy;
    if (!withBridge([&] {
          code = bridge_.bind<decltype(&TQILGetStatus)>("_TQILGetStatus@12")(&main_.state().camsession, &camstatus_,
                                                                             specificStatus());
        }))
      return false;
  }
  if (code != 0) {
    fail(QString::fromStdString(cameramessage(getStatusWord, code)));
    return false;
  }
  list1_->clear();
  list1_->addItem("Camera Date : " + joined(camstatus_.month, camstatus_.day, camstatus_.year, '/'));
  list1_->addItem("Camera Time : " + joined(camstatus_.hours, camstatus_.minutes, camstatus_.seconds, ':'));
  list1_->addItem("  ");
  picturestaken_ = camstatus_.pictures;
  // Without a picture there is nothing to choose, view or save.
  for (QWidget* control : {static_cast<QWidget*>(command1_), static_cast<QWidget*>(command3_),
                           static_cast<QWidget*>(saveall_), static_cast<QWidget*>(vscroll1_),
                           static_cast<QWidget*>(pctr_)})
    control->setEnabled(picturestaken_ != 0);
  if (picturestaken_ != 0) {
    vscroll1_->setRange(1, picturestaken_);
    curpicture_ = 1;
    vscroll1_->setValue(1);
    pctr_->setText("1");
  } else {
    pctr_->clear();
  }
  list1_->addItem("Number of Pictures taken : " + QString::number(picturestaken_));
  fitRows(list1_);
  return true;
}

// Room for the thumbnail of the camera type: 96 x 64 for 100 and 101, 80 x 60 for 104 and
// for the generic camera, the largest for any other type.
std::size_t CameraWindow::thumbnailBufferSize() const {
  switch (main_.state().camsession.driver.cameratype) {
    case 104:
    case 1: return 14401;
    default: return 18433;
  }
}

int CameraWindow::pictureInfo(int32_t flag, void* thumbnail) {
  int16_t code = 0;
  if (!withBridge([&] {
        code = bridge_.bind<decltype(&TQILGetCameraPictInfo)>("_TQILGetCameraPictInfo@32")(
            &main_.state().camsession, camselect1_, camselect2_, curpicture_, flag, thumbnail, &campict_,
            specificPicture());
      }))
    return TQ_BadArgError;
  return code;
}

bool CameraWindow::getphotodata() {
  std::vector<uint8_t> buffer(thumbnailBufferSize(), 0);
  camselect2_ = -1;
  camselect1_ = 1;
  int code;
  {
    BusyPointer busy;
    code = pictureInfo(1, buffer.data());
  }
  if (!isVisible() && !main_.state().camopen) return false;
  if (code != 0) {
    fail(QString::fromStdString(cameramessage(getPictureWord, int16_t(code))));
    return false;
  }
  BusyPointer busy;
  list1_->clear();
  list1_->addItem("Picture number : " + QString::number(curpicture_));
  list1_->addItem("Picture Size  : " + QString::number(campict_.picturesize));
  list1_->addItem("Date Stamp  : " + joined(campict_.month, campict_.day, campict_.year, '/'));
  list1_->addItem("Time Stamp  : " + joined(campict_.hours, campict_.minutes, campict_.seconds, ':'));
  fitRows(list1_);

  int32_t orientation = 0;
  switch (main_.state().camsession.driver.cameratype) {
    case 100: orientation = pictA_.orientation; break;
    case 101: std::memcpy(&orientation, pictB_.bytes + TQIL_ORIENTATION_BC, 4); break;
    case 104: std::memcpy(&orientation, pictC_.bytes + TQIL_ORIENTATION_BC, 4); break;
  }
  int w = campict_.thumbwidth, h = campict_.thumbheight;
  if (orientation == 1 || orientation == 3) std::swap(w, h);
  // Points beyond the buffer or the box are never read or drawn.
  const bool fits = w > 0 && h > 0 && std::size_t(w) * std::size_t(h) * 3 <= buffer.size();
  if ((orientation >= 0 && orientation <= 3) && fits) {
    for (int r = h - 1; r >= 0; --r)
      for (int c = 0; c < w; ++c) {
        const uint8_t* point = buffer.data() + 3 * (std::size_t(r) * std::size_t(w) + std::size_t(c));
        if (c < thumbnail_.width() && h - 1 - r < thumbnail_.height())
          thumbnail_.setPixel(c, h - 1 - r, qRgb(point[2], point[1], point[0]));
      }
    picture1_->setPixmap(QPixmap::fromImage(thumbnail_));
  }
  return true;
}

bool CameraWindow::writeFile(const std::string& path, const char* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(data, 1, size, file) == size;
  int error = written ? 0 : errno;
  if (file && std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    const std::string why = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
    main_.seam().message(
        QString::fromStdString("The picture file " + path + " could not be written" + why +
                               ". The picture stays on the camera."),
        "Camera Import", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
  }
  return written;
}

bool CameraWindow::jpegTransfer(const std::string& path) {
  int16_t code = 0;
  if (!withBridge([&] {
        code = transfer_.run(bridge_.bind<GetPictureAsJpeg>("_TQILGetCameraPictureAsJPEG@40"),
                             main_.state().camsession, camselect1_, camselect2_, campict_, main_.state().jpegquality);
      }))
    return false;
  if (code != 0) {
    main_.seam().message(QString::fromStdString("The picture could not be transferred as JPEG: " + camerrname(code)),
                         "Camera Import", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
    return false;
  }
  jpegsize_ = int32_t(transfer_.jpeg().size());
  return writeFile(path, transfer_.jpeg().data(), transfer_.jpeg().size());
}

void CameraWindow::savePicture() {
  ProgramState& state = main_.state();
  Model& model = state.model;
  if (!roomForPicture(main_, "Camera Import") || !changeable(main_, importalbum(model), "Camera Import")) return;
  setWindowTitle("Saving . Picture");
  BusyPointer busy;
  // The import album's own directory: an attached library's TEMP keeps its pictures itself.
  const int temp = importalbum(model);
  const std::string dir = temp >= 0 ? model.liblist[temp].dir : model.homedir + tempname;
  state.stampname = stampname();
  setWindowTitle("Camera Download");
  const PathCheck target = examinepath(dir, "The import album directory", " The picture stays on the camera.");
  if (!main_.report(target.problems, "Camera Import")) return;
  if (!nameImport(main_, dir, {"JPG", "TQN", "BMP"}, "Camera Import")) return;
  const ReservedName reserved{dir + "/" + state.stampname + ".JPG"};
  std::vector<uint8_t> work(thumbnailBufferSize(), 0);
  std::string path;
  if (state.imgformat == 0) {
    path = dir + "/" + state.stampname + ".JPG";
    camselect2_ = -1;
    camselect1_ = 1;
    if (const int code = pictureInfo(0, work.data()); code < 0) {
      main_.seam().message(QString::fromStdString(cameramessage(getPictureWord, int16_t(code))), "Info");
      return;
    }
    if (!jpegTransfer(path)) return;
  } else {
    path = dir + "/" + state.stampname + ".TQN";
    if (const int code = pictureInfo(0, work.data()); code < 0) {
      main_.seam().message(QString::fromStdString(cameramessage(getPictureWord, int16_t(code))), "Info");
      return;
    }
    const int32_t size = campict_.picturesize;
    int16_t code = memoryFull;
    std::vector<char> native;
    if (size >= 0 && size <= largestTransfer) {
      native.resize(std::size_t(size) + 1);
      if (!withBridge([&] {
            code = bridge_.bind<decltype(&TQILGetNativePicture)>("_TQILGetNativePicture@24")(
                &state.camsession, camselect1_, camselect2_, &campict_, size, native.data());
          }))
        return;
    }
    if (code != 0) {
      main_.seam().message(QString::fromStdString("The picture could not be transferred in native form: " +
                                                  camerrname(code)),
                           "Camera Import", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
      return;
    }
    if (!writeFile(path, native.data(), std::size_t(size))) return;
    if (!jpegTransfer(companionpath(path))) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      return;
    }
  }

  // The picture's data goes to disk on the second core while the user names it.
  std::future<Problems> flushed =
      std::async(std::launch::async, [path] { return flushfiles({path, companionpath(path)}); });
  const std::optional<PictureNaming> named = askpicturename(main_, "Camera Import", path);
  const Problems unflushed = flushed.get();
  if (!named) return;
  if (!main_.report(unflushed, "Camera Import")) return;
  Arrival arrival;
  arrival.picture = {named->name, named->comment, path, withextension(path, "BMP")};
  arrival.thumbnail = named->thumbnail;
  const AlbumUpdate added = storepicture(libraryfile(model, std::max(temp, 0)), dir, arrival);
  main_.report(added.problems, "Camera Import");
  showalbum(main_, dir, added);
}

void CameraWindow::saveAll() {
  ProgramState& state = main_.state();
  const int temp = importalbum(state.model);
  if (temp < 0 || !changeable(main_, temp, "Camera Import")) return;
  const std::optional<BatchChoice> choice = askbatch(main_, "Save All", "Save", true);
  if (!choice) return;
  CameraCalls calls{};
  if (!withBridge([&] {
        calls = {bridge_.bind<decltype(&TQILGetCameraPictInfo)>("_TQILGetCameraPictInfo@32"),
                 bridge_.bind<GetPictureAsJpeg>("_TQILGetCameraPictureAsJPEG@40"),
                 bridge_.bind<decltype(&TQILDeletePicture)>("_TQILDeletePicture@16")};
      }))
    return;
  CameraSource source(calls, state.camsession, specificPicture(), picturestaken_, state.jpegquality,
                      choice->deleteafter);
  const BatchReport report = importbatch(main_, source, temp, choice->newonly, "Camera Import");
  // Pictures deleted from the camera change its count: the status is read again.
  if (choice->deleteafter && report.imported > 0) getcamdata();
}

void CameraWindow::closeSession() {
  ProgramState& state = main_.state();
  if (!state.camopen) return;
  withBridge([&] {
    bridge_.bind<decltype(&TQILCloseCamera)>("_TQILCloseCamera@4")(&state.camsession);
    bridge_.bind<decltype(&TQILCloseDriver)>("_TQILCloseDriver@4")(&state.camsession.driver);
  });
  state.camopen = false;
  transfer_.release();
}

void CameraWindow::exitImport() {
  closeSession();
  hide();
}

void CameraWindow::reject() { exitImport(); }

}  // namespace fotivo
