#pragma once
// Where a practice sheet is saved on the desktop, and on which paper.
#include <string>

namespace sheet_pdf {

enum class Paper { A4, Letter };

// US Letter where the locale's territory uses it (the United States, Canada, Mexico, the
// Philippines and a few countries of Central and South America), else A4. The first set of
// LC_ALL, LC_PAPER, LANG decides, as for every other locale category.
Paper paperForLocale(const char* lcAll, const char* lcPaper, const char* lang);
Paper paperFromEnvironment();

// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else $HOME/Documents. Empty when
// there is no home.
std::string documentsFolder();
// Reads a user-dirs.dirs text: the XDG_DOCUMENTS_DIR value with "$HOME" expanded; empty when
// absent or not an absolute path.
std::string documentsFromUserDirs(const std::string& text, const std::string& home);

}  // namespace sheet_pdf
