/*
 * Tests the sidecar layer, which writes a picture's marks (tags, rating, colour label, pick,
 * description) into an .xmp file beside it, reads them back, and refuses sidecars it cannot trust
 * or cannot write. Written files are checked with the external exiftool program as well as with
 * readsidecar, so a field that is written and read back equally wrongly still fails. Parameterised
 * suites feed in sample sidecars of other programs and damaged inputs. The MarksTest cases use the
 * in-memory mark helpers without any file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/sidecar.h"
#include "catalog/xmp_fields.h"
#include "library/index_update.h"
#include "library/library_changes.h"
#include "exiftool.h"
#include "tests/library/temp_dir.h"
#include "tests/support/read_only_medium.h"

namespace fotivo {
namespace {

using test::exiftool;
using test::quoted;
using test::readfile;
using test::writefile;
namespace fs = std::filesystem;

class SidecarTest : public test::TempDirTest {
 protected:
  // Several tests never create this file, so updatesidecar and readsidecar work from its name
  // alone.
  std::string picture() const { return path("IMG_1.JPG"); }
  // exiftool's reading of one tag of a file: its values, one to a line.
  static std::string tag(const std::string& file, const std::string& name) {
    // -s3 prints bare values, and -sep joins the items of a list tag with ## so that the whole
    // list lands on one line.
    std::string values = exiftool("-s3 -sep '##' -" + name + " " + quoted(file));
    // Each ## becomes a line break, so "Rome##Summer\n" turns into "Rome\nSummer\n", one value to
    // a line with exiftool's own final newline.
    for (std::size_t at; (at = values.find("##")) != std::string::npos;) values.replace(at, 2, "\n");
    return values;
  }
};

// Every field after the tags has a default, so a test case can be written as a single expression.
Marks marks(std::vector<Tag> tags, int rating = 0, Label label = Label::none, Pick pick = Pick::none,
            std::string description = "", std::string model = "", std::string date = "") {
  Marks out;
  out.tags = std::move(tags);
  out.rating = rating;
  out.label = label;
  out.pick = pick;
  out.description = std::move(description);
  out.model = std::move(model);
  out.date = std::move(date);
  return out;
}

// Nested levels, non-ASCII text, double quotes, an apostrophe and a degree sign all have to
// survive XML escaping in every field.
const Marks everything = marks({{"Places", "Italy", "Rome"}, {"Summer"}, {"Leute", "Zoë \"Zo\" O'Neil"}, {"東京"}}, 4,
                               Label::green, Pick::pick, "Lunch by the river, 14°C");

TEST_F(SidecarTest, WhatWeWriteExiftoolReadsBackInEveryProgramsField) {
  SidecarUpdate written = updatesidecar(picture(), [](Marks& marks) { marks = everything; });
  ASSERT_TRUE(written.done) << written.problems.front().message;
  const std::string file = picture() + ".xmp";
  // dc:Subject keeps only the last level of each tag, HierarchicalSubject joins the levels with |,
  // and digiKam's TagsList joins them with /.
  EXPECT_EQ(tag(file, "XMP-dc:Subject"), "Rome\nSummer\nZoë \"Zo\" O'Neil\n東京\n");
  EXPECT_EQ(tag(file, "XMP-lr:HierarchicalSubject"), "Places|Italy|Rome\nSummer\nLeute|Zoë \"Zo\" O'Neil\n東京\n");
  EXPECT_EQ(tag(file, "XMP-digiKam:TagsList"), "Places/Italy/Rome\nSummer\nLeute/Zoë \"Zo\" O'Neil\n東京\n");
  EXPECT_EQ(tag(file, "XMP-xmp:Rating"), "4\n");
  EXPECT_EQ(tag(file, "XMP-xmp:Label"), "Green\n");
  EXPECT_EQ(tag(file, "XMP-digiKam:PickLabel"), "3\n");
  EXPECT_EQ(tag(file, "XMP-dc:Description"), "Lunch by the river, 14°C\n");
  // The model and date stay empty, so the round trip must give back exactly what was set.
  EXPECT_EQ(readsidecar(picture()).marks, everything);

  // A reject is a rating of -1 for the programs that read only the rating.
  ASSERT_TRUE(updatesidecar(picture(), [](Marks& marks) { marks.pick = Pick::reject; }).done);
  EXPECT_EQ(tag(file, "XMP-xmp:Rating"), "-1\n");
  EXPECT_EQ(tag(file, "XMP-digiKam:PickLabel"), "1\n");
}

TEST_F(SidecarTest, ASeparatorInsideALevelKeepsTheTagOutOfTheListThatCannotTellIt) {
  const std::vector<Tag> tags = {{"AC/DC", "Live"}, {"a|b"}};
  ASSERT_TRUE(updatesidecar(picture(), [&](Marks& marks) { marks.tags = tags; }).done);
  const std::string file = picture() + ".xmp";
  // "AC/DC" contains the TagsList separator, so that tag appears only with | here. "a|b" contains
  // the | separator, so it appears only in TagsList.
  EXPECT_EQ(tag(file, "XMP-lr:HierarchicalSubject"), "AC/DC|Live\n");
  EXPECT_EQ(tag(file, "XMP-digiKam:TagsList"), "a|b\n");
  // readsidecar still recovers both tags whole, so it has to merge the two lists rather than trust
  // either one alone.
  EXPECT_EQ(readsidecar(picture()).marks.tags, tags);
}

// One sample sidecar from another program, and the marks readsidecar should find in it.
struct Shape {
  const char* sample;  // made by make_sidecars
  const char* file;    // its name beside IMG_1.JPG
  Marks expected;
};

class OtherProgramsSidecar : public SidecarTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(OtherProgramsSidecar, IsReadIn) {
  const Shape& shape = GetParam();
  // FOTIVO_SIDECAR_SAMPLES is a directory given at build time; the sample is copied in under the
  // name that program would use.
  fs::copy_file(std::string(FOTIVO_SIDECAR_SAMPLES) + "/" + shape.sample + ".xmp", path(shape.file));
  const Sidecar sidecar = readsidecar(picture());
  EXPECT_EQ(sidecar.state, SidecarState::read);
  // The sidecar reports the file it actually found, which is IMG_1.xmp for the developer sample.
  EXPECT_EQ(sidecar.path, path(shape.file));
  EXPECT_EQ(sidecar.marks, shape.expected);
}

// Each test is named after its sample.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OtherProgramsSidecar,
    ::testing::Values(Shape{"catalogue", "IMG_1.JPG.xmp", marks({{"Places", "Italy", "Rome"}, {"Cats"}}, 3, Label::red)},
                      Shape{"manager", "IMG_1.JPG.xmp",
                            marks({{"People", "Anna"}}, 5, Label::purple, Pick::pick, "", "PowerShot G7",
                                  "2021-07-04T10:00:00")},
                      // Named as some programs name it, without the picture's extension.
                      Shape{"developer", "IMG_1.xmp", marks({{"Tree"}}, 0, Label::purple, Pick::reject, "A tree")}),
    [](const auto& info) { return std::string(info.param.sample); });

TEST_F(SidecarTest, AWriteKeepsEveryOtherFieldAndWhatAnotherProgramChangedMeanwhile) {
  const std::string file = picture() + ".xmp";
  // exiftool -o creates the sidecar with fields the marks do not cover (City, DocumentID, a German
  // description alternative) next to Subject and Rating.
  exiftool("-o " + quoted(file) +
           " -XMP-photoshop:City=Rome -XMP-xmpMM:DocumentID=abc -XMP-dc:Subject=Old "
           "-XMP-dc:Description-de='Ein Baum' -XMP-xmp:Rating=2");
  const Marks seen = readsidecar(picture()).marks;
  // Another program changes the sidecar after it was read here.
  exiftool("-overwrite_original -XMP-xmp:Label=Blue -XMP-dc:Subject+=New " + quoted(file));
  // Rating, which the update changes, and XMPToolkit are left out, so every other XMP field must
  // come through unchanged in exiftool's JSON.
  const std::string before = exiftool("-j -G1 -XMP:all --XMP-xmp:Rating --XMP-x:XMPToolkit " + quoted(file));

  SidecarUpdate written = updatesidecar(picture(), [](Marks& marks) { marks.rating = 5; });
  ASSERT_TRUE(written.done);
  EXPECT_EQ(exiftool("-j -G1 -XMP:all --XMP-xmp:Rating --XMP-x:XMPToolkit " + quoted(file)), before);
  EXPECT_EQ(tag(file, "XMP-xmp:Rating"), "5\n");
  Marks expected = seen;
  expected.rating = 5;
  expected.label = Label::blue;
  expected.tags.push_back({"New"});
  // The Blue label and the New tag were set after the read into seen, so the update must apply its
  // change to the file as it is at write time.
  EXPECT_EQ(written.marks, expected);
  // This guards that the other program's change really differs from what was seen at the first
  // read.
  EXPECT_NE(seen, expected);

  // A change to nothing writes nothing.
  const auto written_at = fs::last_write_time(file);
  EXPECT_TRUE(updatesidecar(picture(), [](Marks&) {}).done);
  // An unchanged modification time shows the file was not rewritten.
  EXPECT_EQ(fs::last_write_time(file), written_at);
}

// The test name, the bytes written as the sidecar, and a phrase the problem message must contain.
struct Damage {
  const char* name;
  std::string data;
  const char* reason;
};

// The closing tags are prepended, so a depth of 2 gives "<a><a></a></a>".
std::string nested(int depth) {
  std::string open, close;
  for (int k = 0; k < depth; ++k) open += "<a>", close = "</a>" + close;
  return open + close;
}

class DamagedSidecar : public SidecarTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSidecar, IsToldAndNeverWritten) {
  const std::string file = picture() + ".xmp";
  writefile(file, GetParam().data);
  const Sidecar sidecar = readsidecar(picture());
  EXPECT_EQ(sidecar.state, SidecarState::damaged);
  // A damaged sidecar yields empty marks, not partial ones.
  EXPECT_EQ(sidecar.marks, Marks{});
  EXPECT_NE(sidecar.problem.message.find(file), std::string::npos);
  EXPECT_NE(sidecar.problem.message.find(GetParam().reason), std::string::npos) << sidecar.problem.message;

  SidecarUpdate refused = updatesidecar(picture(), [](Marks& marks) { marks.rating = 3; });
  EXPECT_FALSE(refused.done);
  ASSERT_EQ(refused.problems.size(), 1u);
  // The refused update must leave the damaged file byte for byte as it was.
  EXPECT_EQ(readfile(file), GetParam().data);
}

// Both inputs carry a DOCTYPE with entity declarations, and the reader refuses either one with a
// message about the document type.
const std::string laughs =
    "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"&b;\"/></rdf:RDF></x:xmpmeta>";
const std::string external =
    "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x:xmpmeta "
    "xmlns:x=\"adobe:ns:meta/\">&e;</x:xmpmeta>";

INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedSidecar,
    ::testing::Values(Damage{"NotXml", "this is no XML at all", "is not XMP"},
                      Damage{"CutShort", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF", "is not XMP"},
                      Damage{"Entities", laughs, "document type"},
                      Damage{"ExternalEntity", external, "document type"},
                      Damage{"EndlessNesting", nested(5000), "nests deeper"},
                      Damage{"Huge", std::string(maxsidecarbytes + 1, ' '), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidecarTest, AReadOnlyFolderRefusesTheRatingAndLeavesNothingBehind) {
  writefile(picture(), "");
  // The lambda runs with dir on read-only storage and packs its result into bits: 1 if the update
  // claimed success, 2 if the message lacked the system's error text. 0 passes, and a negative
  // value means no such mount could be made.
  const int result = test::onreadonlymedium(dir, [this] {
    SidecarUpdate refused = updatesidecar(picture(), [](Marks& marks) { marks.rating = 2; });
    const bool told = refused.problems.size() == 1 &&
                      refused.problems[0].message.find("Read-only file system") != std::string::npos;
    return (refused.done ? 1 : 0) | (told ? 0 : 2);
  });
  if (result < 0) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(result, 0);
  // Only the empty picture remains: neither a sidecar nor any temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SidecarTest, CopiesAndDeletionsCarryTheSidecarWithThePicture) {
  writefile(picture(), "");
  writefile(path("IMG_1.xmp"), "short");
  fs::create_directory(path("copy"));
  // The sidecar named without the picture's extension (IMG_1.xmp) is found and copied under the
  // new picture's full name. An empty result means no problem.
  EXPECT_TRUE(copysidecar(picture(), path("copy/A.JPG")).empty());
  EXPECT_EQ(readfile(path("copy/A.JPG.xmp")), "short");
  // A picture without a sidecar copies nothing and is not an error.
  EXPECT_TRUE(copysidecar(path("copy/none.JPG"), path("B.JPG")).empty());
  EXPECT_FALSE(fs::exists(path("B.JPG.xmp")));

  ASSERT_TRUE(createlibrary(path("lib"), "Main", "").empty());
  const std::string album = path("lib/TEMP"), image = album + "/A.JPG";
  const picentry entry{"A", "", image, album + "/A.THB"};
  writefile(image, "");
  ASSERT_TRUE(appendpicture(path("lib/LIBIDX.IDX"), album, entry).done);
  ASSERT_TRUE(updatesidecar(image, [](Marks& marks) { marks.rating = 1; }).done);
  // Deleting the picture from its album also removes the sidecar written for it.
  EXPECT_TRUE(deletepicture(path("lib/LIBIDX.IDX"), album, entry).done);
  EXPECT_FALSE(fs::exists(image + ".xmp"));
}

TEST(MarksTest, AChangeLeavesEachPicturesOtherMarks) {
  std::vector<Marks> pictures(2);
  pictures[0].tags = {{"A"}, {"B", "C"}};
  pictures[0].label = Label::red;
  pictures[1].tags = {{"B", "C"}, {"D"}};
  pictures[1].rating = 3;
  // sharedtags keeps only the tags that every picture has.
  EXPECT_EQ(sharedtags(pictures), std::vector<Tag>{(Tag{"B", "C"})});

  MarksChange change;
  change.added = {{"E"}, {"A"}};
  change.removed = {{"B", "C"}};
  change.rating = 9;
  // Tags already present are not added again, and added tags go after the remaining ones. The
  // rating of 9 ends up as 5, and the label is untouched.
  for (Marks& marks : pictures) change.apply(marks);
  EXPECT_EQ(pictures[0].tags, (std::vector<Tag>{{"A"}, {"E"}}));
  EXPECT_EQ(pictures[1].tags, (std::vector<Tag>{{"D"}, {"E"}, {"A"}}));
  EXPECT_EQ(pictures[0].rating, 5);
  EXPECT_EQ(pictures[0].label, Label::red);
}

TEST(MarksTest, TagsAndLabelsFromText) {
  // Spaces around each level are trimmed and the empty level from "//" is dropped; blank text
  // gives an empty tag.
  EXPECT_EQ(parsetag(" Places / Italy//Rome "), (Tag{"Places", "Italy", "Rome"}));
  EXPECT_EQ(parsetag("  "), Tag{});
  EXPECT_EQ(tagtext({"Places", "Italy"}), "Places/Italy");
  // Label names are trimmed and matched without regard to case, and an unknown colour gives
  // Label::none.
  EXPECT_EQ(labelnamed("  PURPLE"), Label::purple);
  EXPECT_EQ(labelnamed("orange"), Label::none);
  EXPECT_EQ(labelname(Label::yellow), "Yellow");
}

}  // namespace
}  // namespace fotivo
