/*
 * Builds the text of a recording as strings, without touching a file itself. ReplayRecorder calls
 * the line methods one at a time as the session runs, while Write strings the same methods
 * together for a recording held in memory, so both give one format. Events stand ahead of the
 * frame they belong to.
 */
#include "session/replay/ReplayWriter.h"

#include "session/replay/ReplayText.h"

namespace replay {

std::string ReplayWriter::Header(const ReplayFile& f) {
    std::string out = std::string(ReplayFile::kMagic) + " " + std::to_string(ReplayFile::kVersion) + "\n";
    out += "front " + f.front + "\n";
    out += "seed " + std::to_string(f.seed) + "\n";
    out += "clock " + f.clock + "\n";
    out += std::string("store ") + (f.onDisk ? "disk" : "memory") + "\n";
    for (const auto& [option, value] : f.services) out += "service " + option + " " + value + "\n";
    for (const std::string& o : f.overrides) out += "set " + ReplayText::Escape(o) + "\n";
    for (const ReplayPref& p : f.prefs) {
        // The key is one word, so its spaces are escaped; the value runs to the end of the line
        // and keeps them.
        if (p.isText)
            out += "pref text " + ReplayText::Escape(p.key, true) + " " + ReplayText::Escape(p.textValue) + "\n";
        else
            out += "pref int " + ReplayText::Escape(p.key, true) + " " + std::to_string(p.intValue) + "\n";
    }
    // Left out when nothing was set, which keeps an answer of 0 apart from no answer.
    if (f.consentAnswer) out += "consent " + std::to_string(*f.consentAnswer) + "\n";
    if (f.quality) out += "quality " + std::to_string(*f.quality) + "\n";
    if (!f.startScene.empty()) out += "start scene " + f.startScene + "\n";
    if (f.startLevel)
        out += "start level " + std::to_string(f.startLevel->family) + " " + std::to_string(f.startLevel->mode) + " " +
               std::to_string(f.startLevel->index) + " " + std::to_string(f.startLevel->animal) + "\n";
    if (f.probe) out += "start probe\n";
    out += "frames\n";
    return out;
}

std::string ReplayWriter::EventLine(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    switch (e.kind) {
    case K::Axis: return "a " + e.name + " " + ReplayText::Float(e.value) + "\n";
    case K::BotAxis: return "ba " + e.name + " " + ReplayText::Float(e.value) + "\n";
    case K::Tap: return "t " + std::to_string(e.id) + "\n";
    case K::BotTap: return "bt " + std::to_string(e.id) + "\n";
    case K::Drive: return "d " + ReplayText::Escape(e.name) + "\n";
    case K::Services: return "s " + ReplayText::Escape(e.name) + "\n";
    case K::BotOn: return "bot on\n";
    case K::BotOff: return "bot off\n";
    case K::Http:
        // Base64 gives '-' for an empty field, so the line has the same number of words whatever
        // came back.
        return "h " + std::to_string(e.id) + (e.ok ? " 1 " : " 0 ") + std::to_string(e.status) + " " +
               ReplayText::Base64(e.name) + " " + ReplayText::Base64(e.body) + " " + ReplayText::Base64(e.error) + "\n";
    }
    return {};
}

std::string ReplayWriter::FrameLine(float dt, std::uint32_t repeat) {
    // The count is left out for a single frame: f 0.5, but f 0.5 3 for three.
    return "f " + ReplayText::Float(dt) + (repeat > 1 ? " " + std::to_string(repeat) : std::string()) + "\n";
}

std::string ReplayWriter::EndLine(std::uint64_t frames) { return "end " + std::to_string(frames) + "\n"; }

std::string ReplayWriter::Write(const ReplayFile& file) {
    std::string out = Header(file);
    for (const ReplayFrame& f : file.frames) {
        for (std::uint32_t k = 0; k < f.eventCount; ++k) out += EventLine(file.events[f.firstEvent + k]);
        out += FrameLine(f.dt, f.repeat);
    }
    // The last trailingEvents entries belong to no frame: of 5 events with 2 trailing, this starts
    // at index 3. A count above the size would wrap around, so it must not exceed it.
    for (std::size_t k = file.events.size() - file.trailingEvents; k < file.events.size(); ++k) out += EventLine(file.events[k]);
    out += EndLine(file.FrameCount());
    return out;
}

} // namespace replay
