#pragma once
// SDL's events as the game's input: keys, pointers (the mouse and each finger,
// in drawable pixels), gamepad buttons and sticks through SDL's game
// controller API, and the window's own events. Also feeds Dear ImGui.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/StickInput.h"

namespace render::sdl {

class SdlWindow;

enum class Key { Other, Up, Down, Left, Right, W, A, S, D, Space, Enter, Escape, Tab, F3, F11 };
enum class PadButton { Other, A, B, X, Y, Start, Back, Up, Down, Left, Right };

// Pointer ids: the mouse is kMouse; fingers count from kFirstFinger.
inline constexpr int kMouse = 0;
inline constexpr int kFirstFinger = 16;

struct InputEvent {
    enum class Type {
        Quit, Resized, Minimized, Restored,
        KeyDown, KeyUp,
        PointerDown, PointerMove, PointerUp,
        PadDown, PadUp, PadAdded, PadRemoved,
    };
    Type type = Type::Quit;
    Key key = Key::Other;
    bool repeat = false;
    bool shift = false;
    int pointer = kMouse;
    int mouseButton = 1;  // 1 left, 2 middle, 3 right
    glm::vec2 position{0.0f};
    PadButton pad = PadButton::Other;
};

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // This frame's events, oldest first.
    std::vector<InputEvent> Poll(const SdlWindow& window);
    // Held state, read after Poll.
    KeyAxes keyAxes() const;
    glm::vec2 padStick() const;
    glm::vec2 mouse() const { return m_mouse; }
    bool padConnected() const { return m_pad != nullptr; }

    // Queues a tap at `fraction` of the window (from its top-left), or a
    // press and release of `key`, as the mouse and the keyboard would.
    void PushTap(const SdlWindow& window, glm::vec2 fraction);
    void PushKey(const std::string& key);

private:
    void* m_pad = nullptr;  // SDL_GameController
    int m_padId = -1;
    glm::vec2 m_mouse{-1.0f};
};

} // namespace render::sdl
