#pragma once
// What the side features' end-to-end tests share: a run of `rampage drive`
// on a data directory that outlives it (so a second run is a restart), taken
// to the menu as a player gets there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DriveProcess.h"

namespace sidee2e {

class SideDrive : public ::testing::Test {
protected:
    // Starts a run (ending the last one) and leads it to the menu.
    testsupport::DriveProcess& Launch(std::vector<std::string> args = {}, bool fresh = true) {
        m_drive.reset();
        std::vector<std::string> all{"--data-dir", m_dir.path(), "--ads", "nofill"};
        if (fresh) all.push_back("--fresh");
        all.insert(all.end(), args.begin(), args.end());
        m_drive = std::make_unique<testsupport::DriveProcess>(all);
        return *m_drive;
    }
    testsupport::DriveProcess& Restart(std::vector<std::string> args = {}) { return Launch(std::move(args), false); }
    // From the splash to the menu: the policy panel, Continue, the load.
    void ToMenu() {
        Drive()("wait 3.1");
        ASSERT_EQ(Drive()("press SplashMenu.Loadscene"), "ok");
        Drive()("wait 3.1");
        ASSERT_EQ(Drive()("scene"), "ok MainMenu");
    }
    testsupport::DriveProcess& Drive() { return *m_drive; }
    std::string operator()(const std::string& line) { return (*m_drive)(line); }

    // The log since it was last read: "info TEXT" / "error TEXT".
    std::vector<std::string> Log() { return m_drive->Send("log").items; }
    // Whether some line of `log` starts with `level` + " " and holds `part`.
    static bool Has(const std::vector<std::string>& log, const std::string& level, const std::string& part) {
        for (const auto& line : log)
            if (line.starts_with(level + " ") && line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::DriveProcess> m_drive;
};

} // namespace sidee2e
