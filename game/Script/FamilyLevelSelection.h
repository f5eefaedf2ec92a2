#pragma once
// The level selection of one family, written once for the four families.
// Each family class derives from it (FamilyLevelSelection<LevelSelection_dino>)
// and names what differs: kClassName, kFamily (its keys) and kEvents (the
// level-choice event prefixes of its two modes).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/AdsManager.h"
#include "game/Script/LevelProgress.h"
#include "game/Script/SaveKeys.h"
#include "game/Script/SceneRefs.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

// Level-choice event prefixes, City and Village; the level index follows.
using LevelEventPrefixes = std::array<const char*, 2>;

template <class Self>
class FamilyLevelSelection : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Button>> levelButton_1;  // City; position i is the level with index i
    std::vector<engine::Handle<engine::Button>> levelButton_2;  // Village, likewise
    int unlockLevelNum_1 = 0;  // City levels open, as read when the panel last became active
    int unlockLevelNum_2 = 0;  // Village levels open, likewise
    engine::Handle<engine::GameObject> loading;  // shown once a level has been chosen

    // Child positions on every level button.
    static constexpr std::size_t kLockChild = 0;        // shown until the level is open
    static constexpr std::size_t kNextLevelChild = 3;   // shown on the highest open level

    void Awake() override { engine::Time::SetTimeScale(1.0f); }
    // Refresh: each time the panel becomes active.
    void OnEnable() override;

    void LevelCounter_1(int levelNum) { Choose(game::Mode::City, levelNum); }
    void LevelCounter_2(int levelNum) { Choose(game::Mode::Village, levelNum); }
    // Hide the lock overlay of the first `num` buttons of the mode.
    void unlockLevels_1(int num) { Unlock(levelButton_1, num); }
    void unlockLevels_2(int num) { Unlock(levelButton_2, num); }

    static void Describe();

private:
    static const game::FamilyKeys& Keys() { return game::SaveKeys::Of(Self::kFamily); }
    static std::size_t ModeIndex(game::Mode mode) { return static_cast<std::size_t>(mode); }
    std::vector<engine::Handle<engine::Button>>& Buttons(game::Mode mode) {
        return mode == game::Mode::City ? levelButton_1 : levelButton_2;
    }
    int& Unlocked(game::Mode mode) { return mode == game::Mode::City ? unlockLevelNum_1 : unlockLevelNum_2; }

    static void Unlock(const std::vector<engine::Handle<engine::Button>>& buttons, int num);
    static void ShowChild(const engine::Handle<engine::Button>& button, std::size_t child, bool active);
    void Choose(game::Mode mode, int levelNum);
    engine::Sequence Delayloading();
};

template <class Self>
void FamilyLevelSelection<Self>::OnEnable() {
    for (game::Mode mode : {game::Mode::City, game::Mode::Village}) {
        const char* key = Keys().unlockedCount[ModeIndex(mode)];
        const int count = game::ReadUnlockedCount(key);
        // A count never written (0), or a damaged one below 1, is saved as 1:
        // the first level of a mode is always open.
        if (engine::Prefs::GetInt(key) < 1) engine::Prefs::SetInt(key, count);
        Unlocked(mode) = count;
    }
    unlockLevels_1(unlockLevelNum_1);
    unlockLevels_2(unlockLevelNum_2);
    // A count beyond the buttons reads as all of them open, the marker on the last.
    for (game::Mode mode : {game::Mode::City, game::Mode::Village}) {
        const auto& buttons = Buttons(mode);
        const int highest = std::min(Unlocked(mode), static_cast<int>(buttons.size())) - 1;
        if (highest >= 0) ShowChild(buttons[static_cast<std::size_t>(highest)], kNextLevelChild, true);
    }
}

template <class Self>
void FamilyLevelSelection<Self>::Unlock(const std::vector<engine::Handle<engine::Button>>& buttons, int num) {
    const int open = std::min(num, static_cast<int>(buttons.size()));
    for (int k = 0; k < open; ++k) ShowChild(buttons[static_cast<std::size_t>(k)], kLockChild, false);
}

template <class Self>
void FamilyLevelSelection<Self>::ShowChild(const engine::Handle<engine::Button>& button, std::size_t child, bool active) {
    if (!button || !button->gameObject()) return;
    if (engine::GameObject* o = button->gameObject()->GetChild(child)) o->SetActive(active);
}

template <class Self>
void FamilyLevelSelection<Self>::Choose(game::Mode mode, int levelNum) {
    // NOTE: a negative index is no level: writing it would have the level scene
    // index its lists with it. Refused before anything is written.
    if (levelNum < 0) return;
    const std::size_t m = ModeIndex(mode);
    const std::size_t other = 1 - m;
    // The choice is written even for a level that is not open, its three keys together.
    engine::Prefs::Transaction choice;
    engine::Prefs::SetInt(Keys().level[m], levelNum);
    engine::Prefs::SetInt(Keys().modeFlag[m], 1);
    engine::Prefs::SetInt(Keys().modeFlag[other], 0);
    choice.Commit();
    if (levelNum >= Unlocked(mode)) return;
    game::SetActive(loading, true);
    StartSequence(Delayloading(), "Delayloading");
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->LogEvent(std::string(Self::kEvents[m]) + std::to_string(engine::Prefs::GetInt(Keys().level[m])));
}

template <class Self>
engine::Sequence FamilyLevelSelection<Self>::Delayloading() {
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("GamePlay");
}

template <class Self>
void FamilyLevelSelection<Self>::Describe() {
    using Base = FamilyLevelSelection<Self>;
    using Buttons = std::vector<engine::Handle<engine::Button>>;
    engine::Describe<Self>(Self::kClassName)
        .template Field<Buttons>("levelButton_1", &Base::levelButton_1)
        .template Field<Buttons>("levelButton_2", &Base::levelButton_2)
        .template Field<int>("unlockLevelNum_1", &Base::unlockLevelNum_1)
        .template Field<int>("unlockLevelNum_2", &Base::unlockLevelNum_2)
        .template Field<engine::Handle<engine::GameObject>>("loading", &Base::loading)
        .template Operation<int>("LevelCounter_1", &Base::LevelCounter_1)
        .template Operation<int>("LevelCounter_2", &Base::LevelCounter_2)
        .template Operation<int>("unlockLevels_1", &Base::unlockLevels_1)
        .template Operation<int>("unlockLevels_2", &Base::unlockLevels_2);
}
