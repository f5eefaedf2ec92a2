#pragma once
// A loaded scene: its name and build index. Its objects are those whose
// scene() is this one.
#include <string>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }

private:
    std::string m_name;
    int m_buildIndex;
};

} // namespace engine
