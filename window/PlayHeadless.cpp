// The headless build: no SDL, no OpenGL, so no window to play in.
#include <iostream>

#include "window/Play.h"

namespace render {

int Play(const std::vector<std::string>&) {
    std::cerr << "rampage: the window build is not there (configured with RAMPAGE_WINDOW=OFF); "
                 "use `rampage drive`, or rebuild with SDL2 and epoxy installed\n";
    return 2;
}

int PlayReplay(const replay::ReplayOptions&) {
    std::cerr << "rampage: the window build is not there (configured with RAMPAGE_WINDOW=OFF); "
                 "`rampage replay FILE` without --window plays it headless\n";
    return 2;
}

} // namespace render
