// Whole-file writes that never leave a half-written file: the data goes to a temporary file
// in the same directory, is flushed to disk (or left to the caller to flush) and renamed over
// the old file.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "library/problems.h"

namespace fotivo {

struct WriteOptions {
  // A failure reads "The " + noun + " PATH could not be written: REASON." and then kept, or
  // without kept whether the previous file was left unchanged.
  std::string_view noun = "file";
  std::string_view kept;
  // The data and the new name are flushed to disk before the call returns. Without, the data
  // starts on its way there, and the caller flushes them (flushfiles, syncdirectory) before
  // anything lists the file.
  bool flushed = true;
  // The file's permissions; -1: the old file's, or what a new file gets under the umask.
  int mode = -1;
};

// On failure the old file (if any) is byte for byte as it was and the temporary file is gone.
Problems writefileatomic(const std::string& path, std::string_view data, const WriteOptions& options = {});
// Writes data to a new temporary file beside target, named as the temporaries above, its data
// on its way to disk (flushfiles waits for it): 0 with its path in temp, or the error number
// with temp "". Target is not touched.
int writetemporary(const std::string& target, std::string_view data, std::string& temp);
// The same with the data in pieces, asked of next until it gives an empty one, each on its
// way to disk before the next is asked: a file larger than memory is never held whole.
// next answers nothing when its data cannot be had: ECANCELED then, the temporary gone.
int writetemporary(const std::string& target, const std::function<std::optional<std::string_view>()>& next,
                   std::string& temp);
// Gives the temporary file temp the name target as well, unless target exists: 0, EEXIST
// when it does, or another error number. The temporary keeps its name, so that a process
// killed before it removes the temporary leaves its twin recognisable as unfinished. On a
// file system without links the temporary is renamed to target instead, never replacing it.
int placetemporary(const std::string& temp, const std::string& target);
// Takes back the name target that placetemporary gave temp.
void unplacetemporary(const std::string& temp, const std::string& target);
// Flushes the data of each file to disk, then the directories that name them, so that an
// index written afterwards never lists a picture that a power loss could leave empty. A file
// that is not there is skipped.
Problems syncfiles(std::initializer_list<std::string> paths);
// Flushes the data of each file to disk, each file once, leaving the directories to a later
// syncdirectory. A file that is not there is skipped. Safe on any thread.
Problems flushfiles(std::initializer_list<std::string> paths);
// Flushes the data of one file to disk, leaving its directory to a later syncdirectory: 0, or
// the error number. A file system that cannot flush counts as flushed. Safe on any thread.
int flushfile(const std::string& path);
// Flushes to disk the names a directory gives its files, for files whose data is on disk already.
Problems syncdirectory(const std::string& dir);
// Removes from dir the temporary files (.NAME.tmp<pid>-<n>) that writefileatomic left when
// its process was killed: only files of that form, older than staletemporaryage, whose
// process is no longer alive on this machine. Another program's files, and the fresh ones of
// a save in progress elsewhere, stay. Nothing is told: a file that cannot be removed is
// tried again at the next opening.
// A temporary that placetemporary gave a second name stays, unless recorded names the files
// of dir that an index lists: then its other names that are not listed go with it.
inline constexpr int staletemporaryage = 15 * 60;  // seconds
void removestaletemporaries(const std::string& dir);
void removestaletemporaries(const std::string& dir, const std::set<std::string>& recorded);
// Removes a file; a file that is already gone is no failure.
Problems removefile(const std::string& path);

}  // namespace fotivo
