/*
 * Lets the user pick a drive and name a new remote library, then creates it. Each time the program
 * shows the dialog, the drive list is refilled. Create checks the name, the target directory and
 * the room left in the known-libraries list, asks the album dialog in library mode for a comment,
 * creates the library and adds its entry to that list. drivefm keeps one instance, which is hidden
 * rather than closed and then shown again.
 */
#include "albums/drivefm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "albums/addcatfm.h"
#include "albums/drives.h"
#include "albums/picture_files.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "library/names.h"
#include "library/index_update.h"
#include "library/remote_entry.h"

namespace fotivo {

Drivefm::Drivefm(Main& main)
    : QDialog(&main),
      main_(main),
      drive1_(new QComboBox(this)),
      rmtdir_(new QLineEdit(this)),
      createrm_(new QPushButton("Create", this)),
      cancelrm_(new QPushButton("Cancel", this)) {
  setObjectName("drivefm");
  setWindowTitle("Drive");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* driveLabel = new QLabel("Select drive to place remote library on.", this);
  auto* nameLabel = new QLabel("Name for remote library. This will be the remote directory name.", this);
  nameLabel->setWordWrap(true);
  drive1_->setObjectName("Drive1");
  drive1_->setAccessibleName(driveLabel->text());
  rmtdir_->setObjectName("rmtdir");
  // Eight characters at most, as the library dialog's label also states.
  rmtdir_->setMaxLength(8);
  rmtdir_->setAccessibleName(nameLabel->text());
  createrm_->setObjectName("Createrm");
  createrm_->setDefault(true);
  cancelrm_->setObjectName("Cancelrm");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(createrm_);
  buttons->addStretch();
  buttons->addWidget(cancelrm_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(driveLabel);
  layout->addWidget(drive1_);
  layout->addWidget(nameLabel);
  layout->addWidget(rmtdir_);
  layout->addLayout(buttons);

  connect(createrm_, &QPushButton::clicked, this, &Drivefm::create);
  // Cancel only hides the dialog; drivefm keeps this instance for the next use.
  connect(cancelrm_, &QPushButton::clicked, this, &Drivefm::hide);
}

void Drivefm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show that the program asks for refills the drives, so restoring a minimized window
  // keeps the user's choice.
  if (!event->spontaneous()) filldrives(*drive1_);
}

void Drivefm::refuse(const QString& text, const QString& title) {
  main_.seam().message(text, title);
  hide();
}

// "Create": the library's directory, its TEMP album and index, and its entry in the list of
// known libraries, which the caller writes when the dialog has closed.
void Drivefm::create() {
  Model& model = main_.state().model;
  const std::string n = rmtdir_->text().toStdString();
  const std::string d = drive1_->currentText().toStdString();
  // For drive "E:" and name "PHOTOS", the library goes to "E:/PHOTOS".
  const std::string p = d + "/" + n;
  if (n.empty()) return refuse("You must provide a name for the Library !", "Missing name");
  // A name that cannot be a directory is corrected in place: the dialog stays open.
  if (const NameProblem problem = checkname(n); problem != NameProblem::none) {
    main_.seam().message(QString::fromStdString(nameproblemtext(problem)), "Name not allowed");
    return;
  }
  std::error_code error;
  // With an error code, exists throws nothing and answers false when it cannot check the path.
  if (std::filesystem::exists(p, error)) return refuse("You must provide a unique for the Library !", "Name in use");
  if (model.rmtlast + 1 >= rmtcapacity)
    return refuse(QString("The list of known libraries is full: it holds %1 entries.").arg(rmtcapacity),
                  "Create library");

  // Library mode shows the name disabled and starts with an empty comment; only the comment is
  // taken back.
  const std::optional<AddcatAnswer> described =
      askaddcat(main_, {.mode = AddcatMode::library, .title = "Create library", .name = QString::fromStdString(n)});
  if (!described) return hide();

  const std::string c = described->comment;
  if (main_.report(createlibrary(p, n, c), "Create library")) {
    // When addremote refuses, the problem is reported against the remote index file in homedir,
    // after the library already exists on disk.
    const RemoteUpdate known = updateremote(model.homedir, [&](Model& list) -> Problems {
      if (addremote(list, remoteentry(d, n, c))) return {};
      return {{model.homedir + remoteidxname,
               "The list of known libraries is full: the library " + p + " was created but not added to it."}};
    });
    main_.report(known.problems, "Create library");
    main_.remoteload();
  }
  hide();
}

Drivefm& drivefm(Main& main) {
  static QPointer<Drivefm> dialog;
  // A new dialog is made when the last one was destroyed or belongs to another main window.
  if (!dialog || dialog->parent() != &main) dialog = new Drivefm(main);
  return *dialog;
}

}  // namespace fotivo
