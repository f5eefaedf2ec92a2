// The replay format: what the writer writes the reader reads back exactly,
// and a file of another version, damaged, truncated or hostile is refused
// with a message that says where and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/replay/ReplayReader.h"
#include "session/replay/ReplayWriter.h"

namespace sessiontest {
namespace replay_reader_test {

const std::string kHead =
    "rampage-replay 1\nfront drive\nseed 7\nclock 2026-12-23T10:00:00.0000000+01:00\nstore disk\n";

// Parses strictly and returns the error message, or "(read)" when the text was accepted. That
// marker contains none of the expected messages, so a file accepted by mistake fails the caller's
// search.
std::string Refusal(const std::string& text) {
    replay::ReplayFile file;
    std::string error;
    if (replay::ReplayReader::Parse(text, file, &error)) return "(read)";
    EXPECT_TRUE(file.frames.empty() && file.events.empty()) << "a refused file leaves nothing half-read";
    return error;
}

// The ok, status, body and error of an Http event are left for the caller to set.
replay::ReplayEvent Event(replay::ReplayEvent::Kind kind, std::string name = {}, float value = 0.0f, std::uint64_t id = 0) {
    replay::ReplayEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.value = value;
    e.id = id;
    return e;
}

// A file whose strings hold what a line-based format has to escape or encode: spaces, newlines,
// backslashes, a trailing space and raw bytes. A field that the writer or the reader loses should
// show as a difference in the round trip.
replay::ReplayFile Sample() {
    replay::ReplayFile f;
    f.front = "play";
    // Above 2147483647, so a reader that took the seed as a signed 32-bit number would fail.
    f.seed = 4000000000u;
    f.clock = "2026-12-23T10:00:00.0000000+01:00";
    f.onDisk = false;
    f.services = {{"--ads-latency", "0.25"}, {"--consent-status", "2"}};
    f.overrides = {"CrossPromotion.URL=http://127.0.0.1:1/a b", "X.y=line\none\\"};
    f.prefs.resize(2);
    f.prefs[0].key = "Earning";
    f.prefs[0].intValue = -5;
    f.prefs[1].key = "key with space";
    f.prefs[1].isText = true;
    f.prefs[1].textValue = "text\nwith\\escapes ";
    f.consentAnswer = 3;
    f.quality = 2;
    f.startLevel = replay::ReplayFile::Level{4, 2, 9, 2};
    f.probe = true;
    using K = replay::ReplayEvent::Kind;
    replay::ReplayEvent http = Event(K::Http, "http://127.0.0.1:8080/list", 0.0f, 3);
    http.ok = true;
    http.status = 404;
    // The length is passed because the body starts with a NUL, at which a plain literal would end.
    // The 8 bytes are NUL, 0x01, 0xff, a space and four letters.
    http.body = std::string("\0\x01\xff body", 8);
    http.error = "HTTP/1.1 404 Not Found";
    f.events = {Event(K::Axis, "Horizontal", -0.70710677f), Event(K::Tap, "", 0.0f, 417),
                Event(K::Drive, "setpref Name text a\\nb"), http, Event(K::BotTap, "", 0.0f, 9), Event(K::BotOn)};
    f.events.push_back(Event(K::Services, "ads _appOpenAd appopen unit | standard none rect none | consent none"));
    // Each entry is a length, a repeat count, the index of its first event and its number of
    // events. The frames own events 0 to 2, 3 to 4 and 5 to 6; the pause added next is the eighth
    // event, which no frame owns, hence one trailing event. Repeats count as frames: 1 + 250 + 1 =
    // 252.
    f.frames = {{0.016666668f, 1, 0, 3}, {0.1f, 250, 3, 2}, {0.0f, 1, 5, 2}};
    f.events.push_back(Event(K::Drive, "pause"));
    f.trailingEvents = 1;
    return f;
}

TEST(ReplayReader, ReadsBackWhatTheWriterWrote) {
    const replay::ReplayFile f = Sample();
    const std::string text = replay::ReplayWriter::Write(f);
    replay::ReplayFile back;
    std::string error;
    ASSERT_TRUE(replay::ReplayReader::Parse(text, back, &error)) << error << "\n" << text;
    // Writing the parsed file again and comparing the text also covers written fields that have no
    // check of their own below.
    EXPECT_EQ(replay::ReplayWriter::Write(back), text);
    EXPECT_EQ(back.seed, f.seed);
    EXPECT_EQ(back.prefs[1].key, "key with space");
    EXPECT_EQ(back.prefs[1].textValue, f.prefs[1].textValue);
    EXPECT_EQ(back.overrides[1], f.overrides[1]);
    EXPECT_EQ(back.events[0].value, f.events[0].value);  // the float exactly
    EXPECT_EQ(back.events[3].body, f.events[3].body);    // bytes, NUL included
    EXPECT_EQ(back.events[3].error, f.events[3].error);
    EXPECT_EQ(back.FrameCount(), 252u);
    EXPECT_EQ(back.trailingEvents, 1u);
    EXPECT_EQ(back.frames[1].firstEvent, 3u);
}

struct BadFile {
    const char* what;
    std::string text;
    const char* error;  // a part of the message
};

TEST(ReplayReader, RefusesWithAReason) {
    // One frame over the limit, held in a single repeat count, so the limit has to apply to the
    // total and not to the number of f lines.
    const std::string bigCount = kHead + "frames\nf 0.1 10000001\nend 10000001\n";
    // Several cases sit one step past a limit: 4294967296 is one more than 32 unsigned bits hold,
    // 2147483648 one more than a signed 32-bit int holds, and 2u << 20 | 1 is 2097153, since the
    // shift binds first. The 1400000 base64 characters stand for 1050000 bytes, over the 1048576
    // allowed. aA== and aB== differ only in bits that the padding discards; the form with those
    // bits at zero is the canonical one.
    const BadFile cases[] = {
        {"empty", "", "empty file"},
        {"other file", "PNG\x89\n", "not a replay file"},
        {"newer version", "rampage-replay 2\nfront drive\n", "format version 2; this build reads version 1 only"},
        {"older version", "rampage-replay 0\n", "format version 0"},
        {"bad version", "rampage-replay one\n", "bad version"},
        {"cut in the launch lines", kHead, "truncated: the file ends inside its launch lines"},
        {"cut in the frames", kHead + "frames\nf 0.1\n", "truncated: no end line"},
        {"cut mid-line", kHead + "frames\nf 0.1\nd pre", "line 8: not a drive command"},
        {"wrong frame total", kHead + "frames\nf 0.1 3\nend 2\n", "line 8: end line counts 2 frames, the file holds 3"},
        {"text after the end", kHead + "frames\nend 0\nf 0.1\n", "line 8: text after the end line"},
        {"frames before launch", "rampage-replay 1\nfront drive\nframes\n", "line 3: frames before the launch lines"},
        {"unknown launch line", kHead + "colour blue\n", "line 6: unknown launch line colour"},
        {"twice", kHead + "seed 3\n", "line 6: seed given twice"},
        {"bad clock", "rampage-replay 1\nclock 2026-13-01T00:00:00Z\n", "line 2: bad clock"},
        {"bad seed", "rampage-replay 1\nseed 4294967296\n", "line 2: bad seed"},
        {"bad service", kHead + "service --ads-latency -1\n", "line 6: bad service option --ads-latency"},
        {"unknown service", kHead + "service --colour 1\n", "bad service option --colour"},
        {"bad pref", kHead + "pref int Earning 2147483648\n", "bad saved value for Earning"},
        {"bad escape", kHead + "pref text Name a\\q\n", "bad saved text"},
        {"bad level", kHead + "start level 5 1 0 0\n", "bad start level"},
        {"frame too long", kHead + "frames\nf 11\nend 1\n", "line 7: bad frame length"},
        {"negative frame", kHead + "frames\nf -0.1\nend 1\n", "bad frame length"},
        {"nan frame", kHead + "frames\nf nan\nend 1\n", "bad frame length"},
        {"zero repeat", kHead + "frames\nf 0.1 0\nend 0\n", "bad frame count"},
        {"too many frames", bigCount, "too many frames (at most 10000000)"},
        {"frame count past 64 bits", kHead + "frames\nf 0.1 99999999999999999999\nend 1\n", "bad frame count"},
        {"axis out of range", kHead + "frames\na Horizontal 1.5\nf 0.1\nend 1\n", "bad axis"},
        {"unknown axis", kHead + "frames\na Jump 1\nf 0.1\nend 1\n", "bad axis"},
        {"tap of no object", kHead + "frames\nt 0\nf 0.1\nend 1\n", "bad object id"},
        {"looking is not recorded", kHead + "frames\nd get GameController.GameOver\nend 0\n", "not a drive command"},
        {"frames are not commands", kHead + "frames\nd frames 100000000\nend 0\n", "not a drive command"},
        {"http not base64", kHead + "frames\nh 1 1 200 a!b - -\nend 0\n", "address, body and error are base64"},
        {"http body not canonical", kHead + "frames\nh 1 1 200 aA== aB== -\nend 0\n", "base64"},
        {"http without address", kHead + "frames\nh 1 1 200 - - -\nend 0\n", "base64"},
        {"http bad status", kHead + "frames\nh 1 1 1000 aA== - -\nend 0\n", "bad HTTP response"},
        {"http body too large", kHead + "frames\nh 1 1 200 aA== " + std::string(1400000, 'A') + " -\nend 0\n", "HTTP body over 1048576 bytes"},
        {"line too long", kHead + std::string(2u << 20 | 1, 'x') + "\n", "line 6: longer than 2097152 bytes"},
        {"NUL byte", kHead + std::string("seed\0 1\n", 8), "line 6: holds a NUL byte"},
        {"empty services line", kHead + "frames\ns \nf 0.1\nend 1\n", "line 7: bad services line"},
        {"unknown body line", kHead + "frames\nzz\nend 0\n", "line 7: unknown line zz"},
    };
    for (const BadFile& c : cases) {
        const std::string error = Refusal(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayReader, APartialReadKeepsTheWholeFramesOfAFileCutShort) {
    // The f lines give 2 + 1 + 1 = 4 frames, with one event before each. The last line breaks off
    // inside a command and is dropped, so it counts neither as an event nor as a trailing one.
    const std::string text = kHead + "frames\nd pause\nf 0.1 2\nt 5\nf 0.2\nd resume\nf 0.3\nd pre";
    replay::ReplayFile file;
    std::string error;
    ASSERT_TRUE(replay::ReplayReader::Parse(text, file, &error, true)) << error;
    EXPECT_EQ(file.FrameCount(), 4u);
    EXPECT_EQ(file.events.size(), 3u);
    EXPECT_EQ(file.trailingEvents, 0u);
    // Cut after an event: the event without its frame goes too.
    ASSERT_TRUE(replay::ReplayReader::Parse(kHead + "frames\nf 0.1\nt 5\n", file, &error, true)) << error;
    EXPECT_EQ(file.FrameCount(), 1u);
    EXPECT_TRUE(file.events.empty());
    // What is there must still be sound, and the launch lines whole.
    EXPECT_FALSE(replay::ReplayReader::Parse(kHead + "frames\nf 0.1\nt 0\nf 0.1\n", file, &error, true));
    EXPECT_NE(error.find("line 8: bad object id"), std::string::npos) << error;
    EXPECT_FALSE(replay::ReplayReader::Parse(kHead, file, &error, true));
    EXPECT_NE(error.find("inside its launch lines"), std::string::npos) << error;
    // Read strictly, a file of whole lines without its end is refused, and says how to play it.
    EXPECT_FALSE(replay::ReplayReader::Parse(text.substr(0, text.rfind('\n') + 1), file, &error));
    // The text passed above ends at its last newline. With the half line "d pre" still there, the
    // strict reader would complain about that command instead, as the "cut mid-line" case shows.
    EXPECT_NE(error.find("--partial plays the frames it holds"), std::string::npos) << error;
}

TEST(ReplayReader, RefusesTooManyEventsWithoutHoldingThem) {
    std::string text = kHead + "frames\n";
    // Each "t 1" line is 4 bytes, so this reserves room for all of them and spares the repeated
    // growth of a large string. The <= in the loop makes the one event over the limit.
    text.reserve(text.size() + (replay::ReplayReader::kMaxEvents + 1) * 4);
    for (std::size_t k = 0; k <= replay::ReplayReader::kMaxEvents; ++k) text += "t 1\n";
    text += "f 0.1\nend 1\n";
    EXPECT_NE(Refusal(text).find("too many events"), std::string::npos);
}

TEST(ReplayReader, LoadRefusesAFileOverTheCapUnread) {
    // The process id in the name keeps test processes that run side by side from using the same
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("replay-reader-test-" + std::to_string(::getpid()));
    {
        // The stream closes at the end of this block, which flushes the file before Load looks at
        // it.
        std::ofstream out(path, std::ios::binary);
        out << kHead << "# ";
        const std::string chunk(1 << 20, 'x');
        // With a limit of 67108864 bytes the division gives 64 and <= adds one, so 65 chunks of 1
        // MiB are written. They form one line, which is over the line limit too, so the message
        // expected below also shows that the size is judged before the lines.
        for (std::size_t k = 0; k <= replay::ReplayReader::kMaxFileBytes / chunk.size(); ++k) out << chunk;
    }
    replay::ReplayFile file;
    std::string error;
    EXPECT_FALSE(replay::ReplayReader::Load(path, file, &error));
    EXPECT_NE(error.find("larger than 67108864 bytes"), std::string::npos) << error;
    std::filesystem::remove(path);
    EXPECT_FALSE(replay::ReplayReader::Load(path, file, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

} // namespace replay_reader_test
} // namespace sessiontest
