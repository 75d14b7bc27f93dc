/*
 * Lets the user pick a drive, browse its directories in a tree backed by a file system model, and
 * attach the library whose index lies in the chosen directory. The chosen directory is kept in
 * path_. A click in the tree sets it, setPath sets it, and driveChanged resets it to the drive's
 * root. attach acts on path_ only when it is not a drive root and holds the index file, and hides
 * the dialog either way. drivelist keeps a single dialog for each Main and makes it again when
 * that dialog is gone.
 */
#include "albums/drivelist.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "albums/drives.h"
#include "albums/remote_libraries.h"
#include "app/main_window.h"
#include "library/directory.h"
#include "library/model.h"

namespace fotivo {
namespace {

// Whether dir holds a file that the file system names exactly "LIBIDX.IDX".
bool holdslibraryindex(const std::string& dir) {
  // libidxname + 1 skips the first character of libidxname, which attach keeps when it appends
  // libidxname to the directory, so the bare file name is compared. A directory entry of that name
  // counts only if it is a file.
  for (const DirectoryEntry& entry : listdirectory(dir, "").entries)
    if (entry.name == libidxname + 1 && entry.kind == PathKind::file) return true;
  return false;
}

}  // namespace

Drivelist::Drivelist(Main& main)
    : QDialog(&main),
      main_(main),
      drive1_(new QComboBox(this)),
      dir1_(new QTreeView(this)),
      dirs_(new QFileSystemModel(this)),
      command1_(new QPushButton("Attach", this)),
      command2_(new QPushButton("Cancel", this)) {
  setObjectName("drivelist");
  setWindowTitle("Drive List");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(420, 380);
  auto* driveLabel = new QLabel("Select drive:", this);
  auto* dirLabel = new QLabel("Open library directory", this);
  drive1_->setObjectName("Drive1");
  drive1_->setAccessibleName(driveLabel->text());
  dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  dir1_->setObjectName("Dir1");
  dir1_->setAccessibleName(dirLabel->text());
  dir1_->setModel(dirs_);
  // Only the name column shows; the model's other columns are hidden.
  for (int column = 1; column < dirs_->columnCount(); ++column) dir1_->hideColumn(column);
  dir1_->setHeaderHidden(true);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);
  command2_->setObjectName("Command2");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command1_);
  buttons->addStretch();
  buttons->addWidget(command2_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(driveLabel);
  layout->addWidget(drive1_);
  layout->addWidget(dirLabel);
  layout->addWidget(dir1_);
  layout->addLayout(buttons);

  // Choosing another drive re-roots the tree and resets path_ to that drive's root.
  connect(drive1_, &QComboBox::currentIndexChanged, this, &Drivelist::driveChanged);
  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { path_ = dirs_->filePath(index).toStdString(); });
  connect(command1_, &QPushButton::clicked, this, &Drivelist::attach);
  connect(command2_, &QPushButton::clicked, this, &Drivelist::hide);
}

void Drivelist::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as restoring a minimized window, leave the drive
  // list and path_ as they were.
  if (event->spontaneous()) return;
  // The blocker keeps filldrives from firing driveChanged as items are added, which would
  // overwrite a path_ given by setPath.
  const QSignalBlocker block(drive1_);
  filldrives(*drive1_);
  // With no directory chosen yet, the tree is rooted at the drive now selected.
  if (path_.empty()) driveChanged();
}

void Drivelist::setPath(const std::string& path) {
  path_ = path;
  // setCurrentIndex only highlights the row and emits no clicked signal, so path_ is set directly
  // on the line above.
  dir1_->setCurrentIndex(dirs_->index(QString::fromStdString(path)));
}

// A new drive shows its own directory.
void Drivelist::driveChanged() {
  const QString drive = drive1_->currentText();
  dir1_->setRootIndex(dirs_->setRootPath(drive));
  path_ = drive.toStdString();
}

void Drivelist::attach() {
  const std::string q = path_;
  // A drive root or a directory without the index file is ignored, but the dialog still hides.
  if (!q.empty() && !isdriveroot(q) && holdslibraryindex(q)) attachlibrary(main_, q + libidxname);
  hide();
}

Drivelist& drivelist(Main& main) {
  static QPointer<Drivelist> dialog;
  // The QPointer becomes null once the dialog is deleted, and then a new one is made; a dialog
  // whose parent is another Main is also replaced.
  if (!dialog || dialog->parent() != &main) dialog = new Drivelist(main);
  return *dialog;
}

}  // namespace fotivo
