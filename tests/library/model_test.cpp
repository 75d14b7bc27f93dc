/*
 * Tests how Model reads and writes the library index, album indexes and the remote list, and how
 * createmain and createlibrary make a new library. ModelTest points homedir and libdir at a
 * temporary directory, and PictureTest adds an album directory HOLIDAY. A library index line
 * starts with #TRUE# for a library header or #FALSE# for an album, followed by the quoted name,
 * comment and directory, and ends in CRLF. Damaged input is loaded as far as it can be read and
 * reported as one problem, with the original kept under a .damaged name that never overwrites an
 * earlier copy. liblist is 0-based with liblast as its last index, while piclist is used from 1 to
 * piccount.
 */
#include <gtest/gtest.h>

#include <memory>

#include "library/model.h"
#include "library/remote_entry.h"
#include "temp_dir.h"

namespace fotivo {
namespace {

using test::readfile;
using test::writefile;
namespace fs = std::filesystem;

class ModelTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    model = std::make_unique<Model>();
    model->homedir = dir;
    model->libdir = dir;
  }

  std::vector<std::string> dirlisting() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) names.push_back(item.path().filename().string());
    // Sorting makes the comparison independent of the order in which the directory lists its
    // entries.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Fills liblist from position 0 and leaves liblast at the last index, or at -1 for an empty
  // list.
  void setlist(std::initializer_list<libentry> entries) {
    model->liblast = -1;
    for (const libentry& e : entries) model->liblist[++model->liblast] = e;
  }

  std::unique_ptr<Model> model;  // large: keep it off the stack
};

// A new main library holds the header, whose comment keeps its leading space, and the TEMP album
// below home.
std::string mainindex(const std::string& home) {
  return "#TRUE#,\"Main\",\" Main library\",\"" + home + "\"\r\n#FALSE#,\"TEMP\",\" Work in process\",\"" +
         home + "/TEMP\"\r\n";
}

TEST_F(ModelTest, FirstStartCreatesTheMainLibrary) {
  EXPECT_TRUE(createmain(*model).empty());
  EXPECT_EQ(readfile(path("LIBIDX.IDX")), mainindex(dir));
  EXPECT_TRUE(fs::is_directory(path("TEMP")));
  EXPECT_EQ(dirlisting(), (std::vector<std::string>{"LIBIDX.IDX", "TEMP"}));  // no temporary left
  ASSERT_EQ(model->liblast, 1);
  EXPECT_EQ(model->liblist[0].name, "Main");
  // The TEMP album's directory is the home directory plus /TEMP.
  EXPECT_EQ(model->liblist[1].dir, dir + "/TEMP");
}

TEST_F(ModelTest, TempDirectoryWithoutIndexIsReused) {
  fs::create_directory(path("TEMP"));
  writefile(path("TEMP/PHOTOIDX.IDX"), "\"A\",\"\",\"/a\",\"/b\"\r\n");
  EXPECT_TRUE(createmain(*model).empty());
  EXPECT_EQ(readfile(path("LIBIDX.IDX")), mainindex(dir));
  // The index already inside the reused TEMP directory is left as it was.
  EXPECT_EQ(readfile(path("TEMP/PHOTOIDX.IDX")), "\"A\",\"\",\"/a\",\"/b\"\r\n");
}

TEST_F(ModelTest, AnExistingEmptyIndexLoadsNothingAndIsNotRecreated) {
  writefile(path("LIBIDX.IDX"), "");
  // An existing index counts even when it is empty: it is not rewritten, and no TEMP directory is
  // made.
  EXPECT_TRUE(createmain(*model).empty());
  EXPECT_TRUE(loadlib(*model, path("LIBIDX.IDX")).empty());
  // An empty index loads no entries and leaves liblast at -1.
  EXPECT_EQ(model->liblast, -1);
  EXPECT_EQ(readfile(path("LIBIDX.IDX")), "");
  EXPECT_FALSE(fs::exists(path("TEMP")));
}

TEST_F(ModelTest, CreatemainThatCannotWriteLeavesTheListEmpty) {
  // A plain file named TEMP blocks the album directory, so nothing is loaded and no LIBIDX.IDX is
  // written.
  writefile(path("TEMP"), "a file in the way");
  Problems problems = createmain(*model);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find(path("TEMP")), std::string::npos);
  EXPECT_EQ(model->liblast, -1);
  EXPECT_FALSE(fs::exists(path("LIBIDX.IDX")));

  // A missing home directory also ends in one problem and an empty list.
  model->homedir = path("missing");
  problems = createmain(*model);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(model->liblast, -1);
}

TEST_F(ModelTest, LoadlibAppendsLibrariesAndIgnoresMissingFiles) {
  ASSERT_TRUE(createmain(*model).empty());
  writefile(path("remote.idx"), "#TRUE#,\"ARCHIVE\",\"Old scans\",\"/m/ARCHIVE\"\r\n#FALSE#,\"TEMP\",\" Work in process\",\"/m/ARCHIVE/TEMP\"\r\n");
  EXPECT_TRUE(loadlib(*model, path("remote.idx")).empty());
  // A missing index file is not a problem and adds nothing.
  EXPECT_TRUE(loadlib(*model, path("nothing.idx")).empty());
  // The two main entries plus the two from remote.idx put the last index at 3.
  ASSERT_EQ(model->liblast, 3);
  EXPECT_TRUE(model->liblist[2].islib);
  EXPECT_EQ(model->liblist[2].comment, "Old scans");
  EXPECT_EQ(model->liblist[3].dir, "/m/ARCHIVE/TEMP");
  // Loading does not look for duplicates, so the second load appends the same two entries at 4 and
  // 5.
  EXPECT_TRUE(loadlib(*model, path("remote.idx")).empty());  // attached twice: there twice
  ASSERT_EQ(model->liblast, 5);
  EXPECT_EQ(model->liblist[4].name, "ARCHIVE");
}

TEST_F(ModelTest, SavelibWritesOneLibraryUpToTheNextHeaderOrTheEnd) {
  setlist({{true, "Main", " Main library", "/h"},
           {false, "HOLIDAY", "Beach, sun", "/h/HOLIDAY"},
           {false, "TEMP", " Work in process", "/h/TEMP"},
           {true, "ARCHIVE", "", "/m/ARCHIVE"},
           {false, "OLD", "", "/m/ARCHIVE/OLD"},
           {false, "TEMP", " Work in process", "/m/ARCHIVE/TEMP"}});
  // Position 0 is Main's header, so the entries up to the ARCHIVE header at 3 are written.
  EXPECT_TRUE(savelib(*model, path("main.idx"), 0).empty());
  EXPECT_EQ(readfile(path("main.idx")),
            "#TRUE#,\"Main\",\" Main library\",\"/h\"\r\n#FALSE#,\"HOLIDAY\",\"Beach, sun\",\"/h/HOLIDAY\"\r\n"
            "#FALSE#,\"TEMP\",\" Work in process\",\"/h/TEMP\"\r\n");
  EXPECT_TRUE(savelib(*model, path("remote.idx"), 3).empty());
  const std::string remote = readfile(path("remote.idx"));
  EXPECT_EQ(remote,
            "#TRUE#,\"ARCHIVE\",\"\",\"/m/ARCHIVE\"\r\n#FALSE#,\"OLD\",\"\",\"/m/ARCHIVE/OLD\"\r\n"
            "#FALSE#,\"TEMP\",\" Work in process\",\"/m/ARCHIVE/TEMP\"\r\n");
  // Saving the same library again gives the same bytes.
  EXPECT_TRUE(savelib(*model, path("remote.idx"), 3).empty());
  EXPECT_EQ(readfile(path("remote.idx")), remote);
  // libraryend returns the index of a library's last entry: 2 for Main and 5 for ARCHIVE.
  EXPECT_EQ(libraryend(*model, 0), 2);
  EXPECT_EQ(libraryend(*model, 3), 5);

  // Position 6 is past liblast 5, so one problem is reported and no file is created.
  Problems problems = savelib(*model, path("bad.idx"), 6);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_FALSE(fs::exists(path("bad.idx")));
}

TEST_F(ModelTest, SavedLibraryLoadsBackUnchanged) {
  // A comment with a leading space and a comma has to survive the quoting unchanged.
  setlist({{true, "Main", " Main library", "/h"}, {false, "A", " lead, commas", "/h/A"}, {false, "E", "", "/h/E"}});
  ASSERT_TRUE(savelib(*model, path("LIBIDX.IDX"), 0).empty());
  Model loaded;
  ASSERT_TRUE(loadlib(loaded, path("LIBIDX.IDX")).empty());
  ASSERT_EQ(loaded.liblast, 2);
  for (int p = 0; p <= 2; ++p) {
    EXPECT_EQ(loaded.liblist[p].islib, model->liblist[p].islib);
    EXPECT_EQ(loaded.liblist[p].name, model->liblist[p].name);
    EXPECT_EQ(loaded.liblist[p].comment, model->liblist[p].comment);
    EXPECT_EQ(loaded.liblist[p].dir, model->liblist[p].dir);
  }
}

TEST_F(ModelTest, DamagedIndexLoadsWhatCanBeReadAndKeepsTheOriginal) {
  const std::string damaged = mainindex(dir) + "#FALSE#,\"HOLI";
  writefile(path("LIBIDX.IDX"), damaged);
  Problems problems = loadlib(*model, path("LIBIDX.IDX"));
  // The two complete lines are loaded, and the cut third line is named in the message.
  EXPECT_EQ(model->liblast, 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, path("LIBIDX.IDX"));
  EXPECT_NE(problems[0].message.find(path("LIBIDX.IDX") + " is damaged (line 3"), std::string::npos)
      << problems[0].message;
  EXPECT_NE(problems[0].message.find("kept as " + path("LIBIDX.IDX.damaged")), std::string::npos);
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged")), damaged);

  // The same damage again reuses its copy; other damage does not overwrite it.
  Model again;
  // Loading the same damage again reuses the copy already kept.
  loadlib(again, path("LIBIDX.IDX"));
  writefile(path("LIBIDX.IDX"), "junk\x01");
  problems = loadlib(again, path("LIBIDX.IDX"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged")), damaged);
  // Different damage goes to the next free name, .damaged.2, and the first copy stays.
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged.2")), "junk\x01");
}

TEST_F(ModelTest, KeptCopiesOfDamagedVersionsAreNeverOverwritten) {
  // Ninety-nine versions damaged before, each kept.
  for (int n = 1; n < 100; ++n)
    writefile(path("LIBIDX.IDX.damaged") + (n == 1 ? "" : "." + std::to_string(n)), "version " + std::to_string(n));
  const std::string damaged = mainindex(dir) + "#FALSE#,\"HOLI";
  writefile(path("LIBIDX.IDX"), damaged);
  Problems problems = loadlib(*model, path("LIBIDX.IDX"));
  ASSERT_EQ(problems.size(), 1u);
  // The trailing period checks that the name ends at .100.
  EXPECT_NE(problems[0].message.find("kept as " + path("LIBIDX.IDX.damaged.100") + "."), std::string::npos)
      << problems[0].message;
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged.100")), damaged);
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged")), "version 1");
  EXPECT_EQ(readfile(path("LIBIDX.IDX.damaged.99")), "version 99");
}

TEST_F(ModelTest, LoadlibIntoANearlyFullListLoadsWhatFits) {
  // One slot is left, so only the first record, Main, fits at capacity - 1; the rest is reported
  // and the file is kept as damaged.
  model->liblast = libcapacity - 2;
  writefile(path("LIBIDX.IDX"), mainindex(dir) + mainindex(dir));
  Problems problems = loadlib(*model, path("LIBIDX.IDX"));
  EXPECT_EQ(model->liblast, libcapacity - 1);
  EXPECT_EQ(model->liblist[libcapacity - 1].name, "Main");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("more entries than fit"), std::string::npos) << problems[0].message;
  EXPECT_TRUE(fs::exists(path("LIBIDX.IDX.damaged")));

  // Loading into the full list adds nothing and again reports one problem.
  problems = loadlib(*model, path("LIBIDX.IDX"));
  EXPECT_EQ(model->liblast, libcapacity - 1);
  EXPECT_EQ(problems.size(), 1u);
}

class PictureTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    model->albumdir = path("HOLIDAY");
    fs::create_directory(model->albumdir);
  }
  std::string index() const { return model->albumdir + "/PHOTOIDX.IDX"; }
};

TEST_F(PictureTest, SavepicAndPicloadRoundTrip) {
  // The album list is filled from position 1.
  model->piclist[1] = {"SUNSET", "Beach at evening", "/h/HOLIDAY/SUNSET.JPG", "/h/HOLIDAY/SUNSET.THB"};
  model->piclist[2] = {"EMPTY", "", "/h/HOLIDAY/E.JPG", "/h/HOLIDAY/E.THB"};
  model->piccount = 2;
  ASSERT_TRUE(savepic(*model).empty());
  EXPECT_EQ(readfile(index()),
            "\"SUNSET\",\"Beach at evening\",\"/h/HOLIDAY/SUNSET.JPG\",\"/h/HOLIDAY/SUNSET.THB\"\r\n"
            "\"EMPTY\",\"\",\"/h/HOLIDAY/E.JPG\",\"/h/HOLIDAY/E.THB\"\r\n");
  model->piclist[1] = {};
  // The stale entry and a wrong count show that picload sets both from the file.
  model->piccount = 7;
  ASSERT_TRUE(picload(*model).empty());
  EXPECT_EQ(model->piccount, 2);
  EXPECT_EQ(model->piclist[1].comment, "Beach at evening");
  EXPECT_EQ(model->piclist[2].thumbfile, "/h/HOLIDAY/E.THB");
}

TEST_F(PictureTest, SavepicRemovesAnIndexLeftEmpty) {
  writefile(index(), "\"A\",\"\",\"/a\",\"/b\"\r\n");
  // With no pictures, savepic removes the index rather than writing an empty one.
  model->piccount = 0;
  EXPECT_TRUE(savepic(*model).empty());
  EXPECT_FALSE(fs::exists(index()));
  EXPECT_TRUE(savepic(*model).empty());  // nothing to remove is no failure
  model->piccount = 3;
  EXPECT_TRUE(picload(*model).empty());
  EXPECT_EQ(model->piccount, 0);
}

TEST_F(PictureTest, AlbumWithoutIndexAfterAnotherAlbumIsEmpty) {
  model->piclist[1] = {"OLD", "", "/x", "/y"};
  model->piccount = 1;
  // An album without an index loads as empty rather than keeping the previous album's entries.
  EXPECT_TRUE(picload(*model).empty());
  EXPECT_EQ(model->piccount, 0);
  EXPECT_TRUE(savepic(*model).empty());
  // Saving an empty album creates no index.
  EXPECT_FALSE(fs::exists(index()));
}

TEST_F(PictureTest, MoreRecordsThanAnAlbumHoldsAreKept) {
  std::string data;
  // piccapacity + 1 records are written; the last one does not fit.
  for (int i = 1; i <= piccapacity + 1; ++i)
    data += "\"P" + std::to_string(i) + "\",\"\",\"/i\",\"/t\"\r\n";
  writefile(index(), data);
  Problems problems = picload(*model);
  EXPECT_EQ(model->piccount, piccapacity);
  // Record P256 lands at position piccapacity, and the full file is kept as .damaged.
  EXPECT_EQ(model->piclist[piccapacity].name, "P256");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(readfile(index() + ".damaged"), data);
}

TEST_F(ModelTest, RemoteListAfterFirstAndSecondLibrary) {
  EXPECT_TRUE(remoteload(*model).empty());
  // Without REMOTE.IDX the list stays as a new Model has it, with rmtlast 0.
  EXPECT_EQ(model->rmtlast, 0);
  ASSERT_TRUE(addremote(*model, remoteentry("/media/usb", "ARCHIVE", "Old scans")));
  EXPECT_TRUE(saveremote(*model).empty());
  // The name is padded so the dash comes after 13 characters: ARCHIVE's 7 letters take 6 spaces.
  // The first entry is followed by an empty record.
  EXPECT_EQ(readfile(path("REMOTE.IDX")), "\"/media/usb/ARCHIVE      - Old scans\"\r\n\"\"\r\n");

  Model second;
  second.homedir = dir;
  EXPECT_TRUE(remoteload(second).empty());
  EXPECT_EQ(second.rmtlast, 1);
  // A second program's addition goes to position 2, after the empty record.
  ASSERT_TRUE(addremote(second, remoteentry("/media/usb", "NEW", "")));
  EXPECT_EQ(second.rmtlast, 2);
  EXPECT_TRUE(saveremote(second).empty());
  EXPECT_EQ(readfile(path("REMOTE.IDX")),
            "\"/media/usb/ARCHIVE      - Old scans\"\r\n\"\"\r\n\"/media/usb/NEW          - \"\r\n");
}

TEST_F(ModelTest, RemoteListEdgeFiles) {
  model->rmtlist[0] = "kept";
  // Without the file, memory is left as it was, and saving then writes no file.
  EXPECT_TRUE(remoteload(*model).empty());  // no file: memory as it was
  EXPECT_EQ(model->rmtlist[0], "kept");
  EXPECT_TRUE(saveremote(*model).empty());
  EXPECT_FALSE(fs::exists(path("REMOTE.IDX")));

  writefile(path("REMOTE.IDX"), "");
  EXPECT_TRUE(remoteload(*model).empty());
  // An empty file loads as an empty list, with rmtlast -1.
  EXPECT_EQ(model->rmtlast, -1);
  model->rmtlist[1] = "stale";
  // The first entry goes to 0, and slot 1 is cleared to the empty record, overwriting the stale
  // text.
  ASSERT_TRUE(addremote(*model, "/m/A            - a"));
  EXPECT_EQ(model->rmtlast, 1);
  EXPECT_EQ(model->rmtlist[0], "/m/A            - a");
  EXPECT_EQ(model->rmtlist[1], "");

  // A lone record is kept, not taken for an empty list.
  writefile(path("REMOTE.IDX"), "\"/m/A            - a\"\r\n");
  EXPECT_TRUE(remoteload(*model).empty());
  // A single record loads as the entry plus the empty record that follows it, so the next addition
  // goes to 2.
  EXPECT_EQ(model->rmtlast, 1);
  ASSERT_TRUE(addremote(*model, "/m/B            - b"));
  EXPECT_EQ(model->rmtlist[0], "/m/A            - a");
  EXPECT_EQ(model->rmtlist[2], "/m/B            - b");

  // With the last slot in use, the list refuses another entry.
  model->rmtlast = rmtcapacity - 1;
  EXPECT_FALSE(addremote(*model, "/m/C            - c"));
}

TEST_F(ModelTest, CreatelibraryMakesAWholeLibraryOrNothing) {
  const std::string archive = path("ARCHIVE");
  // A new library gets its index, with the header and TEMP album, and the TEMP directory.
  EXPECT_TRUE(createlibrary(archive, "ARCHIVE", "Old scans").empty());
  EXPECT_EQ(readfile(archive + "/LIBIDX.IDX"),
            "#TRUE#,\"ARCHIVE\",\"Old scans\",\"" + archive + "\"\r\n#FALSE#,\"TEMP\",\" Work in process\",\"" +
                archive + "/TEMP\"\r\n");
  EXPECT_TRUE(fs::is_directory(archive + "/TEMP"));

  // Creating it again is refused, and the existing index with its comment stays.
  Problems problems = createlibrary(archive, "ARCHIVE", "again");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(readfile(archive + "/LIBIDX.IDX").find("Old scans"), std::string::npos);

  // A target whose parent is missing fails, and no part of the path is created.
  problems = createlibrary(path("no/such/place"), "place", "");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_FALSE(fs::exists(path("no")));
}

}  // namespace
}  // namespace fotivo
