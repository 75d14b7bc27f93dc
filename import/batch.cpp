#include "import/batch.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "albums/picture_files.h"
#include "app/picture_file.h"
#include "app/qt_pictures.h"
#include "app/video_thumbnail.h"
#include "import/album_names.h"
#include "import/store_picture.h"
#include "library/atomic_file.h"
#include "library/fingerprints.h"
#include "library/index_update.h"
#include "library/paths.h"
#include "pictures/kinds.h"
#include "pictures/video.h"

namespace fotivo {

namespace {

// What the second core makes of a picture's bytes.
struct Analysis {
  Fingerprint print;
  std::string failure;  // why the bytes are no picture; "" when the thumbnail was made
  std::string frameless;  // why a video is shown by a placeholder; "" when by its frame
  bool video = false;     // a file read in pieces: the sources read videos so
  StagedFiles files;    // the picture's, when it is a picture the album may not hold yet
};

// The thumbnail fitted into box, as the naming dialog's preview makes it, decoded at the least
// scale that covers it through the program's reader: from the file, or else from the bytes,
// where a JPEG's Exif thumbnail serves first. A null image, with the reason in failure, when
// the bytes are no picture. A video's is its frame marked with the play mark and its length,
// or where no frame can be decoded a placeholder, with the reason in frameless.
QImage thumbnailof(const std::string& bytes, const std::string& path, QSize box, std::string& failure,
                   std::string& frameless) {
  PictureFile file = path.empty() ? PictureFile::inMemory(bytes) : PictureFile(QString::fromStdString(path));
  if (file.isVideo()) return videothumbnail(path, box, frameless);
  if (!file.isPicture()) {
    failure = "it is not a picture that can be read";
    return {};
  }
  QImage thumbnail;
  if (file.readable()) {
    const QSize size = fitted(file.size(), box, pictures::Upscale::yes);
    if (path.empty()) thumbnail = file.exifThumbnail(size);
    if (thumbnail.isNull()) thumbnail = file.scaled(size);
  }
  if (thumbnail.isNull()) failure = "the file is damaged: " + file.problem().toStdString();
  return thumbnail;
}

// The picture is fingerprinted and written first, so that the disk takes it while the
// thumbnail is made, and both files are flushed before the analysis ends; one that known holds
// already is not written, but its thumbnail is made all the same, so that a damaged file is
// told as such. A file read in pieces comes written already, with its fingerprint, in streamed;
// one that known holds is given up at once.
// With check, the flushed files are read back from the disk and compared before the analysis
// ends: the source gives up its copy once they are recorded.
Analysis analyse(const Fetched& fetched, const BatchTarget& target, const KnownPictures* known, bool check,
                 std::optional<Analysis> streamed) {
  const std::string& bytes = fetched.bytes;
  Analysis analysis;
  if (streamed) {
    analysis = std::move(*streamed);
    analysis.video = true;
  } else
    analysis.print = fingerprintbytes(bytes);
  const bool written = !known || !known->holds(analysis.print);
  // A file that could not be written stops the batch when its group is stored.
  if (streamed && !analysis.files.whole()) return analysis;
  if (streamed && !written) {
    analysis.files.discard();
    analysis.files = {};
    return analysis;
  }
  if (written && !streamed) {
    analysis.files.stage(target.albumdir, bytes);
    if (!fetched.copy.empty()) analysis.files.stagecopy(target.albumdir, fetched.copy);
    if (!fetched.motion.empty()) analysis.files.stagemotion(target.albumdir, fetched.motion);
  }
  // A picture's own bytes make its thumbnail; a camera's native form that no reader takes is
  // shown by its JPEG copy; a file read in pieces by itself, where it came from or in the album.
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const bool picture = !pictures::stored_extension(data, bytes.size()).empty();
  const std::string& shown = picture || fetched.copy.empty() ? bytes : fetched.copy;
  const std::string& path = streamed && fetched.path.empty() ? analysis.files.image : fetched.path;
  QImage thumbnail = thumbnailof(shown, path, target.thumbnail, analysis.failure, analysis.frameless);
  // A live picture shows its still, marked: a Live Photo's with its motion beside it, a Motion
  // Photo's with its clip in its own file.
  if (!thumbnail.isNull() &&
      (!fetched.motion.empty() || pictures::find_motion_photo(data, bytes.size()).found))
    thumbnail = livemarked(thumbnail);
  const std::string bitmap = thumbnail.isNull() ? std::string() : thumbnailbitmap(thumbnail);
  if (!thumbnail.isNull() && bitmap.empty()) analysis.failure = "its thumbnail could not be made";
  if (!analysis.failure.empty()) {
    analysis.files.discard();
    analysis.files = {};
  } else if (written) {
    analysis.files.stagethumbnail(target.albumdir, bitmap);
    analysis.files.flush();
    if (check) {
      if (target.beforecheck && analysis.files.whole()) target.beforecheck(analysis.files.image);
      if (streamed)
        analysis.files.check(analysis.print);
      else
        analysis.files.check(bytes, fetched.copy, fetched.motion);
    }
  }
  return analysis;
}

// How far the fetches run ahead of the pictures stored: a few pictures in hand keep both
// cores and the disk busy while one picture's data is flushed; more would only hold memory.
constexpr std::size_t aheadcount = 3;
constexpr std::size_t aheadbytes = 256u << 20;

// One picture fetched from the source, its analysis under way on the second core.
struct InHand {
  int index = 0;
  std::string origin;
  std::shared_ptr<Fetched> fetched;  // shared with the analysis
  std::shared_future<Analysis> analysis;
  // Whether it may be stored together with the pictures before it: its analysis is done and
  // its files are on the disk. A picture whose files failed is stored alone, so that those
  // before it are recorded before its failure stops the batch.
  bool joins() const {
    return analysis.wait_for(std::chrono::seconds(0)) == std::future_status::ready && analysis.get().files.whole();
  }
};

class Runner {
 public:
  Runner(BatchSource& source, const BatchTarget& target, bool newonly, const std::atomic<bool>& cancel,
         const BatchProgress& progress)
      : source_(source), target_(target), newonly_(newonly), cancel_(cancel), progress_(progress) {}

  BatchReport run() {
    report_.total = source_.count();
    const AlbumUpdate album = readalbum(target_.albumdir);
    if (!album.current) {
      report_.stopped = album.problems;
      return report_;
    }
    removestaletemporaries(target_.albumdir, albumfiles(album.entries, target_.albumdir));
    count_ = int(album.entries.size());
    if (newonly_) {
      known_ = knownpictures(target_.albumdirs);
      knownatstart_ = std::make_unique<const KnownPictures>(known_);
      // An origin that two pictures of the source share tells neither apart: both are read.
      origins_.resize(std::size_t(report_.total));
      std::map<std::string, int> shared;
      for (int i = 0; i < report_.total && !cancel_; ++i) ++shared[origins_[std::size_t(i)] = source_.origin(i)];
      for (std::string& origin : origins_)
        if (shared[origin] > 1) origin.clear();
    }
    // The next pictures are fetched while those in hand are decoded, written and flushed.
    std::deque<InHand> inhand;
    std::size_t inhandbytes = 0;
    int from = 0;
    while (!stopped()) {
      // Once cancelled, only the first picture in hand is recorded.
      if (cancel_) report_.cancelled = true;
      while (!stopped() && (inhand.empty() || (inhand.size() < aheadcount && inhandbytes < aheadbytes))) {
        std::optional<InHand> next = fetch(from);
        if (!next) {
          from = report_.total;  // the rest were skipped or told once: never looked at again
          break;
        }
        from = next->index + 1;
        inhandbytes += next->fetched->bytes.size();
        inhand.push_back(std::move(*next));
      }
      if (inhand.empty()) break;
      // The first picture in hand is recorded together with those after it that are ready: the
      // album's index and directory are written and flushed once for all of them.
      std::vector<Arrived> group;
      do {
        const InHand& picture = inhand.front();
        admit({picture.index, picture.origin, picture.analysis.get()}, group);
        inhandbytes -= picture.fetched->bytes.size();
        std::shared_ptr<Fetched> fetched = picture.fetched;
        inhand.pop_front();
        keepspare(std::move(fetched));
      } while (!stopped() && !cancel_ && !inhand.empty() && inhand.front().joins());
      record(group);
    }
    for (InHand& left : inhand) left.analysis.get().files.discard();
    return report_;
  }

 private:
  bool stopped() const { return report_.cancelled || report_.full || !report_.stopped.empty(); }

  // The first picture from i on that is to be stored: known ones are skipped by their
  // origin, those the source cannot give are reported. Nothing once cancelled.
  std::optional<InHand> fetch(int i) {
    for (; i < report_.total; ++i) {
      if (cancel_) {
        report_.cancelled = true;
        return std::nullopt;
      }
      progress_(i + 1, report_.total, source_.label(i));
      InHand picture;
      picture.index = i;
      picture.origin = newonly_ ? origins_[std::size_t(i)] : source_.origin(i);
      if (newonly_ && known_.holdsorigin(picture.origin)) {
        ++report_.skipped;
        continue;
      }
      Fetched fetched = source_.fetch(i, takespare());
      if (fetched.companion) {
        ++report_.companions;
        continue;
      }
      if (!fetched.failure.empty()) {
        report_.unreadable.emplace_back(source_.label(i), fetched.failure);
        continue;
      }
      // A file read in pieces goes straight into the album here, on the source's thread.
      std::optional<Analysis> streamed;
      if (fetched.pieces) {
        streamed.emplace();
        std::string why;
        if (!streamed->files.stage(target_.albumdir, *fetched.pieces, streamed->print, why)) {
          report_.unreadable.emplace_back(source_.label(i), "it could not be read: " + why);
          continue;
        }
        fetched.pieces.reset();
      }
      picture.fetched = std::make_shared<Fetched>(std::move(fetched));
      picture.analysis =
          std::async(std::launch::async, [this, fetched = picture.fetched, streamed = std::move(streamed)]() mutable {
            return analyse(*fetched, target_, knownatstart_.get(), source_.removesafter(), std::move(streamed));
          });
      return picture;
    }
    return std::nullopt;
  }

  // The bytes of pictures done with are kept for the next ones: taking and freeing many
  // megabytes for each picture made the heap hand them back to the system and fault them in
  // again, picture after picture.
  // The roomiest, so that a large picture after small ones does not grow a small one.
  std::string takespare() {
    if (spares_.empty()) return {};
    const auto roomiest = std::max_element(spares_.begin(), spares_.end(), [](const std::string& a, const std::string& b) {
      return a.capacity() < b.capacity();
    });
    std::string spare = std::move(*roomiest);
    spares_.erase(roomiest);
    return spare;
  }
  void keepspare(std::shared_ptr<Fetched> fetched) {
    if (fetched.use_count() == 1 && spares_.size() <= aheadcount) spares_.push_back(std::move(fetched->bytes));
  }

  // A picture whose analysis is done, on its way into the album.
  struct Arrived {
    int index;
    std::string origin;
    Analysis analysis;
  };

  // Adds the picture to the group that is recorded next, unless the library holds it, it is
  // no picture, or the album has no room left for it.
  void admit(Arrived picture, std::vector<Arrived>& group) {
    const Analysis& analysis = picture.analysis;
    if (newonly_ && known_.holds(analysis.print)) {
      analysis.files.discard();
      ++report_.skipped;
      return;
    }
    if (!analysis.failure.empty()) {
      report_.unreadable.emplace_back(source_.label(picture.index), analysis.failure);
      return;
    }
    if (count_ + int(group.size()) >= piccapacity) {
      analysis.files.discard();
      report_.full = true;
      return;
    }
    // Known from now on, so that a second copy in the same group is skipped: should the group
    // not be recorded, the batch stops.
    known_.add(analysis.print, picture.origin);
    group.push_back(std::move(picture));
  }

  void record(const std::vector<Arrived>& group) {
    if (group.empty()) return;
    const std::string& dir = target_.albumdir;
    std::vector<Staged> staged(group.size());
    for (std::size_t k = 0; k < group.size(); ++k) {
      const int i = group[k].index;
      staged[k].picture = {source_.picturename(i), "", "", ""};
      staged[k].files = group[k].analysis.files;
      staged[k].print = group[k].analysis.print;
      staged[k].origin = group[k].origin;
      staged[k].name = [this, &dir, i](const NameClaim& claim) { return source_.takenames(dir, i, claim); };
      staged[k].label = source_.filename(i);
    }
    const AlbumUpdate added = storestaged(target_.libfile, dir, staged);
    if (!added.done) {
      // Another program may have filled the album meanwhile.
      if (added.current && added.entries.size() + group.size() > std::size_t(piccapacity))
        report_.full = true;
      else
        report_.stopped = added.problems;
      return;
    }
    report_.imported += int(group.size());
    count_ = int(added.entries.size());
    for (const Arrived& picture : group) {
      const std::string name = source_.filename(picture.index);
      ++report_.kinds[pictures::kind_name(name.substr(name.rfind('.') + 1))];
      if (picture.analysis.video) ++report_.videos;
      if (!picture.analysis.frameless.empty())
        report_.frameless.push_back(source_.label(picture.index) + " (" + picture.analysis.frameless + ")");
      if (const std::string unfinished = source_.stored(picture.index); !unfinished.empty())
        report_.unfinished.push_back(source_.label(picture.index) + " (" + unfinished + ")");
      else if (source_.removesafter())
        ++report_.removed;
    }
  }

  BatchSource& source_;
  const BatchTarget& target_;
  const bool newonly_;
  const std::atomic<bool>& cancel_;
  const BatchProgress& progress_;
  KnownPictures known_;
  std::unique_ptr<const KnownPictures> knownatstart_;  // what the analyses see: known_ changes
  std::vector<std::string> origins_;  // with newonly: the source's, those it shares cleared
  std::vector<std::string> spares_;
  BatchReport report_;
  int count_ = 0;
};

std::string counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

bool BatchSource::takenames(const std::string& dir, int i, const NameClaim& claim) {
  const auto withthumbnail = [&](const std::string& path) { return claim(path, importthumbname(dir, filepart(path))); };
  return !freename(dir, filename(i), withthumbnail).empty();
}

BatchReport runbatch(BatchSource& source, const BatchTarget& target, bool newonly, const std::atomic<bool>& cancel,
                     const BatchProgress& progress) {
  return Runner(source, target, newonly, cancel, progress).run();
}

std::string importedcount(const BatchReport& report) {
  const int pictures = report.imported - report.videos;
  const std::string videos = counted(report.videos, "video", "videos");
  if (report.videos == 0) return counted(pictures, "picture", "pictures");
  return pictures == 0 ? videos : counted(pictures, "picture", "pictures") + " and " + videos;
}

std::string reporttext(const BatchReport& report) {
  std::string text = importedcount(report) + " imported";
  if (report.skipped > 0) text += ", " + std::to_string(report.skipped) + " already in the library skipped";
  if (!report.unreadable.empty()) {
    text += ", " + std::to_string(report.unreadable.size()) + " could not be read: ";
    for (std::size_t k = 0; k < report.unreadable.size(); ++k)
      text += (k ? ", " : "") + report.unreadable[k].first + " (" + report.unreadable[k].second + ")";
  }
  return text + "." + reportending(report);
}

std::string reportending(const BatchReport& report) {
  std::string text;
  const int left =
      report.total - report.imported - report.skipped - report.companions - int(report.unreadable.size());
  if (report.full)
    text += " The album is full: it holds " + std::to_string(piccapacity) + " pictures. The other " +
            std::to_string(left) + " stay where they are; import them into another album.";
  else if (!report.stopped.empty()) {
    text += " The import stopped:";
    for (const FileProblem& problem : report.stopped) text += " " + problem.message;
    text += " The other " + std::to_string(left) + " stay where they are.";
  } else if (report.cancelled)
    text += " The import was cancelled; the other " + std::to_string(left) + " stay where they are.";
  if (!report.frameless.empty()) {
    text += " Stored, but shown without a frame:";
    for (const std::string& video : report.frameless) text += " " + video;
    text += ".";
  }
  if (!report.unfinished.empty()) {
    text += " Stored, but not finished with at the source:";
    for (const std::string& picture : report.unfinished) text += " " + picture;
    text += ".";
  }
  return text;
}

}  // namespace fotivo
