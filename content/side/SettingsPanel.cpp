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

constexpr glm::vec2 kChoiceSize{230, 110};

// A choice button with its marker: a bar along its bottom edge and a tick in
// its corner, both inside the button, shown while the choice is in force.
GameObject* Choice(GameObject* panel, const char* name, const char* caption, Settings* settings, const char* operation,
                   const char* marker, glm::vec2 centre, bool markerShown) {
    engine::Button* button = OperationButton(name, panel, caption, settings, operation);
    menu::Styled(button, centre, kChoiceSize, menu::kQuietButtonColour);
    GameObject* mark = side::Marker(marker, button->gameObject(), {0.5f, 0.5f}, kChoiceSize, glm::vec4(0.0f), markerShown);
    side::Marker("Bar", mark, {0.5f, 0.08f}, {kChoiceSize.x - 24.0f, 12.0f}, side::kMarkerColour, true);
    side::Marker("Tick", mark, {0.9f, 0.8f}, {30, 30}, side::kMarkerColour, true);
    return mark;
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
    GameObject* card = menu::ModalCard(panel, {0.5f, 0.5f}, {1200, 760});
    menu::Caption("Title", card, "Settings", {0.5f, 0.88f}, {800, 120}, 80.0f);

    // Columns 252 pixels apart on the 1200-pixel card: 22 pixels between choices.
    menu::Caption("Sound", card, "Sound", {0.15f, 0.62f}, {300, 100});
    settings->S_On = Choice(card, "SoundOn", "On", settings, "Sound_On", "S_On", {0.40f, 0.62f}, true);
    settings->S_Off = Choice(card, "SoundOff", "Off", settings, "Sound_Off", "S_Off", {0.61f, 0.62f}, false);

    // The engine starts at High, so the scene marks High until a choice is made.
    menu::Caption("Quality", card, "Graphics", {0.15f, 0.38f}, {300, 100});
    settings->Low = Choice(card, "QualityLow", "Low", settings, "Quality_Low", "Low", {0.40f, 0.38f}, false);
    settings->Medium =
        Choice(card, "QualityMedium", "Medium", settings, "Quality_Medium", "Medium", {0.61f, 0.38f}, false);
    settings->High = Choice(card, "QualityHigh", "High", settings, "Quality_High", "High", {0.82f, 0.38f}, true);
    settings->SoundManager = soundManager;

    menu::Styled(WithRole(WiringButton("Close", card, "Close", "CloseSettings", std::nullopt,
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
