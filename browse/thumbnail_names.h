// Where the freedesktop thumbnail cache keeps a file's thumbnail, and whether a thumbnail
// found there still stands for the file: the cache's rules, shared with every desktop
// program that reads it. Plain C++.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fotivo {

// A size folder of the cache: its thumbnails fit into edge x edge dots.
struct ThumbnailFolder {
  int edge;
  const char* name;
};

// normal, large, x-large and xx-large, smallest first.
std::span<const ThumbnailFolder> thumbnailfolders();
// The smallest folder whose thumbnails cover edge dots; the largest when none does.
const ThumbnailFolder& thumbnailfolderfor(int edge);

// The file: URI of an absolute path, every byte but letters, digits and -._~!$&'()*+,;=:@/
// escaped as %XX.
std::string fileuri(const std::string& path);
// The thumbnail's file name: the MD5 of the URI in lower-case hex, and ".png".
std::string thumbnailname(const std::string& uri);
// $XDG_CACHE_HOME/thumbnails, or $HOME/.cache/thumbnails when it is unset or empty; "" when
// neither is set. Either argument may be null.
std::string thumbnailroot(const char* xdgcachehome, const char* home);
// Where the cache under root keeps the thumbnail of uri in folder, and the record of the
// program's failure to make one.
std::string thumbnailpath(const std::string& root, const ThumbnailFolder& folder, const std::string& uri);
std::string failurepath(const std::string& root, const std::string& uri);

// The text keys of a thumbnail file.
struct ThumbnailTags {
  std::string uri, mtime, size;  // Thumb::URI, Thumb::MTime, Thumb::Size ("" when missing)
};

// The file as its thumbnail records it: its modification time in whole seconds and its size.
struct FileStamp {
  std::int64_t mtime = 0;
  std::uint64_t size = 0;
};

// The tags a thumbnail of uri gets for a file of stamp.
ThumbnailTags thumbnailtags(const std::string& uri, const FileStamp& stamp);
// A thumbnail stands for the file while its URI is the file's, its MTime the file's
// modification time, and its Size, where it gives one, the file's size.
bool thumbnailfresh(const ThumbnailTags& tags, const std::string& uri, const FileStamp& stamp);

}  // namespace fotivo
