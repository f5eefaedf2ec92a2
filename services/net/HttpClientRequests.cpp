// The client's requests that are the same whichever transport fetches them
// (libcurl on the desktop, the page's fetch in the browser): each transport
// has its own Start.
#include "services/net/HttpClient.h"

#include <string>
#include <utility>

#include "services/net/PictureDecoder.h"

namespace services {

std::uint64_t HttpClient::Get(const HttpRequestDef& def, engine::Handle<engine::Component> owner, Done done) {
    return Start(def, std::move(owner), std::move(done));
}

std::uint64_t HttpClient::GetTexture(const HttpRequestDef& def, engine::Handle<engine::Component> owner,
                                     TextureDone done) {
    return Start(def, std::move(owner), [done = std::move(done), source = def.url](HttpResponse& r) {
        if (!r.ok || r.httpError()) {
            done(nullptr, r.error);
            return;
        }
        std::string error;
        engine::TexturePtr texture = PictureDecoder::Decode(r.body, source, &error);
        // Only the texture is shown: the download goes before the texture is handed on.
        std::string().swap(r.body);
        done(std::move(texture), error);
    });
}

} // namespace services
