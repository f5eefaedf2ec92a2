// The menu's settings: its sound object, the panel with the sound and quality
// choices and their markers, and the button on the main panel that opens it.
//
//   Canvas/Settings (holds Settings; active, so the stored sound setting is
//   in force as soon as the menu loads, not only once the panel is opened)
//     SettingsPanel (hidden): Sound On/Off, Quality Low/Medium/High, each
//     button with its marker as a child; Close
//   SoundManager (root): the menu music
#include "game/Script/Settings.h"
#include "content/SceneKit.h"
#include "content/SideFeatures.h"
#include "content/menu/MenuParts.h"
#include "content/side/SideKit.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace content {

namespace {
using engine::GameObject;
using engine::Handle;

// A choice button with its marker (a tick in its corner).
GameObject* Choice(GameObject* panel, const char* name, const char* caption, Settings* settings, const char* operation,
                   const char* marker, glm::vec2 centre, bool markerShown) {
    engine::Button* button = OperationButton(name, panel, caption, settings, operation);
    menu::Styled(button, centre, {260, 110}, menu::kQuietButtonColour);
    return side::Marker(marker, button->gameObject(), {0.9f, 0.8f}, {44, 44}, side::kMarkerColour, markerShown);
}
} // namespace

void BuildSettings(GameObject* canvas, GameObject* mainPanel) {
    GameObject* soundManager = GameObject::Create("SoundManager");
    auto* music = soundManager->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Get("MenuMusic");
    music->loop = true;
    music->playOnAwake = true;

    GameObject* holder = side::Holder("Settings", canvas);
    auto* settings = holder->AddComponent<Settings>();

    GameObject* panel = Panel("SettingsPanel", holder, false);
    Place(panel, {0.5f, 0.5f}, {1100, 760});
    menu::Tint(panel, menu::kPanelColour);
    menu::Caption("Title", panel, "Settings", {0.5f, 0.88f}, {800, 120}, 80.0f);

    menu::Caption("Sound", panel, "Sound", {0.2f, 0.62f}, {300, 100});
    settings->S_On = Choice(panel, "SoundOn", "On", settings, "Sound_On", "S_On", {0.48f, 0.62f}, true);
    settings->S_Off = Choice(panel, "SoundOff", "Off", settings, "Sound_Off", "S_Off", {0.76f, 0.62f}, false);

    // The engine starts at High, so the scene marks High until a choice is made.
    menu::Caption("Quality", panel, "Graphics", {0.2f, 0.38f}, {300, 100});
    settings->Low = Choice(panel, "QualityLow", "Low", settings, "Quality_Low", "Low", {0.42f, 0.38f}, false);
    settings->Medium =
        Choice(panel, "QualityMedium", "Medium", settings, "Quality_Medium", "Medium", {0.63f, 0.38f}, false);
    settings->High = Choice(panel, "QualityHigh", "High", settings, "Quality_High", "High", {0.84f, 0.38f}, true);
    settings->SoundManager = soundManager;

    menu::Styled(WithRole(WiringButton("Close", panel, "Close", "CloseSettings", std::nullopt,
                              [self = Handle<GameObject>(panel)] {
                                  if (self) self->SetActive(false);
                              }), engine::ButtonRole::Back),
                 {0.5f, 0.12f}, {300, 110}, menu::kQuietButtonColour);

    menu::Styled(WiringButton("SettingsButton", mainPanel, "Settings", "Settings", std::nullopt,
                              [target = Handle<GameObject>(panel)] {
                                  if (target) target->SetActive(true);
                              }),
                 {0.94f, 0.92f}, {200, 100}, menu::kQuietButtonColour);
}

} // namespace content
