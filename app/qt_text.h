// The program's strings are UTF-8 std::string; Qt's widgets take QString.
#pragma once

#include <QString>
#include <string>

namespace fotivo {

inline QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace fotivo
