#pragma once
// The symbol sets the tracing mode offers: the capitals, the lower-case letters and the
// digits. A symbol is its set and its number n within the set (capitals and lower case:
// 1 = A/a ... 26 = Z/z; digits: 1 = 0 ... 10 = 9). Where one integer must name a symbol of any
// set (the checkpoint chain, careful tracing, the traced counts) it is its id: a capital's id
// is its letter number itself, so everything written for the capitals reads the same ids as
// before; lower case are 101 ... 126, digits 201 ... 210.
#include <string>

namespace letters {

enum class SymbolSet : int { Capitals = 0, LowerCase = 1, Digits = 2 };
constexpr int kSymbolSetCount = 3;

// The set stored as `value` ("TracingSet": 0, 1, 2); anything else reads as the capitals.
SymbolSet symbolSetFrom(int value);
// The symbols of `set`: 26, 26, 10.
int symbolCount(SymbolSet set);
// The tab label of `set`: "ABC", "abc", "123".
const char* setLabel(SymbolSet set);

// The id of symbol n of `set`, or 0 when n is outside the set.
int symbolId(SymbolSet set, int n);
// The set and number of symbol `id`; false (and nothing written) for an id of no symbol.
bool symbolOf(int id, SymbolSet& set, int& n);

// The symbol's text for labels and logs: "A", "b", "3"; empty for an id of no symbol.
std::string symbolText(int id);
// The suffix of the symbol's stored keys and picture names: capitals their letter ("A"),
// "lower_a", "digit_3"; empty for an id of no symbol.
std::string symbolKey(int id);
// Symbol `id`'s tracing pictures: a capital's "<stem><n>.png" as before, the others
// "<stem><key>.png" ("Doted_lower_a.png"); empty for an id of no symbol.
std::string symbolPicture(const char* stem, int id);

// The stand of `set`: six tiles a page; the last page holds what is left (Y Z; 6 7 8 9).
int pageCount(SymbolSet set);
// The symbol number on tile k (1..6) of page `page` of `set`, or 0 for an empty tile.
int symbolOnTile(SymbolSet set, int page, int k);
int tilesOnPage(SymbolSet set, int page);
int pageOfSymbol(SymbolSet set, int n);
// The page of symbol n when n is the first symbol of a page after the first, else 0.
int pageStartedBySymbol(SymbolSet set, int n);

// Digits: the digit of symbol n (n - 1), its word ("three").
int digitOf(int n);
const char* digitWord(int digit);

}  // namespace letters
