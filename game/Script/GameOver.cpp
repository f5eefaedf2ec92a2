#include "game/Script/GameOver.h"

#include <cstdint>
#include <optional>
#include <string>

#include "game/AdsManager.h"
#include "game/Ads/Review.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/Coins.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "game/Script/LevelProgress.h"
#include "game/Script/SaveKeys.h"
#include "game/Script/SceneRefs.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"

namespace {

constexpr int kReviewAfterLevelKey = 2;  // the Dino family's second level of a mode

std::optional<game::Mode> ChosenMode(const game::FamilyKeys& keys) {
    if (engine::Prefs::GetInt(keys.modeFlag[0]) == 1) return game::Mode::City;
    if (engine::Prefs::GetInt(keys.modeFlag[1]) == 1) return game::Mode::Village;
    return std::nullopt;
}

void StartReview() {
    Review* review = Review::instance.get();
    if (!review || !review->gameObject() || !review->gameObject()->activeInHierarchy()) return;
    review->StartSequence(review->ProcessInAppReview(), "ProcessInAppReview");
}

} // namespace

void GameOver::Start() {
    const int outcome = GameController::GameOver;
    if (outcome == 2) {
        game::SetActive(FailPanel, true);
        return;
    }
    if (outcome != 1) return;

    game::SetActive(Nextbutton, true);
    const std::int32_t reward =
        game::AddCoins(game::AddCoins(GameController::PropsScore, AnimalAttack::Currentscore), kCompletionCoins);
    game::SetText(Score, std::to_string(reward));
    // The reward, the level key and the opened level are saved together.
    engine::Prefs::Transaction completion;
    game::PayCoins(reward);

    // Without a chosen family and mode the reward is still paid, and no key moves.
    const std::optional<game::Family> family = game::FirstChosenFamily();
    const game::FamilyKeys* keys = family ? &game::SaveKeys::Of(*family) : nullptr;
    const std::optional<game::Mode> mode = keys ? ChosenMode(*keys) : std::nullopt;
    if (keys && mode) {
        const std::size_t m = static_cast<std::size_t>(*mode);
        const std::optional<int> played = game::ReadLevelIndex(keys->level[m]);
        if (!played) {
            // A level key beyond the levels names no level: there is nothing
            // to advance or open, and no level after it.
            engine::Log::Error("levelend", std::string(keys->level[m]) + " holds " +
                                               std::to_string(engine::Prefs::GetInt(keys->level[m])) +
                                               ", no level; nothing advances");
            game::SetActive(Nextbutton, false);
        } else {
            const int level = *played + 1;
            engine::Prefs::SetInt(keys->level[m], level);
            m_advancedLevelKey = keys->level[m];
            m_completedLevel = *played;
            const int unlocked = game::ReadUnlockedCount(keys->unlockedCount[m]);
            // Only the highest open level opens the next one.
            if (unlocked == level && unlocked < game::kLevelsPerMode)
                engine::Prefs::SetInt(keys->unlockedCount[m], unlocked + 1);
            if (level == game::kLevelsPerMode) game::SetActive(Nextbutton, false);
            if (*family == game::Family::Dino && level == kReviewAfterLevelKey) StartReview();
        }
    }
    if (!completion.Commit()) m_advancedLevelKey = nullptr;  // nothing to move back
    game::SetActive(CompletePanel, true);
}

void GameOver::Restart() {
    // NOTE: only the first press moves the key back; a second press would
    // replay the level before it, or ask the level scene for level -1. The
    // key goes back to the level completed, not to whatever it holds minus 1.
    if (GameController::GameOver == 1 && m_advancedLevelKey && !m_movedBack) {
        engine::Prefs::SetInt(m_advancedLevelKey, m_completedLevel);
        m_movedBack = true;
    }
    game::SetActive(Loading, true);
    StartSequence(delagameplay(), "delagameplay");
}

void GameOver::Next() {
    game::SetActive(Loading, true);
    StartSequence(delagameplay(), "delagameplay");
}

void GameOver::Home() {
    game::SetActive(Loading, true);
    StartSequence(delayhome(), "delayhome");
}

void GameOver::DoubleReward() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedInterstitialAd();
}

void GameOver::Refrence(std::string link) { engine::Application::OpenURL(link); }

engine::Sequence GameOver::delagameplay() {
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("GamePlay");
}

engine::Sequence GameOver::delayhome() {
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("MainMenu");
}

void GameOver::Describe() {
    engine::Describe<GameOver>("GameOver")
        .Field("CompletePanel", &GameOver::CompletePanel)
        .Field("FailPanel", &GameOver::FailPanel)
        .Field("Nextbutton", &GameOver::Nextbutton)
        .Field("Loading", &GameOver::Loading)
        .Field("Score", &GameOver::Score)
        .Operation("Restart", &GameOver::Restart)
        .Operation("Next", &GameOver::Next)
        .Operation("Home", &GameOver::Home)
        .Operation("DoubleReward", &GameOver::DoubleReward)
        .Operation("Refrence", &GameOver::Refrence);
}
