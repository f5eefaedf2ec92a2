// The splash and the main menu as the game builds them, played headless on a
// run kept in memory: their 3D scenes stand on catalog models, the splash's
// loading bar fills over its wait, and the menu shows the chosen animal and
// the saved coin balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "game/Script/Coins.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/SaveKeys.h"
#include "game/Script/SplashMenu.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Look.h"
#include "engine/Prefs.h"
#include "window/core/models/ModelCatalog.h"

namespace splash_and_menu_scenes_test {

constexpr float kDt = 1.0f / 60.0f;

class SplashAndMenuScenes : public ::testing::Test {
protected:
    SplashAndMenuScenes() {
        ClearFlags();
        app::SessionOptions options;
        options.inMemory = true;
        std::string error;
        m_session = app::GameSession::Start(options, &error);
        EXPECT_TRUE(m_session) << error;
    }
    ~SplashAndMenuScenes() override { ClearFlags(); }
    static void ClearFlags() {
        for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = 0;
    }
    engine::Engine& Eng() { return m_session->engine(); }
    void Frames(int n) { Eng().RunFrames(n, kDt); }

    // The shown object of that name, or null.
    engine::GameObject* Shown(const std::string& name) {
        for (engine::GameObject* o : Eng().AllObjects())
            if (o->name() == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    // Every mesh name that the Looks under `root` (and on it) ask for.
    static void Meshes(const engine::GameObject* root, std::vector<std::string>& out) {
        if (const auto* look = root->GetComponent<engine::Look>(); look && look->shape == engine::Shape::Mesh)
            out.push_back(look->mesh);
        for (const engine::GameObject* child : root->children()) Meshes(child, out);
    }
    // The 3D scene under `root` names only catalog models, and holds `expected`.
    static void ExpectCatalogScene(const engine::GameObject* root, const std::vector<std::string>& expected) {
        ASSERT_NE(root, nullptr);
        std::vector<std::string> meshes;
        Meshes(root, meshes);
        for (const std::string& m : meshes) EXPECT_NE(render::ModelCatalog::Game().Find(m), nullptr) << m;
        for (const std::string& e : expected)
            EXPECT_NE(std::find(meshes.begin(), meshes.end(), e), meshes.end()) << e << " is not in " << root->name();
    }
    float Fill(const char* name) {
        engine::GameObject* o = Shown(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(image, nullptr);
        return image ? image->fillAmount : -1.0f;
    }

    std::unique_ptr<app::GameSession> m_session;
};

TEST_F(SplashAndMenuScenes, TheSplashShowsTheFourFamiliesFirstAnimalsThroughAClearBackdrop) {
    ASSERT_TRUE(m_session);
    Frames(1);
    ExpectCatalogScene(Shown("SplashStage"), {"TRex", "BrownBear", "Silverback", "BengalTiger"});
    ASSERT_NE(Eng().FindWithTag("MainCamera"), nullptr);
    for (const char* clear : {"Background", "Loading"}) {
        engine::GameObject* panel = Shown(clear);
        ASSERT_NE(panel, nullptr) << clear;
        EXPECT_EQ(panel->GetComponent<engine::Image>()->color.a, 0.0f) << clear << " hides the scene";
    }
}

TEST_F(SplashAndMenuScenes, TheSplashsLoadingBarFillsOverEachWaitAndIsFullAsTheWaitEnds) {
    ASSERT_TRUE(m_session);
    const struct {
        int frames;      // frames run since the wait began
        float fill;
        bool waitOver;   // the policy panel shows
    } cases[] = {{1, 1.0f / 180.0f, false}, {90, 0.5f, false}, {179, 179.0f / 180.0f, false}};
    int run = 0;
    for (const auto& c : cases) {
        Frames(c.frames - run);
        run = c.frames;
        SCOPED_TRACE(c.frames);
        EXPECT_NEAR(Fill("LoadingFill"), c.fill, 1e-3f);
        EXPECT_EQ(Shown("PolicyPanel") != nullptr, c.waitOver);
    }
    Frames(181 - run);
    ASSERT_NE(Shown("PolicyPanel"), nullptr);
    EXPECT_EQ(Shown("LoadingFill"), nullptr);
    // Continue: the loading view again, its bar from empty.
    SplashMenu* splash = nullptr;
    for (engine::GameObject* o : Eng().AllObjects())
        if (auto* c = o->GetComponent<SplashMenu>()) splash = c;
    ASSERT_NE(splash, nullptr);
    splash->Loadscene();
    EXPECT_NEAR(Fill("LoadingFill"), 0.0f, 1e-3f);
    Frames(90);
    EXPECT_NEAR(Fill("LoadingFill"), 0.5f, 1e-3f);
}

TEST_F(SplashAndMenuScenes, TheMenusDioramaShowsTheChosenAnimalInAStreetOfCatalogModels) {
    ASSERT_TRUE(m_session);
    const struct {
        int family;          // the family whose flag is set, -1 none
        int selected;        // saved position of that family's animal
        const char* animal;
    } cases[] = {{-1, 0, "TRex"}, {0, 1, "Raptor"}, {1, 2, "Grizzly"}, {3, 1, "WhiteTiger"}, {2, 9, "Silverback"}};
    for (const auto& c : cases) {
        ClearFlags();
        const auto family = c.family < 0 ? game::Family::Dino : static_cast<game::Family>(c.family);
        if (c.family >= 0) game::FamilyFlag(family) = 1;
        engine::Prefs::SetInt(game::SaveKeys::Of(family).selected, c.selected);
        ASSERT_TRUE(Eng().LoadNow("MainMenu"));
        Frames(1);
        SCOPED_TRACE(c.animal);
        engine::GameObject* diorama = Shown("MenuDiorama");
        ExpectCatalogScene(diorama, {"Road:70x0.1x5", "Shop"});
        ASSERT_NE(diorama, nullptr);
        const auto* look = diorama->FindChild("Animal")->GetComponent<engine::Look>();
        EXPECT_EQ(look->mesh, c.animal);
        EXPECT_EQ(Shown("MainPanel")->GetComponent<engine::Image>()->color.a, 0.0f) << "the backdrop hides the diorama";
    }
}

TEST_F(SplashAndMenuScenes, TheMenuShowsTheSavedCoinBalanceAndFollowsIt) {
    ASSERT_TRUE(m_session);
    engine::Prefs::SetInt(game::SaveKeys::Earning, 1234);
    ASSERT_TRUE(Eng().LoadNow("MainMenu"));
    Frames(1);
    ASSERT_NE(Shown("CoinIcon"), nullptr);
    engine::GameObject* balance = Shown("CoinBalance");
    ASSERT_NE(balance, nullptr);
    const auto* label = balance->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "1234");
    game::PayCoins(500);
    Frames(1);
    EXPECT_EQ(label->text, "1734");
    engine::Prefs::SetInt(game::SaveKeys::Earning, -5);  // a damaged store reads as no coins
    Frames(1);
    EXPECT_EQ(label->text, "0");
}

} // namespace splash_and_menu_scenes_test
