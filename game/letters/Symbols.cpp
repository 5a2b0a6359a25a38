/*
 * Translates between a symbol's id, its set and its number, and derives texts, keys, picture names
 * and stand pages from them. symbolId and symbolOf are inverses over the valid ids, and the text,
 * key and picture functions first take the id apart with symbolOf, returning an empty string when
 * it fails. The page functions take set and number directly and use 0 for no page or symbol.
 */
#include "game/letters/Symbols.h"

#include "game/letters/LetterCatalogue.h"

namespace letters {
namespace {

// Must stay larger than the biggest set, or the numbers of one set would run into the ids of the
// next.
constexpr int kIdStride = 100;
constexpr int kDigitCount = 10;
// Indexed by the digit itself, not by the symbol number, which is one higher.
constexpr const char* kDigitWords[kDigitCount] = {"zero", "one", "two",   "three", "four",
                                                  "five", "six", "seven", "eight", "nine"};

}  // namespace

SymbolSet symbolSetFrom(int value) {
    switch (value) {
        case 1:
            return SymbolSet::LowerCase;
        case 2:
            return SymbolSet::Digits;
        default:
            return SymbolSet::Capitals;
    }
}

int symbolCount(SymbolSet set) {
    return set == SymbolSet::Digits ? kDigitCount : kLetterCount;
}

const char* setLabel(SymbolSet set) {
    switch (set) {
        case SymbolSet::LowerCase:
            return "abc";
        case SymbolSet::Digits:
            return "123";
        default:
            return "ABC";
    }
}

int symbolId(SymbolSet set, int n) {
    if (n < 1 || n > symbolCount(set)) return 0;
    // Lower-case c is 1 * 100 + 3 = 103; the digit 3 is symbol 4 of its set, so 204.
    return static_cast<int>(set) * kIdStride + n;
}

bool symbolOf(int id, SymbolSet& set, int& n) {
    const int setValue = id / kIdStride;
    const int number = id % kIdStride;
    // An id such as 301 has to be refused here, because symbolSetFrom would turn the unknown set 3
    // into the capitals.
    if (id <= 0 || setValue >= kSymbolSetCount) return false;
    const SymbolSet candidate = symbolSetFrom(setValue);
    // Catches the gaps between sets: 100 leaves number 0, and 211 leaves 11 where there are ten
    // digits.
    if (number < 1 || number > symbolCount(candidate)) return false;
    set = candidate;
    n = number;
    return true;
}

std::string symbolText(int id) {
    SymbolSet set;
    int n = 0;
    if (!symbolOf(id, set, n)) return {};
    switch (set) {
        case SymbolSet::LowerCase:
            return std::string(1, static_cast<char>('a' + n - 1));
        case SymbolSet::Digits:
            return std::string(1, static_cast<char>('0' + digitOf(n)));
        default:
            return letterText(n);
    }
}

std::string symbolKey(int id) {
    SymbolSet set;
    int n = 0;
    if (!symbolOf(id, set, n)) return {};
    switch (set) {
        case SymbolSet::LowerCase:
            return "lower_" + symbolText(id);
        case SymbolSet::Digits:
            return "digit_" + symbolText(id);
        default:
            return letterText(n);
    }
}

std::string symbolPicture(const char* stem, int id) {
    SymbolSet set;
    int n = 0;
    if (!symbolOf(id, set, n)) return {};
    // Capital pictures are numbered while the others carry the key: with stem "Trace_", id 2 gives
    // "Trace_2.png" and id 102 "Trace_lower_b.png".
    if (set == SymbolSet::Capitals) return numberedFile(stem, n, ".png");
    return std::string(stem) + symbolKey(id) + ".png";
}

int pageCount(SymbolSet set) {
    // Rounds up so a part-filled page counts: 26 symbols give 31 / 6 = 5 pages, 10 give 15 / 6 =
    // 2.
    return (symbolCount(set) + kTilesPerPage - 1) / kTilesPerPage;
}

int symbolOnTile(SymbolSet set, int page, int k) {
    if (page < 1 || page > pageCount(set) || k < 1 || k > kTilesPerPage) return 0;
    const int n = kTilesPerPage * (page - 1) + k;
    return n <= symbolCount(set) ? n : 0;
}

int tilesOnPage(SymbolSet set, int page) {
    int count = 0;
    for (int k = 1; k <= kTilesPerPage; ++k)
        if (symbolOnTile(set, page, k) != 0) ++count;
    return count;
}

int pageOfSymbol(SymbolSet set, int n) {
    if (n < 1 || n > symbolCount(set)) return 0;
    return (n - 1) / kTilesPerPage + 1;
}

int pageStartedBySymbol(SymbolSet set, int n) {
    const int page = pageOfSymbol(set, n);
    return page > 1 && symbolOnTile(set, page, 1) == n ? page : 0;
}

int digitOf(int n) {
    return n - 1;
}

const char* digitWord(int digit) {
    return digit >= 0 && digit < kDigitCount ? kDigitWords[digit] : "";
}

}  // namespace letters
