// The practice sheet: from the report, a one-page PDF under the documents folder on the
// locale's paper, one block per letter to practise, read back with poppler's tools; a second
// sheet of the day never replaces the first; a folder that cannot be written says so.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ProfilesFixture.h"
#include "game/profiles/PlayHistory.h"
#include "platform/sheet/SheetFolder.h"
#include "platform/sheet/SheetPage.h"

namespace profiles_test {
namespace {

namespace fs = std::filesystem;

// Opens a child's report in the running game, presses the print button and checks the PDF that
// appears, using the text output of command-line tools. The fixture fixes the day through the
// history clock and steers the documents folder and paper through environment variables, which
// have to be set before the press that should follow them. The game's log then tells which file
// was written and for which letters. The later tests need no game: they call the functions for the
// paper, the documents folder and the browser's print page directly.
std::string run(const std::string& command) {
    std::string out;
    // A command that cannot be started gives an empty text, and the exit status is dropped, so
    // callers judge by the output alone.
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// close the text, stand escaped and open it again: it's becomes 'it'\''s'. The sheet's file name
// has blanks, so it needs this.
std::string quoted(const std::string& path) {
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character past each hit, so overlapping hits count: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A field of pdfinfo's output ("Pages"), without the padding.
std::string infoField(const std::string& info, const std::string& name) {
    // The leading line break ties the name to the start of a line; a field on the very first line
    // would not be found.
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return {};
    // The 2 covers the line break and the colon: for "Pages", 5 + 2 steps past both to the
    // padding.
    const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

class SheetTest : public ProfilesTest {
protected:
    void SetUp() override {
        // The clock is set before the base SetUp, so whatever that starts already sees the fixed
        // day.
        history::setClock([] { return 20454; });  // 2026-01-01
        ProfilesTest::SetUp();
        docs = tempDir() / "Documents";
        ::setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DOCUMENTS_DIR");
        ::unsetenv("LC_ALL");
        // The clock and the variables belong to the whole process, so later tests would inherit
        // them if they were not put back.
        history::setClock(nullptr);
        ProfilesTest::TearDown();
    }
    // An ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    void openReport() {
        ASSERT_NO_FATAL_FAILURE(openChildrenPage());
        tapNode("reportButtons[1]");
        wait(0.1);
        ASSERT_EQ(runningLayerName(), "ChildReport");
    }
    fs::path docs;
};

TEST_F(SheetTest, TheReportShowsTheChildsFiguresDrawnByTheGame) {
    // The history keys carry whole week and day numbers since 1970: day 20454 is 2922 * 7, the
    // first day of week 2922, so these are this week, the week before and today.
    relaunchWithSettings(
        "TracedCount_C=4\nWriteLevel_D=1\nWriteResults_D=1\nTracedCount_D=1\nMisses_Q=2\n"
        "StarsWeek_2922=6\nStarsWeek_2921=3\nMinutesDay_20454=9\n");
    ASSERT_NO_FATAL_FAILURE(openReport());
    struct Cell {
        int n;
        std::vector<int> tint;
        const char* stars;
    };
    // Cells count from 1, so these are A, C and D. The star text equals the traced count (none
    // stored, 4 and 1), while the tint tells untried, traced and written apart.
    for (const Cell& c : {Cell{1, parents_test::kOff, "0"}, Cell{3, {255, 206, 84}, "4"},
                          Cell{4, parents_test::kOn, "1"}}) {
        SCOPED_TRACE(c.n);
        const std::string name = "symbolCells[" + std::to_string(c.n) + "]";
        EXPECT_EQ(colorOf(name), c.tint);
        EXPECT_EQ(node(name)["children"].at(1)["text"], c.stars);
    }
    // Q comes first for its slips, then D for its poor writing, then the untried letters in order.
    // C, traced 4 times, falls behind them and misses the six places.
    EXPECT_EQ(textIn("practiseLine"), "Letters to practise: Q D A B E F");
    // Bar 8 is the current week, with older weeks to its left: 6, 3 and 0 stars have to give three
    // falling heights.
    EXPECT_GT(node("weekBars[8]")["scaleY"].get<float>(),
              node("weekBars[7]")["scaleY"].get<float>());
    EXPECT_GT(node("weekBars[7]")["scaleY"].get<float>(),
              node("weekBars[6]")["scaleY"].get<float>());
    // Bar 14 is today with its 9 minutes; bar 13 is yesterday, for which nothing is stored.
    EXPECT_EQ(colorOf("dayBars[14]"), parents_test::kOn);
    EXPECT_EQ(colorOf("dayBars[13]"), parents_test::kOff);
    // The settings given to the relaunch lack this line, so the game has added it by now.
    EXPECT_EQ(fileLines().count("PlayHistory=true"), 1u) << "the history is kept from now on";
    tapNode("backButton");
    wait(0.1);
    EXPECT_EQ(runningLayerName(), "ChildrenPage");
}

TEST_F(SheetTest, PrintingWritesAPdfOfOneBlockPerLetterOnTheLocalesPaper) {
    if (run("command -v pdfinfo pdftotext pdftoppm").empty())
        GTEST_SKIP() << "poppler-utils missing";
    struct Case {
        const char* locale;
        const char* size;
    };
    // Sizes are in points, 72 to the inch: 8.5 by 11 inches gives 612 by 792, and 210 by 297 mm
    // rounds to 595 by 842.
    for (const Case& c : {Case{"en_GB.UTF-8", "595 x 842 pts (A4)"},
                          Case{"en_US.UTF-8", "612 x 792 pts (letter)"}}) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        // Removing the folder makes printing create it, and keeps the second round from finding
        // the first round's sheet and adding a number to the name.
        fs::remove_all(docs);
        relaunchWithSettings(
            "TracedCount_A=3\nTracedCount_B=1\nMisses_K=4\nProfileName_1=\"Ann\"\n");
        ASSERT_NO_FATAL_FAILURE(openReport());
        // Taken just before the tap, so only log lines from this press are counted.
        const std::size_t since = mark();
        tapNode("printButton");
        const std::vector<json> lines = logOf("sheet", since);
        ASSERT_EQ(lines.size(), 1u);
        const std::string path = lines[0]["path"];
        EXPECT_EQ(path, (docs / "ABC Trail practice sheet 2026-01-01.pdf").string());
        // K leads with 4 slips, then come the untried letters; A and B have been traced already
        // and fall behind them.
        EXPECT_EQ(lines[0]["symbols"], json::array({"K", "C", "D", "E", "F", "G"}));
        EXPECT_EQ(textIn("sheetResult"), "Saved: " + path);

        const std::string info = run("pdfinfo " + quoted(path));
        EXPECT_EQ(infoField(info, "Pages"), "1") << info;
        EXPECT_EQ(infoField(info, "Page size"), c.size) << info;
        const std::string text = run("pdftotext " + quoted(path) + " -");
        EXPECT_EQ(countOf(text, ": trace, then write"), 6u) << text;
        std::size_t last = 0;
        for (const char* s : {"K:", "C:", "D:", "E:", "F:", "G:"}) {
            const std::size_t at = text.find(std::string(s) + " trace, then write");
            ASSERT_NE(at, std::string::npos) << s;
            // Equality is allowed because the first block is compared with the starting 0.
            EXPECT_GE(at, last) << s << " in the report's order";
            last = at;
        }
        EXPECT_NE(text.find("2026-01-01"), std::string::npos);
        EXPECT_NE(text.find("Practice sheet for Ann"), std::string::npos) << "the child's name";
        EXPECT_EQ(path.find("Ann"), std::string::npos) << "never in the file's name";
        // The page renders, and not blank.
        const fs::path png = tempDir() / "page";
        // With -singlefile the tool adds only .png to the given name, without a page number, hence
        // the bare "page" above. If no picture is written, file_size throws and the test fails.
        run("pdftoppm -png -r 40 -singlefile " + quoted(path) + " " + quoted(png.string()));
        EXPECT_GT(fs::file_size(png.string() + ".png"), 4000u);
    }
}

TEST_F(SheetTest, ASecondSheetOfTheDayKeepsTheFirstAndAFolderThatCannotBeWrittenSaysSo) {
    ASSERT_NO_FATAL_FAILURE(openReport());
    tapNode("printButton");
    // The second press finds the first file and puts " 2" before the extension.
    tapNode("printButton");
    EXPECT_TRUE(fs::exists(docs / "ABC Trail practice sheet 2026-01-01.pdf"));
    EXPECT_TRUE(fs::exists(docs / "ABC Trail practice sheet 2026-01-01 2.pdf"));
    EXPECT_EQ(logOf("sheet").size(), 2u);

    // Documents "folder" under a plain file: nothing is written, and the page says why.
    const fs::path blocked = tempDir() / "plain-file";
    // A folder cannot be made below a plain file whatever the user's rights, so this fails even
    // for root, whom a read-only folder would not stop.
    std::ofstream(blocked) << "x";
    ::setenv("XDG_DOCUMENTS_DIR", (blocked / "Documents").c_str(), 1);
    const std::size_t since = mark();
    tapNode("printButton");
    EXPECT_TRUE(logOf("sheet", since).empty());
    // Searching backwards from position 0 is a test of the start alone; the rest of the message is
    // left open.
    EXPECT_EQ(textIn("sheetResult").rfind("Not saved: cannot create ", 0), 0u)
        << textIn("sheetResult");
    EXPECT_EQ(colorOf("printButton"), (std::vector<int>{242, 66, 64}));
    EXPECT_EQ(warnings("practice sheet not written", since).size(), 1u);
}

TEST(SheetFolder, PaperFollowsTheLocalesTerritory) {
    using sheet_pdf::Paper;
    struct Case {
        const char *all, *paper, *lang;
        Paper expected;
    };
    // The first value that is set wins, in the order all, paper, lang, and an empty one counts as
    // not set, as the es_MX row shows. The territory decides, not the language: fr_CA gets Letter.
    // Without a territory the paper is A4.
    const Case cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", Paper::Letter},
        {nullptr, nullptr, "en_GB.UTF-8", Paper::A4},
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", Paper::Letter},
        {"de_DE", "en_US", "en_US", Paper::A4},
        {"", "es_MX", nullptr, Paper::Letter},
        {nullptr, nullptr, "C", Paper::A4},
        {nullptr, nullptr, nullptr, Paper::A4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(none)");
        EXPECT_EQ(sheet_pdf::paperForLocale(c.all, c.paper, c.lang), c.expected);
    }
}

TEST(SheetFolder, TheDocumentsFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // $HOME is replaced by the home folder passed in and an absolute path is kept; a relative path
    // or a missing entry gives an empty text.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/kid/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", ""},
        {"# nothing here\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet_pdf::documentsFromUserDirs(c.text, "/home/kid"), c.expected) << c.text;
}

// The browser's print page: the same blocks, the paper in CSS, every part inline (nothing
// fetched), and the symbol's text escaped.
TEST(SheetPage, OnePrintPageWithEveryPartInline) {
    sheet::Request request;
    for (const char* text : {"A", "<b>", "C"}) {
        sheet::Symbol s;
        s.text = text;
        s.strokes = {{{0, 0}, {0.3f, 1}, {0.6f, 0}}};
        request.symbols.push_back(s);
    }
    request.date = "2026-01-01";
    request.avatarColour = {255, 0, 0};
    request.name = "Jo & <Al>";
    struct Case {
        sheet_pdf::Paper paper;
        const char* size;
        const char* viewBox;
    };
    for (const Case& c : {Case{sheet_pdf::Paper::A4, "size: A4", "0 0 595.00 842.00"},
                          Case{sheet_pdf::Paper::Letter, "size: letter", "0 0 612.00 792.00"}}) {
        SCOPED_TRACE(c.size);
        const std::string page = sheet_pdf::sheetPage(request, c.paper, {0x89, 'P', 'N', 'G'});
        EXPECT_NE(page.find(c.size), std::string::npos);
        EXPECT_NE(page.find(c.viewBox), std::string::npos);
        EXPECT_EQ(countOf(page, ": trace, then write</text>"), 3u);
        EXPECT_NE(page.find("&lt;b&gt;: trace"), std::string::npos);
        EXPECT_EQ(page.find("<b>"), std::string::npos);
        EXPECT_NE(page.find(">Practice sheet for Jo &amp; &lt;Al&gt;</text>"), std::string::npos)
            << "the child's name in the title, escaped";
        // The four picture bytes in base64: 89 50 4E gives iVBO, and the lone 47 gives Rw with two
        // padding signs.
        EXPECT_NE(page.find("href=\"data:image/png;base64,iVBORw==\""), std::string::npos);
        EXPECT_EQ(countOf(page, "http"), 1u) << "only the SVG namespace";
        EXPECT_NE(page.find("window.print()"), std::string::npos);
    }
    EXPECT_EQ(sheet_pdf::sheetPageName(request), "ABC Trail practice sheet 2026-01-01.html");

    // A symbol without stroke paths (a set whose strokes are not known) is still shown: its
    // character as the model and as the copies to trace.
    sheet::Symbol plain;
    plain.text = "q";
    request.symbols = {plain};
    const std::string page = sheet_pdf::sheetPage(request, sheet_pdf::Paper::A4, {});
    // Only text elements holding the bare letter match, not the block's title, so three means the
    // model and at least two copies.
    EXPECT_GE(countOf(page, ">q</text>"), 3u);
    EXPECT_EQ(page.find("<image"), std::string::npos) << "no picture: the card alone";
}

}  // namespace
}  // namespace profiles_test
