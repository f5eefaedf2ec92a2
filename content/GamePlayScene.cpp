// The level scene: every level of every family and mode, laid out in
// advance. The order of building is the order of starting; see
// content/level/GamePlayParts.h for why it matters.
#include "game/AnimalControl/FollowCamera.h"
#include "game/Script/GameController.h"
#include "content/GameScenes.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelLayers.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace content {

void BuildGamePlay() {
    LevelLayers::Apply(engine::Engine::Current().physics());

    // The controller's scene references are gathered on a draft first: the
    // controller itself must come after the worlds' prey and props.
    GameController draft;
    level::SceneParts parts;
    level::BuildTemplates(draft, parts);
    level::BuildPlayerAnimals(draft, parts);
    level::BuildCityWorld(draft, parts);
    level::BuildVillageWorld(draft, parts);
    level::BuildDepotBus(draft, parts);
    level::BuildLevels(draft, parts);

    engine::GameObject* sound = engine::GameObject::Create("SoundManager");
    auto* music = sound->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Get("level_music");
    music->loop = true;
    music->playOnAwake = true;
    sound->SetActive(false);
    draft.SoundManager = sound;
    draft.Texttyperclip = engine::AudioClip::Get("typing_click");
    draft.dinoattack = engine::AudioClip::Get("roar");

    engine::GameObject* controllerObject = engine::GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>(draft);
    controllerObject->AddComponent<engine::AudioSource>();
    level::BuildLevelUi(*controller);

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<FollowCamera>();
}

} // namespace content
