// Diagnostics: warnings to the test's sink or stderr, once or every time.
#include "engine/runtime/Director.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

class DiagnosticsTest : public EngineTest {};

// The fixture's sink collects both kinds: the repeated warnOnce leaves one entry, while warn adds
// one per call.
TEST_F(DiagnosticsTest, DiagnosticsWarnOnceReportsEachTextOnce) {
    director().diagnostics().warnOnce("a");
    director().diagnostics().warnOnce("a");
    director().diagnostics().warn("b");
    director().diagnostics().warn("b");
    EXPECT_EQ(warnings, (std::vector<std::string>{"a", "b", "b"}));
}

// Uses an instance of its own, because the director's has a sink set by the fixture and would not
// write to stderr.
TEST_F(DiagnosticsTest, WarnWritesAPrefixedLineOnStderrUnlessQuiet) {
    Diagnostics d;
    ::testing::internal::CaptureStderr();
    d.warn("missing asset: Foo.png");
    d.setQuiet(true);
    d.warn("hidden");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: missing asset: Foo.png\n");
}

}  // namespace
