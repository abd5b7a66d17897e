/*
 * Swaps ALSA's library-wide error handler for one that drops its messages, in builds that have
 * ALSA.
 */
#include "audio/AlsaMessages.h"

#if QR_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace Engine {

#if QR_HAS_ALSA
namespace {
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void AlsaMessages::Silence() {
    snd_lib_error_set_handler(&IgnoreAlsaMessage);
}
#else
void AlsaMessages::Silence() {}
#endif

} // namespace Engine
