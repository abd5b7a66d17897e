#pragma once

#include "core/Debug.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Records every log message while it lives (a Debug sink added on construction, removed on destruction).
/// Messages from any thread are recorded.
class LogCapture {
public:
    struct Entry {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// An error whose text contains `substring` was logged.
    bool HasError(std::string_view substring) const;
    bool HasWarning(std::string_view substring) const;
    int ErrorCount() const;
    /// Everything logged so far, in order.
    std::vector<Entry> Messages() const;
    void Clear();

private:
    struct Store;

    bool Has(Engine::LogLevel level, std::string_view substring) const;

    std::unique_ptr<Store> _store;
    std::uint64_t _token;
};
