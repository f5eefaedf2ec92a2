#include "window/core/Debris.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr float kGravity = 18.0f;  // units/s^2: bits fall faster than things do, which reads as heavy
}

void Debris::Clear() {
    m_last.clear();
    m_bits.clear();
}

void Debris::Burst(const Seen& s) {
    const int n = std::clamp(static_cast<int>(s.radius * 4.0f), 6, 28);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int k = 0; k < n; ++k) {
        if (m_bits.size() >= kMaxBits) m_bits.erase(m_bits.begin());
        glm::vec3 dir(unit(m_random), std::abs(unit(m_random)) + 0.4f, unit(m_random));
        dir = glm::normalize(dir);
        Bit b;
        b.position = s.centre + dir * s.radius * 0.4f;
        b.velocity = dir * (2.0f + s.radius * 1.5f) * (0.6f + 0.4f * std::abs(unit(m_random)));
        b.colour = glm::vec4(glm::vec3(s.colour) * (0.8f + 0.2f * unit(m_random)), 1.0f);
        b.size = std::clamp(s.radius * 0.16f, 0.08f, 1.5f);
        b.age = 0.0f;
        m_bits.push_back(b);
    }
}

void Debris::Update(const SceneItems& scene, float dt, bool sceneChanged) {
    std::unordered_map<std::uint64_t, Seen> now;
    now.reserve(scene.items.size());
    for (const DrawItem& item : scene.items)
        if (item.object) now[item.object] = Seen{item.centre, item.radius, item.instance.colour};
    if (sceneChanged) {
        m_bits.clear();
    } else {
        for (const auto& [id, seen] : m_last)
            // Small and middling things break; the ground and whole blocks do not vanish that way.
            if (!now.count(id) && seen.radius > 0.2f && seen.radius < 30.0f) Burst(seen);
    }
    m_last = std::move(now);

    for (Bit& b : m_bits) {
        b.age += dt;
        b.velocity.y -= kGravity * dt;
        b.position += b.velocity * dt;
        if (b.position.y < b.size * 0.5f) {
            // On the ground: a small bounce, then they slide to rest.
            b.position.y = b.size * 0.5f;
            b.velocity.y = std::abs(b.velocity.y) * 0.3f;
            b.velocity.x *= 0.7f;
            b.velocity.z *= 0.7f;
        }
    }
    m_bits.erase(std::remove_if(m_bits.begin(), m_bits.end(), [](const Bit& b) { return b.age >= kLifetime; }),
                 m_bits.end());
}

void Debris::AppendTo(SceneItems& scene, int cubeMesh) const {
    for (const Bit& b : m_bits) {
        const float s = b.size * (1.0f - b.age / kLifetime);
        DrawItem item;
        item.mesh = cubeMesh;
        item.instance.row0 = {s, 0, 0, b.position.x};
        item.instance.row1 = {0, s, 0, b.position.y};
        item.instance.row2 = {0, 0, s, b.position.z};
        item.instance.colour = b.colour;
        item.centre = b.position;
        item.radius = s;
        item.castShadow = false;
        scene.items.push_back(item);
    }
}

} // namespace render
