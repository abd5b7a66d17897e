#pragma once

/// The common root of the phrase kinds a dialogue node holds; a phrase keeps its concrete kind when loaded.
class NodeData {
public:
    virtual ~NodeData() = default;
};
