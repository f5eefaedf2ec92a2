/*
 * Steers the animal by planning on a coarse grid and correcting the direction on each tick. Tick
 * is the entry point: it refreshes the catchers, checks that the chosen target still counts, and
 * from time to time rebuilds the maps and calls Plan. Plan leaves a target and a path in the
 * members, which Steer turns into one stick direction together with a push away from catchers and
 * a sideways detour when stuck. The solid map and the danger map must be up to date before Plan
 * runs, since its search reads both.
 */
#include "session/bot/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/AnimalControl/PlayerAnimal.h"
#include "game/AnimalControl/SolidObstacle.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/GameController.h"
#include "game/Script/ObjectBreak.h"
#include "engine/Button.h"
#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace bot {

namespace {

constexpr float kExtent = 92.0f;    // units: the grid covers -kExtent..kExtent on both axes
constexpr float kCell = 2.0f;       // units
// 2 * 92 / 2 gives 92 cells a side, 8464 in all. A cell is numbered row * kSide + column, with
// rows along z.
constexpr int kSide = static_cast<int>(2 * kExtent / kCell);
constexpr float kClearance = 1.6f;  // units a cell centre keeps from a solid
// The three distances nest: 6 blocks a path, below 8 the steering pushes away, and up to 13 a path
// costs more.
constexpr float kKeepOut = 6.0f;    // units: no path within this of a catcher
constexpr float kWary = 13.0f;      // units: paths within this of a catcher cost more
constexpr float kShy = 8.0f;        // units: closer than this the bot turns away
constexpr int kReplanTicks = 15;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Drops the height. In the 2D vectors of this code y therefore stands for the world's z.
glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

glm::vec2 Normalised(glm::vec2 v) {
    const float len = glm::length(v);
    // A vector of almost no length gives zero instead of a division by zero, and zero on the stick
    // means standing still.
    return len > 1e-5f ? v / len : glm::vec2(0.0f);
}

// Whether eating the prey (or smashing the prop) would still count down a
// counter: its kind is of the right sort and that counter is above 0.
bool Counts(const GameController& c, int id, bool prey) {
    // An id that belongs to no objective has no kind and never counts.
    const auto kind = game::ObjectiveKindOf(id);
    return kind && game::IsPrey(*kind) == prey && c.Counter(*kind) > 0;
}

// A prey that has not been eaten yet still has its capsule on.
bool Uneaten(const engine::GameObject& prey) {
    const auto* capsule = prey.GetComponent<engine::CapsuleCollider>();
    return capsule && capsule->enabled();
}

} // namespace

PlayerBot::PlayerBot() { Reset(); }

void PlayerBot::Reset() {
    m_solid.assign(static_cast<std::size_t>(kSide * kSide), 0);
    // No count of solids equals -1, so the next BuildGrid fills the grid even for a level with no
    // solids.
    m_solidCount = -1;
    m_targets.clear();
    m_path.clear();
    m_target = -1;
    m_chosen = nullptr;
    m_replanIn = 0;
    m_stuckTicks = 0;
    m_detour = 0;
    m_attackWait = 0;
}

void PlayerBot::Release(engine::Engine& engine) {
    engine.SetAxis("Horizontal", 0.0f);
    engine.SetAxis("Vertical", 0.0f);
}

int PlayerBot::CellOf(glm::vec2 p) const {
    // Clamping puts a point outside the grid into the nearest border cell, so the result is always
    // a valid index. An x of 0 falls in column (0 + 92) / 2 = 46.
    const int x = std::clamp(static_cast<int>(std::floor((p.x + kExtent) / kCell)), 0, kSide - 1);
    const int z = std::clamp(static_cast<int>(std::floor((p.y + kExtent) / kCell)), 0, kSide - 1);
    return z * kSide + x;
}

glm::vec2 PlayerBot::CentreOf(int cell) const {
    // The half moves from the corner of the cell to its middle: column 46 gives -92 + 46.5 * 2 =
    // 1, the centre of 0..2.
    return {-kExtent + (static_cast<float>(cell % kSide) + 0.5f) * kCell,
            -kExtent + (static_cast<float>(cell / kSide) + 0.5f) * kCell};
}

void PlayerBot::BuildGrid() {
    std::vector<const SolidObstacle*> solids;
    for (const SolidObstacle* s : SolidObstacle::All())
        if (s->Blocks()) solids.push_back(s);
    // The number of blocking solids serves as the sign of a change, for example when a building
    // stops blocking. It relies on solids staying where they are.
    if (static_cast<int>(solids.size()) == m_solidCount) return;
    m_solidCount = static_cast<int>(solids.size());
    std::fill(m_solid.begin(), m_solid.end(), std::uint8_t{0});
    for (const SolidObstacle* s : solids) {
        // Only the cells round the footprint can be too near it.
        const glm::vec3 at = s->gameObject()->position();
        // Half the diagonal covers the footprint at any rotation, and the extra cell allows for
        // rounding. Half sizes of 3 and 4 give 5 + 1.6 + 2 = 8.6 units.
        const float reach = std::hypot(s->HalfWidth, s->HalfDepth) + kClearance + kCell;
        const int x0 = CellOf({at.x - reach, at.z - reach}) % kSide;
        const int z0 = CellOf({at.x - reach, at.z - reach}) / kSide;
        const int x1 = CellOf({at.x + reach, at.z + reach}) % kSide;
        const int z1 = CellOf({at.x + reach, at.z + reach}) / kSide;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const int cell = z * kSide + x;
                // Already blocked by another solid, so the overlap test can be spared.
                if (m_solid[static_cast<std::size_t>(cell)]) continue;
                const glm::vec2 c = CentreOf(cell);
                if (s->Overlaps(glm::vec3(c.x, 0.0f, c.y), kClearance)) m_solid[static_cast<std::size_t>(cell)] = 1;
            }
    }
}

void PlayerBot::FindTargets(const GameController& controller) {
    m_targets.clear();
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Prey")) {
        const auto* prey = o->GetComponent<AnimalAttack>();
        if (prey && Uneaten(*o) && Counts(controller, prey->ID, true)) m_targets.push_back({o, Ground(o->position()), true});
    }
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Prop")) {
        const auto* prop = o->GetComponent<ObjectBreak>();
        if (prop && Counts(controller, prop->myID, false)) m_targets.push_back({o, Ground(o->position()), false});
    }
}

void PlayerBot::FindCatchers() {
    m_catchers.clear();
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Catcher")) {
        // Where it will be in a moment counts as much as where it is.
        m_catchers.push_back(Ground(o->position()));
        // Each catcher gives two points, here and 2 units ahead. Both count in the danger map, in
        // the push of Steer and in the test before an attack.
        m_catchers.push_back(Ground(o->position() + o->forward() * 2.0f));
    }
}

void PlayerBot::MapDanger() {
    m_danger.assign(static_cast<std::size_t>(kSide * kSide), 0.0f);
    for (glm::vec2 c : m_catchers) {
        // The two opposite corners of the square round the catcher: the remainder by kSide gives
        // the column range and the quotient the row range.
        const int lo = CellOf(c - glm::vec2(kWary + kCell));
        const int hi = CellOf(c + glm::vec2(kWary + kCell));
        for (int z = lo / kSide; z <= hi / kSide; ++z)
            for (int x = lo % kSide; x <= hi % kSide; ++x) {
                const int cell = z * kSide + x;
                const float d = glm::distance(CentreOf(cell), c);
                float& danger = m_danger[static_cast<std::size_t>(cell)];
                // The extra cost falls evenly from 4 at 6 units to 0 at 13, so 9.5 units add 2.
                // Costs of several points add up, and infinity stays infinity whatever is added
                // later.
                if (d < kKeepOut)
                    danger = kInf;
                else if (d < kWary)
                    danger += 4.0f * (kWary - d) / (kWary - kKeepOut);
            }
    }
}

float PlayerBot::DangerAt(glm::vec2 p) const {
    // Before the first plan there is no map yet, and nowhere counts as dangerous.
    return m_danger.empty() ? 0.0f : m_danger[static_cast<std::size_t>(CellOf(p))];
}

bool PlayerBot::ClearLine(glm::vec2 a, glm::vec2 b) const {
    const float len = glm::distance(a, b);
    // Samples about every half unit: a line of 3.2 units gets 6 steps. The loop starts at 1 and so
    // leaves out the starting point, which lets an animal standing in a blocked cell still see a
    // way out.
    const int steps = std::max(1, static_cast<int>(len / 0.5f));
    for (int k = 1; k <= steps; ++k) {
        const glm::vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        if (m_solid[static_cast<std::size_t>(CellOf(p))] || std::isinf(DangerAt(p))) return false;
    }
    return true;
}

// Dijkstra's search from the animal outwards, which ends at the target that is cheapest to reach
// rather than the nearest in a straight line. False means there is no grid path, yet m_chosen may
// still be set for heading straight at it.
bool PlayerBot::Plan(glm::vec2 from) {
    m_path.clear();
    m_target = -1;
    m_chosen = nullptr;
    if (m_targets.empty()) return false;
    const int cells = kSide * kSide;
    // The scratch arrays are members so that their memory is reused from one plan to the next. The
    // assign calls below wipe the old contents.
    std::vector<int>& targetAt = m_targetAt;
    std::vector<float>& dist = m_dist;
    std::vector<int>& previous = m_previous;
    targetAt.assign(static_cast<std::size_t>(cells), -1);
    dist.assign(static_cast<std::size_t>(cells), kInf);
    previous.assign(static_cast<std::size_t>(cells), -1);
    for (std::size_t k = 0; k < m_targets.size(); ++k) {
        int& slot = targetAt[static_cast<std::size_t>(CellOf(m_targets[k].at))];
        // Of two targets in one cell the nearer wins.
        if (slot < 0 || glm::distance(m_targets[k].at, from) < glm::distance(m_targets[static_cast<std::size_t>(slot)].at, from))
            slot = static_cast<int>(k);
    }
    using Entry = std::pair<float, int>;
    // std::greater turns the queue round so that the smallest cost comes out first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int start = CellOf(from);
    dist[static_cast<std::size_t>(start)] = 0.0f;
    open.push({0.0f, start});
    int found = -1;
    while (!open.empty()) {
        const auto [d, cell] = open.top();
        open.pop();
        // A cell is pushed again when a cheaper way to it turns up. The older, dearer entry is
        // still in the queue and is skipped here.
        if (d > dist[static_cast<std::size_t>(cell)]) continue;
        // Step costs are positive and cells come out in order of cost, so the first target cell
        // taken out is the cheapest. Testing it when it is pushed would be too early.
        if (targetAt[static_cast<std::size_t>(cell)] >= 0) {
            found = cell;
            break;
        }
        const int cx = cell % kSide;
        const int cz = cell / kSide;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = cx + dx;
                const int nz = cz + dz;
                if (nx < 0 || nz < 0 || nx >= kSide || nz >= kSide) continue;
                const int next = nz * kSide + nx;
                // A target may stand so close to a solid that its own cell is blocked. It can
                // still be entered as the end of a path.
                const bool goal = targetAt[static_cast<std::size_t>(next)] >= 0;
                if (m_solid[static_cast<std::size_t>(next)] && !goal) continue;
                // No cutting a corner of a solid.
                if (dx != 0 && dz != 0 &&
                    (m_solid[static_cast<std::size_t>(cz * kSide + nx)] || m_solid[static_cast<std::size_t>(nz * kSide + cx)]))
                    continue;
                const float danger = DangerAt(CentreOf(next));
                // This holds for target cells too, so a target beside a catcher is not reached by
                // a path.
                if (std::isinf(danger)) continue;
                // A straight step costs 2 without danger and 2 * (1 + 2) = 6 at danger 2, so a
                // detour of up to three times the length is worth taking there.
                const float step = (dx != 0 && dz != 0 ? 1.4142f : 1.0f) * kCell * (1.0f + danger);
                if (d + step < dist[static_cast<std::size_t>(next)]) {
                    dist[static_cast<std::size_t>(next)] = d + step;
                    previous[static_cast<std::size_t>(next)] = cell;
                    open.push({d + step, next});
                }
            }
    }
    if (found < 0) {
        // No way round on the grid (a gap narrower than a cell): head straight
        // for the nearest target that no catcher stands by, and let the
        // animal slide along what it meets.
        float best = kInf;
        for (std::size_t k = 0; k < m_targets.size(); ++k) {
            const float d = glm::distance(m_targets[k].at, from);
            if (d < best && !std::isinf(DangerAt(m_targets[k].at))) {
                best = d;
                m_target = static_cast<int>(k);
            }
        }
        // With a catcher near each remaining target nothing is chosen, and the bot does no more
        // than keep away until a later plan.
        if (m_target < 0) return false;
        m_chosen = m_targets[static_cast<std::size_t>(m_target)].object;
        m_chosenLast = m_targets[static_cast<std::size_t>(m_target)].at;
        // The speed measured so far may belong to another target, so it starts again from zero.
        m_chosenVelocity = glm::vec2(0.0f);
        return false;
    }
    // Follows the links back from the target, hence the reversal below. The start cell is left
    // out, so a target in the animal's own cell gives an empty path.
    for (int cell = found; cell != -1 && cell != start; cell = previous[static_cast<std::size_t>(cell)]) m_path.push_back(CentreOf(cell));
    std::reverse(m_path.begin(), m_path.end());
    m_target = targetAt[static_cast<std::size_t>(found)];
    m_chosen = m_targets[static_cast<std::size_t>(m_target)].object;
    m_chosenLast = m_targets[static_cast<std::size_t>(m_target)].at;
    m_chosenVelocity = glm::vec2(0.0f);
    return true;
}

glm::vec2 PlayerBot::Steer(glm::vec2 from) {
    // With no target the aim is the animal's own position, which gives a zero direction and leaves
    // the push from the catchers alone to steer.
    glm::vec2 aim = from;
    if (engine::GameObject* chosen = m_chosen.get()) {
        const glm::vec2 at = Ground(chosen->position());
        const float d = glm::distance(from, at);
        // Near and in sight, the path is ignored. The lead grows with distance: 6 units away aims
        // half a second ahead of the prey, and from 7.2 units on it stays at 0.6 s.
        if (d < 12.0f && ClearLine(from, at)) {
            // Lead a walking prey a little; a prop stands still.
            aim = at + m_chosenVelocity * std::min(d / 12.0f, 0.6f);
        } else {
            while (!m_path.empty() && glm::distance(m_path.front(), from) < 1.5f * kCell) m_path.erase(m_path.begin());
            // Path points within 3 units are dropped above as reached. Once they run out, the
            // target's present position is the aim.
            aim = m_path.empty() ? at : m_path.front();
            // The farthest of the next few path points in plain sight.
            for (std::size_t k = std::min<std::size_t>(m_path.size(), 10); k-- > 1;)
                if (ClearLine(from, m_path[k])) {
                    // The index runs from 9 at most down to 1. Point 0 need not be tested, as it
                    // is already the aim.
                    aim = m_path[k];
                    break;
                }
        }
    }
    glm::vec2 dir = Normalised(aim - from);
    for (glm::vec2 c : m_catchers) {
        const float d = glm::distance(from, c);
        // The push grows from 0 at 8 units to 1.5 at 4. Below about 5.3 units a single point
        // outweighs the pull of the target, which has length 1.
        if (d < kShy) dir += Normalised(from - c) * (kShy - d) / kShy * 3.0f;
    }
    if (m_detour > 0) {
        --m_detour;
        // Adds a vector at right angles to the direction. With no catcher pushing, 1.5 sideways
        // against 1 forward turns the animal by about 56 degrees.
        dir = Normalised(dir) + glm::vec2(-dir.y, dir.x) * m_detourSign * 1.5f;
    }
    return Normalised(dir);
}

void PlayerBot::TapAttack(const GameController& controller) {
    const engine::GameObject* control = controller.Attack1.get();
    // The attack goes through the control on the screen, so nothing happens while it is hidden or
    // its button is not interactable, just as for a person.
    if (!control || !control->activeInHierarchy()) return;
    if (auto* button = control->GetComponent<engine::Button>(); button && button->interactable) {
        if (onTap) onTap(control->id());
        button->Click();
    }
}

void PlayerBot::Tick(engine::Engine& engine) {
    GameController* controller = GameController::Instance.get();
    engine::GameObject* animal = engine.FindWithTag("Animal");
    const PlayerAnimal* mover = animal ? animal->GetComponent<PlayerAnimal>() : nullptr;
    // Between levels, or while the controller or the animal is switched off, the stick is let go
    // so that no old direction stays set.
    if (!controller || !controller->isActiveAndEnabled() || !mover || !mover->isActiveAndEnabled()) {
        Release(engine);
        return;
    }
    // Another controller means another level, so the grid, path and target of the last one are
    // thrown away before they are used.
    if (m_controller.get() != controller) {
        Reset();
        m_controller = controller;
    }
    ++m_tick;
    if (m_attackWait > 0) --m_attackWait;
    const glm::vec2 from = Ground(animal->position());
    const glm::vec2 facing = Normalised(Ground(animal->forward()));
    // Done on each tick, unlike the maps, because the push in Steer needs the catchers' present
    // positions.
    FindCatchers();

    // Re-plan now and then, and at once when the chosen target is gone or no
    // longer counts.
    bool lost = false;
    if (engine::GameObject* chosen = m_chosen.get()) {
        const auto* prey = chosen->GetComponent<AnimalAttack>();
        const auto* prop = chosen->GetComponent<ObjectBreak>();
        // Eaten prey may still exist as an object, so the handle alone does not tell. The target
        // is also lost when its counter has reached 0 through other prey or props.
        lost = (prey && (!Uneaten(*chosen) || !Counts(*controller, prey->ID, true))) || (prop && !Counts(*controller, prop->myID, false));
        const glm::vec2 now = Ground(chosen->position());
        // The lower bound on the time step avoids a division by zero in a frame where no time
        // passes.
        m_chosenVelocity = (now - m_chosenLast) / std::max(engine.deltaTime(), 1e-4f);
        m_chosenLast = now;
    } else if (m_target >= 0) {
        lost = true;  // destroyed
    }
    // Reset leaves the countdown at 0, so the first tick of a level plans at once. After that a
    // plan follows every 15 ticks unless the target is lost sooner.
    if (lost || --m_replanIn <= 0) {
        // The order matters: Plan reads the solids, the danger and the targets made by the three
        // calls before it.
        BuildGrid();
        MapDanger();
        FindTargets(*controller);
        Plan(from);
        m_replanIn = kReplanTicks;
    }
    // With nothing to head for but catchers about, the code goes on, so that Steer can still move
    // the animal away from them.
    if (!m_chosen && m_catchers.empty()) {
        Release(engine);
        return;
    }

    // Stuck against something: step aside for a moment.
    if (m_tick % 30 == 0) {
        // Less than 1 unit covered since the last check, 30 ticks ago, counts as stuck. The detour
        // of 25 ticks is over before the next check.
        if (m_chosen && glm::distance(from, m_stuckCheck) < 1.0f) {
            m_detour = 25;
            // The side changes each time, so if one way round leads nowhere the next detour tries
            // the other.
            m_detourSign = -m_detourSign;
        }
        m_stuckCheck = from;
    }

    const glm::vec2 dir = Steer(from);
    engine.SetAxis("Horizontal", dir.x);
    // The y of the direction is the world's z, which the vertical axis drives.
    engine.SetAxis("Vertical", dir.y);

    if (engine::GameObject* chosen = m_chosen.get(); chosen && m_attackWait == 0 && chosen->CompareTag("Prey")) {
        const glm::vec2 to = Ground(chosen->position()) - from;
        // Taps only with each catcher point more than 12 units away, so that the bot does not
        // attack with one close by.
        bool calm = true;
        for (glm::vec2 c : m_catchers) calm = calm && glm::distance(c, from) > 12.0f;
        // The prey must be within 5 units and roughly ahead: a cosine of 0.85 allows about 32
        // degrees to either side.
        if (calm && glm::length(to) < 5.0f && glm::dot(Normalised(to), facing) > 0.85f) {
            TapAttack(*controller);
            // The wait of 45 ticks starts even if the control could not be tapped, so the next try
            // comes no sooner in that case.
            m_attackWait = 45;
        }
    }
}

} // namespace bot
