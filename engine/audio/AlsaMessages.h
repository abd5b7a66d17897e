#pragma once

namespace Engine {

/// The ALSA library prints its own complaints (a missing sound card, an unknown device) on the error stream while
/// SDL probes for a device; the game reports the outcome itself ("No audio device ..."), so they are silenced.
/// Does nothing where the game is built without ALSA.
class AlsaMessages {
public:
    static void Silence();
};

} // namespace Engine
