/*
 * Drives a game session from a recording and keeps the first point where the two disagree. Prepare
 * fills the launch options before the session exists, Begin binds the started session, and then
 * BeforeFrame and AfterFrame bracket each frame until BeforeFrame returns false, with Finish for
 * the events left over. Axis, tap and drive events act on the session at once, while bot and HTTP
 * events are queued for the frame and taken by the bot step and by TakeDue. Whatever is left in
 * those queues when the frame ends is a divergence, and after a divergence no further frame is
 * started.
 */
#include "session/replay/ReplayPlayer.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/Script/SaveKeys.h"
#include "session/GameSession.h"
#include "session/bot/LevelVerifier.h"
#include "session/drive/Driver.h"
#include "services/SimulatedServices.h"
#include "services/consent/SimulatedConsent.h"

namespace replay {

namespace {

// When the directory already exists, create_directory returns false without an error and the loop
// tries the next counter value; a real error ends it. The process id keeps two running replays
// apart, the counter two players in one process.
std::filesystem::path NewScratch(std::string* error) {
    static int counter = 0;
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int tries = 0; tries < 100 && !ec; ++tries) {
        auto dir = base / ("rampage-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    *error = "cannot make a scratch data directory for the replay" + (ec ? ": " + ec.message() : std::string());
    return {};
}

} // namespace

ReplayPlayer::ReplayPlayer(ReplayFile file) : m_file(std::move(file)) {}

ReplayPlayer::~ReplayPlayer() {
    // Another tap may have been installed since Prepare, and that one has to stay.
    if (services::HttpTap::Current() == this) services::HttpTap::Install(nullptr);
    m_driver.reset();
    if (!m_scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_scratch, ec);
    }
}

bool ReplayPlayer::Prepare(app::SessionOptions& options, std::string* error) {
    options = app::SessionOptions();
    options.seed = m_file.seed;
    options.clock = engine::DateTime::Parse(m_file.clock);
    for (const auto& [option, value] : m_file.services)
        if (!options.services.Set(option, value, error)) return false;
    for (const std::string& text : m_file.overrides) {
        // `Foo.bar=1.5` splits into `Foo`, `bar` and `1.5`: the first dot and the first equals
        // sign count, so the value may hold more of both. The lengths rely on the dot standing
        // before the equals sign, which ReplayReader checks for `set` lines.
        const auto eq = text.find('='), dot = text.find('.');
        app::FieldOverride o{text.substr(0, dot), text.substr(dot + 1, eq - dot - 1), text.substr(eq + 1)};
        if (!app::GameSession::CheckOverride(o, error)) {
            *error = "the recording sets what this build does not have: " + *error;
            return false;
        }
        options.overrides.push_back(std::move(o));
    }
    // Always a directory of its own, so the player's saves are never touched
    // and the digest can list the store's keys.
    m_scratch = NewScratch(error);
    if (m_scratch.empty()) return false;
    options.dataDir = m_scratch;
    if (m_file.consentAnswer) {
        std::ofstream out(m_scratch / services::SimulatedConsent::kAnswerFile);
        out << "{\"status\":" << *m_file.consentAnswer << "}\n";
    }
    // The lambda keeps `this` and reads the saved state when the session calls it, so the player
    // has to outlive that call.
    options.beforeFirstScene = [this](app::GameSession& session) {
        engine::PreferenceStore& store = session.engine().prefs();
        for (const ReplayPref& p : m_file.prefs) {
            if (p.isText) store.SetString(p.key, p.textValue);
            else store.SetInt(p.key, p.intValue);
        }
    };
    // Comes last, so a Prepare that fails leaves no tap installed.
    services::HttpTap::Install(this);
    return true;
}

bool ReplayPlayer::Begin(app::GameSession& session, bool makesProbe, std::string* error) {
    m_session = &session;
    engine::Engine& engine = session.engine();
    drive::DriveOptions options;
    m_driver = std::make_unique<drive::Driver>(session, options);
    if (m_file.quality) engine.platform().qualityLevel = *m_file.quality;
    if (!m_file.startScene.empty() && !engine.LoadNow(m_file.startScene)) {
        *error = "the recording starts in scene " + m_file.startScene + ", which this build does not have";
        return false;
    }
    if (const auto& l = m_file.startLevel) {
        // The recording counts family and mode from 1, the casts here from 0: `start level 2 1 3
        // 0` chooses family 1, mode 0, index 3 and animal 0.
        bot::ChooseLevel(static_cast<game::Family>(l->family - 1), static_cast<game::Mode>(l->mode - 1), l->index, l->animal);
        engine.SetTimeScale(1.0f);
        if (!engine.LoadNow("GamePlay")) {
            *error = "this build has no level scene";
            return false;
        }
    }
    // The window's frame-timing object takes an object id: one stands in for it.
    if (m_file.probe && !makesProbe) engine::GameObject::DontDestroyOnLoad(engine.CreateObject("(frame timing)", nullptr));
    return true;
}

// Later reasons are ignored. `m_frame` counts finished frames, so a failed tap ahead of the first
// frame reports frame 0, and a failed check after that frame reports frame 1.
void ReplayPlayer::Diverge(const std::string& why) {
    if (m_divergence.empty()) m_divergence = "frame " + std::to_string(m_frame) + ": " + why;
}

bool ReplayPlayer::Tap(std::uint64_t id, std::string* why) {
    engine::GameObject* o = m_session->engine().FindById(id);
    engine::Button* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->enabled() || !b->interactable) {
        *why = "tap on object " + std::to_string(id) + ", which is not a live interactable button now";
        return false;
    }
    b->Click();
    return true;
}

// The posted call posts the next one, which keeps one bot step coming for as long as the bot is
// on. `run` tells such chains apart: if the bot goes off and on again before the old call has run,
// m_botRun has moved from 1 to 2, so the old call returns and the new chain alone goes on.
void ReplayPlayer::ScheduleBot(std::uint64_t run) {
    m_session->engine().PostToMainThread([this, run] {
        if (!m_botOn || m_botRun != run) return;
        ApplyBotStep();
        ScheduleBot(run);
    });
}

// Empties the list even after a divergence, since AfterFrame takes an entry still in it as a sign
// that no bot step ran.
void ReplayPlayer::ApplyBotStep() {
    for (const ReplayEvent* e : m_botEvents) {
        if (!diverged() && e->kind == ReplayEvent::Kind::BotAxis) m_session->engine().SetAxis(e->name, e->value);
        std::string why;
        if (!diverged() && e->kind == ReplayEvent::Kind::BotTap && !Tap(e->id, &why)) Diverge("the bot's " + why);
    }
    m_botEvents.clear();
}

void ReplayPlayer::Apply(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    engine::Engine& engine = m_session->engine();
    std::string why;
    switch (e.kind) {
    case K::Axis: engine.SetAxis(e.name, e.value); break;
    case K::Tap:
        if (!Tap(e.id, &why)) Diverge(why);
        break;
    case K::Drive: {
        bool quit = false;
        const drive::Reply reply = m_driver->Execute(e.name, &quit);
        if (!reply.status.starts_with("ok")) Diverge("`" + e.name + "` now answers " + reply.status);
        break;
    }
    case K::BotOn:
        if (!m_botOn) {
            m_botOn = true;
            ScheduleBot(++m_botRun);
        }
        break;
    case K::BotOff: m_botOn = false; break;
    case K::BotAxis:
    // The pointers lead into m_file.events, which the player does not change, so they stay valid
    // while the frame runs.
    case K::BotTap: m_botEvents.push_back(&e); break;
    case K::Http: m_httpEvents.push_back(&e); break;
    case K::Services: m_services = e.name; break;
    }
}

bool ReplayPlayer::BeforeFrame(float* dt) {
    if (diverged() || !m_session) return false;
    // With `f 0.02 3`, m_repeat is 0, 1 and 2 for the three frames and reaches 3 in the last
    // AfterFrame, so the next call steps to the following line.
    if (m_line < m_file.frames.size() && m_repeat == m_file.frames[m_line].repeat) {
        ++m_line;
        m_repeat = 0;
    }
    if (m_line >= m_file.frames.size()) return false;
    const ReplayFrame& f = m_file.frames[m_line];
    // Needed on repeated frames too: no events are applied there, and those of the line's first
    // frame must not be expected a second time.
    m_botEvents.clear();
    m_httpEvents.clear();
    m_httpTaken = 0;
    if (m_repeat == 0)
        for (std::uint32_t k = 0; k < f.eventCount && !diverged(); ++k) Apply(m_file.events[f.firstEvent + k]);
    // Looked at after the events, so that a quit requested by one of them is noticed before the
    // frame runs.
    if (m_session->engine().platform().quitRequested) Diverge("the game quit before the recording ended");
    *dt = f.dt;
    return !diverged();
}

void ReplayPlayer::AfterFrame() {
    ++m_repeat;
    ++m_frame;
    if (!m_botEvents.empty() && !diverged()) Diverge("the bot acted in this frame of the recording, and no bot step ran");
    if (m_httpTaken < m_httpEvents.size() && !diverged())
        Diverge("the game made no HTTP request " + std::to_string(m_httpEvents[m_httpTaken]->id) + " to receive its response");
    // `m_services` keeps its value between frames, so one `s` line is compared after each
    // following frame until another replaces it.
    if (!m_services.empty() && !diverged()) {
        services::SimulatedServices& s = m_session->services();
        const std::string state = ReplayFile::ServicesState(s.AdsScreen(), s.Banners(), s.ConsentScreen());
        if (state != m_services) Diverge("the services show \"" + state + "\", the recording \"" + m_services + "\"");
    }
}

void ReplayPlayer::Finish() {
    if (diverged() || !m_session) return;
    // The trailing events are the last ones in the list: with 10 events and 2 of them trailing,
    // this applies indices 8 and 9.
    for (std::size_t k = m_file.events.size() - m_file.trailingEvents; k < m_file.events.size() && !diverged(); ++k)
        Apply(m_file.events[k]);
}

// Leaves m_httpTaken at the end of the queue, so a second call in the same frame returns an empty
// list and AfterFrame finds no response waiting.
std::vector<services::HttpTap::Due> ReplayPlayer::TakeDue() {
    std::vector<Due> due;
    for (; m_httpTaken < m_httpEvents.size(); ++m_httpTaken) {
        const ReplayEvent& e = *m_httpEvents[m_httpTaken];
        Due d;
        d.id = e.id;
        d.url = e.name;
        d.response.ok = e.ok;
        d.response.status = e.status;
        d.response.body = e.body;
        d.response.error = e.error;
        due.push_back(std::move(d));
    }
    return due;
}

void ReplayPlayer::Unmatched(const Due&, const std::string& why) { Diverge(why); }

} // namespace replay
