/*
 * Walks navigation agents over levels made of boxes and checks their paths, arrival, stopping,
 * warping, disabling and debug lines. The tests share one course: lay out the level, place an
 * agent, set a destination, tick the world at a fixed step and compare the agent's feet with the
 * goal. An accepted destination is at first only pending and becomes a path on a later tick, so
 * waiting loops watch both states. Those loops are also capped, so an agent that never arrives
 * fails its test instead of hanging it.
 */
#include "engine/navigation/NavigationFixture.h"

#include "core/Time.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace Engine;

namespace {

// Adds up the straight pieces between neighbouring corners. Starting at index 1 makes an empty
// list or a single corner give 0.
float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

class NavMeshAgents : public NavigationFixture {};

} // namespace

TEST_F(NavMeshAgents, PathAndWalkGoRoundTheWall) {
    FloorAndWall();
    const glm::vec3 start{-4, 0, -5}, goal{-4, 0, 5};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(navigation->CalculatePath(start, goal, corners));
    // Round the wall's free end at x = 6: corners near it, and far longer than the 10 m straight line.
    float furthestEast = -100.0f;
    for (const glm::vec3& corner : corners)
        furthestEast = std::max(furthestEast, corner.x);
    EXPECT_GT(furthestEast, 6.0f);
    // From x = -4, z = -5 to the wall's end at (6, 0) is about 11.2 m, and as much again to the
    // goal, so the way round is at least 22.4 m; 20 leaves a margin.
    EXPECT_GT(PathLength(corners), 20.0f);

    NavMeshAgent& agent = Agent("Walker", start);
    ASSERT_TRUE(agent.SetDestination(goal));
    glm::vec3 before = Feet(agent);
    int frames = 0;
    // The pending state has to keep the loop going, because the path exists only after a tick. The
    // cap is 1800 frames, 30 seconds of world time.
    while (frames++ < 60 * 30 && (agent.pathPending() || agent.hasPath())) {
        world.Tick(FRAME);
        const glm::vec3 now = Feet(agent);
        // Crossing z = 0 happens only past the wall's end.
        if ((before.z < 0.0f) != (now.z < 0.0f)) {
            SCOPED_TRACE(frames);
            EXPECT_GT(now.x, 6.0f);
        }
        before = now;
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(Flat(Feet(agent), goal), 0.2f);
    EXPECT_NEAR(Feet(agent).y, 0.0f, 0.1f);
}

TEST_F(NavMeshAgents, RemainingDistanceShrinksAsTheAgentWalks) {
    FloorAndWall();
    const glm::vec3 start{-4, 0, -5}, goal{-4, 0, 5};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(navigation->CalculatePath(start, goal, corners));
    NavMeshAgent& agent = Agent("Walker", start);
    EXPECT_EQ(agent.remainingDistance(), 0.0f); // no destination yet
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.pathPending());
    // While the path is pending its length is unknown. Infinity keeps a caller that compares the
    // distance with a small limit from taking the agent as arrived.
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    world.Tick(FRAME);
    ASSERT_TRUE(agent.hasPath());
    // The agent has walked for one frame only, so its distance still matches the path computed
    // from the same start.
    EXPECT_NEAR(agent.remainingDistance(), PathLength(corners), 0.5f);

    // Polled every half second as the enemy's routines do: each poll finds less road ahead than the last, and
    // the road ahead is never shorter than the straight line to the goal.
    float previous = agent.remainingDistance();
    int polls = 0;
    while (agent.hasPath() && polls < 60) {
        for (int i = 0; i < 30; ++i)
            world.Tick(FRAME);
        // Arrival can fall in the middle of a half second, where the distance may shrink by less
        // than the check below demands, so that last piece is left out.
        if (!agent.hasPath())
            break;
        SCOPED_TRACE(polls);
        const float remaining = agent.remainingDistance();
        // Half a metre in half a second: the agent must average more than 1 m/s towards the goal,
        // also while it starts and rounds the wall.
        EXPECT_LT(remaining, previous - 0.5f);
        EXPECT_GE(remaining + 0.05f, glm::distance(Feet(agent), agent.destination()));
        previous = remaining;
        ++polls;
    }
    // Makes sure the checks inside the loop really ran, at least five times.
    EXPECT_GT(polls, 4);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.2f);
}

TEST_F(NavMeshAgents, DestinationsNoPathLeadsToAreRefusedWithAWarning) {
    Floor();
    // A closed pen: its floor is mesh, but nothing leads in.
    Box("PenNorth", {6, 1, 8}, {4.4f, 2, 0.4f});
    // Each wall is 4.4 m long and spans 3.8 to 8.2, so neighbours overlap at the corners and leave
    // no gap. The floor shut in runs from 4.2 to 7.8 on both axes, with the first target at its
    // centre.
    Box("PenSouth", {6, 1, 4}, {4.4f, 2, 0.4f});
    Box("PenWest", {4, 1, 6}, {0.4f, 2, 4.4f});
    Box("PenEast", {8, 1, 6}, {0.4f, 2, 4.4f});
    struct Case {
        const char* name;
        glm::vec3 target;
        const char* warning;
    };
    const Case cases[] = {
        {"inside the closed pen", {6, 0, 6}, "no path leads there"},
        {"far from any floor", {500, 0, 500}, "no navigation mesh near it"},
    };
    NavMeshAgent& agent = Agent("Walker", {-5, 0, -5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(agent.SetDestination(c.target));
        EXPECT_TRUE(log.HasWarning(c.warning));
        EXPECT_FALSE(agent.hasPath());
        EXPECT_FALSE(agent.pathPending());
        // A refused destination reads as infinitely far, unlike an agent that was never given one,
        // which reports 0.
        EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
        for (int i = 0; i < 60; ++i)
            world.Tick(FRAME);
        EXPECT_LT(Flat(Feet(agent), {-5, 0, -5}), 0.01f);
        // Asked again at the next poll: refused again, without another warning.
        log.Clear();
        EXPECT_FALSE(agent.SetDestination(c.target));
        EXPECT_FALSE(log.HasWarning(c.warning));
        agent.ResetPath();
    }
    // A point off the mesh but near it (inside a wall, above the floor) is reached at the mesh's nearest point.
    ASSERT_TRUE(agent.SetDestination({6, 1.0f, 3.9f}));
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.1f);
    // The target lies inside the pen's south wall, 0.1 m from its outer face at z = 3.8 and 0.3 m
    // from the inner one, so the nearest mesh is outside the pen, where the agent can go. The mesh
    // ends an agent's radius short of the face; 0.1 is tolerance.
    EXPECT_LT(agent.destination().z, 3.8f - navigation->settings().agentRadius + 0.1f);
    WalkUntilArrived(agent);
    EXPECT_LT(Flat(Feet(agent), agent.destination()), 0.2f);
}

TEST_F(NavMeshAgents, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
    FloorAndWall();
    NavMeshAgent& agent = Agent("Walker", {-4, 0.8f, -5});
    // Enabling put it on the floor below.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(Feet(agent).y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.SetDestination({-4, 0, 5}));
    // Gives the agent a path under way, which the warp then has to drop.
    world.Tick(FRAME);

    ASSERT_TRUE(agent.Warp({3, 0.5f, 3}));
    EXPECT_LT(Flat(Feet(agent), {3, 0, 3}), 0.01f);
    EXPECT_NEAR(Feet(agent).y, 0.0f, 0.1f);
    EXPECT_FALSE(agent.hasPath());
    // Half a second of ticks: a path that survived the warp would carry the agent away from its
    // new place.
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);
    EXPECT_LT(Flat(Feet(agent), {3, 0, 3}), 0.01f);
}

TEST_F(NavMeshAgents, ADisabledAgentLeavesTheCrowdAndEnablingPutsItWhereItWasMoved) {
    FloorAndWall();
    NavMeshAgent& agent = Agent("Walker", {-4, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-4, 0, 5}));
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);

    // The enemy's reset: agent off, object moved, agent on.
    agent.SetEnabled(false);
    // This is the test's only agent, so the count falls to zero as soon as it is disabled, without
    // a tick.
    EXPECT_EQ(navigation->agentCount(), 0u);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    agent.transform().SetPosition({2, 0.6f, -7});
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(Feet(agent), glm::vec3(2, 0.6f, -7)); // nothing moves a disabled agent's object

    // Enabling takes the object's present position: x and z stay, and the height goes from 0.6
    // down to the floor. The old destination does not come back, so a new one is set below.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Flat(Feet(agent), {2, 0, -7}), 0.01f);
    EXPECT_NEAR(Feet(agent).y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.SetDestination({2, 0, -3}));
    WalkUntilArrived(agent);
    EXPECT_LT(Flat(Feet(agent), {2, 0, -3}), 0.2f);
}

TEST_F(NavMeshAgents, AnAgentStopsWithinItsStoppingDistance) {
    Floor();
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    const Case cases[] = {{0.0f, true}, {0.5f, true}, {2.0f, true}, {2.0f, false}};
    const glm::vec3 goal{0, 0, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance << ", braking " << c.autoBraking);
        NavMeshAgent& agent = Agent("Walker", {0, 0, -7});
        agent.SetStoppingDistance(c.stoppingDistance);
        agent.SetAutoBraking(c.autoBraking);
        ASSERT_TRUE(agent.SetDestination(goal));
        WalkUntilArrived(agent);
        EXPECT_FALSE(agent.hasPath());
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 0.05f); // counted as arrived where it stopped
        // Two more seconds let the agent come to rest, since one without braking still runs on
        // after its path has ended.
        for (int i = 0; i < 120; ++i)
            world.Tick(FRAME);
        const float left = Flat(Feet(agent), goal);
        EXPECT_LT(glm::length(agent.velocity()), 0.05f);
        // A braking agent stops at the stopping point; one that runs on at full speed stops past it, never at the
        // goal itself.
        if (c.autoBraking) {
            EXPECT_NEAR(left, c.stoppingDistance, 0.15f);
        } else {
            EXPECT_LT(left, c.stoppingDistance);
        }
        // With a stopping distance of 0 the agent may stand on the goal itself, so the bound is
        // -1, which no distance can fail. Otherwise at least 0.1 m must be left.
        EXPECT_GT(left, c.stoppingDistance > 0.0f ? 0.1f : -1.0f);
        // Each case places a new agent at the same start; the previous one would otherwise still
        // stand near the goal.
        world.DestroyImmediate(agent.gameObject());
    }
}

TEST_F(NavMeshAgents, AnAgentTurnsTowardsWhereItGoesAtItsAngularSpeed) {
    Floor();
    NavMeshAgent& agent = Agent("Walker", {0, 0, 0});
    agent.SetAngularSpeed(90.0f);
    // Facing +Z, sent along +X: a quarter turn at 90 degrees a second takes about a second.
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    float previousTurn = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Tick(FRAME);
        const glm::vec3 forward = agent.transform().forward();
        // The turn away from +Z towards +X: 0 at the start, 90 when the agent faces its goal.
        const float turn = glm::degrees(std::atan2(forward.x, forward.z));
        // At 60 frames a second this allows 1.5 degrees a frame, plus a little for rounding.
        EXPECT_LE(turn - previousTurn, 90.0f * FRAME + 0.01f);
        previousTurn = turn;
    }
    // Half a second at 90 degrees a second is 45 degrees; the bounds leave 15 on either side.
    EXPECT_GT(previousTurn, 30.0f);
    EXPECT_LT(previousTurn, 60.0f);
    for (int i = 0; i < 60; ++i)
        world.Tick(FRAME);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 0.01f);
}

TEST_F(NavMeshAgents, APausedGameHoldsEveryAgent) {
    Floor();
    NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // Turns the destination into a path first, so that the pause has a walk to hold.
    world.Tick(FRAME);
    const glm::vec3 held = Feet(agent);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);
    // The time scale is static and would stay at zero for later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Feet(agent), held);
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshAgents, AStoppedAgentKeepsItsPathAndWalksOnWhenLetGo) {
    Floor();
    NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);
    agent.SetIsStopped(true);
    // Gives the agent a second to slow down before its position is noted; stopping need not be
    // instant.
    for (int i = 0; i < 60; ++i)
        world.Tick(FRAME);
    const glm::vec3 held = Feet(agent);
    for (int i = 0; i < 30; ++i)
        world.Tick(FRAME);
    EXPECT_LT(glm::distance(Feet(agent), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());

    // No new destination is set: the agent must walk on along the path it kept.
    agent.SetIsStopped(false);
    WalkUntilArrived(agent);
    EXPECT_LT(Flat(Feet(agent), {0, 0, 5}), 0.2f);
}

TEST_F(NavMeshAgents, DebugLinesOutlineTheMeshAndFollowEachPath) {
    FloorAndWall();
    NavMeshAgent& agent = Agent("Walker", {-4, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-4, 0, 5}));
    world.Tick(FRAME);
    // Read after the tick that made the path and with no tick before the debug lines are fetched,
    // so both describe the same moment.
    const std::vector<glm::vec3> corners = agent.PathCorners();
    ASSERT_GE(corners.size(), 3u);

    int boundaries = 0;
    std::vector<NavDebugLine> path;
    for (const NavDebugLine& line : navigation->DebugLines()) {
        if (line.kind == NavDebugLine::Kind::MeshBoundary)
            ++boundaries;
        if (line.kind == NavDebugLine::Kind::AgentPath)
            path.push_back(line);
    }
    // The outline: the floor's edge and the wall's, at least eight edges.
    EXPECT_GE(boundaries, 8);
    // One line joins each pair of neighbouring corners, so 3 corners give 2 lines. The count holds
    // because this agent is the only one in the world.
    ASSERT_EQ(path.size(), corners.size() - 1);
    EXPECT_LT(glm::distance(path.front().from, Feet(agent)), 0.05f);
    EXPECT_LT(glm::distance(path.back().to, agent.destination()), 0.05f);
}
