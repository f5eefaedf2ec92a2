#pragma once
// The built-in player: plays a level through the same input a person has,
// the stick ("Horizontal" and "Vertical") and the attack control. It heads
// for the nearest prey or prop that still counts toward an open objective,
// finding its way round solid buildings on a grid and keeping clear of the
// catchers.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class GameController;

namespace bot {

class PlayerBot {
public:
    PlayerBot();

    // Looks at the level as it is now and sets the input for the next frame.
    void Tick(engine::Engine& engine);
    // Lets go of the stick.
    static void Release(engine::Engine& engine);

    // Told of each tap, with the tapped object's id, just before the click
    // (a recording writes it down).
    std::function<void(std::uint64_t objectId)> onTap;

private:
    struct Target {
        engine::Handle<engine::GameObject> object;
        glm::vec2 at{0.0f};
        bool prey = false;
    };

    void Reset();
    void BuildGrid();
    void FindTargets(const GameController& controller);
    void FindCatchers();
    bool Plan(glm::vec2 from);
    glm::vec2 Steer(glm::vec2 from);
    bool ClearLine(glm::vec2 a, glm::vec2 b) const;
    int CellOf(glm::vec2 p) const;
    glm::vec2 CentreOf(int cell) const;
    // Per cell, how much a path pays for passing near a catcher (infinite:
    // too near to pass); made at each plan.
    void MapDanger();
    float DangerAt(glm::vec2 p) const;
    void TapAttack(const GameController& controller);

    engine::Handle<GameController> m_controller;  // the level being played
    std::vector<std::uint8_t> m_solid;             // per cell: a solid is too near to pass
    int m_solidCount = -1;                         // blocking solids the grid was made for
    std::vector<Target> m_targets;
    std::vector<glm::vec2> m_catchers;
    std::vector<glm::vec2> m_path;                 // cell centres to the chosen target
    int m_target = -1;                             // index into m_targets
    engine::Handle<engine::GameObject> m_chosen;   // the chosen target's object
    glm::vec2 m_chosenLast{0.0f};
    glm::vec2 m_chosenVelocity{0.0f};
    std::vector<float> m_danger;    // per cell, see MapDanger
    std::vector<int> m_targetAt;    // per cell: the target in it, or -1 (planning scratch)
    std::vector<float> m_dist;      // per cell: path length so far (planning scratch)
    std::vector<int> m_previous;    // per cell: where the path came from (planning scratch)
    int m_tick = 0;
    int m_replanIn = 0;
    glm::vec2 m_stuckCheck{0.0f};
    int m_stuckTicks = 0;
    int m_detour = 0;      // ticks left of a sideways detour
    float m_detourSign = 1.0f;
    int m_attackWait = 0;  // ticks before the next tap
};

} // namespace bot
