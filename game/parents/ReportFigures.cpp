/*
 * Turns one child's stored counters into the rows, lists and sentences of a report. figuresFor
 * drives the work: it first fills one row per symbol through the small reading functions, and the
 * later steps (practice list, finding counts, closing sentences) work from those rows, so the rows
 * must be complete before any of them runs. Finding counts are read from the store in a second
 * pass and become sentences through foundWords, which joins symbol names with listed. Apart from
 * the constant table of sets, nothing is kept between calls.
 */
#include "game/parents/ReportFigures.h"

#include <algorithm>

#include "game/app/StoredSettings.h"
#include "game/profiles/PlayHistory.h"
#include "game/profiles/ProfileSettings.h"
#include "game/writing/WriteFindings.h"
#include "game/writing/WriteProgress.h"

namespace report {

namespace {

// A write-from-memory result below this is poor.
constexpr int kPoorWriteResult = 60;

// The symbols named in a finding's words.
constexpr std::size_t kFoundSymbolsNamed = 3;

// foundWords picks one of the two templates by the count. Rows are matched to writing::Found by
// position alone, so a kind that is added or moved needs its row in the same place; a missing row
// would leave null pointers here.
struct Words {
    const char* often;  // %s: the symbols
    const char* once;
};
// By writing::Found.
constexpr Words kWords[writing::kFoundKinds] = {
    {"Often starts %s at the bottom (start at the top)", "Started %s at the bottom once"},
    {"Often begins %s in another place", "Began %s in another place once"},
    {"Often draws %s the other way round", "Drew %s the other way round once"},
    {"Often draws the parts of %s in another order", "Drew the parts of %s in another order once"},
    {"Often writes %s with more or fewer strokes", "Wrote %s with more or fewer strokes once"},
    {"Often mirrors %s (common at this age)", "Mirrored %s once (common at this age)"},
    {"The shape of %s needs practice", "The shape of %s needs practice"},
    {"Often writes %s very small", "Wrote %s very small once"},
    {"Often writes %s very large", "Wrote %s very large once"},
    {"Often leaves the lines with %s", "Left the lines with %s once"},
};

// Replaces the first %s by text search, not by printf, so the symbols are copied exactly as they
// are. A template without %s comes back unchanged.
std::string filled(const char* words, const std::string& symbols) {
    std::string out = words;
    const std::size_t at = out.find("%s");
    return at == std::string::npos ? out : out.replace(at, 2, symbols);
}

}  // namespace

std::string listed(const std::vector<std::string>& texts) {
    std::string out;
    // The separator goes in front of each text. With two texts the second is also the last, so it
    // gets " and " and no comma appears; an empty list gives "".
    for (std::size_t k = 0; k < texts.size(); ++k)
        out += (k == 0 ? "" : k + 1 == texts.size() ? " and " : ", ") + texts[k];
    return out;
}

std::string foundWords(const FoundFigure& found) {
    // The kind indexes kWords, so it is checked first; an unknown kind gives an empty sentence.
    if (found.kind < 0 || found.kind >= writing::kFoundKinds) return {};
    const Words& w = kWords[found.kind];
    std::vector<std::string> named = found.symbols;
    // Symbols arrive most often first, so the cut drops the rarest. It works on a copy, and
    // found.symbols keeps the full list.
    if (named.size() > kFoundSymbolsNamed) named.resize(kFoundSymbolsNamed);
    // The count is the total over the symbols: one finding on B and one on D make 2, which already
    // reads "Often".
    return filled(found.count > 1 ? w.often : w.once, listed(named));
}

// SymbolFigure::set is an index into this table, and the row order also decides ties in the
// rankings below.
const std::vector<SymbolSet>& symbolSets() {
    static const std::vector<SymbolSet> sets = {
        {"Capitals", letters::SymbolSet::Capitals},
        {"Small letters", letters::SymbolSet::LowerCase},
        {"Numbers", letters::SymbolSet::Digits},
    };
    return sets;
}

int tracedCount(eng::SettingsStore& child, const std::string& suffix) {
    return stored::get(child, stored::kTracedCount, suffix);
}

int writeLevel(eng::SettingsStore& child, const std::string& suffix) {
    const writing::WriteProgress progress = writing::readWriteProgress(child, suffix);
    // An empty result list is what marks a symbol as never written; the level alone is not taken
    // as proof.
    return progress.lastResults.empty() ? 0 : progress.level;
}

int writeResult(eng::SettingsStore& child, const std::string& suffix) {
    const writing::WriteProgress progress = writing::readWriteProgress(child, suffix);
    if (progress.lastResults.empty()) return 0;
    // Whole-number division gives 0, 33, 66 or 100 for 0 to 3 stars, so kPoorWriteResult falls
    // between one star and two. The clamp keeps an out-of-range stored value inside 0 ... 100.
    return std::clamp(progress.lastResults.back(), 0, 3) * 100 / 3;
}

int misses(eng::SettingsStore& child, const std::string& suffix) {
    return stored::get(child, stored::kMisses, suffix);
}

Figures figuresFor(eng::SettingsStore& child, int today) {
    Figures f;
    const auto& sets = symbolSets();
    for (int s = 0; s < static_cast<int>(sets.size()); ++s) {
        // Symbols count from 1 while sets count from 0. Both numbers go into the row, because the
        // findings loop rebuilds the symbol's key from them.
        for (int n = 1; n <= letters::symbolCount(sets[s].set); ++n) {
            SymbolFigure symbol;
            symbol.set = s;
            symbol.symbol = n;
            const int id = letters::symbolId(sets[s].set, n);
            symbol.text = letters::symbolText(id);
            const std::string suffix = letters::symbolKey(id);
            symbol.stars = tracedCount(child, suffix);
            symbol.writeLevel = writeLevel(child, suffix);
            symbol.writeResult = writeResult(child, suffix);
            symbol.misses = misses(child, suffix);
            // Writing outranks tracing: a symbol with a write level and no stars is still Written.
            symbol.status = symbol.writeLevel > 0 ? Status::Written
                            : symbol.stars > 0    ? Status::Traced
                                                  : Status::NotTried;
            f.symbols.push_back(symbol);
        }
    }

    const int thisWeek = history::weekOf(today);
    // k = 0 is the oldest week. If this week is 2900, the loop reads weeks 2893 ... 2900.
    for (int k = 0; k < kWeeks; ++k)
        f.weeklyStars[k] = stored::get(child, stored::kStarsWeek, thisWeek - (kWeeks - 1) + k);
    for (int k = 0; k < kDays; ++k)
        f.dailyMinutes[k] = stored::get(child, stored::kMinutesDay, today - (kDays - 1) + k);

    // Weakest first: most misses, then the lowest of the poor write results, then the fewest
    // traces; ties keep the table's order. A symbol written well is not weak for its writing.
    std::vector<SymbolFigure> ranked = f.symbols;
    // 101 is above any real result, so symbols that were never written or reached 60 sort behind
    // the poor ones and tie with each other: 33 stays 33, while 66 and 100 both become 101.
    auto poorResult = [](const SymbolFigure& s) {
        return s.writeLevel > 0 && s.writeResult < kPoorWriteResult ? s.writeResult : 101;
    };
    // Each test counts only when the one before ties: 2 misses with a result of 100 still come
    // before 1 miss with a result of 0.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (a.misses != b.misses) return a.misses > b.misses;
        const int aResult = poorResult(a);
        const int bResult = poorResult(b);
        if (aResult != bResult) return aResult < bResult;
        return a.stars < b.stars;
    });
    // The minimum stops resize from adding blank figures to a short list. Symbols without any
    // weakness can fill the places left, so a child who has tried nothing gets the first symbols
    // of the table.
    ranked.resize(std::min<std::size_t>(ranked.size(), kToPractise));
    f.toPractise = ranked;

    // The judge's findings: each kind over every symbol, most often first (the judge's order
    // of importance on ties); a kind's symbols most often first (table order on ties).
    std::vector<FoundFigure> kinds;
    for (int kind = 0; kind < writing::kFoundKinds; ++kind) {
        FoundFigure found;
        found.kind = kind;
        std::vector<std::pair<int, std::string>> bySymbol;
        for (const SymbolFigure& s : f.symbols) {
            const std::string suffix =
                letters::symbolKey(letters::symbolId(sets[s.set].set, s.symbol));
            const int n = writing::foundCount(child, static_cast<writing::Found>(kind), suffix);
            // Skipping zero and negative counts keeps found.count equal to the sum over the
            // symbols that get listed: B 3 times and D twice give 5, with B first.
            if (n <= 0) continue;
            found.count += n;
            bySymbol.emplace_back(n, s.text);
        }
        // A kind that was never found gets no entry, so the list may stay empty and the findings
        // then start with the sentences from the counts.
        if (found.count == 0) continue;
        std::stable_sort(bySymbol.begin(), bySymbol.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [n, text] : bySymbol) found.symbols.push_back(text);
        kinds.push_back(found);
    }
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const FoundFigure& a, const FoundFigure& b) { return a.count > b.count; });
    if (kinds.size() > kFoundShown) kinds.resize(kFoundShown);
    f.found = kinds;
    // Made after sorting and cutting, so the first sentences match f.found entry by entry.
    for (const FoundFigure& found : f.found) f.findings.push_back(foundWords(found));

    int notTried = 0, traced = 0;
    // These point into f.symbols, which must not grow or be reordered while they are in use. Null
    // means that no symbol has a miss or a trace.
    const SymbolFigure* most = nullptr;
    const SymbolFigure* missed = nullptr;
    for (const SymbolFigure& s : f.symbols) {
        if (s.status == Status::NotTried) ++notTried;
        // Despite its name this also counts written symbols; it is the "tried" number in the last
        // sentence.
        if (s.status != Status::NotTried) ++traced;
        // The strict comparison lets the earlier symbol of the table win a tie; the same holds for
        // the misses.
        if (s.stars > 0 && (!most || s.stars > most->stars)) most = &s;
        if (s.misses > 0 && (!missed || s.misses > missed->misses)) missed = &s;
    }
    if (missed)
        f.findings.push_back("Most slips on " + missed->text + " (" +
                             std::to_string(missed->misses) + ")");
    if (most)
        f.findings.push_back("Traced most: " + most->text + " (" + std::to_string(most->stars) +
                             (most->stars == 1 ? " time)" : " times)"));
    // Exactly one of these three sentences closes the list. With 10 symbols of which 3 are tried
    // it reads "3 tried, 7 not tried yet".
    if (notTried == static_cast<int>(f.symbols.size()))
        f.findings.push_back("Nothing traced yet");
    else if (notTried > 0)
        f.findings.push_back(std::to_string(traced) + " tried, " + std::to_string(notTried) +
                             " not tried yet");
    else
        f.findings.push_back("Every symbol tried");
    return f;
}

}  // namespace report
