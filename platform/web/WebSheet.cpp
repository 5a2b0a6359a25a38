#include "platform/web/WebSheet.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "platform/sheet/SheetPage.h"

extern "C" {
// 1 when the page opened in a new tab, 2 when it was downloaded, 0 when neither could be done.
int abc_open_sheet(const char* html, const char* name);
// navigator.language as a malloc'd UTF-8 copy (the caller frees it), or null.
char* abc_browser_language();
}

namespace web {

namespace {

std::string browserLanguage() {
    char* raw = abc_browser_language();
    if (!raw) return {};
    std::string language = raw;
    std::free(raw);
    // "en-US" is the browser's way of writing the locale "en_US".
    for (char& c : language)
        if (c == '-') c = '_';
    return language;
}

}  // namespace

void installSheetWriter() {
    sheet::setWriter([](const sheet::Request& request) {
        sheet::Result result;
        std::vector<uint8_t> png;
        if (!request.avatarPicture.empty())
            eng::director().assets().read(request.avatarPicture, png);
        const std::string language = browserLanguage();
        const sheet_pdf::Paper paper =
            sheet_pdf::paperForLocale(nullptr, nullptr, language.c_str());
        const std::string name = sheet_pdf::sheetPageName(request);
        const int how =
            abc_open_sheet(sheet_pdf::sheetPage(request, paper, png).c_str(), name.c_str());
        result.ok = how != 0;
        result.path = how == 1 ? "opened to print: " + name : name;
        if (!result.ok) result.error = "the browser could neither open nor save the page";
        return result;
    });
}

}  // namespace web
