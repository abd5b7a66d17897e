/*
 * Builds dialogue graphs from small hand-made containers and checks how links and nodes become
 * node objects with answers. Create turns each stored node into an object and the links into its
 * answers; SelectStartNode and FindByGUID then look into that result, so they are called after it.
 * The first link whose port is "Next" picks the start node, and other links become answers of the
 * node they leave. Broken links are logged with their place and leave no start node.
 */
#include "Dialogue/DialogueCreator.h"
#include "Dialogue/DialogueContainer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// A container made in code: links as (from, port, to), nodes by GUID (each with an empty phrase list).
std::unique_ptr<DialogueContainer> MakeContainer(const std::vector<NodeLinkData>& links,
                                                 const std::vector<std::string>& nodes) {
    auto container = std::make_unique<DialogueContainer>();
    // The path is what the logged errors begin with, so the failure cases further down depend on
    // this exact text.
    container->SetAssetPath("dialogues/test.json");
    container->NodeLinks = links;
    for (const std::string& guid : nodes) {
        DialogueNodeData node;
        node.GUID = guid;
        container->DialogueNodeData.push_back(node);
    }
    return container;
}

std::vector<std::string> AnswerTexts(const NodeObject& node) {
    std::vector<std::string> texts;
    for (const Answer& answer : node.Awnsers)
        texts.push_back(answer.ButtonText);
    return texts;
}

} // namespace

TEST(DialogueGraph, TheFirstNextLinkPicksTheStartAndLinkOrderIsAnswerOrder) {
    // The entry link stands second on purpose: the start is found by its port and not by its
    // position. B's links are first and third, which gives the answers "No", "Yes" in that order.
    const auto container =
        MakeContainer({{"B", "No", "C"}, {"entry", "Next", "B"}, {"B", "Yes", "D"}}, {"A", "B", "C", "D"});
    // The creator gets a plain pointer, so the container is declared first and outlives it.
    DialogueCreator creator(container.get());
    creator.Create();
    NodeObject* start = creator.SelectStartNode();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GUID, "B");
    EXPECT_EQ(AnswerTexts(*start), (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(start->Awnsers[0].Next, creator.FindByGUID("C"));
    EXPECT_EQ(start->Awnsers[1].Next, creator.FindByGUID("D"));
    EXPECT_TRUE(creator.FindByGUID("A")->Awnsers.empty()) << "a node no link reaches is built, with no answers";
    EXPECT_EQ(creator.NodeObjects().size(), 4u);
}

TEST(DialogueGraph, RepeatedPortsAndAnInnerNextLinkAreAnswersLikeAnyOther) {
    const auto container = MakeContainer(
        {{"entry", "Next", "A"}, {"A", "Go", "B"}, {"A", "Go", "C"}, {"B", "Next", "C"}}, {"A", "B", "C"});
    DialogueCreator creator(container.get());
    creator.Create();
    // Two links from the same port stay two answers, leading to B and to C; they are not merged by
    // their text.
    EXPECT_EQ(AnswerTexts(*creator.FindByGUID("A")), (std::vector<std::string>{"Go", "Go"}));
    // Only the first "Next" link is the entry. This later one is an ordinary answer of B, so link
    // order decides which role a "Next" port plays.
    EXPECT_EQ(AnswerTexts(*creator.FindByGUID("B")), (std::vector<std::string>{"Next"}));
    EXPECT_EQ(creator.SelectStartNode()->GUID, "A") << "the inner Next link comes after the entry link";
}

TEST(DialogueGraph, ANodeSharesItsStoredPhraseListEvenWhenItIsEmpty) {
    const auto container = MakeContainer({{"entry", "Next", "A"}}, {"A"});
    DialogueCreator creator(container.get());
    creator.Create();
    const NodeObject* start = creator.SelectStartNode();
    ASSERT_NE(start, nullptr);
    // The pointers are compared, not the contents: the node refers to the container's own list and
    // holds no copy, so a change to one shows in the other.
    EXPECT_EQ(start->Phrases.get(), container->DialogueNodeData[0].Phrases.get());
    EXPECT_TRUE(start->Phrases->empty());
    EXPECT_TRUE(start->Awnsers.empty()) << "a node without answers ends the conversation";
}

TEST(DialogueGraph, BuildingAgainStartsFromScratch) {
    const auto container = MakeContainer({{"entry", "Next", "A"}, {"A", "Yes", "B"}}, {"A", "B"});
    DialogueCreator creator(container.get());
    creator.Create();
    // The second call replaces the first result: two nodes and not four, and "Yes" once and not
    // twice.
    const DialogueCreator::NodeList& nodes = creator.Create();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(AnswerTexts(*nodes[0]), (std::vector<std::string>{"Yes"}));
    EXPECT_EQ(nodes[0]->Awnsers[0].Next, nodes[1].get()) << "answers lead into the new list";
}

TEST(DialogueGraph, ARepeatedGuidIsFoundFirstButCollectsTheAnswersOfEveryCopy) {
    const auto container = MakeContainer({{"entry", "Next", "A"}, {"A", "Yes", "B"}}, {"A", "A", "B"});
    DialogueCreator creator(container.get());
    const DialogueCreator::NodeList& nodes = creator.Create();
    // Nodes keep the stored order A, A, B, so index 0 and 1 are the two copies. A lookup returns
    // the first, yet the link from A gives its answer to both.
    EXPECT_EQ(creator.FindByGUID("A"), nodes[0].get());
    EXPECT_EQ(AnswerTexts(*nodes[0]), (std::vector<std::string>{"Yes"}));
    EXPECT_EQ(AnswerTexts(*nodes[1]), (std::vector<std::string>{"Yes"}));
}

TEST(DialogueGraph, ALinkToNowhereOrNoEntryLinkLeavesNoStartNodeAndSaysWhere) {
    struct Case {
        const char* name;
        std::vector<NodeLinkData> links;
        const char* logged;
    };
    // The number in a logged place is the link's index from zero, so /NodeLinks/1 is the second
    // link. In the first case the entry link itself is good, and one bad answer is still enough to
    // leave the dialogue without a start.
    const std::vector<Case> cases = {
        {"an answer to a missing node",
         {{"entry", "Next", "A"}, {"A", "Yes", "Z"}},
         "dialogues/test.json at /NodeLinks/1: the answer 'Yes' leads to the node 'Z'"},
        {"an entry link to a missing node",
         {{"entry", "Next", "Z"}},
         "dialogues/test.json at /NodeLinks/0: the entry link leads to the node 'Z'"},
        {"no entry link", {{"A", "Yes", "A"}}, "dialogues/test.json: the dialogue has no \"Next\" link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before Create, so that it hears the errors of this build and
        // none from the case before.
        LogCapture log;
        const auto container = MakeContainer(c.links, {"A"});
        DialogueCreator creator(container.get());
        creator.Create();
        EXPECT_EQ(creator.SelectStartNode(), nullptr);
        EXPECT_TRUE(log.HasError(c.logged));
        // Holds after a failed build too: an answer whose target is missing is not left in a node
        // with a null Next.
        for (const std::shared_ptr<NodeObject>& node : creator.NodeObjects())
            for (const Answer& answer : node->Awnsers)
                EXPECT_NE(answer.Next, nullptr) << "an answer always leads somewhere";
    }
}

TEST(DialogueGraph, WithoutAContainerNothingIsBuiltAndNothingComplains) {
    LogCapture log;
    // A null container is accepted in silence, unlike a container without a "Next" link, which
    // logs an error.
    DialogueCreator creator(nullptr);
    EXPECT_TRUE(creator.Create().empty());
    EXPECT_EQ(creator.SelectStartNode(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}
