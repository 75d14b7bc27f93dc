/*
 * Plays one clip in a black widget: a video area above a bar of play button, seek slider, time
 * label and sound toggle. Signal connections keep the bar in step with the media player. setClip
 * loads a clip paused at its start, and ended() tells the owner when playback reaches the end.
 */
#include "media/clip_player.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>

#include "pictures/video.h"

namespace fotivo {

// Negative times are shown as 0.
QString cliptime(qint64 milliseconds) {
  return QString::fromStdString(pictures::duration_text(std::uint64_t(std::max<qint64>(milliseconds, 0))));
}

ClipPlayer::ClipPlayer(QWidget* parent)
    : QWidget(parent),
      player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)),
      video_(new QVideoWidget(this)),
      play_(new QToolButton(this)),
      sound_(new QToolButton(this)),
      seek_(new QSlider(Qt::Horizontal, this)),
      time_(new QLabel(this)) {
  setObjectName("clipplayer");
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  play_->setObjectName("play");
  play_->setAccessibleName(tr("Play"));
  sound_->setObjectName("sound");
  // Checked means sound on; the player starts unmuted.
  sound_->setCheckable(true);
  sound_->setChecked(true);
  sound_->setAccessibleName(tr("Sound"));
  sound_->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  seek_->setObjectName("seek");
  seek_->setAccessibleName(tr("Position in the clip"));
  time_->setObjectName("time");
  // The window keeps the keys: Space plays and pauses, the arrows step to the next item.
  for (QWidget* control : std::initializer_list<QWidget*>{play_, sound_, seek_, video_})
    control->setFocusPolicy(Qt::NoFocus);

  // Without an audio output the player plays no sound.
  player_->setAudioOutput(audio_);
  player_->setVideoOutput(video_);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(play_);
  bar->addWidget(seek_, 1);
  bar->addWidget(time_);
  bar->addWidget(sound_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(video_, 1);
  layout->addLayout(bar);

  connect(play_, &QToolButton::clicked, this, &ClipPlayer::toggle);
  connect(sound_, &QToolButton::toggled, this, [this](bool on) {
    audio_->setMuted(!on);
    sound_->setIcon(style()->standardIcon(on ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
  });
  // Moves the clip only while the user drags the slider, not on every programmatic setValue.
  connect(seek_, &QSlider::sliderMoved, player_, &QMediaPlayer::setPosition);
  connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    // The slider counts milliseconds, so its range is the clip's duration.
    seek_->setRange(0, int(duration));
    showTime();
  });
  connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
    // Left alone while the user holds the slider, so playback does not pull it from under the
    // pointer.
    if (!seek_->isSliderDown()) seek_->setValue(int(position));
    showTime();
  });
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
    const bool on = state == QMediaPlayer::PlayingState;
    play_->setIcon(style()->standardIcon(on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setAccessibleName(on ? tr("Pause") : tr("Play"));
  });
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // Only the end of the media counts; a pause or stop does not signal.
    if (status == QMediaPlayer::EndOfMedia) emit ended();
  });
  play_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  showTime();
}

// Stops playback before the child widgets and outputs are destroyed.
ClipPlayer::~ClipPlayer() { player_->stop(); }

void ClipPlayer::setClip(const QString& file) {
  player_->stop();
  // An empty QUrl clears the source, so a stopped player holds no file.
  player_->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
  seek_->setValue(0);
  showTime();
}

void ClipPlayer::play() { player_->play(); }

void ClipPlayer::pause() { player_->pause(); }

void ClipPlayer::toggle() { playing() ? pause() : play(); }

bool ClipPlayer::playing() const { return player_->playbackState() == QMediaPlayer::PlayingState; }

QImage ClipPlayer::frame() const { return video_->videoSink()->videoFrame().toImage(); }

void ClipPlayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) return toggle();
  // Ignored keys go to the parent window.
  event->ignore();
}

void ClipPlayer::showTime() { time_->setText(cliptime(player_->position()) + " / " + cliptime(player_->duration())); }

}  // namespace fotivo
