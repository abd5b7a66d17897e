#pragma once

namespace Engine {
class Collider;
}

/// Tells the player's body from anything else that enters a level's trigger. Level triggers (checkpoints, exits,
/// scripted events) are the player's: an enemy's body or senses passing through them set nothing off.
class PlayerBody {
public:
    /// Tag of the player's object.
    static constexpr const char* TAG = "Player";

    /// The collider is on the object tagged "Player" or on one below it.
    static bool Owns(const Engine::Collider& collider);
};
