// The browser's LinkOpener: a link opens in a new tab of the page's browser
// (no process to start or to reap). The engine has already refused anything
// that is not http or https.
#include "window/core/LinkOpener.h"

#include <emscripten.h>

#include <utility>

namespace render {

LinkOpener::~LinkOpener() = default;

bool LinkOpener::Open(const std::string& url) {
    // noopener: the new tab gets no handle back to the game's page.
    const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
    // A blocked pop-up still returns null with noopener in some browsers: not a failure of ours.
    (void)opened;
    return true;
}

std::size_t LinkOpener::Reap() { return 0; }

std::size_t LinkOpener::TakeFailures() { return std::exchange(m_failures, 0); }

} // namespace render
