#pragma once

#include "Infrastructure/GameStates/RecordSnapshot.h"

#include <string>

namespace Infrastructure::GameStates {

/// A level that could not be loaded, kept from the failed load until the main menu has put the record back and said
/// so. One object for the whole flow, shared by the level states.
struct LevelLoadFailure {
    std::string Level;
    /// The entry of the "UI" string table that says why ("LevelLoad_NotALevel", ...); empty when nothing failed.
    std::string ReasonKey;
    /// The record as it was when the menu (or the level before) was left.
    RecordSnapshot RecordBefore;

    bool pending() const { return !ReasonKey.empty(); }
};

} // namespace Infrastructure::GameStates
