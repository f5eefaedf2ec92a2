#pragma once
// Bullet's broadphase for a world laid out on the ground: a hashed grid of
// square columns over x and z (y is compared per pair). A box is listed in
// every column it covers; a box moves between columns only when its column
// range changes, so a walker that stays inside its loose bounds costs nothing
// and one that leaves them costs a few short lists, where a tree would be
// reshaped. Candidates whose collision filters do not meet are skipped before
// their boxes are read, so layers that never meet (many walkers on one layer)
// cost one mask test each. Boxes that would span too many columns (a ground,
// a long wall) sit on one list that every box is tested against.
//
// Pairs are added as soon as boxes overlap and removed at the next
// calculateOverlappingPairs once they no longer do.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine::physics {

class GridBroadphase final : public btBroadphaseInterface {
public:
    // `cellSize`: units per column side; about the size of the common movers' boxes.
    explicit GridBroadphase(float cellSize = 8.0f);
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &m_pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &m_pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // A number the owner keeps with each box (-1 until set): read per pair
    // without touching the collision object.
    static int Key(const btBroadphaseProxy& proxy) { return static_cast<const Proxy&>(proxy).key; }
    static void SetKey(btBroadphaseProxy& proxy, int key) { static_cast<Proxy&>(proxy).key = key; }

    // A pair keeps its boxes' keys in its spare word (Bullet zeroes it in a
    // new pair and leaves it alone), so the many pairs looked at each step
    // are told apart without reading their boxes; a key not known yet is
    // read off the box. The word's low bit is the owner's flag.
    static int Key0(const btBroadphasePair& pair) {
        const int key = static_cast<int>((Word(pair) >> 1) & 0x7FFFFFFFu) - 1;
        return key >= 0 ? key : Key(*pair.m_pProxy0);
    }
    static int Key1(const btBroadphasePair& pair) {
        const int key = static_cast<int>(Word(pair) >> 32) - 1;
        return key >= 0 ? key : Key(*pair.m_pProxy1);
    }
    static bool Flag(const btBroadphasePair& pair) { return (Word(pair) & 1u) != 0; }
    static void SetFlag(btBroadphasePair& pair, bool on) { SetWord(pair, (Word(pair) & ~std::uint64_t{1}) | (on ? 1u : 0u)); }
    // Writes the boxes' keys into a pair that lacks them (a pair made before a key was set).
    static void KeepKeys(btBroadphasePair& pair);

    // Columns a box may span before it goes on the list of large boxes.
    static constexpr std::int64_t kMaxCells = 64;

private:
    static std::uint64_t Word(const btBroadphasePair& pair) { return reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1); }
    static void SetWord(btBroadphasePair& pair, std::uint64_t word) {
        pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(word));
    }
    struct Proxy : btBroadphaseProxy {
        std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // column range, inclusive; empty when large
        int key = -1;
        bool large = false;
        bool live = false;
    };
    // What a column keeps of a box: enough to skip it without reading it.
    struct Entry {
        Proxy* proxy;
        int group;
        int mask;
    };

    void Link(Proxy& p);
    void Unlink(Proxy& p);
    // Adds a pair for every box that overlaps `p` and whose filter meets it.
    void FindPairs(Proxy& p);
    void Offer(Proxy& p, Proxy& other);
    std::vector<Entry>* Column(std::int32_t x, std::int32_t z);
    std::vector<Entry>& MakeColumn(std::int32_t x, std::int32_t z);

    float m_inverseCell;
    btHashedOverlappingPairCache m_pairs;
    std::deque<Proxy> m_proxies;  // stable addresses: Bullet keeps pointers
    std::vector<Proxy*> m_free;
    // Column key -> index into m_columns, open addressing (a power of two long).
    struct ColumnSlot {
        std::uint64_t key = 0;
        std::uint32_t index = kNoColumn;
    };
    static constexpr std::uint32_t kNoColumn = 0xFFFFFFFFu;
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();
    std::vector<ColumnSlot> m_columnIndex;
    std::vector<std::vector<Entry>> m_columns;
    std::vector<Proxy*> m_large;
    int m_nextId = 0;
    // Boxes changed since the last calculateOverlappingPairs: only their pairs
    // can have come apart. By key; a box without one sends every pair to the test.
    std::vector<std::uint8_t> m_movedKeys;
    std::vector<int> m_moved;
    bool m_movedUnkeyed = false;
};

} // namespace engine::physics
