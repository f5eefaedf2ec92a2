/*
 * Drives an object round a closed route of waypoints. Update steers toward the current target
 * every frame, and touching a trigger tagged NextPoint moves the index on and picks the next
 * target.
 */
#include "game/Script/WaypoinController.h"

#include "engine/Collider.h"
#include "engine/Registry.h"
#include "engine/Time.h"

void WaypoinController::Start() {
    // Four waypoints give 3; an empty list gives -1.
    lastIndex = static_cast<int>(waypoints.size()) - 1;
    // A first target outside the route starts it from its first waypoint; an
    // empty route leaves the follower standing.
    if (CurrentIndex < 0 || CurrentIndex > lastIndex) CurrentIndex = 0;
    targetWaypoint = waypoints.empty() ? engine::Handle<engine::GameObject>() : waypoints[static_cast<std::size_t>(CurrentIndex)];
}

void WaypoinController::Update() {
    engine::GameObject* target = targetWaypoint.get();
    if (!target) return;
    engine::GameObject* self = gameObject();
    self->LookAt(target->position());
    // LookAt has to run first, so that this forward step leads to the target; speed 2 over a 0.02
    // s frame moves 0.04.
    self->Translate(glm::vec3(0.0f, 0.0f, movementSpeed * engine::Time::deltaTime()));
}

void WaypoinController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag("NextPoint")) return;
    CurrentIndex += 1;
    TargetWaypoint();
}

void WaypoinController::TargetWaypoint() {
    // Closes the loop: with a last index of 3, reaching 4 returns to 0.
    if (CurrentIndex > lastIndex) CurrentIndex = 0;
    // Tested against the list itself, since lastIndex is only set in Start.
    if (CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < waypoints.size())
        targetWaypoint = waypoints[static_cast<std::size_t>(CurrentIndex)];
}

void WaypoinController::Describe() {
    engine::Describe<WaypoinController>("WaypoinController")
        .Field("waypoints", &WaypoinController::waypoints)
        .Field("targetWaypoint", &WaypoinController::targetWaypoint)
        .Field("CurrentIndex", &WaypoinController::CurrentIndex)
        .Field("lastIndex", &WaypoinController::lastIndex)
        .Field("movementSpeed", &WaypoinController::movementSpeed)
        .Operation("TargetWaypoint", &WaypoinController::TargetWaypoint);
}
