#pragma once

#include "core/MissingReferenceError.h"
#include "core/Object.h"

#include <concepts>
#include <memory>
#include <typeinfo>

namespace Engine {

/// A reference to an engine object that knows when its target is gone: it tests false once the object is
/// destroyed, and `get()` then returns null. Keep a Ref, never a raw pointer, across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _target(other.get()), _life(_target ? other.life() : nullptr) {}

    /// Null when unset or destroyed.
    T* get() const { return _life && _life->alive ? _target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    /// Throws MissingReferenceError when the target is gone.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = Ref(); }
    const std::shared_ptr<ObjectLife>& life() const { return _life; }

    /// Two Refs are equal when they point at the same object; all dead or empty Refs are equal.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T& Checked() const {
        T* target = get();
        if (!target)
            throw MissingReferenceError(std::string("The object of type ") + typeid(T).name() +
                                        " has been destroyed or was never assigned.");
        return *target;
    }

    T* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

/// A Ref to the same object viewed as another type; empty when it is not one.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

} // namespace Engine
