#pragma once
// The practice sheet (SheetLayout.h) as a print-ready web page: one page of A4 or US Letter
// (CSS @page), the sheet as inline SVG, the avatar's picture inline as a data: address, and a
// script that opens the print dialog once the page has loaded. Nothing is fetched.
#include <cstdint>
#include <string>
#include <vector>

#include "game/parents/PracticeSheet.h"
#include "platform/sheet/SheetFolder.h"

namespace sheet_pdf {

// `avatarPng` is the avatar picture's file (may be empty: the coloured card alone).
std::string sheetPage(const sheet::Request& request, Paper paper,
                      const std::vector<uint8_t>& avatarPng);
// "ABC Trail practice sheet DATE.html"
std::string sheetPageName(const sheet::Request& request);

}  // namespace sheet_pdf
