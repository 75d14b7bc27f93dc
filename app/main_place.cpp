// The main window's size and place, kept when the program ends and taken again at the next
// start, fitted to the screen it falls on.
#include <QGuiApplication>
#include <QScreen>

#include "app/main_layout.h"
#include "app/main_window.h"
#include "library/window_place.h"

namespace fotivo {

void Main::restoreplace() {
  const std::string configdir = userconfigdir();
  if (configdir.empty()) return;
  const WindowPlaceFile kept = loadwindowplace(configdir);
  if (!kept.exists) return;
  QRect place(kept.place.left, kept.place.top, kept.place.width, kept.place.height);
  const QScreen* screen = QGuiApplication::screenAt(place.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect room = screen->availableGeometry();
    place.setSize(place.size().boundedTo(room.size()));
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.left() + room.width() - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.top() + room.height() - place.height())));
  }
  place.setSize(place.size().expandedTo(minimumSize()));
  setGeometry(place);
  if (kept.place.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void Main::keepplace() {
  const std::string configdir = userconfigdir();
  QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  if (configdir.empty() || !normal.isValid()) return;
  // Kept as with the strip hidden, as the next start shows the window.
  if (outerHeight_ > stripHiddenHeight) normal.setHeight(normal.height() - stripBand);
  report(savewindowplace(configdir, {normal.left(), normal.top(), normal.width(), normal.height(), isMaximized()}),
         "Window size and place");
}

}  // namespace fotivo
