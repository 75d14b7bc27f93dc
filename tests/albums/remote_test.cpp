// Creating remote libraries on a drive that is a temporary directory, and attaching them from
// the list of known libraries or through a search.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "albums/drivefm.h"
#include "albums/drivelist.h"
#include "albums/drives.h"
#include "albums/listform.h"
#include "albums/remote_libraries.h"
#include "app/outline.h"
#include "tests/albums/albums_fixture.h"
#include "tests/support/readable.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh empty directory named drive under the library directory, installed
// through DriveOverride as the only drive before start() runs.
class RemoteTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    drive = libraryDir() / "drive";
    fs::create_directory(drive);
    drives.emplace(std::vector<std::string>{drive.string()});
    start();
  }

  // "Create remote Library" with a name typed into drivefm; the comment dialog follows when
  // comment is given.
  void create(const QString& name, const std::optional<QString>& comment) {
    // Handlers given to onModal run against modal dialogs in the order they open; this one types
    // the name into drivefm and presses Createrm.
    seam.onModal([name](QDialog& dialog) {
      auto& form = static_cast<Drivefm&>(dialog);
      form.rmtdir()->setText(name);
      form.Createrm()->click();
    });
    // The comment dialog is answered only when a comment is given; refused names pass nullopt
    // because no comment dialog follows them.
    if (comment) confirmDialog({}, *comment);
    createrlib(*main);
  }
  // "Attach remote Library", choosing row (or pressing "Cancel" for -1).
  QStringList attach(int row) {
    QStringList rows;
    seam.onModal([row, &rows](QDialog& dialog) {
      auto& form = static_cast<Listform&>(dialog);
      for (int i = 0; i < form.listlist()->count(); ++i) rows << form.listlist()->item(i)->text();
      EXPECT_TRUE(form.Command1()->isVisibleTo(&form));
      // A negative row presses Cancel; otherwise a click on that row is emitted, which chooses the
      // library.
      if (row < 0) return form.listcancel()->click();
      emit form.listlist()->itemClicked(form.listlist()->item(row));
    });
    attachlib(*main);
    return rows;
  }
  // "Search", then "Attach" in drivelist with dir chosen.
  void search(const std::string& dir) {
    // Two dialogs in turn: Command1 on the attach list opens drivelist, whose path is then set to
    // dir and confirmed with its own Command1.
    seam.onModal([](QDialog& dialog) { static_cast<Listform&>(dialog).Command1()->click(); });
    seam.onModal([dir](QDialog& dialog) {
      auto& form = static_cast<Drivelist&>(dialog);
      form.setPath(dir);
      form.Command1()->click();
    });
    attachlib(*main);
  }
  std::vector<std::string> treeNames() {
    std::vector<std::string> names;
    // liblast is the last valid index, not a count: a library of Main and TEMP has liblast 1, so
    // the loop includes it.
    for (int p = 0; p <= model().liblast; ++p) names.push_back(model().liblist[p].name);
    return names;
  }
  std::string remoteidx() { return readFile(libraryDir() / "REMOTE.IDX"); }

  fs::path drive;
  // Held in an optional so it can be built in SetUp once libraryDir() exists, and kept alive for
  // the whole test.
  std::optional<DriveOverride> drives;
};

TEST_F(RemoteTest, CreatingTwoLibrariesWritesTheirEntriesAndTheEmptySecondRecord) {
  create("ARCHIVE", "Old scans");
  // Each entry is the quoted drive path and the name padded to 13 characters, then "- " and the
  // comment: ARCHIVE has 7 characters and gets 6 spaces.
  const std::string first = "\"" + drive.string() + "/ARCHIVE      - Old scans\"\r\n";
  // After the first create an empty quoted record follows; the second create appends after it
  // instead of filling it.
  EXPECT_EQ(remoteidx(), first + "\"\"\r\n");
  EXPECT_EQ(seam.shown[1].title, "Create library");

  Model library;
  // loadlib gives an empty result on success; the new library lists itself as the library entry,
  // followed by a TEMP album.
  ASSERT_TRUE(loadlib(library, (drive / "ARCHIVE/LIBIDX.IDX").string()).empty());
  ASSERT_EQ(library.liblast, 1);
  EXPECT_TRUE(library.liblist[0].islib);
  EXPECT_EQ(library.liblist[0].comment, "Old scans");
  EXPECT_EQ(library.liblist[0].dir, (drive / "ARCHIVE").string());
  EXPECT_EQ(library.liblist[1].name, "TEMP");
  EXPECT_EQ(library.liblist[1].comment, " Work in process");
  EXPECT_TRUE(fs::is_directory(drive / "ARCHIVE/TEMP"));

  create("scans", "");
  EXPECT_EQ(remoteidx(), first + "\"\"\r\n\"" + drive.string() + "/scans        - \"\r\n");
  EXPECT_TRUE(fs::is_directory(drive / "scans/TEMP"));  // the name keeps its case
}

TEST_F(RemoteTest, RefusedNamesLeaveTheDiskUnchanged) {
  fs::create_directory(drive / "TAKEN");
  const struct {
    QString name, text, title;
  } cases[] = {
      {"", "You must provide a name for the Library !", "Missing name"},
      {"TAKEN", "You must provide a unique for the Library !", "Name in use"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    seam.shown.clear();
    create(c.name, std::nullopt);
    // Each refusal shows exactly one message and closes drivefm; afterwards only the TAKEN
    // directory made above is left on the drive.
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.shown.back().title, c.title);
    EXPECT_EQ(seam.shown.back().text, c.text);
    EXPECT_FALSE(drivefm(*main).isVisible());
  }
  EXPECT_FALSE(fs::exists(libraryDir() / "REMOTE.IDX"));
  EXPECT_EQ(std::distance(fs::directory_iterator(drive), fs::directory_iterator()), 1);
}

TEST_F(RemoteTest, ANameThatCannotBeADirectoryIsCorrectedInTheDialog) {
  seam.onModal([this](QDialog& dialog) {
    auto& form = static_cast<Drivefm&>(dialog);
    for (const QString name : {"A/B", "..", "\"Q\""}) {
      form.rmtdir()->setText(name);
      form.Createrm()->click();
      // A name that cannot be a directory leaves drivefm open with the typed text kept, so it can
      // be corrected; the three refusals give the three messages counted below.
      EXPECT_TRUE(form.isVisible()) << name.toStdString();
      EXPECT_EQ(form.rmtdir()->text(), name);
      EXPECT_EQ(seam.shown.back().title, "Name not allowed");
    }
    form.rmtdir()->setText("GOOD");
    form.Createrm()->click();
  });
  confirmDialog({}, "fixed");
  createrlib(*main);
  EXPECT_EQ(seam.messages().size(), 3u);
  EXPECT_TRUE(fs::is_directory(drive / "GOOD" / "TEMP"));
  EXPECT_EQ(std::distance(fs::directory_iterator(drive), fs::directory_iterator()), 1);
}

TEST_F(RemoteTest, CancelledCommentCreatesNothing) {
  create("FIRST", "");
  const std::string before = remoteidx();
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Drivefm&>(dialog);
    form.rmtdir()->setText("SECOND");
    form.Createrm()->click();
  });
  cancelDialog();
  createrlib(*main);
  // Cancelling the comment dialog after an accepted name leaves no SECOND directory and REMOTE.IDX
  // as it was.
  EXPECT_FALSE(fs::exists(drive / "SECOND"));
  EXPECT_EQ(remoteidx(), before);
}

TEST_F(RemoteTest, DirectoryThatCannotBeCreatedIsReportedAndNotRemembered) {
  writeFile(libraryDir() / "notadrive", "a file");
  // The only drive is now a plain file, so the library directory cannot be made under it; the
  // failure is reported under the Create library title and no REMOTE.IDX is written.
  DriveOverride file{{(libraryDir() / "notadrive").string()}};
  create("ARCHIVE", "x");
  ASSERT_EQ(seam.messages().size(), 1u);
  EXPECT_EQ(seam.shown.back().title, "Create library");
  EXPECT_FALSE(fs::exists(libraryDir() / "REMOTE.IDX"));
}

TEST_F(RemoteTest, EightCharacterNameIsAttachedFromTheListTwice) {
  create("ABCDEFGH", "eight");
  const int before = model().liblast;
  const QStringList rows = attach(0);
  // The list holds one row per REMOTE.IDX record, the trailing empty record included.
  EXPECT_EQ(rows, QStringList({QString::fromStdString(drive.string() + "/ABCDEFGH     - eight"), ""}));
  // Attaching adds two tree entries, the library and its TEMP album, and attaching the same
  // library again adds them again.
  ASSERT_EQ(model().liblast, before + 2);
  EXPECT_EQ(model().liblist[before + 1].name, "ABCDEFGH");
  EXPECT_EQ(main->Frame2()->title(), " ");
  attach(0);
  EXPECT_EQ(treeNames(), (std::vector<std::string>{"Main", "TEMP", "ABCDEFGH", "TEMP", "ABCDEFGH", "TEMP"}));
  EXPECT_EQ(main->catagory()->listCount(), 6);
}

// The known libraries on a drive mounted deep down, with the longest name and comment, show
// whole in the list.
TEST_F(RemoteTest, KnownLibrariesShowWholeInTheirList) {
  create("ABCDEFGH", QString(60, 'c'));
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Listform&>(dialog);
    // A 60-character comment after the drive path and the padded name makes the row longer than
    // 100 characters.
    EXPECT_GT(form.listlist()->item(0)->text().size(), 100);
    expectRowsWhole(form.listlist());
    form.listcancel()->click();
  });
  attachlib(*main);
}

TEST_F(RemoteTest, EmptyRowCancelAndVanishedLibraryAttachNothing) {
  // Without REMOTE.IDX the list shows a single empty row, and choosing it attaches nothing.
  EXPECT_EQ(attach(0), QStringList({""}));  // no REMOTE.IDX yet: one empty row
  create("GONE", "");
  attach(-1);
  EXPECT_EQ(treeNames(), (std::vector<std::string>{"Main", "TEMP"})) << "Cancel attaches nothing";
  fs::remove_all(drive / "GONE");
  // Choosing a library whose directory was removed attaches nothing and shows no message.
  attach(0);
  EXPECT_EQ(seam.messages().size(), 0u);
  EXPECT_EQ(treeNames(), (std::vector<std::string>{"Main", "TEMP"}));
}

TEST_F(RemoteTest, SearchAttachesOnlyADirectoryHoldingLIBIDXIDX) {
  fs::create_directories(drive / "lower");
  // The index file must be named LIBIDX.IDX exactly: a lowercase libidx.idx does not count, and
  // neither does the drive directory itself.
  writeFile(drive / "lower/libidx.idx", "");
  create("FOUND", "");
  search((drive / "lower").string());
  search(drive.string());  // the drive itself
  EXPECT_EQ(treeNames(), (std::vector<std::string>{"Main", "TEMP"}));
  search((drive / "FOUND").string());
  EXPECT_EQ(treeNames(), (std::vector<std::string>{"Main", "TEMP", "FOUND", "TEMP"}));
  EXPECT_FALSE(listform(*main).Command1()->isVisibleTo(&listform(*main)));
}

TEST(Drives, HomeComesFirstAndTheSystemsOwnMountsAreLeftOut) {
  const std::vector<std::string> all = drives();
  ASSERT_FALSE(all.empty());
  // Home comes first and none of the listed system mounts appear; home with a trailing slash is a
  // drive root, a directory under it is not.
  EXPECT_EQ(all.front(), QDir::homePath().toStdString());
  for (const std::string& path : all)
    for (const std::string system : {"/", "/proc", "/sys", "/dev", "/run"}) EXPECT_NE(path, system);
  EXPECT_TRUE(isdriveroot(all.front() + "/"));
  EXPECT_FALSE(isdriveroot(all.front() + "/ARCHIVE"));
}

}  // namespace
}  // namespace fotivo::test
