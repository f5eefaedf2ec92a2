#pragma once
// Which on-screen button a shortcut presses, by the role the scene gave it:
// - attack (Space, right click, pad A in a level): the reachable button whose
//   role is Attack;
// - back (Esc, pad B): a reachable button that closes, goes back, resumes or
//   declines (role Back); else one that pauses; else one that exits. The
//   topmost wins, as the panel opened last is drawn over the others.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "window/core/UiLayout.h"

#include "engine/Button.h"

namespace render {

// Node index in `frame`, or -1.
int FindAttackControl(const UiFrame& frame);
int FindBackControl(const UiFrame& frame);

// The attack shortcut presses the attack control; while the scene swaps it
// for another button in the same place (a tired animal's), it presses what a
// tap on that place would.
class AttackShortcut {
public:
    int Find(const UiFrame& frame);
    void Forget() { m_spot.reset(); }

private:
    std::optional<glm::vec2> m_spot;  // centre of the attack control last seen, window pixels
};

// Where a drag at `p` moves the on-screen stick from: a square panel at
// least `minSide` pixels across under the pointer, or holding what is under
// it (the scene's stick pad and its knob), is the node returned; -1 means the
// stick starts where the pointer went down.
int FindStickPad(const UiFrame& frame, glm::vec2 p, float minSide);

// While the stick is held on a pad the pad is the stick that shows: what it
// holds (its knob) moves by `offset`, the knob's way from the centre. False
// when the pad is not in the frame.
bool MoveKnobOnPad(UiFrame& frame, std::uint64_t padObject, glm::vec2 offset);

// How strongly a role means "back": 0 (Back), 1 (Pause), 2 (Exit), or -1.
int BackRank(engine::ButtonRole role);

} // namespace render
