// One of several programs changing one library at once: random album adds, edits and deletes
// in LIBIDX.IDX and picture appends, comment edits and deletes in the album SHARED, each made
// through the library's own changes. Before each change it logs "? op name" and after it
// "= ok" or "= fail", unbuffered, so that a test can check the files against what was
// reported even when the program is killed.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "library/library_changes.h"

namespace {

int logfd = -1;

void log(const std::string& line) {
  const std::string text = line + "\n";
  (void)!::write(logfd, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  using namespace fotivo;
  const std::string lib = argv[1], id = argv[2];
  const int operations = std::atoi(argv[3]);
  std::mt19937 random(static_cast<unsigned>(std::atoi(argv[4])));
  logfd = ::open(argv[5], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const std::string libfile = lib + libidxname, shared = lib + "/SHARED";
  std::map<std::string, std::string> albums;  // name: comment, as last reported done
  std::map<std::string, picentry> pictures;

  const auto pick = [&](const auto& items) {
    auto it = items.begin();
    std::advance(it, random() % items.size());
    return it->first;
  };
  for (int n = 0; n < operations; ++n) {
    const std::string stamp = id + "N" + std::to_string(n);
    bool done = false;
    switch (random() % 6) {
      case 0:
        if (albums.size() >= 8) continue;
        log("? addalbum " + stamp);
        done = addalbum(libfile, {false, stamp, "", lib + "/" + stamp}).done;
        if (done) albums[stamp] = "";
        break;
      case 1: {
        if (albums.empty()) continue;
        const std::string name = pick(albums);
        log("? editalbum " + name + " " + stamp);
        done = editalbum(libfile, lib + "/" + name, name, stamp).done;
        if (done) albums[name] = stamp;
        break;
      }
      case 2: {
        if (albums.empty()) continue;
        const std::string name = pick(albums);
        log("? deletealbum " + name);
        done = deletealbum(libfile, lib + "/" + name).done;
        if (done) albums.erase(name);
        break;
      }
      case 3: {
        if (pictures.size() >= 16) continue;
        const picentry picture{stamp, "", shared + "/" + stamp + ".JPG", shared + "/" + stamp + ".THB"};
        for (const std::string& file : {picture.imagefile, picture.thumbfile}) {
          const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
          (void)!::write(fd, "picture", 7);
          ::close(fd);
        }
        log("? appendpicture " + stamp);
        done = appendpicture(libfile, shared, picture).done;
        if (done) pictures[stamp] = picture;
        break;
      }
      case 4: {
        if (pictures.empty()) continue;
        const std::string name = pick(pictures);
        log("? editpicture " + name + " " + stamp);
        done = editpicture(libfile, shared, pictures[name], stamp).done;
        if (done) pictures[name].comment = stamp;
        break;
      }
      default: {
        if (pictures.empty()) continue;
        const std::string name = pick(pictures);
        log("? deletepicture " + name);
        done = deletepicture(libfile, shared, pictures[name]).done;
        if (done) pictures.erase(name);
        break;
      }
    }
    log(done ? "= ok" : "= fail");
  }
  return 0;
}
