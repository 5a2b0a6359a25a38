// The letter catalogue on its own: characters, the stand's pages and tiles, the letters that
// differ from the rest, and that every file it names is in the asset pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/letters/LetterCatalogue.h"
#include "game/tracing/LetterData.h"

namespace tracing_test {
namespace {

// Checks the catalogue's lookups against written-out values, then against one another, and finally
// against the tracing rows and the files on disk. No scene is launched; the tests call plain
// functions with a letter number counted from 1, or with a page and a tile. The mapping is tested
// in both directions, from letter to page and from page and tile back to letter, so that neither
// can drift alone. Numbers outside the range must give null, an empty string or 0, which callers
// can tell from real entries because those start at 1.
TEST(LetterCatalogue, CharactersPagesAndTiles) {
    // The rows take both ends of each page: with six tiles a page, S is 3 * 6 + 1 = 19 and X is 3
    // * 6 + 6 = 24. A has startsPage 0 although it is first on page 1; only G, M, S and Y report a
    // page they start.
    const struct {
        int n;
        char character;
        int page, tile, startsPage;
    } cases[] = {
        {1, 'A', 1, 1, 0},  {6, 'F', 1, 6, 0},  {7, 'G', 2, 1, 2},  {12, 'L', 2, 6, 0},
        {13, 'M', 3, 1, 3}, {18, 'R', 3, 6, 0}, {19, 'S', 4, 1, 4}, {24, 'X', 4, 6, 0},
        {25, 'Y', 5, 1, 5}, {26, 'Z', 5, 2, 0},
    };
    for (const auto& c : cases) {
        ASSERT_NE(letters::letter(c.n), nullptr) << c.n;
        EXPECT_EQ(letters::letter(c.n)->character, c.character) << c.n;
        EXPECT_EQ(letters::letterText(c.n), std::string(1, c.character));
        EXPECT_EQ(letters::pageOf(c.n), c.page) << c.n;
        EXPECT_EQ(letters::letterOnTile(c.page, c.tile), c.n) << c.n;
        EXPECT_EQ(letters::pageStartedBy(c.n), c.startsPage) << c.n;
    }
}

TEST(LetterCatalogue, EveryLetterHasOneTileAndEveryTileOneLetter) {
    // One extra element lets the letter number be the index; element 0 stays unused.
    int seen[letters::kLetterCount + 1] = {};
    for (int page = 1; page <= letters::kPageCount; ++page) {
        int filled = 0;
        for (int k = 1; k <= letters::kTilesPerPage; ++k) {
            const int n = letters::letterOnTile(page, k);
            // Zero marks a blank tile, as on tiles 3 to 6 of the last page.
            if (n == 0) continue;
            ++filled;
            // Must be fatal and come before the count, because n indexes the array.
            ASSERT_TRUE(n >= 1 && n <= letters::kLetterCount);
            ++seen[n];
            EXPECT_EQ(letters::pageOf(n), page) << n;
        }
        // Ties the separately reported tile count to the tiles that really hold a letter.
        EXPECT_EQ(filled, letters::tilesOnPage(page)) << "page " << page;
    }
    // A count of 0 would be a letter with no tile, 2 a letter shown twice.
    for (int n = 1; n <= letters::kLetterCount; ++n) EXPECT_EQ(seen[n], 1) << n;
    // Four full pages hold 24 of the 26 letters, which leaves two.
    EXPECT_EQ(letters::tilesOnPage(5), 2);
}

TEST(LetterCatalogue, OutsideTheAlphabetThereIsNothing) {
    // 0 and 27 are the nearest numbers outside the range, where an off-by-one would show.
    for (int n : {0, -1, 27, 1000}) {
        EXPECT_EQ(letters::letter(n), nullptr) << n;
        EXPECT_EQ(letters::letterText(n), "") << n;
        EXPECT_EQ(letters::pageOf(n), 0) << n;
        EXPECT_EQ(letters::pageStartedBy(n), 0) << n;
    }
    // Covers a bad page, a tile outside 1 to 6, and the blank tiles of page 5. The first element
    // names std::pair because the type of the braced list is deduced from it.
    for (const auto& [page, k] : {std::pair{0, 1}, {6, 1}, {-1, 1}, {1, 0}, {1, 7}, {5, 3}, {5, 6}})
        EXPECT_EQ(letters::letterOnTile(page, k), 0) << page << "/" << k;
    EXPECT_EQ(letters::tilesOnPage(0), 0);
    EXPECT_EQ(letters::tilesOnPage(6), 0);
}

// A, J, W and Z are the letters that differ; every other letter has the plain entry.
TEST(LetterCatalogue, OnlyTheExceptionsDiffer) {
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        // Dereferenced unchecked, which relies on every number from 1 to kLetterCount having an
        // entry.
        const letters::Letter& l = *letters::letter(n);
        EXPECT_EQ(l.hasPrevious, l.character != 'A') << l.character;
        EXPECT_EQ(l.hasNext, l.character != 'Z') << l.character;
        EXPECT_EQ(l.chainEndsUnplaced, l.character == 'J') << l.character;
        EXPECT_EQ(l.wordShiftX, l.character == 'W' ? -30.0f : 0.0f) << l.character;
        EXPECT_EQ(l.cardLetterScale, l.character == 'W' ? 0.9f : 1.0f) << l.character;
    }
}

// The tracing rows and the catalogue tell the same letter, and an unplaced chain end is
// exactly one checkpoint past the placed ones.
TEST(LetterCatalogue, AgreesWithTheTracingRows) {
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        const tracing::LetterSlot* slot = tracing::letterSlot(n);
        ASSERT_NE(slot, nullptr) << n;
        const letters::Letter& l = *letters::letter(n);
        EXPECT_EQ(slot->letter, l.character) << n;
        // For J the chain is one longer than its placed checkpoints; for every other letter the
        // two are equal.
        EXPECT_EQ(slot->chainLength, slot->placedCount + (l.chainEndsUnplaced ? 1 : 0))
            << l.character;
    }
}

// Numbers are not zero-padded, and the prefixes differ in their capitals, which matters on a
// case-sensitive file system.
TEST(LetterCatalogue, FileNames) {
    EXPECT_EQ(letters::capitalPicture(1), "capital_1.png");
    EXPECT_EQ(letters::smallPicture(26), "small_26.png");
    EXPECT_EQ(letters::objectPicture(10), "Object_10.png");
    EXPECT_EQ(letters::dottedPicture(3), "Doted_3.png");
    EXPECT_EQ(letters::tracePicture(12), "Trace_12.png");
    EXPECT_EQ(letters::shadowPicture(7), "Shadow_7.png");
    EXPECT_EQ(letters::letterVoice(5), "Alphabet_5.mp3");
    EXPECT_EQ(letters::wordVoice(23), "Alphabet_name_23.mp3");
}

TEST(LetterCatalogue, EveryFileItNamesIsInThePack) {
    namespace fs = std::filesystem;
    using Name = std::string (*)(int);
    // A new name function is checked against the pack only once it is added here, and it must take
    // an int and return a std::string to fit the array.
    const Name names[] = {letters::capitalPicture, letters::smallPicture, letters::objectPicture,
                          letters::dottedPicture,  letters::tracePicture, letters::shadowPicture,
                          letters::letterVoice,    letters::wordVoice};
    // Eight names for each of 26 letters make 208 lookups; the checks are not fatal, so one run
    // lists every missing file.
    for (int n = 1; n <= letters::kLetterCount; ++n)
        for (Name name : names)
            EXPECT_TRUE(fs::is_regular_file(fs::path(ABC_ASSET_DIR) / name(n))) << name(n);
}

}  // namespace
}  // namespace tracing_test
