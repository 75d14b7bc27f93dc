/*
 * Opens the album and picture dialog in scan mode for a scan, and in picture-import mode for any
 * other source, then copies its answer into a PictureNaming.
 */
#include "import/picture_naming.h"

#include "albums/addcatfm.h"
#include "app/main_window.h"
#include "app/modal_seam.h"

namespace fotivo {

std::optional<PictureNaming> askpicturename(Main& main, const QString& title, const std::string& source,
                                            NamingSource kind) {
  const AddcatMode mode = kind == NamingSource::scan ? AddcatMode::scan : AddcatMode::importpicture;
  const std::optional<AddcatAnswer> named = askaddcat(main, {.mode = mode, .title = title, .source = source});
  // A cancelled dialog gives no answer, so nothing is named.
  if (!named) return std::nullopt;
  return PictureNaming{named->name, named->comment, named->picture, named->problem};
}

}  // namespace fotivo
