#pragma once
// Translates SDL events into Input events. The only input file that includes SDL; another backend
// (web) replaces this folder.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

class SdlInput {
public:
    explicit SdlInput(Input& target);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Before SDL_Init: stops SDL from making mouse events out of touches and touches out of the
    /// mouse, so each reaches Input once.
    static void ConfigureHints();
    /// Window size in points and drawable size in pixels; positions are reported in drawable pixels.
    void SetWindowSize(int windowW, int windowH, int drawableW, int drawableH);
    /// Starts SDL's game controller support (once; the desktop loop does it right after the first
    /// frame is shown, as scanning the devices takes a while) and opens a controller already plugged
    /// in. Controllers plugged in later arrive through Handle. False when SDL cannot watch them.
    bool StartControllers();
    /// Opens a game controller already plugged in (hot-plug is handled by Handle).
    void OpenFirstController();
    /// True when the event was an input event (consumed).
    bool Handle(const SDL_Event& event);

    [[nodiscard]] static Key TranslateScancode(SDL_Scancode code);

private:
    [[nodiscard]] Vec2 FromWindow(int x, int y) const;
    [[nodiscard]] Vec2 FromNormalised(float x, float y) const;
    int FingerSlot(SDL_FingerID id, bool create);
    void ReleaseFinger(SDL_FingerID id);
    void CloseController();

    Input& input;
    int windowW = 1, windowH = 1, drawableW = 1, drawableH = 1;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
    bool ownsControllerSystem = false;
    static constexpr int kMaxFingers = 10;
    std::array<SDL_FingerID, kMaxFingers> fingers{};
    std::array<bool, kMaxFingers> fingerUsed{};
};

}  // namespace engine
