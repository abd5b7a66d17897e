/*
 * Keeps each started routine in a slot and resumes it when its wait is over. Every wait passes
 * through Enqueue, which bumps the run's serial and returns a ticket of slot, generation, serial
 * and frame. The tickets sit in one queue per kind of wait until a frame-loop call hands them to
 * Resume, which ignores those that no longer match their run. Stopping therefore never searches
 * the queues: Finish changes the generation, and leftover tickets are dropped when they surface.
 */
#include "core/RoutineScheduler.h"

#include "core/Behaviour.h"
#include "core/Debug.h"
#include "core/FrameClock.h"

#include <fmt/format.h>

namespace Engine {

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

Coroutine RoutineScheduler::Create(Routine routine, Behaviour* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    std::uint32_t slot;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_runs.size());
        // A new slot starts at generation 1; a reused one keeps the generation Finish gave it, so
        // old handles to it do not match.
        _runs.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Run& run = _runs[slot];
    run.root = run.current = handle;
    run.owner = owner;
    run.active = true;
    run.finished = run.stopRequested = false;
    handle.promise().scheduler = this;
    handle.promise().runSlot = slot;
    ++_runningCount;
    return Coroutine{slot, run.generation};
}

void RoutineScheduler::RunFirstStep(Coroutine routine) {
    // This ticket is made by hand with the present serial, because no wait has been queued yet.
    // Resume does not read its frame number, so 0 will do.
    if (IsRunning(routine))
        Resume(Waiting{routine.slot, routine.generation, _runs[routine.slot].serial, 0});
}

void RoutineScheduler::Stop(Coroutine routine) {
    if (!IsRunning(routine))
        return;
    Run& run = _runs[routine.slot];
    // A coroutine must not be destroyed while it executes, so a running one is only flagged;
    // Resume finishes it once control comes back.
    if (run.running)
        run.stopRequested = true;
    else
        Finish(routine.slot);
}

// Turns false as soon as a stop is requested, even while the routine is still executing towards
// its next wait.
bool RoutineScheduler::IsRunning(Coroutine routine) const {
    return routine && routine.slot < _runs.size() && _runs[routine.slot].active &&
           _runs[routine.slot].generation == routine.generation && !_runs[routine.slot].stopRequested;
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t slot = 0; slot < _runs.size(); ++slot)
        if (_runs[slot].active)
            Stop(Coroutine{slot, _runs[slot].generation});
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::uint64_t frame = _clock.frameCount();

    std::vector<Waiting> due;
    // The list is emptied first, because resumed routines may queue new waits in it during the
    // loop.
    due.swap(_nextFrame);
    for (const Waiting& waiting : due) {
        // A wait queued earlier in this same frame goes back: queued in frame 7, it resumes in
        // frame 8.
        if (waiting.frameQueued < frame)
            Resume(waiting);
        else
            _nextFrame.push_back(waiting);
    }

    ResumeDue(_gameTimed, _clock.time());
    ResumeDue(_realTimed, _clock.unscaledTime());

    if (_conditions.empty())
        return;
    std::vector<Conditional> conditions;
    conditions.swap(_conditions);
    for (Conditional& condition : conditions) {
        // Checked before the predicate is called, so the condition of a stopped routine is not
        // evaluated again.
        if (!IsCurrent(condition.waiting))
            continue;
        bool holds = false;
        if (condition.waiting.frameQueued < frame) {
            try {
                holds = condition.predicate();
            } catch (...) {
                LogException(_runs[condition.waiting.slot], std::current_exception());
                // A throwing predicate ends the whole run; the exception is logged and does not
                // come out of the routine's co_await.
                Stop(Coroutine{condition.waiting.slot, condition.waiting.generation});
                continue;
            }
        }
        if (holds)
            Resume(condition.waiting);
        else
            _conditions.push_back(std::move(condition));
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<Waiting> due;
    // A routine that waits for the end of the frame again lands in the fresh list and resumes at
    // the next call, not in this loop.
    due.swap(_endOfFrame);
    for (const Waiting& waiting : due)
        Resume(waiting);
}

// The order number breaks ties, so equal wake times resume in the order they were queued. Zero or
// negative seconds still wait for a later frame, because ResumeDue holds back entries of the
// current one.
void RoutineScheduler::WaitSeconds(Routine::Handle routine, double seconds, bool realtime) {
    const double now = realtime ? _clock.unscaledTime() : _clock.time();
    (realtime ? _realTimed : _gameTimed).push(Timed{now + seconds, ++_timedOrder, Enqueue(routine)});
}

void RoutineScheduler::WaitNextFrame(Routine::Handle routine) {
    _nextFrame.push_back(Enqueue(routine));
}

void RoutineScheduler::WaitEndOfFrame(Routine::Handle routine) {
    _endOfFrame.push_back(Enqueue(routine));
}

void RoutineScheduler::WaitUntil(Routine::Handle routine, std::function<bool()> predicate) {
    _conditions.push_back(Conditional{Enqueue(routine), std::move(predicate)});
}

void RoutineScheduler::SetCurrentFrame(std::uint32_t slot, Routine::Handle frame) {
    _runs[slot].current = frame;
}

void RoutineScheduler::MarkRootFinished(std::uint32_t slot) {
    _runs[slot].finished = true;
}

RoutineScheduler::Waiting RoutineScheduler::Enqueue(Routine::Handle routine) {
    Run& run = _runs[routine.promise().runSlot];
    ++run.serial;
    return Waiting{routine.promise().runSlot, run.generation, run.serial, _clock.frameCount()};
}

// The slot needs no range check, since _runs never shrinks.
bool RoutineScheduler::IsCurrent(const Waiting& waiting) const {
    const Run& run = _runs[waiting.slot];
    return run.active && run.generation == waiting.generation && run.serial == waiting.serial;
}

void RoutineScheduler::Resume(const Waiting& waiting) {
    if (!IsCurrent(waiting) || _runs[waiting.slot].running)
        return;
    Routine::Handle frame = _runs[waiting.slot].current;
    _runs[waiting.slot].running = true;
    frame.resume(); // may start other routines: _runs can grow, so no reference is held across
    Run& run = _runs[waiting.slot];
    run.running = false;
    if (run.finished || run.stopRequested)
        Finish(waiting.slot);
}

void RoutineScheduler::ResumeDue(TimedQueue& queue, double now) {
    const std::uint64_t frame = _clock.frameCount();
    // Due entries queued in this frame are set aside until the loop ends; pushed back at once,
    // they would be popped again without end.
    std::vector<Timed> queuedThisFrame;
    // A wait of 0.1 s is 0.1f, a hair above six frames of 1/60 s summed in double: a microsecond of slack keeps
    // it from costing a seventh frame.
    constexpr double WAKE_SLACK = 1e-6;
    while (!queue.empty() && queue.top().wakeTime <= now + WAKE_SLACK) {
        Timed due = queue.top();
        queue.pop();
        if (!IsCurrent(due.waiting))
            continue;
        if (due.waiting.frameQueued >= frame)
            queuedThisFrame.push_back(due);
        else
            Resume(due.waiting);
    }
    for (const Timed& timed : queuedThisFrame)
        queue.push(timed);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Run& run = _runs[slot];
    // The handle is copied out because destroy() comes last: destructors in the frame may call
    // back into the scheduler, which by then must see a free slot and may grow _runs.
    Routine::Handle root = run.root;
    // Only a run that ended by itself can hold an exception to report; a child's exception reaches
    // the root through the co_awaits, unless caught on the way.
    std::exception_ptr exception = run.finished ? root.promise().exception : nullptr;
    if (exception)
        LogException(run, exception);
    run.active = false;
    run.root = run.current = {};
    run.owner = nullptr;
    // Outdates every handle and ticket of the ended run. Generation 0 means an empty handle, so it
    // is skipped on wrap-around.
    if (++run.generation == 0)
        run.generation = 1;
    _freeSlots.push_back(slot);
    --_runningCount;
    // Destroying the root destroys the whole chain of awaited routines with it.
    root.destroy();
}

// Reads the owner's type and path, so an owner that is set must still exist when its run fails.
void RoutineScheduler::LogException(const Run& run, std::exception_ptr exception) const {
    std::string where = run.owner ? fmt::format("{} on '{}'", run.owner->TypeName(), run.owner->Path())
                                  : std::string("a routine without an owner");
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("Routine of {} stopped by an exception: {}", where, error.what()));
    } catch (...) {
        Debug::LogError(fmt::format("Routine of {} stopped by an unknown exception", where));
    }
}

} // namespace Engine
