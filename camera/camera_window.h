// The camera download window: opens the camera session, lists the camera's status, shows a
// picture's information and thumbnail, and saves pictures into the import album.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>
#include <string_view>

#include "camera/bridge_binding.h"
#include "camera/camera_session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace fotivo {

class Main;

class CameraWindow : public QDialog {
  Q_OBJECT

 public:
  CameraWindow(Main& main, BridgeBinding& bridge);

  QListWidget* List1() const { return list1_; }
  QLineEdit* pctr() const { return pctr_; }
  QScrollBar* VScroll1() const { return vscroll1_; }
  QLabel* Picture1() const { return picture1_; }
  QPushButton* Command1() const { return command1_; }  // "View Picture"
  QPushButton* Command2() const { return command2_; }  // "Exit import"
  QPushButton* Command3() const { return command3_; }  // "Save Picture"
  QPushButton* saveall() const { return saveall_; }    // "Save All..."
  const QImage& thumbnail() const { return thumbnail_; }
  int camselect1() const { return session_.selector1(); }

  // Opens the driver and the camera and reads the status; false (after telling the user)
  // when the window must not be shown. Does nothing while a session is open.
  bool activate();
  bool getcamdata();
  bool getphotodata();
  void savePicture();
  // Every picture of the camera, or the new ones only, into the import album as a batch.
  void saveAll();
  void exitImport();
  // Closes an open session: camera, then driver; results ignored.
  void closeSession();

 protected:
  void reject() override;  // the window frame's close acts as "Exit import"

 private:
  // Runs a session call; a library or export that cannot be bound is told and closes the window.
  template <typename Call>
  bool withBridge(Call call);
  // The steps of "Save Picture": the picture transferred as it is stored (as JPEG, or in native
  // form with its JPEG copy), written at path; then named by the user and stored in the import
  // album at temp, directory dir.
  bool describeForSave();
  bool transferPicture();
  bool writePicture(const std::string& path, std::string_view data);
  void storeNamed(const std::string& path, const std::string& copy, int temp, const std::string& dir);
  void drawThumbnail();
  void fail(const QString& text);

  Main& main_;
  CameraSession session_;
  QListWidget* list1_;
  QLineEdit* pctr_;
  QScrollBar* vscroll1_;
  QLabel* picture1_;
  QPushButton* command1_;
  QPushButton* command2_;
  QPushButton* command3_;
  QPushButton* saveall_;
  QImage thumbnail_;
  int16_t curpicture_ = 1;
  int16_t picturestaken_ = 0;
};

}  // namespace fotivo
