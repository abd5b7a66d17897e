#pragma once

#include <string>

namespace Logic::Interactive {

/// Something the player can aim at and use: what the look ray works with.
class IUsable {
public:
    virtual ~IUsable() = default;

    /// Id of the object's record (item, note, door) or dialogue; 0 where it has none.
    virtual int ID() const = 0;
    /// String-table key of the name the aim panel shows.
    virtual const std::string& NameKey() const = 0;
    virtual void Select() = 0;
    virtual void HoverEnter() = 0;
    virtual void HoverExit() = 0;
};

} // namespace Logic::Interactive
