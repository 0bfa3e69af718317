/*
 * Checks child order, reparenting and the change stamps that let a reader notice a moved
 * transform. A stamp grows on a write to the transform itself or to its parent, so comparing it
 * with a remembered value is enough to detect movement.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "CoreFixture.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

using namespace engine::test;

class TransformTest : public test::WorldFixture {};

TEST_F(TransformTest, SiblingOrderAndReparenting) {
    auto& p = world.CreateGameObject("P");
    auto& a = world.CreateGameObject("a", &p.transform());
    auto& b = world.CreateGameObject("b", &p.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    p.transform().SetPosition({5, 0, 0});
    p.transform().SetLocalScale({2, 2, 2});
    a.transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies before its position: 5 + 2 * 1 = 7.
    EXPECT_NEAR(a.transform().position().x, 7.f, 1e-5f);
    // Passing true keeps the world pose, so the position stays at 7 and the parent's scale of 2
    // moves into the local scale.
    a.transform().SetParent(nullptr, true);
    EXPECT_NEAR(a.transform().position().x, 7.f, 1e-5f);
    EXPECT_NEAR(a.transform().localScale().x, 2.f, 1e-5f);
}

TEST_F(TransformTest, ChangeStampMovesOnEveryWriteReadOrNotAndFollowsAncestors) {
    auto& p = world.CreateGameObject("P");
    auto& c = world.CreateGameObject("c", &p.transform());
    const uint64_t seen = c.transform().changeStamp();
    p.transform().SetPosition({1, 0, 0});  // nobody reads a matrix between these writes
    const uint64_t afterFirst = c.transform().changeStamp();
    EXPECT_GT(afterFirst, seen);
    const uint64_t parentSeen = p.transform().changeStamp();
    // A second write without a read in between must still raise both stamps, or a reader that
    // remembered afterFirst would miss it.
    p.transform().SetPosition({2, 0, 0});
    EXPECT_GT(p.transform().changeStamp(), parentSeen);
    EXPECT_GT(c.transform().changeStamp(), afterFirst);
    const uint64_t any = Transform::AnyChangeStamp();
    c.transform().SetLocalPosition({0, 1, 0});
    EXPECT_GT(Transform::AnyChangeStamp(), any);
    EXPECT_NEAR(c.transform().position().x, 2.f, 1e-6f);
}

}  // namespace
