/*
 * Plays a clip in a ClipPlayer inside a local event loop and ends the process with the result.
 * failure starts as the timeout message. A player error replaces it, and a position of at least
 * 200 ms with a frame shown clears it. Either event, or the 30 s timer, quits the loop.
 */
#include "entry/play_check.h"

#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "media/clip_player.h"

namespace fotivo {

void playcheck(const QString& clip) {
  ClipPlayer player(nullptr);
  player.resize(320, 240);
  player.show();
  QEventLoop loop;
  QString failure = "no frame reached the screen within 30 s";
  QObject::connect(player.player(), &QMediaPlayer::errorOccurred, &loop, [&](QMediaPlayer::Error, const QString& why) {
    failure = why;
    loop.quit();
  });
  QObject::connect(player.player(), &QMediaPlayer::positionChanged, &loop, [&](qint64 position) {
    if (position >= 200 && !player.frame().isNull()) {
      failure.clear();
      loop.quit();
    }
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  player.setClip(clip);
  player.play();
  loop.exec();
  if (!failure.isEmpty()) std::cerr << clip.toStdString() << " did not play: " << failure.toStdString() << "\n";
  std::cerr.flush();
  std::_Exit(failure.isEmpty() ? 0 : 1);
}

}  // namespace fotivo
