/*
 * Runs the locked read-modify-write of the library, album and remote index files. Records bundles,
 * for each kind of file, its capacity, overflow text, record reader and writer, and whether an
 * empty list deletes the file. readrecords parses a file into an Update, and rewrite applies a
 * Change and then writes or removes the file. Each public updater takes its IndexLock before
 * calling rewrite. updatealbum also holds the library lock shared and checks that the album is
 * still listed before locking the album index exclusively. The unlocked readers reuse readrecords
 * for display.
 */
#include "library/index_update.h"

#include <utility>

#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/entry_records.h"
#include "library/index_file.h"
#include "library/index_lock.h"

namespace fotivo {

namespace {

// How the records of one kind of index file are read and written.
template <typename Entry>
struct Records {
  // Most records kept; also the reserve size for entries.
  int room;
  std::string overflow;
  Entry (*read)(RecordReader&);
  void (*write)(RecordWriter&, const Entry&);
  // True only for album indexes, whose file is deleted when the last picture goes.
  bool removewhenempty;
};

// Reads file's records into update.entries; false when the file could not be read, so that
// nothing may be written over it. Damage is told and kept beside the file, as loading does.
template <typename Entry>
bool readrecords(const std::string& file, const Records<Entry>& kind, Update<Entry>& update) {
  // When outsidelink reports the file, only that problem is kept and nothing is read or later
  // written.
  if (std::optional<FileProblem> link = outsidelink(file)) {
    update.problems = {*link};
    return false;
  }
  FileData data = readwholefile(file, maxindexbytes);
  if (!data.problems.empty()) {
    update.problems = std::move(data.problems);
    return false;
  }
  // Set as soon as the read succeeds, so a missing file counts as a current, empty list.
  update.current = true;
  if (!data.exists) return true;
  update.entries.reserve(static_cast<std::size_t>(kind.room));
  // kind.read runs for every record so the reader advances, but an entry is kept only when n
  // equals the number kept so far.
  RecordLoad load = parserecords(file, data.data, kind.room, kind.overflow, [&](RecordReader& in, int n) {
    Entry entry = kind.read(in);
    if (n == static_cast<int>(update.entries.size())) update.entries.push_back(std::move(entry));
  });
  // Trims entries to load.count, or pads with default entries when fewer were kept.
  update.entries.resize(static_cast<std::size_t>(load.count));
  update.problems = std::move(load.problems);
  return true;
}

// The read-modify-write of one index file; its lock must be held.
template <typename Entry>
void rewrite(const std::string& file, const Records<Entry>& kind, const Change<Entry>& change,
             Update<Entry>& update) {
  // An unreadable file is never written over; update.current stays false.
  if (!readrecords(file, kind, update)) return;
  Problems refused = change(update.entries);
  if (!refused.empty()) {
    for (FileProblem& problem : refused) update.problems.push_back(std::move(problem));
    return;
  }
  Problems failed;
  // Only a kind with removewhenempty deletes its file; the library and remote lists are written
  // even when empty.
  if (update.entries.empty() && kind.removewhenempty) {
    failed = removefile(file);
  } else {
    RecordWriter out;
    for (const Entry& entry : update.entries) kind.write(out, entry);
    failed = writefileatomic(file, out.data());
  }
  if (!failed.empty()) {
    for (FileProblem& problem : failed) update.problems.push_back(std::move(problem));
    // The file is as it was: what it holds is read again for the window to show.
    Update<Entry> now;
    update.current = readrecords(file, kind, now);
    update.entries = std::move(now.entries);
    return;
  }
  // done is set only here, after a successful write or removal.
  update.done = true;
}

// Built once on first use; the overflow text depends on libcapacity.
const Records<libentry>& libraryrecords() {
  static const Records<libentry> kind{libcapacity, liboverflow(libcapacity), readlibentry, writelibentry, false};
  return kind;
}

const Records<picentry>& albumrecords() {
  static const Records<picentry> kind{piccapacity, picoverflow(), readpicentry, writepicentry, true};
  return kind;
}

// Whether the lock is held; when it is not, update tells why.
template <typename Entry>
bool held(const IndexLock& lock, Update<Entry>& update) {
  // Replaces any problems already in update with the lock's own.
  if (!lock.held()) update.problems = lock.problems();
  return lock.held();
}

// Adapters so that plain strings fit the Records reader and writer signatures.
std::string readtext(RecordReader& in) { return in.readtext(); }
void writetext(RecordWriter& out, const std::string& text) { out.text(text).endrecord(); }

}  // namespace

LibraryUpdate updatelibrary(const std::string& file, const Change<libentry>& change) {
  LibraryUpdate update;
  // Exclusive over the whole read, change and write, so no other writer slips in between.
  IndexLock lock(file, IndexLock::Mode::exclusive);
  if (!held(lock, update)) return update;
  rewrite(file, libraryrecords(), change, update);
  return update;
}

AlbumUpdate updatealbum(const std::string& libfile, const std::string& albumdir, const Change<picentry>& change) {
  AlbumUpdate update;
  // Shared: other album updates may proceed at once, while a library rewrite, which takes the lock
  // exclusively, waits. The album therefore cannot be unlisted between the check and the write.
  IndexLock library(libfile, IndexLock::Mode::shared);
  if (!held(library, update)) return update;
  LibraryUpdate listed;
  if (!readrecords(libfile, libraryrecords(), listed)) {
    update.problems = std::move(listed.problems);
    return update;
  }
  // Not listed any more: nothing is locked or written.
  if (albumposition(listed.entries, albumdir) < 0) {
    update.problems.push_back(albumgone(libfile, albumdir));
    return update;
  }
  const std::string file = albumdir + photoidxname;
  IndexLock album(file, IndexLock::Mode::exclusive);
  if (!held(album, update)) return update;
  rewrite(file, albumrecords(), change, update);
  return update;
}

RemoteUpdate updateremote(const std::string& homedir, const std::function<Problems(Model&)>& change) {
  // Built once; the remote list is written even when empty.
  static const Records<std::string> kind{rmtcapacity, rmtoverflow(), readtext, writetext, false};
  const std::string file = homedir + remoteidxname;
  RemoteUpdate update;
  IndexLock lock(file, IndexLock::Mode::exclusive);
  if (!held(lock, update)) return update;
  rewrite<std::string>(file, kind, [&](std::vector<std::string>& list) {
    // The list as the program holds it: a lone entry gets the empty second one, as on loading.
    Model known;
    // rmtlast is the index of the last entry: three entries give 2, and none give 0.
    known.rmtlast = list.empty() ? 0 : static_cast<int>(list.size()) - 1;
    for (std::size_t i = 0; i < list.size(); ++i) known.rmtlist[i] = list[i];
    // A fresh Model has an empty rmtlist[1], which becomes the second entry.
    if (list.size() == 1 && !list[0].empty()) known.rmtlast = 1;
    Problems refused = change(known);
    // Rebuilt from slots 0 to rmtlast; a change that leaves rmtlast at 0 writes one entry.
    if (refused.empty()) list.assign(known.rmtlist.begin(), known.rmtlist.begin() + known.rmtlast + 1);
    return refused;
  }, update);
  return update;
}

int albumposition(const std::vector<libentry>& entries, const std::string& dir) {
  // Library headers are skipped, so only an album entry matches; the first match wins.
  for (std::size_t p = 0; p < entries.size(); ++p)
    if (!entries[p].islib && entries[p].dir == dir) return static_cast<int>(p);
  return -1;
}

int pictureposition(const std::vector<picentry>& pictures, const std::string& imagefile) {
  for (std::size_t p = 0; p < pictures.size(); ++p)
    if (pictures[p].imagefile == imagefile) return static_cast<int>(p);
  return -1;
}

LibraryUpdate readlibrary(const std::string& file) {
  LibraryUpdate update;
  // The result of the read is carried in update.current and update.problems.
  readrecords(file, libraryrecords(), update);
  return update;
}

AlbumUpdate readalbum(const std::string& albumdir) {
  AlbumUpdate update;
  readrecords(albumdir + photoidxname, albumrecords(), update);
  return update;
}

Problems addpicture(std::vector<picentry>& pictures, const std::string& albumdir, const picentry& picture) {
  const std::string file = albumdir + photoidxname;
  // Checked before appending, so a full album refuses and its records stay untouched.
  if (pictures.size() >= static_cast<std::size_t>(piccapacity))
    return {{file, "The picture was not added to " + file + ": an album holds at most " +
                       std::to_string(piccapacity) + " pictures."}};
  pictures.push_back(picture);
  return {};
}

AlbumUpdate appendpicture(const std::string& libfile, const std::string& albumdir, const picentry& picture) {
  // The lambda captures by reference; this is sound because updatealbum runs it before returning.
  return updatealbum(libfile, albumdir,
                     [&](std::vector<picentry>& pictures) { return addpicture(pictures, albumdir, picture); });
}

FileProblem albumgone(const std::string& file, const std::string& name) {
  return {file, "The album " + name + " is no longer in the library " + file +
                    ": another program has deleted it. Nothing was changed."};
}

FileProblem picturegone(const std::string& file, const std::string& name) {
  return {file, "The picture " + name + " is no longer in " + file +
                    ": another program has deleted it. Nothing was changed."};
}

}  // namespace fotivo
