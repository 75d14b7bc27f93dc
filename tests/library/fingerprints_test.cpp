/*
 * Tests the SHA-256 digest and the per-album fingerprints file, which records each picture's
 * content digest and, when the import knows one, an origin string. FingerprintsTest builds a
 * library index with album A and stores two pictures through appendfingerprinted; known() then
 * reads them back through knownpictures. The tests remove, damage or outdate the fingerprints file
 * or the picture files and check which digests and origins are still held and how many CRLF-ended
 * entries the file keeps. A last test checks that a full album takes no new record and its
 * PHOTOIDX.IDX stays byte for byte the same.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "library/fingerprints.h"
#include "library/library_changes.h"
#include "library/sha256.h"
#include "temp_dir.h"

namespace fotivo {
namespace {

using test::readfile;
using test::writefile;
namespace fs = std::filesystem;

TEST(Sha256, KnownDigests) {
  const struct {
    std::string input, digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The input's size is streamed instead of the input, so a failure does not print the
  // million-byte case.
  for (const auto& c : cases) EXPECT_EQ(fingerprintbytes(c.input).sha256, c.digest) << c.input.size();
  // Fed in pieces that straddle the 64-byte blocks, the digest is the same.
  Sha256 pieces;
  const std::string text(1000, 'x');
  // 37 does not divide 64, so the pieces cross block edges at changing offsets; 27 pieces cover
  // 999 bytes and the last piece is a single byte.
  for (std::size_t at = 0; at < text.size(); at += 37) pieces.add(std::string_view(text).substr(at, 37));
  EXPECT_EQ(pieces.hex(), fingerprintbytes(text).sha256);
}

// A library whose album A holds two pictures recorded with their fingerprints.
class FingerprintsTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    libfile = path("LIBIDX.IDX");
    album = path("A");
    // The library index has the Main header line followed by album A, each line CRLF-ended.
    writefile(libfile, "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n#FALSE#,\"A\",\"\",\"" + album + "\"\r\n");
    fs::create_directory(album);
    store("P1", "first picture", "camera 13 1997-12-09 10:23:45");
    // P2 is stored with an empty origin, so the test at 122 shows that an empty origin is never
    // reported as held.
    store("P2", "second picture", "");
  }

  // The image bytes are written before appendfingerprinted records them, and the returned entry
  // lets a test name the picture again.
  picentry store(const std::string& name, const std::string& bytes, const std::string& origin) {
    const picentry picture{name, "", album + "/" + name + ".JPG", album + "/" + name + ".THB"};
    writefile(picture.imagefile, bytes);
    EXPECT_TRUE(appendfingerprinted(libfile, album, {{picture, fingerprintbytes(bytes), origin}}).done);
    return picture;
  }
  KnownPictures known() const { return knownpictures({album}); }
  std::string printsfile() const { return album + fingerprintsname; }
  // Entries in the fingerprints file.
  int readprints() const {
    const std::string text = readfile(printsfile());
    int lines = 0;
    // Only CRLF terminators are counted, so a cut-off last line is not an entry; each search
    // resumes 2 bytes past the pair just found.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
  }

  std::string libfile, album;
};

TEST_F(FingerprintsTest, KnowsRecordedPicturesByContentAndOrigin) {
  const KnownPictures now = known();
  EXPECT_TRUE(now.holds(fingerprintbytes("first picture")));
  EXPECT_TRUE(now.holds(fingerprintbytes("second picture")));
  EXPECT_FALSE(now.holds(fingerprintbytes("third picture")));
  // Same size, other bytes: another picture.
  EXPECT_FALSE(now.holds(fingerprintbytes("first pictura")));
  EXPECT_TRUE(now.holdsorigin("camera 13 1997-12-09 10:23:45"));
  EXPECT_FALSE(now.holdsorigin("camera 13 1997-12-09 10:23:46"));
  EXPECT_FALSE(now.holdsorigin(""));
}

TEST_F(FingerprintsTest, RebuiltFromThePicturesWhenMissingDamagedOrStale) {
  const std::string sound = readfile(printsfile());
  ASSERT_FALSE(sound.empty());
  const struct {
    const char* what;
    std::string content;  // "" removes the file
  } cases[] = {
      {"missing", ""},
      {"damaged", "\"P1.JPG\",13,x\r\n\"P2.J"},
      {"cut short", sound.substr(0, sound.size() / 2)},
      {"garbage", std::string("\0\xff\"\r\n,,", 7)},
  };
  for (const auto& c : cases) {
    // Empty content stands for removing the file, because an empty file would be a separate case.
    if (c.content.empty())
      fs::remove(printsfile());
    else
      writefile(printsfile(), c.content);
    const KnownPictures now = known();
    EXPECT_TRUE(now.holds(fingerprintbytes("first picture"))) << c.what;
    EXPECT_TRUE(now.holds(fingerprintbytes("second picture"))) << c.what;
    // Rebuilt as before, except the camera origin that only the import could tell.
    EXPECT_EQ(readprints(), 2) << c.what;
    // No .damaged copy of the fingerprints file is kept; it is rebuilt from the pictures instead.
    EXPECT_FALSE(fs::exists(printsfile() + ".damaged")) << c.what;
  }
}

TEST_F(FingerprintsTest, AChangedOrUnlistedPictureIsNotTakenFromTheFile) {
  // A picture file rewritten with other bytes of the same size is read again.
  writefile(album + "/P2.JPG", "SECOND PICTURE");
  // A picture deleted from the album is no longer known, though its file stays.
  ASSERT_TRUE(deletepicture(libfile, album, {"P1", "", album + "/P1.JPG", album + "/P1.THB"}).done);
  writefile(album + "/P1.JPG", "first picture");
  const KnownPictures now = known();
  EXPECT_FALSE(now.holds(fingerprintbytes("second picture")));
  EXPECT_TRUE(now.holds(fingerprintbytes("SECOND PICTURE")));
  EXPECT_FALSE(now.holds(fingerprintbytes("first picture")));
  EXPECT_FALSE(now.holdsorigin("camera 13 1997-12-09 10:23:45"));
  // Only the entry for the rewritten P2 is left in the file.
  EXPECT_EQ(readprints(), 1);
}

TEST_F(FingerprintsTest, AnAlbumWithoutTheFileWorksAsBeforeAndDeletesWhole) {
  fs::remove(printsfile());
  // appendpicture records no fingerprint; the first known() afterwards reads P3's bytes and writes
  // the file anew.
  EXPECT_TRUE(appendpicture(libfile, album, {"P3", "", album + "/P3.JPG", album + "/P3.THB"}).done);
  writefile(album + "/P3.JPG", "third");
  EXPECT_TRUE(known().holds(fingerprintbytes("third")));
  EXPECT_TRUE(fs::exists(printsfile()));
  // The fingerprints are the album's own: deleting the album leaves no directory behind.
  for (const char* name : {"P1.THB", "P2.THB", "P3.THB"}) writefile(album + "/" + name, "bmp");
  const AlbumDeletion deleted = deletealbum(libfile, album);
  EXPECT_TRUE(deleted.done);
  EXPECT_TRUE(deleted.kept.empty());
  EXPECT_FALSE(fs::exists(album));
}

TEST_F(FingerprintsTest, AFullAlbumRecordsNothing) {
  std::string index;
  // Exactly piccapacity entries fill the album index.
  for (int p = 0; p < piccapacity; ++p)
    index += "\"N\",\"\",\"" + album + "/F" + std::to_string(p) + ".JPG\",\"" + album + "/F.THB\"\r\n";
  writefile(album + "/PHOTOIDX.IDX", index);
  writefile(album + "/X.JPG", "x");
  EXPECT_FALSE(
      appendfingerprinted(libfile, album, {{{"X", "", album + "/X.JPG", album + "/X.THB"}, fingerprintbytes("x"), ""}})
          .done);
  // The refused record leaves the album index unchanged byte for byte.
  EXPECT_EQ(readfile(album + "/PHOTOIDX.IDX"), index);
}

}  // namespace
}  // namespace fotivo
