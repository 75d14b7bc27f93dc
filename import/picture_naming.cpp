#include "import/picture_naming.h"

#include "albums/addcatfm.h"
#include "app/main_window.h"
#include "app/modal_seam.h"

namespace fotivo {

std::optional<PictureNaming> askpicturename(Main& main, const QString& title, const std::string& source,
                                            NamingSource kind) {
  ProgramState& state = main.state();
  Addcatfm& dialog = addcatfm(main);
  // The dialog reads what it shows from the program's state, as every caller of it does.
  state.importsrc = source;
  dialog.setWindowTitle(title);
  state.dlgmode = kind == NamingSource::scan ? 6 : 3;
  state.dlgok = false;
  main.seam().showModal(dialog);
  if (!state.dlgok) return std::nullopt;
  return PictureNaming{dialog.name(), dialog.comment(), dialog.picture()};
}

}  // namespace fotivo
