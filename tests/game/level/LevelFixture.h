#pragma once
// Two fixtures for the level's behaviours. LevelSceneFixture loads the level
// scene exactly as the game builds it, after writing the keys and the family
// flag that a player's choice writes. LevelPartsFixture is an empty world in
// which a test puts together only the objects a behaviour needs. Both move
// time by hand and reset the process-lifetime statics around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/GameSession.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "game/Script/ObjectBreak.h"
#include "game/Script/SaveKeys.h"
#include "content/GameScenes.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/PlatformRecord.h"

namespace leveltest {

inline constexpr float kDt = 1.0f / 60.0f;

inline void ResetStatics() {
    for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = 0;
    GameController::GameOver = 0;
    GameController::PropsScore = 0;
    AnimalAttack::Currentscore = 0;
}

inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Snapshot())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

class LevelSceneFixture : public ::testing::Test {
protected:
    LevelSceneFixture() {
        app::GameSession::RegisterClassesOnce();
        ResetStatics();
        engine::Log::Clear();
        content::RegisterScenes(m_engine);
    }
    ~LevelSceneFixture() override { ResetStatics(); }

    // What the selection and the level choice write for this level. Not
    // alone: the flags and keys of other families stay as they are.
    void Choose(game::Family family, game::Mode mode, int level, int animal = 0, bool alone = true) {
        if (alone) ResetStatics();
        game::FamilyFlag(family) = 1;
        const game::FamilyKeys& keys = game::SaveKeys::Of(family);
        const auto m = static_cast<std::size_t>(mode);
        m_engine.prefs().SetInt(keys.selected, animal);
        m_engine.prefs().SetInt(keys.level[m], level);
        m_engine.prefs().SetInt(keys.modeFlag[0], mode == game::Mode::City ? 1 : 0);
        m_engine.prefs().SetInt(keys.modeFlag[1], mode == game::Mode::Village ? 1 : 0);
    }
    // Loads the level scene and runs its first frame (set-up and one update).
    void Play() {
        ASSERT_TRUE(m_engine.LoadNow("GamePlay"));
        Frames(1);
        ASSERT_NE(GameController::Instance.get(), nullptr);
    }

    engine::Engine& Eng() { return m_engine; }
    // Links opened and clips played once, oldest first.
    std::vector<std::string>& Links() { return m_record.links(); }
    std::vector<engine::SoundPlay>& Sounds() { return m_record.sounds(); }
    engine::PreferenceStore& Store() { return m_engine.prefs(); }
    void Frames(int count) { m_engine.RunFrames(count, kDt); }
    GameController& Controller() { return *GameController::Instance; }
    std::string Scene() const { return m_engine.activeScene() ? m_engine.activeScene()->name() : "none"; }

    // Every component of the class below `root` (inactive ones too).
    template <class C>
    static std::vector<C*> Under(const engine::GameObject& root) {
        std::vector<C*> out;
        std::vector<const engine::GameObject*> stack{&root};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            for (C* c : o->GetComponents<C>()) out.push_back(c);
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
        }
        return out;
    }

private:
    engine::Engine m_engine;
    testsupport::PlatformRecord m_record{m_engine};
};

class LevelPartsFixture : public ::testing::Test {
protected:
    LevelPartsFixture() {
        app::GameSession::RegisterClassesOnce();
        ResetStatics();
        engine::Log::Clear();
    }
    ~LevelPartsFixture() override { ResetStatics(); }

    engine::Engine& Eng() { return *m_engine; }
    std::vector<engine::SoundPlay>& Sounds() { return m_record.sounds(); }
    void Frames(int count, float dt = kDt) { m_engine->RunFrames(count, dt); }

    // A level controller past its set-up, with a counter left so that the
    // level does not end under the test (with no family chosen, set-up leaves
    // every counter at 0 and the first frame would complete the level).
    GameController* MakeController() {
        engine::GameObject* o = Make("GameController");
        o->AddComponent<engine::AudioSource>();
        auto* controller = o->AddComponent<GameController>();
        Frames(1);
        controller->StopAllSequences();
        GameController::GameOver = 0;
        controller->MaleDeadnumber = 99;
        return controller;
    }

    static engine::GameObject* Make(const std::string& name, glm::vec3 at = glm::vec3(0.0f), const std::string& tag = {}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetPosition(at);
        if (!tag.empty()) o->SetTag(tag);
        return o;
    }

private:
    std::unique_ptr<engine::Engine> m_engine = std::make_unique<engine::Engine>();
    testsupport::PlatformRecord m_record{*m_engine};
};

} // namespace leveltest
