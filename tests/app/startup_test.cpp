// Start-up: the main library created or loaded, the tree, and which menu items the settings
// files make available.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <sys/stat.h>

#include "app/main_window.h"
#include "app/outline.h"
#include "platform/twain/twain.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class StartupTest : public WidgetTest {};

// The index startup() is expected to write: CRLF lines of quoted fields, with Main flagged #TRUE#
// at dir and TEMP flagged #FALSE# at dir/TEMP.
std::string mainIndex(const std::string& dir) {
  return "#TRUE#,\"Main\",\" Main library\",\"" + dir + "\"\r\n#FALSE#,\"TEMP\",\" Work in process\",\"" +
         dir + "/TEMP\"\r\n";
}

TEST_F(StartupTest, FirstStartInAnEmptyDirectoryCreatesAndOpensTheMainLibrary) {
  Main main(seam);
  main.startup();

  const std::string dir = libraryDir().string();
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), mainIndex(dir));
  EXPECT_TRUE(fs::is_directory(libraryDir() / "TEMP"));
  EXPECT_EQ(main.state().model.homedir, dir);

  // Main sits at indent 1, expanded, with the open-folder picture; TEMP is its child at indent 2
  // and collapsed.
  Outline& tree = *main.catagory();
  ASSERT_EQ(tree.listCount(), 2);
  EXPECT_EQ(tree.text(0), "Main");
  EXPECT_EQ(tree.indent(0), 1);
  EXPECT_TRUE(tree.expanded(0));
  EXPECT_EQ(tree.pictureType(0), Outline::OpenFolder);
  EXPECT_EQ(tree.text(1), "TEMP");
  EXPECT_EQ(tree.indent(1), 2);
  EXPECT_FALSE(tree.expanded(1));

  EXPECT_EQ(main.Frame1()->title(), "Active Library is Main");
  EXPECT_EQ(main.Label2()->text(), " Main library");
  EXPECT_EQ(main.Frame2()->title(), " ");
  EXPECT_EQ(main.Label1()->text(), "");
  EXPECT_EQ(main.pics()->count(), 0);
  EXPECT_EQ(main.state().model.actlib, 0);
  EXPECT_EQ(main.state().model.actlibhdr, 0);
  EXPECT_EQ(main.outerHeight(), stripHiddenHeight);
  // A first start opens the first entry without asking or reporting anything.
  EXPECT_TRUE(seam.shown.empty());
}

TEST_F(StartupTest, ExistingTempDirectoryIsReusedWhenTheIndexIsMissing) {
  // A TEMP directory that already exists is reused: its contents survive and the index is written
  // as on a first start.
  fs::create_directory(libraryDir() / "TEMP");
  writeFile(libraryDir() / "TEMP" / "KEEP.JPG", "x");
  Main main(seam);
  main.startup();
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), mainIndex(libraryDir().string()));
  EXPECT_TRUE(fs::exists(libraryDir() / "TEMP" / "KEEP.JPG"));
  EXPECT_EQ(main.catagory()->listCount(), 2);
}

TEST_F(StartupTest, AnEmptyIndexLeavesTheTreeEmptyAndNothingOpened) {
  // An empty index is left empty. Nothing is opened, liblast is -1, both frame titles stay empty
  // and no TEMP directory is made.
  writeFile(libraryDir() / "LIBIDX.IDX", "");
  Main main(seam);
  main.startup();
  EXPECT_EQ(main.catagory()->listCount(), 0);
  EXPECT_EQ(main.state().model.liblast, -1);
  EXPECT_EQ(main.Frame1()->title(), "");
  EXPECT_EQ(main.Frame2()->title(), "");
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), "");
  EXPECT_FALSE(fs::exists(libraryDir() / "TEMP"));
}

TEST_F(StartupTest, NamedPipesAsTheIndexAndTheEditorSettingsAreRefusedWithoutWaiting) {
  // Named pipes stand in for both files. startup() must return, rather than block on opening them,
  // report each one in this order and leave the pipe in place.
  for (const char* name : {"LIBIDX.IDX", "PICEDIT.INI"})
    ASSERT_EQ(::mkfifo((libraryDir() / name).c_str(), 0600), 0);
  Main main(seam);
  main.startup();
  ASSERT_EQ(seam.messages().size(), 2u);
  EXPECT_EQ(seam.messages()[0], QString::fromStdString("The file " + path("LIBIDX.IDX") +
                                                       " was not read: it is a named pipe. It was left as it is."));
  EXPECT_EQ(seam.messages()[1], QString::fromStdString("The file " + path("PICEDIT.INI") +
                                                       " was not read: it is a named pipe. It was left as it is."));
  EXPECT_EQ(main.catagory()->listCount(), 0);
  EXPECT_TRUE(fs::is_fifo(libraryDir() / "LIBIDX.IDX"));
}

TEST_F(StartupTest, ADamagedIndexIsReportedAndWhatCanBeReadIsShown) {
  // The second record stops mid-field. One message names the index, and at least the complete Main
  // record is shown.
  writeFile(libraryDir() / "LIBIDX.IDX", "#TRUE#,\"Main\",\" Main library\",\"" + libraryDir().string() +
                                             "\"\r\n#FALSE#,\"TEMP\",\" Work in pro");
  Main main(seam);
  main.startup();
  ASSERT_EQ(seam.messages().size(), 1u);
  EXPECT_TRUE(seam.messages()[0].contains("LIBIDX.IDX"));
  EXPECT_GE(main.catagory()->listCount(), 1);
  EXPECT_EQ(main.catagory()->text(0), "Main");
}

TEST_F(StartupTest, StartsInTheCurrentDirectoryNotTheProgramsOne) {
  Main main(seam);
  main.startup();
  EXPECT_EQ(main.state().model.libdir, libraryDir().string());
}

// One case of the parameterised test: whether PICEDIT.INI and CAMERA.INI exist. name becomes the
// test's suffix.
struct Availability {
  const char* name;
  bool picedit, camera;
};

class MenuAvailabilityTest : public WidgetTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(MenuAvailabilityTest, SettingsFilesDecideEditPictureAndFromCamera) {
  const Availability& a = GetParam();
  // Each settings file is written only when its flag is set, so every case starts with no files
  // except those it asks for.
  if (a.picedit) writeFile(libraryDir() / "PICEDIT.INI", "\"/usr/bin/editor\"\r\n");
  if (a.camera) writeFile(libraryDir() / "CAMERA.INI", "3,104,101,96,1,2\r\n");
  Main main(seam);
  main.startup();

  EXPECT_EQ(main.item("editpix")->isEnabled(), a.picedit);
  EXPECT_EQ(main.state().editorpath, a.picedit ? "/usr/bin/editor" : "");
  EXPECT_EQ(main.item("Impcam")->isEnabled(), a.camera);
  // The session is a packed struct, and EXPECT_EQ binds its arguments by reference. int{...} makes
  // a plain copy of each field so that no reference to a packed member is formed.
  const TQILCameraRec& session = main.state().camsession;  // packed: compare copies
  EXPECT_EQ(int{session.port}, a.camera ? 3 : 0);
  EXPECT_EQ(int{session.cameratype}, a.camera ? 104 : 0);
  EXPECT_EQ(int{session.cameratype2}, a.camera ? 101 : 0);
  EXPECT_EQ(int{session.bitrate}, a.camera ? 96 : 0);
  EXPECT_EQ(main.state().imgformat, a.camera ? 1 : 0);
  // The sixth camera field is written but left at 0 after start-up.
  EXPECT_EQ(main.state().jpegquality, 0) << "the sixth field is not read at start-up";

  // Never changed by the settings files.
  for (const char* always : {"Quit", "createrlib", "attachlib", "Addcat", "EditCat", "delcat",
                             "viewthumb", "importpix", "seltwain", "Aquire", "ephotocmt",
                             "displaypix", "cpytoclip", "viewprintpix", "delpix", "exportpix",
                             "cpixtoalbum", "setpicedit", "defcam", "About", "helpcontent"})
    EXPECT_TRUE(main.item(always)->isEnabled()) << always;
  EXPECT_FALSE(main.item("viewthumb")->isChecked());
  // Whether the Twain menu is enabled follows the run-time TWAIN_IsAvailable() result, not the
  // settings files.
  EXPECT_EQ(main.menu("twainmenu")->menuAction()->isEnabled(), TWAIN_IsAvailable() == 1);
  EXPECT_TRUE(seam.shown.empty());
}

// The name-generator lambda turns each case's name into its test name suffix.
INSTANTIATE_TEST_SUITE_P(, MenuAvailabilityTest,
                         ::testing::Values(Availability{"Neither", false, false},
                                           Availability{"EditorOnly", true, false},
                                           Availability{"CameraOnly", false, true},
                                           Availability{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fotivo::test
