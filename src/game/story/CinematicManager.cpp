/*
 * Plays a cinematic as a chain of parts. PlayCinematic copies the definition into curCinematic,
 * and PlayCinematicPart starts two routines side by side for the part at curPart: one changes the
 * picture behind the fader and then pans it, the other waits and opens the message box. From there
 * the buttons drive it: ContinueAction and AnswerSelected ask, repeat or move on, and a part shown
 * again goes back through PlayCinematicPart. When GoToNextPart runs past the last part,
 * EndCinematic starts the match or returns to the menu.
 */
#include "game/story/CinematicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchStart.h"
#include "game/match/RivalCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Enlarges the background for pans so that shifting it does not bare an edge. A centred picture
// 1080 units wide grows by 135 on each side, which is the size of the default pan limits.
constexpr engine::Vec2 kPanScale{1.25f, 1.25f};

// Clamps t, so a fraction past 1 stops at b instead of overshooting. From alpha 1 to alpha 0, t =
// 0.25 gives 0.75.
engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The path may name the text itself or an object that holds it further down: the object found is
// tried first, then its children. A missing box or path gives null, which the code that fills the
// labels tests for.
engine::Text* TextUnder(engine::GameObject* box, std::string_view path) {
    if (!box) return nullptr;
    engine::Transform* t = box->transform().Find(path);
    if (!t) return nullptr;
    if (auto* text = t->gameObject().GetComponent<engine::Text>()) return text;
    return t->gameObject().GetComponentInChildren<engine::Text>(true);
}

}  // namespace

// The message delay and the fades count game time, so a time scale left over from before would
// stretch or stall them. References already set are kept; just the unset ones are looked up by
// name.
void CinematicManager::Awake() {
    engine::Time::SetTimeScale(1.f);
    if (waScreen) {
        if (!waMessage) waMessage = TextUnder(waScreen.get(), "MessageTxt");
        if (!waContinueBtn) waContinueBtn = waScreen->GetComponentInChildren<engine::Button>(true);
    }
    if (cinematicQuestionBox) {
        if (!questionTxt) questionTxt = TextUnder(cinematicQuestionBox.get(), "QuestionTxt");
        if (!answer1Txt) answer1Txt = TextUnder(cinematicQuestionBox.get(), "Answer1");
        if (!answer2Txt) answer2Txt = TextUnder(cinematicQuestionBox.get(), "Answer2");
    }
}

// Pans move the background, so its resting position is noted here for parts without animation.
// PlaceBackground goes back to it.
void CinematicManager::Start() {
    if (!faderImg && fader) faderImg = fader->GetComponent<engine::Image>();
    if (engine::RectTransform* bg = Background()) initialPos = bg->anchoredPosition();
}

engine::RectTransform* CinematicManager::Background() const {
    return cinematicBackground ? dynamic_cast<engine::RectTransform*>(&cinematicBackground->transform())
                               : nullptr;
}

// Falls back to the fader's own component on each call, so it also works before Start has filled
// faderImg.
engine::Image* CinematicManager::FaderImage() const {
    if (faderImg) return faderImg.get();
    return fader ? fader->GetComponent<engine::Image>() : nullptr;
}

// Null without a cinematic or while curPart is outside the list, as with the -1 set before the
// first part. The pointer leads into curCinematic and goes stale once PlayCinematic replaces that
// copy, so don't keep it across a co_await.
const CinematicPart* CinematicManager::CurrentPart() const {
    if (!curCinematic || curPart < 0 || curPart >= int(curCinematic->parts.size())) return nullptr;
    return &curCinematic->parts[std::size_t(curPart)];
}

// Covers the opening fade and the crossfade. A running pan or a pending message does not count as
// fading.
bool CinematicManager::IsFading() const { return ffb->IsRunning() || cineAnim->IsRunning(); }

// [SECTION] playing

bool CinematicManager::PlayCinematic(std::string_view cinematicId) {
    const CinematicScriptable* c = CinematicCatalogue::Shared().Find(cinematicId);
    if (c == nullptr) {
        engine::Log::Error("Cinematics: no cinematic '", cinematicId, "' in ", CinematicCatalogue::kFile,
                           "; not played");
        return false;
    }
    PlayCinematic(*c);
    return true;
}

// playedFirstPart is not reset here but in EndCinematic and ResetVariables. A cinematic without
// parts goes straight to its end, which still starts its match if it has one.
void CinematicManager::PlayCinematic(const CinematicScriptable& cinematic) {
    curCinematic = cinematic;
    curPart = -1;
    if (curCinematic->parts.empty()) {
        EndCinematic();
        return;
    }
    PlayCinematicPart(0);
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayCinematicMusic();
}

// The index must be valid: CurrentPart() is dereferenced below without a test, so callers check
// the range first. curPart has to be set before anything else, because the message routine finds
// its part through it.
void CinematicManager::PlayCinematicPart(int index) {
    curPart = index;
    if (waScreen) waScreen->SetActive(false);
    if (cinematicMessageBox) cinematicMessageBox->SetActive(false);
    if (cinematicQuestionBox) cinematicQuestionBox->SetActive(false);
    PlayAnimation(index);
    // A message still waiting from the part before would read the new curPart when it wakes, and
    // so show the new message ahead of its own delay.
    StopRoutine(*messageRoutine);
    messageRoutine = StartRoutine(ShowMessageAfter(CurrentPart()->messageDelay));
    if (cinematicUI) cinematicUI->SetActive(true);
}

void CinematicManager::PlayAnimation(int index) {
    // The flag, not the index alone, picks the fade: part 0 opens from black once, and a repeat of
    // part 0 takes the crossfade. EndCinematic clears the flag so that the next cinematic opens
    // from black again.
    if (index == 0 && !playedFirstPart) {
        playedFirstPart = true;
        StopRoutine(*ffb);
        if (fader) fader->SetActive(true);
        ffb = StartRoutine(OpeningFade(index, 0.f));
    } else {
        StopRoutine(*cineAnim);
        cineAnim = StartRoutine(Crossfade(index));
    }
}

// The delay counts from the start of the part, not from the end of its fade. With 1 s fades a
// crossfade lasts about 2 s, so a delay of 0.5 opens the box while the screen is still darkening.
// The part is looked up after the wait, when curPart may have changed.
engine::Routine CinematicManager::ShowMessageAfter(float seconds) {
    if (seconds > 0.f) co_await engine::WaitSeconds{seconds};
    const CinematicPart* part = CurrentPart();
    if (!part) co_return;
    if (cinematicMessage) cinematicMessage->text = part->message;
    if (cinematicMessageBox) cinematicMessageBox->SetActive(true);
}

// [SECTION] fades and the panel

void CinematicManager::BlendFader(engine::Color target, float fraction) {
    // From the colour of the previous frame: faster than linear, there when the fraction reaches 1.
    if (engine::Image* img = FaderImage()) img->color = Lerp(img->color, target, fraction);
}

// Makes the fader opaque at once, builds the panel behind it and then uncovers it. The fader keeps
// its own red, green and blue; just the alpha changes.
engine::Routine CinematicManager::OpeningFade(int index, float secondsInBlack) {
    engine::Image* img = FaderImage();
    const engine::Color c = img ? img->color : engine::Color::Black();
    if (img) img->color = c.WithAlpha(1.f);
    if (!curCinematic || index >= int(curCinematic->parts.size())) co_return;
    // A copy, because the routine suspends below and a reference into curCinematic would dangle if
    // another cinematic were loaded meanwhile.
    const CinematicPart part = curCinematic->parts[std::size_t(index)];
    SetUpPanel(part);
    if (secondsInBlack > 0.f) co_await engine::WaitSeconds{secondsInBlack};
    PlaceBackground(part);
    // Each step blends from the colour already reached, so the fractions compound. With a 1 s fade
    // and 0.25 s frames, alpha goes 1, 0.75, 0.375, 0.094; hiding the fader afterwards removes the
    // remainder. A duration of 0 skips the loop and with it the division.
    for (float t = 0.f; t < fadeInOutDuration; t += engine::Time::deltaTime()) {
        BlendFader(c.WithAlpha(0.f), t / fadeInOutDuration);
        co_await engine::NextFrame{};
    }
    if (fader) fader->SetActive(false);
    StartPan(part);
}

// Two fades of fadeInOutDuration each, with the panel exchanged between them while the fader
// covers it. Started over a half-finished fade it goes on from the alpha the fader has now, since
// BlendFader reads the present colour.
engine::Routine CinematicManager::Crossfade(int index) {
    if (fader) fader->SetActive(true);
    engine::Image* img = FaderImage();
    const engine::Color c = img ? img->color : engine::Color::Black();
    for (float t = 0.f; t < fadeInOutDuration; t += engine::Time::deltaTime()) {
        BlendFader(c.WithAlpha(1.f), t / fadeInOutDuration);
        co_await engine::NextFrame{};
    }
    // Checked after the first fade, because curCinematic may have been replaced by a shorter one
    // during it.
    if (!curCinematic || index >= int(curCinematic->parts.size())) co_return;
    const CinematicPart part = curCinematic->parts[std::size_t(index)];
    SetUpPanel(part);
    PlaceBackground(part);
    for (float t = 0.f; t < fadeInOutDuration; t += engine::Time::deltaTime()) {
        BlendFader(c.WithAlpha(0.f), t / fadeInOutDuration);
        co_await engine::NextFrame{};
    }
    if (fader) fader->SetActive(false);
    // The pan waits until the picture is uncovered, so its whole travel can be seen.
    // PlaceBackground has already put the picture at the starting edge.
    StartPan(part);
}

void CinematicManager::SetUpPanel(const CinematicPart& part) {
    if (cinematicBackground && pictureFor) cinematicBackground->sprite = pictureFor(part.backgroundImg);
    if (!imgItemsHolder) return;
    engine::World& world = gameObject().world();
    // Walks a copy of the child list, so the loop does not depend on what Destroy does to the
    // holder's own list.
    for (engine::Transform* child : std::vector<engine::Transform*>(imgItemsHolder->Children()))
        world.Destroy(child->gameObject());
    if (!imgItemTemplate) return;
    bool first = true;
    for (const std::string& name : part.imgItems) {
        engine::SpawnParams at;
        at.parent = imgItemsHolder.get();
        at.name = name;
        engine::GameObject& item = world.Instantiate(*imgItemTemplate, at);
        item.SetActive(true);
        if (auto* image = item.GetComponent<engine::Image>(); image && pictureFor)
            image->sprite = pictureFor(name);
        // The first character faces the others.
        if (first) item.transform().SetLocalScale({-1.f, 1.f, 0.f});
        first = false;
    }
}

// Stops the old pan first, or its next frame would overwrite the position set here. Both position
// and scale are set in each case, because the part before may have left either one changed.
void CinematicManager::PlaceBackground(const CinematicPart& part) {
    StopRoutine(*moveAnimation);
    engine::RectTransform* bg = Background();
    if (!bg) return;
    switch (part.anim) {
        case CinematicAnimation::leftToRight:
            bg->SetAnchoredPosition({leftLimit, 0.f});
            bg->SetLocalScale({kPanScale.x, kPanScale.y, 0.f});
            break;
        case CinematicAnimation::rightToLeft:
            bg->SetAnchoredPosition({rightLimit, 0.f});
            bg->SetLocalScale({kPanScale.x, kPanScale.y, 0.f});
            break;
        case CinematicAnimation::noAnim:
            bg->SetAnchoredPosition(initialPos);
            bg->SetLocalScale({initalScale.x, initalScale.y, 0.f});
            break;
    }
}

// Starts from the same edge PlaceBackground chose; the two must agree or the picture jumps when
// the pan begins. With the default limits leftToRight takes x from 135 down to -135.
void CinematicManager::StartPan(const CinematicPart& part) {
    StopRoutine(*moveAnimation);
    if (part.anim == CinematicAnimation::noAnim) return;
    const bool toRight = part.anim == CinematicAnimation::leftToRight;
    const engine::Vec2 from{toRight ? leftLimit : rightLimit, 0.f};
    const engine::Vec2 to{toRight ? rightLimit : leftLimit, 0.f};
    moveAnimation = StartRoutine(MoveObjectOverTime(from, to, part.animDuration));
}

// Moves at constant speed by elapsed game time. For 135 to -135 over 8 s, 2 s gives a fraction of
// 0.25 and x = 67.5. The last step in the loop falls short of the end, so the line after it sets
// the exact target; a duration of 0 jumps straight there.
engine::Routine CinematicManager::MoveObjectOverTime(engine::Vec2 from, engine::Vec2 to, float seconds) {
    float elapsed = 0.f;
    while (elapsed < seconds) {
        if (engine::RectTransform* bg = Background())
            bg->SetAnchoredPosition(from + std::min(1.f, elapsed / seconds) * (to - from));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (engine::RectTransform* bg = Background()) bg->SetAnchoredPosition(to);
}

// [SECTION] continuing and answering

void CinematicManager::ContinueAction() {
    // Looks the part up itself instead of calling CurrentPart, which returns it const, because
    // showedQuestion is written below.
    CinematicPart* part = curCinematic && curPart >= 0 && curPart < int(curCinematic->parts.size())
                              ? &curCinematic->parts[std::size_t(curPart)]
                              : nullptr;
    if (!part) return;
    // showedQuestion splits continuing into two steps: the first call on a part with a question
    // asks it, the next one moves on. A right answer relies on this, as it simply calls
    // ContinueAction again.
    if (!part->question || part->showedQuestion) {
        GoToNextPart();
        return;
    }
    part->showedQuestion = true;
    const QuestionScriptable& q = *part->question;
    if (cinematicMessageBox) cinematicMessageBox->SetActive(false);
    if (questionTxt) questionTxt->text = q.question;
    // An answer missing from the data blanks its label, so the text of an earlier question does
    // not stay on the button.
    if (answer1Txt) answer1Txt->text = q.answers.size() > 0 ? q.answers[0] : std::string();
    if (answer2Txt) answer2Txt->text = q.answers.size() > 1 ? q.answers[1] : std::string();
    if (cinematicQuestionBox) cinematicQuestionBox->SetActive(true);
}

// Indices other than rightAnswer count as wrong, and the wrong-answer screen then waits for its
// button. What that button does is decided here, from the question's postWrongAction.
void CinematicManager::AnswerSelected(int ans) {
    const CinematicPart* part = CurrentPart();
    if (!part || !part->question) return;
    const QuestionScriptable& q = *part->question;
    if (ans == q.rightAnswer) {
        ContinueAction();
        return;
    }
    if (waScreen) waScreen->SetActive(true);
    if (waMessage) waMessage->text = q.messageAfterWrong;
    if (!waContinueBtn) return;
    // The button is shared by all questions. Without this, the actions of earlier wrong answers
    // would run along with the new one.
    waContinueBtn->onClick.RemoveAllListeners();
    const engine::Ref<CinematicManager> self(this);
    switch (q.postWrongAction) {
        case PostWrongAction::repeatPart:
            waContinueBtn->onClick.AddListener([self] {
                if (self) self->RepeatCurrentPart();
            });
            break;
        case PostWrongAction::repeatCinematic:
            waContinueBtn->onClick.AddListener([self] {
                if (self) self->RepeatCurrentCinematic();
            });
            break;
        // The question is already marked as shown, so ContinueAction goes to the next part instead
        // of asking again.
        case PostWrongAction::justContinue:
            waContinueBtn->onClick.AddListener([self] {
                if (self) self->ContinueAction();
            });
            break;
    }
}

// Clearing the flag makes the question come up again after the message; otherwise the next
// continue would pass over it.
void CinematicManager::RepeatCurrentPart() {
    if (!curCinematic || curPart < 0 || curPart >= int(curCinematic->parts.size())) return;
    curCinematic->parts[std::size_t(curPart)].showedQuestion = false;
    PlayCinematicPart(curPart);
}

// Clearing the current part's flag is enough: GoToNextPart cleared those of the parts before it as
// they were left.
void CinematicManager::RepeatCurrentCinematic() {
    if (!curCinematic || curCinematic->parts.empty()) return;
    if (curPart >= 0 && curPart < int(curCinematic->parts.size()))
        curCinematic->parts[std::size_t(curPart)].showedQuestion = false;
    PlayCinematicPart(0);  // playedFirstPart is set: a crossfade this time
}

void CinematicManager::GoToNextPart() {
    if (!curCinematic) return;
    if (curPart >= 0 && curPart < int(curCinematic->parts.size()))
        curCinematic->parts[std::size_t(curPart)].showedQuestion = false;
    // With 3 parts and curPart 2, 2 + 1 >= 3 ends the cinematic.
    if (curPart + 1 >= int(curCinematic->parts.size())) {
        EndCinematic();
        return;
    }
    PlayCinematicPart(curPart + 1);
}

// A match takes precedence over the menu: goToMain is then not called and cinematicUI is left as
// it is. The pending message is stopped in both cases, so it cannot open its box after the end.
void CinematicManager::EndCinematic() {
    playedFirstPart = false;
    StopRoutine(*messageRoutine);
    if (curCinematic && curCinematic->match) {
        GoToMatch();
        return;
    }
    if (cinematicUI) cinematicUI->SetActive(false);
    if (goToMain) goToMain();
}

void CinematicManager::GoToMatch() {
    if (!curCinematic || !curCinematic->match) return;
    const CinematicMatch& m = *curCinematic->match;
    engine::World& world = gameObject().world();
    MatchScriptable def;
    def.goalsToWin = m.goalsToWin;
    def.playerStartGoals = m.playerStartGoals;
    def.aiStartGoals = m.aiStartGoals;
    def.timedMatch = m.timedMatch;
    def.secondsLeft = m.secondsLeft;
    def.fixedWinner = m.fixedWinner;
    def.matchType = m.matchType;
    def.storyId = m.storyId;
    // Rival templates are matched by uid. The loop does not stop at a hit, so of two templates
    // with the same uid the later one is used.
    for (engine::GameObject* t : EnsureRivalTemplates(world))
        if (auto* fit = t->GetComponent<RivalCustomizationScriptable>(); fit && fit->uid == m.rival)
            def.rival = t;
    if (!def.rival)
        engine::Log::Error("Cinematics: rival '", m.rival, "' not found; the match picks its own");
    StartMatch(world, def);
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

}  // namespace game
