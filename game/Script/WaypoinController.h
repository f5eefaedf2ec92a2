#pragma once
// Walks its object round a closed route of waypoints: faces the target,
// moves forward, and heads for the next waypoint when it enters a "NextPoint"
// trigger. Prey and catchers use it.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class WaypoinController : public engine::Behaviour {
    ENGINE_COMPONENT(WaypoinController)
public:
    std::vector<engine::Handle<engine::GameObject>> waypoints;  // the route, in order
    engine::Handle<engine::GameObject> targetWaypoint;           // the waypoint it heads for
    int CurrentIndex = 0;       // index of the target; the scene's value is the first target
    int lastIndex = 0;          // set at start: number of waypoints - 1
    float movementSpeed = 1.0f; // units/s

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Wraps the index past the last waypoint to 0 and takes that target.
    void TargetWaypoint();

    static void Describe();
};
