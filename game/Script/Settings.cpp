#include "game/Script/Settings.h"

#include "game/Script/SaveKeys.h"
#include "engine/Prefs.h"
#include "engine/QualitySettings.h"
#include "engine/Registry.h"

namespace {
// A marker the scene left empty is skipped; the rest still change.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void Settings::Start() {
    // Only 1 means off: any other stored value, 7 included, counts as on.
    ShowSound(engine::Prefs::GetInt(game::SaveKeys::Sound) != 1);
    const int quality = engine::Prefs::GetInt(game::SaveKeys::Quality);
    if (quality >= 1 && quality <= 3) {
        // The markers alone would claim a level the engine is not at after a
        // restart; the engine keeps no quality of its own between runs.
        engine::QualitySettings::SetQualityLevel(quality - 1);
        ShowQuality(quality);
    }
}

void Settings::Sound_On() {
    engine::Prefs::SetInt(game::SaveKeys::Sound, 0);
    ShowSound(true);
}

void Settings::Sound_Off() {
    engine::Prefs::SetInt(game::SaveKeys::Sound, 1);
    ShowSound(false);
}

void Settings::Quality_Low() { ChooseQuality(1); }
void Settings::Quality_Medium() { ChooseQuality(2); }
void Settings::Quality_High() { ChooseQuality(3); }

void Settings::ShowSound(bool on) {
    Show(S_On, on);
    Show(S_Off, !on);
    Show(SoundManager, on);
}

void Settings::ShowQuality(int choice) {
    Show(Low, choice == 1);
    Show(Medium, choice == 2);
    Show(High, choice == 3);
}

void Settings::ChooseQuality(int choice) {
    // Store first, then the engine, then the markers.
    engine::Prefs::SetInt(game::SaveKeys::Quality, choice);
    engine::QualitySettings::SetQualityLevel(choice - 1);
    ShowQuality(choice);
}

void Settings::Describe() {
    engine::Describe<Settings>("Settings")
        .Field("SoundManager", &Settings::SoundManager)
        .Field("S_On", &Settings::S_On)
        .Field("S_Off", &Settings::S_Off)
        .Field("Low", &Settings::Low)
        .Field("Medium", &Settings::Medium)
        .Field("High", &Settings::High)
        .Operation("Sound_On", &Settings::Sound_On)
        .Operation("Sound_Off", &Settings::Sound_Off)
        .Operation("Quality_Low", &Settings::Quality_Low)
        .Operation("Quality_Medium", &Settings::Quality_Medium)
        .Operation("Quality_High", &Settings::Quality_High);
}
