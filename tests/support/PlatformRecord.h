#pragma once
// What an engine hands to the platform, kept for a test to read: the links
// given to the link opener and the clips played once, oldest first. It takes
// the place of the engine's opener and sound output, as the drive session does.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testsupport {

class PlatformRecord {
public:
    PlatformRecord() = default;
    explicit PlatformRecord(engine::Engine& engine) { Attach(engine); }

    // Records what `engine` hands over from now on, in a record of its own.
    void Attach(engine::Engine& engine) {
        m_data = std::make_shared<Data>();
        // Shared with the hooks, so either the engine or this may go first.
        engine.platform().linkOpener = [data = m_data](const std::string& url) { data->links.push_back(url); };
        engine.platform().soundOutput = [data = m_data](const engine::SoundPlay& s) { data->sounds.push_back(s); };
    }

    std::vector<std::string>& links() { return m_data->links; }
    std::vector<engine::SoundPlay>& sounds() { return m_data->sounds; }

private:
    struct Data {
        std::vector<std::string> links;
        std::vector<engine::SoundPlay> sounds;
    };
    std::shared_ptr<Data> m_data = std::make_shared<Data>();
};

} // namespace testsupport
