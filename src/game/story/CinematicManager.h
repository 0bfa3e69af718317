#pragma once
// The cinematic player on "Manager" of "Main": comic-like panels joined by fades through black. Each
// panel sets its background picture (panning left or right, or still) and its character pictures,
// shows its message after messageDelay (game time), and on continue asks its question when it has
// one. A wrong answer shows its message, then repeats the panel, restarts the cinematic or goes on.
// After the last panel: the cinematic's match ("Playfield"), or back to the main menu.
//
// The first showing of the first panel opens from black; every other change (a repeated first panel
// too) fades to black and back.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/animations/NotCopied.h"
#include "game/story/CinematicCatalogue.h"

namespace engine {
class RectTransform;
}

namespace game {

class CinematicManager final : public engine::Component {
    MM_COMPONENT(CinematicManager)
public:
    engine::Ref<engine::GameObject> cinematicUI;
    engine::Ref<engine::Image> cinematicBackground;  // its rectangle pans
    engine::Ref<engine::Transform> imgItemsHolder;
    engine::Ref<engine::GameObject> imgItemTemplate;  // carries an Image
    engine::Ref<engine::GameObject> cinematicMessageBox;
    engine::Ref<engine::Text> cinematicMessage;
    engine::Ref<engine::GameObject> cinematicQuestionBox;  // › "QuestionTxt", "Answer1", "Answer2"
    engine::Ref<engine::GameObject> fader;
    engine::Ref<engine::Image> faderImg;       // the fader's own when unset
    float fadeInOutDuration = 1.f;             // seconds of one fade (in or out)
    engine::Ref<engine::GameObject> waScreen;  // › "MessageTxt" and a button
    engine::Ref<engine::Text> waMessage;
    engine::Ref<engine::Button> waContinueBtn;
    engine::Ref<engine::Text> questionTxt, answer1Txt, answer2Txt;  // found in the question box

    std::optional<CinematicScriptable> curCinematic;  // a copy: the question flags change while it plays
    int curPart = -1;                                 // index into curCinematic->parts
    bool playedFirstPart = false;
    engine::Vec2 initalScale{1.f, 1.f};
    engine::Vec2 initialPos{0.f, 0.f};
    float rightLimit = -135.f;
    float leftLimit = 135.f;

    /// A picture by the name the data files use (backgrounds and characters).
    std::function<engine::Sprite(std::string_view name)> pictureFor;
    /// The navigation's GoToMain (the menus sit above the story, so it is handed in as a call).
    std::function<void()> goToMain;

    void PlayCinematic(const CinematicScriptable& cinematic);
    /// The cinematic of that id of the shared catalogue; false (logged) when there is none.
    bool PlayCinematic(std::string_view cinematicId);
    /// The message box's continue button.
    void ContinueAction();
    /// The answer buttons: 0 the first, 1 the second.
    void AnswerSelected(int ans);
    void GoToNextPart();
    void RepeatCurrentPart();
    void RepeatCurrentCinematic();
    void EndCinematic();
    void GoToMatch();
    void ResetVariables() { playedFirstPart = false; }

    [[nodiscard]] const CinematicPart* CurrentPart() const;
    [[nodiscard]] bool IsFading() const;

    void Awake() override;
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void PlayCinematicPart(int index);
    void PlayAnimation(int index);
    void SetUpPanel(const CinematicPart& part);
    void PlaceBackground(const CinematicPart& part);
    void StartPan(const CinematicPart& part);
    void BlendFader(engine::Color target, float fraction);
    engine::Routine OpeningFade(int index, float secondsInBlack);
    engine::Routine Crossfade(int index);
    engine::Routine ShowMessageAfter(float seconds);
    engine::Routine MoveObjectOverTime(engine::Vec2 from, engine::Vec2 to, float seconds);
    [[nodiscard]] engine::RectTransform* Background() const;
    [[nodiscard]] engine::Image* FaderImage() const;

    NotCopied<engine::RoutineHandle> moveAnimation, cineAnim, ffb, messageRoutine;
};

}  // namespace game
