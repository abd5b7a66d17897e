#pragma once

#include <string>

class NodeObject;

/// One answer of a node: the button's text (also the name of the level event it raises) and where it leads.
struct Answer {
    std::string ButtonText;
    /// The level event the answer raises: the button text, or in a translated conversation the base language's.
    std::string EventName;
    /// Never null once built; owned by the creator's node list and valid until that list is rebuilt.
    NodeObject* Next = nullptr;
};
