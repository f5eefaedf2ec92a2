#pragma once
// The level-end controller: pays a completed level's reward, advances the
// level key and opens the next level, then leads to the next level, a replay
// or the menu.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

class GameOver : public engine::Behaviour {
    ENGINE_COMPONENT(GameOver)
public:
    engine::Handle<engine::GameObject> CompletePanel;
    engine::Handle<engine::GameObject> FailPanel;
    engine::Handle<engine::GameObject> Nextbutton;  // shown on completion unless no next level exists
    engine::Handle<engine::GameObject> Loading;     // covers the screen while a scene load waits
    engine::Handle<engine::Label> Score;            // the level reward, in coins

    // Coins a completed level pays on top of its score.
    static constexpr int kCompletionCoins = 500;

    // Set-up, once as the level-end scene loads.
    void Start() override;

    void Restart();
    void Next();
    void Home();
    // The coin video; the level reward itself is not doubled.
    void DoubleReward();
    void Refrence(std::string link);

    static void Describe();

private:
    engine::Sequence delagameplay();
    engine::Sequence delayhome();

    const char* m_advancedLevelKey = nullptr;  // the level key set-up moved on; none when it moved none
    int m_completedLevel = 0;                  // the level whose completion moved it on
    bool m_movedBack = false;                  // Restart has moved that key back
};
