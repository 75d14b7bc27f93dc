// The program with an album of pictures open and the thumbnail strip shown.
#pragma once

#include <QAction>
#include <QImage>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/outline.h"
#include "tests/albums/albums_fixture.h"

namespace fotivo::test {

// An album PICS of n pictures with small thumbnails, opened with the strip shown.
class StripTest : public AlbumsTest {
 protected:
  // thumb draws one picture's thumbnail.
  void open(int n, const std::function<QImage()>& thumb = [] {
    QImage image(80, 60, QImage::Format_RGB888);
    image.fill(Qt::green);
    return image;
  }) {
    std::filesystem::create_directories(libraryDir() / "PICS");
    std::filesystem::create_directories(libraryDir() / "TEMP");
    const std::string dir = libraryDir().string();
    writeFile(libraryDir() / "LIBIDX.IDX", "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n#FALSE#,\"PICS\",\"\",\"" +
                                               dir + "/PICS\"\r\n#FALSE#,\"TEMP\",\"\",\"" + dir + "/TEMP\"\r\n");
    std::string index;
    for (int p = 1; p <= n; ++p) {
      const std::string name = "P" + std::to_string(p);
      thumb().save(QString::fromStdString(path("PICS/" + name + ".THB")), "BMP");
      index += "\"" + name + "\",\"\",\"" + path("PICS/" + name + ".JPG") + "\",\"" + path("PICS/" + name + ".THB") +
               "\"\r\n";
    }
    writeFile(libraryDir() / "PICS" / "PHOTOIDX.IDX", index);
    start();
    main->item("viewthumb")->trigger();
    main->catagory()->setExpanded(1, true);
  }
  QTableWidget* grid() { return main->Grid1(); }
  QString caption(int c) { return grid()->item(1, c)->text(); }
  int selectedColumn() { return grid()->currentColumn(); }
};

}  // namespace fotivo::test
