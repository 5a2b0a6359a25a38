/*
 * Fills a constant table with one entry per letter and answers lookups by letter number. Letter
 * numbers, pages and tiles count from 1, and 0 stands for no page or no letter. The range check
 * sits in letter(), which letterText and the page functions rely on; its pointers lead into the
 * constant table, so callers neither free nor change them. The file-name functions put n into a
 * pattern without checking it.
 */
#include "game/letters/LetterCatalogue.h"

#include <array>

namespace letters {
namespace {

constexpr std::array<Letter, kLetterCount> makeLetters() {
    std::array<Letter, kLetterCount> table{};
    for (int n = kFirstLetter; n <= kLastLetter; ++n) {
        Letter& l = table[static_cast<std::size_t>(n - 1)];
        l.character = static_cast<char>('A' + n - 1);
        l.hasPrevious = n != kFirstLetter;
        l.hasNext = n != kLastLetter;
    }
    // Entries sit at n - 1, so 'J' - 'A' = 9 is the entry of n = 10.
    Letter& j = table['J' - 'A'];
    j.chainEndsUnplaced = true;
    Letter& w = table['W' - 'A'];
    w.wordShiftX = -30;
    w.cardLetterScale = 0.9f;
    return table;
}

constexpr std::array<Letter, kLetterCount> kLetters = makeLetters();

}  // namespace

const Letter* letter(int n) {
    if (n < kFirstLetter || n > kLastLetter) return nullptr;
    return &kLetters[static_cast<std::size_t>(n - 1)];
}

std::string letterText(int n) {
    const Letter* l = letter(n);
    return l ? std::string(1, l->character) : std::string();
}

std::string numberedFile(const char* stem, int n, const char* extension) {
    return std::string(stem) + std::to_string(n) + extension;
}

std::string capitalPicture(int n) {
    return numberedFile("capital_", n, ".png");
}
std::string smallPicture(int n) {
    return numberedFile("small_", n, ".png");
}
std::string objectPicture(int n) {
    return numberedFile("Object_", n, ".png");
}
std::string dottedPicture(int n) {
    return numberedFile("Doted_", n, ".png");
}
std::string tracePicture(int n) {
    return numberedFile("Trace_", n, ".png");
}
std::string shadowPicture(int n) {
    return numberedFile("Shadow_", n, ".png");
}
std::string letterVoice(int n) {
    return numberedFile("Alphabet_", n, ".mp3");
}
std::string wordVoice(int n) {
    return numberedFile("Alphabet_name_", n, ".mp3");
}

int pageOf(int n) {
    if (!letter(n)) return 0;
    // Counting from zero before dividing keeps a page's last letter on it: 6 gives 5 / 6 + 1 = 1,
    // and 7 gives page 2.
    return (n - 1) / kTilesPerPage + 1;
}

int letterOnTile(int page, int k) {
    if (page < 1 || page > kPageCount || k < 1 || k > kTilesPerPage) return 0;
    const int n = kTilesPerPage * (page - 1) + k;
    // Page 5 spans 25 to 30, so its tile 3 gives 27, which letter() refuses, and the tile counts
    // as empty.
    return letter(n) ? n : 0;
}

int tilesOnPage(int page) {
    int count = 0;
    for (int k = 1; k <= kTilesPerPage; ++k)
        if (letterOnTile(page, k) != 0) ++count;
    return count;
}

int pageStartedBy(int n) {
    const int page = pageOf(n);
    return page > 1 && letterOnTile(page, 1) == n ? page : 0;
}

}  // namespace letters
