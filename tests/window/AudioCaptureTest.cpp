// The windowed game's mixed sound, captured for real: `rampage play
// --audio-capture` renders a level's mix in step with its game time, with no
// sound device, in a virtual X display; the test reads the WAV it wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audio_capture_test {

namespace fs = std::filesystem;

struct Wav {
    int channels = 0, rate = 0;
    std::vector<float> samples;  // interleaved, -1 to 1
};

std::uint32_t Le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// A 16-bit PCM WAV; empty when the file is not one.
Wav Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && Le(b, at + 8, 2) == 1 && Le(b, at + 22, 2) == 16) {
            w.channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            for (std::size_t k = at + 8; k + 1 < std::min<std::size_t>(b.size(), at + 8 + size); k += 2)
                w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(b, k, 2))) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

class AudioCapture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("rampage-audio-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    // The mix of `seconds` of game time with `args`.
    Wav Capture(const std::string& args, float seconds) {
        const fs::path wav = m_dir / "mix.wav";
        const std::string command = std::string(RAMPAGE_XVFB_RUN) + " -a -s '-screen 0 1280x800x24' " + RAMPAGE_BINARY +
                                    " play --data-dir " + (m_dir / "data").string() + " --promo-url '' --size 640x360 " +
                                    args + " --audio-capture " + wav.string() + " --after " + std::to_string(seconds) +
                                    " >" + (m_dir / "play.log").string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (m_dir / "play.log");
        return Read(wav);
    }

    fs::path m_dir;
};

// The level's music and its events, loud but never clipped, for exactly the
// seconds asked, whatever the machine has for a sound card.
TEST_F(AudioCapture, ALevelsMixIsAudibleAndNeverClips) {
    struct Case {
        const char* args;
    };
    const Case cases[] = {{"--level Dino City 0 --autoplay"}, {"--level Bear Village 0 --autoplay"}};
    for (const Case& c : cases) {
        const Wav w = Capture(c.args, 8.0f);
        ASSERT_EQ(w.channels, 2) << c.args;
        ASSERT_GT(w.rate, 0) << c.args;
        EXPECT_NEAR(static_cast<double>(w.samples.size()) / (2.0 * w.rate), 8.0, 0.05) << c.args;
        float peak = 0.0f;
        double energy = 0.0;
        for (const float v : w.samples) {
            peak = std::max(peak, std::abs(v));
            energy += static_cast<double>(v) * v;
        }
        const double rms = std::sqrt(energy / static_cast<double>(std::max<std::size_t>(w.samples.size(), 1)));
        EXPECT_GT(rms, 0.02) << c.args;
        EXPECT_GT(peak, 0.3f) << c.args;
        EXPECT_LT(peak, 0.99f) << c.args;
        // Music all the way through: no second of it is silent.
        const std::size_t second = 2 * static_cast<std::size_t>(w.rate);
        for (std::size_t at = 0; at + second <= w.samples.size(); at += second) {
            float loudest = 0.0f;
            for (std::size_t k = at; k < at + second; ++k) loudest = std::max(loudest, std::abs(w.samples[k]));
            EXPECT_GT(loudest, 0.05f) << c.args << " silent in second " << at / second;
        }
    }
}

// The menu has its own music, not the level's and not silence.
TEST_F(AudioCapture, TheMenuPlaysItsOwnMusic) {
    const Wav menu = Capture("--scene MainMenu", 4.0f);
    const Wav level = Capture("--level Dino City 0", 4.0f);
    ASSERT_FALSE(menu.samples.empty());
    ASSERT_EQ(menu.samples.size(), level.samples.size());
    double menuEnergy = 0.0, differ = 0.0;
    for (std::size_t k = 0; k < menu.samples.size(); ++k) {
        menuEnergy += static_cast<double>(menu.samples[k]) * menu.samples[k];
        const double d = static_cast<double>(menu.samples[k]) - level.samples[k];
        differ += d * d;
    }
    EXPECT_GT(menuEnergy / static_cast<double>(menu.samples.size()), 1e-4);
    EXPECT_GT(differ, 0.5 * menuEnergy);
}

} // namespace audio_capture_test
