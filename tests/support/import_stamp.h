// The name a camera or scanner import takes from the clock (stampname). Made before the import,
// it knows the stamp of that minute and, asked afterwards, the stamp of the minute then: the
// import took one of the two, whichever minute it fell in.
#pragma once

#include <QString>
#include <string>

#include "library/import_target.h"

namespace fotivo::test {

class ImportStamp {
 public:
  // The path dir/STAMP.ext that text holds, for either stamp; "" when it holds neither.
  std::string file(const QString& text, const std::string& dir, const std::string& ext) const {
    for (const std::string& stamp : {before_, stampname()}) {
      const std::string path = dir + "/" + stamp + "." + ext;
      if (text.contains(QString::fromStdString(path))) return path;
    }
    return {};
  }

 private:
  std::string before_ = stampname();
};

}  // namespace fotivo::test
