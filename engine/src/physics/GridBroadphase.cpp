#include "physics/GridBroadphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <LinearMath/btAabbUtil2.h>

namespace engine::physics {

namespace {

bool Overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && a.m_aabbMax.x() >= b.m_aabbMin.x() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && a.m_aabbMax.z() >= b.m_aabbMin.z() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && a.m_aabbMax.y() >= b.m_aabbMin.y();
}

bool FiltersMeet(int groupA, int maskA, int groupB, int maskB) { return (groupA & maskB) != 0 && (groupB & maskA) != 0; }

// The column of a coordinate; far or non-finite values clamp, so they stay countable.
std::int32_t ColumnOf(btScalar v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    if (!(c > -1e9f)) return -1000000000;
    if (!(c < 1e9f)) return 1000000000;
    return static_cast<std::int32_t>(c);
}

std::uint64_t ColumnKey(std::int32_t x, std::int32_t z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

} // namespace

GridBroadphase::GridBroadphase(float cellSize) : m_inverseCell(1.0f / cellSize) {}

GridBroadphase::~GridBroadphase() = default;

std::size_t GridBroadphase::SlotOf(std::uint64_t key) const {
    const std::size_t mask = m_columnIndex.size() - 1;
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_columnIndex[at].index != kNoColumn && m_columnIndex[at].key != key) at = (at + 1) & mask;
    return at;
}

void GridBroadphase::Grow() {
    std::vector<ColumnSlot> old(std::max<std::size_t>(64, m_columnIndex.size() * 2));
    old.swap(m_columnIndex);
    for (const ColumnSlot& c : old)
        if (c.index != kNoColumn) m_columnIndex[SlotOf(c.key)] = c;
}

std::vector<GridBroadphase::Entry>* GridBroadphase::Column(std::int32_t x, std::int32_t z) {
    if (m_columnIndex.empty()) return nullptr;
    const ColumnSlot& c = m_columnIndex[SlotOf(ColumnKey(x, z))];
    return c.index == kNoColumn ? nullptr : &m_columns[c.index];
}

std::vector<GridBroadphase::Entry>& GridBroadphase::MakeColumn(std::int32_t x, std::int32_t z) {
    // At most half full, so probes stay short.
    if (2 * (m_columns.size() + 1) > m_columnIndex.size()) Grow();
    const std::uint64_t key = ColumnKey(x, z);
    ColumnSlot& c = m_columnIndex[SlotOf(key)];
    if (c.index == kNoColumn) {
        c.key = key;
        c.index = static_cast<std::uint32_t>(m_columns.size());
        m_columns.emplace_back();
    }
    return m_columns[c.index];
}

void GridBroadphase::Link(Proxy& p) {
    const std::int32_t x0 = ColumnOf(p.m_aabbMin.x(), m_inverseCell);
    const std::int32_t z0 = ColumnOf(p.m_aabbMin.z(), m_inverseCell);
    const std::int32_t x1 = ColumnOf(p.m_aabbMax.x(), m_inverseCell);
    const std::int32_t z1 = ColumnOf(p.m_aabbMax.z(), m_inverseCell);
    const std::int64_t cells = (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(z1) - z0 + 1);
    if (cells > kMaxCells || cells <= 0) {
        p.large = true;
        p.x0 = p.z0 = 0;
        p.x1 = p.z1 = -1;
        m_large.push_back(&p);
        return;
    }
    p.large = false;
    p.x0 = x0;
    p.z0 = z0;
    p.x1 = x1;
    p.z1 = z1;
    const Entry entry{&p, p.m_collisionFilterGroup, p.m_collisionFilterMask};
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t z = z0; z <= z1; ++z) MakeColumn(x, z).push_back(entry);
}

void GridBroadphase::Unlink(Proxy& p) {
    if (p.large) {
        m_large.erase(std::find(m_large.begin(), m_large.end(), &p));
        p.large = false;
        return;
    }
    for (std::int32_t x = p.x0; x <= p.x1; ++x)
        for (std::int32_t z = p.z0; z <= p.z1; ++z) {
            std::vector<Entry>* column = Column(x, z);
            if (!column) continue;
            const auto it = std::find_if(column->begin(), column->end(), [&p](const Entry& e) { return e.proxy == &p; });
            if (it == column->end()) continue;
            *it = column->back();
            column->pop_back();
        }
    p.x1 = p.z1 = -1;
}

void GridBroadphase::KeepKeys(btBroadphasePair& pair) {
    // Where pointers have 32 bits (the browser) the word holds the first key
    // only, and the second is read off its box.
    constexpr bool kRoomForBoth = sizeof(pair.m_internalInfo1) >= sizeof(std::uint64_t);
    const std::uint64_t word = Word(pair);
    if (((word >> 1) & 0x7FFFFFFFu) != 0 && (!kRoomForBoth || (word >> 32) != 0)) return;
    const int key0 = Key(*pair.m_pProxy0);
    const int key1 = Key(*pair.m_pProxy1);
    // A key too large for its bits stays unknown and is read off the box.
    const auto keep = [](int key, std::uint64_t limit) -> std::uint64_t {
        return key >= 0 && static_cast<std::uint64_t>(key) + 1 < limit ? static_cast<std::uint64_t>(key) + 1 : 0;
    };
    SetWord(pair, (word & 1u) | (keep(key0, 0x7FFFFFFFu) << 1) | (keep(key1, 0xFFFFFFFFu) << 32));
}

void GridBroadphase::Offer(Proxy& p, Proxy& other) {
    if (&other == &p || !Overlap(p, other)) return;
    if (btBroadphasePair* pair = m_pairs.addOverlappingPair(&p, &other)) KeepKeys(*pair);
}

void GridBroadphase::FindPairs(Proxy& p) {
    const int group = p.m_collisionFilterGroup;
    const int mask = p.m_collisionFilterMask;
    if (p.large) {
        for (Proxy& other : m_proxies)
            if (other.live && FiltersMeet(group, mask, other.m_collisionFilterGroup, other.m_collisionFilterMask)) Offer(p, other);
        return;
    }
    for (std::int32_t x = p.x0; x <= p.x1; ++x)
        for (std::int32_t z = p.z0; z <= p.z1; ++z) {
            std::vector<Entry>* column = Column(x, z);
            if (!column) continue;
            for (const Entry& e : *column)
                if (FiltersMeet(group, mask, e.group, e.mask)) Offer(p, *e.proxy);
        }
    for (Proxy* other : m_large)
        if (FiltersMeet(group, mask, other->m_collisionFilterGroup, other->m_collisionFilterMask)) Offer(p, *other);
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                               int collisionFilterGroup, int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    Proxy* p;
    if (!m_free.empty()) {
        p = m_free.back();
        m_free.pop_back();
    } else {
        p = &m_proxies.emplace_back();
    }
    *p = Proxy{};
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    // Ids in creation order: the pair cache orders each pair by them.
    p->m_uniqueId = ++m_nextId;
    (void)shapeType;
    p->live = true;
    Link(*p);
    FindPairs(*p);
    return p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    Unlink(*p);
    m_pairs.removeOverlappingPairsContainingProxy(p, dispatcher);
    p->live = false;
    p->m_clientObject = nullptr;
    m_free.push_back(p);
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* /*dispatcher*/) {
    auto* p = static_cast<Proxy*>(proxy);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (p->key < 0) {
        m_movedUnkeyed = true;
    } else {
        const auto key = static_cast<std::size_t>(p->key);
        if (key >= m_movedKeys.size()) m_movedKeys.resize(std::max(key + 1, 2 * m_movedKeys.size()), 0);
        if (!m_movedKeys[key]) {
            m_movedKeys[key] = 1;
            m_moved.push_back(p->key);
        }
    }
    const std::int32_t x0 = ColumnOf(aabbMin.x(), m_inverseCell);
    const std::int32_t z0 = ColumnOf(aabbMin.z(), m_inverseCell);
    const std::int32_t x1 = ColumnOf(aabbMax.x(), m_inverseCell);
    const std::int32_t z1 = ColumnOf(aabbMax.z(), m_inverseCell);
    if (p->large || x0 != p->x0 || z0 != p->z0 || x1 != p->x1 || z1 != p->z1) {
        Unlink(*p);
        Link(*p);
    }
    FindPairs(*p);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& /*rayTo*/, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    // Not on any per-step path: every box, by the slab test.
    for (Proxy& p : m_proxies) {
        if (!p.live) continue;
        const btVector3 bounds[2] = {p.m_aabbMin - aabbMax, p.m_aabbMax - aabbMin};
        btScalar lambda = 0;
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, lambda, 0, rayCallback.m_lambda_max))
            rayCallback.process(&p);
    }
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btBroadphaseProxy box;
    box.m_aabbMin = aabbMin;
    box.m_aabbMax = aabbMax;
    for (Proxy& p : m_proxies)
        if (p.live && Overlap(box, p)) callback.process(&p);
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (m_moved.empty() && !m_movedUnkeyed) return;
    const auto moved = [this](int key) {
        return key < 0 || (static_cast<std::size_t>(key) < m_movedKeys.size() && m_movedKeys[static_cast<std::size_t>(key)]);
    };
    // Backwards: a removal moves the last pair, already kept, into its place.
    btBroadphasePairArray& pairs = m_pairs.getOverlappingPairArray();
    for (int k = pairs.size() - 1; k >= 0; --k) {
        btBroadphasePair& pair = pairs[k];
        if (!m_movedUnkeyed && !moved(Key0(pair)) && !moved(Key1(pair))) continue;
        if (!Overlap(*pair.m_pProxy0, *pair.m_pProxy1)) m_pairs.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
    for (int key : m_moved) m_movedKeys[static_cast<std::size_t>(key)] = 0;
    m_moved.clear();
    m_movedUnkeyed = false;
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    const btScalar big = std::numeric_limits<btScalar>::max();
    aabbMin = btVector3(big, big, big);
    aabbMax = btVector3(-big, -big, -big);
    bool any = false;
    for (const Proxy& p : m_proxies) {
        if (!p.live) continue;
        aabbMin.setMin(p.m_aabbMin);
        aabbMax.setMax(p.m_aabbMax);
        any = true;
    }
    if (!any) aabbMin = aabbMax = btVector3(0, 0, 0);
}

} // namespace engine::physics
