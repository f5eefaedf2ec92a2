/*
 * Turns the text of a recording into a ReplayFile and checks it line by line, so the player can
 * rely on its ranges, names and counts. Load reads the file up to a size cap and passes the text
 * to Parse, which runs a Parser over it. Launch lines go to Header until `frames`, and the lines
 * after that go to Body until `end`. Body gathers events as pending, and the next `f` line takes
 * them over as an index and a count into the shared event list. The first bad line stops the
 * reading, and a failed parse leaves an empty ReplayFile.
 */
#include "session/replay/ReplayReader.h"

#include <fstream>
#include <system_error>

#include "engine/DateTime.h"
#include "services/ServiceOptions.h"
#include "session/replay/ReplayText.h"

namespace replay {

namespace {

// Splits off the first word of `rest` (words are separated by single spaces).
std::string_view Word(std::string_view& rest) {
    // Without a space the whole of `rest` is the word, and `rest` becomes empty. Two spaces in a
    // row give an empty word between them: "a  b" yields "a", "" and "b".
    const auto space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

bool AxisName(std::string_view name) { return name == "Horizontal" || name == "Vertical"; }

// Good for one text: the line number, the seen flags and the running totals start fresh with the
// object, and Run does not reset them. It writes straight into the caller's ReplayFile, which has
// to outlive it; `error` may be null.
class Parser {
public:
    Parser(ReplayFile& out, std::string* error, bool partial) : m_out(out), m_error(error), m_partial(partial) {}

    bool Run(std::string_view text) {
        m_out = ReplayFile();
        // A cut-short file may end inside a line: that line was never whole.
        if (m_partial && !text.empty() && text.back() != '\n') text = text.substr(0, text.rfind('\n') + 1);
        // If a partial text held no newline, rfind gave npos, npos + 1 wrapped to 0 and nothing is
        // left: the loop is skipped and the text is reported as an empty file.
        std::size_t pos = 0;
        bool ended = false;
        while (pos < text.size()) {
            std::size_t eol = text.find('\n', pos);
            if (eol == std::string_view::npos) eol = text.size();
            std::string_view line = text.substr(pos, eol - pos);
            pos = eol + 1;
            ++m_line;
            // The limit counts a trailing carriage return, which is stripped after this check.
            if (line.size() > ReplayReader::kMaxLineBytes) return Fail("longer than " + std::to_string(ReplayReader::kMaxLineBytes) + " bytes");
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.find('\0') != std::string_view::npos) return Fail("holds a NUL byte");
            // Comes before the test for blank lines and comments, so neither may stand ahead of
            // the magic line.
            if (m_line == 1) {
                if (!Magic(line)) return false;
                continue;
            }
            // Blank lines may follow the end line, but comments may not.
            if (ended) {
                if (line.empty()) continue;
                return Fail("text after the end line");
            }
            if (line.empty() || line.front() == '#') continue;
            if (!m_inFrames) {
                if (!Header(line)) return false;
            } else if (line.starts_with("end")) {
                if (!End(line)) return false;
                ended = true;
            } else if (!Body(line)) {
                return false;
            }
        }
        // From here on the problem is the file as a whole, so the messages carry no line number.
        // `partial` forgives a missing end line, but not a file that stops before `frames`, which
        // has nothing to play.
        if (m_line == 0) return Whole("empty file: not a replay");
        if (!m_inFrames) return Whole("truncated: the file ends inside its launch lines");
        if (!ended && !m_partial)
            return Whole("truncated: no end line (the recording stopped before it was closed; --partial plays the frames it holds)");
        // `m_pending` is the number of events read since the last `f` line: with 10 events read
        // and 3 pending, the first 7 stay, and each of those belongs to a frame.
        if (!ended) {
            // The events after the last whole frame are dropped with the rest.
            m_out.events.resize(m_out.events.size() - m_pending);
            m_out.trailingEvents = 0;
        }
        return true;
    }

private:
    // Returns false so that a check can report and leave in one statement.
    bool Fail(const std::string& why) {
        if (m_error) *m_error = "line " + std::to_string(m_line) + ": " + why;
        return false;
    }
    // The counterpart of Fail for a wrong kind of file or one that stops short, where a line
    // number would not help.
    bool Whole(const std::string& why) {
        if (m_error) *m_error = why;
        return false;
    }

    bool Magic(std::string_view line) {
        std::string_view rest = line;
        const std::string_view magic = Word(rest);
        if (magic != ReplayFile::kMagic) return Whole("not a replay file (it does not start with \"rampage-replay\")");
        // The version is all that follows the magic word: `rampage-replay 1` passes, while
        // `rampage-replay 2` is refused with both version numbers in the message. A version that
        // is not a number is quoted up to 40 characters, which keeps the message short whatever
        // the file holds.
        const auto version = ReplayText::ParseUnsigned(rest);
        if (!version) return Whole("not a replay file: bad version \"" + std::string(rest.substr(0, 40)) + "\"");
        if (*version != static_cast<unsigned long long>(ReplayFile::kVersion))
            return Whole("replay file of format version " + std::to_string(*version) + "; this build reads version " +
                         std::to_string(ReplayFile::kVersion) + " only");
        return true;
    }

    // Guards the launch lines that fill a single field, where a second one would silently replace
    // the first. `service`, `set` and `pref` lines may repeat and have a limit on their count
    // instead.
    bool Once(bool& seen, std::string_view what) {
        if (seen) return Fail(std::string(what) + " given twice");
        seen = true;
        return true;
    }

    bool Header(std::string_view line) {
        std::string_view rest = line;
        const std::string_view key = Word(rest);
        if (key == "front") {
            if (!Once(m_seenFront, "front")) return false;
            if (rest != "drive" && rest != "play") return Fail("front must be drive or play");
            m_out.front = std::string(rest);
        } else if (key == "seed") {
            if (!Once(m_seenSeed, "seed")) return false;
            const auto v = ReplayText::ParseUnsigned(rest);
            // The seed is stored in 32 bits, so 4294967295 is the largest one accepted; the cast
            // below would cut off the upper bits of anything bigger.
            if (!v || *v > 0xFFFFFFFFull) return Fail("bad seed");
            m_out.seed = static_cast<std::uint32_t>(*v);
        } else if (key == "clock") {
            if (!Once(m_seenClock, "clock")) return false;
            // The parsed time is dropped: this is a check, and the text is kept for
            // ReplayPlayer::Prepare to parse again.
            if (!engine::DateTime::Parse(std::string(rest))) return Fail("bad clock " + std::string(rest.substr(0, 60)));
            m_out.clock = std::string(rest);
        } else if (key == "store") {
            if (!Once(m_seenStore, "store")) return false;
            if (rest != "disk" && rest != "memory") return Fail("store must be disk or memory");
            m_out.onDisk = rest == "disk";
        } else if (key == "service") {
            const std::string_view option = Word(rest);
            // A throwaway object tries the option, so a bad one is reported here with its line
            // number and not at launch. What is stored is the pair of texts, which Prepare applies
            // in the order of the file.
            services::ServiceOptions check;
            std::string why;
            if (!option.starts_with("--") || !check.Set(option, rest, &why))
                return Fail("bad service option " + std::string(option.substr(0, 40)) + (why.empty() ? "" : ": " + why));
            if (m_out.services.size() >= 64) return Fail("too many service options");
            m_out.services.emplace_back(std::string(option), std::string(rest));
        } else if (key == "set") {
            // `Foo.bar=1` has its dot at 3 and its equals sign at 7 and passes. `.bar=1` lacks the
            // class, `Foo.=1` lacks the field, and `Foo=1.5` fails because its first dot comes
            // after the equals sign. Prepare splits the text at the same two places without
            // checking again.
            const auto text = ReplayText::Unescape(rest);
            const auto eq = text ? text->find('=') : std::string::npos;
            const auto dot = text ? text->find('.') : std::string::npos;
            if (!text || eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq)
                return Fail("bad set: expected Class.field=VALUE");
            if (m_out.overrides.size() >= 1000) return Fail("too many set lines");
            m_out.overrides.push_back(*text);
        } else if (key == "pref") {
            if (m_out.prefs.size() >= ReplayReader::kMaxPrefs) return Fail("too many saved keys");
            // The line reads `pref KIND KEY VALUE`. The key is cut off at the next space while
            // still escaped and unescaped afterwards; the value is the whole rest of the line.
            const std::string_view kind = Word(rest);
            const std::string_view rawKey = Word(rest);
            const auto prefKey = ReplayText::Unescape(rawKey);
            if (!prefKey || prefKey->empty()) return Fail("bad saved key");
            ReplayPref pref;
            pref.key = *prefKey;
            if (kind == "int") {
                const auto v = ReplayText::ParseSigned(rest);
                if (!v || *v < INT32_MIN || *v > INT32_MAX) return Fail("bad saved value for " + pref.key.substr(0, 60));
                pref.intValue = static_cast<std::int32_t>(*v);
            } else if (kind == "text") {
                const auto v = ReplayText::Unescape(rest);
                if (!v) return Fail("bad saved text for " + pref.key.substr(0, 60));
                pref.isText = true;
                pref.textValue = *v;
            } else {
                return Fail("pref must be int or text");
            }
            m_out.prefs.push_back(std::move(pref));
        } else if (key == "consent") {
            if (!Once(m_seenConsent, "consent")) return false;
            const auto v = ReplayText::ParseUnsigned(rest);
            if (!v || *v > 3) return Fail("consent must be 0 to 3");
            m_out.consentAnswer = static_cast<int>(*v);
        } else if (key == "quality") {
            if (!Once(m_seenQuality, "quality")) return false;
            const auto v = ReplayText::ParseUnsigned(rest);
            if (!v || *v > 2) return Fail("quality must be 0 to 2");
            m_out.quality = static_cast<int>(*v);
        } else if (key == "start") {
            const std::string_view what = Word(rest);
            if (what == "scene") {
                if (!Once(m_seenScene, "start scene")) return false;
                if (rest.empty() || rest.size() > 64) return Fail("bad start scene");
                m_out.startScene = std::string(rest);
            } else if (what == "level") {
                if (!Once(m_seenLevel, "start level")) return false;
                ReplayFile::Level level;
                // The three tables run in step, one column for each number: `start level 1 2 9 0`
                // is within the limits, while `start level 1 3 9 0` fails at the second number,
                // whose limit is 2.
                int* fields[] = {&level.family, &level.mode, &level.index, &level.animal};
                const int limits[] = {4, 2, 9, 2};
                const int lowest[] = {1, 1, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const auto v = ReplayText::ParseUnsigned(Word(rest));
                    if (!v || *v < static_cast<unsigned>(lowest[k]) || *v > static_cast<unsigned>(limits[k]))
                        return Fail("bad start level: expected FAMILY (1-4) MODE (1-2) LEVEL (0-9) ANIMAL (0-2)");
                    *fields[k] = static_cast<int>(*v);
                }
                if (!rest.empty()) return Fail("bad start level: text after the animal");
                m_out.startLevel = level;
            } else if (what == "probe" && rest.empty()) {
                if (!Once(m_seenProbe, "start probe")) return false;
                m_out.probe = true;
            } else {
                return Fail("unknown start " + std::string(what.substr(0, 40)));
            }
        } else if (key == "frames" && rest.empty()) {
            // These three have to be given; the other launch lines may be missing and then keep
            // the defaults of ReplayFile. Once m_inFrames is set, launch lines are no longer
            // understood.
            if (!m_seenSeed || !m_seenClock || !m_seenFront) return Fail("frames before the launch lines front, seed and clock");
            m_inFrames = true;
        } else {
            return Fail("unknown launch line " + std::string(key.substr(0, 40)));
        }
        return true;
    }

    // Events enter the list through here, which keeps `m_pending` equal to the number of events at
    // its end that no frame owns yet.
    bool AddEvent(ReplayEvent e) {
        if (m_out.events.size() >= ReplayReader::kMaxEvents) return Fail("too many events (at most " + std::to_string(ReplayReader::kMaxEvents) + ")");
        m_out.events.push_back(std::move(e));
        ++m_pending;
        return true;
    }

    // The branches for events fill `e` and meet at AddEvent below. `f` returns by itself, since it
    // closes a group of events and adds none.
    bool Body(std::string_view line) {
        std::string_view rest = line;
        const std::string_view key = Word(rest);
        ReplayEvent e;
        if (key == "f") {
            const auto dt = ReplayText::ParseFloat(Word(rest));
            if (!dt || *dt < 0.0f || *dt > ReplayReader::kMaxDt) return Fail("bad frame length: seconds from 0 to 10");
            unsigned long long repeat = 1;
            if (!rest.empty()) {
                const auto n = ReplayText::ParseUnsigned(rest);
                if (!n || *n == 0) return Fail("bad frame count");
                repeat = *n;
            }
            // Written as a subtraction because `m_frames + repeat` could wrap around for a huge
            // count and pass. `m_frames` never exceeds the limit, so the right side cannot go
            // below zero.
            if (repeat > ReplayReader::kMaxFrames - m_frames) return Fail("too many frames (at most " + std::to_string(ReplayReader::kMaxFrames) + ")");
            if (m_out.frames.size() >= ReplayReader::kMaxFrameLines) return Fail("too many frame lines");
            m_frames += repeat;
            ReplayFrame f;
            f.dt = *dt;
            f.repeat = static_cast<std::uint32_t>(repeat);
            // The pending events are the last in the list: with 12 read and 4 pending, the frame
            // gets firstEvent 8 and eventCount 4. Pending then goes back to 0, or the next frame
            // would claim the same events again.
            f.firstEvent = static_cast<std::uint32_t>(m_out.events.size() - m_pending);
            f.eventCount = m_pending;
            m_pending = 0;
            m_out.frames.push_back(f);
            return true;
        }
        if (key == "a" || key == "ba") {
            e.kind = key == "a" ? ReplayEvent::Kind::Axis : ReplayEvent::Kind::BotAxis;
            e.name = std::string(Word(rest));
            const auto v = ReplayText::ParseFloat(rest);
            if (!AxisName(e.name) || !v || *v < -1.0f || *v > 1.0f) return Fail("bad axis: Horizontal or Vertical, from -1 to 1");
            e.value = *v;
        } else if (key == "t" || key == "bt") {
            e.kind = key == "t" ? ReplayEvent::Kind::Tap : ReplayEvent::Kind::BotTap;
            const auto id = ReplayText::ParseUnsigned(rest);
            if (!id || *id == 0) return Fail("bad object id");
            e.id = *id;
        } else if (key == "d") {
            e.kind = ReplayEvent::Kind::Drive;
            const auto text = ReplayText::Unescape(rest);
            // The player hands this text to the Driver, so a line that ChangesGame does not accept
            // is refused here, before anything runs.
            if (!text || !ReplayFile::ChangesGame(*text)) return Fail("not a drive command that a recording holds");
            e.name = *text;
        } else if (key == "s") {
            e.kind = ReplayEvent::Kind::Services;
            const auto text = ReplayText::Unescape(rest);
            // An empty state would have no effect, because the player takes an empty `m_services`
            // to mean that there is nothing to compare.
            if (!text || text->empty()) return Fail("bad services line");
            e.name = *text;
        } else if (key == "bot") {
            if (rest != "on" && rest != "off") return Fail("bot must be on or off");
            e.kind = rest == "on" ? ReplayEvent::Kind::BotOn : ReplayEvent::Kind::BotOff;
        } else if (key == "h") {
            // h ID OK STATUS URL BODY ERROR: the last three in base64.
            e.kind = ReplayEvent::Kind::Http;
            const auto id = ReplayText::ParseUnsigned(Word(rest));
            const std::string_view ok = Word(rest);
            const auto status = ReplayText::ParseUnsigned(Word(rest));
            if (!id || *id == 0 || (ok != "0" && ok != "1") || !status || *status > 999) return Fail("bad HTTP response");
            // The order matters, as each call of Word moves `rest` on: the address comes first,
            // then the body, and the error is what remains.
            const std::string_view url = Word(rest), body = Word(rest), error = rest;
            // Checked before decoding, so a hostile length costs nothing.
            if (body.size() / 4 * 3 > ReplayReader::kMaxBodyBytes + 2) return Fail("HTTP body over " + std::to_string(ReplayReader::kMaxBodyBytes) + " bytes");
            const auto u = ReplayText::FromBase64(url), b = ReplayText::FromBase64(body), x = ReplayText::FromBase64(error);
            if (!u || !b || !x || u->empty()) return Fail("bad HTTP response: address, body and error are base64");
            // The test on the encoded size is an estimate. Four characters stand for up to three
            // bytes, so a body of 1 byte takes 4 characters and is estimated at 3, which is why
            // that test allows 2 more; the exact size is known here.
            if (b->size() > ReplayReader::kMaxBodyBytes) return Fail("HTTP body over " + std::to_string(ReplayReader::kMaxBodyBytes) + " bytes");
            // `m_httpBytes` stays at or below the total allowed, so this subtraction cannot wrap
            // either.
            if (b->size() > ReplayReader::kMaxHttpBytes - m_httpBytes) return Fail("HTTP bodies over " + std::to_string(ReplayReader::kMaxHttpBytes) + " bytes in all");
            m_httpBytes += b->size();
            e.id = *id;
            e.ok = ok == "1";
            e.status = static_cast<long>(*status);
            e.name = *u;
            e.body = *b;
            e.error = *x;
        } else {
            return Fail("unknown line " + std::string(key.substr(0, 40)));
        }
        return AddEvent(std::move(e));
    }

    // The count includes repeats: a file with `f 0.02 3` and `f 0.5` has to close with `end 4`.
    // Events still pending stay in the list and are noted as trailing, for ReplayPlayer::Finish to
    // apply.
    bool End(std::string_view line) {
        std::string_view rest = line;
        Word(rest);
        const auto n = ReplayText::ParseUnsigned(rest);
        if (!n) return Fail("bad end line");
        if (*n != m_frames) return Fail("end line counts " + std::to_string(*n) + " frames, the file holds " + std::to_string(m_frames));
        m_out.trailingEvents = m_pending;
        return true;
    }

    ReplayFile& m_out;
    std::string* m_error;
    std::size_t m_line = 0;
    bool m_inFrames = false;
    bool m_seenFront = false, m_seenSeed = false, m_seenClock = false, m_seenStore = false, m_seenConsent = false,
         m_seenQuality = false, m_seenScene = false, m_seenLevel = false, m_seenProbe = false;
    // Counts repeats, unlike the size of m_out.frames, which is the number of `f` lines.
    std::uint64_t m_frames = 0;
    std::uint32_t m_pending = 0;  // events not yet given to a frame
    // Decoded body bytes of the `h` lines so far.
    std::size_t m_httpBytes = 0;
    bool m_partial = false;
};

} // namespace

bool ReplayReader::Parse(std::string_view text, ReplayFile& out, std::string* error, bool partial) {
    Parser parser(out, error, partial);
    if (parser.Run(text)) return true;
    out = ReplayFile();  // nothing half-read is left to play
    return false;
}

// A failure before the parsing leaves `out` as it was, while one during the parsing leaves it
// empty.
bool ReplayReader::Load(const std::filesystem::path& path, ReplayFile& out, std::string* error, bool partial) {
    std::error_code ec;
    // On Linux an ifstream can open a directory and then fail to read from it, which would come
    // out as an empty file.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = "cannot read " + path.string() + ": a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path.string();
        return false;
    }
    // Read in pieces up to the cap: a size the file system reports is not trusted.
    std::string text;
    char buffer[1 << 16];
    // The last read usually fills just part of the buffer and puts the stream in a failed state;
    // gcount still gives the bytes that arrived, so the tail is kept. The read after that yields 0
    // bytes and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each piece, so the text in memory passes the cap by at most one buffer of
        // 65536 bytes.
        if (text.size() > kMaxFileBytes) {
            if (error) *error = path.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes, not a replay this build plays";
            return false;
        }
    }
    // Parse reports into a string of its own, so that the path can be put in front of its message.
    std::string why;
    if (!Parse(text, out, &why, partial)) {
        if (error) *error = path.string() + ": " + why;
        return false;
    }
    return true;
}

} // namespace replay
