#include "game/Script/Texttyper.h"

#include <vector>

#include "game/Script/GameController.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace {
constexpr double kSecondsPerUnit = 0.125;  // scaled

// The story cut into 16-bit text units, each as the UTF-8 bytes it adds to the
// label. A character outside the basic plane is two units: the first adds
// nothing, the second the whole character, so the label never holds half of one.
std::vector<std::string> Units(const std::string& text) {
    std::vector<std::string> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) length = 1;  // a stray byte goes in as it stands
        if (valid && length == 4) units.emplace_back();
        units.push_back(text.substr(i, length));
        i += length;
    }
    return units;
}
} // namespace

void Texttyper::Awake() {
    txt = gameObject()->GetComponent<engine::Label>();
    story = txt ? txt->text : std::string();
    if (txt) txt->text.clear();
    StartSequence(PlayText(), "PlayText");
}

engine::Sequence Texttyper::PlayText() {
    // Each character is due a fixed time after the typing began, not after the
    // frame that resumed the last one: 0.125 s is 7.5 frames at 60 frames a
    // second, and counting from each resume would type 40 characters in 5.2 s
    // instead of 4.875 s.
    double due = engine::Time::time();
    for (const std::string& unit : Units(story)) {
        if (txt) txt->text += unit;
        due += kSecondsPerUnit;
        co_await engine::WaitUntil([due] { return engine::Time::time() + 1e-9 >= due; });
        if (GameController* controller = GameController::Instance.get()) controller->Typerclip_();
    }
}

void Texttyper::Describe() {
    engine::Describe<Texttyper>("Texttyper").Field("txt", &Texttyper::txt).Field("story", &Texttyper::story);
}
