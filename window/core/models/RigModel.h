#pragma once
// A model built in code, as a small rig: named parts, each a mesh in the
// model's own space with a pivot it turns about and a parent it rides on.
// The poser turns parts by their role (legs swing, the jaw opens, the tail
// sways, a storey drops), so one model walks, runs, bites and breaks without
// clips or bones.
//
// Conventions (every model follows them):
// - world units at scale 1: a model is built at the size the game's colliders
//   have (a person about 1.8 tall, a bus 2.5 x 2.6 x 7); the object's scale
//   still sizes it, the menu's bigger animals use that;
// - it stands on y = 0, faces +z, its right hand is -x (seen from behind, +x
//   is on the left);
// - a limb's pivot is its hip or shoulder; it swings about x (positive
//   pitch moves the foot forward); the head's pivot is the neck, the jaw's its
//   hinge (positive opens it), the tail's its base (it sways about y);
// - limbs ride the root (parent -1), so feet stay on the ground while the
//   body bobs; head, jaw, tail and arms ride the body.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/MeshLibrary.h"

namespace render {

// What a part does when the model moves.
enum class PartRole : std::uint8_t {
    Fixed,      // rides its parent, never turns on its own
    Body,       // the torso: bobs with the stride, breathes, leans into a run and a lunge
    Head,       // looks about, dips to bite
    Jaw,        // opens to bite and chomps while eating
    Tail,       // sways opposite the stride
    FrontLeft,  // front legs, or arms of an upright body
    FrontRight,
    HindLeft,   // hind legs, or the legs of an upright body
    HindRight,
    Ear,        // twitches
    Wheel,      // turns about x as the model moves
    Spin,       // turns about z all the time (windmill sails)
    Storey,     // one floor of a building: they fall in order of `order`, lowest first
    Piece,      // a loose piece that flies off when the model breaks
};

// How the body moves as a whole; picks the gait the limbs follow.
enum class BodyPlan : std::uint8_t {
    Static,     // trees, lamps, fields: never moves
    Biped,      // upright on the hind legs: dinos, people
    Quadruped,  // four legs in diagonal pairs: bears, tigers, cows, sheep
    Knuckles,   // on its knuckles, long front arms: gorillas
    Hopper,     // hind legs together, then the front: rabbits
    Vehicle,    // wheels turn; tips over when it breaks
    Building,   // crumbles storey by storey when it breaks
    House,      // shakes, then falls apart into its pieces
};

struct RigPart {
    std::string name;        // unique in its model: "head", "jaw", "leg_fl"
    int parent = -1;         // an earlier part, or -1 for the model's root
    PartRole role = PartRole::Fixed;
    glm::vec3 pivot{0.0f};   // model space
    int order = 0;           // storeys and pieces: which goes first
    MeshData mesh;           // model space, not relative to the pivot
};

struct RigModel {
    std::string name;
    BodyPlan plan = BodyPlan::Static;
    std::vector<RigPart> parts;  // parents before children
    // Ground covered by one full stride cycle at scale 1 (both feet once),
    // so the cycle follows the real speed; 0 for models that do not walk.
    float stride = 0.0f;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of all parts at rest
    // What a Look left at plain white shows (see MeshData::naturalColour).
    glm::vec3 naturalColour{1.0f};
    // Boxy enough that the box round each part casts its shadow: a building
    // with hundreds of window frames then costs the shadow pass twelve
    // triangles a part.
    bool boxShadow = false;
};

// Adds a part and returns its index; `mesh` is finished here, its name made
// "<model>/<part>".
int AddPart(RigModel& model, std::string partName, PartRole role, int parent, glm::vec3 pivot, MeshBuilder& mesh,
            int order = 0);
// Sets the model's bounds from its parts; call once all parts are in.
void FinishRig(RigModel& model);

} // namespace render
