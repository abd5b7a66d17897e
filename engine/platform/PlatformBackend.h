#pragma once

namespace Engine {

/// What the frame loop needs of the platform: its events, the length of each frame, and showing the frame.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    /// Takes the platform's pending events (window, devices). False when the platform asks the game to close.
    virtual bool PumpEvents() = 0;
    /// Seconds of real time the next frame stands for.
    virtual double FrameSeconds() = 0;
    /// Shows the rendered frame.
    virtual void Present() {}
};

} // namespace Engine
