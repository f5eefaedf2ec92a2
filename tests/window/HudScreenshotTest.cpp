// The level's counters strip, played for real in a virtual X display: each
// counter's icon is a picture of its model (many colours in its cell), not a
// square of one flat colour.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/PictureFile.h"

namespace hud_screenshot_test {

namespace fs = std::filesystem;

using testsupport::Picture;

Picture Load(const fs::path& png) { return testsupport::LoadPicture(png); }

std::uint32_t Colour(const std::uint8_t* px) { return (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2]; }
int Difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return d;
}

// What one square of the picture holds.
struct Cell {
    double covered = 0.0;     // share of pixels clearly unlike the commonest one
    std::size_t shades = 0;   // colours, to 16 levels a channel
    int chroma = 0;           // of the most colourful pixel: its brightest channel less its darkest
};

Cell Measure(const Picture& p, int x0, int y0, int x1, int y1) {
    std::map<std::uint32_t, std::size_t> counts;
    std::set<std::uint32_t> shades;
    Cell cell;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = p.At(x, y);
            ++counts[Colour(px)];
            shades.insert(Colour(px) & 0xf0f0f0);
            cell.chroma = std::max(cell.chroma, int(std::max({px[0], px[1], px[2]})) - int(std::min({px[0], px[1], px[2]})));
        }
    std::uint32_t common = 0;
    std::size_t most = 0, total = 0, unlike = 0;
    for (const auto& [colour, n] : counts) {
        total += n;
        if (n > most) most = n, common = colour;
    }
    for (const auto& [colour, n] : counts) unlike += Difference(colour, common) > 24 ? n : 0;
    cell.covered = total ? static_cast<double>(unlike) / static_cast<double>(total) : 0.0;
    cell.shades = shades.size();
    return cell;
}

TEST(HudScreenshot, EveryCounterOfALevelShowsAPictureOfWhatItCounts) {
    const fs::path dir = fs::temp_directory_path() / ("rampage-hud-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path png = dir / "level.png";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + RAMPAGE_XVFB_RUN + " -a -s '-screen 0 1280x800x24' " +
                                RAMPAGE_BINARY + " play --data-dir " + (dir / "data").string() +
                                " --promo-url '' --size 960x540 --level Dino City 0 --drive \"press Wiring.CloseInstructions@0.1\"" +
                                " --screenshot " + png.string() + " --after 1 >" + (dir / "play.log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "play.log");
    const Picture shot = Load(png);
    ASSERT_EQ(shot.width, 960) << png;
    ASSERT_EQ(shot.height, 540);

    // The strip as the level lays it out at half the reference size: the
    // panel of 620 x 130 centred at (0.82, 0.92) of the window (y up), each
    // icon 64 square at (x, 0.62) of it.
    const float scale = 0.5f;
    const float panelLeft = 0.82f * 960.0f - 310.0f * scale, panelTop = (1.0f - 0.92f) * 540.0f - 65.0f * scale;
    const struct {
        const char* counter;
        float x;
    } counters[] = {{"Humans", 0.09f}, {"Sheep", 0.25f}, {"Rabbits", 0.41f}, {"Cows", 0.58f}, {"Buses", 0.75f}, {"Buildings", 0.91f}};
    int colourful = 0;
    for (const auto& c : counters) {
        const int cx = static_cast<int>(panelLeft + c.x * 620.0f * scale);
        const int cy = static_cast<int>(panelTop + (1.0f - 0.62f) * 130.0f * scale);
        const int half = static_cast<int>(32.0f * scale) - 2;
        const Cell cell = Measure(shot, cx - half, cy - half, cx + half, cy + half);
        EXPECT_GT(cell.covered, 0.08) << c.counter << ": its icon is empty";
        // A lit model has many shades; one flat colour has one, a name written on its tile a few.
        EXPECT_GE(cell.shades, 16u) << c.counter << ": its icon is no picture (" << cell.shades << " shades)";
        colourful += cell.chroma > 100;
    }
    // And some are painted in colours of their own.
    EXPECT_GE(colourful, 1);
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace hud_screenshot_test
