#pragma once

#include "core/Routine.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace Engine {

class Behaviour;
class FrameClock;

/// Runs the world's routines. Each started routine is a run in a slot table; handles carry the slot's
/// generation, so a stale handle never reaches a new run. Waiting routines sit in queues keyed by what they
/// wait for (time-ordered heaps for seconds), so a routine that waits costs nothing per frame.
class RoutineScheduler {
public:
    /// Waits are measured on `clock`, which must outlive the scheduler (the world's own clock).
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the first step inside the call. `owner` (may be null) is named in error messages.
    Coroutine Start(Routine routine, Behaviour* owner) {
        Coroutine created = Create(std::move(routine), owner);
        RunFirstStep(created);
        return created;
    }
    /// Start in two halves, for owners that must know the handle before the first step runs.
    Coroutine Create(Routine routine, Behaviour* owner);
    void RunFirstStep(Coroutine routine);
    /// Stops a run; a run that is executing right now stops at its next wait.
    void Stop(Coroutine routine);
    bool IsRunning(Coroutine routine) const;
    void StopAll();
    std::size_t RunningCount() const { return _runningCount; }

    /// Frame loop: routines waiting for the next frame, seconds or a condition (after Update).
    void ResumeFrameWaits();
    /// Frame loop: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    // Called by the awaitables of a suspending routine.
    void WaitSeconds(Routine::Handle routine, double seconds, bool realtime);
    void WaitNextFrame(Routine::Handle routine);
    void WaitEndOfFrame(Routine::Handle routine);
    void WaitUntil(Routine::Handle routine, std::function<bool()> predicate);
    void SetCurrentFrame(std::uint32_t slot, Routine::Handle frame);
    void MarkRootFinished(std::uint32_t slot);

private:
    struct Run {
        Routine::Handle root;
        Routine::Handle current;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t serial = 0; // bumped at every wait; queue entries of older waits are stale
        bool active = false;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint32_t serial;
        std::uint64_t frameQueued;
    };
    struct Timed {
        double wakeTime;
        std::uint64_t order;
        Waiting waiting;
        bool operator>(const Timed& other) const {
            return wakeTime != other.wakeTime ? wakeTime > other.wakeTime : order > other.order;
        }
    };
    struct Conditional {
        Waiting waiting;
        std::function<bool()> predicate;
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    Waiting Enqueue(Routine::Handle routine);
    bool IsCurrent(const Waiting& waiting) const;
    void Resume(const Waiting& waiting);
    void ResumeDue(TimedQueue& queue, double now);
    void Finish(std::uint32_t slot);
    void LogException(const Run& run, std::exception_ptr exception) const;

    std::vector<Run> _runs;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Waiting> _nextFrame;
    std::vector<Waiting> _endOfFrame;
    std::vector<Conditional> _conditions;
    TimedQueue _gameTimed;
    TimedQueue _realTimed;
    std::uint64_t _timedOrder = 0;
    std::size_t _runningCount = 0;
    const FrameClock& _clock;
};

} // namespace Engine
