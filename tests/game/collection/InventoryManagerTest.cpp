// The inventory headless: what the menu footballer wears after each equip, what is saved, how damaged
// saved ids fall back, wheel-spin consumables, and the inventory screen driven by widget names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/collection/CollectionServices.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/InventorySlot.h"
#include "game/collection/InventoryView.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

/// Records the spins the inventory asks for.
class WheelDouble final : public engine::Component, public WheelSpinner {
    MM_COMPONENT(WheelDouble)
public:
    std::vector<std::pair<std::string, SpinSource>> spins;
    // Only notes the request, in call order, so a test can compare the whole list without a wheel
    // or its animation.
    void SpinTheWheel(const std::string& rareness, SpinSource source) override {
        spins.emplace_back(rareness, source);
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// The live (not pending destruction) children of a holder.
std::vector<std::string> Worn(const Transform* holder) {
    std::vector<std::string> out;
    // A missing holder gives an empty list, the same as a holder with nothing on it. Pieces
    // waiting for destruction are skipped because they stay children for a while, and a replaced
    // piece would otherwise be counted beside its successor.
    if (holder != nullptr)
        for (const Transform* c : holder->Children())
            if (!c->gameObject().IsPendingDestroy()) out.push_back(c->gameObject().name);
    return out;
}

class InventoryTest : public testing::MenuWorldTest {
protected:
    InventoryTest() {
        // The fresh keys are written before the inventory exists, so whatever it loads at its
        // start is a known state: no clothes and the light skin.
        WriteFreshInstallationKeys();
        FootballerParams params;
        params.name = "MenuPlayer";
        player = &BuildFootballer(world, Outfit{}, params);
        figure = player->GetComponent<FootballerFigure>();
        manager = &world.CreateGameObject("Manager");
        // No pointer to the double is handed over; the inventory gets its spinner from the manager
        // object, so both have to sit on it.
        wheel = &manager->AddComponent<WheelDouble>();
        inventory = &AddInventoryComponents(*manager, player);
        Frames(1);
    }
    // The id must be in the current catalogue, because the result is dereferenced. The reference
    // points to the inventory's own object, not to a copy.
    const UnlockableObject& Obj(std::string_view id) {
        const UnlockableObject* o = inventory->GetUnlockableByID(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    /// Everything the figure wears: pieces under "Equipped" and under its four anchors.
    std::vector<std::string> AllWorn() const {
        std::vector<std::string> out;
        // The order is fixed, clothes first and then head, face, face paint and beard, so two
        // lists can be compared directly.
        for (const Transform* h : {figure->equipped.get(), figure->headAnchor.get(), figure->faceAnchor.get(),
                                   figure->facePaintAnchor.get(), figure->beardAnchor.get()})
            for (std::string& n : Worn(h)) out.push_back(std::move(n));
        return out;
    }

    GameObject* player = nullptr;
    FootballerFigure* figure = nullptr;
    GameObject* manager = nullptr;
    WheelDouble* wheel = nullptr;
    InventoryManager* inventory = nullptr;
};

TEST_F(InventoryTest, ASecondPieceOfACategoryReplacesTheFirst) {
    // Each pair shares a category even where the kinds differ: hair and a cap both belong to the
    // head, so the cap takes the hair off.
    const std::vector<std::pair<const char*, const char*>> pairs{{"hair-quiff", "cap-red"},
                                                                 {"shirt-white", "shirt-gold-sash"},
                                                                 {"short-white", "short-navy"},
                                                                 {"boots-black", "boots-white-flash"}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(second);
        // A pair with an id the catalogue lacks is passed over, since Obj needs both to exist.
        if (!inventory->GetUnlockableByID(first) || !inventory->GetUnlockableByID(second)) continue;
        inventory->Equip(Obj(first), false);
        Frames(1);
        inventory->Equip(Obj(second), false);
        // Read before the next frame: the old piece must already be marked for destruction and the
        // new one attached in the same call.
        const std::vector<std::string> now = AllWorn();
        EXPECT_EQ(std::count(now.begin(), now.end(), std::string(first)), 0);
        EXPECT_EQ(std::count(now.begin(), now.end(), std::string(second)), 1);
        Frames(1);
        // The key is chosen by category, so saving the second id overwrites the first.
        EXPECT_EQ(savedKeys::Equipped(Obj(second).category).Get(), second);
    }
    // One of each category at most, whatever was put on before.
    EXPECT_EQ(Worn(figure->headAnchor.get()).size(), 1u);
    // Shirt, shorts and boots share this holder, one of each, while the head piece hangs on its
    // own anchor.
    EXPECT_EQ(Worn(figure->equipped.get()).size(), 3u);
}

TEST_F(InventoryTest, ABackgroundOrABallIsSavedAndDressesNothing) {
    for (const char* id : {"bg-confetti", "ball-golden"}) {
        SCOPED_TRACE(id);
        const auto before = AllWorn();
        // Keeps the material's address, since a change of skin can swap the material without
        // adding any piece that AllWorn would list.
        const auto* material = figure->body->sharedMaterial.get();
        inventory->Equip(Obj(id), false);
        Frames(1);
        EXPECT_EQ(AllWorn(), before);
        EXPECT_EQ(figure->body->sharedMaterial.get(), material);
        EXPECT_EQ(savedKeys::Equipped(Obj(id).category).Get(), id);
    }
}

TEST_F(InventoryTest, AWheelSpinSpinsTheWheelItsLowerCaseIdNamesAndUnlocksNothing) {
    // The ids mix upper and lower case and put the word "spin" on either side. Lower-cased,
    // "spin-ultrarare" also contains "rare", so the longer name has to win.
    const ObjectCatalogue spins = ObjectCatalogue::FromJson(R"({"objects": [
        {"id": "Spin-ULTRARARE", "category": "wheelSpin", "displayName": "A", "rareness": "ultraRare", "consumable": true},
        {"id": "Spin-RaRe", "category": "wheelSpin", "displayName": "B", "rareness": "rare", "consumable": true},
        {"id": "COMMON-spin", "category": "wheelSpin", "displayName": "C", "rareness": "common", "consumable": true}]})");
    ASSERT_EQ(spins.All().size(), 3u);
    // The inventory keeps only the address, so the local catalogue has to outlive its use here.
    // The objects are loaded again on the next line so that lookups find the new ids.
    inventory->catalogue = &spins;
    inventory->LoadAllObjects();
    inventory->UnlockObjectBy("Spin-ULTRARARE");
    inventory->UnlockObjectBy("Spin-RaRe");
    inventory->UnlockObjectBy("COMMON-spin");
    const std::vector<std::pair<std::string, SpinSource>> expected{{"ultrarare", SpinSource::passReward},
                                                                   {"rare", SpinSource::passReward},
                                                                   {"common", SpinSource::passReward}};
    // Three unlocks give three requests in the same order, each marked as a pass reward.
    EXPECT_EQ(wheel->spins, expected);
    for (const UnlockableObject& o : spins.All())
        EXPECT_FALSE(savedKeys::UnlockableObject(o.id).Exists()) << o.id;
}

TEST_F(InventoryTest, AnUnknownIdUnlocksNothingAndSaysSo) {
    engine::LogCapture log;
    inventory->UnlockObjectBy("golden-trumpet");
    EXPECT_TRUE(log.Contains("golden-trumpet"));
    // The key must not exist at all, which is stricter than holding zero.
    EXPECT_FALSE(savedKeys::UnlockableObject("golden-trumpet").Exists());
}

TEST_F(InventoryTest, TheFullEquipmentTextListsCategoriesInDeclarationOrder) {
    // "none" marks an empty category. The loop also clears the skin colour, which a fresh
    // installation sets to "light", so the text starts out empty.
    for (ObjectCategory c : allObjectCategories) savedKeys::Equipped(c).Set("none");
    EXPECT_EQ(inventory->GetPlayerFullEquipationAsString(), "");
    // CheckEquipation puts the face on before the head; the text still starts with the head.
    savedKeys::Equipped(ObjectCategory::face).Set("glasses-round");
    savedKeys::Equipped(ObjectCategory::head).Set("hair-quiff");
    savedKeys::Equipped(ObjectCategory::beard).Set("beard-full");
    savedKeys::Equipped(ObjectCategory::chest).Set("shirt-white");
    inventory->CheckEquipation();
    // A slash follows every id, the last one too. The chest comes before the beard although the
    // beard was saved first.
    EXPECT_EQ(inventory->GetPlayerFullEquipationAsString(),
              "hair-quiff/glasses-round/shirt-white/beard-full/");
}

TEST_F(InventoryTest, ADamagedEquippedIdIsLeftOffWithALineAndTheSaveIsKept) {
    // Three kinds of damage: an unknown head id, a real id saved under the wrong category, and an
    // unknown skin colour. The shorts are valid and must still be put on.
    savedKeys::Equipped(ObjectCategory::head).Set("no-such-hat");
    savedKeys::Equipped(ObjectCategory::chest).Set("hair-quiff");  // an object of another category
    savedKeys::Equipped(ObjectCategory::skinColor).Set("purple");
    savedKeys::Equipped(ObjectCategory::legs).Set("short-white");
    engine::LogCapture log;
    inventory->CheckEquipation();
    Frames(1);
    EXPECT_TRUE(log.Contains("no-such-hat"));
    EXPECT_TRUE(log.Contains("hair-quiff"));
    EXPECT_TRUE(log.Contains("purple"));
    EXPECT_EQ(AllWorn(), std::vector<std::string>{"short-white"});  // the sound part of the look is worn
    // The unknown colour falls back to the light skin. Its red part is 212 / 255, about 0.831, and
    // the tolerance allows for float rounding.
    const engine::Vec4 light = LookAssets::Shared().Material(looknames::kPlayerSkin)->color();
    EXPECT_NEAR(light.r, 212.f / 255.f, 1e-3f);
    // The damaged id stays in the save; dressing only reads it.
    EXPECT_EQ(savedKeys::Equipped(ObjectCategory::head).Get(), "no-such-hat");
    // Only the shorts count as equipped: neither the rejected pieces nor the colour fallback
    // appear in the list.
    EXPECT_EQ(inventory->GetPlayerFullEquipation().size(), 1u);
    // The match's dressing skips them the same way.
    GameObject& matchPlayer = BuildFootballer(world, Outfit{}, {});
    inventory->EquipPlayer(matchPlayer, nullptr, nullptr, nullptr, nullptr);
    // The match names a piece by its kind, "Shorts", where the menu uses the object's id.
    EXPECT_EQ(Worn(matchPlayer.transform().Find("Equipped")), std::vector<std::string>{"Shorts"});
}

TEST_F(InventoryTest, AFreshInstallationOwnsTheThreeSkinColoursAndWearsTheLightOne) {
    // A saved 1 means owned.
    for (const char* id : {"light", "brown", "dark"})
        EXPECT_EQ(savedKeys::UnlockableObject(id).Get(), 1) << id;
    for (ObjectCategory c : allObjectCategories) {
        // The skin colour is the one category that never starts as "none", so it is checked on its
        // own below.
        if (c != ObjectCategory::skinColor) {
            EXPECT_EQ(savedKeys::Equipped(c).Get(), "none") << ToName(c);
        }
    }
    EXPECT_EQ(savedKeys::Equipped(ObjectCategory::skinColor).Get(), "light");
    // The list is filled by this call from the saved keys, so it has to run before the size is
    // read.
    inventory->GetUnlockedObjects();
    EXPECT_EQ(inventory->unlockedObjects.size(), 3u);
}

TEST_F(InventoryTest, APreviewChangesTheLookButNotTheSave) {
    inventory->Equip(Obj("shirt-white"), false);
    // The second argument marks a preview: the figure changes, but the saved shirt remains the
    // white one.
    inventory->Equip(Obj("shirt-gold-sash"), true);
    EXPECT_EQ(savedKeys::Equipped(ObjectCategory::chest).Get(), "shirt-white");
    // Undressing as a preview leaves the keys alone too, which is why CheckEquipation can bring
    // the white shirt back from the save.
    inventory->UnequipEverything(true);
    EXPECT_TRUE(AllWorn().empty());
    inventory->CheckEquipation();
    EXPECT_EQ(AllWorn(), std::vector<std::string>{"shirt-white"});
    // Asking to take off the head must not touch the saved chest.
    inventory->Unequip(ObjectCategory::head);  // only the shirt can be taken off alone
    EXPECT_EQ(savedKeys::Equipped(ObjectCategory::chest).Get(), "shirt-white");
}

TEST_F(InventoryTest, ACharacterIsDressedWithWornObjectsOnlyAndProfileCopiesDoNotPileUp) {
    GameObject& preview = BuildFootballer(world, Outfit{}, {});
    auto& character = preview.AddComponent<DressableCharacter>();
    // A background and a ball are mixed in and must be ignored. The plain colour comes after the
    // robot skin, yet the robot's material has to stay.
    const std::vector<const UnlockableObject*> items{&Obj("bg-confetti"), &Obj("ball-golden"),
                                                     &Obj("hair-quiff"), &Obj("skin-robot"), &Obj("dark")};
    inventory->EquipCharacter(character, items, true);
    auto* f = preview.GetComponent<FootballerFigure>();
    // On a dressed character the piece is called "HeadPiece", not by its id as on the menu
    // footballer.
    EXPECT_EQ(Worn(f->headAnchor.get()), std::vector<std::string>{"HeadPiece"});
    // None of the items is clothing, so this holder stays empty.
    EXPECT_TRUE(Worn(f->equipped.get()).empty());
    EXPECT_NE(f->body->sharedMaterial, f->skinMaterial) << "the robot skin swaps the body's material";
    EXPECT_EQ(f->headAnchor->GetChild(0)->gameObject().layer, 5);

    savedKeys::Equipped(ObjectCategory::head).Set("hair-quiff");
    GameObject& profile = BuildFootballer(world, Outfit{}, {});
    inventory->EquipProfilePlayer(profile, nullptr, nullptr);
    // Dressed twice with no frame in between, as when the profile is opened again. The second call
    // has to remove the first hair itself, or two pieces would be counted.
    inventory->EquipProfilePlayer(profile, nullptr, nullptr);
    EXPECT_EQ(Worn(profile.GetComponent<FootballerFigure>()->headAnchor.get()).size(), 1u);
}

/// "Main" as the game builds it, driven by widget names.
class InventoryScreenTest : public testing::MenuWorldTest {
protected:
    InventoryScreenTest() {
        WriteFreshInstallationKeys();
        // Unlocked before the scene is loaded, so the inventory built with it already finds these
        // objects owned.
        for (const char* id : {"shirt-white", "shirt-gold-sash", "hair-quiff", "bg-confetti"})
            savedKeys::UnlockableObject(id).Set(1);
        RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        Frames(2);
        // The scene builds its own manager, so it is looked up by tag after loading and not
        // created here.
        nav = world.FindWithTag("Manager")->GetComponent<UIManager>();
        nav->GoToInventory();  // as the main menu's button does
        Frames(2);
    }
    [[nodiscard]] std::vector<std::string> ShownCells() const {
        std::vector<std::string> out;
        auto* inventory = world.FindObjectOfType<InventoryManager>();
        if (inventory == nullptr || !inventory->slotHolder) {
            // Reports the failure and returns an empty list, because a function that returns a
            // value can't use the ASSERT macros.
            ADD_FAILURE() << "no inventory grid";
            return out;
        }
        // A cell counts only if it is switched on and not waiting for destruction, so the result
        // is right whether a tab hides cells or rebuilds them.
        for (const Transform* c : inventory->slotHolder->Children())
            if (c->gameObject().activeSelf() && !c->gameObject().IsPendingDestroy())
                out.push_back(c->gameObject().name);
        return out;
    }
    UIManager* nav = nullptr;
};

TEST_F(InventoryScreenTest, TabsFilterTheGridAndACellDressesTheMenuFootballer) {
    EXPECT_EQ(ShownCells().size(), 7u);  // the three skin colours and the four unlocked objects
    ASSERT_TRUE(driver.Click("InventoryTabChest"));
    // The tab must drop the colours, the hair and the background and keep the two shirts in this
    // order.
    EXPECT_EQ(ShownCells(), (std::vector<std::string>{"Slot_shirt-white", "Slot_shirt-gold-sash"}));
    // One click both dresses the figure and saves the choice; the checks below cover the two
    // separately.
    ASSERT_TRUE(driver.Click("Slot_shirt-gold-sash"));
    GameObject* menuPlayer = world.Find("MenuPlayer");
    ASSERT_NE(menuPlayer, nullptr);
    auto* figure = menuPlayer->GetComponent<FootballerFigure>();
    EXPECT_EQ(Worn(figure->equipped.get()), std::vector<std::string>{"shirt-gold-sash"});
    EXPECT_EQ(savedKeys::Equipped(ObjectCategory::chest).Get(), "shirt-gold-sash");
    // Makes sure the cell is still there before its component is read further down.
    ASSERT_NE(world.Find("Slot_shirt-white"), nullptr);
    // The mark has to be on the clicked cell alone, since a category holds one piece.
    EXPECT_TRUE(world.Find("Slot_shirt-gold-sash")->GetComponent<InventorySlot>()->IsEquipped());
    EXPECT_FALSE(world.Find("Slot_shirt-white")->GetComponent<InventorySlot>()->IsEquipped());

    // No ball was unlocked in the fixture, so this tab has nothing to list.
    ASSERT_TRUE(driver.Click("InventoryTabBall"));
    EXPECT_TRUE(ShownCells().empty());
    EXPECT_NE(world.Find("EmptyTxt"), nullptr) << "an empty tab says so";

    ASSERT_TRUE(driver.Click("InventoryBackBtn"));
    // A closed screen is one that Find no longer returns.
    EXPECT_EQ(world.Find("InventoryUI"), nullptr);
    EXPECT_NE(world.Find("MainMenu"), nullptr);
}

TEST_F(InventoryScreenTest, TheProfileShowsTheSavedLookAndClosesBackToTheMenu) {
    // Saved after the scene has loaded and without telling the inventory, so the profile must read
    // the look when it opens.
    savedKeys::Equipped(ObjectCategory::head).Set("hair-quiff");
    // Presses the button's component directly to leave the inventory before the profile is opened.
    world.Find("InventoryBackBtn")->GetComponent<engine::Button>()->Click();
    nav->OpenProfile();
    Frames(1);
    GameObject* stage = world.Find("ProfileStage");
    ASSERT_NE(stage, nullptr);
    // The profile has its own figure, apart from the menu's, and its pieces keep their ids as
    // names.
    EXPECT_EQ(Worn(world.Find("ProfilePlayer")->GetComponent<FootballerFigure>()->headAnchor.get()),
              std::vector<std::string>{"hair-quiff"});
    // The worn object is also listed beside the figure, under its id.
    EXPECT_NE(world.Find("Look")->transform().Find("hair-quiff"), nullptr);
    ASSERT_TRUE(driver.Click("ProfileBackBtn"));
    EXPECT_EQ(world.Find("ProfileStage"), nullptr) << "the stage is off with its screen";
    EXPECT_NE(world.Find("MainMenu"), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(InventoryScreenTest, TheMatchFootballerWearsTheSavedLook) {
    // Only the save links the two scenes: the keys are written in the menu and read when the match
    // builds its footballer.
    savedKeys::Equipped(ObjectCategory::chest).Set("shirt-gold-sash");
    savedKeys::Equipped(ObjectCategory::head).Set("no-such-hat");  // left off, the rest still worn
    world.LoadSceneNow("Playfield");
    Frames(2);
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* figure = player->GetComponent<FootballerFigure>();
    ASSERT_NE(figure, nullptr);
    // The shirt is worn although the head id is unknown, so one bad category doesn't stop the
    // others.
    EXPECT_EQ(Worn(figure->equipped.get()), std::vector<std::string>{"Shirt"});
    EXPECT_TRUE(Worn(figure->headAnchor.get()).empty());
    // The figure itself must also know that its chest is covered, beyond having a shirt as a
    // child.
    EXPECT_TRUE(figure->IsCovered(ObjectCategory::chest));
}

}  // namespace
}  // namespace game
