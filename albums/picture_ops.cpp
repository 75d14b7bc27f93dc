/*
 * Holds the picture menu's commands. Each starts with selectedpicture, which turns the list's
 * selected row into a picture number and tells the user when there is none. Comment editing and
 * deletion first ask changeable for the open album, then call a library function that returns an
 * AlbumUpdate, report its problems and redraw the album with showalbum. Copying lists every
 * library and album through asklist; copypicture then checks the target, refuses name clashes
 * before touching anything, copies each file, appends the picture's record, and removes the files
 * it made when a step fails. installPictureOps connects each menu action to its command.
 */
#include "albums/picture_ops.h"

#include <QAction>
#include <QListWidget>
#include <filesystem>
#include <system_error>

#include "albums/addcatfm.h"
#include "albums/listform.h"
#include "albums/picture_files.h"
#include "albums/thumb_window.h"
#include "app/change_guard.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/picture_file.h"
#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/library_changes.h"
#include "library/paths.h"

namespace fotivo {
namespace {

constexpr const char* copytitle = "Copy picture";

// Picture number (selected row + 1); 0 after telling the user when none is selected.
int selectedpicture(Main& main) {
  // piclist counts from 1, so row 0 is picture 1; no selection (-1) gives 0, which is refused.
  const int i = main.pics()->currentRow() + 1;
  if (i >= 1 && i <= main.state().model.piccount) return i;
  main.seam().message("Please select a picture in the list first.", "No picture selected",
                      ModalSeam::Buttons::Ok, ModalSeam::Icon::Information);
  return 0;
}

std::string parentdir(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

void displaypix(Main& main) {
  const int i = selectedpicture(main);
  if (i == 0) return;
  Thumb& window = thumb(main);
  window.fill(main.state().model.piclist[i]);
  main.seam().showModeless(window);
  window.raise();
  window.activateWindow();
}

void ephotocmt(Main& main) {
  const int i = selectedpicture(main);
  if (i == 0 || !changeable(main, main.state().model.curalbum, "Edit comments")) return;
  const Model& model = main.state().model;
  // The entry is taken by value, so it does not refer into piclist while the album is rewritten
  // and redrawn.
  const picentry picture = model.piclist[i];
  const std::optional<AddcatAnswer> edit =
      askaddcat(main, {.mode = AddcatMode::picturecomment,
                       .name = QString::fromStdString(picture.name),
                       .comment = QString::fromStdString(picture.comment),
                       .picture = PictureFile(QString::fromStdString(picture.thumbfile)).full()});
  if (!edit) return;
  const AlbumUpdate edited =
      editpicture(libraryfile(model, model.curalbum), model.albumdir, picture, edit->comment);
  main.report(edited.problems);
  showalbum(main, model.albumdir, edited);
  // No row is selected after the redraw.
  main.pics()->setCurrentRow(-1);
}

void delpix(Main& main) {
  const int i = selectedpicture(main);
  if (i == 0 || !changeable(main, main.state().model.curalbum, "Delete picture")) return;
  Model& model = main.state().model;
  const picentry picture = model.piclist[i];
  const auto answer = main.seam().message(QString::fromStdString("Do you want to delete " + picture.name + "?"),
                                          "Delete picture ?", ModalSeam::Buttons::OkCancel);
  if (answer == ModalSeam::Answer::Ok) {
    const AlbumUpdate deleted = deletepicture(libraryfile(model, model.curalbum), model.albumdir, picture);
    main.report(deleted.problems, "Delete picture");
    showalbum(main, model.albumdir, deleted);
  }
  // The first picture is reselected whether or not the deletion was confirmed.
  showfirstpicture(main);
}

void cpixtoalbum(Main& main) {
  const int i = selectedpicture(main);
  if (i == 0) return;
  const Model& model = main.state().model;
  const picentry& picture = model.piclist[i];

  QStringList rows;
  // The rows follow liblist from 0 through liblast, so the row that asklist returns is the liblist
  // position.
  for (int p = 0; p <= model.liblast; ++p) {
    const libentry& entry = model.liblist[p];
    rows << QString::fromStdString(entry.islib ? "<< Library .. " + entry.name + " >>"
                                               : "   " + entry.name + " .. " + entry.comment);
  }
  const int p = asklist(main, copytitle, rows, false).row;
  // -1 means the list was cancelled.
  if (p < 0 || p > model.liblast) return;
  copypicture(main, picture, p);
}

void copypicture(Main& main, const picentry& picture, int p) {
  const Model& model = main.state().model;
  const libentry& target = model.liblist[p];
  const std::string& t = target.dir;
  if (target.islib)
    return void(main.seam().message("A picture can only be copied into an album. Please choose an album, "
                                     "not a library.",
                                     copytitle));
  if (!changeable(main, p, copytitle)) return;
  std::error_code error;
  // Equal path strings are tested first. equivalent catches other spellings of the same directory,
  // and an error from it counts as not the same.
  if (parentdir(picture.imagefile) == t ||
      std::filesystem::equivalent(parentdir(picture.imagefile), t, error))
    return void(main.seam().message("You can not copy a picture to the same Album. ", copytitle));

  // A file of the same name that holds another picture is never replaced.
  const std::vector<std::string> sources =
      picturefiles(picture, std::span(model.piclist).subspan(1, std::size_t(model.piccount)));
  std::vector<std::string> created;
  for (const std::string& source : sources) {
    const std::string dest = t + "/" + filepart(source);
    // A file already there with identical bytes is accepted. Every file is checked before any is
    // copied, so a refusal leaves the target album as it was.
    if (std::filesystem::exists(dest, error) && !samefilecontent(source, dest)) {
      main.seam().message(QString::fromStdString("There is already another file named " + filepart(source) +
                                                 " in the album " + target.name +
                                                 ". The picture was not copied."),
                          copytitle, ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
      return;
    }
  }

  Problems problems;
  for (const std::string& source : sources) {
    const std::string dest = t + "/" + filepart(source);
    // Only files that did not exist before are recorded, so the undo below never removes a file
    // that was already in the album.
    if (!std::filesystem::exists(dest, error)) created.push_back(dest);
    // The first file that fails stops the loop, and problems keeps its report.
    problems = copypicturefile(source, dest);
    if (!problems.empty()) break;
  }
  if (problems.empty()) {
    // The record points at the copies in the target directory, under the same file names.
    AlbumUpdate added = appendpicture(libraryfile(model, p), t,
                                      {picture.name, picture.comment, t + "/" + filepart(picture.imagefile),
                                       t + "/" + filepart(picture.thumbfile)});
    problems = std::move(added.problems);
    // When the record was added the copy stands; otherwise the code falls through and removes the
    // new files.
    if (added.done) return void(main.report(problems, copytitle));
  }
  // Files made before a failed copy or a failed append are removed.
  for (const std::string& file : created) removefile(file);
  main.report(problems, copytitle);
}

void installPictureOps(Main& main) {
  const std::pair<const char*, void (*)(Main&)> items[] = {
      {"displaypix", displaypix}, {"ephotocmt", ephotocmt}, {"delpix", delpix}, {"cpixtoalbum", cpixtoalbum}};
  for (const auto& [control, handler] : items)
    QObject::connect(main.item(control), &QAction::triggered, &main, [&main, handler] { handler(main); });
}

}  // namespace fotivo
