#include "audio/AlsaMessages.h"

#if QR_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace Engine {

#if QR_HAS_ALSA
namespace {
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void SilenceAlsaMessages() {
    snd_lib_error_set_handler(&IgnoreAlsaMessage);
}
#else
void SilenceAlsaMessages() {}
#endif

} // namespace Engine
