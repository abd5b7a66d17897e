#pragma once

#include "platform/PlatformBackend.h"

namespace Engine {

/// No window, no devices: every frame is the same fixed step, run as fast as the machine goes, so a run with the
/// same seed and script repeats exactly.
class HeadlessBackend : public PlatformBackend {
public:
    /// `fixedDt`: seconds per frame, above 0.
    explicit HeadlessBackend(double fixedDt);

    /// Ctrl+C and SIGTERM end the run cleanly (the loop finishes its frame and the game quits as usual) instead of
    /// killing it. Process-wide; call once from the program.
    static void CatchInterrupts();

    bool PumpEvents() override;
    double FrameSeconds() override { return _fixedDt; }

private:
    double _fixedDt;
};

} // namespace Engine
