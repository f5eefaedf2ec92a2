// The contact sheet: every model of the catalog in its own square, still at
// its three-quarter view with its name under it, drawn by the real game in a
// virtual X display. The picture is kept in $RAMPAGE_SCREENSHOT_DIR/models.png
// when that is set (`./dev screenshots` sets it to docs/screenshots).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/PictureFile.h"

#include "window/core/GalleryScene.h"
#include "window/core/models/ModelCatalog.h"

namespace contact_sheet_test {

namespace fs = std::filesystem;

using testsupport::Picture;

Picture Load(const fs::path& png) { return testsupport::LoadPicture(png); }

std::uint32_t Colour(const std::uint8_t* px) { return (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2]; }

// The share of the pixels in [min, max) that differ clearly from `background`.
double Covered(const Picture& p, glm::vec2 min, glm::vec2 max, std::uint32_t background) {
    const int x0 = std::max(0, static_cast<int>(min.x)), y0 = std::max(0, static_cast<int>(min.y));
    const int x1 = std::min(p.width, static_cast<int>(max.x)), y1 = std::min(p.height, static_cast<int>(max.y));
    std::size_t differ = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = p.At(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px[c]) - int((background >> (16 - 8 * c)) & 0xff)));
            differ += d > 24;
            ++total;
        }
    return total ? static_cast<double>(differ) / static_cast<double>(total) : 0.0;
}

TEST(ContactSheet, EveryModelShowsInItsOwnSquareWithItsName) {
    const std::vector<std::string> names = render::ModelCatalog::Game().Names();
    // Large enough that each square stays readable however many models there are.
    glm::vec2 size(1600, 1200);
    while (names.size() > 1 && size.x < 4000.0f) {
        const auto cells = render::LayoutGallery(names, size, render::GalleryScene::LabelHeight(size));
        if (cells.empty() || cells.front().max.x - cells.front().min.x >= 150.0f) break;
        size *= 1.25f;
    }
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);

    const fs::path dir = fs::temp_directory_path() / ("rampage-sheet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const char* keep = std::getenv("RAMPAGE_SCREENSHOT_DIR");
    const fs::path png = keep && *keep ? fs::path(keep) / "models.png" : dir / "models.png";
    fs::remove(png);
    const std::string screen = std::to_string(width + 64) + "x" + std::to_string(height + 64) + "x24";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + RAMPAGE_XVFB_RUN + " -a -s '-screen 0 " + screen +
                                "' " + RAMPAGE_BINARY + " play --data-dir " + (dir / "data").string() +
                                " --fresh --seed 1 --promo-url '' --size " + std::to_string(width) + "x" +
                                std::to_string(height) + " --gallery --still --screenshot " + png.string() +
                                " --after 0.5 >" + (dir / "play.log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "play.log");

    const Picture sheet = Load(png);
    ASSERT_EQ(sheet.width, width) << png;
    ASSERT_EQ(sheet.height, height);
    // The backdrop is the commonest colour; each square shows its model, each row under it a name.
    std::map<std::uint32_t, std::size_t> counts;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) ++counts[Colour(sheet.At(x, y))];
    std::uint32_t background = 0;
    std::size_t most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, background = colour;
    const float label = render::GalleryScene::LabelHeight(size);
    for (const render::GalleryCell& cell : render::LayoutGallery(names, size, label)) {
        EXPECT_GT(Covered(sheet, cell.min, cell.max, background), 0.01) << cell.name << " is not drawn in its square";
        EXPECT_GT(Covered(sheet, {cell.min.x, cell.max.y}, {cell.max.x, cell.max.y + label}, background), 0.002)
            << cell.name << " has no name under it";
    }
    fs::remove_all(dir);
}

} // namespace contact_sheet_test
