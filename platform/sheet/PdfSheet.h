#pragma once
// The practice sheet (SheetLayout.h) as a one-page PDF, drawn with cairo.
#include <string>

#include "game/parents/PracticeSheet.h"
#include "platform/sheet/SheetFolder.h"
#include "platform/sheet/SheetLayout.h"

namespace sheet_pdf {

// Writes the sheet to `path`, a new file (an existing one is never replaced); pictures are
// read from `assetFolder`. Page size A4 (595 x 842 pt) or US Letter (612 x 792 pt).
sheet::Result writePdf(const sheet::Request& request, const std::string& path, Paper paper,
                       const std::string& assetFolder);

// Saves under the documents folder as "ABC Trail practice sheet DATE.pdf" (" 2", " 3" ...
// when that name is taken), creating the folder if needed, on the locale's paper.
sheet::Result saveToDocuments(const sheet::Request& request, const std::string& assetFolder);

}  // namespace sheet_pdf
