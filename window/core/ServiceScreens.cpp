/*
 * Decides which service screen covers the game, lays out its controls and passes the player's
 * choices back to the services. Each Update picks the screen (an ad first, then the consent form,
 * then the review prompt), places the banners and has Layout rebuild the controls. PointerDown
 * remembers a control or banner by index, and PointerUp acts if the pointer is still on it;
 * Confirm and Back choose a control without a pointer. Controls end in Run, which, except for a
 * star, takes the screen down until the next Update decides again.
 */
#include "window/core/ServiceScreens.h"

#include <algorithm>
#include <cmath>

#include "game/Script/Coins.h"
#include "engine/Engine.h"
#include "services/ServiceLocator.h"
#include "services/SimulatedServices.h"

namespace render {

namespace {

// A density-independent pixel in reference pixels: a phone's 1080-pixel-high
// landscape screen holds about 540 dp of it.
constexpr float kDp = 2.0f;

// Starts out centred on both axes, so a case sets only the axis it moves: Top changes y and leaves
// x centred.
Rect Anchored(services::AdPosition position, glm::vec2 size, const UiCanvas& c) {
    const float w = size.x * c.scale, h = size.y * c.scale;
    float x = (c.width - w) * 0.5f, y = (c.height - h) * 0.5f;
    switch (position) {
    case services::AdPosition::Top: y = 0.0f; break;
    case services::AdPosition::Bottom: y = c.height - h; break;
    case services::AdPosition::TopLeft: x = 0.0f; y = 0.0f; break;
    case services::AdPosition::TopRight: x = c.width - w; y = 0.0f; break;
    case services::AdPosition::BottomLeft: x = 0.0f; y = c.height - h; break;
    case services::AdPosition::BottomRight: x = c.width - w; y = c.height - h; break;
    case services::AdPosition::Center: break;
    }
    return Rect{{x, y}, {x + w, y + h}};
}

// The position follows the window's proportions, the size follows the canvas scale. In a window
// 1920 wide at scale 1, a centre of 0.5 and a width of 900 span 510 to 1410.
Rect Centred(const UiCanvas& c, glm::vec2 centreFraction, glm::vec2 sizeRef) {
    const glm::vec2 centre(c.width * centreFraction.x, c.height * centreFraction.y);
    const glm::vec2 half = sizeRef * c.scale * 0.5f;
    return Rect{centre - half, centre + half};
}

bool IsRewarded(const std::string& kind) { return kind.find("rewarded") != std::string::npos; }

// Seconds after a rewarded ad closes in which the coins it paid are announced.
constexpr float kRewardWatchSeconds = 1.0f;

// Empty when no engine is current, which callers can tell from a balance of zero.
std::optional<int> Coins() {
    if (!engine::Engine::TryCurrent()) return std::nullopt;
    return game::ReadCoins();
}

// A rectangle `sizeRef` reference pixels big, `marginRef` in from the
// window's right edge, centred at `centreY` (a fraction of the height, from the top).
Rect AtRightEdge(const UiCanvas& c, float centreY, glm::vec2 sizeRef, float marginRef) {
    const glm::vec2 size = sizeRef * c.scale;
    const float right = c.width - marginRef * c.scale;
    const float top = c.height * centreY - size.y * 0.5f;
    return Rect{{right - size.x, top}, {right, top + size.y}};
}

} // namespace

// Puts a BannerAnchors in front of the ads service to note where banners are placed. Does nothing
// unless the locator holds that very service, so a second call does not wrap it twice.
void ServiceScreens::WatchBanners() {
    if (!m_services || services::ServiceLocator::Ads() != &m_services->ads()) return;
    SetAnchors(std::make_unique<BannerAnchors>(m_services->ads()));
    // Provide takes all four services together, so the other three are read back and passed in
    // unchanged.
    services::ServiceLocator::Provide(m_anchors.get(), services::ServiceLocator::Analytics(), services::ServiceLocator::Review(),
                                      services::ServiceLocator::Consent());
}

// Hands the locator the inner ads service again before the wrapper goes, or it would keep a
// dangling pointer. An ads service provided by someone else in the meantime is left in place.
ServiceScreens::~ServiceScreens() {
    if (m_anchors && m_services && services::ServiceLocator::Ads() == m_anchors.get())
        services::ServiceLocator::Provide(&m_services->ads(), services::ServiceLocator::Analytics(),
                                          services::ServiceLocator::Review(), services::ServiceLocator::Consent());
}

void ServiceScreens::Notify(const std::string& text) { m_notices.push_back({text, kNoticeSeconds}); }

std::vector<std::string> ServiceScreens::notices() const {
    std::vector<std::string> out;
    for (const Notice& n : m_notices) out.push_back(n.text);
    return out;
}

Rect ServiceScreens::NoticeRect(std::size_t line) const {
    // Under the top row of buttons, clear of the banners at the bottom.
    return Centred(m_canvas, {0.5f, 0.2f + 0.08f * static_cast<float>(line)}, {900, 90});
}

// Keeps one position for medium rectangles and one for all other sizes, so a later banner of the
// same sort overwrites the earlier position.
std::unique_ptr<services::BannerView> BannerAnchors::CreateBannerView(const std::string& adUnitId, services::AdSize size,
                                                                      services::AdPosition position) {
    if (size == services::AdSize::MediumRectangle())
        rect = position;
    else
        standard = position;
    return m_inner.CreateBannerView(adUnitId, size, position);
}

bool ServiceScreens::Covers() const { return m_kind != Kind::None; }

void ServiceScreens::Update(float dt, const UiCanvas& canvas) {
    m_canvas = canvas;
    m_kind = Kind::None;
    // Notices age before this call can add one, so a new notice gets its full time.
    for (Notice& n : m_notices) n.left -= dt;
    std::erase_if(m_notices, [](const Notice& n) { return n.left <= 0.0f; });
    if (!m_services) {
        m_controls.clear();
        m_banners.clear();
        return;
    }
    // The review prompt appears when the game launches the review flow.
    for (const std::string& call : m_services->DrainReviews())
        if (call == "launch" && !m_reviewUp) {
            // Stays set until the prompt is answered, so a launch behind an ad or the consent form
            // shows afterwards. Another launch meanwhile does not reset the stars.
            m_reviewUp = true;
            m_stars = 0;
        }

    if (const auto ad = m_services->ads().Screen()) {
        // A change in any of the three counts as a new ad and restarts its clock. The key is
        // cleared when no ad is up, so the same ad shown again also starts from zero.
        const std::string key = ad->kind + "|" + ad->unit + "|" + ad->placement;
        if (key != m_adKey) {
            m_adKey = key;
            m_adTime = 0.0f;
        } else {
            m_adTime += dt;
        }
        m_adKind = ad->kind;
        m_adUnit = ad->unit;
        m_kind = Kind::Ad;
        // Taken once and kept while the ad is up, so the payment shows as a difference.
        if (IsRewarded(ad->kind) && !m_coinsBeforeReward) m_coinsBeforeReward = Coins();
        // Refilled for as long as an ad is up, so the countdown starts only once it has gone.
        m_rewardWatch = kRewardWatchSeconds;
    } else {
        m_adKey.clear();
        // The reward is paid as the ad closes, or a frame or so after.
        if (m_coinsBeforeReward) {
            const std::optional<int> now = Coins();
            // A balance of 120 before and 170 now announces "+50 coins". A gain or the end of the
            // watch drops the saved balance, so later earnings are not taken for the reward.
            if (now && *now > *m_coinsBeforeReward) {
                Notify("+" + std::to_string(*now - *m_coinsBeforeReward) + " coins");
                m_coinsBeforeReward.reset();
            } else if ((m_rewardWatch -= dt) <= 0.0f) {
                m_coinsBeforeReward.reset();
            }
        }
        if (m_services->consent().formOnScreen())
            m_kind = Kind::Consent;
        else if (m_reviewUp)
            m_kind = Kind::Review;
    }

    m_banners.clear();
    using BK = services::SimulatedAds::BannerKind;
    using BS = services::SimulatedAds::BannerState;
    const services::AdPosition standardAt = m_anchors ? m_anchors->standard : services::AdPosition::Bottom;
    const services::AdPosition rectAt = m_anchors ? m_anchors->rect : services::AdPosition::BottomRight;
    if (m_services->ads().Banner(BK::Rect) == BS::Shown)
        m_banners.push_back({Anchored(rectAt, glm::vec2(300, 250) * kDp, canvas), false});
    // Added after the rectangle; PointerDown searches from the end, so this banner gets the press
    // where the two overlap.
    if (m_services->ads().Banner(BK::Standard) == BS::Shown)
        m_banners.push_back({Anchored(standardAt, glm::vec2(320, 50) * kDp, canvas), true});
    Layout();
}

// The order and the primary flag matter beyond drawing: Confirm takes the first primary control,
// Back searches from the last one.
void ServiceScreens::Layout() {
    m_controls.clear();
    m_card = Rect{};
    const UiCanvas& c = m_canvas;
    if (m_kind == Kind::Ad) {
        if (IsRewarded(m_adKind)) {
            if (m_adTime >= kRewardSeconds)
                m_controls.push_back({Centred(c, {0.5f, 0.8f}, {560, 120}), "Collect reward", Action::FinishAd, true});
            // There from the start: until the reward time is up it closes the ad without finishing
            // it, afterwards it finishes it like the collect button.
            m_controls.push_back({Centred(c, {0.93f, 0.07f}, {200, 80}),
                                  m_adTime >= kRewardSeconds ? "Close" : "Skip", m_adTime >= kRewardSeconds ? Action::FinishAd : Action::CloseAd,
                                  false});
        } else if (m_adKind == "appopen") {
            m_controls.push_back({Centred(c, {0.5f, 0.8f}, {620, 120}), "Continue to the game", Action::FinishAd, true});
        } else if (m_adTime >= kCloseDelay) {
            // Until the delay has passed this ad has no controls, so it takes all input and
            // neither Confirm nor Back ends it.
            m_controls.push_back({Centred(c, {0.93f, 0.07f}, {200, 80}), "Close", Action::FinishAd, true});
        }
    } else if (m_kind == Kind::Consent) {
        m_card = Centred(c, {0.5f, 0.5f}, {1200, 700});
        m_controls.push_back({Centred(c, {0.38f, 0.7f}, {420, 110}), "Consent", Action::ConsentYes, true});
        m_controls.push_back({Centred(c, {0.62f, 0.7f}, {420, 110}), "Do not consent", Action::ConsentNo, false});
    } else if (m_kind == Kind::Review) {
        // A narrow card at the right edge: the level end keeps its reward and
        // its buttons in the middle, and the banner at the bottom.
        const glm::vec2 cardSize{400, 660};
        constexpr float kMargin = 24.0f;
        m_card = AtRightEdge(c, 0.52f, cardSize, kMargin);
        const float s = c.scale;
        const float starSize = 64.0f * s, gap = 10.0f * s;
        // One gap fewer than stars: five stars at scale 1 would take 5 * 64 + 4 * 10 = 360 of the
        // card's 400.
        const float rowWidth = kStars * starSize + (kStars - 1) * gap;
        const glm::vec2 rowStart{m_card.centre().x - rowWidth * 0.5f, m_card.min.y + 300.0f * s};
        for (int k = 0; k < kStars; ++k) {
            const glm::vec2 at = rowStart + glm::vec2(static_cast<float>(k) * (starSize + gap), 0.0f);
            Control star{Rect{at, at + glm::vec2(starSize)}, "", Action::Star, false};
            // Counted from 1, which leaves 0 for no star chosen.
            star.star = k + 1;
            m_controls.push_back(star);
        }
        const glm::vec2 buttonSize = glm::vec2(320, 96) * s;
        const float x = m_card.centre().x - buttonSize.x * 0.5f;
        const float submitTop = m_card.min.y + 420.0f * s;
        m_controls.push_back({Rect{{x, submitTop}, {x + buttonSize.x, submitTop + buttonSize.y}}, "Submit", Action::ReviewDone, true});
        // At scale 1 the last button ends 420 + 96 + 20 + 96 = 632 below the card's top, within
        // its height of 660.
        const float laterTop = submitTop + buttonSize.y + 20.0f * s;
        m_controls.push_back({Rect{{x, laterTop}, {x + buttonSize.x, laterTop + buttonSize.y}}, "Not now", Action::ReviewDone, false});
    }
}

// onViewerAction hears of an action only if the service call returned true. The controls are
// cleared at once, so a second press before the next Update cannot run the same one again.
void ServiceScreens::Run(Action action) {
    if (!m_services) return;
    switch (action) {
    case Action::FinishAd:
        if (m_services->AdsFinish() && onViewerAction) onViewerAction("ads finish");
        break;
    case Action::CloseAd:
        if (m_services->AdsClose() && onViewerAction) onViewerAction("ads close");
        break;
    // The form records that the user chose; what was chosen is the ad SDK's
    // business, so either answer leaves consent obtained, as on a phone.
    case Action::ConsentYes:
    case Action::ConsentNo: {
        const int obtained = static_cast<int>(services::ConsentStatus::Obtained);
        if (m_services->ConsentAnswer(obtained) && onViewerAction) onViewerAction("consent answer " + std::to_string(obtained));
        break;
    }
    case Action::ReviewDone: m_reviewUp = false; break;
    case Action::Star: return;  // lights stars; the prompt stays up
    case Action::None: break;
    }
    m_pressed.reset();
    m_kind = Kind::None;
    m_controls.clear();
}

// Returns whether the press is kept from the game. A covering screen keeps every press, even
// beside its controls, and the banners under it do not react.
bool ServiceScreens::PointerDown(glm::vec2 p) {
    m_pressed.reset();
    m_pressedBanner.reset();
    if (Covers()) {
        for (std::size_t k = 0; k < m_controls.size(); ++k)
            if (m_controls[k].rect.Contains(p)) m_pressed = k;
        return true;
    }
    for (std::size_t k = m_banners.size(); k-- > 0;)
        if (m_banners[k].rect.Contains(p)) {
            m_pressedBanner = k;
            return true;
        }
    return false;
}

bool ServiceScreens::PointerUp(glm::vec2 p) {
    if (m_pressedBanner) {
        const std::size_t k = *m_pressedBanner;
        m_pressedBanner.reset();
        // The index is checked again because an Update between press and release rebuilds the
        // banner list.
        const std::string kind = k < m_banners.size() && m_banners[k].standard ? "standard" : "rect";
        if (k < m_banners.size() && m_banners[k].rect.Contains(p) && m_services && m_services->ClickBanner(kind) && onViewerAction)
            onViewerAction("ads click " + kind);
        return true;
    }
    if (!Covers()) return false;
    if (m_pressed && *m_pressed < m_controls.size() && m_controls[*m_pressed].rect.Contains(p)) {
        const Control& c = m_controls[*m_pressed];
        // Stored before Run, which may clear m_controls and leave `c` dangling.
        if (c.action == Action::Star) m_stars = c.star;
        Run(c.action);
    }
    m_pressed.reset();
    return true;
}

bool ServiceScreens::Confirm() {
    if (!Covers()) return false;
    for (const Control& c : m_controls)
        if (c.primary) {
            Run(c.action);
            // Run may have emptied m_controls, so the loop must end here.
            break;
        }
    return true;
}

// Takes the last control that is not primary, or a sole control even if it is. In the review
// prompt that is "Not now", which is added after the stars.
bool ServiceScreens::Back() {
    if (!Covers()) return false;
    // The way out that costs nothing: skip or close an ad, decline, not now.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if (!it->primary || m_controls.size() == 1) {
            Run(it->action);
            break;
        }
    return true;
}

} // namespace render
