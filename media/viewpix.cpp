/*
 * The picture viewer dialog: a menu bar of zoom, print and copy items over an image box, with a
 * clip player laid over the box for videos and live pictures. Load sets the picture and readies
 * the player, and Space plays or pauses the clip. Copying and printing first take the visible
 * player's frame into the box. viewpix finds or makes the viewer as a hidden direct child of the
 * main window and wires its Full Screen item.
 */
#include "media/viewpix.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/control_table.h"
#include "app/image_box.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/twips.h"
#include "library/paths.h"
#include "media/clip_motion.h"
#include "media/clip_player.h"
#include "media/full_screen.h"
#include "media/print_picture.h"
#include "media/zoom_steps.h"

namespace fotivo {

namespace {

constexpr int clientWidth = 6810, clientHeight = 4860;

// In the client area below the menu bar; the image box keeps its place and size when the
// window is resized.
constexpr ControlPlace controls[] = {{"Gvbox1", ControlKind::imageBox, 45, 0, 6690, 4785}};

}  // namespace

Viewpix::Viewpix(ModalSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
  setObjectName("viewpix");
  setWindowTitle("View");

  auto* bar = new QMenuBar(this);
  QMenu* zoommenu = bar->addMenu("Zoom");
  zoommenu->setObjectName("zoommenu");
  zoomin_ = zoommenu->addAction("Zoom in", QKeySequence(Qt::CTRL | Qt::Key_I), this, &Viewpix::zoomin);
  zoomin_->setObjectName("zoomin");
  zoomout_ = zoommenu->addAction("Zoom out", QKeySequence(Qt::CTRL | Qt::Key_O), this, &Viewpix::Zoomout);
  zoomout_->setObjectName("Zoomout");
  fullscreen_ = zoommenu->addAction("Full Screen", QKeySequence(Qt::Key_F11));
  fullscreen_->setObjectName("fullscreen");
  QMenu* printmenu = bar->addMenu("Print");
  printmenu->setObjectName("Printmenu");
  printpix_ = printmenu->addAction("Print picture", this, &Viewpix::printpix);
  printpix_->setObjectName("printpix");
  QMenu* copymnu = bar->addMenu("Copy");
  copymnu->setObjectName("copymnu");
  cpytoclip_ = copymnu->addAction("Copy to Clipboard", this, &Viewpix::Cpytoclip);
  cpytoclip_->setObjectName("Cpytoclip");

  auto* client = new QWidget(this);
  // The client starts below the menu bar's preferred height, and the window is sized to hold both.
  client->setGeometry(0, bar->sizeHint().height(), px(clientWidth), px(clientHeight));
  gvbox1_ = new ImageBox(client);
  gvbox1_->setObjectName("Gvbox1");
  placeControls(*client, controls);
  bar->setGeometry(0, 0, px(clientWidth), bar->sizeHint().height());
  resize(px(clientWidth), bar->sizeHint().height() + px(clientHeight));
}

QAction* Viewpix::item(std::string_view control) const {
  // Looks each action up by object name, so an unknown name gives nullptr.
  for (QAction* action : {zoomin_, zoomout_, fullscreen_, printpix_, cpytoclip_})
    if (action->objectName() == QLatin1String(control.data(), qsizetype(control.size()))) return action;
  return nullptr;
}

bool Viewpix::Load(const QString& path) {
  setWindowTitle("View .." + path);
  const bool shown = gvbox1_->setImageFile(path);
  const std::optional<ClipMotion> motion = clipmotion(path);
  live_ = motion && motion->live;
  // The player, and the media framework behind it, start with the first clip.
  if (motion && player_ == nullptr) {
    // The player is a sibling of the image box with the box's geometry, so it covers the picture.
    player_ = new ClipPlayer(gvbox1_->parentWidget());
    player_->setGeometry(gvbox1_->geometry());
    // A live picture's still comes back when its motion has played.
    connect(player_, &ClipPlayer::ended, this, [this] {
      if (live_) player_->hide();
    });
  }
  // With no player, no clip has been loaded yet, so the box's result is the answer.
  if (player_ == nullptr) return shown;
  // A file with no clip empties the player's source. A video's player is shown and plays at once
  // if the dialog is visible, while a live picture's player stays hidden until Space.
  player_->setClip(motion ? motion->file : QString());
  player_->setVisible(motion && !live_);
  if (motion && !live_ && isVisible()) player_->play();
  // A video counts as loaded even when the box could not read a picture from it.
  return shown || (motion && !live_);
}

void Viewpix::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Resumes a video loaded while the dialog was hidden; a live picture waits for Space.
  if (player_ != nullptr && !player_->isHidden() && !live_) player_->play();
}

void Viewpix::hideEvent(QHideEvent* event) {
  // Pausing on hide keeps a clip from playing on behind a hidden viewer.
  if (player_ != nullptr) player_->pause();
  QDialog::hideEvent(event);
}

void Viewpix::keyPressEvent(QKeyEvent* event) {
  // Space acts only when a clip is loaded; otherwise the dialog handles the key as usual.
  if (event->key() != Qt::Key_Space || player_ == nullptr || player_->player()->source().isEmpty())
    return QDialog::keyPressEvent(event);
  // Shown first, because a live picture's player is hidden until now.
  player_->show();
  player_->toggle();
}

void Viewpix::takeFrame() {
  // Only a visible player's frame replaces the box's image, so a still keeps its own picture.
  if (player_ != nullptr && player_->isVisible()) gvbox1_->setImage(player_->frame());
}

void Viewpix::zoomin() { gvbox1_->setZoom(ZoomSteps::in(gvbox1_->Zoom())); }

void Viewpix::Zoomout() { gvbox1_->setZoom(ZoomSteps::out(gvbox1_->Zoom())); }

void Viewpix::Cpytoclip() {
  takeFrame();
  gvbox1_->setZoom(float(ZoomSteps::smallest));
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(gvbox1_->CurrentPicture());
}

void Viewpix::printpix() {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (!defaultPrinter.isNull()) {
    // HighResolution prints at the printer's own resolution, so at a PrintScale of 1 one image dot
    // is one printer dot.
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printOn(printer);
    return;
  }
  if (seam_.message("No printer is set up on this computer.\n\nDo you want to print the picture "
                    "to a PDF file instead?",
                    "Print picture", ModalSeam::Buttons::YesNo,
                    ModalSeam::Icon::Question) != ModalSeam::Answer::Yes)
    return;
  // A cancelled dialog gives back the bare preset name; a confirmed one a full path.
  const QString preset = QFileInfo(gvbox1_->ImageFile()).completeBaseName() + ".pdf";
  const QString file = seam_.saveFile("Print picture to PDF file", "PDF files (*.pdf)", preset);
  if (file.isEmpty() || file == preset) return;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printOn(printer);
}

bool Viewpix::printOn(QPrinter& printer) {
  takeFrame();
  if (printpicture(*gvbox1_, printer)) return true;
  const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                           : printer.outputFileName();
  seam_.message("The picture could not be printed on " + where + ".", "Print picture",
                ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
  return false;
}

Viewpix& viewpix(Main& main) {
  // Only a direct child counts, and a new viewer is made only when none is found.
  if (auto* viewer = main.findChild<Viewpix*>(QString(), Qt::FindDirectChildrenOnly)) return *viewer;
  auto* viewer = new Viewpix(main.seam(), &main);
  viewer->hide();
  // Leaving full screen comes back to the viewer, showing the last picture shown.
  QObject::connect(viewer->item("fullscreen"), &QAction::triggered, viewer, [&main, viewer] {
    // The number indexes the current model's piclist, and a native camera file is shown through
    // its JPEG copy.
    showfullscreen(main, *viewer, [&main, viewer](int picture) {
      viewer->Load(QString::fromStdString(companionpath(main.state().model.piclist[picture].imagefile)));
    });
  });
  return *viewer;
}

}  // namespace fotivo
