#pragma once
// A headless engine with the menu and level-end scenes as the game builds
// them (the level scene is an empty stand-in), frames of 1/60 s moved by
// hand, no network, and the process-lifetime statics reset around each test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session/GameSession.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "game/Script/MenuManager.h"
#include "content/GameScenes.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/PlatformRecord.h"

namespace menutest {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kThreeSeconds = 180;  // frames

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        app::GameSession::RegisterClassesOnce();
        ResetStatics();
        engine::Log::Clear();
        // No network: the cross-promotion button asks for no list.
        m_engine.SetSceneBuiltHook(app::GameSession::OverridesHook({{"CrossPromotion", "URL", ""}}));
        m_engine.RegisterScene({"MainMenu", 1, content::BuildMainMenu});
        m_engine.RegisterScene({"GamePlay", 2, [] { engine::GameObject::Create("LevelStandIn"); }});
        m_engine.RegisterScene({"GameOver", 3, content::BuildGameOver});
    }
    ~MenuFixture() override { ResetStatics(); }

    static void ResetStatics() {
        for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = 0;
        GameController::GameOver = 0;
        GameController::PropsScore = 0;
        AnimalAttack::Currentscore = 0;
    }

    engine::Engine& Eng() { return m_engine; }
    // Links opened, oldest first.
    std::vector<std::string>& Links() { return m_record.links(); }
    engine::PreferenceStore& Store() { return m_engine.prefs(); }
    void Frames(int count) { m_engine.RunFrames(count, kDt); }
    std::string Scene() const { return m_engine.activeScene() ? m_engine.activeScene()->name() : "none"; }

    // The first component of the class on any object, active or not.
    template <class C>
    C* Find() const {
        for (engine::GameObject* o : m_engine.AllObjects())
            if (auto* c = o->GetComponent<C>()) return c;
        return nullptr;
    }

    void LoadMenu() {
        ASSERT_TRUE(m_engine.LoadNow("MainMenu"));
        Frames(1);
    }
    MenuManager* Menu() const { return Find<MenuManager>(); }
    // Play, its wait, and one frame for the selection controllers to start.
    void OpenAnimalSelection() {
        Menu()->PlayButt_();
        Frames(kThreeSeconds + 1);
    }

    // Clicks a button as a tap does: only a shown, interactable one.
    static void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name() << " is hidden";
        ASSERT_TRUE(button->interactable) << button->gameObject()->name() << " is not interactable";
        button->Click();
    }
    template <class C>
    static void Tap(const engine::Handle<C>& button) { Tap(button.get()); }

    // The shown button whose scene wiring is NAME (with argument ARG).
    engine::Button* Wiring(const std::string& name, const std::string& argument = "") const {
        for (engine::GameObject* o : m_engine.AllObjects()) {
            auto* b = o->GetComponent<engine::Button>();
            if (!b || !o->activeInHierarchy()) continue;
            for (const auto& l : b->listeners)
                if (l.className == "Wiring" && l.operation == name &&
                    (l.argument ? l.argument->ToText() : std::string()) == argument)
                    return b;
        }
        return nullptr;
    }

    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Handle<C>& c) { return c && c->gameObject()->activeInHierarchy(); }

private:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.clockStart = engine::DateTime::Parse("2026-12-23T10:00:00+01:00");
        return config;
    }
    engine::Engine m_engine{Config()};
    testsupport::PlatformRecord m_record{m_engine};
};

} // namespace menutest
