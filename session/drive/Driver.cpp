/*
 * Runs a line-based command session against a live game: Run reads a line, Execute looks up its
 * first word in m_commands and hands the rest to that handler, and the Reply is printed as item
 * lines followed by one status line. The constructor fills the table, and most handlers here
 * resolve a path and then read or change what it names. Game time moves on through RunFrames,
 * which the frames and wait commands call, so between them a script sees a world at rest. The
 * session ends at end of input, on the quit command or when the platform asks to quit.
 */
#include "session/drive/Driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "session/drive/Addressing.h"
#include "session/drive/CommandSets.h"
#include "session/replay/ReplayRecorder.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/QualitySettings.h"
#include "engine/Registry.h"
#include "engine/CharConv.h"

namespace drive {

namespace {

// One frames or wait command runs at most this many frames (46 hours of game
// time at 60 frames a second). A longer one is a typo or an overflow that
// would hold the driver for days, so it is refused instead of run.
constexpr long long kMaxFramesPerCommand = 10'000'000;
const std::string kMaxFramesText = std::to_string(kMaxFramesPerCommand);

std::string Double(double v) {
    char buf[64];
    auto r = engine::ToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole text must be one number in range. Empty text, trailing characters and overflow all
// give false, so a caller that needs to tell them apart has to check the text first.
bool ParseLong(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    auto r = engine::FromChars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Splits "WORD REST" at the first space.
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
    // Only one space is dropped, and the rest is kept exactly: "a b c" gives "a" and "b c", while
    // "frames  5" hands on " 5", which the frames command refuses.
    const auto space = s.find(' ');
    if (space == std::string::npos) return {s, ""};
    return {s.substr(0, space), s.substr(space + 1)};
}

// This text is both what `buttons` prints and what `press` compares with, so a change to it
// changes the targets that scripts have to write.
std::string ListenerForm(const engine::ButtonListener& l) {
    std::string form = l.className + "." + l.operation;
    if (l.argument) form += " " + l.argument->ToText();
    return form;
}

} // namespace

// Keeps each reply on a single output line, since a raw line feed inside a value would look like
// the end of the reply. Backslashes already in the text are not doubled.
std::string EscapeControlBytes(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        // Without the cast, bytes from 0x80 up could be negative and pass for control bytes; with
        // it, UTF-8 text goes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // The high half comes first: byte 0x1b has the halves 1 and 11 and is written as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

Reply Driver::Ok(std::string value) {
    Reply r;
    // An empty value leaves the default status of Reply in place, so no "ok" with a trailing space
    // is sent.
    if (!value.empty()) r.status = "ok " + value;
    return r;
}

Reply Driver::Error(const std::string& message) {
    Reply r;
    r.status = "error " + message;
    return r;
}

Driver::Driver(app::GameSession& session, DriveOptions options)
    : m_session(session), m_engine(session.engine()), m_options(std::move(options)) {
    // The handlers added here capture `this`, so the table belongs to this object: a copied table
    // would still act on the first Driver.
    AddCommands();
    AddServiceCommands(*this);
    AddLevelCommands(*this);
    AddNetCommands(*this);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!m_quit && std::getline(in, line)) {
        // Accepts input with Windows line ends; otherwise the carriage return would become part of
        // the last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        bool quit = false;
        // No command has a use for a NUL byte, and keys and texts must not be
        // cut short at one on their way into the store.
        Reply reply = line.find('\0') != std::string::npos ? Error("line holds a NUL byte") : Execute(line, &quit);
        // Items go out before the status, so a reader can collect lines until one does not start
        // with "- ". The flush lets a program at the other end of a pipe see the reply before it
        // sends its next command.
        for (const auto& item : reply.items) out << "- " << EscapeControlBytes(item) << '\n';
        out << EscapeControlBytes(reply.status) << '\n';
        out.flush();
        if (quit) break;
    }
    return 0;
}

Reply Driver::Execute(const std::string& line, bool* quit) {
    auto [command, args] = SplitFirst(line);
    // Command names match exactly, including case, and a line that starts with a space has an
    // empty command name and is unknown.
    auto it = m_commands.find(command);
    if (it == m_commands.end()) return Error("unknown command " + command);
    Reply reply = it->second(args);
    // An error changes nothing, so only what succeeded is recorded.
    if (m_recorder && reply.status.starts_with("ok")) m_recorder->Drive(line);
    // Both ways to quit meet here: the quit command has set m_quit, and the game may have asked
    // its platform during the command. The flag is checked after the handler, so the reply to the
    // last command is still printed.
    if (m_quit || m_engine.platform().quitRequested) {
        m_quit = true;
        *quit = true;
    }
    return reply;
}

void Driver::RunFrames(long long count) {
    for (long long k = 0; k < count; ++k) {
        if (m_recorder) m_recorder->BeforeFrame(m_engine);
        m_engine.Frame(m_options.dt);
        if (m_recorder) m_recorder->AfterFrame(m_options.dt);
        // Checked after the frame, so the frame in which the game asks to quit is finished and
        // recorded, and the remaining ones are dropped.
        if (m_engine.platform().quitRequested) break;
    }
}

// Lists the enabled buttons on active objects, each with the text that `buttons` shows and `press`
// accepts. It works in two passes: the first maps objects to the fields that reference them, the
// second names each button from its listeners, from that map or by its id. The result holds raw
// pointers into the scene, so it has to be used before any frame runs or button is clicked.
std::vector<Driver::Reachable> Driver::ReachableButtons() {
    // Which fields of live instances reference each object, for the
    // Class.field form: "GameController.PauseButton", "X.buttons[2]".
    std::map<const engine::GameObject*, std::string> fieldNames;
    for (engine::GameObject* o : m_engine.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const engine::ClassInfo* info = engine::Registry::Global().Of(*c);
            // Components without a registered class have no fields to look through, and the three
            // basic UI classes are not wanted as sources of names.
            if (!info || info->name == "Button" || info->name == "Label" || info->name == "Image") continue;
            for (const auto& m : info->members) {
                if (m.isStatic) continue;
                if (m.type != "object" && m.type != "component" && m.type != "list") continue;
                const engine::Value v = m.get(c.get());
                auto note = [&](const engine::Value& ref, const std::string& form) {
                    // ObjectOf makes a reference to a component count for the object that carries
                    // it, so a field typed as a button and one typed as an object give the same
                    // key. With several fields, try_emplace keeps the first one met.
                    if (engine::GameObject* target = ObjectOf(ref)) fieldNames.try_emplace(target, form);
                };
                if (v.kind == engine::Value::Kind::List) {
                    for (std::size_t i = 0; i < v.items.size(); ++i) note(v.items[i], info->name + "." + m.name + "[" + std::to_string(i) + "]");
                } else {
                    note(v, info->name + "." + m.name);
                }
            }
        }
    }
    std::vector<Reachable> out;
    for (engine::GameObject* o : m_engine.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        auto* button = o->GetComponent<engine::Button>();
        if (!button || !button->enabled()) continue;
        std::string form;
        // The names are tried in a fixed order: the first listener of a class other than Wiring,
        // then a referencing field, then a Wiring listener, then the id. Scripts depend on this
        // order, since a button has just one form.
        for (const auto& l : button->listeners)
            if (l.className != "Wiring") {
                form = ListenerForm(l);
                break;
            }
        if (form.empty())
            if (auto it = fieldNames.find(o); it != fieldNames.end()) form = it->second;
        if (form.empty())
            for (const auto& l : button->listeners)
                if (l.className == "Wiring") {
                    form = ListenerForm(l);
                    break;
                }
        // The last resort is a form that Resolve also understands, so such a button can be
        // addressed by the other commands too.
        if (form.empty()) form = "@" + std::to_string(o->id());
        out.push_back({button, form});
    }
    return out;
}

void Driver::AddCommands() {
    auto& c = m_commands;

    // ---- Time ------------------------------------------------------------
    c["frames"] = [this](const std::string& a) {
        // Allows digits only, which refuses "-1", "+5" and " 5" before any parsing. Zero is valid
        // and runs nothing.
        if (a.empty() || a.find_first_not_of("0123456789") != std::string::npos)
            return Error("frames needs a count of 0 or more");
        // Digits past what 64 bits hold are a count too, just far too many.
        long long n = 0;
        // After the digit check ParseLong can fail only by overflow, so both conditions mean the
        // same thing to the user.
        if (!ParseLong(a, n) || n > kMaxFramesPerCommand) return Error("too many frames: at most " + kMaxFramesText);
        RunFrames(n);
        return Ok();
    };
    c["wait"] = [this](const std::string& a) {
        double s = 0;
        const auto parsed = engine::FromChars(a.data(), a.data() + a.size(), s);
        // Trailing characters have to be ruled out before the error code is looked at, or "1e400x"
        // would be reported as too long instead of malformed.
        const bool whole = !a.empty() && parsed.ptr == a.data() + a.size();
        if (whole && parsed.ec == std::errc::result_out_of_range) {
            // Past what a double holds (1e400) is too long; too small for one
            // (1e-400) runs no frame, as 1e-300 does. Past even a long
            // double, the sign of the exponent tells which.
            long double wide = 0;
            const bool tiny = engine::FromChars(a.data(), a.data() + a.size(), wide).ec == std::errc()
                                  ? std::fabs(wide) < 1
                                  : a.find("e-") != std::string::npos || a.find("E-") != std::string::npos;
            // A huge negative number such as -1e400 is refused as negative, not as too long.
            if (a.front() == '-' && !tiny) return Error("wait needs seconds of 0 or more");
            if (!tiny) return Error("wait too long: at most " + kMaxFramesText + " frames");
            return Ok();
        }
        if (!whole || parsed.ec != std::errc() || !std::isfinite(s) || s < 0) return Error("wait needs seconds of 0 or more");
        // The tolerance keeps 3.1 s at 60 frames a second at 186 frames, not
        // 187. The count is checked while a double, before it is an integer.
        const double frames = std::ceil(s / m_options.dt - 1e-6);
        if (!(frames <= static_cast<double>(kMaxFramesPerCommand)))
            return Error("wait too long: at most " + kMaxFramesText + " frames");
        RunFrames(frames < 0 ? 0 : static_cast<long long>(frames));
        return Ok();
    };
    c["time"] = [this](const std::string&) {
        return Ok(Double(m_engine.timeSinceSceneLoad()) + " " + Double(m_engine.unscaledTime()));
    };
    c["timescale"] = [this](const std::string& a) {
        if (a.empty()) return Ok(engine::FormatFloat(m_engine.timeScale()));
        double v = 0;
        // ParseDouble has already refused infinities and NaN, so these two comparisons are enough
        // to bound the value.
        if (!ParseDouble(a, v) || v < 0 || v > 100) return Error("timescale needs a value from 0 to 100");
        m_engine.SetTimeScale(static_cast<float>(v));
        return Ok();
    };
    c["pause"] = [this](const std::string&) {
        m_engine.SetPaused(true);
        return Ok();
    };
    c["resume"] = [this](const std::string&) {
        m_engine.SetPaused(false);
        return Ok();
    };
    c["clock"] = [this](const std::string& a) {
        auto parsed = engine::DateTime::Parse(a);
        if (!parsed) return Error("bad date-time " + a);
        m_engine.SetClock(*parsed);
        return Ok();
    };

    // ---- Looking ---------------------------------------------------------
    c["scene"] = [this](const std::string&) {
        return Ok(m_engine.activeScene() ? m_engine.activeScene()->name() : std::string("none"));
    };
    c["get"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        return Ok(r.value.ToText());
    };
    c["count"] = [this](const std::string& a) {
        // Everything after "Tag." is the tag itself, with no #K or further steps as in a path. An
        // unused tag counts 0, whereas an unregistered class is an error.
        if (a.starts_with("Tag.")) return Ok(std::to_string(m_engine.ActiveWithTag(a.substr(4)).size()));
        if (!engine::Registry::Global().Find(a)) return Error("unknown " + a);
        return Ok(std::to_string(m_engine.LiveComponents(a).size()));
    };
    c["exists"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        // Answers "false" only for a path that resolves to an empty reference. A path that breaks
        // on the way, such as a step taken from an empty reference, is an error instead.
        return Ok(ObjectOf(r.value) ? "true" : "false");
    };
    c["id"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        engine::GameObject* o = ObjectOf(r.value);
        if (!o) return Error("none");
        return Ok(std::to_string(o->id()));
    };
    c["active"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        engine::GameObject* o = ObjectOf(r.value);
        if (!o) return Error("none");
        return Ok(o->activeInHierarchy() ? "true" : "false");
    };
    c["text"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        // Tested before the search for a label, so that an empty reference gives "none" and an
        // object without a label gives "no label at". The commands interactable, fill, picture and
        // anim follow the same order.
        if (!ObjectOf(r.value)) return Error("none");
        auto* label = ComponentAt<engine::Label>(r);
        if (!label) return Error("no label at " + a);
        return Ok(engine::EscapeText(label->text));
    };
    c["interactable"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        if (!ObjectOf(r.value)) return Error("none");
        auto* button = ComponentAt<engine::Button>(r);
        if (!button) return Error("no button at " + a);
        return Ok(button->interactable ? "true" : "false");
    };
    c["fill"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        if (!ObjectOf(r.value)) return Error("none");
        auto* image = ComponentAt<engine::Image>(r);
        if (!image) return Error("no image at " + a);
        return Ok(engine::FormatFloat(image->fillAmount));
    };
    c["picture"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        if (!ObjectOf(r.value)) return Error("none");
        auto* image = ComponentAt<engine::Image>(r);
        if (!image) return Error("no image at " + a);
        const auto& picture = image->picture();
        // An image without a picture of its own answers "scene"; otherwise the reply is its size
        // and source, as in "64x32 NAME".
        if (!picture) return Ok("scene");
        return Ok(std::to_string(picture->width) + "x" + std::to_string(picture->height) + " " + picture->source);
    };
    // Shared by pos and rot. It returns the error reply to send, or nullopt once `object` is set
    // and not null, so the callers need no test of their own.
    auto objectOrPlayer = [this](const std::string& a, engine::GameObject*& object) -> std::optional<Reply> {
        if (a == "player") {
            object = m_engine.FindWithTag("Animal");
            if (!object) return Error("no player");
            return std::nullopt;
        }
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        object = ObjectOf(r.value);
        if (!object) return Error("none");
        return std::nullopt;
    };
    // The helper is captured by value because it is a local of AddCommands, which has returned by
    // the time a command runs.
    c["pos"] = [this, objectOrPlayer](const std::string& a) {
        engine::GameObject* o = nullptr;
        if (auto failed = objectOrPlayer(a, o)) return *failed;
        const glm::vec3 p = o->position();
        return Ok(engine::FormatFloat(p.x) + " " + engine::FormatFloat(p.y) + " " + engine::FormatFloat(p.z));
    };
    c["rot"] = [this, objectOrPlayer](const std::string& a) {
        engine::GameObject* o = nullptr;
        if (auto failed = objectOrPlayer(a, o)) return *failed;
        const glm::quat q = o->rotation();
        return Ok(engine::FormatFloat(q.w) + " " + engine::FormatFloat(q.x) + " " + engine::FormatFloat(q.y) + " " +
                  engine::FormatFloat(q.z));
    };
    c["anim"] = [this](const std::string& a) {
        Resolved r = Resolve(m_engine, a);
        if (!r.ok) return Error(r.error);
        if (!ObjectOf(r.value)) return Error("none");
        // What the path names itself comes before its descendants, whichever
        // of the two kinds it carries.
        engine::Animator* animator = nullptr;
        engine::Animation* animation = nullptr;
        // The nearer reach is tried for both kinds before the wider one: an object with its own
        // Animation and a child with an Animator reports the Animation. Within one reach the
        // Animator wins.
        for (const Reach reach : {Reach::Own, Reach::Descendants}) {
            animator = ComponentAt<engine::Animator>(r, reach);
            if (!animator) animation = ComponentAt<engine::Animation>(r, reach);
            if (animator || animation) break;
        }
        Reply reply;
        if (animator) {
            for (const auto& [name, p] : animator->parameters()) {
                switch (p.type) {
                    case engine::Animator::ParamType::Bool: reply.items.push_back(name + (p.b ? " true" : " false")); break;
                    case engine::Animator::ParamType::Float: reply.items.push_back(name + " " + engine::FormatFloat(p.f)); break;
                    case engine::Animator::ParamType::Int: reply.items.push_back(name + " " + std::to_string(p.i)); break;
                    // A trigger is shown by its count of firings, as "NAME fired 2", where the
                    // other kinds show their present value.
                    case engine::Animator::ParamType::Trigger: reply.items.push_back(name + " fired " + std::to_string(p.fired)); break;
                }
            }
            reply.items.push_back(std::string("enabled ") + (animator->enabled() ? "true" : "false"));
        } else if (animation) {
            reply.items.push_back("clip " + animation->clip);
            reply.items.push_back(std::string("enabled ") + (animation->enabled() ? "true" : "false"));
        } else {
            return Error("no animator at " + a);
        }
        // The status carries the number of items, taken after the last one is added, so the
        // "enabled" line is counted as well.
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
    c["platform"] = [this](const std::string&) {
        const auto& p = m_engine.platform();
        const std::string sleep = p.sleepTimeout == -1 ? "never" : p.sleepTimeout == -2 ? "system" : std::to_string(p.sleepTimeout);
        return Ok("sleep=" + sleep + " vsync=" + std::to_string(p.vSyncCount) + " quality=" + std::to_string(p.qualityLevel));
    };
    c["sequences"] = [this](const std::string&) {
        Reply reply;
        reply.items = m_engine.LiveSequenceNames();
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
    c["buttons"] = [this](const std::string&) {
        Reply reply;
        for (const auto& b : ReachableButtons())
            reply.items.push_back(b.form + (b.button->interactable ? "" : " (not interactable)"));
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
    c["pref"] = [this](const std::string& key) {
        auto& store = m_engine.prefs();
        // The kind is asked first because a key holds either an integer or a text; the kind is
        // printed before the value so that the integer 1 and the text "1" can be told apart.
        switch (store.KindOf(key)) {
            case engine::PreferenceStore::Kind::Int: return Ok("int " + std::to_string(store.GetInt(key)));
            case engine::PreferenceStore::Kind::Text: return Ok("text " + engine::EscapeText(store.GetString(key)));
            case engine::PreferenceStore::Kind::Absent: break;
        }
        return Ok("absent");
    };

    // ---- Acting ----------------------------------------------------------
    c["press"] = [this](const std::string& target) {
        if (Covered()) return Error("covered");
        const auto reachable = ReachableButtons();
        engine::Button* chosen = nullptr;
        // An operation form without an argument also takes a button that passes one.
        for (const auto& b : reachable)
            if (b.form == target) {
                chosen = b.button;
                break;
            }
        // For a listener shown as "A.Go 3", both "A.Go 3" and "A.Go" match here. It also reaches
        // buttons listed under another listener or a field. The test of `chosen` inside the loops
        // keeps the first match.
        if (!chosen) {
            for (const auto& b : reachable)
                for (const auto& l : b.button->listeners)
                    if (!chosen && (ListenerForm(l) == target || l.className + "." + l.operation == target)) chosen = b.button;
        }
        // Targets that start with "Wiring." are matched as listeners only and are not tried as
        // paths.
        if (!chosen && !target.starts_with("Wiring.")) {
            // A field that references the button.
            Resolved r = Resolve(m_engine, target);
            if (r.ok)
                if (auto* b = ComponentOf<engine::Button>(r.value); b && b->gameObject()->activeInHierarchy()) chosen = b;
        }
        if (!chosen) return Error("no button " + target);
        if (!chosen->interactable) return Error("not interactable " + target);
        chosen->Click();
        return Ok();
    };
    // Takes "Class.operation", or "Class#K.operation", and at most one argument, which is
    // everything after the first space. For "A#2.Go 5" the path is "A#2.Go" and the argument "5";
    // the class text "A#2" is then split into index 2 and class "A".
    c["call"] = [this](const std::string& a) {
        auto [path, arg] = SplitFirst(a);
        const auto dot = path.find('.');
        if (dot == std::string::npos) return Error("unknown " + path);
        std::string className = path.substr(0, dot);
        const std::string operation = path.substr(dot + 1);
        std::optional<std::uint64_t> index;
        std::string indexText;
        if (auto hash = className.find('#'); hash != std::string::npos) {
            indexText = className.substr(hash + 1);
            std::uint64_t k = 0;
            // An empty number, as in "A#.Go", is refused here too, since ParseNumber does not
            // accept empty text.
            const Number n = ParseNumber(indexText, k);
            if (n == Number::NotANumber) return Error("unknown " + path);
            // Too large for 64 bits: past every live instance, never a small K.
            index = n == Number::TooLarge ? UINT64_MAX : k;
            className.resize(hash);
        }
        const engine::ClassInfo* info = engine::Registry::Global().Find(className);
        const engine::OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
        if (!op) return Error("unknown " + className + "." + operation);
        std::optional<engine::Value> value;
        // The operation's declared type decides whether an argument is read. A missing one reaches
        // ParseValue as empty text, and one given to an operation that takes none is refused
        // rather than ignored.
        if (!op->argType.empty()) {
            engine::Value parsed;
            if (!engine::ParseValue(op->argType, arg, parsed)) return Error("bad argument " + arg + " for " + path);
            value = parsed;
        } else if (!arg.empty()) {
            return Error(path + " takes no argument");
        }
        std::string error;
        // The instance is chosen last, after the operation and its argument are known to be good,
        // by the same rules as for a member path. Every earlier return leaves the game untouched.
        engine::Component* instance = PickInstance(m_engine, *info, index, error, indexText);
        if (!instance) return Error(error);
        // The argument is a pointer to a local, so it is valid only during the invoke call; null
        // means that the operation takes none.
        op->invoke(instance, value ? &*value : nullptr);
        return Ok();
    };
    c["axis"] = [this](const std::string& a) {
        auto [name, text] = SplitFirst(a);
        double v = 0;
        if (name != "Horizontal" && name != "Vertical") return Error("unknown axis " + name);
        // Missing text fails in ParseDouble, so "axis Horizontal" alone is an error and not a
        // reset to 0.
        if (!ParseDouble(text, v) || v < -1 || v > 1) return Error("axis needs a value from -1 to 1");
        m_engine.SetAxis(name, static_cast<float>(v));
        return Ok();
    };
    c["setpref"] = [this](const std::string& a) {
        // The key ends at the first space and the kind at the next one. What follows is the value,
        // so a text may contain spaces or be empty.
        auto [key, rest] = SplitFirst(a);
        auto [kind, text] = SplitFirst(rest);
        if (key.empty()) return Error("setpref needs a key");
        if (kind == "int") {
            long long v = 0;
            // Parsed in 64 bits and checked against the 32-bit limits first, so 2147483648 is
            // refused instead of turning negative in the cast.
            if (!ParseLong(text, v) || v < INT32_MIN || v > INT32_MAX) return Error("setpref int needs a 32-bit integer");
            m_engine.prefs().SetInt(key, static_cast<std::int32_t>(v));
        } else if (kind == "text") {
            engine::Value parsed;
            engine::ParseValue("text", text, parsed);
            m_engine.prefs().SetString(key, parsed.s);
        } else {
            return Error("setpref needs int or text");
        }
        return Ok();
    };
    c["delpref"] = [this](const std::string& key) {
        if (key.empty()) return Error("delpref needs a key");
        m_engine.prefs().DeleteKey(key);
        return Ok();
    };
    c["quit"] = [this](const std::string&) {
        // Only sets the flag; Execute passes it on to Run, which prints this reply before it
        // leaves its loop.
        m_quit = true;
        return Ok();
    };

    // ---- Logs ------------------------------------------------------------
    c["log"] = [](const std::string&) {
        Reply reply;
        // Drain hands over the collected lines and empties the log, so each line is reported once
        // and a second `log` shows only what came later.
        for (const auto& line : engine::Log::Drain())
            reply.items.push_back((line.level == engine::LogLevel::Error ? "error " : "info ") + engine::EscapeText(line.text));
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
    c["opened"] = [this](const std::string&) {
        Reply reply;
        // Has to be a reference: the clear below must empty the session's own list, so that the
        // next `opened` lists only links opened since this one.
        auto& links = m_session.openedLinks();
        for (const auto& url : links) reply.items.push_back(engine::EscapeText(url));
        links.clear();
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
    c["sounds"] = [this](const std::string&) {
        Reply reply;
        // A reference for the same reason, as reading the sounds also uses them up.
        auto& sounds = m_session.soundLog();
        for (const auto& s : sounds) reply.items.push_back(s.clip + " " + s.object);
        sounds.clear();
        reply.status = "ok " + std::to_string(reply.items.size());
        return reply;
    };
}

} // namespace drive
