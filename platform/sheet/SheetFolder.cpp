/*
 * Picks the paper size and the documents folder from environment variables. paperFromEnvironment
 * and documentsFolder read the environment, while paperForLocale and documentsFromUserDirs work
 * only on the values they are given. An empty variable counts as unset throughout. The folder is
 * only looked up here, not created.
 */
#include "platform/sheet/SheetFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sheet_pdf {

namespace {

const char* nonEmpty(const char* s) {
    return s && *s ? s : nullptr;
}

}  // namespace

Paper paperForLocale(const char* lcAll, const char* lcPaper, const char* lang) {
    const char* chosen = nonEmpty(lcAll) ? lcAll : nonEmpty(lcPaper) ? lcPaper : lang;
    if (!nonEmpty(chosen)) return Paper::A4;
    std::string locale = chosen;
    // language_TERRITORY.codeset@modifier
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return Paper::A4;
    // "en_US.UTF-8" gives "US" and so Letter; "de_DE" gives "DE" and falls through to A4.
    std::string territory = locale.substr(underscore + 1, 2);
    for (const char* letterCountry :
         {"US", "CA", "MX", "PH", "CL", "CO", "VE", "GT", "CR", "PA", "DO", "PR", "SV", "NI"})
        if (territory == letterCountry) return Paper::Letter;
    return Paper::A4;
}

Paper paperFromEnvironment() {
    return paperForLocale(std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG"));
}

std::string documentsFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/a", "$HOME/Docs" becomes "/home/a/Docs"; 5 is the length of "$HOME".
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // The first line with the key decides, even when its path is relative. The empty result
        // then sends documentsFolder on to $HOME/Documents.
        return value.starts_with("/") ? value : std::string();
    }
    return {};
}

std::string documentsFolder() {
    if (const char* dir = nonEmpty(std::getenv("XDG_DOCUMENTS_DIR")); dir && *dir == '/')
        return dir;
    const char* home = nonEmpty(std::getenv("HOME"));
    if (!home) return {};
    const char* config = nonEmpty(std::getenv("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME is treated like an unset one.
    const std::string dirsFile =
        (config && *config == '/' ? std::string(config) : std::string(home) + "/.config") +
        "/user-dirs.dirs";
    std::ifstream in(dirsFile);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        const std::string found = documentsFromUserDirs(text.str(), home);
        if (!found.empty()) return found;
    }
    return std::string(home) + "/Documents";
}

}  // namespace sheet_pdf
