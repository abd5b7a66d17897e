#include "platform/HeadlessBackend.h"

#include <csignal>

namespace Engine {

namespace {

// Set from a signal handler, which can reach nothing but a plain flag: process-wide by nature.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

} // namespace

HeadlessBackend::HeadlessBackend(double fixedDt) : _fixedDt(fixedDt > 0.0 ? fixedDt : 1.0 / 60.0) {}

void HeadlessBackend::CatchInterrupts() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

bool HeadlessBackend::PumpEvents() {
    return g_interrupted == 0;
}

} // namespace Engine
