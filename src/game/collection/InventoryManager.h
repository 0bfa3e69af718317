#pragma once
// The collection on "Manager": which objects are unlocked and which one is equipped per category (the
// secure keys "gameData_unlockableObject_{id}" and "gameData_equipped_{category}"), the saved look on
// the menu's footballer, the inventory grid, and the dressing of every other character: the match
// footballer and the rival (through the match's Dresser), previews and the profile figure.
//
// A preview (Equip with preview true, UnequipEverything(true)) changes what the menu footballer wears
// without touching the saved look; CheckEquipation puts the saved look back.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/MatchServices.h"

namespace engine {
class RectTransform;
}

namespace game {

class DressableCharacter;
class RivalCustomizationScriptable;
class SkinColorManager;
class SkinManager;
class WheelSpinner;

class InventoryManager final : public engine::Component, public Dresser {
    MM_COMPONENT(InventoryManager)
public:
    /// The catalogue the objects come from; the shipped one when unset (tests give their own).
    const ObjectCatalogue* catalogue = nullptr;

    engine::Ref<engine::GameObject> player;  // the menu's footballer; its child "Equipped" takes worn pieces
    engine::Ref<engine::Transform> headAnchor, faceAnchor, beardAnchor, facePaintAnchor;
    engine::Ref<engine::GameObject> equippedOnHead, equippedOnFace, equippedOnChest, equippedOnLegs,
        equippedOnFoot, equippedFacePaint, equippedBeard;
    engine::Ref<engine::GameObject> profileOnHead, profileOnFace, profileOnChest, profileOnLegs,
        profileOnFoot;
    /// One cell of the grid: a Button, an InventorySlot and the path "Mask" › "Icon" (an Image).
    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::Transform> slotHolder;

    std::vector<const UnlockableObject*> allObjects;       // every object, loaded when created
    std::vector<const UnlockableObject*> unlockedObjects;  // refreshed on demand
    engine::Ref<SkinColorManager> skinColorManager;
    engine::Ref<SkinManager> skin;

    /// After the grid was built again (tabs filter the new cells).
    engine::UiEvent<> onSlotsBuilt;
    /// After anything was equipped for good (cells refresh their marks).
    engine::UiEvent<> onEquipped;

    void LoadAllObjects();
    /// Puts the saved look on the menu footballer.
    void CheckEquipation();
    /// The saved id of a category ("none" when nothing).
    [[nodiscard]] std::string CheckEquipationOn(ObjectCategory objectCategory) const;
    [[nodiscard]] const UnlockableObject* GetUnlockableByID(std::string_view id) const;
    [[nodiscard]] const UnlockableObject* GetUnlockableObjectById(std::string_view id) const {
        return GetUnlockableByID(id);
    }

    /// Wears uo on the menu footballer, taking off what it wore in that category; unless preview, saves
    /// it as equipped. A background or a ball is only saved; a wheel spin is never equipped.
    void Equip(const UnlockableObject& uo, bool preview);
    /// Only the shirt can be taken off; any other category is ignored.
    void Unequip(ObjectCategory objectCategory);
    void UnequipChest();
    /// Takes everything off (skin colour stays); unless preview, saves "none" for every category.
    void UnequipEverything(bool preview);

    void GetUnlockedObjects();
    [[nodiscard]] bool IsUnlocked(const UnlockableObject& obj);
    /// Stores the unlock key of a non-consumable; a consumable is not unlocked.
    void UnlockObjectBy(const UnlockableObject& obj);
    /// By id: a wheel-spin consumable spins its wheel; an unknown id unlocks nothing (logged).
    void UnlockObjectBy(std::string_view id);
    void LockObject(const UnlockableObject& obj);
    void UnlockEverything();
    void LockEverything();

    /// The outfit's items in order, without its skin colours.
    [[nodiscard]] std::vector<const UnlockableObject*> GetFit(const RivalCustomizationScriptable& fit) const;
    /// Unlocks an outfit's pieces, or hands them to the reward screen on this object when asReward.
    void UnlockOutfit(const RivalCustomizationScriptable& fit, bool asReward);

    /// The equipped object of every category in declaration order (backgrounds and balls included).
    [[nodiscard]] std::vector<const UnlockableObject*> GetPlayerFullEquipation() const;
    /// Every equipped id followed by "/", categories in declaration order ("" when nothing is equipped).
    [[nodiscard]] std::string GetPlayerFullEquipationAsString() const;

    /// Rebuilds the grid from the unlocked objects (keeps the cells when they are still the same).
    void PopulateInventorySlots();

    // Dresser: the match's footballers.
    void EquipPlayer(engine::GameObject& footballer, engine::Transform* head, engine::Transform* face,
                     engine::Transform* facePaint, engine::Transform* beard) override;
    void EquipPlayerWith(engine::GameObject& footballer, const std::vector<std::string>& items) override;
    void EquipPlayerWith(engine::GameObject& footballer, const std::string& faceItem,
                         const std::string& headItem, const std::string& chestItem,
                         const std::string& legsItem, const std::string& footItem,
                         SkinColors skColor) override;
    /// Dresses any character with these objects (what it wore is taken off first); for the interface
    /// every copy goes into the layer "UI".
    void EquipCharacter(DressableCharacter& character, std::span<const UnlockableObject* const> items,
                        bool isForUI);
    /// The saved face, head, shirt, shorts and boots on the profile figure (earlier copies taken off).
    void EquipProfilePlayer(engine::GameObject& footballer, engine::Transform* head, engine::Transform* face);
    void UnequipProfilePlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    [[nodiscard]] const ObjectCatalogue& Catalogue() const;
    engine::GameObject* PutOnMenuFootballer(const UnlockableObject& uo);
    void RefreshSlotMarks();
    void RefreshSlotIcons();

    static constexpr int kIconWarmUpDelayFrames = 30;
    int pendingIcons = 0;  // cells still showing their stand-in icon
    int framesSinceStart = 0;
    bool iconsDrawn = false;
};

/// The inventory with its colour and skin components on a scene's "Manager" (each added when missing);
/// player is the footballer it dresses in the menu (null elsewhere).
InventoryManager& AddInventoryComponents(engine::GameObject& manager, engine::GameObject* player = nullptr);

/// Unlocks every object of the shipped catalogue for good and gives one pack of each type (testers:
/// --unlock-all and the build setting).
void UnlockEverythingForTesters();
/// Whether this build unlocks everything at start (the MM_UNLOCK_ALL setting).
[[nodiscard]] bool IsUnlockAllBuild();

}  // namespace game
