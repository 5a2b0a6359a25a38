#pragma once
// Everything the game knows about letter n as such (1 = A ... 26 = Z): its character, the
// names of its pictures and voices, where it sits on the tracing stand, and the few things
// one letter does differently from the others.
#include <string>

namespace letters {

constexpr int kLetterCount = 26;
constexpr int kFirstLetter = 1;  // A
constexpr int kLastLetter = 26;  // Z

// The stand shows the alphabet six letters a page; the last page holds only Y and Z.
constexpr int kTilesPerPage = 6;
constexpr int kPageCount = 5;

struct Letter {
    char character = 0;
    // Learning card: how far the word stands from its usual place, in design units (W's
    // "Watermelon" is long and stands further left).
    float wordShiftX = 0;
    // Completion card: the scale of the big letter (W is wide and drawn smaller).
    float cardLetterScale = 1.0f;
    // A letter follows this one: the cards offer a next button (not on Z).
    bool hasNext = true;
    // A letter comes before this one: the learning card offers a previous button (not on A).
    bool hasPrevious = true;
    // The tracing chain ends on a checkpoint that is never placed (J's ninth): the letter is
    // complete once every placed one is reached and that last one has become due.
    bool chainEndsUnplaced = false;
};

// Letter n, or null when n is not 1..26.
const Letter* letter(int n);
// Letter n's character as a one-letter string ("A" for 1); empty when n is not 1..26.
std::string letterText(int n);

// "<stem><n><extension>", n in decimal without leading zeros ("Doted_", 1, ".png" gives
// "Doted_1.png").
std::string numberedFile(const char* stem, int n, const char* extension);

// Letter n's files.
std::string capitalPicture(int n);  // learning card, "capital_<n>.png"
std::string smallPicture(int n);    // learning card, "small_<n>.png"
std::string objectPicture(int n);   // both cards, "Object_<n>.png"
std::string dottedPicture(int n);   // tracing board, "Doted_<n>.png"
std::string tracePicture(int n);    // tracing board, "Trace_<n>.png"
std::string shadowPicture(int n);   // tracing board, "Shadow_<n>.png"
std::string letterVoice(int n);     // "Alphabet_<n>.mp3"
std::string wordVoice(int n);       // "Alphabet_name_<n>.mp3"

// The stand page (1..5) that shows letter n, or 0 when n is not 1..26.
int pageOf(int n);
// The letter on tile k (1..6) of page `page`, or 0 for an empty tile or a page outside 1..5.
int letterOnTile(int page, int k);
// How many tiles of page `page` hold a letter (0 outside 1..5).
int tilesOnPage(int page);
// The page of letter n when n is the first letter of pages 2 to 5, else 0: the pages a
// letter opens on its own when it is reached from the letter before.
int pageStartedBy(int n);

}  // namespace letters
