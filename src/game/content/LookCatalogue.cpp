/*
 * Holds the table of looks and turns its entries into outfits and icons. Make writes the table
 * once, LookCatalogue exposes it, and FindLookItem searches it for OutfitFromIds. For pictures,
 * ItemIcon asks the LookAssets cache, which calls MakeIcon on a miss; that gathers meshes and
 * tints by category and passes them to RenderIcon, except for backgrounds, which are cropped from
 * their own image. ItemIconTexture wraps the same cached picture.
 */
#include "game/content/LookCatalogue.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/FigureMetrics.h"
#include "game/content/Footballer.h"
#include "game/content/IconRenderer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"

namespace game {

using engine::Vec4;
namespace p = palette;

namespace {

// The category is copied from the recipe, so the two cannot disagree. The ball, background and
// skin colour fields keep their defaults and mean nothing for such an item.
ItemLook Item(std::string id, const PieceLook& look) {
    ItemLook i;
    i.id = std::move(id);
    i.category = look.category;
    i.piece = look;
    return i;
}
// Styles listed without colours, such as "ball-fire", are given white and the palette's black.
ItemLook Ball(std::string id, BallStyle s, Vec4 a = p::white, Vec4 b = p::black) {
    ItemLook i;
    i.id = std::move(id);
    i.category = ObjectCategory::ball;
    i.ball = {s, a, b};
    return i;
}
ItemLook Background(std::string id, BackgroundStyle s, Vec4 top, Vec4 bottom, Vec4 accent) {
    ItemLook i;
    i.id = std::move(id);
    i.category = ObjectCategory::background;
    i.background = {s, top, bottom, accent};
    return i;
}
// For skin colours only. Whole-body skins such as "skin-gold" are pieces and go through Item with
// PL::Skin.
ItemLook Skin(std::string id, SkinColors c) {
    ItemLook i;
    i.id = std::move(id);
    i.category = ObjectCategory::skinColor;
    i.skinColor = c;
    return i;
}

// Ids must be unique: FindLookItem stops at the first match, and the icon caches use the id in
// their key, so a second entry with the same id would never be found and would share the first
// one's icon. The order written here is the order callers iterate in.
std::vector<ItemLook> Make() {
    using PL = PieceLook;
    std::vector<ItemLook> v;
    // Skin colours (always owned).
    v.push_back(Skin("light", SkinColors::lightSkin));
    v.push_back(Skin("brown", SkinColors::brownSkin));
    v.push_back(Skin("dark", SkinColors::darkSkin));
    // Shirts.
    v.push_back(Item("shirt-white", PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::plain, p::offWhite,
                                              p::navy, 0, p::navy)));
    v.push_back(Item("shirt-red-stripes",
                     PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, p::red, p::white, 9)));
    v.push_back(Item("shirt-blue-hoops",
                     PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::hoops, p::blue, p::white, 4)));
    v.push_back(Item("shirt-green-halves",
                     PL::Shirt(ShirtCut::vNeck, ShirtPattern::halves, p::green, p::white, 8, p::yellow)));
    v.push_back(Item("shirt-yellow-sash",
                     PL::Shirt(ShirtCut::polo, ShirtPattern::sash, p::yellow, p::navy, 10, p::navy)));
    v.push_back(Item("shirt-black-polo",
                     PL::Shirt(ShirtCut::polo, ShirtPattern::plain, p::black, p::gold, 1, p::gold)));
    v.push_back(Item("shirt-purple-long",
                     PL::Shirt(ShirtCut::longSleeves, ShirtPattern::hoops, p::purple, p::pink, 7)));
    v.push_back(Item("shirt-orange-vneck",
                     PL::Shirt(ShirtCut::vNeck, ShirtPattern::plain, p::orange, p::white, 11, p::white)));
    v.push_back(Item("shirt-sky-stripes", PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, p::sky,
                                                    p::white, 10, p::navy)));
    v.push_back(Item("shirt-pink-tank",
                     PL::Shirt(ShirtCut::sleeveless, ShirtPattern::plain, p::pink, p::white, 3, p::white)));
    v.push_back(Item("shirt-gold-sash",
                     PL::Shirt(ShirtCut::polo, ShirtPattern::sash, p::black, p::gold, 23, p::gold)));
    // Shorts.
    v.push_back(Item("short-white", PL::Shorts(ShortsStyle::regular, p::offWhite, p::navy)));
    v.push_back(Item("short-navy", PL::Shorts(ShortsStyle::regular, p::navy, p::white)));
    v.push_back(Item("short-black-striped", PL::Shorts(ShortsStyle::striped, p::black, p::yellow)));
    v.push_back(Item("short-red", PL::Shorts(ShortsStyle::regular, p::red, p::white)));
    v.push_back(Item("short-green-long", PL::Shorts(ShortsStyle::long_, p::green, p::lime)));
    // Boots.
    v.push_back(Item("boots-black", PL::Boots(BootStyle::classic, p::black, p::white, p::offWhite)));
    v.push_back(Item("boots-white-flash", PL::Boots(BootStyle::flash, p::white, p::sky, p::navy)));
    v.push_back(Item("boots-gold", PL::Boots(BootStyle::classic, p::gold, p::black, p::black)));
    v.push_back(Item("boots-pink-hightop", PL::Boots(BootStyle::highTop, p::pink, p::white, p::white)));
    v.push_back(Item("boots-lime", PL::Boots(BootStyle::flash, p::lime, p::black, p::lime)));
    // Heads.
    v.push_back(Item("hair-short-black", PL::Head(HeadStyle::shortHair, p::hairBlack)));
    v.push_back(Item("hair-spiky-blond", PL::Head(HeadStyle::spikyHair, p::hairBlond)));
    v.push_back(Item("hair-afro", PL::Head(HeadStyle::afro, p::hairBlack)));
    v.push_back(Item("hair-mohawk-pink", PL::Head(HeadStyle::mohawk, p::pink, p::hairBlack)));
    v.push_back(Item("hair-ponytail", PL::Head(HeadStyle::ponytail, p::hairGinger, p::red)));
    v.push_back(Item("hair-long-brown", PL::Head(HeadStyle::longHair, p::hairBrown)));
    v.push_back(Item("hair-bun", PL::Head(HeadStyle::bun, p::hairBlack)));
    v.push_back(Item("hair-buzz", PL::Head(HeadStyle::buzzCut, p::hairBlack)));
    v.push_back(Item("hair-quiff", PL::Head(HeadStyle::quiff, p::hairBrown)));
    v.push_back(Item("hair-curly-ginger", PL::Head(HeadStyle::curly, p::hairGinger)));
    v.push_back(Item("cap-red", PL::Head(HeadStyle::cap, p::red, p::white)));
    v.push_back(Item("cap-backwards", PL::Head(HeadStyle::backwardsCap, p::navy, p::yellow)));
    v.push_back(Item("headband-white", PL::Head(HeadStyle::headband, p::white, p::red)));
    v.push_back(Item("beanie-blue", PL::Head(HeadStyle::beanie, p::blue, p::white)));
    // Hex is used directly for colours the palette lacks. It splits the number into bytes:
    // 0xB07A45 is red 176, green 122, blue 69, or about 0.69, 0.48 and 0.27.
    v.push_back(Item("hat-cowboy", PL::Head(HeadStyle::cowboyHat, Hex(0xB07A45), p::brown)));
    v.push_back(Item("hat-top", PL::Head(HeadStyle::topHat, p::black, p::red)));
    v.push_back(Item("hat-bucket", PL::Head(HeadStyle::bucketHat, p::sand, p::brown)));
    v.push_back(Item("hat-party", PL::Head(HeadStyle::partyHat, p::pink, p::sky)));
    v.push_back(Item("crown", PL::Head(HeadStyle::crown, p::gold)));
    v.push_back(Item("helmet-viking", PL::Head(HeadStyle::vikingHelmet, Hex(0xB9C3CF), p::brown)));
    v.push_back(Item("halo", PL::Head(HeadStyle::halo, p::yellow)));
    v.push_back(Item("horns-devil", PL::Head(HeadStyle::devilHorns, p::red)));
    v.push_back(Item("hat-chef", PL::Head(HeadStyle::chefHat, p::white)));
    // Faces.
    v.push_back(Item("glasses-round", PL::Face(FaceStyle::roundGlasses, p::black)));
    v.push_back(Item("sunglasses", PL::Face(FaceStyle::sunglasses, p::gold, p::black)));
    v.push_back(Item("mask-hero", PL::Face(FaceStyle::heroMask, p::red)));
    v.push_back(Item("moustache", PL::Face(FaceStyle::moustache, p::hairBrown)));
    v.push_back(Item("nose-clown", PL::Face(FaceStyle::clownNose, p::red)));
    v.push_back(Item("eyepatch", PL::Face(FaceStyle::eyePatch, p::black)));
    v.push_back(Item("goggles-ski", PL::Face(FaceStyle::goggles, p::orange, p::black)));
    v.push_back(Item("glasses-3d", PL::Face(FaceStyle::glasses3d, p::white)));
    // Face paints.
    v.push_back(
        Item("paint-flag-tricolour", PL::Paint(FacePaintStyle::flagStripes, p::green, p::white, p::red)));
    v.push_back(Item("paint-flag-blue", PL::Paint(FacePaintStyle::flagStripes, p::sky, p::white, p::sky)));
    v.push_back(Item("paint-cheek-bars", PL::Paint(FacePaintStyle::cheekBars, p::black, p::black)));
    v.push_back(Item("paint-war", PL::Paint(FacePaintStyle::warPaint, p::blue, p::white)));
    v.push_back(Item("paint-star", PL::Paint(FacePaintStyle::cheekStar, p::yellow, p::yellow)));
    v.push_back(Item("paint-heart", PL::Paint(FacePaintStyle::cheekHeart, p::pink, p::pink)));
    v.push_back(Item("paint-half", PL::Paint(FacePaintStyle::halfFace, p::red, p::yellow)));
    // Beards.
    v.push_back(Item("beard-full", PL::Beard(BeardStyle::full, p::hairBrown)));
    v.push_back(Item("beard-goatee", PL::Beard(BeardStyle::goatee, p::hairBlack)));
    // Lightened from the hair colour: 42, 32, 36 times 1.4 is about 59, 45, 50 in 8-bit terms.
    v.push_back(Item("beard-stubble", PL::Beard(BeardStyle::stubble, Shade(p::hairBlack, 1.4f))));
    v.push_back(Item("beard-long", PL::Beard(BeardStyle::longBeard, Hex(0xE8E8EE))));
    v.push_back(Item("beard-chinstrap", PL::Beard(BeardStyle::chinStrap, p::hairGinger)));
    // Whole-body skins.
    v.push_back(Item("skin-gold", PL::Skin(BodySkinStyle::gold)));
    v.push_back(Item("skin-robot", PL::Skin(BodySkinStyle::robot)));
    v.push_back(Item("skin-ghost", PL::Skin(BodySkinStyle::ghost)));
    v.push_back(Item("skin-lava", PL::Skin(BodySkinStyle::lava)));
    v.push_back(Item("skin-zombie", PL::Skin(BodySkinStyle::zombie)));
    v.push_back(Item("skin-alien", PL::Skin(BodySkinStyle::alien)));
    // The id and the style differ here; the look follows the style, `marble`.
    v.push_back(Item("skin-ice", PL::Skin(BodySkinStyle::marble)));
    // Balls.
    v.push_back(Ball("ball-classic", BallStyle::classic));
    v.push_back(Ball("ball-team-blue", BallStyle::classic, p::white, p::blue));
    v.push_back(Ball("ball-beach", BallStyle::beach, p::red, p::blue));
    v.push_back(Ball("ball-golden", BallStyle::golden, p::gold, Hex(0xB07A1A)));
    v.push_back(Ball("ball-fire", BallStyle::fire));
    v.push_back(Ball("ball-galaxy", BallStyle::galaxy));
    v.push_back(Ball("ball-retro", BallStyle::retro, Hex(0x9A5B2E), p::brown));
    v.push_back(Ball("ball-candy", BallStyle::candy, p::pink, p::white));
    v.push_back(Ball("ball-tennis", BallStyle::tennis, Hex(0xD7F24A), p::white));
    // Menu backgrounds.
    v.push_back(
        Background("bg-blue-rays", BackgroundStyle::rays, Hex(0x1D2F8F), Hex(0x3F7CF0), {1, 1, 1, 0.1f}));
    // The accent's fourth component is its alpha, from 0.1 for the rays and stripes up to 1 for
    // the stadium.
    v.push_back(Background("bg-sunset-waves", BackgroundStyle::waves, Hex(0xFF7A45), Hex(0x7E3FB8),
                           {1, 0.85f, 0.5f, 0.18f}));
    v.push_back(Background("bg-green-stripes", BackgroundStyle::stripes, Hex(0x1E7F3A), Hex(0x3FB85A),
                           {1, 1, 1, 0.1f}));
    v.push_back(
        Background("bg-confetti", BackgroundStyle::confetti, Hex(0x2B2F7A), Hex(0x5B3FC0), {1, 1, 1, 0.6f}));
    v.push_back(Background("bg-stadium-night", BackgroundStyle::stadium, Hex(0x121A45), Hex(0x2E4BA8),
                           {1, 0.9f, 0.6f, 1}));
    v.push_back(
        Background("bg-pink-dots", BackgroundStyle::dots, Hex(0xE8457F), Hex(0xFF9A6B), {1, 1, 1, 0.16f}));
    return v;
}

}  // namespace

std::span<const ItemLook> LookCatalogue() {
    // Built on the first call, which the language makes safe when several threads arrive at once.
    // The vector is not changed afterwards, so spans and pointers into it stay valid while the
    // program runs.
    static const std::vector<ItemLook> items = Make();
    return items;
}

// A linear search with exact comparison. The pointer leads into the table itself, so callers
// neither own nor free it, and they must handle null for an unknown id.
const ItemLook* FindLookItem(std::string_view id) {
    for (const ItemLook& i : LookCatalogue())
        if (i.id == id) return &i;
    return nullptr;
}

// Starts from a default Outfit and applies the ids in order, so of two skin colours the later one
// wins. An empty list gives the default outfit.
Outfit OutfitFromIds(std::span<const std::string> ids) {
    Outfit o;
    for (const std::string& id : ids) {
        const ItemLook* item = FindLookItem(id);
        if (item == nullptr) {
            engine::Log::Info("No look for the object '", id, "'; left off");
            continue;
        }
        // A known item that is neither a skin colour nor wearable is passed over without a log
        // line.
        if (item->category == ObjectCategory::skinColor)
            o.skinColor = item->skinColor;
        else if (IsWearable(item->category))
            o.Wear(item->piece);
    }
    return o;
}

namespace {

// Each category decides which parts go into the picture. Balls and backgrounds return from inside
// the switch; the other cases fill `parts`, may adjust `view`, and leave the drawing to the call
// at the end.
engine::Bitmap MakeIcon(const ItemLook& item, int size) {
    std::vector<IconPart> parts;
    IconView view;
    auto headBase = [&](const Vec4& skin) {
        // A mannequin head for pieces worn on the head.
        static const auto head = [] {
            // Built on first use and kept, so the raw pointer put into the part outlives this
            // call. Only the tint changes from icon to icon.
            engine::MeshBuilder b;
            // A unit sphere stretched to the figure's head radii, so that pieces modelled for the
            // footballer's head fit this one without a transform of their own.
            b.SetTransform(Trs({0, 0, 0}, {}, figure::kHeadRadii));
            engine::AddSphere(b, 1.f, 24, 16);
            // The neck: a cylinder scaled to 0.07 across and 0.12 in height, centred 0.2 below the
            // middle of the head. The new transform replaces the head's before the shape is added.
            b.SetTransform(Trs({0, -0.2f, -0.01f}, {}, {0.07f, 0.12f, 0.07f}));
            engine::AddCylinder(b, 1.f, 1.f, 12);
            return b.Build("IconHead");
        }();
        parts.push_back({head.get(), glm::mat4(1.f), skin, nullptr});
    };
    switch (item.category) {
        case ObjectCategory::ball: {
            auto m = BallMesh(item.ball, 0.5f);
            parts.push_back({m.get(), glm::mat4(1.f), BallMaterial(item.ball)->color(), nullptr});
            // Drawn inside this block, while `m` still owns the mesh that the part refers to by
            // raw pointer.
            return RenderIcon(parts, size, view);
        }
        case ObjectCategory::background: {
            // Nothing is rendered for a background: its icon is the centre square of the full
            // picture, scaled by picking one source pixel for each icon pixel.
            const engine::Bitmap& bg = BackgroundImage(item.background);
            engine::Bitmap out;
            out.Resize(size, size);
            // With a 200 × 100 picture and size 50, the crop starts at column (200 - 100) / 2 =
            // 50; x = 49 reads column 50 + 98 = 148 and y = 49 reads row 98. Multiplying before
            // dividing keeps the integer steps even. The picture must be at least as wide as it is
            // high, or the start column turns negative.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    out.Set(x, y,
                            bg.At((bg.width - bg.height) / 2 + x * bg.height / size, y * bg.height / size));
            return out;
        }
        // The bare mannequin head in the colour itself is the whole icon.
        case ObjectCategory::skinColor:
            headBase(SkinColorValue(item.skinColor));
            break;
        case ObjectCategory::head:
        case ObjectCategory::face:
        case ObjectCategory::facePaint:
        case ObjectCategory::beard: {
            // Hair and hats are shown alone. Face pieces, paints and beards get a light-skinned
            // head behind them, which shows where they sit.
            if (item.category != ObjectCategory::head) headBase(SkinColorValue(SkinColors::lightSkin));
            const PieceVisual v = PieceVisualFor(item.piece);
            // The piece keeps its own coordinates, which line up with the mannequin head at the
            // origin. Without a material the tint is white, so the mesh's own colours are left as
            // they are.
            parts.push_back(
                {v.mesh.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1), nullptr});
            // Looks down more steeply than the default 14 degrees, so more of the top of a hat or
            // hairstyle shows.
            if (item.category == ObjectCategory::head) view.pitch = 22.f;
            break;
        }
        case ObjectCategory::skin: {
            // A body skin is shown on the footballer's body mesh; the piece supplies only the
            // material colour. If there is no body mesh, `parts` stays empty.
            auto body = FootballerBodyMesh();
            const PieceVisual v = PieceVisualFor(item.piece);
            if (body)
                parts.push_back(
                    {body.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1), nullptr});
            break;
        }
        default: {
            const PieceVisual v = PieceVisualFor(item.piece);
            // The remaining worn pieces also pass their material's texture, when there is one, so
            // what is painted on it appears in the icon.
            parts.push_back({v.mesh.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1),
                             v.material && v.material->texture ? v.material->texture.get() : nullptr});
            break;
        }
    }
    return RenderIcon(parts, size, view);
}

}  // namespace

const engine::Bitmap& ItemIcon(const ItemLook& item, int size) {
    // Opened before the cache lookup, so calls that find a finished icon are counted in this scope
    // too.
    const engine::StartupProfile::Scope profile("icons");
    // The size is part of the key, as in "Icon:crown:128", so each size is rendered and kept
    // separately. The returned reference points into the store and ends with LookAssets::Reset.
    return LookAssets::Shared().Bitmap("Icon:" + item.id + ":" + std::to_string(size),
                                       [&] { return MakeIcon(item, size); });
}

std::shared_ptr<engine::Texture> ItemIconTexture(const ItemLook& item, int size) {
    // The same key as the bitmap's; the two cannot collide because textures and pictures are kept
    // in separate maps.
    const std::string key = "Icon:" + item.id + ":" + std::to_string(size);
    return LookAssets::Shared().Texture(
        key, [&] { return engine::Texture::FromBitmap(key, ItemIcon(item, size)); });
}

}  // namespace game
