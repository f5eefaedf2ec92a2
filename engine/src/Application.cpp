/*
 * Static accessors over the current engine's platform state: quit flag, pause, sleep timeout,
 * quality and vsync. The setters here only store a value, clamped for quality and vsync. OpenURL()
 * alone hands something on, passing a link to the platform's opener once its form is checked.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/QualitySettings.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// A link the opener may take: http or https, a host, no spaces or control
// characters (the opener never sees a shell, but a link is still outside input).
bool IsOpenableLink(const std::string& url) {
    // Eight characters are enough for the longest scheme prefix; the link itself keeps its case.
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart = 0;
    if (lower.starts_with("https://"))
        hostStart = 8;
    else if (lower.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Unsigned, so that UTF-8 bytes above 0x7f don't turn negative and count as control
    // characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
} // namespace

void Application::Quit() { Engine::Current().platform().quitRequested = true; }
bool Application::quitRequested() { return Engine::Current().platform().quitRequested; }
bool Application::isPaused() { return Engine::Current().platform().paused; }

void Application::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Error("app", "refused to open a link that is not http or https: " + url);
        return;
    }
    // With no opener set, an accepted link is dropped without a log entry.
    if (const auto& opener = Engine::Current().platform().linkOpener) opener(url);
}

int Screen::sleepTimeout() { return Engine::Current().platform().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { Engine::Current().platform().sleepTimeout = seconds; }

int QualitySettings::GetQualityLevel() { return Engine::Current().platform().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
    // With three names, 5 becomes 2 and -1 becomes 0. Names() must not be empty, since clamp needs
    // its upper bound at or above 0.
    Engine::Current().platform().qualityLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}
int QualitySettings::vSyncCount() { return Engine::Current().platform().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { Engine::Current().platform().vSyncCount = std::clamp(count, 0, 4); }

} // namespace engine
