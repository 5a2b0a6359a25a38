#pragma once
// The parents' fixture plus the steps to the children's page and the report, and the
// settings file's lines.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/runtime/Director.h"
#include "parents/ParentsFixture.h"

namespace profiles_test {

using headless_test::json;

class ProfilesTest : public parents_test::ParentsTest {
protected:
    void openChildrenPage() {
        ASSERT_NO_FATAL_FAILURE(openCorner());
        tapNode("childrenButton");
        wait(0.1);
        ASSERT_EQ(runningLayerName(), "ChildrenPage");
    }
    // From the menu: a new child through the children's page, then back to the menu.
    void addChild() {
        ASSERT_NO_FATAL_FAILURE(openChildrenPage());
        tapNode("addButton");
        wait(0.1);
    }
    // Through the chooser (shown at launch with two or more children): the k-th card.
    void chooseCard(int k) {
        ASSERT_EQ(runningLayerName(), "ProfileChooser");
        tapNode("chooserCards[" + std::to_string(k) + "]");
        wait(0.5);
        ASSERT_EQ(runningLayerName(), "MainMenu");
    }
    void relaunch() {
        runner.reset();
        launchAt(1136, 640);
    }
    std::string fileText() {
        std::ifstream in(settingsPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::set<std::string> fileLines() {
        std::set<std::string> lines;
        std::istringstream in(fileText());
        for (std::string line; std::getline(in, line);) lines.insert(line);
        return lines;
    }
    bool shown(std::string_view name) const {
        json d = dump();
        return headless_test::findNode(d["scene"], name) != nullptr;
    }
    std::vector<std::string> profileOps(std::size_t since = 0) const {
        std::vector<std::string> out;
        for (const json& e : logOf("profile", since))
            out.push_back(e["op"].get<std::string>() + " " + std::to_string(e["id"].get<int>()));
        return out;
    }
    std::vector<std::string> warnings(std::string_view containing, std::size_t since = 0) const {
        std::vector<std::string> out;
        for (const json& e : logOf("warning", since)) {
            const std::string text = e["text"];
            if (text.find(containing) != std::string::npos) out.push_back(text);
        }
        return out;
    }
    // A value as the game reads it for the child playing now.
    int childValue(const std::string& key) const {
        return eng::director().settings().getInt(key, 0);
    }
};

}  // namespace profiles_test
