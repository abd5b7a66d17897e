#include "GameApp.h"

#include "platform/CommandLine.h"

#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef QR_VERSION
#define QR_VERSION "0"
#endif

namespace {

void ReportIgnoredWindowOptions(const Engine::CommandLine& line) {
    // Prints only when window options were given and the run is headless.
    if (line.windowOptions().empty() || !line.options().Headless)
        return;
    std::cout << "Ignored when headless:";
    for (const std::string& option : line.windowOptions())
        std::cout << ' ' << option;
    std::cout << std::endl;
}

// The software graphics driver and the picture readers run threads of their own; the C library would give each a
// heap that keeps its freed memory apart. Two heaps for all keep the game's resident memory megabytes lower.
void ShareHeapsAmongThreads() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace

int main(int argc, char** argv) {
    ShareHeapsAmongThreads();
    const Engine::CommandLine line = Engine::CommandLine::Parse(argc, argv);
    if (!line.ok()) {
        std::cerr << "quietrooms: " << line.error() << std::endl;
        return Engine::CommandLine::EXIT_USAGE;
    }
    if (line.options().Help) {
        std::cout << Engine::CommandLine::Usage("quietrooms");
        return 0;
    }
    if (line.options().Version) {
        std::cout << "quietrooms " << QR_VERSION << std::endl;
        return 0;
    }
    ReportIgnoredWindowOptions(line);
    return GameApp(line.options()).Run();
}
