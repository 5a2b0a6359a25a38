#pragma once
// Off Android there is no store page to ask for: the host requests to rate the game and to
// see more of its makers' games open the program's web page instead (the desktop's browser,
// or a new tab of the page's own browser). The address is the one fixed in the build, the
// AppStream homepage, never one taken from input.
#include <string_view>

#include "game/app/Version.h"

namespace shared {

inline constexpr const char* kWebPageUrl = kHomepageUrl;

inline bool opensWebPage(std::string_view call) {
    return call == "RateGame" || call == "MoreGame";
}

}  // namespace shared
