// Members by name: a class's fields, statics and operations read, written and
// run through its Describe table; a failed lookup gives nullptr.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "EngineFixture.h"
#include "engine/Label.h"
#include "engine/Registry.h"

namespace enginetest {
enum class Mood { Calm, Angry };
} // namespace enginetest

// Stands at global scope because a template of namespace engine can only be specialised from a
// namespace that encloses it, and enginetest does not. It must also come before Describe<Shop>
// needs it.
template <>
struct engine::EnumNames<enginetest::Mood> {
    static constexpr std::array names{"Calm", "Angry"};
};

namespace enginetest {
namespace registry_test {

using engine::GameObject;
using engine::Value;

// Covers the kinds of value the tests look up. The defaults are expected results too: they appear
// as texts in the read test and as the unchanged value after a refused write, so changing one
// means changing those tables.
class Shop : public engine::Behaviour {
    ENGINE_COMPONENT(Shop)
public:
    // Shared by all Shops and kept between tests in one process, hence the reset in the fixture's
    // constructor.
    static inline int visits = 0;
    static inline engine::Handle<Shop> Instance;
    int coins = 10;
    float speed = 1.5f;
    bool open = true;
    std::string title = "Shop";
    Mood mood = Mood::Calm;
    // Eight bits wide but listed as an int, so a write has to be range-checked: 255 fits, 256 and
    // -1 do not.
    std::uint8_t level = 1;
    engine::DateTime since;
    engine::Handle<GameObject> target;
    engine::Handle<engine::Label> sign;
    std::vector<int> prices{150, 300, 600};
    int restocks = 0;
    // Starts at -1 so that a Buy(0), the result of a missing argument, can be told from no call at
    // all.
    int bought = -1;

    void Restock() { ++restocks; }
    void Buy(int count) { bought = count; }
};

class Unlisted : public engine::Behaviour {
    ENGINE_COMPONENT(Unlisted)
};

// Describes Shop afresh for each test, since one test replaces its table with a shorter one. The
// bare name Registry means this fixture here, so the engine's is written in full.
class Registry : public EngineFixture {
protected:
    // The base and the member initialisers below run first, so the engine fixture is set up, the
    // shop exists and info is null by the time this body assigns it.
    Registry() {
        engine::Describe<Shop>("Shop")
            .Field("coins", &Shop::coins)
            .Field("speed", &Shop::speed)
            .Field("open", &Shop::open)
            .Field("title", &Shop::title, true)
            .Field("mood", &Shop::mood)
            .Field("level", &Shop::level)
            .Field("since", &Shop::since)
            .Field("target", &Shop::target)
            .Field("sign", &Shop::sign)
            .Field("prices", &Shop::prices)
            .Property("rich", [](const Shop& s) { return s.coins > 100; })
            .Static("visits", &Shop::visits)
            .Published("Instance", &Shop::Instance)
            .Operation("Restock", &Shop::Restock)
            .Operation("Buy", &Shop::Buy);
        info = engine::Registry::Global().Find("Shop");
        Shop::visits = 0;
    }
    const engine::MemberInfo& Member(const char* name) {
        const engine::MemberInfo* m = info->FindMember(name);
        EXPECT_NE(m, nullptr) << name;
        return *m;
    }
    std::string Get(const char* name) { return Member(name).get(shop).ToText(); }

    GameObject* object = GameObject::Create("Stall");
    Shop* shop = object->AddComponent<Shop>();
    const engine::ClassInfo* info = nullptr;
};

TEST_F(Registry, FieldsReadByNameWithTheirTypes) {
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(engine::Registry::Global().Of(*shop), info);
    struct Case {
        const char* name;
        const char* type;
        const char* text;
        bool readOnly;
    };
    // The listed type is the broad kind, not the C++ type: the uint8_t level says int. title is
    // read-only through the true passed to Field, rich because a Property has just a getter.
    const Case cases[] = {
        {"coins", "int", "10", false},          {"speed", "float", "1.5", false},
        {"open", "bool", "true", false},        {"title", "text", "Shop", true},
        {"mood", "enum", "Calm", false},        {"level", "int", "1", false},
        {"target", "object", "none", false},    {"sign", "component", "none", false},
        {"prices", "list", "[150, 300, 600]", false}, {"rich", "bool", "false", true},
        {"visits", "int", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MemberInfo& m = Member(c.name);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.readOnly, c.readOnly);
        EXPECT_EQ(static_cast<bool>(m.set), !c.readOnly);
        EXPECT_EQ(m.get(shop).ToText(), c.text);
    }
    EXPECT_TRUE(Member("visits").isStatic);
    EXPECT_FALSE(Member("coins").isStatic);
}

TEST_F(Registry, FieldsWrittenByNameOnlyWithAFittingValue) {
    GameObject* player = GameObject::Create("Player");
    auto* label = GameObject::Create("Sign")->AddComponent<engine::Label>();
    struct Case {
        const char* name;
        Value value;
        bool ok;
        const char* after;
    };
    // A value must match in kind and fit in range. Float 2.0 is refused for an int although it is
    // whole, while Int 3 is taken for a float. 1 << 32 is 4294967296, whose low 32 bits are 0: the
    // expected 10 shows it was refused and not cut down.
    const Case cases[] = {
        {"coins", Value::Int(250), true, "250"},
        {"coins", Value::Text("250"), false, "10"},
        {"coins", Value::Float(2.0f), false, "10"},
        {"coins", Value::Int(std::int64_t{1} << 32), false, "10"},
        {"coins", Value::Int(std::numeric_limits<std::int32_t>::min()), true, "-2147483648"},
        {"level", Value::Int(255), true, "255"},
        {"level", Value::Int(256), false, "1"},
        {"level", Value::Int(-1), false, "1"},
        {"speed", Value::Float(0.25f), true, "0.25"},
        {"speed", Value::Int(3), true, "3"},
        {"open", Value::Bool(false), true, "false"},
        {"open", Value::Int(0), false, "true"},
        {"mood", Value::Enum("Angry"), true, "Angry"},
        {"mood", Value::Enum("Furious"), false, "Calm"},
        {"target", Value::OfObject(player), true, "object Player"},
        {"target", Value::Int(1), false, "none"},
        {"sign", Value::OfComponent(label), true, "object Sign"},
        {"sign", Value::OfComponent(shop), false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " = " << c.value.ToText());
        Shop fresh;  // each case starts from the defaults
        const engine::MemberInfo& m = Member(c.name);
        EXPECT_EQ(m.set(&fresh, c.value), c.ok);
        EXPECT_EQ(m.get(&fresh).ToText(), c.after);
    }
}

TEST_F(Registry, DateTimeFieldsTakeTheRoundTripText) {
    Value v;
    ASSERT_TRUE(engine::ParseValue(Member("since").type, "2026-12-23T10:00:00+01:00", v));
    ASSERT_TRUE(Member("since").set(shop, v));
    EXPECT_EQ(Get("since"), "2026-12-23T10:00:00.0000000+01:00");
}

TEST_F(Registry, StaticsNeedNoInstance) {
    Shop::visits = 4;
    EXPECT_EQ(Member("visits").get(nullptr).ToText(), "4");
    EXPECT_TRUE(Member("visits").set(nullptr, Value::Int(9)));
    EXPECT_EQ(Shop::visits, 9);
}

TEST_F(Registry, PublishedInstanceIsFoundUntilDestroyed) {
    ASSERT_TRUE(info->published);
    EXPECT_EQ(info->published(), nullptr);
    Shop::Instance = shop;
    EXPECT_EQ(info->published(), shop);
    EXPECT_EQ(Member("Instance").get(nullptr).ToText(), "object Stall");
    GameObject::DestroyImmediate(object);
    // Instance was not cleared, yet it no longer leads to the shop: the handle notices the
    // destruction.
    EXPECT_EQ(info->published(), nullptr);
    // The handle is static and would carry over into the next test.
    Shop::Instance = nullptr;
}

TEST_F(Registry, OperationsRunWithTheirArgument) {
    const engine::OperationInfo* restock = info->FindOperation("Restock");
    const engine::OperationInfo* buy = info->FindOperation("Buy");
    ASSERT_TRUE(restock && buy);
    EXPECT_EQ(restock->argType, "");
    EXPECT_EQ(buy->argType, "int");

    restock->invoke(shop, nullptr);
    const Value three = Value::Int(3);
    buy->invoke(shop, &three);
    EXPECT_EQ(shop->restocks, 1);
    EXPECT_EQ(shop->bought, 3);
    // The earlier 3 must not linger: a null argument calls Buy with int's default, 0.
    buy->invoke(shop, nullptr);
    EXPECT_EQ(shop->bought, 0) << "no argument: the type's default";
}

TEST_F(Registry, FailedLookupsGiveNull) {
    EXPECT_EQ(engine::Registry::Global().Find("NoSuchClass"), nullptr);
    EXPECT_EQ(info->FindMember("noSuchField"), nullptr);
    EXPECT_EQ(info->FindMember("Restock"), nullptr) << "operations are not fields";
    EXPECT_EQ(info->FindOperation("coins"), nullptr);
    EXPECT_EQ(info->FindOperation("restock"), nullptr) << "names match exactly";
    EXPECT_EQ(engine::Registry::Global().Of(*object->AddComponent<Unlisted>()), nullptr);
}

TEST_F(Registry, DescribingAgainReplacesTheTable) {
    // The new table is not merged with the old: one field and no operations remain. info came from
    // the earlier table and is not used from here on.
    engine::Describe<Shop>("Shop").Field("coins", &Shop::coins);
    const engine::ClassInfo* again = engine::Registry::Global().Find("Shop");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->members.size(), 1u);
    EXPECT_TRUE(again->operations.empty());

    const auto all = engine::Registry::Global().All();
    // Strictly less, so the list is sorted by name and has no name twice. Starting at 1 lets each
    // entry be compared with the one before it.
    for (std::size_t k = 1; k < all.size(); ++k) EXPECT_LT(all[k - 1]->name, all[k]->name);
}

} // namespace
} // namespace enginetest
