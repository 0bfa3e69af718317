// The post-match dispatch in "Main": by match type to the mode that started the match, then the
// carrier goes; without a carrier nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeepThisObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/MatchSummary.h"
#include "game/menus/PostMatchManager.h"

namespace game::test {
namespace {

/// Stands for the stories, the World Cup and the season map on "Manager".
class Receivers : public engine::Component,
                  public StoryMatchReceiver,
                  public WorldCupMatchReceiver,
                  public SeasonMapMatchReceiver {
    MM_COMPONENT(Receivers)
public:
    // One entry per call, prefixed by the overload that ran. Comparing the whole list therefore
    // also catches an extra call to the wrong receiver.
    std::vector<std::string> calls;
    void OnMatchEnded(MatchResult r, const std::string& winner, const std::string& storyId) override {
        calls.push_back("story " + std::to_string(int(r)) + " " + winner + " " + storyId);
    }
    void OnMatchEnded(MatchResult r, const std::string& winner) override {
        calls.push_back("cup " + std::to_string(int(r)) + " " + winner);
    }
    void OnMatchEnded(MatchResult r, const std::string& winner, int p, int q) override {
        calls.push_back("map " + std::to_string(int(r)) + " " + winner + " " + std::to_string(p) + "-" +
                        std::to_string(q));
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class PostMatchManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Runs when the scene is loaded, not here, so a test can still clear withReceivers in its
        // body. Each load creates a fresh Receivers with an empty list.
        world.RegisterScene("Main", [this](engine::World& w) {
            engine::GameObject& m = w.CreateGameObject("Manager");
            m.tag = "Manager";
            if (withReceivers) m.AddComponent<Receivers>();
            m.AddComponent<PostMatchManager>();
        });
    }
    // Must run before EnterMain. KeepThisObject carries the summary through the scene load, which
    // is where the manager can find it.
    void LeaveMatch(MatchType type, const std::string& storyId = "") {
        engine::GameObject& c = world.CreateGameObject("MatchSummary");
        c.AddComponent<engine::KeepThisObject>();
        auto& s = c.AddComponent<MatchSummary>();
        s.matchType = type;
        s.storyId = storyId;
        s.result = MatchResult::rivalWon;
        s.winner = "ai";
        s.playerGoals = 1;
        s.rivalGoals = 3;
    }
    // The single step after the load gives the new components their first frame. An empty list
    // means either no call or no Receivers, so callers that care must check further.
    std::vector<std::string> EnterMain() {
        world.LoadSceneNow("Main");
        world.Step(1.0 / 60.0);
        engine::GameObject* m = world.Find("Manager");
        auto* r = m ? m->GetComponent<Receivers>() : nullptr;
        return r ? r->calls : std::vector<std::string>{};
    }

    engine::World world;
    bool withReceivers = true;
};

TEST_F(PostMatchManagerTest, EachModeGetsItsOwnOutcomeAndTheCarrierGoes) {
    const struct {
        MatchType type;
        const char* storyId;
        std::vector<std::string> expected;
    } cases[] = {
        {MatchType::storyMatch, "story_2", {"story 1 ai story_2"}},
        {MatchType::storyMatch, "", {}},  // a story match without its story is nobody's
        {MatchType::worldCup, "", {"cup 1 ai"}},
        {MatchType::storyModeMatch, "7", {"map 1 ai 1-3"}},
        {MatchType::quickMatch, "", {}},
        {MatchType::undefined, "", {}},
    };
    // All cases share one world, so the check that the carrier is gone also proves that the next
    // case starts with just its own. In the expected texts 1 is rivalWon as a number, and 1-3 puts
    // the player's goals first.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        LeaveMatch(c.type, c.storyId);
        EXPECT_EQ(EnterMain(), c.expected);
        EXPECT_EQ(world.Find("MatchSummary"), nullptr);
    }
}

TEST_F(PostMatchManagerTest, WithoutASummaryNothingChanges) {
    EXPECT_TRUE(EnterMain().empty());
    EXPECT_EQ(world.Find("MatchSummary"), nullptr);
    // Rules out a false pass: the list would also be empty if the scene had not been built.
    EXPECT_NE(world.Find("Manager"), nullptr);
}

TEST_F(PostMatchManagerTest, MissingReceiversAreFineAndTheSummaryStillGoes) {
    withReceivers = false;
    // A type that does reach a receiver in the table above, so here the missing receiver is what
    // stops the call.
    LeaveMatch(MatchType::storyModeMatch, "3");
    EnterMain();
    EXPECT_EQ(world.Find("MatchSummary"), nullptr);
}

}  // namespace
}  // namespace game::test
