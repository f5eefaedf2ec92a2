/*
 * Turns SDL's event queue into InputEvents and keeps what outlasts an event: the open gamepad, its
 * instance id and the last mouse position. Poll empties the queue, shows each event to Dear ImGui
 * and translates those the game uses. PushTap and PushKey add made-up events to the same queue, so
 * a later Poll handles them like real ones. keyAxes and padStick read SDL's own held state, which
 * is brought up to date as Poll pumps events.
 */
#include "window/sdl/SdlInput.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "window/sdl/SdlWindow.h"

namespace render::sdl {

namespace {

// Goes by keycode, so letters follow the user's layout, while keyAxes goes by scancode, the place
// on the keyboard. On a French layout the key where a US board has A gives SDLK_q: it is Other
// here but still steers left there.
Key KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F3: return Key::F3;
    case SDLK_F11: return Key::F11;
    default: return Key::Other;
    }
}

// Buttons without a case, the shoulders for example, still reach the game as PadButton::Other.
PadButton PadOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return PadButton::Other;
    }
}

} // namespace

// SdlWindow's destructor quits the game controller subsystem, so this object should be destroyed
// before the window.
SdlInput::~SdlInput() {
    if (m_pad) SDL_GameControllerClose(static_cast<SDL_GameController*>(m_pad));
}

std::vector<InputEvent> SdlInput::Poll(const SdlWindow& window) {
    std::vector<InputEvent> out;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window.handle(), &ww, &wh);
    const glm::ivec2 drawable = window.drawableSize();
    // Mouse events come in window units, which differ from pixels on a high-density display. A
    // 1280 x 720 window with a 2560 x 1440 drawable gives (2, 2), so a click at (100, 50) becomes
    // (200, 100). The max keeps a zero size from dividing by zero. The ratio is taken once for the
    // whole batch.
    const glm::vec2 toDrawable(static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1)),
                               static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1)));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui sees even the events dropped below. Its answer is not used, so the game also gets
        // input that ImGui may want.
        ImGui_ImplSDL2_ProcessEvent(&e);
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.type = InputEvent::Type::Quit;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED is sent whether the user or the program changed the size, while SDL's
            // RESIZED covers outside changes only.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ev.type = InputEvent::Type::Resized;
                out.push_back(ev);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                ev.type = InputEvent::Type::Minimized;
                out.push_back(ev);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                ev.type = InputEvent::Type::Restored;
                out.push_back(ev);
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                // (-1, -1) stands for no mouse over the window. Nothing is queued, so only mouse()
                // shows it.
                m_mouse = glm::vec2(-1.0f);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = KeyOf(e.key.keysym.sym);
            ev.repeat = e.key.repeat != 0;
            ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.pointer = kMouse;
            ev.mouseButton = e.button.button;
            ev.position = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * toDrawable;
            m_mouse = ev.position;
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEvent::Type::PointerMove;
            ev.pointer = kMouse;
            ev.position = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * toDrawable;
            m_mouse = ev.position;
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            // Starting at 16 keeps fingers apart from the mouse's 0: SDL finger 3 becomes pointer
            // 19. The mask cuts SDL's 64-bit id to 16 bits so that it fits an int.
            ev.pointer = kFirstFinger + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // Finger positions are fractions of the window from 0 to 1, so they are multiplied by
            // the drawable size and not by toDrawable. m_mouse is left alone.
            ev.position = glm::vec2(e.tfinger.x * static_cast<float>(drawable.x), e.tfinger.y * static_cast<float>(drawable.y));
            out.push_back(ev);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Only one pad is held at a time; others are passed over while it is open. In this
            // event `which` is a device index, but in removal and button events it is an instance
            // id, so the instance id is looked up and kept.
            if (!m_pad) {
                m_pad = SDL_GameControllerOpen(e.cdevice.which);
                if (m_pad)
                    m_padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(m_pad)));
                ev.type = InputEvent::Type::PadAdded;
                out.push_back(ev);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_pad && e.cdevice.which == m_padId) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(m_pad));
                m_pad = nullptr;
                m_padId = -1;
                ev.type = InputEvent::Type::PadRemoved;
                out.push_back(ev);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // With no pad open m_padId is -1, which matches no real instance id.
            if (e.cbutton.which != m_padId) break;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            ev.pad = PadOf(e.cbutton.button);
            out.push_back(ev);
            break;
        default:
            break;
        }
    }
    return out;
}

// Positions are queued in window units, because Poll scales them to pixels: (0.5, 0.25) of 1280 x
// 720 is (640, 180). The motion goes first so that the pointer is in place before the press.
// `which` stays 0, so Poll does not take the events for touch-made ones.
void SdlInput::PushTap(const SdlWindow& window, glm::vec2 fraction) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window.handle(), &w, &h);
    const int x = static_cast<int>(fraction.x * static_cast<float>(w));
    const int y = static_cast<int>(fraction.y * static_cast<float>(h));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window.handle());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = SDL_GetWindowID(window.handle());
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

// A name missing from the table queues nothing. Pushed events do not change SDL's keyboard state,
// so keyAxes does not see these presses.
void SdlInput::PushKey(const std::string& key) {
    static const std::pair<const char*, SDL_Keycode> kKeys[] = {
        {"escape", SDLK_ESCAPE}, {"tab", SDLK_TAB}, {"enter", SDLK_RETURN}, {"space", SDLK_SPACE}, {"up", SDLK_UP},
        {"down", SDLK_DOWN},     {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"f3", SDLK_F3},       {"f11", SDLK_F11},
    };
    for (const auto& [name, code] : kKeys) {
        if (key != name) continue;
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            SDL_PushEvent(&e);
        }
    }
}

KeyAxes SdlInput::keyAxes() const {
    // The array belongs to SDL and must not be freed. Opposite keys held together set both flags.
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    KeyAxes a;
    a.left = k[SDL_SCANCODE_A] || k[SDL_SCANCODE_LEFT];
    a.right = k[SDL_SCANCODE_D] || k[SDL_SCANCODE_RIGHT];
    a.up = k[SDL_SCANCODE_W] || k[SDL_SCANCODE_UP];
    a.down = k[SDL_SCANCODE_S] || k[SDL_SCANCODE_DOWN];
    return a;
}

glm::vec2 SdlInput::padStick() const {
    if (!m_pad) return glm::vec2(0.0f);
    auto* pad = static_cast<SDL_GameController*>(m_pad);
    // The axes go over raw, from -32768 to 32767 with down positive; PadStick does the conversion.
    return PadStick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
}

} // namespace render::sdl
