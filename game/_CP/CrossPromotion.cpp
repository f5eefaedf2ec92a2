#include "game/_CP/CrossPromotion.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/net/HttpPump.h"
#include "services/net/HttpResponse.h"
#include "services/net/WebAddress.h"

namespace {
services::HttpRequestDef Download(const std::string& url, std::size_t maxBytes, float timeout) {
    services::HttpRequestDef def;
    def.url = url;
    def.maxBodyBytes = maxBytes;
    def.timeout = timeout;
    def.connectTimeout = std::min(def.connectTimeout, static_cast<double>(timeout));
    return def;
}
} // namespace

void CrossPromotion::Start() {
    CpImage = gameObject()->GetComponent<engine::Image>();
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
        // The press runs no operation of the game: it is this button's own
        // listener, under the name the menu's wiring gives the button.
        button->Wire("CrossPromotion", std::nullopt, [self = engine::Handle<CrossPromotion>(this)] {
            if (CrossPromotion* promotion = self.get()) promotion->OpenStorePage();
        });
    }
    if (URL.empty()) return;
    // GET carries no body, so there is no chunked upload to switch off. The
    // client drops the request if this behaviour goes first.
    services::HttpPump::Client().Get(Download(URL, kMaxListBytes, requestTimeout), this,
                                     [this](const services::HttpResponse& response) { OnList(response); });
}

void CrossPromotion::OnList(const services::HttpResponse& response) {
    if (!response.ok) {
        engine::Log::Error(response.error);
        return;
    }
    // The status code plays no part: an error page is parsed like a list.
    std::string error;
    auto list = GamesList::FromJson(response.body, &error);
    if (!list) {
        engine::Log::Error("promo", "the games list from " + URL + " cannot be read: " + error);
        return;
    }
    myGameList = std::move(*list);
    ListStep();
}

void CrossPromotion::ListStep() {
    const std::size_t count = myGameList.allGames.size();
    image_url.assign(count, std::string());
    engine::Log::Info(std::to_string(count));
    if (count == 0) {
        engine::Log::Info("It's Null");
        gameObject()->SetActive(false);
        return;
    }
    engine::Log::Info("We Are Fetching Data");
    gameObject()->SetActive(true);
    for (std::size_t k = 0; k < count; ++k) image_url[k] = myGameList.allGames[k].ImageURL;
    services::HttpPump::Client().GetTexture(
        Download(image_url[0], kMaxPictureBytes, requestTimeout), this,
        [this](engine::TexturePtr texture, const std::string& error) { OnPicture(std::move(texture), error); });
}

void CrossPromotion::OnPicture(engine::TexturePtr texture, const std::string& error) {
    if (!texture) {
        engine::Log::Error(error);
        return;
    }
    engine::Log::Info("No Error");
    // The sprite covers the whole texture, pivot at its centre.
    if (CpImage) CpImage->SetPicture(std::move(texture));
}

std::string CrossPromotion::StoreLink() const {
    if (myGameList.allGames.empty()) return {};
    const std::string& link = myGameList.allGames.front().GameLink;
    if (Android) return "https://" + AndroidStoreHost + "/store/apps/details?id=" + link;
    if (IOS) return "https://" + IOSStoreHost + "/us/app/" + link;
    return {};
}

void CrossPromotion::OpenStorePage() {
    const std::string link = StoreLink();
    if (link.empty()) return;
    // WARNING: GameLink is downloaded text. Only an https address on one of
    // our two store hosts reaches the link opener, with every byte that may
    // not stand in an address (a space, a quote) percent-escaped.
    const auto address = services::WebAddress::ParseHttps(link);
    if (!address || !(address->IsOnHost(AndroidStoreHost) || address->IsOnHost(IOSStoreHost))) {
        engine::Log::Error("promo", "refused a store link that is not a well-formed https address on " +
                                        AndroidStoreHost + " or " + IOSStoreHost + ": " + link);
        return;
    }
    engine::Application::OpenURL(address->text());
}

void CrossPromotion::Describe() {
    engine::Describe<CrossPromotion>("CrossPromotion")
        .Field("URL", &CrossPromotion::URL)
        .Field("Android", &CrossPromotion::Android)
        .Field("IOS", &CrossPromotion::IOS)
        .Field("AndroidStoreHost", &CrossPromotion::AndroidStoreHost)
        .Field("IOSStoreHost", &CrossPromotion::IOSStoreHost)
        .Field("requestTimeout", &CrossPromotion::requestTimeout)
        .Field("myGameList", &CrossPromotion::myGameList, true)
        .Field("CpImage", &CrossPromotion::CpImage)
        .Field("image_url", &CrossPromotion::image_url, true);
}
