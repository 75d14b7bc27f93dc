// The program's style: the platform's own, except for the picture of the menu bar's overflow
// button, which is drawn here. The base style reads it from an image file, and the first image
// file read loads every image-format plugin: work the first window does not need.
#pragma once

#include <QProxyStyle>

namespace fotivo {

class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace fotivo
