// Like and more on the desktop: the program's web page opens through xdg-open, found on PATH,
// with the one fixed address as its only argument; no other host request opens anything;
// without xdg-open a warning names the page and the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/app/Version.h"
#include "platform/desktop/DesktopServices.h"

namespace {

namespace fs = std::filesystem;

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "abc-webpage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp = pattern;
        fs::create_directories(temp / "bin");
        if (const char* p = std::getenv("PATH")) oldPath = p;
        setenv("PATH", (temp / "bin").c_str(), 1);
        eng::Director::reset();
        eng::director().diagnostics().setQuiet(true);
        eng::director().diagnostics().setSink(
            [this](const std::string& t) { warnings.push_back(t); });
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        eng::Director::reset();
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
    // An xdg-open that writes its argument count and arguments, one a line, to `args`.
    void installStub() {
        const fs::path stub = temp / "bin/xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" > \""
                            << args().string() << ".part\"\nmv \"" << args().string()
                            << ".part\" \"" << args().string() << "\"\n";
        fs::permissions(stub, fs::perms::owner_all);
    }
    fs::path args() const { return temp / "xdg-open.args"; }
    // What the stub was started with, waiting up to `seconds`; empty when it never ran.
    std::string argsWithin(double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (fs::exists(args())) {
                std::ostringstream s;
                s << std::ifstream(args()).rdbuf();
                return s.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }

    fs::path temp;
    std::string oldPath;
    std::vector<std::string> warnings;
};

TEST_F(WebPageTest, RateAndMoreOpenTheProgramsPageAndNothingElseDoes) {
    installStub();
    const struct {
        const char* call;
        bool opens;
    } rows[] = {{"RateGame", true},
                {"MoreGame", true},
                {"BannerHide", false},
                {"BannerShow_Footer", false},
                {"IntertialCall", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        std::error_code ec;
        fs::remove(args(), ec);
        desktop::DesktopHost host(false, nullptr);
        host.request(row.call);
        if (row.opens) {
            EXPECT_EQ(argsWithin(10), "1\n" + std::string(kHomepageUrl) + "\n");
        } else {
            EXPECT_EQ(argsWithin(0.5), "");
        }
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_EQ(std::string(kHomepageUrl).rfind("https://", 0), 0u) << kHomepageUrl;
}

TEST_F(WebPageTest, WithoutXdgOpenOneWarningNamesThePage) {
    desktop::DesktopHost host(false, nullptr);
    host.request("MoreGame");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(kHomepageUrl), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("xdg-open"), std::string::npos) << warnings[0];
}

}  // namespace
