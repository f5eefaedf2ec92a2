// attack, teleport, autoplay and body: the level's own drive commands.
#include <charconv>
#include <memory>

#include "game/Script/GameController.h"
#include "session/bot/PlayerBot.h"
#include "session/drive/Addressing.h"
#include "session/drive/CommandSets.h"
#include "session/drive/Driver.h"
#include "session/replay/ReplayRecorder.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/CharConv.h"

namespace drive {

namespace {

bool ParseFloat(const std::string& s, float& out) {
    // Straight to float, so each coordinate is the float nearest the decimal.
    auto r = engine::FromChars(s.data(), s.data() + s.size(), out);
    // The whole text has to be one number: an empty string, trailing characters as in "1.5x", and
    // a value that comes out infinite or nan are refused, so no such coordinate reaches an
    // object's position.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// Frozen axes as the protocol writes them: "xyz", "none" or some of x, y, z.
std::string Axes(std::uint32_t constraints, std::uint32_t firstBit) {
    std::string out;
    const char* names = "xyz";
    // The three axis bits are taken as consecutive, x lowest, so one loop serves both the position
    // and the rotation group. With firstBit and firstBit << 2 set the result is "xz"; with none of
    // the three set it is "none".
    for (int k = 0; k < 3; ++k)
        if (constraints & (firstBit << k)) out += names[k];
    return out.empty() ? "none" : out;
}

// The bot runs at the start of every frame (with the frame's other main-thread
// work), so what it sets is the input of that frame, as a person's would be.
struct Autoplay {
    bot::PlayerBot player;
    bool on = false;
    std::uint64_t run = 0;  // bumped on every start, so an older chain stops
};

// Posts one bot step, which ticks the bot and then posts its own successor, so the chain lives on
// until a step returns early. The shared_ptr is captured by value and keeps the state alive while
// a step is queued; the driver is captured by reference and must outlive the queue.
void Schedule(Driver& driver, const std::shared_ptr<Autoplay>& autoplay, std::uint64_t run) {
    driver.engine().PostToMainThread([&driver, autoplay, run] {
        // Checking `on` alone would not be enough. After "off" and "on" before the queued step
        // runs, that step still carries run 1 while the state says 2, so it ends here and one
        // chain remains instead of two ticking the bot in the same frame.
        if (!autoplay->on || autoplay->run != run) return;
        engine::Engine& engine = driver.engine();
        replay::ReplayRecorder* recorder = driver.recorder();
        // The recorder is looked up anew in each step because SetRecorder may change it between
        // frames. Begin and end enclose the tick, so what the bot does falls inside one recorded
        // step.
        if (recorder) recorder->BeginBotStep(engine);
        autoplay->player.Tick(engine);
        if (recorder) recorder->EndBotStep(engine);
        Schedule(driver, autoplay, run);
    });
}

} // namespace

void AddLevelCommands(Driver& driver) {
    engine::Engine& engine = driver.engine();

    driver.AddCommand("attack", [](const std::string&) {
        GameController* controller = GameController::Instance.get();
        if (controller && controller->isActiveAndEnabled())
            for (const auto& control : {controller->Attack1, controller->Attack2}) {
                engine::GameObject* o = control.get();
                if (!o || !o->activeInHierarchy()) continue;
                auto* button = o->GetComponent<engine::Button>();
                if (!button || !button->enabled()) continue;
                if (button->interactable) button->Click();
                return Driver::Ok();
            }
        return Driver::Error("no attack control");
    });

    driver.AddCommand("teleport", [&engine](const std::string& args) {
        float v[3];
        std::size_t pos = 0;
        // Takes exactly three fields separated by single spaces. For "1 2 3" the ends are 1, 3 and
        // 5, the last being the size. "1 2" fails at the second field, which already ends the
        // text, "1 2 3 4" fails at the third, and a double space gives an empty field that
        // ParseFloat refuses.
        for (int k = 0; k < 3; ++k) {
            const std::size_t end = std::min(args.find(' ', pos), args.size());
            if (!ParseFloat(args.substr(pos, end - pos), v[k]) || (k < 2 && end == args.size()) || (k == 2 && end != args.size()))
                return Driver::Error("teleport needs X Y Z");
            // Steps over the space. The check above has returned if the text ended before the
            // third field, so pos never passes the size where substr would throw.
            pos = end + 1;
        }
        engine::GameObject* player = engine.FindWithTag("Animal");
        if (!player) return Driver::Error("no player");
        player->SetPosition({v[0], v[1], v[2]});
        return Driver::Ok();
    });

    // Shared by the command handler and the queued steps, so both see the same switch and run
    // number.
    auto autoplay = std::make_shared<Autoplay>();
    autoplay->player.onTap = [&driver](std::uint64_t id) {
        if (replay::ReplayRecorder* recorder = driver.recorder()) recorder->Tap(id);
    };
    driver.AddCommand("autoplay", [&driver, &engine, autoplay](const std::string& args) {
        if (args == "on") {
            // A repeated "on" is answered ok without recording a second start or replacing the
            // running chain.
            if (!autoplay->on) {
                autoplay->on = true;
                if (replay::ReplayRecorder* recorder = driver.recorder()) recorder->BotOn();
                Schedule(driver, autoplay, ++autoplay->run);
            }
            return Driver::Ok();
        }
        if (args == "off") {
            // A step already queued is not removed; it finds `on` false and ends without ticking.
            // "off" while the bot is not running records and releases nothing.
            if (autoplay->on) {
                autoplay->on = false;
                if (replay::ReplayRecorder* recorder = driver.recorder()) recorder->BotOff();
                bot::PlayerBot::Release(engine);
            }
            return Driver::Ok();
        }
        return Driver::Error("autoplay needs on or off");
    });

    driver.AddCommand("body", [&engine](const std::string& args) {
        engine::GameObject* object = nullptr;
        // "player" is matched before addressing, so it means the tagged object and is not passed
        // to Resolve.
        if (args == "player") {
            object = engine.FindWithTag("Animal");
            if (!object) return Driver::Error("no player");
        } else {
            Resolved r = Resolve(engine, args);
            if (!r.ok) return Driver::Error(r.error);
            object = ObjectOf(r.value);
            // An address can resolve to a value that has no object behind it, which is a different
            // error from one that does not resolve.
            if (!object) return Driver::Error("none");
        }
        Reply reply;
        for (const auto* c : object->GetComponents<engine::Collider>()) {
            // A collider of any other type is still listed, under the plain word "collider".
            const char* kind = dynamic_cast<const engine::BoxCollider*>(c)       ? "box"
                               : dynamic_cast<const engine::SphereCollider*>(c)  ? "sphere"
                               : dynamic_cast<const engine::CapsuleCollider*>(c) ? "capsule"
                                                                                  : "collider";
            reply.items.push_back(std::string("collider ") + kind + " enabled=" + Bool(c->enabled()) +
                                  " trigger=" + Bool(c->isTrigger()));
        }
        if (const auto* body = object->GetComponent<engine::Rigidbody>())
            reply.items.push_back("rigidbody kinematic=" + Bool(body->isKinematic()) + " position=" +
                                  Axes(body->constraints(), engine::kFreezePositionX) +
                                  " rotation=" + Axes(body->constraints(), engine::kFreezeRotationX));
        // The count covers colliders and the rigidbody line together: one box collider and a
        // rigidbody give "ok 2", an object with neither gives "ok 0".
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    });
}

} // namespace drive
