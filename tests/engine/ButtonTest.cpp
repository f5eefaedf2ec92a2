// Buttons: a click runs each listener in order, whether bound to a registered
// operation or to the scene's own wiring.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Registry.h"

namespace enginetest {
namespace button_test {

using engine::GameObject;
using engine::Value;

// Puts a small component behind a button and records in one list what each click ran. Bind looks
// up a registered operation by name, checks the argument against it and adds a listener, while
// Wire adds a plain function under a name. Click then runs the listeners in the order they were
// added. Menu's methods and the wired functions write to the same list, so the order between the
// two kinds can be compared.
class Menu : public engine::Behaviour {
    ENGINE_COMPONENT(Menu)
public:
    // Not owned. It is null until a test or the fixture sets it, and the operations use it
    // unchecked, so it must be set before one runs.
    std::vector<std::string>* calls = nullptr;
    void Play() { calls->push_back("Play"); }
    void Level(int n) { calls->push_back("Level " + std::to_string(n)); }
    void Quit() {
        calls->push_back("Quit");
        // Has to come last, because it destroys the object this component sits on and no member
        // may be touched afterwards.
        GameObject::DestroyImmediate(gameObject());
    }
};

class Button : public EngineFixture {
protected:
    // The member initializers below run before this body, so menu already exists here. The
    // operations need to be registered only before the first Bind.
    Button() {
        engine::Describe<Menu>("Menu").Operation("Play", &Menu::Play).Operation("Level", &Menu::Level).Operation("Quit", &Menu::Quit);
        menu->calls = &calls;
    }
    std::vector<std::string> calls;
    Menu* menu = GameObject::Create("Menu")->AddComponent<Menu>();
    engine::Button* button = GameObject::Create("PlayButton")->AddComponent<engine::Button>();
};

TEST_F(Button, ClickRunsBoundOperationsAndWiringInOrder) {
    // The argument is kept with the listener and passed at each click, which gives "Level 3".
    ASSERT_TRUE(button->Bind(menu, "Level", Value::Int(3)));
    button->Wire("Back", std::nullopt, [this] { calls.push_back("wiring Back"); });
    ASSERT_TRUE(button->Bind(menu, "Play"));

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"Level 3", "wiring Back", "Play"}));

    // Each listener says what it runs, for the drive front end's button list.
    ASSERT_EQ(button->listeners.size(), 3u);
    EXPECT_EQ(button->listeners[0].className, "Menu");
    EXPECT_EQ(button->listeners[0].operation, "Level");
    ASSERT_TRUE(button->listeners[0].argument.has_value());
    EXPECT_EQ(button->listeners[0].argument->ToText(), "3");
    EXPECT_EQ(button->listeners[0].target.get(), menu);
    EXPECT_EQ(button->listeners[1].className, "Wiring");
    EXPECT_EQ(button->listeners[1].operation, "Back");
}

TEST_F(Button, BindingToAnUnknownOperationFailsAndIsLogged) {
    // A failed Bind returns false and adds no listener. The error names the target's class, or
    // "(none)" when there is no target.
    EXPECT_FALSE(button->Bind(menu, "Explode"));
    EXPECT_FALSE(button->Bind(nullptr, "Play"));
    EXPECT_TRUE(button->listeners.empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"ui: cannot bind a button to Menu.Explode",
                                                  "ui: cannot bind a button to (none).Play"}));
}

TEST_F(Button, BindingWithAnArgumentOfTheWrongShapeFailsAndIsLogged) {
    struct Case {
        const char* operation;
        std::optional<Value> argument;
    };
    // The argument is checked when binding, not when clicking, so a mismatch shows up while the
    // scene is being wired.
    const Case cases[] = {
        {"Level", std::nullopt},              // takes an int, given none
        {"Level", Value::Text("three")},      // takes an int, given a text
        {"Play", Value::Int(1)},              // takes nothing, given an int
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        EXPECT_FALSE(button->Bind(menu, c.operation, c.argument)) << c.operation;
        ASSERT_EQ(Errors().size(), 1u) << c.operation;
        EXPECT_NE(Errors()[0].find(std::string("Menu.") + c.operation), std::string::npos) << Errors()[0];
    }
    EXPECT_TRUE(button->listeners.empty());
    button->Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Button, ClickAfterTheTargetIsGoneDoesNothing) {
    ASSERT_TRUE(button->Bind(menu, "Play"));
    // The listener stays bound to a target that no longer exists, and the click must skip it
    // rather than call into it.
    GameObject::DestroyImmediate(menu->gameObject());
    Frames(1);
    button->Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Button, ListenerMayDestroyTheButtonOrAddListeners) {
    // The menu sits on the button's own object: Quit destroys both mid-click.
    engine::Handle<GameObject> buttonObject(button->gameObject());
    Menu* local = buttonObject->AddComponent<Menu>();
    local->calls = &calls;
    ASSERT_TRUE(button->Bind(local, "Quit"));
    // This listener must run although the one before it destroyed the button, so Click can't
    // depend on the button staying alive. The function captures the fixture, which outlives both.
    button->Wire("After", std::nullopt, [this] { calls.push_back("after"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"Quit", "after"}));
    EXPECT_FALSE(buttonObject);

    // A listener added during a click runs from the next click on.
    calls.clear();
    auto* other = GameObject::Create("Other")->AddComponent<engine::Button>();
    other->Wire("Add", std::nullopt, [this, other] {
        calls.push_back("add");
        other->Wire("Late", std::nullopt, [this] { calls.push_back("late"); });
    });
    other->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"add"}));
    // The first click left Add and one Late. This click runs both, and its Add appends a second
    // Late that has to wait, so the list grows by "add" and a single "late".
    other->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"add", "add", "late"}));
    Frames(1);
}

} // namespace
} // namespace enginetest
