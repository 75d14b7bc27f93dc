// A batch import as the user sees it: a progress dialog "n of N" with the picture in hand and
// Cancel, while the work runs beside the main window, which keeps redrawing; then one message
// with the report, and the album as it now is.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "import/batch.h"

namespace fotivo {

class Main;

// Imports source's pictures into the album at liblist position album; returns the report
// after telling it under title, in the words of text.
BatchReport importbatch(Main& main, BatchSource& source, int album, bool newonly, const QString& title,
                        const std::function<std::string(const BatchReport&)>& text = reporttext);

}  // namespace fotivo
