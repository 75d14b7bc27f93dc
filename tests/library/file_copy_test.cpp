// Copying a file's bytes through the kernel.
#include <sys/stat.h>

#include "library/file_copy.h"
#include "tests/library/temp_dir.h"

namespace fotivo::test {
namespace {

using FileCopyTest = TempDirTest;

// Sizes 0, 1 and 9 MiB plus 7 bytes are tried; the copy is unlinked after each round, so every
// size is copied to a destination that does not yet exist.
TEST_F(FileCopyTest, CopiesEveryByteAndThePermissions) {
  // Empty, one byte, and several pieces of the copy with an odd tail.
  for (const std::size_t size : {std::size_t(0), std::size_t(1), (std::size_t(9) << 20) + 7}) {
    std::string data(size, '\0');
    // Since 131 and the prime 251 share no factor, the pattern repeats only every 251 bytes, so a
    // piece written at a wrong offset changes the content; for example i = 2 gives 262 % 251 = 11.
    for (std::size_t i = 0; i < size; ++i) data[i] = char(i * 131 % 251);
    writefile(path("SOURCE"), data);
    ::chmod(path("SOURCE").c_str(), 0640);
    EXPECT_EQ(copyfilebytes(path("SOURCE"), path("COPY")), "") << size;
    EXPECT_EQ(readfile(path("COPY")), data) << size;
    struct stat status {};
    ASSERT_EQ(::stat(path("COPY").c_str(), &status), 0);
    ::unlink(path("COPY").c_str());
    // Only the nine permission bits are compared; the file-type bits in st_mode are masked off.
    EXPECT_EQ(status.st_mode & 0777, 0640u) << size;
  }
}

// A 10000-byte destination must end up holding exactly the 5 source bytes, which proves it is
// truncated and not written over in place.
TEST_F(FileCopyTest, ALongerFileAtTheDestinationIsReplacedWhole) {
  writefile(path("SOURCE"), "short");
  writefile(path("COPY"), std::string(10000, 'x'));
  EXPECT_EQ(copyfilebytes(path("SOURCE"), path("COPY")), "");
  EXPECT_EQ(readfile(path("COPY")), "short");
}

TEST_F(FileCopyTest, FailuresGiveTheReason) {
  writefile(path("SOURCE"), "bytes");
  // The reason is the system's error text, and a failed copy creates no destination.
  EXPECT_EQ(copyfilebytes(path("MISSING"), path("COPY")), "No such file or directory");
  EXPECT_FALSE(fs::exists(path("COPY")));
  EXPECT_EQ(copyfilebytes(path("SOURCE"), path("NO/COPY")), "No such file or directory");
  // Only a failure is required here, whatever its text.
  EXPECT_NE(copyfilebytes(dir, path("COPY")), "") << "a directory has no bytes to copy";
}

}  // namespace
}  // namespace fotivo::test
