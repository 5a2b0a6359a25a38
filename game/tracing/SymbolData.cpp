/*
 * Looks up a symbol's tracing slot and paths, taking capitals from the letter lookups and the
 * other sets from symbolTracingTable; an id that symbolOf rejects yields null.
 */
#include "game/tracing/SymbolData.h"

namespace tracing {

const LetterSlot* symbolSlot(int id) {
    letters::SymbolSet set;
    int n = 0;
    // `set` starts uninitialised, so it is read only after symbolOf succeeds.
    if (!letters::symbolOf(id, set, n)) return nullptr;
    if (set == letters::SymbolSet::Capitals) return letterSlot(n);
    const SymbolTracing* t = symbolTracingTable(set, n);
    return t ? &t->slot : nullptr;
}

const LetterPaths* symbolPaths(letters::SymbolSet set, int n) {
    if (set == letters::SymbolSet::Capitals) return letterPaths(n);
    const SymbolTracing* t = symbolTracingTable(set, n);
    return t ? &t->paths : nullptr;
}

const LetterPaths* symbolPaths(int id) {
    letters::SymbolSet set;
    int n = 0;
    if (!letters::symbolOf(id, set, n)) return nullptr;
    return symbolPaths(set, n);
}

}  // namespace tracing
