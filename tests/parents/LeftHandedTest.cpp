// The parents' "Left hand" choice: stored at once under "LeftHanded", off by default, lit
// while on, and read again on a later launch.
#include <gtest/gtest.h>

#include "parents/ParentsFixture.h"

namespace parents_test {
namespace {

class LeftHandedTest : public ParentsTest {};

TEST_F(LeftHandedTest, TheChoiceTogglesAndIsStored) {
    openCorner();
    const std::vector<int> off = node("leftHandedChoice")["color"];
    std::size_t from = mark();
    tapNode("leftHandedChoice");
    wait(0.4);
    EXPECT_EQ(intSettings(from), std::vector<std::string>{"LeftHanded=true"});
    EXPECT_FALSE(logOf("flush", from).empty());
    const std::vector<int> on = node("leftHandedChoice")["color"];
    EXPECT_NE(on, off) << "lit while on";

    // A later launch reads it back, lit.
    launchAt(1136, 640);
    openCorner();
    EXPECT_EQ(node("leftHandedChoice")["color"].get<std::vector<int>>(), on);
    from = mark();
    tapNode("leftHandedChoice");
    wait(0.4);
    EXPECT_EQ(intSettings(from), std::vector<std::string>{"LeftHanded=false"});
}

}  // namespace
}  // namespace parents_test
