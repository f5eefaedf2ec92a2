#pragma once
// An engine with one empty scene loaded, and small makers for the UI and 3D
// objects the render tests lay out.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Look.h"
#include "engine/UIRect.h"

namespace rendertest {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        m_engine.RegisterScene({"Test", 0, [] {}});
        m_engine.LoadNow("Test");
    }
    engine::Engine& Eng() { return m_engine; }

    // A UI object with a rect of `size` reference pixels centred at `centre`
    // (fractions of its parent).
    static engine::GameObject* Ui(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->AddComponent<engine::UIRect>()->Place(centre, size);
        return o;
    }
    static engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec4 colour) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->AddComponent<engine::UIRect>()->Fill();
        o->AddComponent<engine::Image>()->color = colour;
        return o;
    }
    // A button whose one listener is a scene wiring named `operation`.
    static engine::Button* ButtonAt(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size,
                                    const std::string& operation = "Press", int* clicks = nullptr) {
        engine::GameObject* o = Ui(name, parent, centre, size);
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        b->Wire(operation, std::nullopt, [clicks] {
            if (clicks) ++*clicks;
        });
        return b;
    }
    static engine::GameObject* Thing(const std::string& name, engine::GameObject* parent, glm::vec3 at,
                                     engine::Shape shape = engine::Shape::Cube, const std::string& mesh = {}) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->SetLocalPosition(at);
        auto* look = o->AddComponent<engine::Look>();
        look->shape = shape;
        look->mesh = mesh;
        return o;
    }

private:
    engine::Engine m_engine;
};

} // namespace rendertest
