/*
 * Turns the stored nodes and links of a container into linked node objects. CreateNodeObjects has
 * to run before LinkNodeObjects, and SelectStartNode after both, since it depends on the created
 * nodes and on _linkFailed. Nodes find each other by GUID, through a linear search.
 */
#include "Dialogue/DialogueCreator.h"

#include "Dialogue/DialogueContainer.h"
#include "core/Debug.h"
#include "data/JsonPointer.h"

#include <fmt/format.h>

const DialogueCreator::NodeList& DialogueCreator::Create() {
    CreateNodeObjects();
    LinkNodeObjects();
    return _nodeObjects;
}

// Fresh nodes start without answers, and the failure flag is reset here only. Linking twice
// without this call in between would add every answer a second time.
void DialogueCreator::CreateNodeObjects() {
    _nodeObjects.clear();
    _linkFailed = false;
    if (!_container)
        return;
    for (const DialogueNodeData& node : _container->DialogueNodeData)
        _nodeObjects.push_back(std::make_shared<NodeObject>(node.GUID, node.Phrases));
}

bool DialogueCreator::LinkNodeObjects() {
    if (!_container)
        return true;
    // Walking the links in stored order for each node fixes the answer order: links A to B "Yes"
    // and A to C "No" give node A the answers Yes, No. A link whose BaseNodeGuid matches no node
    // adds nothing and is not reported here.
    for (const std::shared_ptr<NodeObject>& node : _nodeObjects) {
        const std::vector<NodeLinkData>& links = _container->NodeLinks;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].BaseNodeGuid != node->GUID)
                continue;
            NodeObject* next = FindByGUID(links[i].TargetNodeGuid);
            if (!next) {
                ReportLink(i, fmt::format("the answer '{}' leads to the node '{}', which does not exist",
                                          links[i].PortName, links[i].TargetNodeGuid));
                _linkFailed = true;
                // Goes on after a bad link so that the remaining ones are checked and logged too.
                continue;
            }
            node->Awnsers.push_back({links[i].PortName, links[i].Event(), next});
        }
    }
    return !_linkFailed;
}

// The pointer is not owning; it is valid as long as some list still holds the node.
NodeObject* DialogueCreator::FindByGUID(const std::string& guid) const {
    for (const std::shared_ptr<NodeObject>& node : _nodeObjects)
        if (node->GUID == guid)
            return node.get();
    return nullptr;
}

NodeObject* DialogueCreator::SelectStartNode() const {
    // A failed link has already been logged, so this returns null without a second message.
    if (!_container || _linkFailed)
        return nullptr;
    const std::vector<NodeLinkData>& links = _container->NodeLinks;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i].PortName != FirstNodePortName)
            continue;
        NodeObject* start = FindByGUID(links[i].TargetNodeGuid);
        if (!start)
            ReportLink(
                i, fmt::format("the entry link leads to the node '{}', which does not exist", links[i].TargetNodeGuid));
        // The first entry link decides, even when its target is missing; later "Next" links are
        // not tried.
        return start;
    }
    Engine::Debug::LogError(fmt::format("{}: the dialogue has no \"{}\" link, so it cannot start",
                                        _container->assetPath(), FirstNodePortName));
    return nullptr;
}

// Needs a container; both callers return early without one.
void DialogueCreator::ReportLink(std::size_t linkIndex, const std::string& problem) const {
    std::string pointer = Engine::JsonPointer::OfKey("NodeLinks");
    Engine::JsonPointer::AppendIndex(pointer, linkIndex);
    Engine::Debug::LogError(fmt::format("{} at {}: {}", _container->assetPath(), pointer, problem));
}
