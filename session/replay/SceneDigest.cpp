/*
 * Describes the state of a session as text lines that two runs can be compared by. Lines gathers
 * the clock, the scene, the services, the saved values, the plain members of GameController and
 * the objects, and closes with a hash over what it gathered. Objects are hashed as they are
 * walked, so a brief listing still covers them without naming them. Positions are rounded first,
 * so that tiny differences mostly do not show.
 */
#include "session/replay/SceneDigest.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Registry.h"
#include "services/SimulatedServices.h"
#include "session/GameSession.h"
#include "session/replay/ReplayFile.h"
#include "session/drive/Addressing.h"
#include "session/replay/ReplayText.h"
#include "session/replay/SavedKeys.h"

namespace replay {

namespace {

// Hundredths as an integer: the same text for every float that rounds alike,
// and no negative zero.
std::string Rounded(float v) {
    const long long steps = std::llround(static_cast<double>(v) / SceneDigest::kPrecision);
    char buf[40];
    // The sign is printed apart, because -50 / 100 is 0 and would lose it: -0.5 gives -50 steps
    // and the text -0.50, while -0.001 gives 0 steps and 0.00.
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", steps < 0 ? "-" : "", std::llabs(steps) / 100, std::llabs(steps) % 100);
    return buf;
}

std::uint64_t Fnv(std::uint64_t h, const std::string& text) {
    for (const char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    // A newline closes each text, so the lines ab, c and the lines a, bc are hashed as different
    // bytes.
    h ^= '\n';
    h *= 0x100000001b3ull;
    return h;
}

std::string Hex(std::uint64_t h) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A downloaded picture shows what the network gave the game.
std::string Picture(const engine::GameObject& o) {
    const auto* image = o.GetComponent<engine::Image>();
    // Without a picture the object's line gets nothing more. With one, its size and source count,
    // not its pixels.
    if (!image || !image->picture()) return {};
    const auto& p = image->picture();
    return " picture " + std::to_string(p->width) + "x" + std::to_string(p->height) + " " + ReplayText::Escape(p->source, true);
}

bool Plain(const std::string& type) { return type == "int" || type == "float" || type == "bool" || type == "text"; }

} // namespace

std::string SceneDigest::Hash(const std::vector<std::string>& lines) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& line : lines) h = Fnv(h, line);
    return Hex(h);
}

std::vector<std::string> SceneDigest::Lines(app::GameSession& session, bool full) {
    engine::Engine& engine = session.engine();
    std::vector<std::string> lines;
    lines.push_back("replay frames " + std::to_string(engine.frameCount()) + " seconds " + Rounded(static_cast<float>(engine.unscaledTime())));
    lines.push_back("scene " + (engine.activeScene() ? engine.activeScene()->name() : std::string("none")));
    lines.push_back("positions rounded to 0.01");
    services::SimulatedServices& s = session.services();
    lines.push_back("services " + ReplayFile::ServicesState(s.AdsScreen(), s.Banners(), s.ConsentScreen()));
    for (const ReplayPref& p : SavedKeys::Read(engine.prefs()))
        lines.push_back(p.isText ? "pref text " + ReplayText::Escape(p.key, true) + " " + ReplayText::Escape(p.textValue)
                                 : "pref int " + ReplayText::Escape(p.key, true) + " " + std::to_string(p.intValue));
    // The level's counters: what is left to eat and smash, the outcome, the score.
    if (const engine::ClassInfo* info = engine::Registry::Global().Find("GameController")) {
        std::string ignored;
        engine::Component* instance = nullptr;
        for (const engine::MemberInfo& m : info->members) {
            if (!Plain(m.type) || !m.get) continue;
            // Looked up at the first member that needs an object. If there is none, static members
            // are still listed, as they are read with a null instance.
            if (!m.isStatic && !instance) instance = drive::PickInstance(engine, *info, std::nullopt, ignored);
            if (!m.isStatic && !instance) continue;
            lines.push_back(info->name + "." + m.name + " " + m.get(m.isStatic ? nullptr : instance).ToText());
        }
    }
    std::uint64_t objects = 0;
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (engine::GameObject* o : engine.AllObjects()) {
        if (o->destroyed()) continue;
        const glm::vec3 p = o->position();
        const std::string line = "object " + std::to_string(o->id()) + " " + ReplayText::Escape(o->name(), true) + " " +
                                 Rounded(p.x) + " " + Rounded(p.y) + " " + Rounded(p.z) + (o->activeInHierarchy() ? "" : " inactive") +
                                 Picture(*o);
        ++objects;
        // Each line is hashed on top of the ones before, so the order of AllObjects counts as well
        // as the content.
        h = Fnv(h, line);
        if (full) lines.push_back(line);
    }
    lines.push_back("objects " + std::to_string(objects) + " " + Hex(h));
    // Covers the lines above it, object lines included when they are listed, so a full listing has
    // another digest than a brief one of the same objects; compare two of the same kind.
    lines.push_back("digest " + Hash(lines));
    return lines;
}

} // namespace replay
