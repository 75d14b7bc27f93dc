/*
 * Runs the Camera Download dialog over one CameraSession. activate() opens the session once and
 * reads the status, and the scroll bar picks a picture number. View describes that picture with
 * its thumbnail, Save Picture transfers, writes and stores it in the import album, and Save All
 * hands a CameraSource to the batch import. Bridge calls go through withBridge, which turns a
 * BridgeError into a message and hides the window. state.camopen records whether the session is
 * open, which keeps activate() and closeSession() paired.
 */
#include "camera/camera_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <future>
#include <vector>

#include "app/busy_pointer.h"
#include "app/change_guard.h"
#include "app/control_table.h"
#include "app/fit_text.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/qt_pictures.h"
#include "app/twips.h"
#include "camera/camera_batch.h"
#include "camera/camera_files.h"
#include "camera/camerrname.h"
#include "import/batch_options.h"
#include "import/batch_window.h"
#include "import/import_album.h"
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
    // Removes the file only when its size reads as 0; a file with data, or one whose size cannot
    // be read, is kept.
    std::error_code error;
    if (std::filesystem::file_size(file, error) == 0 && !error) std::filesystem::remove(file, error);
  }
};

using enum ControlKind;

// The window starts narrow; Picture1 and saveall lie at x 2850, almost past the narrow width of
// 2900, so they show only once the window widens.
constexpr int narrowWidth = 2900, wideWidth = 4925, windowHeight = 4200;  // twips
// "Save All..." lies beside "Save Picture", in the part of the window that opens when the
// camera has pictures.
constexpr ControlPlace controls[] = {
    {"Label1", label, 105, 105, 2600, 255},         {"List1", listBox, 105, 400, 2600, 1500},
    {"Label2", label, 105, 1950, 2600, 450},        {"pctr", textField, 105, 2450, 800, 300},
    {"VScroll1", scrollBar, 950, 2400, 255, 400},   {"Command1", button, 105, 2950, 1250, 400},
    {"Command3", button, 1455, 2950, 1250, 400},    {"Command2", button, 105, 3500, 2600, 400},
    {"Picture1", pictureBox, 2850, 400, 1500, 1500}, {"saveall", button, 2850, 2950, 1250, 400},
};
// The thumbnail image is a square of this side; a smaller thumbnail leaves the rest of the square
// as it was.
constexpr int thumbBox = 96;  // the largest thumbnail side any camera type delivers

// Three numbers in plain decimal with a separator between them: 12/9/1997, 10:23:45.
QString joined(int a, int b, int c, QChar separator) {
  // Numbers are not padded: 12/9/1997 rather than 12/09/1997.
  return QString::number(a) + separator + QString::number(b) + separator + QString::number(c);
}

}  // namespace

CameraWindow::CameraWindow(Main& main, BridgeBinding& bridge)
    : QDialog(&main),
      main_(main),
      session_(bridge, main.state().camsession),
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
  picture1_->setAlignment(Qt::AlignCenter);

  label1->setObjectName("Label1");
  label2->setObjectName("Label2");
  list1_->setObjectName("List1");
  list1_->setAccessibleName(label1->text());
  pctr_->setObjectName("pctr");
  pctr_->setReadOnly(true);
  pctr_->setAccessibleName(label2->text());
  vscroll1_->setObjectName("VScroll1");
  vscroll1_->setAccessibleName("Picture number");
  // A range of 1 to 1 gives the scroll bar a valid value before the camera has been read.
  vscroll1_->setRange(1, 1);
  picture1_->setObjectName("Picture1");
  picture1_->setAccessibleName("Thumbnail");
  command1_->setObjectName("Command1");
  // View, Save Picture and Save All stay disabled until the status shows pictures.
  command1_->setEnabled(false);
  command3_->setEnabled(false);
  command2_->setObjectName("Command2");
  command3_->setObjectName("Command3");
  saveall_->setObjectName("saveall");
  saveall_->setEnabled(false);
  placeControls(*this, controls);
  // Starts the thumbnail box white; later drawings paint over it.
  thumbnail_.fill(Qt::white);

  // Besides the resets in activate() and getcamdata(), this is the only place that sets
  // curpicture_.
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
  // Only BridgeError is caught. Its message, which names the library or export, is shown, the
  // window is hidden and false tells the caller to stop.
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
  // An open session is reused as it is, and the caller only shows the window again.
  if (state.camopen) return true;
  BusyPointer busy;
  setWindowTitle("Opening . Camera");
  curpicture_ = 1;
  std::string failure;
  // Tells two failures apart: a thrown BridgeError, already reported by withBridge, and a camera
  // code that open() has turned into a message.
  if (!withBridge([&] { failure = session_.open(); })) return false;
  if (!failure.empty()) {
    fail(QString::fromStdString(failure));
    return false;
  }
  // camopen is set before the status read, so a failed read still leaves the session for
  // closeSession() to close.
  state.camopen = true;
  setWindowTitle("Getting . status");
  if (!getcamdata()) return false;
  setWindowTitle("Camera Download");
  if (picturestaken_ != 0) {
    // Only a camera with pictures widens the window to show the thumbnail and Save All.
    setFixedSize(px(wideWidth), px(windowHeight));
    command1_->setEnabled(true);
  }
  return true;
}

bool CameraWindow::getcamdata() {
  setWindowTitle("Viewing . Picture");
  int16_t code = 0;
  {
    BusyPointer busy;
    // The busy pointer covers only the bridge call; its scope ends before any message is shown.
    if (!withBridge([&] { code = session_.readStatus(); })) return false;
  }
  if (code != 0) {
    fail(QString::fromStdString(cameramessage(getStatusWord, code)));
    return false;
  }
  const TQILStatusRec& status = session_.status();
  list1_->clear();
  list1_->addItem("Camera Date : " + joined(status.month, status.day, status.year, '/'));
  list1_->addItem("Camera Time : " + joined(status.hours, status.minutes, status.seconds, ':'));
  list1_->addItem("  ");
  picturestaken_ = status.pictures;
  // Without a picture there is nothing to choose, view or save.
  for (QWidget* control : {static_cast<QWidget*>(command1_), static_cast<QWidget*>(command3_),
                           static_cast<QWidget*>(saveall_), static_cast<QWidget*>(vscroll1_),
                           static_cast<QWidget*>(pctr_)})
    control->setEnabled(picturestaken_ != 0);
  if (picturestaken_ != 0) {
    // With pictures, the range becomes 1 to the count and the choice resets to the first.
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

bool CameraWindow::getphotodata() {
  // Viewing sets selectors 1 and -1, for this describe and for any later native save.
  session_.selectPictures();
  int16_t code = 0;
  {
    BusyPointer busy;
    if (!withBridge([&] { code = session_.describe(curpicture_, true); })) return false;
  }
  // When the window was hidden and the session closed during the call, nothing is shown.
  if (!isVisible() && !main_.state().camopen) return false;
  if (code != 0) {
    fail(QString::fromStdString(cameramessage(getPictureWord, code)));
    return false;
  }
  BusyPointer busy;
  const TQILPictInfoRec& picture = session_.picture();
  list1_->clear();
  list1_->addItem("Picture number : " + QString::number(curpicture_));
  list1_->addItem("Picture Size  : " + QString::number(picture.picturesize));
  list1_->addItem("Date Stamp  : " + joined(picture.month, picture.day, picture.year, '/'));
  list1_->addItem("Time Stamp  : " + joined(picture.hours, picture.minutes, picture.seconds, ':'));
  fitRows(list1_);
  drawThumbnail();
  return true;
}

// Over what the box holds, which is not cleared first; points beyond the box are not drawn.
void CameraWindow::drawThumbnail() {
  const std::optional<pictures::BgrRows> rows = session_.thumbnail();
  if (!rows) return;
  QPainter(&thumbnail_).drawImage(0, 0, rgb32image(*rows, QSize(rows->width, rows->height)));
  picture1_->setPixmap(QPixmap::fromImage(thumbnail_));
}

void CameraWindow::savePicture() {
  const Model& model = main_.state().model;
  // A negative temp, meaning no import album, saves into the home directory's temp directory and
  // stores into library 0.
  const int temp = importalbum(model);
  if (!roomForPicture(main_, "Camera Import") || !changeable(main_, temp, "Camera Import")) return;
  // The name, in the import album's own directory: an attached library's TEMP keeps its
  // pictures itself.
  setWindowTitle("Saving . Picture");
  BusyPointer busy;
  const std::string dir = temp >= 0 ? model.liblist[temp].dir : model.homedir + tempname;
  const std::string stamp = stampname();
  setWindowTitle("Camera Download");
  // The directory is checked before the transfer, so a bad target leaves the picture on the camera
  // untouched.
  const PathCheck target = examinepath(dir, "The import album directory", " The picture stays on the camera.");
  if (!main_.report(target.problems, "Camera Import")) return;
  // The picture as JPEG, or in native form; a real camera's file as it is.
  if (!transferPicture()) return;
  const PictureTransfer& picture = session_.transferred();
  // The name has to be free for the picture's extension, a JPG copy and the BMP, so all three
  // files share it.
  const std::string name = nameImport(main_.seam(), dir, stamp, {picture.extension(), "JPG", "BMP"}, "Camera Import");
  if (name.empty()) return;
  const std::string path = dir + "/" + name + "." + picture.extension();
  // A copy path exists only when the transfer produced a JPEG beside the native file.
  const std::string copy = picture.jpeg().empty() ? std::string() : withextension(path, "JPG");
  // Declared before the writes, so a write that leaves an empty file has that file removed on
  // return.
  const ReservedName reserved{path};
  if (!writePicture(path, session_.file())) return;
  // A failed copy takes the picture with it, so no native file stays without its JPEG.
  if (!copy.empty() && !writePicture(copy, picture.jpeg())) {
    removefile(path);
    return;
  }
  storeNamed(path, copy, temp, dir);
}

// The picture's information without its thumbnail; a negative answer ends the save.
bool CameraWindow::describeForSave() {
  int16_t code = 0;
  if (!withBridge([&] { code = session_.describe(curpicture_, false); })) return false;
  // Only a negative code stops the save; zero and positive codes let the transfer go on.
  if (code >= 0) return true;
  main_.seam().message(QString::fromStdString(cameramessage(getPictureWord, code)), "Info");
  return false;
}

// A JPEG save selects the pictures first; a native one passes the selectors as they stand.
bool CameraWindow::transferPicture() {
  const bool native = main_.state().imgformat != 0;
  // A native save skips selectPictures(), so it uses whatever selectors the last view or the
  // opening set.
  if (!native) session_.selectPictures();
  if (!describeForSave()) return false;
  int16_t code = 0;
  if (!withBridge([&] { code = session_.transfer(native, main_.state().jpegquality); })) return false;
  if (code == 0) return true;
  main_.seam().message(QString::fromStdString(std::string("The picture could not be transferred ") +
                                              session_.transferred().failedstep() + ": " + camerrname(code)),
                       "Camera Import", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
  return false;
}

bool CameraWindow::writePicture(const std::string& path, std::string_view data) {
  // Flushed while the user names the picture (storeNamed).
  return main_.report(writefileatomic(path, data, {"picture file", " The picture stays on the camera.", false}),
                      "Camera Import");
}

void CameraWindow::storeNamed(const std::string& path, const std::string& copy, int temp, const std::string& dir) {
  // The picture's data goes to disk on the second core while the user names it.
  std::future<Problems> flushed = std::async(std::launch::async, [path, copy] { return flushfiles({path, copy}); });
  const std::optional<PictureNaming> named = askpicturename(main_, "Camera Import", path);
  // The flush is awaited before the naming result is acted on, so the thread has finished either
  // way.
  const Problems unflushed = flushed.get();
  // A cancelled naming leaves the written files on disk and stores nothing.
  if (!named) return;
  if (!main_.report(unflushed, "Camera Import")) return;
  Arrival arrival;
  arrival.picture = {named->name, named->comment, path, withextension(path, "BMP")};
  arrival.thumbnail = named->thumbnail;
  // A negative temp stores into library 0.
  const AlbumUpdate added = storepicture(libraryfile(main_.state().model, std::max(temp, 0)), dir, arrival);
  main_.report(added.problems, "Camera Import");
  showalbum(main_, dir, added);
}

void CameraWindow::saveAll() {
  ProgramState& state = main_.state();
  const int temp = importalbum(state.model);
  // Unlike Save Picture, Save All needs an existing import album.
  if (temp < 0 || !changeable(main_, temp, "Camera Import")) return;
  const std::optional<BatchChoice> choice = askbatch(main_, "Save All", "Save", true);
  if (!choice) return;
  CameraCalls calls{};
  // The calls are bound here, on the window's thread, before the batch runs; a binding failure
  // ends Save All at once.
  if (!withBridge([&] { calls = session_.calls(); })) return;
  // Where the camera library gives no names, empty lists make labels fall back to numbers and
  // leave no videos to take.
  CameraSource source(calls, state.camsession, session_.specificPicture(), picturestaken_, state.imgformat != 0,
                      state.jpegquality, choice->deleteafter,
                      camerafilenames(state.camsession, CameraFiles::pictures).value_or(std::vector<std::string>()),
                      camerafilenames(state.camsession, CameraFiles::others).value_or(std::vector<std::string>()));
  const BatchReport report = importbatch(main_, source, temp, choice->newonly, "Camera Import",
                                         [&](const BatchReport& done) { return savereport(done, source.leftalone()); });
  // Pictures deleted from the camera change its count: the status is read again.
  if (choice->deleteafter && report.imported > 0) getcamdata();
}

void CameraWindow::closeSession() {
  ProgramState& state = main_.state();
  // Closing a session that is not open does nothing, so both Exit import and the program's close
  // hook can call this.
  if (!state.camopen) return;
  // withBridge catches a BridgeError from the close, so camopen is cleared even then.
  withBridge([&] { session_.close(); });
  state.camopen = false;
}

void CameraWindow::exitImport() {
  closeSession();
  hide();
}

// Escape and the window's close go the same way as Exit import.
void CameraWindow::reject() { exitImport(); }

}  // namespace fotivo
