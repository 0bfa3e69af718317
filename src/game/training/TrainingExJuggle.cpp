/*
 * Runs the juggling exercise, where touches add points until a failure ends the run. Start
 * collects the props, switches the main camera off and calls PreStart, which holds the ball still,
 * dresses the figure and opens the start screen. StartTraining begins play and schedules the drop;
 * from then on ReceiveMessage brings in touches and failures. Points and failures count only while
 * playing is set, so the first failure fixes the result.
 */
#include "game/training/TrainingExJuggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Text.h"
#include "game/collection/InventoryManager.h"
#include "game/content/Footballer.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/MatchServices.h"
#include "game/names/TrainingFieldNames.h"
#include "game/services/SoundManager.h"
#include "game/training/JuggleFootController.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::Vec3;
namespace fieldNames = names::trainingField;

void TrainingExJuggle::Start() {
    mainMan = Frame();
    if (!FindPropsGroup() || !mainMan) return;
    if (engine::GameObject* b = PropsActor(fieldNames::ball)) ball = b->GetComponent<engine::Rigidbody>();
    player = PropsActor(fieldNames::figure);
    if (engine::GameObject* c = PropsActor(fieldNames::juggleCamera))
        juggleCamera = c->GetComponent<engine::Camera>();
    if (engine::GameObject* f = PropsActor(fieldNames::foot)) foot = f->GetComponent<JuggleFootController>();
    if (engine::GameObject* w = PropsActor(fieldNames::wordSpawn)) wordSpawnPos = w->transform().position();
    // The juggling camera shows the exercise: the match camera has nothing to follow.
    if (engine::GameObject* main = gameObject().world().Find(fieldNames::mainCamera)) main->SetActive(false);
    // Used as a divisor in OnJugglePoint, so zero or a negative number is raised to 1.
    pointsToSpawnWords = std::max(1, pointsToSpawnWords);
    PreStart();
}

void TrainingExJuggle::PreStart() {
    if (engine::Rigidbody* b = ball.get()) {
        // Kinematic and without gravity, the ball hangs in place until UnfreezeBall undoes both
        // settings.
        b->SetIsKinematic(true);
        b->SetUseGravity(false);
        b->SetVelocity(Vec3(0.f));
        b->SetAngularVelocity(Vec3(0.f));
        startBallPos = b->position();
    }
    DressFigure();
    mainMan = Frame();
    if (TrainingFieldManager* f = mainMan.get())
        f->OpenStartScreen(
            [self = engine::Ref<TrainingExJuggle>(this)] {
                if (self) self->StartTraining();
            },
            goalTip, showStartTip);
}

// Gathers the ids of the pieces to wear and hands them to the dresser in one call. Without a
// figure or a dresser nothing is changed.
void TrainingExJuggle::DressFigure() {
    engine::GameObject* figure = player.get();
    Dresser* dresser = GetService<Dresser>(gameObject());
    if (!figure || !dresser) return;
    const ObjectCatalogue& objects = ObjectCatalogue::Shared();
    std::vector<std::string> items;
    bool hasLegs = false;
    // The player's saved look, piece by piece (the inventory on "Manager" reads it).
    const InventoryManager* inventory = gameObject().GetComponent<InventoryManager>();
    // Without an inventory the list is empty, and the figure gets just the default shorts.
    for (const UnlockableObject* o :
         inventory ? inventory->GetPlayerFullEquipation() : std::vector<const UnlockableObject*>{}) {
        // Footwear is dropped here because the figure juggles barefoot; null entries are passed
        // over as well.
        if (!o || o->category == ObjectCategory::foot) continue;
        hasLegs = hasLegs || o->category == ObjectCategory::legs;
        items.push_back(o->id);
    }
    // Juggling is barefoot, in shorts: the white ones unless the player wears some.
    if (!hasLegs) {
        if (objects.Find("short-white"))
            items.emplace_back("short-white");
        else
            engine::Log::Error("juggling: no object \"short-white\" to dress the figure with");
    }
    dresser->EquipPlayerWith(*figure, items);
    // Leaving out footwear does not touch the figure's own baseBoots object, so it is switched off
    // separately.
    if (auto* look = figure->GetComponent<FootballerFigure>())
        if (engine::GameObject* boots = look->baseBoots.get()) boots->SetActive(false);
}

void TrainingExJuggle::StartTraining() {
    // Play counts as begun at once, although the ball drops startDelay seconds later. IsPlaying is
    // already true in between, so a training bot is driving during the wait.
    playing = true;
    StartRoutine(DropLater());
    if (TrainingFieldManager* f = mainMan.get()) {
        // No PlayerController takes part in this exercise, so null is passed for the footballer.
        f->SetControls(nullptr, false, false);
        f->SetScoreboard(TrainingType::juggle);
    }
    if (SoundManager* s = SoundManager::sharedInstance.get()) s->PlaySoundEffect(SoundEffect::whistle);
}

engine::Routine TrainingExJuggle::DropLater() {
    co_await engine::WaitRealSeconds{startDelay};
    UnfreezeBall();
}

void TrainingExJuggle::UnfreezeBall() {
    if (engine::Rigidbody* b = ball.get()) {
        b->SetIsKinematic(false);
        b->SetUseGravity(true);
    }
}

bool TrainingExJuggle::ReceiveMessage(std::string_view message) {
    if (message == "OnJugglePoint") {
        OnJugglePoint();
        return true;
    }
    if (message == "OnJuggleFail") {
        OnJuggleFail();
        return true;
    }
    return false;
}

void TrainingExJuggle::OnJugglePoint() {
    AddPoints(1);
    if (SoundManager* s = SoundManager::sharedInstance.get())
        s->PlaySoundEffect(SoundEffect::ballTouch, ball ? &ball->gameObject() : nullptr, 0.15f);
    // With pointsToSpawnWords 5, a word appears at 5, 10 and 15 points. The field is public and
    // may change after Start, so the divisor is kept at 1 or more here too.
    if (points % std::max(1, pointsToSpawnWords) == 0) SpawnWord();
}

void TrainingExJuggle::AddPoints(int qty) {
    if (!playing) return;
    points += qty;
    if (engine::Text* t = pointsTxt.get()) t->text = std::to_string(points);
}

void TrainingExJuggle::SpawnWord() {
    engine::GameObject* original = wordTemplate.get();
    engine::Transform* parent = worldCanvas.get();
    // An empty list has no word to draw, so it is ruled out before an index is taken.
    if (wordsToSpawn.empty() || !original || !parent) return;
    const std::string& word = wordsToSpawn[std::size_t(engine::Random::Range(0, int(wordsToSpawn.size())))];
    engine::GameObject& copy = gameObject().world().Instantiate(*original, {.parent = parent});
    // Switched on explicitly, so the template itself can stay hidden in the scene.
    copy.SetActive(true);
    if (auto* t = copy.GetComponentInChildren<engine::Text>(true)) t->text = word;
    // Placed after the copy has its parent; wordSpawnPos was read with position(), so SetPosition
    // puts it back in the same space.
    copy.transform().SetPosition(wordSpawnPos);
    // Sharing the camera's rotation keeps the word flat to the view and readable.
    if (engine::Camera* c = juggleCamera.get()) copy.transform().SetRotation(c->transform().rotation());
}

void TrainingExJuggle::OnJuggleFail() {
    if (!playing) return;
    // Cleared before the summary, so a second failure message, say from the ground after a fail
    // volume, does not report the run twice.
    playing = false;
    if (TrainingFieldManager* f = mainMan.get()) {
        f->MakeSummary(successMeasure, float(points));
        f->OpenFinishScreen();
    }
}

}  // namespace game
