/*
 * Loads the shop's products, sells them for brunzicoins and hands over what was bought. The
 * catalogue drops entries that fail its checks and ties each skin to the objects it gives.
 * ShopManager sends a purchase through the confirmation panel, whose callback passes a copy of the
 * product to InGamePurchasesManager. That class takes the coins, gives the goods and marks the
 * product as bought, in that order.
 */
#include "game/collection/Shop.h"

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CollectionServices.h"
#include "game/collection/CurrencySettings.h"
#include "game/collection/ItemIconCache.h"
#include "game/collection/PremiumCoinsManager.h"
#include "game/match/MatchServices.h"  // GetService
#include "game/match/RivalCatalogue.h"
#include "game/save/SavedKeys.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/ConfirmationManager.h"

namespace game {

namespace {

// The reader gets just these names and the enum to fill, so the order here must match the order of
// the enum's values. The same holds for the two lists below.
constexpr std::array<std::string_view, 3> kBuyableNames{"pack", "skin", "energyDrink"};
constexpr std::array<std::string_view, 2> kProductTypeNames{"consumable", "nonConsumable"};
constexpr std::array<std::string_view, 5> kPackNames{
    ToName(PackType::wc6RandomItems), ToName(PackType::wc3RandomItems), ToName(PackType::wc2RandomItems),
    ToName(PackType::wc1RandomItems), ToName(PackType::wcRandomFullTeam)};

// Collects the objects an outfit gives. Its item list wins when it has entries, and the five gear
// slots are used otherwise. Ids that are empty, "none" or not in the catalogue are skipped, so a
// headGear of "none" with four known slots gives four pieces, and the result can be empty. The
// pointers lead into the object catalogue, which must outlive them.
std::vector<const UnlockableObject*> OutfitPieces(const RivalDefinition& rival,
                                                  const ObjectCatalogue& objects) {
    std::vector<std::string> ids = rival.items;
    if (ids.empty()) ids = {rival.headGear, rival.faceGear, rival.chestGear, rival.legsGear, rival.footGear};
    std::vector<const UnlockableObject*> pieces;
    for (const std::string& id : ids)
        if (const UnlockableObject* o = id.empty() || id == "none" ? nullptr : objects.Find(id))
            pieces.push_back(o);
    return pieces;
}

}  // namespace

// Tells whether there is something to hand over, looking at just the field that belongs to the
// product's type. BuyItem relies on this before it takes coins.
bool ShopProduct::HasDefinition() const {
    switch (buyableType) {
        case BuyableType::pack:
            return hasPack;
        case BuyableType::skin:
            return !skinPieces.empty();
        case BuyableType::energyDrink:
            return quantity > 0;
    }
    return false;
}

// Builds the catalogue from JSON text. Each entry is read in two stages: the common members first,
// then the one member its buyableType calls for. An entry with a fault in either stage is left
// out, and the others still load. Text that does not parse gives an empty catalogue with its
// report.
ShopCatalogue ShopCatalogue::FromJson(std::string_view text, const ObjectCatalogue& objects,
                                      const RivalCatalogue& rivals, std::string_view fileName) {
    ShopCatalogue c;
    c.report.file = fileName;
    c.report.isFileRead = true;
    engine::Json root;
    if (!data::ParseDataFile(text, root, c.report)) return c;
    // Maps each accepted id to its entry index, so that a duplicate can be reported with the place
    // of the first one.
    std::map<std::string, std::size_t, std::less<>> seen;
    data::ForEachEntry(root, "products", "id", c.report, [&](data::RecordReader& r, std::size_t index) {
        ShopProduct p;
        if (r.Text("id", p.id, data::Need::required)) {
            if (!data::IsSafeId(p.id))
                r.Fault("id", "expected ASCII text without \"/\" or \"*\", not empty");
            else if (auto it = seen.find(p.id); it != seen.end())
                r.Fault("id", "\"" + p.id + "\" is already entry " + std::to_string(it->second));
        }
        if (r.Text("displayName", p.displayName, data::Need::required) && p.displayName.empty())
            r.Fault("displayName", "expected a name to show, found empty text");
        r.Name("buyableType", p.buyableType, kBuyableNames, data::Need::required);
        r.Name("productType", p.productType, kProductTypeNames);
        r.Int("costInBrunzicoins", p.costInBrunzicoins, data::Need::required, 1, 1000000);
        const engine::Json* rgb = nullptr;
        if (r.Array("buttonColor", rgb) && rgb) {
            // The size is tested first, so the three index reads that follow stay inside the
            // array.
            if (rgb->size() != 3 || !(*rgb)[0].is_number() || !(*rgb)[1].is_number() ||
                !(*rgb)[2].is_number())
                r.Fault("buttonColor", "expected [r, g, b], each 0-255");
            else
                p.buttonColor =
                    engine::Color::Rgba8((*rgb)[0].get<int>(), (*rgb)[1].get<int>(), (*rgb)[2].get<int>());
        }
        // Stops here on a fault because the switch below needs a valid buyableType to know which
        // member to read.
        if (!r.ok()) return false;
        switch (p.buyableType) {
            case BuyableType::pack:
                p.hasPack = r.Name("pack", p.pack, kPackNames, data::Need::required);
                break;
            case BuyableType::skin:
                if (r.Text("skin", p.skin, data::Need::required)) {
                    const RivalDefinition* rival = rivals.FindByUid(p.skin);
                    if (!rival)
                        r.Fault("skin", "\"" + p.skin + "\" names no outfit of rivals.json");
                    else
                        p.skinPieces = OutfitPieces(*rival, objects);
                    // An outfit can exist and still yield no pieces, for example when its slots
                    // are all "none". Such a skin is refused at load, so it never reaches the
                    // shop.
                    if (rival && p.skinPieces.empty())
                        r.Fault("skin", "the outfit \"" + p.skin + "\" gives nothing");
                }
                break;
            case BuyableType::energyDrink:
                r.Int("quantity", p.quantity, data::Need::required, 1, 100);
                break;
        }
        if (!r.ok()) return false;
        // Recorded only once the entry has passed, so a rejected entry does not block a later
        // valid one with the same id.
        seen.emplace(p.id, index);
        c.products.push_back(std::move(p));
        return true;
    });
    return c;
}

const ShopCatalogue& ShopCatalogue::Shared() {
    // Built on the first call and kept until the program ends, so references to its products stay
    // valid. If the file cannot be loaded, callers still get a catalogue, empty but with the
    // report.
    static const ShopCatalogue shared = [] {
        engine::Json root;
        data::LoadReport report;
        if (!data::LoadDataFile(kFile, root, report)) {
            ShopCatalogue c;
            c.report = report;
            return c;
        }
        ShopCatalogue c =
            FromJson(root.dump(), ObjectCatalogue::Shared(), RivalCatalogue::Shared(), report.file);
        engine::Log::Info(c.report.file, ": ", c.products.size(), " products");
        return c;
    }();
    return shared;
}

// ---- purchases ----

void InGamePurchasesManager::Say(const std::string& message) {
    // Looked up on first need and then kept. Without a notification component the message goes to
    // the log.
    if (!brunzinots) brunzinots = gameObject().GetComponent<Brunzinotifications>();
    if (brunzinots)
        brunzinots->OpenNotification(message);
    else
        engine::Log::Info("Shop: ", message);
}

bool InGamePurchasesManager::ItemBought(std::string_view id) {
    return savedKeys::ShopProductBought(id).Get() == 1;
}

void InGamePurchasesManager::SaveBoughtItem(std::string_view id) { savedKeys::ShopProductBought(id).Set(1); }

bool InGamePurchasesManager::BuyItem(const ShopProduct& product) {
    // Only nonConsumable products are blocked by the bought mark. Consumables get the same mark
    // after a purchase but can be bought again.
    if (product.productType == ProductType::nonConsumable && ItemBought(product.id)) {
        Say(alreadyBoughtMsg);
        return false;
    }
    // Checked before the coins go: a product that cannot hand anything over must not take them.
    if (!product.HasDefinition()) {
        engine::Log::Error("Shop: the product \"", product.id, "\" has nothing to give; nothing spent");
        return false;
    }
    if (!brunzicoins) brunzicoins = gameObject().GetComponent<PremiumCoinsManager>();
    if (!brunzicoins) {
        engine::Log::Error("Shop: no brunzicoins here; nothing bought");
        return false;
    }
    // The last step that can refuse the sale. Checks that may fail belong above it, because after
    // this line the coins are gone and the goods must follow.
    if (!brunzicoins->TryToSpend(product.costInBrunzicoins)) return false;  // the can't-afford panel shows
    GiveProduct(product);
    SaveBoughtItem(product.id);
    return true;
}

void InGamePurchasesManager::GiveProduct(const ShopProduct& product) {
    switch (product.buyableType) {
        case BuyableType::pack: {
            // Packs are counted per type, and a purchase adds one: 2 stored becomes 3. Nothing is
            // opened here.
            const SecureInt packs = savedKeys::Packs(product.pack);
            packs.Set(packs.Get() + 1);
            Say(afterPackBuyMsg);
            break;
        }
        case BuyableType::skin:
            // The reward giver gets the whole outfit in one call. The other branch writes the
            // unlock marks itself, one per piece.
            if (RewardGiver* rewards = GetService<RewardGiver>(gameObject())) {
                rewards->GiveRewards(product.skinPieces);
            } else {
                // Without the reward screen the pieces are still the player's.
                for (const UnlockableObject* o : product.skinPieces)
                    savedKeys::UnlockableObject(o->id).Set(1);
            }
            break;
        case BuyableType::energyDrink: {
            const PlainInt stock = savedKeys::EnergyDrinkStock();
            stock.Set(stock.Get() + product.quantity);
            Say(afterEnergyBought + " (" + std::to_string(product.quantity) + ")");
            break;
        }
    }
}

// ---- the shop ----

void ShopManager::UpdateShop() {
    // The flag keeps repeated calls from adding the same label again. It is set only when a coins
    // manager was found, so a later call tries once more.
    if (!isBalanceJoined && balanceTxt)
        if (auto* coins = gameObject().GetComponent<PremiumCoinsManager>()) {
            coins->AddLabel(*balanceTxt);
            isBalanceJoined = true;
        }
    if (itemsScroller) itemsScroller->SetActive(true);
    if (itemsBtn)
        if (auto* face = itemsBtn->gameObject().GetComponent<engine::Image>()) face->color = selectedColor;
    if (mainScroller) mainScroller->SetActive(true);
    if (itemsScroller) RefreshSkinPictures(itemsScroller->transform());
}

void ShopManager::RefreshSkinPictures(engine::Transform& cards) {
    // Object icons are drawn a few a frame after start-up: a skin's card shows its outfit's shirt
    // once that is ready.
    for (engine::Transform* t : cards.Children()) {
        auto* card = t->gameObject().GetComponent<BuyableProduct>();
        // Cards that already have their picture are passed over, so calling this repeatedly costs
        // little.
        if (!card || card->product.buyableType != BuyableType::skin || card->hasOwnPicture) continue;
        std::shared_ptr<engine::Texture> tex;
        const UnlockableObject* shown = nullptr;
        // The first pass accepts only chest pieces, the second any piece whose icon is ready. With
        // a hat, a shirt and boots where only the hat and boots are ready, the first pass finds
        // nothing and the second takes the hat.
        for (int pass = 0; pass < 2 && !tex; ++pass)
            for (const UnlockableObject* o : card->product.skinPieces) {
                const bool wanted = pass == 1 || o->category == ObjectCategory::chest;
                if (wanted && (tex = ReadyItemIcon(o->id))) {
                    shown = o;
                    break;
                }
            }
        // No icon is ready yet, so the card stays unmarked and the next call tries it again.
        if (!tex) continue;
        card->displayImg = engine::UiTextures::SpriteFor(tex, shown->id);
        card->hasOwnPicture = true;
        // The sprite is kept on the card as well, since BuyItem shows displayImg in the
        // confirmation panel. A card without a "Picture" child still gets that one.
        if (engine::Transform* pic = t->Find("Picture"))
            if (auto* image = pic->gameObject().GetComponent<engine::Image>())
                image->sprite = card->displayImg;
    }
}

void ShopManager::BuyItem(const BuyableProduct& buyable) {
    if (!confirmationManager) confirmationManager = gameObject().GetComponent<ConfirmationManager>();
    auto* purchases = gameObject().GetComponent<InGamePurchasesManager>();
    if (!confirmationManager || !purchases) {
        engine::Log::Error("Shop: no confirmation or purchases beside the shop");
        return;
    }
    // The confirmation arrives later, when the card or the purchases component may be gone. The
    // callback therefore holds its own copy of the product and a reference it tests before use.
    engine::Ref<InGamePurchasesManager> buyer(purchases);
    ShopProduct product = buyable.product;
    confirmationManager->OpenConfirmationUI(ConfirmationType::shop, &buyable.displayImg, product.displayName,
                                            buyConfirmationString, std::to_string(product.costInBrunzicoins),
                                            product.buttonColor, [buyer, product] {
                                                if (buyer) buyer->BuyItem(product);
                                            });
}

// Grants coins through a manager made just for this call, so no shop or scene object is needed.
// The log line reads the balance after the credit.
void GrantBrunzicoinsForTesters(int32_t amount) {
    PremiumCoinsManager coins;
    coins.AddCoins(amount, BrunzicoinsGuardWord());
    engine::Log::Info("Testers: ", amount, " brunzicoins granted; balance ", coins.totalBrunzicoins);
}

}  // namespace game
