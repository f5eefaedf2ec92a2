// Audio sources: sounds played once go to the platform's sound output (the
// drive session records them, the window build plays them), and only from a
// source that is on.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/AudioSource.h"
#include "support/PlatformRecord.h"

namespace enginetest {
namespace audio_source_test {

using engine::AudioClip;
using engine::GameObject;

// Plays clips from sources in different states and reads what reached the platform's sound output.
// Played() turns each record into "clip by object", so one comparison covers the clip, its source
// and the order. A looping source leaves no such record and is followed through isPlaying()
// instead.
class AudioSource : public EngineFixture {
protected:
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& s : record.sounds()) out.push_back(s.clip + " by " + s.object);
        return out;
    }
    // Built after the EngineFixture base, whose engine it needs, and before the test body, so it
    // is in place for the first sound.
    testsupport::PlatformRecord record{Eng()};
};

TEST_F(AudioSource, PlayOneShotRecordsOnlyWhenActiveAndEnabled) {
    struct Case {
        const char* what;
        bool active;
        bool parentActive;
        bool enabled;
        bool played;
    };
    const Case cases[] = {
        {"on", true, true, true, true},
        {"object inactive", false, true, true, false},
        {"parent inactive", true, false, true, false},
        {"source disabled", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects of earlier cases stay in the world, so the record is emptied to leave just this
        // case's sounds.
        record.sounds().clear();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* o = GameObject::Create("Cow", parent);
        auto* source = o->AddComponent<engine::AudioSource>();
        o->SetActive(c.active);
        // The child's own flag stays on in the "parent inactive" case, yet it must be silent: a
        // source needs its whole chain of parents active.
        parent->SetActive(c.parentActive);
        source->SetEnabled(c.enabled);

        source->PlayOneShot(AudioClip::Get("Moo"));
        // A null clip is ignored: even the "on" case expects the single Moo and nothing more.
        source->PlayOneShot(nullptr);
        EXPECT_EQ(Played(), c.played ? std::vector<std::string>{"Moo by Cow"} : std::vector<std::string>{});
    }
}

TEST_F(AudioSource, PlayRecordsOnceUnlessLoopingAndStopsWhenSwitchedOff) {
    GameObject* o = GameObject::Create("Radio");
    auto* music = o->AddComponent<engine::AudioSource>();
    music->clip = AudioClip::Get("Theme");
    music->loop = true;
    auto* sfx = o->AddComponent<engine::AudioSource>();
    sfx->clip = AudioClip::Get("Click");

    music->Play();
    sfx->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click by Radio"})) << "looping music is not a sound played once";

    // Switching off the object stops the source without a call to stop it.
    o->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(AudioClip::Get("Theme"), music->clip) << "one clip per name";
}

TEST_F(AudioSource, PlayOnAwakeStartsWhenTheSourceJoinsTheWorld) {
    AddScene("Farm", [] {
        GameObject* o = GameObject::Create("Barn");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->clip = AudioClip::Get("Cluck");
        // Setting the flag starts nothing by itself, even on an active object, as the check inside
        // the builder shows.
        source->playOnAwake = true;
        EXPECT_FALSE(source->isPlaying()) << "not while the scene is being built";
    });
    // The sound is recorded by the time the load returns, with no frame run in between.
    ASSERT_TRUE(Eng().LoadNow("Farm"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Cluck by Barn"}));
}

} // namespace
} // namespace enginetest
