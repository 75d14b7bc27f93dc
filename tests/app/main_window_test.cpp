// The main window: its controls, its menus, accessibility and "Exit".
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/menu_table.h"
#include "app/outline.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

// Checks the main window built over the fixture's modal seam, which records each question the
// window asks and answers with whatever the test scripted beforehand. Some tests use the bare
// constructor to check menus, help topics and control places as built. Others call startup() and
// show() first, then drive the window through menu triggers, resize(), setOuterHeight() or
// close(). The endProgram and closeCameraSession hooks are replaced with recording lambdas, so
// confirming Exit does not end the test process. Only startup() fills the labels, reads the saved
// place and sets the first size.
class MainWindowTest : public WidgetTest {};

// Collects the texts of the given actions in their order, leaving out separators so the lists
// below compare commands and menus only.
QStringList captions(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* a : actions)
    if (!a->isSeparator()) texts << a->text();
  return texts;
}

TEST_F(MainWindowTest, MenuBarHoldsTheMenusInOrderWithoutThePopUp) {
  // The first bar action must be the Quit item itself, not a menu holding it. The Photodetail menu
  // can be looked up by name but its action is kept off the bar.
  Main main(seam);
  EXPECT_EQ(main.windowTitle(), "Fotivo Folio");
  EXPECT_EQ(captions(main.menuBar()->actions()),
            (QStringList{"Exit", "Remote Libraries", "Albums", "Thumbnails", "Import Pictures",
                         "Set Preferences", "Help"}));
  EXPECT_EQ(main.menuBar()->actions().front(), main.item("Quit")) << "Exit is a command in the bar";
  EXPECT_EQ(main.menu("Photodetail"), main.Photodetail());
  EXPECT_FALSE(main.menuBar()->actions().contains(main.Photodetail()->menuAction()));
}

// Every command can be reached as the user reaches it: through the menus of the bar, or from
// the picture list's pop-up, each under its caption and in the order of its menu. At the first
// start only what needs a camera, a scanner or an image editor cannot be chosen.
TEST_F(MainWindowTest, EveryItemIsReachableAndAvailableUnlessItNeedsADevice) {
  Main main(seam);
  struct Reached {
    QAction* action;
    QString path;   // the captions the user passes through
    bool choosable; // it and every menu above it are enabled
  };
  std::vector<Reached> reached;  // in the order the user meets them
  // Records every non-separator action in the order a user meets it, then descends into any action
  // whose object name names a menu. The path grows by " > " at each level, and the open flag is
  // ANDed with each enabled state on the way down. So an enabled item under the disabled Twain
  // menu still counts as not choosable. std::function is needed because the lambda calls itself.
  std::function<void(const QList<QAction*>&, const QString&, bool)> walk = [&](const QList<QAction*>& actions,
                                                                               const QString& path, bool open) {
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      reached.push_back({action, path + action->text(), open && action->isEnabled()});
      if (QMenu* submenu = main.menu(action->objectName().toStdString()); submenu != nullptr)
        walk(submenu->actions(), path + action->text() + " > ", open && action->isEnabled());
    }
  };
  walk(main.menuBar()->actions(), "", true);
  // The pop-up is walked after the bar, under its own prefix, so its entries come last in reached.
  walk(main.Photodetail()->actions(), "Photo detail > ", true);

  // The commands as the table lists them, the pop-up's met last.
  std::vector<QAction*> listed, popup;
  // Builds the expected order from the menu table. The pop-up's own entry is skipped because its
  // action is not on the bar. Menu entries map to their menuAction and items to item(). Entries
  // whose parent is the pop-up are held back and appended after the rest, matching the walk.
  for (const MenuEntry& entry : menuTable()) {
    if (entry.control == std::string_view(popupMenuName)) continue;
    QAction* action = entry.kind == MenuEntry::Menu ? main.menu(entry.control)->menuAction() : main.item(entry.control);
    (entry.parent == std::string_view(popupMenuName) ? popup : listed).push_back(action);
  }
  listed.insert(listed.end(), popup.begin(), popup.end());
  // Asserted rather than expected: a size mismatch would make the indexed loop below read past the
  // end of one vector.
  ASSERT_EQ(reached.size(), listed.size()) << "every command once, and nothing else";
  for (std::size_t k = 0; k < reached.size(); ++k)
    EXPECT_EQ(reached[k].action, listed[k]) << reached[k].path.toStdString();

  QStringList paths, unavailable;
  for (const Reached& r : reached) {
    paths << r.path;
    if (!r.choosable) unavailable << r.path;
  }
  // Each path must equal the captions exactly as the walk joined them, spaces included.
  for (const char* path : {"Albums > Add Album", "Import Pictures > Twain > Aquire ", "Photo detail > Full Screen",
                           "Set Preferences > Define Camera", "Help > Help Content"})
    EXPECT_TRUE(paths.contains(path)) << path;
  // Compared as an ordered list in walk order. The two Twain children appear only because their
  // parent menu is disabled, per the open flag.
  EXPECT_EQ(unavailable, (QStringList{"Import Pictures > From Camera", "Import Pictures > Twain",
                                      "Import Pictures > Twain > Select source",
                                      "Import Pictures > Twain > Aquire ", "Photo detail > Edit picture"}));
}

TEST_F(MainWindowTest, ItemsCarryTheirHelpTopics) {
  Main main(seam);
  // Each control's topic must agree twice: once from helpTopic() and once as stored on the action
  // under helpTopicProperty.
  const std::pair<const char*, int> topics[] = {
      {"createrlib", 5}, {"attachlib", 10}, {"Addcat", 15},  {"EditCat", 20},   {"delcat", 25},
      {"viewthumb", 40}, {"importpix", 30}, {"setpicedit", 35}, {"Impcam", 0}, {"About", 0}};
  for (auto [control, topic] : topics) {
    EXPECT_EQ(main.helpTopic(control), topic) << control;
    EXPECT_EQ(main.item(control)->property(helpTopicProperty).toInt(), topic) << control;
  }
  // Menus carry their topic on their menuAction, not on the QMenu.
  EXPECT_EQ(main.menu("thumbmenu")->menuAction()->property(helpTopicProperty).toInt(), 35);
  EXPECT_EQ(main.menu("importmenu")->menuAction()->property(helpTopicProperty).toInt(), 30);
}

TEST_F(MainWindowTest, ControlsSitAtTheirPositions) {
  Main main(seam);
  // Geometries are in parent coordinates, so both labels sit at (7, 14) inside their own frames,
  // as the two parent checks below confirm.
  const std::pair<QWidget*, QRect> places[] = {
      {main.catagory(), {7, 0, 99, 267}},   {main.Frame1(), {119, 7, 491, 36}},
      {main.Label2(), {7, 14, 477, 15}},    {main.Frame2(), {119, 49, 491, 218}},
      {main.Label1(), {7, 14, 477, 15}},    {main.pics(), {126, 84, 477, 173}},
      {main.Grid1(), {0, 280, 568, 113}},   {main.morethumb(), {574, 294, 36, 29}},
      {main.prevthumb(), {574, 350, 36, 29}}};
  for (auto [widget, rect] : places) EXPECT_EQ(widget->geometry(), rect) << widget->objectName().toStdString();
  EXPECT_EQ(main.Label2()->parentWidget(), main.Frame1());
  EXPECT_EQ(main.Label1()->parentWidget(), main.Frame2());
  EXPECT_EQ(main.Grid1()->rowCount(), 2);
  EXPECT_EQ(main.Grid1()->columnCount(), 7);
  EXPECT_FALSE(main.morethumb()->isEnabled());
  EXPECT_FALSE(main.prevthumb()->isEnabled());
}

// Before the strip is shown, the central area stops above the strip's top but still holds the
// whole tree. Setting stripShownHeight makes it tall enough to hold the strip's bottom.
TEST_F(MainWindowTest, OuterHeightHidesOrShowsTheStrip) {
  Main main(seam);
  main.startup();
  main.show();
  const int stripTop = main.Grid1()->geometry().top();
  EXPECT_LT(main.centralWidget()->height(), stripTop);
  EXPECT_GE(main.centralWidget()->height(), main.catagory()->geometry().bottom());
  main.setOuterHeight(stripShownHeight);
  EXPECT_GE(main.centralWidget()->height(), main.Grid1()->geometry().bottom());
  EXPECT_EQ(main.outerHeight(), stripShownHeight);
}

// The window grows from its first size, which is its least: the tree and the list take the new
// room, the frames widen, and showing the strip adds its band at the current width.
TEST_F(MainWindowTest, AGrownWindowGivesItsRoomToTheTreeTheFramesAndTheList) {
  Main main(seam);
  main.startup();
  main.show();
  // The size after startup() and show() is both the window's minimum and its reference for the
  // growth arithmetic below; the maximum is left unbounded.
  const QSize first = main.size();
  EXPECT_EQ(main.minimumSize(), first);
  EXPECT_EQ(main.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  main.resize(1600, 1000);
  QCoreApplication::processEvents();
  ASSERT_EQ(main.size(), QSize(1600, 1000));
  // The extra width is split with a quarter, rounded down, going to the tree and the rest to the
  // list. For a first width of 620, dx is 980, tree 245 and list 735, so the two always add up to
  // dx.
  const int dx = 1600 - first.width(), dy = 1000 - first.height();
  const int tree = dx / 4, list = dx - tree;
  // Extra height goes to the tree, Frame2 and the list. The strip and its two buttons move down by
  // dy and the buttons right by dx. Frame1 and the labels keep their heights and only widen.
  const std::pair<QWidget*, QRect> places[] = {
      {main.catagory(), {7, 0, 99 + tree, 267 + dy}},  {main.Frame1(), {119 + tree, 7, 491 + list, 36}},
      {main.Label2(), {7, 14, 477 + list, 15}},        {main.Frame2(), {119 + tree, 49, 491 + list, 218 + dy}},
      {main.Label1(), {7, 14, 477 + list, 15}},        {main.pics(), {126 + tree, 84, 477 + list, 173 + dy}},
      {main.Grid1(), {0, 280 + dy, 568 + dx, 113}},    {main.morethumb(), {574 + dx, 294 + dy, 36, 29}},
      {main.prevthumb(), {574 + dx, 350 + dy, 36, 29}}};
  for (auto [widget, rect] : places) EXPECT_EQ(widget->geometry(), rect) << widget->objectName().toStdString();
  // geometry().right() is inclusive, hence the +1: the frame ends one point before the central
  // widget's right edge.
  EXPECT_EQ(main.Frame2()->geometry().right() + 1, main.centralWidget()->width() - 1) << "the list reaches the right";
  EXPECT_EQ(main.catagory()->geometry().bottom() + 1, main.centralWidget()->height() - 6)
      << "the tree reaches as near the bottom as at the first size";

  main.setOuterHeight(stripShownHeight);
  // The window grows by 122 points at its current width, and the list below keeps its height.
  EXPECT_EQ(main.size(), QSize(1600, 1000 + 122));
  QCoreApplication::processEvents();
  EXPECT_EQ(main.pics()->height(), 173 + dy) << "the strip's band is added below";
  EXPECT_EQ(main.Grid1()->geometry().bottom() + 1, main.centralWidget()->height() - 2);
  main.setOuterHeight(stripHiddenHeight);
  EXPECT_EQ(main.size(), QSize(1600, 1000));

  // A size below the minimum is clamped back to the first size, and the list returns to its built
  // rectangle.
  main.resize(200, 100);  // never below the first size
  QCoreApplication::processEvents();
  EXPECT_EQ(main.size(), first);
  EXPECT_EQ(main.pics()->geometry(), QRect(126, 84, 477, 173));
}

TEST_F(MainWindowTest, AMaximisedWindowFillsTheScreenWithTheList) {
  Main main(seam);
  main.startup();
  main.showMaximized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(main.isMaximized());
  EXPECT_GT(main.width(), 700);
  // When maximised, the list ends 7 points inside its frame, which itself ends one point before
  // the edge.
  EXPECT_EQ(main.pics()->geometry().right() + 1 + 7, main.centralWidget()->width() - 1);
}

// Kept in the user's configuration directory as with the strip hidden; a place larger than the
// screen comes back fitted to it, a damaged file gives the first size without a word.
TEST_F(MainWindowTest, SizeAndPlaceAreKeptForTheNextStart) {
  // The place is written on a confirmed Exit. The inner block destroys the window before the file
  // is read. endProgram is a no-op so that quitting does not end the test run.
  const std::filesystem::path kept = std::filesystem::path(qgetenv("XDG_CONFIG_HOME").toStdString()) / "fotivo" / "WINDOW.INI";
  {
    Main main(seam);
    main.startup();
    main.show();
    main.setGeometry(40, 50, 700, 500);
    main.setOuterHeight(stripShownHeight);
    main.endProgram = [] {};
    seam.answer(ModalSeam::Answer::Ok);
    main.item("Quit")->trigger();
  }
  // The saved height is 500 even though the strip was shown, because the place is kept as with the
  // strip hidden. The last field is the maximised flag and the line ends in CRLF.
  EXPECT_EQ(readFile(kept), "40,50,700,500,#FALSE#\r\n");
  // Each call builds and starts a fresh window. The returned unique_ptr destroys it when the full
  // expression or scope ends, so restarts do not pile up.
  const auto restarted = [this] {
    auto main = std::make_unique<Main>(seam);
    main->startup();
    return main;
  };
  EXPECT_EQ(restarted()->geometry(), QRect(40, 50, 700, 500));

  // A place larger than the screen, with the flag set, must come back as the screen's available
  // geometry and maximised.
  writeFile(kept, "-300,20,9000,7000,#TRUE#\r\n");
  {
    const auto main = restarted();
    const QRect room = main->screen()->availableGeometry();
    EXPECT_EQ(main->geometry(), room);
    EXPECT_TRUE(main->windowState().testFlag(Qt::WindowMaximized));
  }
  // A second field that is not a number makes the saved place unusable, so the window keeps its
  // minimum, first size.
  writeFile(kept, "40,\"wide\"\r\n");
  const auto main = restarted();
  EXPECT_EQ(main->size(), main->minimumSize());
  // Only the first block's Exit question may have been recorded; a damaged file adds no message.
  EXPECT_TRUE(seam.shown.empty() || seam.shown.size() == 1) << "only the Exit question was asked";
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName) {
  Main main(seam);
  main.show();
  for (QWidget* widget : main.findChildren<QWidget*>()) {
    // Only visible, named controls are checked; Qt's internal qt_ children and unnamed helpers are
    // skipped.
    if (!widget->isVisible() || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
      continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
  }
  // The labels keep their name and offer what they show.
  main.startup();
  // After startup() the label shows the library comment. Its accessible Name stays fixed while its
  // Description carries the shown text, leading space included.
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(main.Label2());
  EXPECT_EQ(label->text(QAccessible::Name), "Library comment");
  EXPECT_EQ(label->text(QAccessible::Description), " Main library");
}

TEST_F(MainWindowTest, ExitAskedAndCancelledChangesNothing) {
  Main main(seam);
  main.startup();
  int ended = 0, cameraClosed = 0;
  main.endProgram = [&] { ++ended; };
  main.closeCameraSession = [&] { ++cameraClosed; };
  main.state().camopen = true;
  seam.answer(ModalSeam::Answer::Cancel);
  main.item("Quit")->trigger();
  // Exactly one question is asked, and with Cancel neither hook runs, even with a camera session
  // marked open.
  ASSERT_EQ(seam.shown.size(), 1u);
  EXPECT_EQ(seam.shown[0].text, "Do you want end this session ?");
  EXPECT_EQ(seam.shown[0].title, "End program ?");
  EXPECT_EQ(seam.shown[0].buttons, ModalSeam::Buttons::OkCancel);
  EXPECT_EQ(seam.shown[0].icon, ModalSeam::Icon::None);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(cameraClosed, 0);
}

TEST_F(MainWindowTest, ExitConfirmedClosesAnOpenCameraSessionThenEnds) {
  // A new window for each state. When confirmed, an open camera session is closed before the
  // program ends, and with none open only the end is called.
  for (bool camopen : {false, true}) {
    Main main(seam);
    main.startup();
    std::vector<std::string> calls;
    main.endProgram = [&] { calls.push_back("end"); };
    main.closeCameraSession = [&] { calls.push_back("camera"); };
    main.state().camopen = camopen;
    seam.answer(ModalSeam::Answer::Ok);
    main.item("Quit")->trigger();
    const std::vector<std::string> expected =
        camopen ? std::vector<std::string>{"camera", "end"} : std::vector<std::string>{"end"};
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(MainWindowTest, ClosingTheWindowAsksLikeExit) {
  Main main(seam);
  main.startup();
  int ended = 0;
  main.endProgram = [&] { ++ended; };
  main.show();
  seam.answer(ModalSeam::Answer::Cancel);
  // close() returns false and leaves the window visible when cancelled. On Ok it closes and ends
  // the program once, because the cancelled attempt did not call endProgram.
  EXPECT_FALSE(main.close());
  EXPECT_TRUE(main.isVisible());
  seam.answer(ModalSeam::Answer::Ok);
  EXPECT_TRUE(main.close());
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace fotivo::test
