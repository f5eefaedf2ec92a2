#pragma once
// The menu scene's controller: warms the empty ad slots up, shows the banner,
// and moves between the menu's panels behind a loading overlay.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class MenuManager : public engine::Behaviour {
    ENGINE_COMPONENT(MenuManager)
public:
    engine::Handle<engine::GameObject> MainMenu;         // the main panel
    engine::Handle<engine::GameObject> AnimalSelection;  // where Play leads
    engine::Handle<engine::GameObject> AnimalPack;       // shown over the main panel
    engine::Handle<engine::GameObject> ExitPanel;        // the exit panel; hidden only by the scene's wiring
    engine::Handle<engine::GameObject> loading;          // overlay of AnimalButt_ and ExitButt_
    engine::Handle<engine::GameObject> loading1;         // overlay of PlayButt_, AnimalbackButt_ and SelectButt

    void Start() override;

    void PlayButt_();
    void AnimalButt_();
    void BackButt();
    void AnimalbackButt_();
    void SelectButt();
    void ExitButt_();
    void Quit();
    void Refrence(std::string Link);
    // Opens a link, exactly as Refrence does; it logs no event.
    void Telvane_LogEvent(std::string Id);
    // The coin video.
    void WatchVideoCall();
    void InterstAd();

    static void Describe();

private:
    engine::Sequence DelayAds();
    engine::Sequence DelayPlayButt();
    engine::Sequence DelayAnimalButt();
    engine::Sequence DelayAnimaBackButt();
    engine::Sequence DelaySelectbutt();
    engine::Sequence DelayExitButt();
};
