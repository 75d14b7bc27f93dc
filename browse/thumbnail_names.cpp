/*
 * Small pure functions for the freedesktop cache's layout: the size folder for an edge, a path's
 * file URI, the MD5-based file name, the root taken from the environment, and the thumbnail and
 * failure paths. thumbnailtags writes a file's stamp as text, and thumbnailfresh compares tags
 * read from a thumbnail against it.
 */
#include "browse/thumbnail_names.h"

#include <nettle/md5.h>

#include <string_view>

namespace fotivo {

namespace {

// The folders are in ascending order, so the first one that covers an edge is the smallest.
constexpr ThumbnailFolder folders[] = {{128, "normal"}, {256, "large"}, {512, "x-large"}, {1024, "xx-large"}};

bool safeinpath(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::span<const ThumbnailFolder> thumbnailfolders() { return folders; }

const ThumbnailFolder& thumbnailfolderfor(int edge) {
  // For example, an edge of 200 gets "large" (256), and an edge of 2000 gets the last folder,
  // "xx-large".
  for (const ThumbnailFolder& folder : folders)
    if (folder.edge >= edge) return folder;
  return folders[std::size(folders) - 1];
}

std::string fileuri(const std::string& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : path) {
    if (safeinpath(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // High nibble first, in upper case.
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

std::string thumbnailname(const std::string& uri) {
  md5_ctx context;
  md5_init(&context);
  // The name is the hash of the URI bytes, not of the path, so the same path escaped differently
  // would get another name.
  md5_update(&context, uri.size(), reinterpret_cast<const std::uint8_t*>(uri.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, sizeof digest, digest);
  static constexpr char hex[] = "0123456789abcdef";
  std::string name;
  for (const std::uint8_t byte : digest) {
    name += hex[byte >> 4];
    name += hex[byte & 15];
  }
  return name + ".png";
}

std::string thumbnailroot(const char* xdgcachehome, const char* home) {
  if (xdgcachehome != nullptr && *xdgcachehome != '\0') return std::string(xdgcachehome) + "/thumbnails";
  if (home != nullptr && *home != '\0') return std::string(home) + "/.cache/thumbnails";
  // An empty root makes ThumbnailCache keep nothing.
  return "";
}

std::string thumbnailpath(const std::string& root, const ThumbnailFolder& folder, const std::string& uri) {
  return root + "/" + folder.name + "/" + thumbnailname(uri);
}

std::string failurepath(const std::string& root, const std::string& uri) {
  // Failures go under the program's own fail subfolder, apart from other programs' records.
  return root + "/fail/fotivo/" + thumbnailname(uri);
}

ThumbnailTags thumbnailtags(const std::string& uri, const FileStamp& stamp) {
  return {uri, std::to_string(stamp.mtime), std::to_string(stamp.size)};
}

bool thumbnailfresh(const ThumbnailTags& tags, const std::string& uri, const FileStamp& stamp) {
  return tags.uri == uri && tags.mtime == std::to_string(stamp.mtime) &&
         (tags.size.empty() || tags.size == std::to_string(stamp.size));
}

}  // namespace fotivo
