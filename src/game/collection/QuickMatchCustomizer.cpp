/*
 * Lets the player choose rival, difficulty, mode and number for a quick match, and starts the
 * match from the saved choice. Load connects the buttons once; each press changes a field and
 * redraws its part of the screen. Opening the settings remembers the current values, closing puts
 * them back and then applies the saved record, and saving writes the record before it closes.
 * PlayMatchWithSettings reads that record, not the fields, so edits count only once saved.
 * UpdatePlayer separately keeps a preview of the player in step with the inventory.
 */
#include "game/collection/QuickMatchCustomizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/collection/AutoDress.h"
#include "game/collection/InventoryManager.h"
#include "game/match/MatchServices.h"
#include "game/match/MatchStart.h"
#include "game/match/RivalCatalogue.h"
#include "game/save/SavedKeys.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// The listener holds a Ref to the owner, so a press after the customizer is gone does nothing.
// Buttons that are not set are skipped, so a layout may leave some out.
void OnClick(engine::Ref<engine::Button>& button, QuickMatchCustomizer& owner,
             void (QuickMatchCustomizer::*operation)()) {
    if (!button) return;
    button->onClick.AddListener([self = engine::Ref<QuickMatchCustomizer>(&owner), operation] {
        if (self) ((*self).*operation)();
    });
}

void Tint(engine::GameObject* obj, engine::Color colour) {
    if (obj == nullptr) return;
    if (auto* image = obj->GetComponent<engine::Image>()) image->color = colour;
}

void SetText(engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Works on UTF-8 bytes and changes ASCII letters and the accented letters led by C3; other bytes
// are copied as they are. In "Rápido" the á is C3 A1 and becomes C3 81, Á, so the length in bytes
// never changes.
std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = char(c - 0x20);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // à…þ are C3 A0…C3 BE, their capitals 0x20 lower; ÷ (C3 B7) has none.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // ß (C3 9F) and ÿ (C3 BF) fall outside the range and stay as they are.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = char(next - 0x20);
            // Steps over the second byte, which belongs to the letter just handled.
            ++i;
        }
    }
    return out;
}

void QuickMatchCustomizer::Load() {
    // A later call only closes the settings and shows the saved values again. Connecting the
    // buttons twice would make one press move two steps.
    if (loaded) {
        CloseMatchSettings();
        return;
    }
    if (modeHolder) {
        if (engine::Transform* g = modeHolder->Find("GoalsSide"))
            goalSide = g->gameObject().GetComponent<engine::Button>();
        if (engine::Transform* t = modeHolder->Find("TimeSide"))
            timeSide = t->gameObject().GetComponent<engine::Button>();
    }
    OnClick(nextRivalBtn, *this, &QuickMatchCustomizer::NextRival);
    OnClick(lastRivalBtn, *this, &QuickMatchCustomizer::LastRival);
    OnClick(nextDifficultyBtn, *this, &QuickMatchCustomizer::NextDifficulty);
    OnClick(lastDifficultyBtn, *this, &QuickMatchCustomizer::LastDifficulty);
    if (goalSide)
        goalSide->onClick.AddListener([self = engine::Ref<QuickMatchCustomizer>(this)] {
            if (self) self->ChangeMode(MatchMode::goals);
        });
    if (timeSide)
        timeSide->onClick.AddListener([self = engine::Ref<QuickMatchCustomizer>(this)] {
            if (self) self->ChangeMode(MatchMode::time);
        });
    OnClick(nextNumberBtn, *this, &QuickMatchCustomizer::NextNumber);
    OnClick(lastNumberBtn, *this, &QuickMatchCustomizer::LastNumber);
    OnClick(saveButton, *this, &QuickMatchCustomizer::SaveSettings);
    // The fields are read before the first drawing, so the labels start with the saved values.
    LoadSettings();
    UpdateAllUI();
    loaded = true;
}

// A missing or unreadable record leaves the fields alone, so their present values act as defaults.
void QuickMatchCustomizer::LoadSettings() {
    const std::string text = savedKeys::quickMatchSettings.Get();
    if (text.empty()) return;
    const std::optional<QuickMatchSettings> saved = QuickMatchSettings::FromJson(text);
    if (!saved) return;
    selectedDifficulty = saved->difficulty;
    mode = saved->mode;
    quantitativeField = saved->quantitative;
    // The test looks at i before lowering it, so the unsigned index does not wrap in the body:
    // three entries are visited as 2, 1, 0 and an empty list not at all. If no outfit has the
    // saved uid, rivalIndex keeps its value.
    for (std::size_t i = rivalList.size(); i-- > 0;)
        if (rivalList[i] && rivalList[i]->uid == saved->rivalOutfitUid) {
            rivalIndex = int(i);
            break;
        }
}

void QuickMatchCustomizer::UpdateAllUI() {
    UpdateRival();
    UpdateDifficulty();
    UpdateMode();
    UpdateNumber();
}

void QuickMatchCustomizer::NextRival() {
    if (rivalList.empty()) return;
    // Wraps past the end: with three rivals, 2 is followed by 0. LastRival does the reverse, from
    // 0 to 2.
    rivalIndex = rivalIndex + 1 >= int(rivalList.size()) ? 0 : rivalIndex + 1;
    UpdateRival();
}

void QuickMatchCustomizer::LastRival() {
    if (rivalList.empty()) return;
    rivalIndex = rivalIndex - 1 < 0 ? int(rivalList.size()) - 1 : rivalIndex - 1;
    UpdateRival();
}

void QuickMatchCustomizer::UpdateRival() {
    if (rivalList.empty()) {
        engine::Log::Error("QuickMatchCustomizer: no rival outfits to offer");
        return;
    }
    // The list may have changed since the index was set, so it is brought into range before use:
    // index 5 in a list of three becomes 2.
    rivalIndex = std::clamp(rivalIndex, 0, int(rivalList.size()) - 1);
    const RivalCustomizationScriptable* fit = rivalList[std::size_t(rivalIndex)].get();
    // An empty slot keeps its place in the order, but the name and the preview figures of the
    // previous rival remain.
    if (fit == nullptr) return;
    SetText(rivalTxt, UpperCase(RivalDisplayName(*fit)));
    for (const auto& figure : previewPlayers)
        if (figure)
            if (auto* dressable = GetService<OutfitFigure>(*figure)) dressable->DressAs(*fit);
}

// Goes round from random to quickButBad, while LastDifficulty stops at quickButBad. Both step
// through the numeric values, so the enumerators have to stay consecutive, with these two at the
// ends.
void QuickMatchCustomizer::NextDifficulty() {
    selectedDifficulty = selectedDifficulty >= RivalDifficulty::random
                             ? RivalDifficulty::quickButBad
                             : RivalDifficulty(int(selectedDifficulty) + 1);
    UpdateDifficulty();
}

void QuickMatchCustomizer::LastDifficulty() {
    selectedDifficulty =
        RivalDifficulty(std::max(int(selectedDifficulty) - 1, int(RivalDifficulty::quickButBad)));
    UpdateDifficulty();
}

void QuickMatchCustomizer::UpdateDifficulty() {
    SetText(difficultyTxt, TranslateDifficulty(selectedDifficulty));
    // Only the backward button is ever disabled, as the forward one wraps and always has somewhere
    // to go.
    if (lastDifficultyBtn)
        lastDifficultyBtn->interactable = selectedDifficulty > RivalDifficulty::quickButBad;
}

std::string QuickMatchCustomizer::TranslateDifficulty(RivalDifficulty difficulty) {
    switch (difficulty) {
        case RivalDifficulty::quickButBad:
            return UpperCase("Rápido pero malo");
        case RivalDifficulty::bad:
            return UpperCase("Malo");
        case RivalDifficulty::regular:
            return UpperCase("Regular");
        case RivalDifficulty::slowButGreat:
            return UpperCase("Lento pero bueno");
        case RivalDifficulty::goat:
            return UpperCase("GOAT");
        case RivalDifficulty::random:
            return UpperCase("Random");
        default:
            return UpperCase("Desconocido");
    }
}

// One number serves as goals or minutes, so it is carried over and then limited to the new mode's
// range before it is drawn. If maxGoals were 5, a choice of 8 minutes would turn into 5 goals.
void QuickMatchCustomizer::ChangeMode(MatchMode newMode) {
    mode = newMode;
    UpdateMode();
    LimitQuantitativeField();
    UpdateNumber();
}

void QuickMatchCustomizer::UpdateMode() {
    if (modeHolder) Tint(&modeHolder->gameObject(), mainColor);
    const bool isTime = mode == MatchMode::time;
    Tint(goalSide ? &goalSide->gameObject() : nullptr, isTime ? mainColor : selectedColor);
    Tint(timeSide ? &timeSide->gameObject() : nullptr, isTime ? selectedColor : mainColor);
}

// Steps first and limits afterwards, so a press at the maximum leaves the number there even if the
// button is still active.
void QuickMatchCustomizer::NextNumber() {
    ++quantitativeField;
    LimitQuantitativeField();
    UpdateNumber();
}

void QuickMatchCustomizer::LastNumber() {
    --quantitativeField;
    LimitQuantitativeField();
    UpdateNumber();
}

void QuickMatchCustomizer::UpdateNumber() {
    const bool isTime = mode == MatchMode::time;
    SetText(quantitativeTxt, std::to_string(quantitativeField));
    SetText(unitTxt, isTime ? (quantitativeField == 1 ? "MINUTO" : "MINUTOS")
                            : (quantitativeField == 1 ? "GOL PARA GANAR" : "GOLES PARA GANAR"));
    // Each button goes dead at its own end of the range: at the minimum the number can only rise,
    // at the maximum only fall.
    const int lo = isTime ? minMinutes : minGoals, hi = isTime ? maxMinutes : maxGoals;
    if (lastNumberBtn) lastNumberBtn->interactable = quantitativeField > lo;
    if (nextNumberBtn) nextNumberBtn->interactable = quantitativeField < hi;
}

void QuickMatchCustomizer::LimitQuantitativeField() {
    if (mode == MatchMode::time)
        quantitativeField = std::max(std::min(quantitativeField, maxMinutes), minMinutes);
    else
        quantitativeField = std::max(std::min(quantitativeField, maxGoals), minGoals);
}

void QuickMatchCustomizer::OpenMatchSettings() {
    // Taken only when the panel is not open yet; a second call during editing would otherwise
    // remember half-made edits as the values to return to.
    if (!IsEditing()) {
        beforeEditing = Shown();
        rivalIndexBeforeEditing = rivalIndex;
    }
    if (preMatchUI) preMatchUI->SetActive(false);
    if (matchSettingsUI) matchSettingsUI->SetActive(true);
}

void QuickMatchCustomizer::CloseMatchSettings() {
    if (matchSettingsUI) matchSettingsUI->SetActive(false);
    if (preMatchUI) preMatchUI->SetActive(true);
    // With nothing saved the record cannot undo the edits: what showed before them comes back.
    if (beforeEditing) {
        // Runs before LoadSettings, so a saved record wins over the remembered values. Say 3 goals
        // were shown and then edited to 5: closing with nothing saved gives 3 again, while after
        // saving the record brings back the 5.
        rivalIndex = rivalIndexBeforeEditing;
        selectedDifficulty = beforeEditing->difficulty;
        mode = beforeEditing->mode;
        quantitativeField = beforeEditing->quantitative;
        // Cleared so that a later close without a new opening does not bring back old values.
        beforeEditing.reset();
    }
    LoadSettings();
    UpdateAllUI();
}

bool QuickMatchCustomizer::IsEditing() const { return matchSettingsUI && matchSettingsUI->activeSelf(); }

// Collects the fields into a record. If the index is out of range or its slot is empty, the uid
// keeps its default value.
QuickMatchSettings QuickMatchCustomizer::Shown() const {
    QuickMatchSettings s;
    if (!rivalList.empty() && rivalIndex >= 0 && rivalIndex < int(rivalList.size()) &&
        rivalList[std::size_t(rivalIndex)])
        s.rivalOutfitUid = rivalList[std::size_t(rivalIndex)]->uid;
    s.difficulty = selectedDifficulty;
    s.mode = mode;
    s.quantitative = quantitativeField;
    return s;
}

void QuickMatchCustomizer::SaveSettings() {
    // Stored before closing, because CloseMatchSettings resets the fields and reads this record
    // back.
    savedKeys::quickMatchSettings.Set(Shown().ToJson());
    CloseMatchSettings();
}

// Fixes the mode to goals and the number to defMaxGoals but keeps the difficulty now selected. The
// stored text is returned so the caller can parse it without reading the key again.
std::string QuickMatchCustomizer::SaveDefaultMatch() {
    QuickMatchSettings s;
    if (const RivalCustomizationScriptable* first = GetOutfitByUID({})) s.rivalOutfitUid = first->uid;
    s.mode = MatchMode::goals;
    s.difficulty = selectedDifficulty;
    s.quantitative = defMaxGoals;
    std::string json = s.ToJson();
    savedKeys::quickMatchSettings.Set(json);
    return json;
}

// Looks for an exact match first and then takes the first slot that is set, so an unknown uid
// among outfits A, B and C yields A. The result is null only when no slot is set; the list keeps
// hold of the outfit.
RivalCustomizationScriptable* QuickMatchCustomizer::GetOutfitByUID(std::string_view uid) const {
    for (const auto& fit : rivalList)
        if (fit && fit->uid == uid) return fit.get();
    for (const auto& fit : rivalList)
        if (fit) return fit.get();
    return nullptr;
}

MatchSettings QuickMatchCustomizer::MatchFor(const QuickMatchSettings& record) const {
    MatchSettings m;
    // The number fills both limits and isTimed tells which one is meant: 3 gives a duration of 180
    // seconds and 3 goals to win.
    m.durationInSeconds = record.quantitative * 60;
    m.matchType = MatchType::quickMatch;
    m.isTimed = record.mode == MatchMode::time;
    m.playerStartGoals = 0;
    m.goalsToWin = record.quantitative;
    m.rivalStartGoals = 0;
    m.rivalStats = nullptr;
    m.rivalFit = GetOutfitByUID(record.rivalOutfitUid);
    m.rivalDifficulty = record.difficulty;
    return m;
}

void QuickMatchCustomizer::PlayMatchWithSettings() {
    engine::World& world = gameObject().world();
    if (world.IsSceneLoadPending()) return;  // a second press before the load
    std::string text = savedKeys::quickMatchSettings.Get();
    std::optional<QuickMatchSettings> record;
    if (!text.empty()) record = QuickMatchSettings::FromJson(text);
    // A missing or unreadable record is replaced by the default match, which is saved as well. The
    // dereference below relies on that text parsing back.
    if (!record) record = QuickMatchSettings::FromJson(SaveDefaultMatch());
    StartMatch(world, MatchFor(*record));
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

// Replaces the preview figure when the equipped outfit has changed, and does nothing without a
// template or an inventory.
void QuickMatchCustomizer::UpdatePlayer() {
    if (!previewPlayerTemplate) return;
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    if (!inventory) {
        engine::Log::Info("QuickMatchCustomizer: no inventory on '", gameObject().name,
                          "'; the player's figure is not shown");
        return;
    }
    std::string now = inventory->GetPlayerFullEquipationAsString();
    // The outfit's text serves as the comparison, so calling this often costs no new figure while
    // the clothes are the same.
    if (spawnedPlayer && now == playerOutfit) return;
    engine::World& world = gameObject().world();
    engine::SpawnParams at;
    // A replacement takes the parent, position and rotation of the figure it follows, so a figure
    // that was moved stays where it is; the first one goes under playerHolder.
    at.parent = spawnedPlayer ? spawnedPlayer->transform().parent() : playerHolder.get();
    if (spawnedPlayer) {
        at.position = spawnedPlayer->transform().position();
        at.rotation = spawnedPlayer->transform().rotation();
    }
    engine::GameObject& figure = world.Instantiate(*previewPlayerTemplate, at);
    if (auto* dress = figure.GetComponent<AutoDress>()) {
        // The inventory is handed over before Dress is called, so the figure is dressed from the
        // same one the text was read from.
        dress->inventory = inventory;
        dress->Dress();
    } else {
        engine::Log::Info("QuickMatchCustomizer: '", previewPlayerTemplate->name,
                          "' has no AutoDress; shown undressed");
    }
    // The old figure goes only after its place was read and the new one exists.
    if (spawnedPlayer) world.Destroy(*spawnedPlayer);
    spawnedPlayer = &figure;
    // Remembered even when the figure has no AutoDress, so the next call does not build the same
    // one again.
    playerOutfit = std::move(now);
}

}  // namespace game
