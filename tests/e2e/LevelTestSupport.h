#pragma once
// Steps the level end-to-end tests share: into a level through the splash
// and the menu, as a player gets there, with that level already open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "support/DriveProcess.h"

namespace leveltest {

struct FamilyNames {
    const char* family;     // as the animal selection's wiring names it
    const char* selection;  // its selection controller
    const char* levels;     // its level selection controller
    const char* unlocked[2];  // its unlocked-level counts, City and Village
};

inline FamilyNames Names(const std::string& family) {
    if (family == "Bear") return {"Bear", "Dino2Selection", "LevelSelection_dino2", {"UnlocLeveldino2_1", "UnlocLeveldino2_2"}};
    if (family == "Gorilla") return {"Gorilla", "Dino3Selection", "LevelSelection_dino3", {"UnlocLeveldino3_1", "UnlocLeveldino3_2"}};
    if (family == "Tiger") return {"Tiger", "Dino4Selection", "LevelSelection_dino4", {"UnlocLeveldino4_1", "UnlocLeveldino4_2"}};
    return {"Dino", "DinoSelection", "LevelSelection_dino", {"UnlocLeveld_1", "UnlocLeveld_2"}};
}

// Plays from launch to the moment the level scene has loaded: no frame of it
// has run yet, so the next frame runs its set-up.
inline void EnterLevel(testsupport::DriveProcess& drive, const std::string& family, const std::string& mode, int level) {
    const FamilyNames n = Names(family);
    const int m = mode == "City" ? 0 : 1;
    drive("wait 3.1");
    ASSERT_EQ(drive("press SplashMenu.Loadscene"), "ok");
    drive("wait 3.1");
    // The app-open ad that the splash asked for covers the menu.
    drive("ads close");
    ASSERT_EQ(drive(std::string("setpref ") + n.unlocked[m] + " int 10"), "ok");
    ASSERT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive(std::string("press Wiring.Family ") + n.family), "ok");
    ASSERT_EQ(drive(std::string("press ") + n.selection + ".SelectButton_"), "ok");
    ASSERT_EQ(drive(std::string("press ") + n.levels + ".LevelCounter_" + std::to_string(m + 1) + " " + std::to_string(level)), "ok");
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
}

// Reloads the level scene through its restart button; the next frame runs set-up.
inline void Restart(testsupport::DriveProcess& drive) {
    ASSERT_EQ(drive("call GameController.Reset"), "ok");
    drive("wait 3");
}

inline std::string Counters(testsupport::DriveProcess& drive) {
    std::string out;
    for (const char* c : {"MaleDeadnumber", "SheepDeadnumber", "RabbiDeadnumber", "CowDeadnumber", "BusDeadnumber",
                          "BuildingDeadnumber"})
        out += (out.empty() ? "" : " ") + drive(std::string("get GameController.") + c).substr(3);
    return out;
}

// Three floats of a `pos` reply.
struct Point {
    float x = 0, y = 0, z = 0;
};
inline Point ParsePoint(const std::string& reply) {
    Point p;
    std::sscanf(reply.c_str(), "ok %f %f %f", &p.x, &p.y, &p.z);
    return p;
}

// The player animal's heading on the ground, from `rot player`.
inline Point Forward(testsupport::DriveProcess& drive) {
    float w = 1, x = 0, y = 0, z = 0;
    std::sscanf(drive("rot player").c_str(), "ok %f %f %f %f", &w, &x, &y, &z);
    return {2 * (x * z + w * y), 0.0f, 1 - 2 * (x * x + y * y)};
}

inline std::string Teleport(testsupport::DriveProcess& drive, Point p) {
    char line[128];
    std::snprintf(line, sizeof line, "teleport %.9g %.9g %.9g", p.x, p.y, p.z);
    return drive(line);
}

// Puts the animal so that its mouth (1.8 units ahead of it) is on `target`.
inline std::string MouthOnto(testsupport::DriveProcess& drive, Point target) {
    const Point f = Forward(drive);
    return Teleport(drive, {target.x - 1.8f * f.x, 0.0f, target.z - 1.8f * f.z});
}

} // namespace leveltest
