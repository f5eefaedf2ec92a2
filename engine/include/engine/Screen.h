#pragma once
// Screen settings the game asks for.
namespace engine {

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Seconds until the screen dims; NeverSleep or SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
};

} // namespace engine
