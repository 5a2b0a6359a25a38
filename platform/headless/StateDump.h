#pragma once
// The dump document: the running scene's node tree and the game-wide integers, as JSON.
#include <string>

namespace eng {
class Node;
}

namespace headless {

// {"t":…,"window":[W,H],"globals":{…},"scene":NODE or null}
std::string dumpState();

// One node and its subtree (children in draw order), appended to `out`.
void appendNode(std::string& out, const eng::Node& node);

}  // namespace headless
