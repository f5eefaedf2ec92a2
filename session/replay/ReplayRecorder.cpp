/*
 * Turns a running session into a recording by queueing what reaches the game and writing it out in
 * frame order. PrepareLaunch and the Start calls fill m_launch, which the first BeforeFrame writes
 * as the header, so they must come before it. After that taps, bot actions, stick changes and HTTP
 * responses gather in m_pending, and AfterFrame puts them ahead of the line of the frame that just
 * ran. Frame lines are held back while equal frames follow, so the file lags the game until
 * Finish.
 */
#include "session/replay/ReplayRecorder.h"

#include <cstring>
#include <regex>
#include <system_error>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "session/GameSession.h"
#include "session/replay/ReplayText.h"
#include "session/replay/ReplayWriter.h"
#include "session/replay/SavedKeys.h"
#include "services/SimulatedServices.h"
#include "services/consent/SimulatedConsent.h"

namespace replay {

namespace {

constexpr const char* kAxes[2] = {"Horizontal", "Vertical"};

std::vector<std::pair<std::string, std::string>> ServiceLines(const services::ServiceOptions& o) {
    using Step = services::ServiceOptions::ConsentStep;
    auto f = [](float v) { return ReplayText::Float(v); };
    std::vector<std::pair<std::string, std::string>> lines = {
        {"--ads", o.adsFill ? "fill" : "nofill"},
        {"--ads-latency", f(o.adsLatency)},
        {"--analytics-status", std::to_string(o.analyticsStatus)},
        {"--analytics-delay", f(o.analyticsDelay)},
        {"--review-error", std::to_string(o.reviewError)},
        {"--consent-status", std::to_string(o.consentStatus)},
        {"--consent-form", o.consentForm ? "yes" : "no"},
    };
    if (o.adsInitNever) lines.emplace_back("--ads-init", "never");
    if (o.analyticsThrowStart) lines.emplace_back("--analytics-throw", "start");
    if (o.analyticsThrowEvent) lines.emplace_back("--analytics-throw", "event");
    if (o.consentError == Step::Update) lines.emplace_back("--consent-error", "update");
    if (o.consentError == Step::Load) lines.emplace_back("--consent-error", "load");
    if (o.consentError == Step::Show) lines.emplace_back("--consent-error", "show");
    return lines;
}

// The answer the consent service reads at start, as it reads it.
std::optional<int> SavedConsent(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return std::nullopt;
    std::ifstream in(dataDir / services::SimulatedConsent::kAnswerFile);
    if (!in) return std::nullopt;
    std::string text;
    // With a zero byte as delimiter getline takes the whole text, line breaks included, so the
    // pattern judges all of it.
    std::getline(in, text, '\0');
    std::smatch match;
    static const std::regex pattern(R"(^\s*\{\s*"status"\s*:\s*([0-3])\s*\}\s*$)");
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    // The pattern lets through one digit from 0 to 3, so the subtraction is enough: '2' gives 2.
    // Other content has already ended as no answer, and Header then writes no consent line.
    return match[1].str()[0] - '0';
}

} // namespace

ReplayRecorder::~ReplayRecorder() { Finish(); }

bool ReplayRecorder::Open(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    m_out.open(file, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        if (error) *error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    m_path = file;
    m_open = true;
    services::HttpTap::Install(this);
    return true;
}

void ReplayRecorder::PrepareLaunch(app::SessionOptions& options, const std::string& front) {
    // Written back into the options, so the session starts from the time the header notes.
    if (!options.clock) options.clock = engine::DateTime::SystemNow();
    m_launch.front = front;
    m_launch.seed = options.seed;
    m_launch.clock = options.clock->ToRoundTrip();
    m_launch.onDisk = !options.inMemory;
    m_launch.services = ServiceLines(options.services);
    for (const app::FieldOverride& o : options.overrides) m_launch.overrides.push_back(o.className + "." + o.field + "=" + o.text);
    auto before = std::move(options.beforeFirstScene);
    // The hook runs later and keeps this pointer, so the recorder must stay alive and in place
    // until then. The saved state is read before the earlier hook is called, so nothing that hook
    // changes is recorded as saved.
    options.beforeFirstScene = [this, before = std::move(before)](app::GameSession& session) {
        m_session = &session;
        m_launch.prefs = SavedKeys::Read(session.engine().prefs());
        m_launch.consentAnswer = SavedConsent(session.dataDir());
        if (before) before(session);
    };
}

void ReplayRecorder::StartLevel(int family, int mode, int index, int animal) {
    m_launch.startLevel = ReplayFile::Level{family, mode, index, animal};
}

void ReplayRecorder::Write(const std::string& text) {
    // Text is dropped while no file is open. BeforeFrame marks the header as written all the same,
    // so Open has to succeed before the first frame.
    if (!m_open) return;
    m_out << text;
}

void ReplayRecorder::Add(ReplayEvent e) { m_pending.push_back(std::move(e)); }

void ReplayRecorder::BeforeFrame(engine::Engine& engine) {
    if (!m_headerWritten) {
        Write(ReplayWriter::Header(m_launch));
        m_headerWritten = true;
    }
    for (int k = 0; k < 2; ++k) {
        // Only a change against what the file holds is queued. Both axes start at 0, so a stick at
        // rest adds nothing, and 0, 1, 1, 0 over four frames gives two events.
        const float v = engine.input().GetAxis(kAxes[k]);
        if (v == m_axes[static_cast<std::size_t>(k)]) continue;
        m_axes[static_cast<std::size_t>(k)] = v;
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Axis;
        e.name = kAxes[k];
        e.value = v;
        Add(std::move(e));
    }
}

void ReplayRecorder::WriteHeld() {
    if (m_held) Write(ReplayWriter::FrameLine(m_heldDt, m_heldRepeat));
    m_held = false;
}

void ReplayRecorder::AfterFrame(float dt) {
    ++m_frames;
    // The services' answers and their timing: what they show, when it changes.
    if (m_session) {
        services::SimulatedServices& s = m_session->services();
        std::string state = ReplayFile::ServicesState(s.AdsScreen(), s.Banners(), s.ConsentScreen());
        // A change joins the events of the frame that just ran and so lands before its line.
        if (state != m_services) {
            m_services = state;
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::Services;
            e.name = std::move(state);
            Add(std::move(e));
        }
    }
    // Added before the early return below, so a long run counts in full and the flush comes with
    // the next line written.
    m_unflushed += dt;
    // Frames of one length with nothing between them share a line.
    if (m_pending.empty() && m_held && m_heldDt == dt && m_heldRepeat < kLongestRun) {
        ++m_heldRepeat;
        return;
    }
    // The order matters: the run that ended, then the events, then this frame as the new held
    // line. Two quiet frames of 0.5 and a third with a tap on object 7 give f 0.5 2, then t 7, and
    // the third frame waits.
    WriteHeld();
    for (const ReplayEvent& e : m_pending) Write(ReplayWriter::EventLine(e));
    m_pending.clear();
    m_held = true;
    m_heldDt = dt;
    m_heldRepeat = 1;
    // What is written reaches the file within a second of game time: a game
    // that crashes leaves a recording that `replay --partial` plays. (A
    // flush a frame would cost a write a frame.)
    if (m_open && m_unflushed >= kFlushSeconds) {
        m_out.flush();
        m_unflushed = 0.0;
    }
}

void ReplayRecorder::Tap(std::uint64_t objectId) {
    ReplayEvent e;
    e.kind = m_inBotStep ? ReplayEvent::Kind::BotTap : ReplayEvent::Kind::Tap;
    e.id = objectId;
    Add(std::move(e));
}

void ReplayRecorder::Drive(const std::string& line) {
    if (!ReplayFile::ChangesGame(line)) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Drive;
    e.name = line;
    Add(std::move(e));
}

void ReplayRecorder::BotOn() {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::BotOn;
    Add(std::move(e));
}

void ReplayRecorder::BotOff() {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::BotOff;
    Add(std::move(e));
}

void ReplayRecorder::BeginBotStep(engine::Engine& engine) {
    m_inBotStep = true;
    for (int k = 0; k < 2; ++k) m_botStart[static_cast<std::size_t>(k)] = engine.input().GetAxis(kAxes[k]);
}

void ReplayRecorder::EndBotStep(engine::Engine& engine) {
    m_inBotStep = false;
    for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const float v = engine.input().GetAxis(kAxes[k]);
        if (v == m_botStart[i]) continue;
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::BotAxis;
        e.name = kAxes[k];
        e.value = v;
        Add(std::move(e));
        // The file now holds this value, so the next BeforeFrame does not write the bot's move
        // again as the player's.
        m_axes[i] = v;
    }
}

// Queues the response for the next frame line. Nothing locks m_pending, so this must not run
// alongside the frame methods.
void ReplayRecorder::Delivered(std::uint64_t id, const std::string& url, const services::HttpResponse& response) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Http;
    e.id = id;
    e.name = url;
    e.ok = response.ok;
    e.status = response.status;
    e.body = response.body;
    e.error = response.error;
    Add(std::move(e));
}

void ReplayRecorder::Finish() {
    // Makes a second call, such as the destructor's after an explicit Finish, do nothing.
    if (!m_open) return;
    if (!m_headerWritten) {
        Write(ReplayWriter::Header(m_launch));
        m_headerWritten = true;
    }
    WriteHeld();
    // Events since the last frame have no frame line after them; they stand just before the end
    // line, whose count includes the repeated frames.
    for (const ReplayEvent& e : m_pending) Write(ReplayWriter::EventLine(e));
    m_pending.clear();
    Write(ReplayWriter::EndLine(m_frames));
    m_out.close();
    m_open = false;
    // Another tap may have been installed since; that one stays.
    if (services::HttpTap::Current() == this) services::HttpTap::Install(nullptr);
}

} // namespace replay
