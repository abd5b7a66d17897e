#pragma once

#include "Dialogue/NodeObject.h"

#include <memory>
#include <string>
#include <vector>

class DialogueContainer;

/// Builds the playable graph of one conversation: a node object per stored node, an answer per link that leaves a
/// node (in link order), and the start node that the first "Next" link leads to. A link to a node that does not
/// exist fails the build: it is logged with the file and the link's place, and there is then no start node.
class DialogueCreator {
public:
    using NodeList = std::vector<std::shared_ptr<NodeObject>>;

    /// The port of the entry link; the node it leads to starts the conversation.
    static constexpr const char* FirstNodePortName = "Next";

    /// `container` may be null: nothing is then built and there is no start node.
    explicit DialogueCreator(const DialogueContainer* container) : _container(container) {}

    /// CreateNodeObjects, LinkNodeObjects, and the node list. Calling it again rebuilds from scratch.
    const NodeList& Create();
    /// Empties the list, then makes one node object per stored node, in stored order.
    void CreateNodeObjects();
    /// Turns each link that leaves a node into an answer of every node of that GUID. False when a link leads
    /// nowhere.
    bool LinkNodeObjects();
    /// The first node object of that GUID, or null.
    NodeObject* FindByGUID(const std::string& guid) const;
    /// Where the conversation begins; null when there is no "Next" link, it leads nowhere, or linking failed.
    NodeObject* SelectStartNode() const;

    const NodeList& NodeObjects() const { return _nodeObjects; }

private:
    void ReportLink(std::size_t linkIndex, const std::string& problem) const;

    const DialogueContainer* _container;
    NodeList _nodeObjects;
    bool _linkFailed = false;
};
