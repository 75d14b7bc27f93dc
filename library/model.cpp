/*
 * Keeps the Model's fixed-size lists in step with their index files: libraries and their albums in
 * liblist, the open album's pictures in piclist (1-based), and known remote libraries in rmtlist.
 * Loading fills records from disk and clears the slot after the last one; saving writes the
 * matching slice atomically. A library's extent is not stored: it runs from its header (islib) to
 * the entry before the next header, and libraryheader and libraryend recover it by scanning.
 * replacelibrary splices a freshly read library into the list, carrying held positions and
 * read-only marks across.
 */
#include "library/model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "library/atomic_file.h"
#include "library/directory.h"
#include "library/entry_records.h"
#include "library/index_file.h"
#include "library/index_update.h"
#include "library/paths.h"
#include "library/record_writer.h"

namespace fotivo {

namespace fs = std::filesystem;

namespace {

// A new library: its header and its TEMP album.
std::array<libentry, 2> newlibrary(const std::string& name, const std::string& comment,
                                   const std::string& dir) {
  // The TEMP album's directory is the library directory plus tempname.
  return {libentry{true, name, comment, dir}, libentry{false, "TEMP", " Work in process", dir + tempname}};
}

Problems makedirectory(const std::string& dir) {
  std::error_code error;
  // An existing directory is accepted; any other file of that name is refused.
  if (fs::is_directory(dir, error)) return {};
  if (fs::exists(dir, error))
    return {{dir, "The directory " + dir + " could not be created: a file of that name is in the way."}};
  fs::create_directory(dir, error);
  if (error) return {{dir, "The directory " + dir + " could not be created: " + error.message() + "."}};
  return {};
}

}  // namespace

Problems createmain(Model& model) {
  const std::string index = model.homedir + libidxname;
  const PathCheck existing = examinepath(index, "The library index", " No new library was created in its place.");
  // Anything but a missing index refuses, so an existing library is never overwritten.
  if (existing.kind != PathKind::missing) return existing.problems;

  // Saved so that a failed creation can restore the first two slots and liblast.
  const libentry saved0 = model.liblist[0], saved1 = model.liblist[1];
  const int savedlast = model.liblast;
  const auto entries = newlibrary("Main", " Main library", model.homedir);
  model.liblist[0] = entries[0];
  model.liblist[1] = entries[1];
  Problems problems = makedirectory(model.homedir + tempname);
  if (problems.empty()) {
    model.liblast = 1;
    // Header 0 with liblast 1 writes exactly the two new entries.
    problems = savelib(model, index, 0);
  }
  if (!problems.empty()) {
    // Without its index the library does not exist: keep the list as it was.
    model.liblist[0] = saved0;
    model.liblist[1] = saved1;
    model.liblast = savedlast;
  }
  return problems;
}

Problems loadlib(Model& model, const std::string& file) {
  removestaletemporaries(file.substr(0, file.rfind('/')));
  // Loaded records are appended after the current last entry, with room for libcapacity − first of
  // them.
  const int first = model.liblast + 1;
  RecordLoad load = loadrecords(
      file, libcapacity - first, liboverflow(libcapacity),
      [&](RecordReader& in, int n) { model.liblist[first + n] = readlibentry(in); });
  // With liblast 4 and 3 records loaded, first is 5 and liblast becomes 7.
  model.liblast = first + load.count - 1;
  // The cleared slot marks the end of the list.
  if (model.liblast + 1 < libcapacity) model.liblist[model.liblast + 1] = {};
  return load.problems;
}

std::string libraryfile(const Model& model, int pos) {
  return model.liblist[libraryheader(model, pos)].dir + libidxname;
}

int libraryend(const Model& model, int hdr) {
  // Stops at the next header or at liblast; a header with no albums gives hdr itself.
  int last = hdr;
  while (last + 1 <= model.liblast && !model.liblist[last + 1].islib) ++last;
  return last;
}

int libraryheader(const Model& model, int pos) {
  while (pos > 0 && !model.liblist[pos].islib) --pos;
  return pos;
}

Problems savelib(const Model& model, const std::string& file, int hdr) {
  if (hdr < 0 || hdr > model.liblast)
    return {{file, "The file " + file + " was not written: no library is at position " +
                       std::to_string(hdr) + " of the list."}};
  RecordWriter out;
  const int end = libraryend(model, hdr);
  // Writes only the header and its albums, never the other libraries in the list.
  for (int p = hdr; p <= end; ++p) writelibentry(out, model.liblist[p]);
  return writefileatomic(file, out.data());
}

Problems picload(Model& model) {
  // Reset first, so a missing album directory or file leaves no stale pictures.
  model.piccount = 0;
  if (model.albumdir.empty()) return {};
  RecordLoad load = loadrecords(
      model.albumdir + photoidxname, piccapacity, picoverflow(),
      [&](RecordReader& in, int n) { model.piclist[n + 1] = readpicentry(in); });
  model.piccount = load.count;
  if (model.piccount < piccapacity) model.piclist[model.piccount + 1] = {};
  removestaletemporaries(model.albumdir,
                         albumfiles(std::span(model.piclist).subspan(1, std::size_t(model.piccount)), model.albumdir));
  return load.problems;
}

std::set<std::string> albumfiles(std::span<const picentry> pictures, const std::string& albumdir) {
  std::set<std::string> files;
  for (const picentry& picture : pictures)
    for (const std::string& file : {picture.imagefile, picture.thumbfile})
      if (file == albumdir + "/" + filepart(file)) files.insert(filepart(file));
  return files;
}

Problems savepic(Model& model) {
  if (model.albumdir.empty())
    return {{"", "The pictures could not be saved: no album is open."}};
  const std::string file = model.albumdir + photoidxname;
  // No pictures removes the index instead of writing an empty one.
  if (model.piccount <= 0) return removefile(file);
  RecordWriter out;
  // Never writes past piccapacity, whatever piccount says.
  for (int i = 1; i <= model.piccount && i <= piccapacity; ++i) writepicentry(out, model.piclist[i]);
  return writefileatomic(file, out.data());
}

Problems createlibrary(const std::string& dir, const std::string& name, const std::string& comment) {
  std::error_code error;
  // Refusing an existing path first means the remove_all below only ever removes what this call
  // made.
  if (fs::exists(dir, error))
    return {{dir, "The library " + dir + " was not created: a file or directory of that name exists."}};
  Problems problems = makedirectory(dir);
  if (!problems.empty()) return problems;
  problems = makedirectory(dir + tempname);
  if (problems.empty()) {
    RecordWriter out;
    for (const libentry& entry : newlibrary(name, comment, dir)) writelibentry(out, entry);
    problems = writefileatomic(dir + libidxname, out.data());
  }
  if (!problems.empty()) fs::remove_all(dir, error);  // only what was created here
  return problems;
}

std::vector<libentry> libraryentries(const Model& model, int hdr) {
  if (hdr < 0 || hdr > model.liblast) return {};
  // Out of range gives an empty vector; otherwise the header through libraryend, inclusive.
  return {model.liblist.begin() + hdr, model.liblist.begin() + libraryend(model, hdr) + 1};
}

bool replacelibrary(Model& model, int hdr, const std::vector<libentry>& entries) {
  if (hdr < 0 || hdr > model.liblast || entries.empty()) return false;
  const int end = libraryend(model, hdr);
  // The change in length: hdr 3 and end 5 (three entries) replaced by four entries gives by = 1.
  const int by = static_cast<int>(entries.size()) - (end - hdr + 1);
  if (model.liblast + by >= libcapacity) return false;
  // Each held position follows its entry: within the library by its directory (to the header
  // when the entry is gone), after it by the change in length.
  const auto follow = [&](int held) {
    if (held < hdr) return held;
    if (held > end) return held + by;
    const libentry& entry = model.liblist[held];
    if (entry.islib) return hdr;
    const int found = albumposition(entries, entry.dir);
    return found < 0 ? hdr : hdr + found;
  };
  // Computed before the list is overwritten, since follow reads the old entries.
  const int curalbum = follow(model.curalbum), actlib = follow(model.actlib), actlibhdr = follow(model.actlibhdr);
  // Entries after the library are copied out first, because the new entries may overwrite them.
  std::vector<libentry> after(model.liblist.begin() + end + 1, model.liblist.begin() + model.liblast + 1);
  // What this session keeps read-only stays so: the whole library, or an album by its directory.
  const bool readonly = model.liblist[hdr].readonly;
  std::vector<std::string> readonlyalbums;
  for (int q = hdr + 1; q <= end; ++q)
    if (model.liblist[q].readonly) readonlyalbums.push_back(model.liblist[q].dir);
  int p = hdr;
  for (const libentry& entry : entries) {
    model.liblist[p] = entry;
    const bool readonlyalbum =
        !entry.islib && std::find(readonlyalbums.begin(), readonlyalbums.end(), entry.dir) != readonlyalbums.end();
    // An album is read-only if its whole library was, or if that album was by directory.
    model.liblist[p++].readonly = readonly || readonlyalbum;
  }
  for (libentry& entry : after) model.liblist[p++] = std::move(entry);
  // Clears the slots left over when the library shrank.
  for (int q = p; q <= model.liblast; ++q) model.liblist[q] = {};
  model.liblast = p - 1;
  model.curalbum = curalbum;
  model.actlib = actlib;
  model.actlibhdr = actlibhdr;
  return true;
}

void setpictures(Model& model, const std::vector<picentry>& pictures) {
  // Pictures beyond piccapacity are dropped.
  model.piccount = std::min(static_cast<int>(pictures.size()), piccapacity);
  for (int i = 0; i < model.piccount; ++i) model.piclist[i + 1] = pictures[i];
  if (model.piccount < piccapacity) model.piclist[model.piccount + 1] = {};
}

Problems remoteload(Model& model) {
  model.rmtlast = 0;
  RecordLoad load = loadrecords(
      model.homedir + remoteidxname, rmtcapacity, rmtoverflow(),
      [&](RecordReader& in, int n) { model.rmtlist[n] = in.readtext(); });
  if (!load.exists || load.count == 0) {
    // An empty file gives -1; an unreadable one stays at 0 so that nothing overwrites it.
    if (load.exists && load.problems.empty()) model.rmtlast = -1;
    return load.problems;
  }
  model.rmtlast = load.count - 1;
  if (load.count == 1 && !model.rmtlist[0].empty()) {
    // A lone entry would be taken for an empty list and replaced by the next library:
    // give it the empty second entry that every written list has.
    model.rmtlist[1].clear();
    model.rmtlast = 1;
  }
  return load.problems;
}

Problems saveremote(const Model& model) {
  // At 0 the list was never read successfully or holds nothing to save, so the file is left alone.
  if (model.rmtlast == 0) return {};
  RecordWriter out;
  for (int i = 0; i <= model.rmtlast && i < rmtcapacity; ++i) out.text(model.rmtlist[i]).endrecord();
  return writefileatomic(model.homedir + remoteidxname, out.data());
}

bool addremote(Model& model, const std::string& entry) {
  if (model.rmtlast + 1 >= rmtcapacity) return false;
  // From −1 the entry goes to slot 0; from 0 it replaces slot 0. In both cases an empty slot 1
  // follows and rmtlast becomes 1. From 3 it goes to slot 4.
  if (model.rmtlast != 0) ++model.rmtlast;
  model.rmtlist[model.rmtlast] = entry;
  if (model.rmtlast == 0) {
    model.rmtlast = 1;
    model.rmtlist[1].clear();
  }
  return true;
}

}  // namespace fotivo
