/*
 * Gives routines their frame memory, handle ownership and transfers of control. A wait passes the
 * suspended handle to the scheduler stored in its promise, so scheduler and runSlot must be set
 * before the first step. Awaiting another Routine copies both into the child and jumps straight
 * into it. When the child ends, control jumps back to its parent, or the run is marked finished if
 * it has none.
 */
#include "core/Routine.h"

#include "core/RoutineScheduler.h"

#include <array>
#include <new>
#include <vector>

namespace Engine {

namespace {

// Routine frames are small and short-lived; recycling them by size class keeps starting a routine cheap.
// Routines run on the main thread only.
class FramePool {
public:
    static constexpr std::size_t GRANULE = 64;
    // List i holds blocks of (i + 1) * 64 bytes; frames above 1024 bytes bypass the pool.
    static constexpr std::size_t CLASSES = 16;

    void* Allocate(std::size_t size) {
        std::size_t index = ClassOf(size);
        if (index >= CLASSES)
            return ::operator new(size);
        auto& freeList = _free[index];
        // The block gets the full size of its class, so it can later serve any frame of that
        // class: 100 bytes falls in class 1 and takes 128.
        if (freeList.empty())
            return ::operator new((index + 1) * GRANULE);
        void* frame = freeList.back();
        freeList.pop_back();
        return frame;
    }

    // The size must equal the one given to Allocate, since it alone decides which list, or
    // operator delete, gets the block.
    void Release(void* frame, std::size_t size) {
        std::size_t index = ClassOf(size);
        if (index >= CLASSES) {
            ::operator delete(frame);
            return;
        }
        _free[index].push_back(frame);
    }

    ~FramePool() {
        for (auto& freeList : _free)
            for (void* frame : freeList)
                ::operator delete(frame);
    }

private:
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / GRANULE; }
    std::array<std::vector<void*>, CLASSES> _free;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) { Pool().Release(frame, size); }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) {
        // The parent becomes the current frame before it runs, so its next wait resumes it and not
        // the ended child.
        promise.scheduler->SetCurrentFrame(promise.runSlot, promise.parent);
        return promise.parent;
    }
    // Only a flag is set here; the scheduler destroys the frame after resume() has returned.
    if (promise.scheduler)
        promise.scheduler->MarkRootFinished(promise.runSlot);
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& child_promise = child.promise();
    child_promise.scheduler = parent.promise().scheduler;
    child_promise.runSlot = parent.promise().runSlot;
    child_promise.parent = parent;
    child_promise.scheduler->SetCurrentFrame(child_promise.runSlot, child);
    return child;
}

void Routine::Awaiter::await_resume() {
    // An empty Routine is never suspended on, so the child can be null here.
    if (child && child.promise().exception)
        std::rethrow_exception(child.promise().exception);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().scheduler->WaitSeconds(routine, seconds, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    routine.promise().scheduler->WaitSeconds(routine, seconds, true);
}

void NextFrame::await_suspend(Routine::Handle routine) const { routine.promise().scheduler->WaitNextFrame(routine); }

void EndOfFrame::await_suspend(Routine::Handle routine) const {
    routine.promise().scheduler->WaitEndOfFrame(routine);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
    routine.promise().scheduler->WaitUntil(routine, std::move(predicate));
}

} // namespace Engine
