// The per-user search cache of one library: what its albums' indexes and its pictures'
// sidecars hold, in an SQLite database with a full-text index, under $XDG_CACHE_HOME/fotivo.
// It is a cache: never written into the library, brought up to date from the modification
// times of the index files and sidecars, rebuilt when damaged, safe to delete at any time.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/marks.h"
#include "library/model.h"
#include "library/problems.h"

struct sqlite3;

namespace fotivo {

enum class Kind { picture, video, raw };
Kind kindofname(const std::string& file);

struct Query {
  std::string text;  // words, each the start of a word of the name, comment, tags, album name or camera
  int minrating = 0;
  std::optional<Label> label;
  std::optional<Pick> pick;
  std::optional<Kind> kind;
  std::string from, to;  // "YYYY-MM-DD", either end open when ""
  Tag tag;               // the picture carries this tag or one below it
  int limit = 500;
};

struct Found {
  std::string albumdir, albumname;
  int position = 0;  // in the album's index, from 1
  picentry picture;
  Marks marks;
  Kind kind = Kind::picture;
};

struct MonthCount {
  std::string month;  // "YYYY-MM"
  int count = 0;
};

struct Findings {
  std::vector<Found> found;  // at most the query's limit, album by album as first read, by position
  int total = 0;             // how many match in all
  // Pictures per month of what the query finds with its date range left out: the timeline.
  std::vector<MonthCount> months;
};

struct TagCount {
  Tag tag;
  int count = 0;  // pictures that carry it (not those below it)
};

struct Refreshed {
  int albums = 0, pictures = 0;  // read again
  Problems problems;             // damaged sidecars found (each told once) and unreadable files
};

// $XDG_CACHE_HOME/fotivo (or ~/.cache/fotivo)/library-<hash of librarydir>.sqlite.
std::string cachefile(const std::string& librarydir);

class SearchCache {
 public:
  // Opens the cache of the library whose index is librarydir + LIBIDX.IDX, making it when
  // missing or damaged (and aside when another window holds it longer than waitms). Nothing
  // when no cache can be made at all (problems say why).
  static std::unique_ptr<SearchCache> open(const std::string& librarydir, Problems& problems, int waitms = 5000);
  ~SearchCache();
  SearchCache(const SearchCache&) = delete;
  SearchCache& operator=(const SearchCache&) = delete;

  const std::string& file() const { return file_; }
  // Reads again what changed in the library since the last refresh, until stop is set. When
  // another window holds the cache longer than the wait, this one's is made again aside.
  Refreshed refresh(const std::atomic<bool>* stop = nullptr);
  Findings search(const Query& query);
  std::vector<TagCount> tags();
  // The marks of a picture as this program just wrote them to its sidecar.
  void setmarks(const std::string& imagefile, const Marks& marks);

 private:
  SearchCache(sqlite3* db, std::string librarydir, std::string file, int waitms);
  std::string librarydir_, file_;
  sqlite3* db_;
  int waitms_;
};

}  // namespace fotivo
