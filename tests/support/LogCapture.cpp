/*
 * Collects log messages through a sink registered with Engine::Debug. The sink appends to a
 * heap-held store and the queries read that same store, with one mutex guarding both sides, so
 * messages may arrive from other threads during a query.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <mutex>

struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

LogCapture::LogCapture() : _store(std::make_unique<Store>()) {
    // The sink captures the store's address rather than this, so the store is all it needs alive.
    Store* store = _store.get();
    _token = Engine::Debug::AddSink([store](Engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(store->mutex);
        store->entries.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Members are destroyed after this body, so the sink is removed while its store still exists.
    Engine::Debug::RemoveSink(_token);
}

bool LogCapture::HasError(std::string_view substring) const {
    return Has(Engine::LogLevel::Error, substring);
}

bool LogCapture::HasWarning(std::string_view substring) const {
    return Has(Engine::LogLevel::Warning, substring);
}

int LogCapture::ErrorCount() const {
    std::lock_guard lock(_store->mutex);
    return static_cast<int>(std::count_if(_store->entries.begin(), _store->entries.end(),
                                          [](const Entry& entry) { return entry.level == Engine::LogLevel::Error; }));
}

std::vector<LogCapture::Entry> LogCapture::Messages() const {
    std::lock_guard lock(_store->mutex);
    return _store->entries;
}

void LogCapture::Clear() {
    std::lock_guard lock(_store->mutex);
    _store->entries.clear();
}

bool LogCapture::Has(Engine::LogLevel level, std::string_view substring) const {
    // An empty substring is found in every text, so it matches any message of this level.
    std::lock_guard lock(_store->mutex);
    return std::any_of(_store->entries.begin(), _store->entries.end(), [&](const Entry& entry) {
        return entry.level == level && entry.text.find(substring) != std::string::npos;
    });
}
