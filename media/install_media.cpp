/*
 * Connects the main window's media items, found by control name, to their handlers, then installs
 * the help key.
 */
#include <QAction>

#include "app/main_window.h"
#include "media/acquire.h"
#include "media/help_window.h"
#include "media/media.h"

namespace fotivo {

void installMedia(Main& main) {
  const struct {
    const char* control;
    void (*handler)(Main&);
  } items[] = {
      {"viewprintpix", viewprintpix}, {"fullscreen", fullscreen}, {"cpytoclip", cpytoclip}, {"editpix", editpix},
      {"exportpix", exportpix},       {"setpicedit", setpicedit}, {"About", About},
      {"helpcontent", helpcontent},   {"seltwain", seltwain},     {"Aquire", Aquire},
  };
  // Each connection keeps its own copy of the handler pointer, so the local table need not outlive
  // this function.
  for (const auto& item : items)
    QObject::connect(main.item(item.control), &QAction::triggered, &main,
                     [&main, handler = item.handler] { handler(main); });
  installhelpkey(main);
}

}  // namespace fotivo
