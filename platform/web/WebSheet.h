#pragma once
// The practice sheet in the browser: the print-ready page (platform/sheet/SheetPage.h) opened
// in a new tab, whose print dialog opens once it has loaded; where the browser blocks the new
// tab, the page is downloaded instead. The paper follows the browser's language (US Letter for
// "en-US" and the like).
namespace web {

void installSheetWriter();

}  // namespace web
