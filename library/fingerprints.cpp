#include "library/fingerprints.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <map>
#include <vector>

#include "library/atomic_file.h"
#include "library/index_file.h"
#include "library/index_lock.h"
#include "library/paths.h"
#include "library/record_reader.h"
#include "library/record_writer.h"
#include "library/sha256.h"

namespace fotivo {

namespace {

using Prints = std::map<std::string, PictureFingerprint>;

// Room for every picture an album can list, with some to spare for a file another program
// wrote longer.
constexpr int fingerprintroom = 4 * piccapacity;

// The entries of albumdir's fingerprints file that are sound; damage only loses entries, and
// no copy of a damaged file is kept, since it is rebuilt.
Prints readprints(const std::string& albumdir) {
  Prints prints;
  const FileData data = readwholefile(albumdir + fingerprintsname, maxindexbytes);
  if (!data.exists || !data.problems.empty()) return prints;
  RecordReader in(data.data);
  for (int n = 0; n < fingerprintroom && !in.atend(); ++n) {
    const std::size_t damage = in.damage().size();
    in.beginrecord();
    PictureFingerprint entry;
    entry.file = in.readtext();
    entry.look.size = in.readinteger();
    entry.look.inode = static_cast<std::uint64_t>(in.readinteger());
    entry.look.modified = in.readinteger();
    entry.print = {entry.look.size, in.readtext()};
    entry.origin = in.readtext();
    if (!in.incomplete() && in.damage().size() == damage && entry.print.sha256.size() == 64)
      prints[entry.file] = entry;
  }
  return prints;
}

// Written whole under the index's lock, which the caller holds. A failure is not told: the
// file is only a help, rebuilt at the next look.
void writeprints(const std::string& albumdir, const Prints& prints) {
  RecordWriter out;
  for (const auto& [file, entry] : prints)
    out.text(file)
        .integer(entry.look.size)
        .integer(static_cast<std::int64_t>(entry.look.inode))
        .integer(entry.look.modified)
        .text(entry.print.sha256)
        .text(entry.origin)
        .endrecord();
  // Not flushed: after a power loss it is rebuilt like any damaged one.
  WriteOptions unflushed;
  unflushed.flushed = false;
  writefileatomic(albumdir + fingerprintsname, out.data(), unflushed);
}

// A look tells the same content when the file is the same one, of the same size and time.
bool unchanged(const FileLook& was, const FileLook& now) {
  return now.size >= 0 && was.size == now.size && was.inode == now.inode && was.modified == now.modified;
}

// The names of the picture files that pictures lists in albumdir.
std::vector<std::string> ownfiles(const std::vector<picentry>& pictures, const std::string& albumdir) {
  std::vector<std::string> files;
  for (const picentry& picture : pictures)
    if (picture.imagefile == albumdir + "/" + filepart(picture.imagefile)) files.push_back(filepart(picture.imagefile));
  return files;
}

}  // namespace

Fingerprint fingerprintbytes(std::string_view bytes) {
  Sha256 hash;
  hash.add(bytes);
  return {static_cast<std::int64_t>(bytes.size()), hash.hex()};
}

std::optional<Fingerprint> fingerprintfile(const std::string& path, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  Sha256 hash;
  std::int64_t size = 0;
  int error = fd < 0 ? errno : 0;
  std::vector<char> chunk(1 << 20);
  while (error == 0) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    hash.add(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    size += n;
  }
  if (fd >= 0) ::close(fd);
  if (error != 0) {
    if (why) *why = std::strerror(error);
    return std::nullopt;
  }
  return Fingerprint{size, hash.hex()};
}

std::vector<PictureFingerprint> albumfingerprints(const std::string& albumdir) {
  const AlbumUpdate album = readalbum(albumdir);
  if (!album.current) return {};
  const Prints stored = readprints(albumdir);
  Prints now;
  bool corrected = false;
  for (const std::string& file : ownfiles(album.entries, albumdir)) {
    const std::string path = albumdir + "/" + file;
    const FileLook look = lookat(path);
    const auto known = stored.find(file);
    if (known != stored.end() && unchanged(known->second.look, look)) {
      now[file] = known->second;
      continue;
    }
    corrected = true;
    const std::optional<Fingerprint> print = fingerprintfile(path);
    // A file changed while it was read keeps no fingerprint; the next look reads it again.
    if (print && unchanged(look, lookat(path))) now[file] = {file, look, *print, {}};
  }
  if (corrected || now.size() != stored.size()) {
    const std::string index = albumdir + photoidxname;
    const IndexLock lock(index, IndexLock::Mode::exclusive);
    if (lock.held()) {
      // What another program recorded meanwhile stays, for its pictures that still look the same.
      Prints merged = now;
      for (const auto& [file, entry] : readprints(albumdir))
        if (!merged.count(file) && unchanged(entry.look, lookat(albumdir + "/" + file))) merged[file] = entry;
      writeprints(albumdir, merged);
    }
  }
  std::vector<PictureFingerprint> prints;
  prints.reserve(now.size());
  for (auto& [file, entry] : now) prints.push_back(std::move(entry));
  return prints;
}

AlbumUpdate appendfingerprinted(const std::string& libfile, const std::string& albumdir,
                                const std::vector<NewPicture>& arrivals, const PicturesPlace& place) {
  return updatealbum(libfile, albumdir, [&](std::vector<picentry>& pictures) -> Problems {
    const std::size_t before = pictures.size();
    const auto refuse = [&](Problems refused) {
      pictures.resize(before);
      return refused;
    };
    for (const NewPicture& arrival : arrivals)
      if (Problems refused = addpicture(pictures, albumdir, arrival.picture); !refused.empty())
        return refuse(std::move(refused));
    const std::span<picentry> added(pictures.begin() + std::ptrdiff_t(before), pictures.end());
    if (place)
      if (Problems refused = place(added); !refused.empty()) return refuse(std::move(refused));
    // Written before the index: an entry whose picture the index does not list is ignored.
    Prints prints;
    const std::vector<std::string> listed = ownfiles(pictures, albumdir);
    for (auto& [file, entry] : readprints(albumdir))
      if (std::find(listed.begin(), listed.end(), file) != listed.end()) prints[file] = entry;
    for (std::size_t k = 0; k < added.size(); ++k) {
      const std::string& imagefile = added[k].imagefile;
      const std::string file = filepart(imagefile);
      if (imagefile == albumdir + "/" + file)
        prints[file] = {file, lookat(imagefile), arrivals[k].print, arrivals[k].origin};
    }
    writeprints(albumdir, prints);
    return {};
  });
}

void KnownPictures::add(const PictureFingerprint& picture) { add(picture.print, picture.origin); }

void KnownPictures::add(const Fingerprint& print, const std::string& origin) {
  prints_.insert(print);
  if (!origin.empty()) origins_.insert(origin);
}

KnownPictures knownpictures(const std::vector<std::string>& albumdirs) {
  KnownPictures known;
  for (const std::string& dir : albumdirs)
    for (const PictureFingerprint& picture : albumfingerprints(dir)) known.add(picture);
  return known;
}

}  // namespace fotivo
