#pragma once
// The cross-promotion button: downloads a list of our other games, shows the
// button only when the list holds one, puts the first game's picture on it,
// and opens that game's store page when pressed. Sits on the button's object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/_CP/GamesList.h"
#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Texture.h"

namespace services {
struct HttpResponse;
}

class CrossPromotion : public engine::Behaviour {
    ENGINE_COMPONENT(CrossPromotion)
public:
    static constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;     // a longer list fails
    static constexpr std::size_t kMaxPictureBytes = std::size_t{8} << 20;  // a larger picture fails

    // Address of the games list (HTTP GET). Empty: no list is fetched and the
    // button stays as the scene made it.
    std::string URL = "https://promo.animal-rampage.example/games.json";
    bool Android = true;  // presses open the Android store
    bool IOS = false;     // presses open the iOS store (only when Android is off)
    std::string AndroidStoreHost = "play.google.com";  // host of the Android app-details page
    std::string IOSStoreHost = "apps.apple.com";       // host of the iOS app page
    float requestTimeout = 20.0f;  // seconds of wall time for each download, start to end

    GamesList myGameList;                   // empty until the list is parsed
    engine::Handle<engine::Image> CpImage;  // this object's picture, found at start
    std::vector<std::string> image_url;     // every game's picture address, in list order

    // Finds the picture, registers the press, starts the list download.
    void Start() override;

    // The first game's store address as built from its GameLink, unchanged
    // (a press opens it percent-escaped); empty when no game has been parsed
    // or both flags are off.
    std::string StoreLink() const;

    static void Describe();

private:
    void OnList(const services::HttpResponse& response);
    void ListStep();
    void OnPicture(engine::TexturePtr texture, const std::string& error);
    // The store-link step of a press.
    void OpenStorePage();
};
