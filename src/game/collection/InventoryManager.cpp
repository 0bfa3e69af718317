/*
 * Keeps the player's collection: one saved number per unlocked object and one saved id per
 * equipped category, which act as the truth that the figures and the grid are refreshed from.
 * Awake takes pointers to the catalogue's objects and fills in the anchors and helper components,
 * so it has to run before anything looks up an id, wears a piece or fills the grid. Equipping
 * writes the key first, then swaps the worn copy held in the slot for that category, then renews
 * the marks in the grid. Other characters are dressed by resolving ids to objects and handing them
 * on as an outfit, while the profile figure gets its own set of copies, built the same way as the
 * menu footballer's.
 */
#include "game/collection/InventoryManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/collection/CollectionServices.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/Equipment.h"
#include "game/collection/Equipmentizer.h"
#include "game/collection/InventorySlot.h"
#include "game/collection/ItemIconCache.h"
#include "game/collection/PackManager.h"
#include "game/collection/SkinColorManager.h"
#include "game/collection/SkinManager.h"
#include "game/content/Footballer.h"
#include "game/content/LookCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

// The layer for profile copies and for characters dressed for the interface; the menu footballer's
// pieces take the footballer's own layer instead.
constexpr int kUiLayer = 5;

// Called ahead of key access throughout, because any of these methods may be the first to touch
// the store. Repeated calls cost only the check.
void EnsureSecureStore() {
    if (!SecurePlayerPrefs::isInitialized()) SecurePlayerPrefs::Init();
}

/// Takes a worn copy off now (so the figure's own part shows this frame) and destroys it.
void TakeOff(engine::Ref<GameObject>& copy) {
    // An empty reference, or one whose object is already gone, is accepted, so callers need not
    // check whether anything is worn.
    if (GameObject* o = copy.get()) {
        o->SetActive(false);
        o->world().Destroy(*o);
    }
    // Emptied at once, so a second take-off does nothing and a failed replacement leaves an empty
    // slot.
    copy = nullptr;
}

// Gives null both for no object and for an object that is not a footballer figure, so callers need
// one check for the two cases.
FootballerFigure* FigureOf(GameObject* footballer) {
    return footballer ? footballer->GetComponent<FootballerFigure>() : nullptr;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// A copy of a worn piece on a figure: under the anchor, or under "Equipped" with its bones mapped.
GameObject* BuildCopy(FootballerFigure& figure, const UnlockableObject& uo, Transform* anchor, int layer) {
    const ItemLook* look = FindLookItem(uo.id);
    // The look must be filed under the same category as the object; otherwise the piece would hang
    // in a place meant for another kind.
    if (look == nullptr || look->category != uo.category) {
        engine::Log::Info("No look for the object '", uo.id, "'; nothing worn");
        return nullptr;
    }
    // A body piece ignores the anchor and goes under the figure's own "equipped" transform; any
    // other piece depends on the anchor it is given. If the chosen parent is missing, nothing is
    // built and the caller gets null.
    const bool isBody = IsBodyPiece(uo.category);
    Transform* parent = isBody ? figure.equipped.get() : anchor;
    if (parent == nullptr) return nullptr;
    GameObject& copy = BuildPiece(figure.gameObject().world(), look->piece, uo.id, parent);
    if (isBody && figure.body) {
        auto& bones = copy.AddComponent<Equipmentizer>();
        // The target renderer is set before DefineBones runs, since the mapping is made against
        // the figure's body.
        bones.TargetMeshRenderer = figure.body;
        (void)bones.DefineBones();
    }
    // Done after the piece is built, so that its children get the layer as well.
    SetLayerIncludingChildren(copy.transform(), layer);
    return &copy;
}

}  // namespace

// [SECTION] start-up and look-ups

const ObjectCatalogue& InventoryManager::Catalogue() const {
    return catalogue ? *catalogue : ObjectCatalogue::Shared();
}

// Values already set are kept and only the empty ones are looked up. Without a player that is a
// footballer figure the anchors stay as they are, and PutOnMenuFootballer then wears nothing.
void InventoryManager::Awake() {
    // The catalogue pointer must be set before this runs; if it is changed later, LoadAllObjects
    // has to be called again.
    LoadAllObjects();
    if (!skinColorManager) skinColorManager = gameObject().GetComponent<SkinColorManager>();
    if (!skin) skin = gameObject().GetComponent<SkinManager>();
    if (skin && !skin->player) skin->player = player;
    if (auto* figure = FigureOf(player.get())) {
        if (!headAnchor) headAnchor = figure->headAnchor;
        if (!faceAnchor) faceAnchor = figure->faceAnchor;
        if (!beardAnchor) beardAnchor = figure->beardAnchor;
        if (!facePaintAnchor) facePaintAnchor = figure->facePaintAnchor;
    }
}

void InventoryManager::Start() {
    if (IsUnlockAllBuild()) {
        UnlockEverything();
        GrantPacksForTesters();
    }
    // Only the scene "Main" puts the saved look on here; elsewhere a footballer is dressed through
    // the Dresser methods.
    if (gameObject().world().ActiveSceneName() == "Main") CheckEquipation();
    // The three skin colours are always owned.
    for (const char* id : {"light", "brown", "dark"}) UnlockObjectBy(id);
}

void InventoryManager::Update() {
    // Without a grid the frame count stands still too, so the warm-up delay starts only once a
    // slot holder is there.
    if (!slotHolder) return;
    // The icons are drawn after the menu's first moments, a few milliseconds a frame, faster while the
    // grid is waiting for them.
    if (framesSinceStart < kIconWarmUpDelayFrames) {
        // The first 30 updates only count; the 31st is the first that draws icons.
        ++framesSinceStart;
        return;
    }
    // The larger budget of 8.0 applies only while cells wait for icons and the grid is visible;
    // otherwise it is 3.0. Once the step reports that it is finished, it is not called again.
    if (!iconsDrawn)
        iconsDrawn =
            StepItemIconWarmUp(pendingIcons > 0 && slotHolder->gameObject().activeInHierarchy() ? 8.0 : 3.0);
    // Polls until no cell waits, also after the drawing has finished, because the cells have to
    // pick up their icons themselves.
    if (pendingIcons > 0) RefreshSlotIcons();
}

void InventoryManager::LoadAllObjects() {
    // Cleared first so that a second call does not list objects twice. The list holds addresses
    // inside the catalogue, so the catalogue must outlive this component and must not move its
    // objects.
    allObjects.clear();
    for (const UnlockableObject& o : Catalogue().All()) allObjects.push_back(&o);
}

std::string InventoryManager::CheckEquipationOn(ObjectCategory objectCategory) const {
    EnsureSecureStore();
    return EquippedIdOf(objectCategory);
}

// A linear search with an exact, case-sensitive comparison; if two objects shared an id, the first
// in catalogue order would win. It finds nothing before LoadAllObjects has run.
const UnlockableObject* InventoryManager::GetUnlockableByID(std::string_view id) const {
    for (const UnlockableObject* o : allObjects)
        if (o->id == id) return o;
    return nullptr;
}

// [SECTION] the menu footballer

void InventoryManager::CheckEquipation() {
    EnsureSecureStore();
    // Backgrounds, balls and wheel spins are absent because they put nothing on the figure.
    constexpr std::array order{ObjectCategory::face,      ObjectCategory::head, ObjectCategory::chest,
                               ObjectCategory::legs,      ObjectCategory::foot, ObjectCategory::beard,
                               ObjectCategory::skinColor, ObjectCategory::skin, ObjectCategory::facePaint};
    for (ObjectCategory c : order) {
        // The skin colour falls back to "light" because a figure always needs one; the other
        // categories may be empty.
        const std::string id = EquippedIdOf(c, c == ObjectCategory::skinColor ? "light" : "none");
        // A category saved as "none" is passed over; nothing is taken off here.
        if (id == "none") continue;
        const UnlockableObject* o = ResolveObject(Catalogue(), id, c, "Saved look");
        if (o != nullptr) {
            // Not a preview, so the resolved id is saved again and the grid's marks are renewed.
            Equip(*o, false);
        } else if (c == ObjectCategory::skinColor && skinColorManager) {
            // A damaged skin colour shows the light one; the saved key stays as it is.
            skinColorManager->ChangePlayerColor(nullptr);
        }
    }
}

GameObject* InventoryManager::PutOnMenuFootballer(const UnlockableObject& uo) {
    FootballerFigure* figure = FigureOf(player.get());
    if (figure == nullptr) return nullptr;
    Transform* anchor = nullptr;
    // Only the four anchored categories choose an anchor. The rest leave it null, which BuildCopy
    // accepts for a body piece and answers with null for anything else.
    switch (uo.category) {
        case ObjectCategory::head:
            anchor = headAnchor.get();
            break;
        case ObjectCategory::face:
            anchor = faceAnchor.get();
            break;
        case ObjectCategory::facePaint:
            anchor = facePaintAnchor.get();
            break;
        case ObjectCategory::beard:
            anchor = beardAnchor.get();
            break;
        default:
            break;
    }
    return BuildCopy(*figure, uo, anchor, player->layer);
}

void InventoryManager::Equip(const UnlockableObject& uo, bool preview) {
    // Leaves before the save, so no equipped key is written for a wheel spin.
    if (uo.category == ObjectCategory::wheelSpin) {
        engine::Log::Info("'", uo.id, "' is a wheel spin; it is used, not equipped");
        return;
    }
    if (!preview) {
        EnsureSecureStore();
        savedKeys::Equipped(uo.category).Set(uo.id);
    }
    // Points at the member that holds this category's worn copy. It stays null for skins, skin
    // colours, backgrounds and balls, which have no copy to swap.
    engine::Ref<GameObject>* slot = nullptr;
    switch (uo.category) {
        case ObjectCategory::head:
            slot = &equippedOnHead;
            break;
        case ObjectCategory::face:
            slot = &equippedOnFace;
            break;
        case ObjectCategory::chest:
            slot = &equippedOnChest;
            break;
        case ObjectCategory::legs:
            slot = &equippedOnLegs;
            break;
        case ObjectCategory::foot:
            slot = &equippedOnFoot;
            break;
        case ObjectCategory::facePaint:
            slot = &equippedFacePaint;
            break;
        case ObjectCategory::beard:
            slot = &equippedBeard;
            break;
        case ObjectCategory::skin:
            if (skin) {
                // The current skin is cleared before the new one is applied; UnequipEverything
                // uses the same null call to take a skin off.
                skin->ChangeSkin(nullptr);
                skin->ChangeSkin(&uo);
            }
            break;
        case ObjectCategory::skinColor:
            if (skinColorManager) skinColorManager->ChangePlayerColor(&uo);
            break;
        default:
            break;  // backgrounds and balls are only saved
    }
    if (slot != nullptr) {
        // The old copy goes before the new one is built. If the object has no look, the slot ends
        // empty while its id stays saved.
        TakeOff(*slot);
        *slot = PutOnMenuFootballer(uo);
    }
    // The marks are read from the saved keys, which a preview does not change, so there is nothing
    // to renew for one.
    if (!preview && slotHolder) RefreshSlotMarks();
}

void InventoryManager::Unequip(ObjectCategory objectCategory) {
    if (objectCategory == ObjectCategory::chest) UnequipChest();
}

void InventoryManager::UnequipChest() {
    TakeOff(equippedOnChest);
    EnsureSecureStore();
    // Saved before the marks are refreshed, since RefreshSlotMarks reads this key; the other way
    // round the shirt's cell would keep its mark.
    savedKeys::Equipped(ObjectCategory::chest).Set("none");
    if (slotHolder) RefreshSlotMarks();
}

void InventoryManager::UnequipEverything(bool preview) {
    if (!preview) {
        EnsureSecureStore();
        // Reaches backgrounds and balls as well, though they are not worn. The skin colour key is
        // left alone because a figure cannot go without one.
        for (ObjectCategory c : allObjectCategories)
            if (c != ObjectCategory::skinColor) savedKeys::Equipped(c).Set("none");
    }
    for (engine::Ref<GameObject>* copy : {&equippedOnFace, &equippedOnFoot, &equippedOnHead, &equippedOnLegs,
                                          &equippedOnChest, &equippedFacePaint, &equippedBeard})
        TakeOff(*copy);
    if (skin) skin->ChangeSkin(nullptr);
    if (!preview && slotHolder) RefreshSlotMarks();
}

// [SECTION] unlocking

void InventoryManager::GetUnlockedObjects() {
    EnsureSecureStore();
    unlockedObjects.clear();
    for (const UnlockableObject* o : allObjects)
        if (!o->consumable && savedKeys::UnlockableObject(o->id).Get() == 1) unlockedObjects.push_back(o);
}

// Reads the keys of the whole catalogue and replaces unlockedObjects, so do not call it while
// looping over that list, and avoid it for many objects in a row.
bool InventoryManager::IsUnlocked(const UnlockableObject& obj) {
    GetUnlockedObjects();
    return std::any_of(unlockedObjects.begin(), unlockedObjects.end(),
                       [&](const UnlockableObject* o) { return o->id == obj.id; });
}

void InventoryManager::UnlockObjectBy(const UnlockableObject& obj) {
    if (obj.consumable) return;
    EnsureSecureStore();
    savedKeys::UnlockableObject(obj.id).Set(1);
}

void InventoryManager::UnlockObjectBy(std::string_view id) {
    const UnlockableObject* obj = GetUnlockableByID(id);
    if (obj == nullptr) {
        engine::Log::Info("Unlock: '", id, "' names no object; nothing unlocked");
        return;
    }
    // A consumable never gets an unlock key: a wheel spin is used up on the spot and other kinds
    // do nothing here.
    if (obj->consumable) {
        if (obj->category != ObjectCategory::wheelSpin) return;
        const std::string lower = Lower(obj->id);
        // The order of the tests matters because "ultrarare" contains "rare". An id like
        // "Spin_UltraRare" becomes "spin_ultrarare" and picks "ultrarare"; with "rare" tested
        // first it would spin the wrong wheel. An id with none of the words spins "random".
        const char* wheel = lower.find("ultrarare") != std::string::npos ? "ultrarare"
                            : lower.find("rare") != std::string::npos    ? "rare"
                            : lower.find("common") != std::string::npos  ? "common"
                                                                         : "random";
        if (WheelSpinner* wheelComp = GetService<WheelSpinner>(gameObject()))
            wheelComp->SpinTheWheel(wheel, SpinSource::passReward);
        else
            engine::Log::Info("Unlock: no fortune wheel here for the spin '", obj->id, "'");
        return;
    }
    UnlockObjectBy(*obj);
}

// Only the unlock key changes. If the object is equipped, it stays worn and saved as equipped.
void InventoryManager::LockObject(const UnlockableObject& obj) {
    EnsureSecureStore();
    savedKeys::UnlockableObject(obj.id).Set(0);
}

void InventoryManager::UnlockEverything() {
    // Passes the object and not its id: the overload by id would spin the wheel for each wheel
    // spin in the catalogue, while this one skips consumables.
    for (const UnlockableObject* o : allObjects) UnlockObjectBy(*o);
}

void InventoryManager::LockEverything() {
    // The three basic skin colours are locked too, but Start unlocks them again the next time it
    // runs.
    for (const UnlockableObject* o : allObjects)
        if (!o->consumable) LockObject(*o);
}

std::vector<const UnlockableObject*> InventoryManager::GetFit(const RivalCustomizationScriptable& fit) const {
    std::vector<const UnlockableObject*> out;
    // Keeps the outfit's order and any repeated ids; an unknown id is logged and does not stop the
    // rest.
    for (const std::string& id : fit.items) {
        const UnlockableObject* o = GetUnlockableByID(id);
        if (o == nullptr) {
            engine::Log::Info("Outfit '", fit.uid, "': '", id, "' names no object; left out");
            continue;
        }
        if (o->category != ObjectCategory::skinColor) out.push_back(o);
    }
    return out;
}

void InventoryManager::UnlockOutfit(const RivalCustomizationScriptable& fit, bool asReward) {
    const std::vector<const UnlockableObject*> items = GetFit(fit);
    if (asReward) {
        if (RewardGiver* rewards = GetService<RewardGiver>(gameObject())) {
            // The reward screen takes over from here, so nothing is unlocked by this method in
            // that case.
            rewards->GiveRewards(items);
            return;
        }
        engine::Log::Info("Outfit '", fit.uid, "': no reward screen here; unlocked at once");
    }
    // Goes by id, so a wheel spin in an outfit spins its wheel instead of being ignored.
    for (const UnlockableObject* o : items) UnlockObjectBy(o->id);
}

// [SECTION] the saved look as a list

std::vector<const UnlockableObject*> InventoryManager::GetPlayerFullEquipation() const {
    EnsureSecureStore();
    return SavedEquipment(Catalogue());
}

std::string InventoryManager::GetPlayerFullEquipationAsString() const {
    EnsureSecureStore();
    std::string out;
    // Each id brings its own slash, so the text also ends with one: a lone "cap" gives "cap/".
    for (ObjectCategory c : allObjectCategories) {
        const std::string id = EquippedIdOf(c);
        if (id != "none") out += id + "/";
    }
    return out;
}

// [SECTION] the grid

void InventoryManager::PopulateInventorySlots() {
    if (!slotHolder || !slotTemplate) {
        engine::Log::Info("Inventory: no grid to fill");
        return;
    }
    GetUnlockedObjects();
    // The cells already show exactly these objects: only their marks can be stale.
    std::size_t live = 0;
    // Cells and unlocked objects are compared in order, then by number. With cells A, B and
    // unlocked A, B, C each cell matches, but live is 2 against 3, so the grid is rebuilt.
    bool same = true;
    for (Transform* child : slotHolder->Children()) {
        // Cells destroyed earlier in the frame can still be among the children; counting them
        // would make a fresh grid look changed.
        if (child->gameObject().IsPendingDestroy()) continue;
        auto* cell = child->gameObject().GetComponent<InventorySlot>();
        // The bound is tested before the index is used. With three cells and two unlocked objects
        // the third cell finds live at 2, which is not below 2, so "same" turns false without
        // reading past the end.
        same = same && cell != nullptr && live < unlockedObjects.size() &&
               cell->Object() == unlockedObjects[live];
        ++live;
    }
    if (!same || live != unlockedObjects.size()) {
        engine::World& world = gameObject().world();
        for (Transform* child : slotHolder->Children()) {
            child->gameObject().SetActive(false);  // out of the layout at once
            world.Destroy(child->gameObject());
        }
        // Holds back the waking of the new cells until all of them have their object and click
        // handler.
        world.BeginAwakeBatch();
        for (const UnlockableObject* o : unlockedObjects) {
            engine::SpawnParams where;
            where.parent = slotHolder.get();
            where.name = "Slot_" + o->id;  // scripts press a cell by this name
            GameObject& cell = world.Instantiate(*slotTemplate, where);
            // The copy is switched on explicitly, so the template itself may be kept inactive in
            // the scene.
            cell.SetActive(true);
            auto* slot = cell.GetComponent<InventorySlot>();
            // A template without an InventorySlot gives blank cells, and the next call rebuilds
            // them because they match no object.
            if (slot == nullptr) continue;
            slot->Show(*o);
            if (slot->button) {
                // Drops whatever listeners came with the template, so that a press equips this
                // cell's object and does nothing else.
                slot->button->onClick.RemoveAllListeners();
                // The handler holds a reference that turns empty when the inventory is gone, so a
                // late press does nothing. The object is held as a plain pointer into the
                // catalogue.
                engine::Ref<InventoryManager> self(this);
                slot->button->onClick.AddListener([self, o] {
                    if (InventoryManager* inventory = self.get()) inventory->Equip(*o, false);
                });
            }
        }
        world.EndAwakeBatch();
        // Sent only after a rebuild, since kept cells need no new filtering, and before the marks
        // and icons are refreshed.
        onSlotsBuilt.Invoke();
    }
    RefreshSlotMarks();
    RefreshSlotIcons();
}

void InventoryManager::RefreshSlotMarks() {
    if (!slotHolder) return;
    EnsureSecureStore();
    // Each saved id is read once per category, not once per cell. The loop below indexes this
    // array by the category's own value, so allObjectCategories must list the categories in
    // declaration order, starting from zero.
    std::array<std::string, allObjectCategories.size()> equippedIds;
    for (std::size_t i = 0; i < allObjectCategories.size(); ++i)
        equippedIds[i] = EquippedIdOf(allObjectCategories[i],
                                      allObjectCategories[i] == ObjectCategory::skinColor ? "light" : "none");
    for (Transform* child : slotHolder->Children())
        if (auto* cell = child->gameObject().GetComponent<InventorySlot>(); cell && cell->Object())
            cell->SetEquipped(equippedIds[std::size_t(cell->Object()->category)] == cell->Object()->id);
}

void InventoryManager::RefreshSlotIcons() {
    // Counted afresh on each pass. An object with no look is not counted, because its icon would
    // never arrive and Update would go on polling for it.
    pendingIcons = 0;
    if (!slotHolder) return;
    for (Transform* child : slotHolder->Children())
        if (auto* cell = child->gameObject().GetComponent<InventorySlot>();
            cell && cell->Object() && !cell->TryIcon() && FindLookItem(cell->Object()->id))
            ++pendingIcons;
}

// [SECTION] dressing other characters

void InventoryManager::EquipPlayer(GameObject& footballer, Transform*, Transform*, Transform*, Transform*) {
    EnsureSecureStore();
    std::vector<const UnlockableObject*> worn;
    for (ObjectCategory c :
         {ObjectCategory::face, ObjectCategory::head, ObjectCategory::chest, ObjectCategory::legs,
          ObjectCategory::foot, ObjectCategory::skin, ObjectCategory::facePaint, ObjectCategory::beard})
        if (const UnlockableObject* o = ResolveObject(Catalogue(), EquippedIdOf(c), c, "Match look"))
            worn.push_back(o);
    // The colour lives in the shared player material; set it here too, so a match started without
    // the menu (a test, --scene Playfield) shows the saved colour as well.
    if (skinColorManager)
        skinColorManager->ChangePlayerColor(ResolveObject(Catalogue(),
                                                          EquippedIdOf(ObjectCategory::skinColor, "light"),
                                                          ObjectCategory::skinColor, "Match look"));
    (void)DressFootballer(footballer, OutfitOf(worn));
}

void InventoryManager::EquipPlayerWith(GameObject& footballer, const std::vector<std::string>& items) {
    // The ids come without categories, so each object's own category decides where it goes. Empty
    // ids and "none" mean nothing worn and are skipped without a log line.
    std::vector<const UnlockableObject*> worn;
    for (const std::string& id : items) {
        const UnlockableObject* o = GetUnlockableByID(id);
        if (o == nullptr) {
            if (!id.empty() && id != "none")
                engine::Log::Info("Rival outfit: '", id, "' names no object; left off");
            continue;
        }
        // The colour goes to the colour component and also stays in the list, so the outfit
        // carries it as well.
        if (o->category == ObjectCategory::skinColor && skinColorManager) skinColorManager->ChangeAIColor(o);
        worn.push_back(o);
    }
    (void)DressFootballer(footballer, OutfitOf(worn));
}

void InventoryManager::EquipPlayerWith(GameObject& footballer, const std::string& faceItem,
                                       const std::string& headItem, const std::string& chestItem,
                                       const std::string& legsItem, const std::string& footItem,
                                       SkinColors skColor) {
    // Pairs each argument with the category it must belong to. The pointers refer to the
    // parameters and are good only during this call.
    const std::array<std::pair<const std::string*, ObjectCategory>, 5> parts{
        {{&faceItem, ObjectCategory::face},
         {&headItem, ObjectCategory::head},
         {&chestItem, ObjectCategory::chest},
         {&legsItem, ObjectCategory::legs},
         {&footItem, ObjectCategory::foot}}};
    std::vector<const UnlockableObject*> worn;
    for (const auto& [id, category] : parts)
        if (const UnlockableObject* o = ResolveObject(Catalogue(), *id, category, "Rival outfit"))
            worn.push_back(o);
    Outfit outfit = OutfitOf(worn);
    outfit.skinColor = skColor;  // a private copy: the rival template may carry its own
    // Set in addition to the outfit's colour, as the list overload does for a colour item.
    if (skinColorManager) skinColorManager->ChangeAIColor(skColor);
    (void)DressFootballer(footballer, outfit);
}

void InventoryManager::EquipCharacter(DressableCharacter& character,
                                      std::span<const UnlockableObject* const> items, bool isForUI) {
    GameObject& body = character.gameObject();
    Outfit outfit = OutfitOf(items);
    // With the colour component the skin is a copy of the rival's material in that colour; without
    // it the figure's own skin material is copied.
    const bool colourByManager = outfit.skinColor.has_value() && skinColorManager;
    // Taken out of the outfit so that the colour is applied once, by the component, and
    // DressFootballer does not also make its own coloured skin.
    if (colourByManager) outfit.skinColor.reset();
    // Stops before colour and layer when the body could not be dressed.
    if (!DressFootballer(body, outfit)) return;
    // Runs after dressing. If the list holds several skin colours, the last one wins.
    if (colourByManager)
        for (const UnlockableObject* o : items)
            if (o && o->category == ObjectCategory::skinColor)
                skinColorManager->ChangeCharacterColor(character, o);
    // Last, so that the pieces just put on move to the interface layer together with the body.
    if (isForUI) SetLayerIncludingChildren(body.transform(), kUiLayer);
}

void InventoryManager::EquipProfilePlayer(GameObject& footballer, Transform* head, Transform* face) {
    // Comes before the figure check, so the earlier figure loses its pieces even when the new
    // object cannot be dressed.
    UnequipProfilePlayer();
    FootballerFigure* figure = FigureOf(&footballer);
    if (figure == nullptr) {
        engine::Log::Info("Profile: '", footballer.name, "' is not a footballer; nothing to dress");
        return;
    }
    EnsureSecureStore();
    const std::array<std::pair<ObjectCategory, engine::Ref<GameObject>*>, 5> parts{
        {{ObjectCategory::face, &profileOnFace},
         {ObjectCategory::head, &profileOnHead},
         {ObjectCategory::chest, &profileOnChest},
         {ObjectCategory::legs, &profileOnLegs},
         {ObjectCategory::foot, &profileOnFoot}}};
    for (const auto& [category, copy] : parts) {
        const UnlockableObject* o =
            ResolveObject(Catalogue(), EquippedIdOf(category), category, "Profile look");
        if (o == nullptr) continue;
        // Shirt, shorts and boots get the head anchor here too, which has no effect on body pieces
        // because BuildCopy uses the figure's own parent for them.
        Transform* anchor = category == ObjectCategory::face ? face : head;
        // A caller may pass null for either anchor and get the figure's own.
        if (anchor == nullptr)
            anchor = category == ObjectCategory::face ? figure->faceAnchor.get() : figure->headAnchor.get();
        *copy = BuildCopy(*figure, *o, anchor, kUiLayer);
    }
}

// Can be called with nothing worn, as happens on the first EquipProfilePlayer; it clears only the
// profile copies and leaves the saved look alone.
void InventoryManager::UnequipProfilePlayer() {
    for (engine::Ref<GameObject>* copy :
         {&profileOnFace, &profileOnFoot, &profileOnHead, &profileOnLegs, &profileOnChest})
        TakeOff(*copy);
}

InventoryManager& AddInventoryComponents(GameObject& manager, GameObject* player) {
    // The two helper components are added before the inventory because its Awake looks for them on
    // the same object.
    if (manager.GetComponent<SkinColorManager>() == nullptr) manager.AddComponent<SkinColorManager>();
    // A SkinManager that is already there keeps its own player; only a new one is given this one.
    if (manager.GetComponent<SkinManager>() == nullptr) manager.AddComponent<SkinManager>().player = player;
    // An inventory that is already there is returned untouched, so the player argument does not
    // replace the one it has.
    if (auto* existing = manager.GetComponent<InventoryManager>()) return *existing;
    engine::World& world = manager.world();
    world.BeginAwakeBatch();  // the footballer is known before the inventory wakes
    auto& inventory = manager.AddComponent<InventoryManager>();
    inventory.player = player;
    world.EndAwakeBatch();
    return inventory;
}

// [SECTION] testers

bool IsUnlockAllBuild() {
#ifdef MM_UNLOCK_ALL
    // Defining the setting as 0 counts as off, the same as leaving it undefined.
    return MM_UNLOCK_ALL != 0;
#else
    return false;
#endif
}

// Writes the keys straight from the shared catalogue, so it works in a scene without an inventory.
// A grid already on screen shows the new objects only after PopulateInventorySlots runs again.
void UnlockEverythingForTesters() {
    EnsureSecureStore();
    int count = 0;
    for (const UnlockableObject& o : ObjectCatalogue::Shared().All())
        if (!o.consumable) {
            savedKeys::UnlockableObject(o.id).Set(1);
            ++count;
        }
    engine::Log::Info("Testers: every object unlocked (", count, ")");
    GrantPacksForTesters();
}

}  // namespace game
