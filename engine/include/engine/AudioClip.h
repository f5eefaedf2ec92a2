#pragma once
// A sound asset, known by name; the window build gives it samples.
#include <string>

namespace engine {

class AudioClip {
public:
    explicit AudioClip(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    // Interned: one clip per name for the whole run.
    static const AudioClip* Get(const std::string& name);

private:
    std::string m_name;
};

} // namespace engine
