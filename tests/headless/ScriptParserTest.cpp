// The script parser: what each command becomes, and each malformed line named by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <streambuf>
#include <string>

#include "platform/headless/Runner.h"

namespace {

using headless::Command;
using headless::parseScript;
using Kind = Command::Kind;

// One valid line and the command it must become. Fields the command does not use are listed with
// their empty values, so the test also shows that the parser leaves them unset.
struct Good {
    const char* line;
    Kind kind;
    std::vector<eng::Vec2> points;
    double seconds;
    const char* file;
};

TEST(ScriptParser, ParsesEachCommand) {
    const Good cases[] = {
        {"wait 1.5", Kind::Wait, {}, 1.5, ""},
        {"wait 0", Kind::Wait, {}, 0, ""},
        {"  wait\t2e-1  # a comment", Kind::Wait, {}, 0.2, ""},
        {"down 10 20", Kind::Down, {{10, 20}}, 0, ""},
        {"move 1.5 -2 300 400", Kind::Move, {{1.5f, -2}, {300, 400}}, 0, ""},
        {"up 0 0 1 1 2 2", Kind::Up, {{0, 0}, {1, 1}, {2, 2}}, 0, ""},
        {"tap 568 320", Kind::Tap, {{568, 320}}, 0, ""},
        {"drag 1 2 3 4 0.5", Kind::Drag, {{1, 2}, {3, 4}}, 0.5, ""},
        {"dump out/state.json", Kind::Dump, {}, 0, "out/state.json"},
        {"background", Kind::Background, {}, 0, ""},
        {"foreground\r", Kind::Foreground, {}, 0, ""},
    };
    for (const Good& g : cases) {
        SCOPED_TRACE(g.line);
        headless::ParseResult r = parseScript(g.line);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.commands.size(), 1u);
        const Command& c = r.commands[0];
        EXPECT_EQ(c.kind, g.kind);
        EXPECT_EQ(c.points, g.points);
        EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
        EXPECT_EQ(c.file, g.file);
        EXPECT_EQ(c.line, 1);
    }
}

TEST(ScriptParser, CountsLinesPastCommentsAndBlanks) {
    headless::ParseResult r = parseScript("# header\n\n   \nwait 1\n# note\ntap 1 2\n\nbackground");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[1].line, 6);
    EXPECT_EQ(r.commands[2].line, 8);
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_EQ(parseScript("\n# only comments\n").error, "");
}

struct Bad {
    const char* line;
    const char* message;  // must appear in the error
};

TEST(ScriptParser, RejectsMalformedLinesNamingTheLine) {
    // Numbers are plain decimals: a plus sign, hex or trailing letters are refused. Coordinates
    // must also fit a float, so 1e39 is out of range for down, while seconds are read as double
    // and only something like 1e999 overflows.
    const Bad cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait takes SECONDS, got 0 arguments"},
        {"wait 1 2", "got 2 arguments"},
        {"wait 1s", "'1s' is not a number"},
        {"wait 1.0.0", "is not a number"},
        {"wait +1", "is not a number"},
        {"wait 0x10", "is not a number"},
        {"wait nan", "'nan' is not a finite number"},
        {"wait inf", "is not a finite number"},
        {"wait 1e999", "out of range"},
        {"wait -1", "must not be negative"},
        {"wait 100000", "at most 86400"},
        {"down", "down takes X Y pairs, got 0 numbers"},
        {"down 1", "got 1 number"},
        {"move 1 2 3", "move takes X Y pairs, got 3 numbers"},
        {"up 1 y", "'y' is not a number"},
        {"down 1 1e39", "out of range"},
        {"tap 1", "tap takes X Y, got 1 argument"},
        {"tap 1 2 3", "got 3 arguments"},
        {"tap -inf 2", "is not a finite number"},
        {"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS, got 4 arguments"},
        {"drag 1 2 3 4 -0.5", "must not be negative"},
        {"drag 1 2 3 4 nan", "not a finite number"},
        {"dump", "dump takes FILE, got 0 arguments"},
        {"dump a b", "got 2 arguments"},
        {"background now", "background takes no arguments, got 1 argument"},
        {"foreground 1", "foreground takes no arguments"},
        {"wait\x01 1", "unknown command 'wait\\x01'"},
        // Bytes that are not UTF-8 are shown escaped; real UTF-8 is shown as it is.
        {"jump\xff\xfe 1", "unknown command 'jump\\xff\\xfe'"},
        {"w\xc3\xa4it 1", "unknown command 'w\xc3\xa4it'"},
        {"w\xc3 1", "unknown command 'w\\xc3'"},
        {"\xef\xbb\xbfwait 1", "unknown command '\xef\xbb\xbfwait'"},  // mark mid-file
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.line);
        // The bad line is always the third, after a good command and a comment. This shows that
        // comments count towards the number and that the command already parsed is discarded.
        std::string script = std::string("wait 1\n# fine so far\n") + b.line + "\ntap 1 2\n";
        headless::ParseResult r = parseScript(script);
        EXPECT_TRUE(r.commands.empty()) << "a malformed script yields no commands";
        EXPECT_EQ(r.errorLine, 3);
        EXPECT_NE(r.message.find(b.message), std::string::npos) << r.message;
        EXPECT_EQ(r.error, "line 3: " + r.message);
    }
}

// A stream of `size` copies of one byte (or an endless one), made as it is read: a parser that
// buffered its whole input would never return on the endless one.
class RepeatBuf : public std::streambuf {
public:
    // One block of 4096 bytes is filled once and handed out again and again, so even a huge stream
    // takes little memory.
    RepeatBuf(char c, std::size_t size) : size_(size) { chunk_.assign(4096, c); }

protected:
    int_type underflow() override {
        // Reached when a finite stream is used up; an endless one never gets to 0.
        if (size_ == 0) return traits_type::eof();
        std::size_t n = std::min(size_, chunk_.size());
        // The last block may be shorter: 5000 bytes come as 4096 and then 904. The endless size is
        // a marker and must not be counted down, or the stream would end.
        if (size_ != kEndless) size_ -= n;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        // to_int_type keeps a byte such as 0xff distinct from end of file, which returning the
        // plain char would not.
        return traits_type::to_int_type(chunk_[0]);
    }

public:
    static constexpr std::size_t kEndless = std::size_t(-1);

private:
    std::string chunk_;
    std::size_t size_;
};

TEST(ScriptParser, OverlongLineStopsReadingAndIsQuotedShort) {
    // The line never ends, so the parser has to give up on its length while still reading.
    RepeatBuf endless('x', RepeatBuf::kEndless);
    std::istream in(&endless);
    headless::ParseResult r = parseScript(in);
    EXPECT_EQ(r.errorLine, 1);
    EXPECT_EQ(r.message, "line is longer than 4096 bytes");
    EXPECT_TRUE(r.commands.empty());

    // At the cap a line is still read; a long bad token is quoted by its first 40 bytes.
    const std::string token(4090, 'y');
    r = parseScript("wait 1\n" + token + " 1\n");
    EXPECT_EQ(r.errorLine, 2);
    EXPECT_EQ(r.message, "unknown command '" + token.substr(0, 40) + "...'");
    // Five bytes and 4091 digits make a line of exactly 4096, which is still accepted as a line.
    // The short message shows that the number is not quoted in full.
    r = parseScript("wait " + std::string(4091, '1'));
    EXPECT_EQ(r.errorLine, 1);
    EXPECT_LT(r.message.size(), 80u) << r.message;
}

TEST(ScriptParser, SkipsAByteOrderMarkAtTheStart) {
    // The mark is dropped only at the very start; the same bytes on a later line become part of an
    // unknown command, as in the table of bad lines.
    headless::ParseResult r = parseScript("\xef\xbb\xbfwait 1\ntap 1 2\n");
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].kind, Kind::Wait);
    EXPECT_EQ(parseScript("\xef\xbb\xbf\n# only a mark\n").error, "");
}

// `count` copies of `line` and its '\n', made as they are read (no copy of the whole script).
class RepeatedLines : public std::streambuf {
public:
    RepeatedLines(std::string line, std::size_t count)
        : line_(std::move(line) + "\n"), left_(count) {}

private:
    // Each call hands out one whole line. The same buffer can be reused because the reader has
    // consumed it by the time it asks again.
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        --left_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }
    std::string line_;
    std::size_t left_;
};

TEST(ScriptParser, ScriptOfTooManyBytesIsRefusedByLine) {
    // 4002 bytes, below the limit for one line, and a comment, so only the total size can stop the
    // parser.
    const std::string line = "# " + std::string(4000, 'x');
    // 67108864 / 4002 gives 16768 whole lines, and the next one goes over. line.size() leaves out
    // the newline, so the expected line number relies on the parser not counting newlines; with
    // them the limit would be passed a few lines earlier.
    const std::size_t fit = headless::kMaxScriptBytes / line.size();
    // One line more than needed to pass the limit, so the refusal comes before the input ends.
    RepeatedLines lines(line, fit + 2);
    std::istream in(&lines);
    headless::ParseResult r = headless::parseScript(in);
    EXPECT_EQ(r.errorLine, int(fit) + 1);
    EXPECT_EQ(r.message, "script is longer than 67108864 bytes");
}

TEST(ScriptParser, ScriptOfTooManyCommandsIsRefusedByLine) {
    std::string script;
    // The <= makes one command more than allowed. With one command a line, the first one too many
    // is on line kMaxCommands + 1.
    for (std::size_t i = 0; i <= headless::kMaxCommands; ++i) script += "wait 0\n";
    headless::ParseResult r = parseScript(script);
    EXPECT_EQ(r.errorLine, int(headless::kMaxCommands) + 1);
    EXPECT_TRUE(r.commands.empty());
}

}  // namespace
