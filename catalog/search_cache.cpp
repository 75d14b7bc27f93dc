/*
 * Keeps an SQLite cache of the library's albums and pictures, with the marks read from their
 * sidecars, for full-text and filtered search. open finds or makes the cache file for a library,
 * and falls back to a file of this process's own when another window holds the shared one. refresh
 * walks the library index and rewrites only albums whose index file, directory or name changed;
 * for unchanged albums it rereads only the sidecars that changed. search, tags and setmarks then
 * work on the same connection. The words table is an FTS5 index that triggers keep in step with
 * pictures.
 */
#include "catalog/search_cache.h"

#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "catalog/sidecar.h"
#include "catalog/sqlite_statement.h"
#include "library/directory.h"
#include "library/file_look.h"
#include "library/index_update.h"
#include "library/paths.h"
#include "pictures/kinds.h"

namespace fotivo {

namespace {

// Raised when the schema changes: an older cache is dropped and made again.
constexpr int schemaversion = 1;

// words is an external-content FTS5 table over pictures, so it holds only the index: the triggers
// must feed it every insert, and a delete or update must pass the old values with the 'delete'
// command or stale terms stay. prefix='1 2 3' adds prefix indexes for the prefix terms that term()
// builds.
constexpr const char* schema = R"(
CREATE TABLE albums(id INTEGER PRIMARY KEY, dir TEXT UNIQUE, name TEXT, position INTEGER,
                    indexlook TEXT, dirlook TEXT);
CREATE TABLE pictures(id INTEGER PRIMARY KEY, album INTEGER, position INTEGER, name TEXT,
                      comment TEXT, imagefile TEXT, thumbfile TEXT, albumname TEXT, tags TEXT,
                      model TEXT, rating INTEGER, label INTEGER, pick INTEGER, kind INTEGER,
                      date TEXT, sidecar TEXT, sidecarlook TEXT);
CREATE INDEX pictures_album ON pictures(album, position);
CREATE INDEX pictures_imagefile ON pictures(imagefile);
CREATE VIRTUAL TABLE words USING fts5(name, comment, tags, albumname, model, content='pictures',
  content_rowid='id', tokenize='unicode61 remove_diacritics 2', prefix='1 2 3');
CREATE TRIGGER pictures_added AFTER INSERT ON pictures BEGIN
  INSERT INTO words(rowid, name, comment, tags, albumname, model)
  VALUES (new.id, new.name, new.comment, new.tags, new.albumname, new.model); END;
CREATE TRIGGER pictures_removed AFTER DELETE ON pictures BEGIN
  INSERT INTO words(words, rowid, name, comment, tags, albumname, model)
  VALUES ('delete', old.id, old.name, old.comment, old.tags, old.albumname, old.model); END;
CREATE TRIGGER pictures_changed AFTER UPDATE ON pictures BEGIN
  INSERT INTO words(words, rowid, name, comment, tags, albumname, model)
  VALUES ('delete', old.id, old.name, old.comment, old.tags, old.albumname, old.model);
  INSERT INTO words(rowid, name, comment, tags, albumname, model)
  VALUES (new.id, new.name, new.comment, new.tags, new.albumname, new.model); END;
)";

// Removes every object that schema makes and tolerates any that are absent, so an older or
// half-made cache is rebuilt by one script.
constexpr const char* dropall = R"(
DROP TRIGGER IF EXISTS pictures_added; DROP TRIGGER IF EXISTS pictures_removed;
DROP TRIGGER IF EXISTS pictures_changed; DROP TABLE IF EXISTS words;
DROP TABLE IF EXISTS pictures; DROP TABLE IF EXISTS albums;
)";

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The mask keeps the primary code, so extended codes such as SQLITE_BUSY_SNAPSHOT still count as
// busy.
bool damagedcode(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
bool busycode(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Checks that the tables are this version's, or makes them: SQLite's result code. Only
// making them waits for another window's writing.
int prepare(sqlite3* db, int waitms) {
  // Locked statements retry for up to waitms milliseconds before returning SQLITE_BUSY, which open
  // and refresh read as another window holding the cache.
  sqlite3_busy_timeout(db, waitms);
  // A failure here, such as busy or damaged, goes back to open, which chooses the next attempt
  // from the code.
  int code = exec(db, "PRAGMA journal_mode=WAL");
  if (code != SQLITE_OK) return code;
  // A cache: what a crash loses is read again from the library.
  exec(db, "PRAGMA synchronous=OFF");
  const auto version = [db] {
    Statement statement(db, "PRAGMA user_version");
    return statement.row() ? statement.number(0) : -1;
  };
  // The count touches the albums table, so a file whose version matches but whose tables cannot be
  // read still returns an error code.
  if (version() == schemaversion) return exec(db, "SELECT count(*) FROM albums");
  // The write lock is taken first and the version is read again, because another window may have
  // built the tables between the two reads.
  code = exec(db, "BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  const long long found = version();
  // Reported as damaged, so open removes the shared file and tries once more.
  if (found < 0) {
    exec(db, "ROLLBACK");
    return SQLITE_CORRUPT;
  }
  // A new file reads user_version 0, so it gets its tables here too; the version is set in the
  // same script and committed with them.
  if (found != schemaversion) {
    const std::string make = std::string(dropall) + schema + "PRAGMA user_version=" + std::to_string(schemaversion);
    code = exec(db, make.c_str());
  }
  if (code != SQLITE_OK) {
    exec(db, "ROLLBACK");
    return code;
  }
  return exec(db, "COMMIT");
}

void removedatabase(const std::string& file) {
  // Removes the WAL and shared-memory files along with the database; errors from std::remove are
  // ignored, since any of them may not exist.
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
}

// Joins device, inode, size and modification time; a difference in any of them changes the text,
// which is how refresh tells a changed file from the stored look.
std::string looktext(const FileLook& look) {
  return std::to_string(look.device) + ":" + std::to_string(look.inode) + ":" + std::to_string(look.size) + ":" +
         std::to_string(look.modified);
}

// Writes one tag per line, each as its "/" path: {{"People"}, {"Places", "Italy"}} becomes
// "People\nPlaces/Italy", the form that the tags column and the tag filter in where expect.
std::string tagstext(const std::vector<Tag>& tags) {
  std::string text;
  for (const Tag& tag : tags) text += (text.empty() ? "" : "\n") + tagtext(tag);
  return text;
}

// A trailing newline or a blank line gives an empty tag, which addtag drops along with any
// repeats.
std::vector<Tag> parsetags(const std::string& text) {
  std::vector<Tag> tags;
  std::size_t from = 0;
  while (from < text.size()) {
    const auto end = std::min(text.find('\n', from), text.size());
    addtag(tags, parsetag(std::string_view(text).substr(from, end - from)));
    from = end + 1;
  }
  return tags;
}

// "YYYY-MM-DD" of an XMP date, or of the file's time in local time when it has none.
std::string datetext(const std::string& xmpdate, const std::string& imagefile) {
  // Only the shape is checked, and the first ten characters of a "YYYY-MM-DDThh:mm:ss" value are
  // kept.
  if (xmpdate.size() >= 10 && xmpdate[4] == '-' && xmpdate[7] == '-') return xmpdate.substr(0, 10);
  const FileLook look = lookat(imagefile);
  if (look.size < 0) return "";
  // modified counts nanoseconds, so the division gives the seconds that time_t takes.
  const time_t seconds = time_t(look.modified / 1000000000);
  struct tm local {};
  char text[16];
  if (!localtime_r(&seconds, &local) || !strftime(text, sizeof text, "%Y-%m-%d", &local)) return "";
  return text;
}

std::string directoryof(const std::string& file) {
  const auto slash = file.rfind('/');
  // A bare name gives ""; "/a/b.jpg" gives "/a".
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

// A word of the query as an FTS5 prefix term: quoted, its quotes doubled.
std::string term(std::string_view word) {
  // Example: the word say"hi becomes "say""hi"*. Quoting keeps FTS5 operators and punctuation
  // inside the word literal, and the * makes it a prefix match.
  std::string out = "\"";
  for (char c : word) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"*";
}

// Puts a backslash before LIKE's wildcards and before the backslash itself, to match the ESCAPE
// '\' of the tag filter, so a tag containing "_" matches only itself.
std::string liketext(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Collects conditions joined by AND, each with its placeholder. Texts and numbers are kept apart,
// and istext records the order of every ? so that bind can give each its value.
struct Where {
  std::string sql;
  std::vector<std::string> texts;  // bound in order, then the numbers
  std::vector<long long> numbers;
  std::vector<bool> istext;

  void add(const std::string& condition) { sql += (sql.empty() ? " WHERE " : " AND ") + condition; }
  void text(const std::string& condition, std::string value) {
    add(condition);
    texts.push_back(std::move(value));
    istext.push_back(true);
  }
  void number(const std::string& condition, long long value) {
    add(condition);
    numbers.push_back(value);
    istext.push_back(false);
  }
  void bind(Statement& statement, int first = 1) const {
    // Parameter first+k takes the kth value added: for a text, a number and a text, parameters 1,
    // 2 and 3 take texts[0], numbers[0] and texts[1].
    std::size_t t = 0, n = 0;
    for (std::size_t k = 0; k < istext.size(); ++k)
      if (istext[k])
        statement.bind(first + int(k), texts[t++]);
      else
        statement.bind(first + int(k), numbers[n++]);
  }
};

Where where(const Query& query) {
  Where filter;
  std::string match;
  std::string_view text = query.text;
  // Words are split at spaces and tabs, and space-separated FTS5 terms must all match, so "rome
  // sun" finds pictures with words beginning with both.
  while (!text.empty()) {
    const auto space = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, space);
    if (!word.empty()) match += (match.empty() ? "" : " ") + term(word);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  if (!match.empty()) filter.text("p.id IN (SELECT rowid FROM words WHERE words MATCH ?)", match);
  // A minrating of 0 or less adds no condition.
  if (query.minrating > 0) filter.number("p.rating >= ?", query.minrating);
  if (query.label) filter.number("p.label = ?", static_cast<long long>(*query.label));
  if (query.pick) filter.number("p.pick = ?", static_cast<long long>(*query.pick));
  if (query.kind) filter.number("p.kind = ?", static_cast<long long>(*query.kind));
  // Two placeholders stand under one condition: text() records the first, and the second value and
  // its istext entry are pushed by hand so that bind still pairs each ? with its value.
  if (!query.tag.empty()) {
    const std::string tag = liketext(tagtext(query.tag));
    // Wrapping the column in newlines lets the first pattern match the tag as a whole line, and
    // the second matches any tag below it. For Places/Italy, a picture tagged Places/Italy/Rome
    // matches the second, and Places/Italyland matches neither.
    filter.text("(char(10) || p.tags || char(10) LIKE ? ESCAPE '\\'", "%\n" + tag + "\n%");
    filter.sql += " OR char(10) || p.tags LIKE ? ESCAPE '\\')";
    filter.texts.push_back("%\n" + tag + "/%");
    filter.istext.push_back(true);
  }
  return filter;
}

// The write lock, held in turns so that other windows' writes and this one's readers get on.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {}
  // Commits whatever albums were written when refresh ends, including on an early return.
  ~Transaction() {
    if (held_) exec(db_, "COMMIT");
  }
  // Takes the lock, or gives it up and takes it again after every 32nd album: SQLite's code.
  int next() {
    // The first call begins. Calls 2 to 32 only count, and call 33 makes albums_ 32, so it commits
    // and begins again, and so on every 32 albums. When BEGIN fails, held_ stays false and the
    // next call tries again without counting.
    if (held_ && ++albums_ % 32 != 0) return SQLITE_OK;
    if (held_) exec(db_, "COMMIT");
    const int code = exec(db_, "BEGIN IMMEDIATE");
    held_ = code == SQLITE_OK;
    return code;
  }

 private:
  sqlite3* db_;
  bool held_ = false;
  int albums_ = 0;
};

std::string asidefile(const std::string& file) {
  // Drops the 7 characters of the ".sqlite" that cachefile ends with and adds the process id:
  // library-<hash>.sqlite becomes library-<hash>-4242.sqlite.
  return file.substr(0, file.size() - 7) + "-" + std::to_string(::getpid()) + ".sqlite";
}

}  // namespace

Kind kindofname(const std::string& file) {
  // A name that is_video_name accepts is a video even when is_raw_name accepts it too.
  return pictures::is_video_name(file) ? Kind::video : pictures::is_raw_name(file) ? Kind::raw : Kind::picture;
}

std::string cachefile(const std::string& librarydir) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // XDG_CACHE_HOME counts only as an absolute path; otherwise HOME's .cache is used, or
  // /tmp/.cache when HOME is unset.
  const std::string root = cache && *cache == '/' ? cache : std::string(home ? home : "/tmp") + "/.cache";
  std::error_code error;
  // Canonicalising lets different spellings of one library share a cache; when it fails, the text
  // as given is hashed instead.
  const std::string path = std::filesystem::weakly_canonical(librarydir, error).string();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : error ? librarydir : path) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "library-%016llx.sqlite", static_cast<unsigned long long>(hash));
  return root + "/fotivo/" + name;
}

std::unique_ptr<SearchCache> SearchCache::open(const std::string& librarydir, Problems& problems, int waitms) {
  const std::string file = cachefile(librarydir);
  std::error_code error;
  std::filesystem::create_directories(directoryof(file), error);
  // The shared file; once more after a damaged one is removed; then a file of this process's own.
  const std::string aside = asidefile(file);
  std::string tried = file;
  // A damaged shared file is removed and opened afresh. A busy one sends the next attempt to the
  // aside file, which is removed first so that nothing is left from an earlier process with this
  // id. Any other error, and any error on the aside file, is added to problems and gives nullptr.
  for (int attempt = 0; attempt < 3; ++attempt) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(tried.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) code = prepare(db, waitms);
    if (code == SQLITE_OK) return std::unique_ptr<SearchCache>(new SearchCache(db, librarydir, tried, waitms));
    // errmsg needs a handle; when the open left none, errstr gives the text of the code.
    const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    if (damagedcode(code) && tried == file) {
      removedatabase(file);
    } else if (busycode(code) && tried == file) {
      removedatabase(aside);
      tried = aside;
    } else {
      problems.push_back({tried, "The search cache " + tried + " could not be made: " + reason + "."});
      return nullptr;
    }
  }
  return nullptr;
}

SearchCache::SearchCache(sqlite3* db, std::string librarydir, std::string file, int waitms)
    : librarydir_(std::move(librarydir)), file_(std::move(file)), db_(db), waitms_(waitms) {}

SearchCache::~SearchCache() {
  // The connection is closed before an aside file is removed with its WAL and shared-memory files.
  sqlite3_close(db_);
  // A cache made aside of one held by another window is this window's alone.
  if (file_ != cachefile(librarydir_)) removedatabase(file_);
}

Refreshed SearchCache::refresh(const std::atomic<bool>* stop) {
  Refreshed refreshed;
  // Another window that holds the cache longer than the wait: this one's is made aside.
  if (const int code = exec(db_, "BEGIN IMMEDIATE"); busycode(code) && file_ == cachefile(librarydir_)) {
    Problems problems;
    std::unique_ptr<SearchCache> aside;
    const std::string asidepath = asidefile(file_);
    // The aside file is made from empty. On success the shared connection is closed and db_ and
    // file_ switch to it, so the destructor removes it later.
    removedatabase(asidepath);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(asidepath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        prepare(db, waitms_) != SQLITE_OK) {
      refreshed.problems.push_back({asidepath, "The search cache " + asidepath + " could not be made: " +
                                                   std::string(sqlite3_errmsg(db)) + "."});
      sqlite3_close(db);
      return refreshed;
    }
    sqlite3_close(db_);
    db_ = db;
    file_ = asidepath;
  } else if (code == SQLITE_OK) {
    // The lock was free, so taking it was only a probe and is given straight back; albums are
    // written under Transaction below.
    exec(db_, "COMMIT");
  }
  const LibraryUpdate library = readlibrary(librarydir_ + libidxname);
  refreshed.problems = library.problems;
  // Nothing is written unless readlibrary reports the library current; its problems are still
  // returned.
  if (!library.current) return refreshed;

  struct Stored {
    long long id;
    std::string name, indexlook, dirlook;
    long long position;
  };
  // The albums as last written, keyed by directory. Any left unlisted by the library at the end of
  // the pass are removed.
  std::map<std::string, Stored> stored;
  {
    Statement albums(db_, "SELECT id, dir, name, indexlook, dirlook, position FROM albums");
    while (albums.row())
      stored[albums.text(1)] = {albums.number(0), albums.text(2), albums.text(3), albums.text(4), albums.number(5)};
  }
  // Each statement is prepared once and rebound for every album and picture. INSERT OR REPLACE
  // with the stored id keeps an album's id, and a null id lets SQLite choose one.
  Statement addalbum(db_, "INSERT OR REPLACE INTO albums(id, dir, name, position, indexlook, dirlook) VALUES (?,?,?,?,?,?)");
  Statement dropalbum(db_, "DELETE FROM albums WHERE id = ?");
  Statement droppictures(db_, "DELETE FROM pictures WHERE album = ?");
  Statement addpicture(db_,
                       "INSERT INTO pictures(album, position, name, comment, imagefile, thumbfile, albumname, tags, "
                       "model, rating, label, pick, kind, date, sidecar, sidecarlook) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  Statement sidecars(db_, "SELECT id, imagefile, sidecar, sidecarlook, date FROM pictures WHERE album = ? AND sidecar <> ''");
  Statement moved(db_, "UPDATE albums SET position = ? WHERE id = ?");
  Statement remark(db_, "UPDATE pictures SET tags=?, model=?, rating=?, label=?, pick=?, date=?, sidecarlook=? WHERE id=?");

  const auto marksof = [&](const std::string& imagefile, std::string& sidecarpath) {
    Sidecar sidecar = readsidecar(imagefile);
    sidecarpath = sidecar.path;
    // A damaged sidecar is reported only when firsttelling returns true for its path.
    if (sidecar.state == SidecarState::damaged && firsttelling(sidecar.path)) refreshed.problems.push_back(sidecar.problem);
    return std::move(sidecar.marks);
  };

  std::unordered_set<std::string> listed;
  Transaction transaction(db_);
  long long position = 0;
  for (const libentry& album : library.entries) {
    if (album.islib) continue;
    // A stop between albums leaves the albums already done to be committed by the transaction's
    // destructor. It also skips the removal of vanished albums, which needs the whole list.
    if (stop && *stop) return refreshed;
    if (const int code = transaction.next(); code != SQLITE_OK) {
      refreshed.problems.push_back({file_, "The search cache " + file_ + " could not be written: " +
                                               std::string(sqlite3_errstr(code)) + "."});
      return refreshed;
    }
    // position is 1-based and counts only albums, skipping entries marked islib.
    ++position;
    listed.insert(album.dir);
    const std::string indexlook = looktext(lookat(album.dir + photoidxname)), dirlook = looktext(lookat(album.dir));
    const auto known = stored.find(album.dir);
    // An album counts as unchanged only when its index file look, its directory look and its name
    // all equal what was stored.
    if (known != stored.end() && known->second.indexlook == indexlook && known->second.dirlook == dirlook &&
        known->second.name == album.name) {
      // An album added or removed before it moves it in the tree: its pictures stay as read.
      if (known->second.position != position) moved.bind(1, position).bind(2, known->second.id).run();
      // The album is as it was: only sidecars changed in place are read again.
      sidecars.bind(1, known->second.id);
      struct Changed {
        long long id;
        std::string imagefile, date;
      };
      std::vector<Changed> changed;
      // All rows are read before any update, so the SELECT on pictures is not stepping while
      // remark writes to them.
      while (sidecars.row())
        if (looktext(lookat(sidecars.text(2))) != sidecars.text(3))
          changed.push_back({sidecars.number(0), sidecars.text(1), sidecars.text(4)});
      sidecars.run();
      for (const Changed& picture : changed) {
        std::string sidecarpath;
        const Marks marks = marksof(picture.imagefile, sidecarpath);
        remark.bind(1, tagstext(marks.tags)).bind(2, marks.model).bind(3, marks.rating);
        remark.bind(4, static_cast<long long>(marks.label)).bind(5, static_cast<long long>(marks.pick));
        // A sidecar without a date keeps the stored date instead of falling back to the file's
        // time.
        remark.bind(6, marks.date.empty() ? picture.date : datetext(marks.date, picture.imagefile));
        remark.bind(7, looktext(lookat(sidecarpath))).bind(8, picture.id).run();
        ++refreshed.pictures;
      }
      continue;
    }
    ++refreshed.albums;
    const AlbumUpdate pictures = readalbum(album.dir);
    for (const FileProblem& problem : pictures.problems) refreshed.problems.push_back(problem);
    // A changed album keeps its id: its pictures are deleted, the trigger drops their words, and
    // the pictures are written again.
    long long id = known != stored.end() ? known->second.id : 0;
    if (id) droppictures.bind(1, id).run();
    if (id)
      addalbum.bind(1, id);
    else
      addalbum.bindnull(1);
    addalbum.bind(2, album.dir).bind(3, album.name).bind(4, position).bind(5, indexlook).bind(6, dirlook).run();
    // For a new album, the id comes from the INSERT just run.
    if (!id) id = sqlite3_last_insert_rowid(db_);
    // Which pictures have a sidecar is told by the album's listing, not by a look at each name.
    std::unordered_set<std::string> names;
    // When the listing fails, names stays empty and only pictures outside the album directory get
    // their sidecar read.
    if (const auto listing = listnames(album.dir))
      for (const ListedName& name : *listing)
        if (name.name.ends_with(".xmp")) names.insert(album.dir + "/" + name.name);
    // number is the 1-based position within the album, and search orders results by it.
    long long number = 0;
    for (const picentry& picture : pictures.entries) {
      ++number;
      const bool insidealbum = directoryof(picture.imagefile) == album.dir;
      // A picture whose file lies outside the album directory cannot be checked against names, so
      // its sidecar is always read.
      const bool hassidecar = !insidealbum || names.count(sidecarname(picture.imagefile)) ||
                              names.count(shortsidecarname(picture.imagefile));
      std::string sidecarpath;
      const Marks marks = hassidecar ? marksof(picture.imagefile, sidecarpath) : Marks{};
      addpicture.bind(1, id).bind(2, number).bind(3, picture.name).bind(4, picture.comment);
      addpicture.bind(5, picture.imagefile).bind(6, picture.thumbfile).bind(7, album.name);
      addpicture.bind(8, tagstext(marks.tags)).bind(9, marks.model).bind(10, marks.rating);
      addpicture.bind(11, static_cast<long long>(marks.label)).bind(12, static_cast<long long>(marks.pick));
      addpicture.bind(13, static_cast<long long>(kindofname(picture.imagefile)));
      addpicture.bind(14, datetext(marks.date, picture.imagefile)).bind(15, sidecarpath);
      addpicture.bind(16, sidecarpath.empty() ? "" : looktext(lookat(sidecarpath))).run();
      ++refreshed.pictures;
    }
  }
  // Makes sure the lock is held for the removals below even when no album took it; the destructor
  // commits them.
  transaction.next();
  for (const auto& [dir, album] : stored)
    if (!listed.count(dir)) {
      droppictures.bind(1, album.id).run();
      dropalbum.bind(1, album.id).run();
    }
  return refreshed;
}

Findings SearchCache::search(const Query& query) {
  // One pass over what matches without the dates gives the timeline, the count within the
  // dates and the first pictures; only those are then read whole.
  struct Match {
    long long album, position, id;
    bool operator<(const Match& other) const {
      return album != other.album ? album < other.album : position < other.position;
    }
  };
  Findings findings;
  const Where filter = where(query);
  // Dates are not filtered in SQL: months counts every match, so the timeline shows the whole span
  // while from and to narrow only the list.
  Statement matches(db_, "SELECT p.album, p.position, p.id, substr(p.date, 1, 10) FROM pictures p" + filter.sql);
  filter.bind(matches);
  std::vector<Match> within;
  std::map<std::string, int> months;
  while (matches.row()) {
    const std::string date = matches.text(3);
    if (!date.empty()) ++months[date.substr(0, 7)];
    // Dates compare as text, which for YYYY-MM-DD is date order. An undated picture passes only
    // when both from and to are empty, since "" is below any non-empty from.
    const bool dated = (query.from.empty() || date >= query.from) && (query.to.empty() || (!date.empty() && date <= query.to));
    if (dated) within.push_back({matches.number(0), matches.number(1), matches.number(2)});
  }
  for (const auto& [month, count] : months) findings.months.push_back({month, count});
  findings.total = int(within.size());
  // A negative limit shows nothing. partial_sort orders only the first shown entries, by album and
  // then by position, which is the library's order.
  const std::size_t shown = std::min(within.size(), std::size_t(std::max(query.limit, 0)));
  std::partial_sort(within.begin(), within.begin() + std::ptrdiff_t(shown), within.end());
  Statement rows(db_,
                 "SELECT a.dir, p.albumname, p.position, p.name, p.comment, p.imagefile, p.thumbfile, p.tags, "
                 "p.model, p.rating, p.label, p.pick, p.kind, p.date FROM pictures p JOIN albums a ON a.id = p.album "
                 "WHERE p.id = ?");
  for (std::size_t k = 0; k < shown; ++k) {
    rows.bind(1, within[k].id);
    // A row deleted since the first pass is skipped, so found can hold fewer than shown.
    if (rows.row()) {
      Found found;
      found.albumdir = rows.text(0);
      found.albumname = rows.text(1);
      found.position = int(rows.number(2));
      found.picture = {rows.text(3), rows.text(4), rows.text(5), rows.text(6)};
      found.marks.tags = parsetags(rows.text(7));
      found.marks.model = rows.text(8);
      found.marks.rating = int(rows.number(9));
      // Stored numbers are clamped into each enum's range, so an out-of-range value cannot become
      // a Label, Pick or Kind with no enumerator.
      found.marks.label = static_cast<Label>(std::clamp<long long>(rows.number(10), 0, 5));
      found.marks.pick = static_cast<Pick>(std::clamp<long long>(rows.number(11), 0, 2));
      found.kind = static_cast<Kind>(std::clamp<long long>(rows.number(12), 0, 2));
      found.marks.date = rows.text(13);
      // The description comes from the album's comment, not from the sidecar.
      found.marks.description = found.picture.comment;
      findings.found.push_back(std::move(found));
    }
    rows.reset();
  }
  return findings;
}

std::vector<TagCount> SearchCache::tags() {
  // Each picture counts a tag once, since parsetags drops repeats, and the map orders tags by
  // their text.
  std::map<std::string, int> counts;
  Statement rows(db_, "SELECT tags FROM pictures WHERE tags <> ''");
  while (rows.row())
    for (const Tag& tag : parsetags(rows.text(0))) ++counts[tagtext(tag)];
  std::vector<TagCount> tags;
  for (const auto& [text, count] : counts) tags.push_back({parsetag(text), count});
  return tags;
}

void SearchCache::setmarks(const std::string& imagefile, const Marks& marks) {
  // Sets only the marks columns, on every row with this image file; the update trigger reindexes
  // their words. Model, date and the sidecar look stay as refresh left them.
  Statement update(db_, "UPDATE pictures SET tags=?, rating=?, label=?, pick=? WHERE imagefile=?");
  update.bind(1, tagstext(marks.tags)).bind(2, marks.rating).bind(3, static_cast<long long>(marks.label));
  update.bind(4, static_cast<long long>(marks.pick)).bind(5, imagefile).run();
}

}  // namespace fotivo
