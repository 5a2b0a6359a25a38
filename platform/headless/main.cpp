// abc-trail-headless: the game on a virtual clock, driven by a script (see CommandLine.h).
#include <iostream>
#include <string>
#include <vector>

#include "platform/headless/CommandLine.h"
#include "platform/shared/HeapTuning.h"

int main(int argc, char** argv) {
    shared::keepLargeBuffersOutOfTheHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    return headless::runCommandLine(args, std::cin);
}
