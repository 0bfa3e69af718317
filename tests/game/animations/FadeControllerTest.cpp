/*
 * Plays a FadeController on a caption with two child texts through simulated time, checking the
 * texts' alpha and whether the caption stays active. The fixture builds the caption and runs a
 * frame before a test body starts. The tests then call Fade or FadeStart and move the clock with
 * Run, so the times of successive Run calls add up.
 */
#include "engine/core/Time.h"
#include "game/animations/FadeController.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using game::FadeController;

namespace {
class Fader : public game::testing::MenuWorldTest {
protected:
    Fader() {
        RectTransform& caption = CreateUiElement(world, "GoldenGoalTxt", Canvas().transform(), {800, 200});
        title = &CreateUiText(world, "Title", caption, "GOL DE ORO", 72.f);
        sub = &CreateUiText(world, "Sub", caption, "¡EL PRÓXIMO GANA!", 40.f);
        fader = &caption.gameObject().AddComponent<FadeController>();
        Frames();
    }
    FadeController* fader = nullptr;
    Text* title = nullptr;
    Text* sub = nullptr;
};

TEST_F(Fader, FadeOutMakesTheTextsClearThenHidesTheElement) {
    EXPECT_EQ(fader->rectTransform.get(), AsRect(fader->transform()));
    fader->Fade(0.f);
    Run(0.1);
    EXPECT_NEAR(title->color.a, 0.5f, 0.1f);  // linear
    // 0.22 s in total: the texts are clear, but the hide comes at 0.3 s, so the element is still
    // active. The next run reaches 0.32 s.
    Run(0.12);
    EXPECT_FLOAT_EQ(title->color.a, 0.f);
    EXPECT_FLOAT_EQ(sub->color.a, 0.f);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    Run(0.1);
    EXPECT_FALSE(fader->gameObject().activeSelf());
}

TEST_F(Fader, FadeStartIsImmediateAndKeepsTheElementShown) {
    fader->FadeStart();
    EXPECT_FLOAT_EQ(title->color.a, 0.f);
    Run(1.0);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    fader->Fade(1.f);
    Run(0.25);
    EXPECT_FLOAT_EQ(title->color.a, 1.f);
    EXPECT_TRUE(fader->gameObject().activeSelf());
}

TEST_F(Fader, FadeInRightAfterAFadeOutIsNotHiddenByIt) {
    fader->Fade(0.f);
    Run(0.1);
    fader->Fade(1.f);
    // This ends 0.7 s after the fade-out began, so a hide left pending from it would have struck
    // by now.
    Run(0.6);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(title->color.a, 1.f);
}

TEST_F(Fader, HideWaitsOnGameTime) {
    Time::SetTimeScale(0.f);
    fader->Fade(0.f);
    Run(1.0);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    Time::SetTimeScale(1.f);
    Run(0.35);
    EXPECT_FALSE(fader->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fader->GetFadeInDelay(), 0.2f);
    EXPECT_FLOAT_EQ(fader->GetFadeOutDelay(), 0.3f);
}

}  // namespace
