/*
 * Paints one frame of the service screens into an ImGui draw list, working only from the state a
 * const ServiceScreens holds. Reference sizes are multiplied by the canvas scale to give pixels,
 * and text goes through DrawTextInRect with the shared FontSet. Later shapes cover earlier ones,
 * so the order of calls is the stacking order: banners, notices, the dimming layer, one card, then
 * the controls. With no screen open, painting ends after the notices. The mouse position only
 * affects highlighting here.
 */
#include "window/ui/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <imgui.h>

#include "window/ui/FontSet.h"
#include "window/ui/UiPainter.h"

namespace render::ui {

namespace {

ImVec2 V(glm::vec2 p) { return ImVec2(p.x, p.y); }

// The centre is a fraction of the canvas while the size is in reference units. On a 960x540 canvas
// at scale 0.5, the ad's {0.5, 0.46} and {1500, 760} give a 750x380 pixel card centred at (480,
// 248.4).
Rect Centred(const UiCanvas& c, glm::vec2 centreFraction, glm::vec2 sizeRef) {
    const glm::vec2 centre(c.width * centreFraction.x, c.height * centreFraction.y);
    const glm::vec2 half = sizeRef * c.scale * 0.5f;
    return Rect{centre - half, centre + half};
}

// The same unit always gets the same colours.
std::uint32_t Hash(const std::string& s) {
    // This is 32-bit FNV-1a: xor the byte in first, then multiply. The unsigned type matters,
    // because the product is meant to wrap, and reading bytes as unsigned char keeps values above
    // 127 from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
    return h;
}

// A substring match, so both "rewarded" and "rewardedinterstitial" get the progress bar.
bool IsRewarded(const std::string& kind) { return kind.find("rewarded") != std::string::npos; }

const char* KindTitle(const std::string& kind) {
    if (kind == "rewarded") return "Rewarded video";
    if (kind == "rewardedinterstitial") return "Rewarded interstitial";
    if (kind == "appopen") return "Welcome back";
    return "Interstitial";
}

// A five-pointed star filling `r`, as ten triangles from its centre.
void PaintStar(ImDrawList* list, const Rect& r, ImU32 colour) {
    const glm::vec2 c = r.centre();
    const float outer = std::min(r.size().x, r.size().y) * 0.5f, inner = outer * 0.45f;
    constexpr float kPi = 3.14159265f;
    auto point = [&](int k) {
        // Point 0 is straight up, since y grows downwards, and each step turns 36 degrees. Even
        // points lie on the outer radius and odd ones on the inner, so a 100x80 rect gives radii
        // of 40 and 18.
        const float a = -kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
        const float radius = k % 2 == 0 ? outer : inner;
        return ImVec2(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    };
    // The last triangle asks for point 10, a full turn from point 0, which closes the outline.
    // Triangles from the centre are used because the star is concave.
    for (int k = 0; k < 10; ++k) list->AddTriangleFilled(ImVec2(c.x, c.y), point(k), point(k + 1), colour);
}

void PaintNotices(ImDrawList* list, const FontSet& fonts, const ServiceScreens& screens) {
    const float s = screens.canvas().scale;
    const std::vector<std::string> notices = screens.notices();
    for (std::size_t k = 0; k < notices.size(); ++k) {
        // Box and text are paired by index, so this loop has to keep the order of notices().
        const Rect r = screens.NoticeRect(k);
        list->AddRectFilled(V(r.min), V(r.max), IM_COL32(20, 26, 34, 235), 20.0f * s);
        // The outline is held to at least one pixel; below a scale of one third, 3 * s would be
        // thinner.
        list->AddRect(V(r.min), V(r.max), IM_COL32(250, 190, 30, 255), 20.0f * s, 0, std::max(1.0f, 3.0f * s));
        DrawTextInRect(list, fonts, notices[k], r, 44.0f * s, IM_COL32(255, 255, 255, 255), false);
    }
}

} // namespace

void PaintServiceScreens(ImDrawList* list, const FontSet& fonts, const ServiceScreens& screens, glm::vec2 mouse) {
    using Kind = ServiceScreens::Kind;
    const UiCanvas& c = screens.canvas();
    const float s = c.scale;
    for (const ServiceScreens::Strip& b : screens.banners()) {
        list->AddRectFilled(V(b.rect.min), V(b.rect.max), IM_COL32(250, 250, 246, 255));
        list->AddRect(V(b.rect.min), V(b.rect.max), IM_COL32(60, 120, 220, 255), 0.0f, 0, std::max(1.0f, 3.0f * s));
        const Rect badge{b.rect.min + glm::vec2(6, 6) * s, b.rect.min + glm::vec2(58, 38) * s};
        list->AddRectFilled(V(badge.min), V(badge.max), IM_COL32(240, 180, 30, 255), 4.0f * s);
        DrawTextInRect(list, fonts, "Ad", badge, 22.0f * s, IM_COL32(30, 30, 30, 255), false);
        Rect text = b.rect;
        // The badge ends 58 units from the strip's left edge, so starting the text at 64 leaves a
        // gap of 6.
        text.min.x += 64.0f * s;
        DrawTextInRect(list, fonts, b.standard ? "Test ad: tap to visit" : "Test ad\nA great game you might like",
                       text, (b.standard ? 34.0f : 40.0f) * s, IM_COL32(30, 40, 60, 255), false);
    }
    PaintNotices(list, fonts, screens);
    // Controls are skipped here too: they are painted only over an open screen.
    if (screens.kind() == Kind::None) return;

    // The review prompt leaves the screen under it readable; the rest dim the game.
    const int dim = screens.kind() == Kind::Ad ? 245 : screens.kind() == Kind::Consent ? 170 : 60;
    // Drawn after the banners and notices, so it darkens them as well. Out of 255, an alpha of 245
    // nearly hides the game, while 60 only tints it.
    list->AddRectFilled(ImVec2(0, 0), ImVec2(c.width, c.height), IM_COL32(10, 12, 18, dim));
    if (screens.kind() == Kind::Ad) {
        const std::uint32_t h = Hash(screens.adUnit());
        // Bits of the hash vary each channel within a masked range: red 60 to 187, green 80 to
        // 207, blue 160 to 223. The sums must stay within 255, because IM_COL32 shifts the
        // channels together without masking them. A low byte of 0x50 adds 80, making red 140.
        const ImU32 top = IM_COL32(60 + (h & 0x7f), 80 + ((h >> 8) & 0x7f), 160 + ((h >> 16) & 0x3f), 255);
        const ImU32 bottom = IM_COL32(20 + ((h >> 4) & 0x3f), 30 + ((h >> 12) & 0x3f), 60, 255);
        const Rect card = Centred(c, {0.5f, 0.46f}, {1500, 760});
        // The corner colours run clockwise from the top left, so this order gives a vertical
        // gradient.
        list->AddRectFilledMultiColor(V(card.min), V(card.max), top, top, bottom, bottom);
        DrawTextInRect(list, fonts, KindTitle(screens.adKind()), Rect{card.min, {card.max.x, card.min.y + 200 * s}}, 84.0f * s,
                       IM_COL32(255, 255, 255, 255), true);
        DrawTextInRect(list, fonts, "Test ad", Rect{{card.min.x, card.min.y + 190 * s}, {card.max.x, card.min.y + 420 * s}},
                       150.0f * s, IM_COL32(255, 235, 120, 255), true);
        DrawTextInRect(list, fonts, screens.adUnit(), Rect{card.min + glm::vec2(0, 8) * s, {card.max.x, card.min.y + 48 * s}},
                       26.0f * s, IM_COL32(220, 225, 235, 255), false);
        if (IsRewarded(screens.adKind())) {
            // Clamped so that the bar stays full, and inside its track, when the ad runs on past
            // the reward time.
            const float t = std::clamp(screens.adTime() / ServiceScreens::kRewardSeconds, 0.0f, 1.0f);
            const Rect bar{{card.min.x + 150 * s, card.min.y + 470 * s}, {card.max.x - 150 * s, card.min.y + 500 * s}};
            list->AddRectFilled(V(bar.min), V(bar.max), IM_COL32(0, 0, 0, 120), 8 * s);
            list->AddRectFilled(V(bar.min), ImVec2(bar.min.x + (bar.max.x - bar.min.x) * t, bar.max.y),
                                IM_COL32(120, 230, 120, 255), 8 * s);
            // Rounding up means 2.3 s remaining reads as 3, and "Reward earned" appears only once
            // the remaining time reaches zero, just as the bar fills.
            const int left = static_cast<int>(std::ceil(ServiceScreens::kRewardSeconds - screens.adTime()));
            const std::string msg = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
            DrawTextInRect(list, fonts, msg, Rect{{card.min.x, bar.max.y + 10 * s}, {card.max.x, bar.max.y + 120 * s}},
                           48.0f * s, IM_COL32(255, 255, 255, 255), true);
        }
    } else if (screens.kind() == Kind::Consent) {
        const Rect card = screens.card();
        list->AddRectFilled(V(card.min), V(card.max), IM_COL32(250, 250, 252, 255), 24.0f * s);
        DrawTextInRect(list, fonts, "Your privacy choices", Rect{card.min, {card.max.x, card.min.y + 150 * s}}, 64.0f * s,
                       IM_COL32(25, 30, 40, 255), false);
        DrawTextInRect(list, fonts,
                       "Animal Rampage and our partners use data from this device to show ads that suit you "
                       "and to measure how they do. You can change your choice at any time.",
                       Rect{{card.min.x + 60 * s, card.min.y + 140 * s}, {card.max.x - 60 * s, card.min.y + 430 * s}},
                       40.0f * s, IM_COL32(60, 65, 80, 255), false);
    } else {
        // Reached by whatever kind is not None, Ad or Consent, so a new kind would get this dialog
        // and its light dimming unless given its own branch.
        const Rect card = screens.card();
        list->AddRectFilled(V(card.min), V(card.max), IM_COL32(250, 250, 252, 255), 24.0f * s);
        DrawTextInRect(list, fonts, "Enjoying\nAnimal Rampage?", Rect{{card.min.x + 20 * s, card.min.y + 20 * s}, {card.max.x - 20 * s, card.min.y + 180 * s}},
                       52.0f * s, IM_COL32(25, 30, 40, 255), false);
        DrawTextInRect(list, fonts, "Tap a star to rate it on the store.",
                       Rect{{card.min.x + 30 * s, card.min.y + 180 * s}, {card.max.x - 30 * s, card.min.y + 290 * s}},
                       36.0f * s, IM_COL32(60, 65, 80, 255), false);
    }
    for (std::size_t k = 0; k < screens.controls().size(); ++k) {
        const ServiceScreens::Control& ctl = screens.controls()[k];
        const bool hover = ctl.rect.Contains(mouse);
        if (ctl.action == ServiceScreens::Action::Star) {
            // Stars up to the chosen rating light together: with stars() at 3, those numbered 1 to
            // 3 are gold. Hover changes only the unlit ones.
            const bool lit = ctl.star <= screens.stars();
            PaintStar(list, ctl.rect, lit ? IM_COL32(250, 190, 30, 255) : hover ? IM_COL32(200, 200, 190, 255) : IM_COL32(180, 184, 192, 255));
            continue;
        }
        // pressed() may be empty, so it is tested before being dereferenced; its value is an index
        // into controls(), matched against k.
        const bool held = screens.pressed() && *screens.pressed() == k;
        ImU32 fill = ctl.primary ? IM_COL32(40, 160, 90, 255) : IM_COL32(90, 96, 110, 255);
        // Held is tested before hover, so a pressed button shows its darker shade even with the
        // pointer over it.
        if (held)
            fill = ctl.primary ? IM_COL32(30, 120, 70, 255) : IM_COL32(70, 74, 86, 255);
        else if (hover)
            fill = ctl.primary ? IM_COL32(60, 185, 110, 255) : IM_COL32(110, 118, 134, 255);
        list->AddRectFilled(V(ctl.rect.min), V(ctl.rect.max), fill, 16.0f * s);
        DrawTextInRect(list, fonts, ctl.caption, ctl.rect, 40.0f * s, IM_COL32(255, 255, 255, 255), false);
    }
}

} // namespace render::ui
