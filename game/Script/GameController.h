#pragma once
// The level scene's controller. At start it builds the level the player chose
// (animal, world, level group, spawn point, instruction panel, objectives);
// every frame it shows energy, score and counters and tests for completion;
// it serves the level screen's buttons and plays the level's one-shot sounds.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "game/Script/ObjectiveKind.h"

class GameController : public engine::Behaviour {
    ENGINE_COMPONENT(GameController)
public:
    using Object = engine::Handle<engine::GameObject>;
    using Objects = std::vector<Object>;

    // How the last level ended: 1 completed, 2 failed; never reset.
    static inline int GameOver = 0;
    // Points of the props smashed in this level; set-up writes 0.
    static inline int PropsScore = 0;
    // Published when the level is set up.
    static inline engine::Handle<GameController> Instance;

    Object City, SoundManager, Citytextbar, Villagetextbar, ResumePanel, Village, Attack1, Attack2, EatSomeAnimal;
    // Set by set-up: the player animal of that family.
    Object DinoCurrentPlayer, BearCurrentPlayer, GorillaCurrentPlayer, TigerCurrentPlayer;
    Object Loading, joystick;
    // One family-and-mode object per family and mode.
    Object CityDino, VillageDino, CityBear, VillageBear, CityGorilla, VillageGorilla, CityTiger, VillageTiger;
    // The animal variants of each family, by animal index.
    Objects DinoPlayers, Dino2Players, Dino3Players, Dino4Players;
    // Level groups, by level index.
    Objects DinoCityLevel, DinoVillageLevel, BearCityLevel, BearVillageLevel, GorillaCityLevel, GorillaVillageLevel,
        TigerCityLevel, TigerVillageLevel;
    // Set by set-up: the level index in play for that family and mode.
    int DinoCityLv = 0, DinovillageLv = 0, BearCityLv = 0, BearVillageLv = 0, GorillaCityLv = 0, GorillaVillageLv = 0,
        TigerCityLv = 0, TigerVillageLv = 0;
    // Spawn points, by level index.
    Objects DinoSpawnCity, DinoSpawnVillage, BearSpawnCity, BearSpawnVillage, GorillaSpawnCity, GorillaSpwanVillage,
        TigerSpawnCity, TigerSpwanVillage;
    // Instruction panels, by level index.
    Objects DinoCityPanel, DinoVillagePanel, BearCityPanel, BearVillagePanel, GorillaCityPanel, GorillaVillagePanel,
        TigerCityPanel, TigerVillagePanel;
    engine::Handle<engine::Image> healthbar;  // energy bar
    engine::Handle<engine::AudioSource> audi; // set by set-up: the source on this object
    float health = 100.0f;                    // energy, 0 to 100 in steps of 20
    Object rootobj, duplicate;                // reward-effect template, and its last copy
    engine::Handle<engine::Animator> anim;    // set by set-up: the player animal's animator
    const engine::AudioClip* Texttyperclip = nullptr;  // typing click
    const engine::AudioClip* dinoattack = nullptr;     // attack sound
    engine::Handle<engine::Label> Scoretext, LevelCompleted, LevelFailed;
    // The six objective counters.
    int MaleDeadnumber = 0, SheepDeadnumber = 0, RabbiDeadnumber = 0, CowDeadnumber = 0, BusDeadnumber = 0,
        BuildingDeadnumber = 0;
    engine::Handle<engine::Label> MaleDeadNumbertext, SheepDeadnumbertext, RabbiDeadnumbertext, CowDeadnumbertext,
        BusDeadnumbertext, BuildingDeadnumbertext;

    // Set-up.
    void Start() override;
    // Energy bar, score, counters and the completion test.
    void Update() override;

    // The counter that a kind counts down, and the label that shows it.
    int& Counter(game::ObjectiveKind kind);
    const int& Counter(game::ObjectiveKind kind) const;
    engine::Handle<engine::Label>& CounterText(game::ObjectiveKind kind);

    void Animalshowtext();
    void RefillEnergy();
    void EnergyLow();
    void EatAnimal_();
    void Pausebutt();
    void Resumebutt();
    void Home();
    void Reset();
    void Instructiobutt();
    void Refrence(std::string Link);
    void watchvideo();
    void DinoAttack();
    void Typerclip_();

    static void Describe();

private:
    engine::Sequence DelayComplete();
    engine::Sequence delayEatAnimal();
    engine::Sequence delayhome();
    engine::Sequence delayrestart();

    bool m_completing = false;  // the completion sequence is running
};
