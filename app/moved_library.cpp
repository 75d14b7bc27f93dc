/*
 * Decides what happens to a library or album whose index names places other than where it was
 * found. offerownlibrary and offerownalbum collect the misplaced entries, ask through the seam,
 * and on Yes rewrite the indexes through makelibraryown or makealbumown. On No, or when the
 * rewrite leaves things unresolved, they mark the liblist entries read-only. keepreadonly marks a
 * range read-only and only informs the user. Problems are reported under one title, with a last
 * line saying how the library or album was left.
 */
#include "app/moved_library.h"

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/qt_text.h"
#include "library/containment.h"
#include "library/paths.h"
#include "library/relocation.h"

namespace fotivo {

namespace {

constexpr const char* title = "Library found elsewhere";

// The first few paths, and how many more there are.
QString some(const std::vector<std::string>& paths) {
  QStringList shown;
  for (std::size_t i = 0; i < paths.size() && i < 3; ++i) shown << text(paths[i]);
  QString list = shown.join(", ");
  if (paths.size() > 3) list += QString(" and %1 more").arg(paths.size() - 3);
  return list;
}

QString readonlychoice(const QString& what) {
  return "No: leave " + what + " as it is, read-only for this session: nothing is written to it or to the "
         "directories it names.";
}

// The range first..last is inclusive; callers pass bounds inside liblist.
void setreadonly(Model& model, int first, int last) {
  for (int p = first; p <= last; ++p) model.liblist[p].readonly = true;
}

// Reports problems, adding how the library or album was left.
void reportleft(Main& main, Problems problems, const std::string& path, const std::string& left) {
  problems.push_back({path, left});
  main.report(problems, title);
}

}  // namespace

// Everything from first to liblast counts as this library. Nothing is asked or changed when no
// directory is misplaced and no album is linked away.
void offerownlibrary(Main& main, int first, const std::string& dir) {
  Model& model = main.state().model;
  const int last = model.liblast;
  const std::vector<std::string> misplaced = misplaceddirs(model, first, last, dir);
  const std::vector<std::string> away = linkedaway(model, first, last, dir);
  if (misplaced.empty() && away.empty()) return;
  const std::string index = dir + libidxname;
  QString question;
  if (!misplaced.empty())
    question = "The library index " + text(index) + " names directories elsewhere than " + text(dir) +
               ", where it was found: " + some(misplaced) +
               ". The library may be a copy, and those directories another library's.";
  // The library cannot be made its own when its albums lead out through links, when its first
  // entry is not a library header, or when it ends before liblast; then the user is only told, and
  // the whole range becomes read-only.
  if (!away.empty() || !model.liblist[first].islib || libraryend(model, first) != last) {
    const QString why = !away.empty() ? "The albums of the library index " + text(index) + " in " + some(away) +
                                            " lead out of " + text(dir) + " through links, so the library"
                                      : QString("It holds more than one library, so it");
    // The part about misplaced directories is put in front only when there are some.
    main.seam().message((question.isEmpty() ? "" : question + "\n\n") + why +
                            " cannot be made its own. It was left as it is, read-only for this session: nothing is "
                            "written to it or to the directories it names.",
                        title, ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
    setreadonly(model, first, last);
    return;
  }
  question += "\n\nYes: make this library its own. Its index and its albums' picture indexes are rewritten to "
              "name the directories in " + text(dir) + "; each index is first kept beside itself as a backup (" +
              text(filepart(index)) + backupsuffix + ").\n\n" + readonlychoice("the library");
  if (main.seam().message(question, title, ModalSeam::Buttons::YesNo, ModalSeam::Icon::Question) ==
      ModalSeam::Answer::Yes) {
    // The last argument is true only for the library at the start of liblist.
    const Problems problems = makelibraryown(model, first, last, dir, first == 0);
    // Success is judged by checking again that nothing is misplaced, not by the problems being
    // empty; any problems are still reported. Otherwise the range falls through to read-only.
    if (misplaceddirs(model, first, last, dir).empty()) {
      main.report(problems, title);
      return;
    }
    reportleft(main, problems, index, "The library " + index + " was left as it is, read-only for this session.");
  }
  setreadonly(model, first, last);
}

// When nothing was loaded (first past liblast), nothing is marked and the user is not told.
void keepreadonly(Main& main, int first, const std::string& index, const std::string& place) {
  Model& model = main.state().model;
  if (first > model.liblast) return;
  setreadonly(model, first, model.liblast);
  main.seam().message("The library " + text(index) + " lies in " + text(place) +
                          ", which the main library's index names but which is not where it was found. "
                          "It was attached read-only for this session: nothing is written to it.",
                      title, ModalSeam::Buttons::Ok, ModalSeam::Icon::Information);
}

// Nothing is offered while no album is open, or when the album or its library header is already
// read-only.
void offerownalbum(Main& main) {
  Model& model = main.state().model;
  const int album = model.curalbum;
  if (album < 0 || album > model.liblast || model.liblist[album].readonly ||
      model.liblist[libraryheader(model, album)].readonly)
    return;
  // Only a copy is offered: its directory holds files of the names its records give elsewhere.
  // Records of files elsewhere alone are left; such files are never deleted with the album's.
  const std::vector<std::string> misplaced = misplacedpictures(model);
  // With an error_code, exists does not throw; a failed check counts as the file not being there.
  std::error_code error;
  if (std::none_of(misplaced.begin(), misplaced.end(), [&](const std::string& path) {
        // For example, a record naming elsewhere/p1.jpg counts when albumdir/p1.jpg exists.
        return std::filesystem::exists(model.albumdir + "/" + filepart(path), error);
      }))
    return;
  const std::string index = model.albumdir + photoidxname;
  const QString question =
      "The picture index " + text(index) + " names files outside the album's directory " + text(model.albumdir) +
      ": " + some(misplaced) + ". The album may be a copy, and those files another album's.\n\n"
      "Yes: make this album its own. Its records are rewritten to name the files of the same names in " +
      text(model.albumdir) + "; the index is first kept beside itself as a backup (" +
      text(filepart(index)) + backupsuffix + ").\n\n" + readonlychoice("the album");
  if (main.seam().message(question, "Album found elsewhere", ModalSeam::Buttons::YesNo, ModalSeam::Icon::Question) ==
      ModalSeam::Answer::Yes) {
    const Problems problems = makealbumown(model);
    // Unlike the library case, any problem from the rewrite counts as failure and leaves the album
    // read-only.
    if (problems.empty()) return;
    reportleft(main, problems, index, "The album " + index + " was left as it is, read-only for this session.");
  }
  // Reached on No, or after a failed rewrite has been reported.
  model.liblist[album].readonly = true;
}

}  // namespace fotivo
