// A clip played over the item it belongs to: play and pause (Space, or its button), a seek
// bar, the time and sound on and off below the video. Keys other than Space go on to the
// window it lies in, which steps to the next item with the arrow keys.
#pragma once

#include <QImage>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace fotivo {

class ClipPlayer : public QWidget {
  Q_OBJECT

 public:
  explicit ClipPlayer(QWidget* parent);
  ~ClipPlayer() override;

  // The clip to play, paused at its start; an empty file stops and forgets it.
  void setClip(const QString& file);
  void play();
  void pause();
  // Plays a paused clip, pauses a playing one.
  void toggle();
  bool playing() const;

  // The frame on the screen; null before the first has come.
  QImage frame() const;

  QMediaPlayer* player() const { return player_; }
  QToolButton* playButton() const { return play_; }
  QToolButton* soundButton() const { return sound_; }
  QSlider* seekBar() const { return seek_; }
  QLabel* timeLabel() const { return time_; }

 signals:
  // The clip played to its end.
  void ended();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showTime();

  QMediaPlayer* player_;
  QAudioOutput* audio_;
  QVideoWidget* video_;
  QToolButton *play_, *sound_;
  QSlider* seek_;
  QLabel* time_;
};

// A clip's position or length as the time under it shows it: "0:07", "1:02:03".
QString cliptime(qint64 milliseconds);

}  // namespace fotivo
