// Item packs headless: the draw under its per-category limits, the full-team pack, and the packs
// screen's cards through an opening (the count lowered only after the animation, one opening at a time).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionServices.h"
#include "game/collection/PackManager.h"
#include "game/collection/PacksScreen.h"
#include "game/save/SavedKeys.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

/// Records what the reward screen was handed.
class RewardDouble final : public engine::Component, public RewardGiver {
    MM_COMPONENT(RewardDouble)
public:
    // One inner list for each GiveRewards call, so the outer size counts the openings that paid
    // out and an inner size counts the items of that opening.
    std::vector<std::vector<std::string>> given;
    void GiveRewards(std::span<const UnlockableObject* const> objects) override {
        // The ids are copied because a span does not own its elements and may not be read once the
        // call has returned.
        std::vector<std::string> ids;
        for (const UnlockableObject* o : objects) ids.push_back(o->id);
        given.push_back(std::move(ids));
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

// A function-local static lives until the process ends, so the pointers Pool collects can be kept
// by packs and teams and compared by address from one draw to the next. The four heads and four
// shirts are what the limit cases count on; b1 is neither.
const ObjectCatalogue& Objects() {
    static const ObjectCatalogue c = ObjectCatalogue::FromJson(R"({"objects":[
        {"id":"h1","category":"head","displayName":"Gorra","rareness":"common"},
        {"id":"h2","category":"head","displayName":"Casco","rareness":"rare"},
        {"id":"h3","category":"head","displayName":"Corona","rareness":"ultraRare"},
        {"id":"h4","category":"head","displayName":"Aureola","rareness":"special"},
        {"id":"s1","category":"chest","displayName":"Camiseta 1","rareness":"common"},
        {"id":"s2","category":"chest","displayName":"Camiseta 2","rareness":"common"},
        {"id":"s3","category":"chest","displayName":"Camiseta 3","rareness":"common"},
        {"id":"s4","category":"chest","displayName":"Camiseta 4","rareness":"common"},
        {"id":"b1","category":"foot","displayName":"Botas","rareness":"common"}]})");
    return c;
}

// Keeps the order of the ids, which matters for team outfits because they are compared element by
// element. The result of Find goes in unchecked, so pass only ids that Objects() defines.
std::vector<const UnlockableObject*> Pool(std::initializer_list<std::string_view> ids) {
    std::vector<const UnlockableObject*> out;
    for (std::string_view id : ids) out.push_back(Objects().Find(id));
    return out;
}

// Reads through every pointer, so the drawn list must hold no null. The cast brings the iterator
// difference type to the int the case table uses.
int CountOf(const std::vector<const UnlockableObject*>& drawn, ObjectCategory c) {
    return int(std::count_if(drawn.begin(), drawn.end(),
                             [c](const UnlockableObject* o) { return o->category == c; }));
}

class PackDrawTest : public testing::MenuWorldTest {
protected:
    // Each call makes a new object in the test's world, so one test can build several packs and
    // use them side by side. A limit of -1 stands for no limit, and 0 for none of that category.
    // The type is the same whatever the item count; a test that needs another type sets it
    // afterwards.
    PackScriptable& Pack(int items, std::initializer_list<std::string_view> pool, int headLimit,
                         int chestLimit) {
        GameObject& o = world.CreateGameObject("Pack");
        auto& p = o.AddComponent<PackScriptable>();
        p.type = PackType::wc3RandomItems;
        p.displayName = "Sobre";
        p.itemsPerPack = items;
        p.allItemsInPack = Pool(pool);
        p.headLimit = headLimit;
        p.chestLimit = chestLimit;
        return p;
    }
};

TEST_F(PackDrawTest, TheLimitsHoldOverManyDrawsAndNoObjectComesTwice) {
    struct Case {
        const char* what;
        int items, headLimit, chestLimit;
        int heads, shirts;  // in every draw: the sizes leave the draw no other way
    };
    // The expected counts follow from the pool of four heads and four shirts. With 5 items and a
    // head limit of 1, at most 4 shirts exist, so the only full draw is 1 + 4. With 8 items and no
    // limit the whole pool must come out, and two limits of 2 fill 4 items in one way only.
    // Changing the pool or a size means working these sums out again.
    const Case cases[] = {
        {"head limit 1: the second head pick becomes a shirt", 5, 1, -1, 1, 4},
        {"head limit 0: no head at all", 4, 0, -1, 0, 4},
        {"head limit -1: heads are never taken out", 8, -1, -1, 4, 4},
        {"both limited to 2", 4, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        PackScriptable& pack =
            Pack(c.items, {"h1", "h2", "h3", "h4", "s1", "s2", "s3", "s4"}, c.headLimit, c.chestLimit);
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            // Seeding before each draw makes it repeatable, so the seed printed by a failure is
            // enough to replay it.
            engine::Random::Seed(seed);
            const auto drawn = DrawPack(pack, {});
            ASSERT_EQ(int(drawn.size()), c.items) << c.what << " seed " << seed;
            EXPECT_EQ(CountOf(drawn, ObjectCategory::head), c.heads) << c.what << " seed " << seed;
            EXPECT_EQ(CountOf(drawn, ObjectCategory::chest), c.shirts) << c.what << " seed " << seed;
            // The set holds pointers, so an object drawn twice would make it smaller than the
            // list.
            EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), drawn.size()) << c.what;
        }
    }
}

TEST_F(PackDrawTest, APoolThatRunsDryStopsEarlyWithALine) {
    // After the first head the limit of 1 is used up and the pool has nothing but heads left, so a
    // draw of 3 ends with 1 item.
    PackScriptable& pack = Pack(3, {"h1", "h2", "h3"}, 1, 1);
    engine::LogCapture log;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        const auto drawn = DrawPack(pack, {});
        ASSERT_EQ(drawn.size(), 1u) << seed;
    }
    EXPECT_GE(log.ErrorCount(), 1);
    PackScriptable& empty = Pack(2, {}, 1, 1);
    EXPECT_TRUE(DrawPack(empty, {}).empty());
}

// Worked example: h1 is drawn first, then s1. The head check lets s1 pass since it is no head, the
// chest limit of 0 throws it out, and the redraw may land on h2. The draw then holds two heads
// under a head limit of 1.
TEST_F(PackDrawTest, APickReplacedAtALaterCheckKeepsItsHeadEvenPastTheHeadLimit) {
    // Two heads can only come out when a shirt pick is redrawn at the chest check and lands on a head:
    // the head check has already passed for that pick.
    PackScriptable& pack = Pack(2, {"h1", "h2", "s1"}, 1, 0);
    bool sawTwoHeads = false;
    // Which seed takes that path is not fixed, so the flag gathers over 200 seeds and one hit is
    // enough, while the ban on shirts is checked for each seed.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const auto drawn = DrawPack(pack, {});
        EXPECT_EQ(CountOf(drawn, ObjectCategory::chest), 0) << seed;
        sawTwoHeads = sawTwoHeads || CountOf(drawn, ObjectCategory::head) == 2;
    }
    EXPECT_TRUE(sawTwoHeads);
}

// The pack's own size and pool are set to mislead: it asks for 2 items out of h1 and s1, yet rojos
// must come out with all 3 of its items, b1 included.
TEST_F(PackDrawTest, TheFullTeamPackYieldsExactlyOneTeamsOutfitWhateverItsSize) {
    PackScriptable& pack = Pack(2, {"h1", "s1"}, 1, 1);
    pack.type = PackType::wcRandomFullTeam;
    const std::vector<TeamOutfit> teams{{"rojos", "Rojos", Pool({"h1", "s1", "b1"})},
                                        {"azules", "Azules", Pool({"h2", "s2"})}};
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        const auto drawn = DrawPack(pack, teams);
        // Compares whole vectors of pointers, so a mix of both teams, a missing piece or another
        // order fails.
        const bool isTeam = drawn == teams[0].items || drawn == teams[1].items;
        EXPECT_TRUE(isTeam) << seed;
        // The first item tells the teams apart, h1 for rojos and h2 for azules. The check for an
        // empty draw keeps a failed one from being indexed.
        if (!drawn.empty()) seen.insert(drawn[0]->id);
    }
    EXPECT_EQ(seen.size(), 2u);  // both teams come out
}

class PacksScreenTest : public testing::MenuWorldTest {
protected:
    // The saved keys are written before the screen is built, and the reward double is already on
    // the manager when BuildPacksScreen receives it. The root is then activated and one frame run,
    // so each test starts from a live screen.
    PacksScreenTest() {
        WriteFreshInstallationKeys();
        manager = &world.CreateGameObject("Manager");
        rewards = &manager->AddComponent<RewardDouble>();
        screen = BuildPacksScreen(world, Canvas().transform(), *manager);
        packs = screen.packs.get();
        screen.root->SetActive(true);
        Frames(1);
    }
    // Destroyed objects can stay under the holder until the world removes them. Leaving out those
    // marked for destruction keeps the count to live cards after the list is rebuilt.
    std::vector<GameObject*> Cards() const {
        std::vector<GameObject*> out;
        for (Transform* c : screen.holder->Children())
            if (!c->gameObject().IsPendingDestroy()) out.push_back(&c->gameObject());
        return out;
    }
    // Invokes the click event directly, with no pointer input. The ASSERT leaves only this helper,
    // so a card without its button fails here and the calling test runs on.
    void Press(GameObject& card) {
        Transform* btn = card.transform().Find("OpenBtn");
        ASSERT_NE(btn, nullptr);
        btn->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A handle on the saved number of packs of this type; it is const, yet Set and Get reach the
    // stored value. As a member it is initialised before the constructor's body writes the fresh
    // keys.
    const SecureInt key = savedKeys::Packs(PackType::wc1RandomItems);

    GameObject* manager = nullptr;
    RewardDouble* rewards = nullptr;
    PacksScreen screen;
    PackManager* packs = nullptr;
};

TEST_F(PacksScreenTest, TwoCardsThenOneOpenedLeavesOneCardAndTheCountFallsOnlyAfterTheAnimation) {
    key.Set(2);
    // The cards come from the saved count, one for each pack owned, so the key has to be set
    // before this call.
    packs->LoadPacksUI();
    Frames(1);
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    const Transform* quantity = cards[0]->transform().Find("QuantityTxt");
    ASSERT_NE(quantity, nullptr);
    // The number is the items inside the pack, not the packs owned, which are 2 here.
    EXPECT_EQ(quantity->gameObject().GetComponent<engine::Text>()->text, "1 OBJETOS");

    Press(*cards[0]);
    // Ten frames land inside the animation: the overlay is up, but the count is still 2 and
    // nothing has been given. The two seconds run further down outlast it.
    Frames(10);
    EXPECT_TRUE(screen.overlay->activeInHierarchy());
    EXPECT_EQ(key.Get(), 2) << "lowered before the animation ended";
    EXPECT_TRUE(rewards->given.empty());
    Run(2.0);
    EXPECT_FALSE(screen.overlay->activeInHierarchy());
    EXPECT_EQ(key.Get(), 1);
    ASSERT_EQ(rewards->given.size(), 1u);
    EXPECT_EQ(rewards->given[0].size(), 1u);
    Frames(1);
    EXPECT_EQ(Cards().size(), 1u);
}

TEST_F(PacksScreenTest, ASecondOpeningWhileOneRunsIsRefusedAndAPackAddedMeanwhileIsKept) {
    key.Set(2);
    packs->LoadPacksUI();
    Frames(1);
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    Press(*cards[0]);
    Frames(5);
    Press(*cards[1]);
    packs->AddPack(PackType::wc1RandomItems);  // a World Cup award while the first one opens
    Run(2.0);
    EXPECT_EQ(rewards->given.size(), 1u);
    // 2 owned, 1 added during the animation and 1 spent gives 2. An opening that wrote back a
    // count remembered from its start would leave 1 and lose the added pack.
    EXPECT_EQ(key.Get(), 2);
    Frames(1);
    EXPECT_EQ(Cards().size(), 2u);
}

TEST_F(PacksScreenTest, AStaleCardOrAnOpeningCutShortGrantsNothingAndKeepsThePack) {
    key.Set(1);
    packs->LoadPacksUI();
    Frames(1);
    GameObject* card = Cards().at(0);
    // The list is not reloaded after this, so the card built for one pack stays on screen with a
    // count of 0. Pressing it must neither give a reward nor take the count to -1.
    key.Set(0);  // spent elsewhere: the card is stale
    Press(*card);
    Run(2.0);
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_EQ(key.Get(), 0);

    key.Set(1);
    packs->LoadPacksUI();
    Frames(1);
    Press(*Cards().at(0));
    Frames(10);
    // Running on past the animation's length while the manager is inactive shows that the opening
    // neither finishes nor charges the pack.
    manager->SetActive(false);  // the menu left mid-animation
    Run(2.0);
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_EQ(key.Get(), 1);
    manager->SetActive(true);
    // Opening again after the manager is back shows that the interrupted run does not leave the
    // one-at-a-time guard set.
    packs->OpenPack(*packs->GetPackByPackType(PackType::wc1RandomItems));
    Run(2.0);
    EXPECT_EQ(rewards->given.size(), 1u);
    EXPECT_EQ(key.Get(), 0);
}

}  // namespace
}  // namespace game
