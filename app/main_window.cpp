/*
 * Builds the main window's controls and menus, places the controls from the layout table, and
 * guards the program's end. The constructor builds the controls, then the menus from the menu
 * table, then wires the album tree so that a click or a picture click expands a row and each
 * expand opens that entry through openEntry. placeControls runs after the controls are built, on
 * every resize and after setOuterHeight. Menu actions, menus and help topics are kept in three
 * maps by control name and read through item, menu and helpTopic. quit asks for confirmation,
 * closes any camera session, keeps the window's place and calls endProgram, and closeEvent sends
 * frame closing through quit.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/accessible_caption.h"
#include "app/fit_text.h"
#include "app/main_layout.h"
#include "app/menu_table.h"
#include "app/modal_seam.h"
#include "app/outline.h"
#include "app/twips.h"

namespace fotivo {

namespace {

// A bordered group box with no title text of its own; its accessible name goes through
// setCaptionAccessible, and the style sheet lifts the caption onto the top border.
QGroupBox* captionFrame(QWidget* parent, const char* name, const QString& accessible) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  // The caption sits on the frame's top line, leaving the line below it for the comment.
  frame->setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 8px; padding: 0 3px; }");
  setCaptionAccessible(frame, accessible);
  return frame;
}

// The comment line inside a frame.
QLabel* captionLabel(QGroupBox* frame, const char* name, const QString& accessible) {
  auto* label = new FitLabel(QString(), frame);
  label->setObjectName(name);
  setCaptionAccessible(label, accessible);
  return label;
}

}  // namespace

// The controls must exist before the menus and callbacks that refer to them, so buildControls runs
// first.
Main::Main(ModalSeam& seam, QWidget* parent) : QMainWindow(parent), seam_(seam) {
  setObjectName("Main");
  setWindowTitle("Fotivo Folio");
  installCaptionAccessibility();
  buildControls();
  buildMenus();
  // By default the end leaves the event loop with exit code 0.
  endProgram = [] { QCoreApplication::exit(0); };

  // listIndex is -1 when no row is current, so a click then does nothing. setExpanded calls
  // onExpand even for a row that is already open, so each click on a row opens its entry again
  // through openEntry.
  catagory_->onClick = [this] {
    if (catagory_->listIndex() >= 0) catagory_->setExpanded(catagory_->listIndex(), true);
  };
  catagory_->onPictureClick = [this](int row) { catagory_->setExpanded(row, true); };
  catagory_->onExpand = [this](int row) { openEntry(row); };
  // The row being collapsed is ignored; collapseEntry works on its own.
  catagory_->onCollapse = [this](int) { collapseEntry(); };
}

Main::~Main() = default;

void Main::buildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  catagory_ = new Outline(client);
  catagory_->setObjectName("catagory");
  catagory_->setAccessibleName(tr("Albums"));
  // The wrapper and its inner tree get the same accessible name. Calling view() also places any
  // rows still pending.
  catagory_->view()->setAccessibleName(tr("Albums"));

  frame1_ = captionFrame(client, "Frame1", tr("Active library"));
  label2_ = captionLabel(frame1_, "Label2", tr("Library comment"));
  frame2_ = captionFrame(client, "Frame2", tr("Current album"));
  label1_ = captionLabel(frame2_, "Label1", tr("Album comment"));

  pics_ = new QListWidget(client);
  pics_->setObjectName("pics");
  pics_->setAccessibleName(tr("Pictures"));

  grid1_ = new QTableWidget(client);
  grid1_->setObjectName("Grid1");
  grid1_->setAccessibleName(tr("Thumbnails"));
  // The headers are hidden before the cells exist: sizing visible headers loads a bold font.
  grid1_->horizontalHeader()->hide();
  grid1_->verticalHeader()->hide();
  // Two rows by seven columns: row 0 has tall square cells and row 1 a short band of centred text
  // under each of them.
  grid1_->setRowCount(2);
  grid1_->setColumnCount(7);
  // A minimum section size of 0 lets column 0 be set to width 0 below; under the default minimum
  // it would stay partly visible.
  grid1_->horizontalHeader()->setMinimumSectionSize(0);
  grid1_->verticalHeader()->setMinimumSectionSize(0);
  grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With scroll bars off, the strip pages only through the morethumb and prevthumb buttons.
  grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid1_->setRowHeight(0, px(1400));
  grid1_->setRowHeight(1, px(250));
  grid1_->setColumnWidth(0, 0);
  for (int c = 1; c < 7; ++c) grid1_->setColumnWidth(c, px(1400));
  // Row 0 and column 0 are fixed: they take no selection.
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* cell = new QTableWidgetItem;
      if (r == 0 || c == 0) cell->setFlags(Qt::ItemIsEnabled);
      if (r == 1) cell->setTextAlignment(Qt::AlignCenter);
      grid1_->setItem(r, c, cell);
    }
  }

  morethumb_ = new QPushButton("-->", client);
  morethumb_->setObjectName("morethumb");
  morethumb_->setAccessibleDescription(tr("Next thumbnails"));
  morethumb_->setEnabled(false);
  prevthumb_ = new QPushButton("<--", client);
  prevthumb_->setObjectName("prevthumb");
  prevthumb_->setAccessibleDescription(tr("Previous thumbnails"));
  prevthumb_->setEnabled(false);
  // outerHeight_ is still 0 here, so the controls take their first places, with dx and dy of 0.
  placeControls();
}

// The controls as the layout table places them in the client area the window now has: the
// room beyond the first size goes to the tree, the frames, the list and the strip, and the
// strip, while shown, keeps its band at the bottom.
void Main::placeControls() {
  // The bottom band is kept for the strip only when the window is taller than its strip-hidden
  // height.
  const int strip = outerHeight_ > stripHiddenHeight ? stripBand : 0;
  // Until setOuterHeight has run, the first client size is used whatever size the window has;
  // after that, the client is the window less the menu bar's hinted height.
  const QSize client = outerHeight_ == 0 ? firstClient : QSize(width(), height() - menuBar()->sizeHint().height());
  const int dx = std::max(0, client.width() - firstClient.width());
  // For example, a client 100 px wider than firstClient gives dx 100; a narrower one gives 0, so
  // controls never shrink below their first places.
  const int dy = std::max(0, client.height() - strip - firstClient.height());
  // A place whose control name is not found under the central widget is skipped.
  for (const MainPlace& place : mainLayout())
    if (QWidget* control = findControl(*centralWidget(), place.control)) control->setGeometry(placed(place, dx, dy));
}

void Main::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placeControls();
}

// Order in the table matters: an entry's parent is looked up among the menus built so far, and an
// empty or not-yet-built parent puts the entry on the menu bar.
void Main::buildMenus() {
  for (const MenuEntry& entry : menuTable()) {
    QAction* action = nullptr;
    if (entry.kind == MenuEntry::Menu) {
      QMenu* parentMenu = menu(entry.parent);
      QMenu* m = nullptr;
      // The pop-up menu is made on its own, owned by the window and never added to the bar; its
      // items still find it through menus_ by name.
      if (entry.control == std::string_view(popupMenuName))
        m = new QMenu(entry.caption, this);
      else if (parentMenu != nullptr)
        m = parentMenu->addMenu(entry.caption);
      else
        m = menuBar()->addMenu(entry.caption);
      m->setObjectName(entry.control);
      menus_.emplace(entry.control, m);
      // Using the menu's own action lets the enabled state and help topic below apply to whole
      // menus as well.
      action = m->menuAction();
      if (entry.control == std::string_view(popupMenuName)) photodetail_ = m;
    } else {
      QMenu* parentMenu = menu(entry.parent);
      action = parentMenu != nullptr ? parentMenu->addAction(entry.caption)
                                     : menuBar()->addAction(entry.caption);
      action->setCheckable(entry.kind == MenuEntry::Checkable);
      items_.emplace(entry.control, action);
    }
    action->setObjectName(entry.control);
    action->setEnabled(entry.availableAtStart);
    // Qt only honours a shortcut whose action belongs to a visible widget, so adding it to the
    // window makes keys such as F11 work while the pop-up menu is closed.
    if (entry.shortcut != nullptr) {
      action->setShortcut(QKeySequence(entry.shortcut));
      addAction(action);
    }
    if (entry.helpTopic != 0) {
      action->setProperty(helpTopicProperty, entry.helpTopic);
      helpTopics_.emplace(entry.control, entry.helpTopic);
    }
  }
  // Depends on the table holding an item named "Quit".
  connect(item("Quit"), &QAction::triggered, this, [this] { quit(); });
}

// std::less<> lets a string_view be looked up without building a std::string; the same holds for
// menu and helpTopic.
QAction* Main::item(std::string_view control) const {
  auto found = items_.find(control);
  return found == items_.end() ? nullptr : found->second;
}

QMenu* Main::menu(std::string_view control) const {
  auto found = menus_.find(control);
  return found == menus_.end() ? nullptr : found->second;
}

int Main::helpTopic(std::string_view control) const {
  auto found = helpTopics_.find(control);
  return found == helpTopics_.end() ? 0 : found->second;
}

// For example, a window 50 px taller than its minimum keeps those 50 px on top of the new minimum
// after the strip is switched; the first call adds nothing. A maximized or full-screen window gets
// only the new minimum size, without being resized.
void Main::setOuterHeight(int twips) {
  // The room the user gave the window beyond its least size stays as the strip shows or hides.
  const QSize gained = outerHeight_ == 0 ? QSize(0, 0) : (size() - minimumSize()).expandedTo(QSize(0, 0));
  outerHeight_ = twips;
  const QSize least(firstClient.width(), menuBar()->sizeHint().height() + px(twips - nonClientHeight));
  setMinimumSize(least);
  if (!isMaximized() && !isFullScreen()) resize(least + gained);
  placeControls();
}

// ending_ is set before endProgram so that a close event raised while the program ends is accepted
// without a second question.
bool Main::quit() {
  if (seam_.message("Do you want end this session ?", "End program ?",
                    ModalSeam::Buttons::OkCancel, ModalSeam::Icon::None) != ModalSeam::Answer::Ok)
    return false;
  if (state_.camopen && closeCameraSession) closeCameraSession();
  keepplace();
  ending_ = true;
  endProgram();
  return true;
}

// After quit has confirmed (ending_ is true), a further close is accepted at once.
void Main::closeEvent(QCloseEvent* event) {
  // Closing through the window frame is the same as "Exit": confirmed, and the camera closed.
  if (ending_ || quit())
    event->accept();
  else
    event->ignore();
}

}  // namespace fotivo
