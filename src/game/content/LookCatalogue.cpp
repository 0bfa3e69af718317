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

CatalogueItem Item(std::string id, std::string name, Rareness r, const PieceLook& look) {
    CatalogueItem i;
    i.id = std::move(id);
    i.displayName = std::move(name);
    i.rareness = r;
    i.category = look.category;
    i.piece = look;
    return i;
}
CatalogueItem Ball(std::string id, std::string name, Rareness r, BallStyle s, Vec4 a = p::white,
                   Vec4 b = p::black) {
    CatalogueItem i;
    i.id = std::move(id);
    i.displayName = std::move(name);
    i.rareness = r;
    i.category = ObjectCategory::ball;
    i.ball = {s, a, b};
    return i;
}
CatalogueItem Background(std::string id, std::string name, Rareness r, BackgroundStyle s, Vec4 top,
                         Vec4 bottom, Vec4 accent) {
    CatalogueItem i;
    i.id = std::move(id);
    i.displayName = std::move(name);
    i.rareness = r;
    i.category = ObjectCategory::background;
    i.background = {s, top, bottom, accent};
    return i;
}
CatalogueItem Skin(std::string id, std::string name, SkinColors c) {
    CatalogueItem i;
    i.id = std::move(id);
    i.displayName = std::move(name);
    i.category = ObjectCategory::skinColor;
    i.skinColor = c;
    return i;
}

std::vector<CatalogueItem> Make() {
    using PL = PieceLook;
    using R = Rareness;
    std::vector<CatalogueItem> v;
    // Skin colours (always owned).
    v.push_back(Skin("light", "Piel clara", SkinColors::lightSkin));
    v.push_back(Skin("brown", "Piel morena", SkinColors::brownSkin));
    v.push_back(Skin("dark", "Piel oscura", SkinColors::darkSkin));
    // Shirts.
    v.push_back(
        Item("shirt-white", "Camiseta blanca", R::common,
             PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::plain, p::offWhite, p::navy, 0, p::navy)));
    v.push_back(Item("shirt-red-stripes", "Rayas rojiblancas", R::common,
                     PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, p::red, p::white, 9)));
    v.push_back(Item("shirt-blue-hoops", "Aros azules", R::common,
                     PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::hoops, p::blue, p::white, 4)));
    v.push_back(Item("shirt-green-halves", "Mitades verdes", R::rare,
                     PL::Shirt(ShirtCut::vNeck, ShirtPattern::halves, p::green, p::white, 8, p::yellow)));
    v.push_back(Item("shirt-yellow-sash", "Banda amarilla", R::rare,
                     PL::Shirt(ShirtCut::polo, ShirtPattern::sash, p::yellow, p::navy, 10, p::navy)));
    v.push_back(Item("shirt-black-polo", "Polo negro", R::rare,
                     PL::Shirt(ShirtCut::polo, ShirtPattern::plain, p::black, p::gold, 1, p::gold)));
    v.push_back(Item("shirt-purple-long", "Manga larga violeta", R::rare,
                     PL::Shirt(ShirtCut::longSleeves, ShirtPattern::hoops, p::purple, p::pink, 7)));
    v.push_back(Item("shirt-orange-vneck", "Naranja de pico", R::common,
                     PL::Shirt(ShirtCut::vNeck, ShirtPattern::plain, p::orange, p::white, 11, p::white)));
    v.push_back(
        Item("shirt-sky-stripes", "Celeste y blanca", R::ultraRare,
             PL::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, p::sky, p::white, 10, p::navy)));
    v.push_back(Item("shirt-pink-tank", "Tirantes rosa", R::common,
                     PL::Shirt(ShirtCut::sleeveless, ShirtPattern::plain, p::pink, p::white, 3, p::white)));
    v.push_back(Item("shirt-gold-sash", "Banda de oro", R::special,
                     PL::Shirt(ShirtCut::polo, ShirtPattern::sash, p::black, p::gold, 23, p::gold)));
    // Shorts.
    v.push_back(Item("short-white", "Pantalón blanco", R::common,
                     PL::Shorts(ShortsStyle::regular, p::offWhite, p::navy)));
    v.push_back(Item("short-navy", "Pantalón marino", R::common,
                     PL::Shorts(ShortsStyle::regular, p::navy, p::white)));
    v.push_back(Item("short-black-striped", "Negro con raya", R::rare,
                     PL::Shorts(ShortsStyle::striped, p::black, p::yellow)));
    v.push_back(
        Item("short-red", "Pantalón rojo", R::common, PL::Shorts(ShortsStyle::regular, p::red, p::white)));
    v.push_back(Item("short-green-long", "Bermuda verde", R::rare,
                     PL::Shorts(ShortsStyle::long_, p::green, p::lime)));
    // Boots.
    v.push_back(Item("boots-black", "Botas clásicas", R::common,
                     PL::Boots(BootStyle::classic, p::black, p::white, p::offWhite)));
    v.push_back(Item("boots-white-flash", "Botas relámpago", R::rare,
                     PL::Boots(BootStyle::flash, p::white, p::sky, p::navy)));
    v.push_back(Item("boots-gold", "Botas de oro", R::ultraRare,
                     PL::Boots(BootStyle::classic, p::gold, p::black, p::black)));
    v.push_back(Item("boots-pink-hightop", "Botines rosa", R::rare,
                     PL::Boots(BootStyle::highTop, p::pink, p::white, p::white)));
    v.push_back(
        Item("boots-lime", "Botas lima", R::common, PL::Boots(BootStyle::flash, p::lime, p::black, p::lime)));
    // Heads.
    v.push_back(
        Item("hair-short-black", "Pelo corto", R::common, PL::Head(HeadStyle::shortHair, p::hairBlack)));
    v.push_back(
        Item("hair-spiky-blond", "Pelo de punta", R::common, PL::Head(HeadStyle::spikyHair, p::hairBlond)));
    v.push_back(Item("hair-afro", "Afro", R::rare, PL::Head(HeadStyle::afro, p::hairBlack)));
    v.push_back(
        Item("hair-mohawk-pink", "Cresta rosa", R::rare, PL::Head(HeadStyle::mohawk, p::pink, p::hairBlack)));
    v.push_back(
        Item("hair-ponytail", "Coleta", R::common, PL::Head(HeadStyle::ponytail, p::hairGinger, p::red)));
    v.push_back(Item("hair-long-brown", "Melena", R::common, PL::Head(HeadStyle::longHair, p::hairBrown)));
    v.push_back(Item("hair-bun", "Moño", R::common, PL::Head(HeadStyle::bun, p::hairBlack)));
    v.push_back(Item("hair-buzz", "Rapado", R::common, PL::Head(HeadStyle::buzzCut, p::hairBlack)));
    v.push_back(Item("hair-quiff", "Tupé", R::rare, PL::Head(HeadStyle::quiff, p::hairBrown)));
    v.push_back(Item("hair-curly-ginger", "Rizos", R::common, PL::Head(HeadStyle::curly, p::hairGinger)));
    v.push_back(Item("cap-red", "Gorra roja", R::common, PL::Head(HeadStyle::cap, p::red, p::white)));
    v.push_back(Item("cap-backwards", "Gorra al revés", R::rare,
                     PL::Head(HeadStyle::backwardsCap, p::navy, p::yellow)));
    v.push_back(Item("headband-white", "Cinta", R::common, PL::Head(HeadStyle::headband, p::white, p::red)));
    v.push_back(
        Item("beanie-blue", "Gorro de lana", R::common, PL::Head(HeadStyle::beanie, p::blue, p::white)));
    v.push_back(Item("hat-cowboy", "Sombrero vaquero", R::rare,
                     PL::Head(HeadStyle::cowboyHat, Hex(0xB07A45), p::brown)));
    v.push_back(Item("hat-top", "Chistera", R::ultraRare, PL::Head(HeadStyle::topHat, p::black, p::red)));
    v.push_back(Item("hat-bucket", "Gorro de pescador", R::common,
                     PL::Head(HeadStyle::bucketHat, p::sand, p::brown)));
    v.push_back(
        Item("hat-party", "Gorro de fiesta", R::rare, PL::Head(HeadStyle::partyHat, p::pink, p::sky)));
    v.push_back(Item("crown", "Corona", R::special, PL::Head(HeadStyle::crown, p::gold)));
    v.push_back(Item("helmet-viking", "Casco vikingo", R::ultraRare,
                     PL::Head(HeadStyle::vikingHelmet, Hex(0xB9C3CF), p::brown)));
    v.push_back(Item("halo", "Aureola", R::special, PL::Head(HeadStyle::halo, p::yellow)));
    v.push_back(Item("horns-devil", "Cuernos", R::ultraRare, PL::Head(HeadStyle::devilHorns, p::red)));
    v.push_back(Item("hat-chef", "Gorro de cocinero", R::rare, PL::Head(HeadStyle::chefHat, p::white)));
    // Faces.
    v.push_back(
        Item("glasses-round", "Gafas redondas", R::common, PL::Face(FaceStyle::roundGlasses, p::black)));
    v.push_back(
        Item("sunglasses", "Gafas de sol", R::common, PL::Face(FaceStyle::sunglasses, p::gold, p::black)));
    v.push_back(Item("mask-hero", "Antifaz", R::rare, PL::Face(FaceStyle::heroMask, p::red)));
    v.push_back(Item("moustache", "Bigote", R::common, PL::Face(FaceStyle::moustache, p::hairBrown)));
    v.push_back(Item("nose-clown", "Nariz de payaso", R::rare, PL::Face(FaceStyle::clownNose, p::red)));
    v.push_back(Item("eyepatch", "Parche pirata", R::rare, PL::Face(FaceStyle::eyePatch, p::black)));
    v.push_back(Item("goggles-ski", "Gafas de esquí", R::ultraRare,
                     PL::Face(FaceStyle::goggles, p::orange, p::black)));
    v.push_back(Item("glasses-3d", "Gafas 3D", R::rare, PL::Face(FaceStyle::glasses3d, p::white)));
    // Face paints.
    v.push_back(Item("paint-flag-tricolour", "Bandera tricolor", R::common,
                     PL::Paint(FacePaintStyle::flagStripes, p::green, p::white, p::red)));
    v.push_back(Item("paint-flag-blue", "Bandera celeste", R::common,
                     PL::Paint(FacePaintStyle::flagStripes, p::sky, p::white, p::sky)));
    v.push_back(Item("paint-cheek-bars", "Rayas de guerra", R::common,
                     PL::Paint(FacePaintStyle::cheekBars, p::black, p::black)));
    v.push_back(Item("paint-war", "Pintura de guerra", R::rare,
                     PL::Paint(FacePaintStyle::warPaint, p::blue, p::white)));
    v.push_back(
        Item("paint-star", "Estrellas", R::rare, PL::Paint(FacePaintStyle::cheekStar, p::yellow, p::yellow)));
    v.push_back(
        Item("paint-heart", "Corazones", R::rare, PL::Paint(FacePaintStyle::cheekHeart, p::pink, p::pink)));
    v.push_back(Item("paint-half", "Media cara", R::ultraRare,
                     PL::Paint(FacePaintStyle::halfFace, p::red, p::yellow)));
    // Beards.
    v.push_back(Item("beard-full", "Barba poblada", R::common, PL::Beard(BeardStyle::full, p::hairBrown)));
    v.push_back(Item("beard-goatee", "Perilla", R::common, PL::Beard(BeardStyle::goatee, p::hairBlack)));
    v.push_back(Item("beard-stubble", "Barba de tres días", R::common,
                     PL::Beard(BeardStyle::stubble, Shade(p::hairBlack, 1.4f))));
    v.push_back(
        Item("beard-long", "Barba de mago", R::ultraRare, PL::Beard(BeardStyle::longBeard, Hex(0xE8E8EE))));
    v.push_back(
        Item("beard-chinstrap", "Barba fina", R::rare, PL::Beard(BeardStyle::chinStrap, p::hairGinger)));
    // Whole-body skins.
    v.push_back(Item("skin-gold", "Estatua de oro", R::special, PL::Skin(BodySkinStyle::gold)));
    v.push_back(Item("skin-robot", "Robot", R::ultraRare, PL::Skin(BodySkinStyle::robot)));
    v.push_back(Item("skin-ghost", "Fantasma", R::ultraRare, PL::Skin(BodySkinStyle::ghost)));
    v.push_back(Item("skin-lava", "Lava", R::special, PL::Skin(BodySkinStyle::lava)));
    v.push_back(Item("skin-zombie", "Zombi", R::rare, PL::Skin(BodySkinStyle::zombie)));
    v.push_back(Item("skin-alien", "Alienígena", R::rare, PL::Skin(BodySkinStyle::alien)));
    v.push_back(Item("skin-ice", "Hielo", R::ultraRare, PL::Skin(BodySkinStyle::marble)));
    // Balls.
    v.push_back(Ball("ball-classic", "Balón clásico", R::common, BallStyle::classic));
    v.push_back(Ball("ball-team-blue", "Balón azul", R::common, BallStyle::classic, p::white, p::blue));
    v.push_back(Ball("ball-beach", "Balón de playa", R::rare, BallStyle::beach, p::red, p::blue));
    v.push_back(Ball("ball-golden", "Balón de oro", R::special, BallStyle::golden, p::gold, Hex(0xB07A1A)));
    v.push_back(Ball("ball-fire", "Balón de fuego", R::ultraRare, BallStyle::fire));
    v.push_back(Ball("ball-galaxy", "Balón galáctico", R::ultraRare, BallStyle::galaxy));
    v.push_back(Ball("ball-retro", "Balón de cuero", R::rare, BallStyle::retro, Hex(0x9A5B2E), p::brown));
    v.push_back(Ball("ball-candy", "Balón caramelo", R::rare, BallStyle::candy, p::pink, p::white));
    v.push_back(Ball("ball-tennis", "Pelota gigante", R::common, BallStyle::tennis, Hex(0xD7F24A), p::white));
    // Menu backgrounds.
    v.push_back(Background("bg-blue-rays", "Rayos azules", R::common, BackgroundStyle::rays, Hex(0x1D2F8F),
                           Hex(0x3F7CF0), {1, 1, 1, 0.1f}));
    v.push_back(Background("bg-sunset-waves", "Atardecer", R::rare, BackgroundStyle::waves, Hex(0xFF7A45),
                           Hex(0x7E3FB8), {1, 0.85f, 0.5f, 0.18f}));
    v.push_back(Background("bg-green-stripes", "Césped", R::common, BackgroundStyle::stripes, Hex(0x1E7F3A),
                           Hex(0x3FB85A), {1, 1, 1, 0.1f}));
    v.push_back(Background("bg-confetti", "Confeti", R::rare, BackgroundStyle::confetti, Hex(0x2B2F7A),
                           Hex(0x5B3FC0), {1, 1, 1, 0.6f}));
    v.push_back(Background("bg-stadium-night", "Noche de estadio", R::ultraRare, BackgroundStyle::stadium,
                           Hex(0x121A45), Hex(0x2E4BA8), {1, 0.9f, 0.6f, 1}));
    v.push_back(Background("bg-pink-dots", "Lunares", R::common, BackgroundStyle::dots, Hex(0xE8457F),
                           Hex(0xFF9A6B), {1, 1, 1, 0.16f}));
    return v;
}

}  // namespace

std::span<const CatalogueItem> LookCatalogue() {
    static const std::vector<CatalogueItem> items = Make();
    return items;
}

const CatalogueItem* FindLookItem(std::string_view id) {
    for (const CatalogueItem& i : LookCatalogue())
        if (i.id == id) return &i;
    return nullptr;
}

Outfit OutfitFromIds(std::span<const std::string> ids) {
    Outfit o;
    for (const std::string& id : ids) {
        const CatalogueItem* item = FindLookItem(id);
        if (item == nullptr) {
            engine::Log::Info("No look for the object '", id, "'; left off");
            continue;
        }
        if (item->category == ObjectCategory::skinColor)
            o.skinColor = item->skinColor;
        else if (IsWearable(item->category))
            o.Wear(item->piece);
    }
    return o;
}

namespace {

engine::Bitmap MakeIcon(const CatalogueItem& item, int size) {
    std::vector<IconPart> parts;
    IconView view;
    auto headBase = [&](const Vec4& skin) {
        // A mannequin head for pieces worn on the head.
        static const auto head = [] {
            engine::MeshBuilder b;
            b.SetTransform(Trs({0, 0, 0}, {}, figure::kHeadRadii));
            engine::AddSphere(b, 1.f, 24, 16);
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
            return RenderIcon(parts, size, view);
        }
        case ObjectCategory::background: {
            const engine::Bitmap& bg = BackgroundImage(item.background);
            engine::Bitmap out;
            out.Resize(size, size);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    out.Set(x, y,
                            bg.At((bg.width - bg.height) / 2 + x * bg.height / size, y * bg.height / size));
            return out;
        }
        case ObjectCategory::skinColor:
            headBase(SkinColorValue(item.skinColor));
            break;
        case ObjectCategory::head:
        case ObjectCategory::face:
        case ObjectCategory::facePaint:
        case ObjectCategory::beard: {
            if (item.category != ObjectCategory::head) headBase(SkinColorValue(SkinColors::lightSkin));
            const PieceVisual v = PieceVisualFor(item.piece);
            parts.push_back(
                {v.mesh.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1), nullptr});
            if (item.category == ObjectCategory::head) view.pitch = 22.f;
            break;
        }
        case ObjectCategory::skin: {
            auto body = FootballerBodyMesh();
            const PieceVisual v = PieceVisualFor(item.piece);
            if (body)
                parts.push_back(
                    {body.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1), nullptr});
            break;
        }
        default: {
            const PieceVisual v = PieceVisualFor(item.piece);
            parts.push_back({v.mesh.get(), glm::mat4(1.f), v.material ? v.material->color() : Vec4(1),
                             v.material && v.material->texture ? v.material->texture.get() : nullptr});
            break;
        }
    }
    return RenderIcon(parts, size, view);
}

}  // namespace

const engine::Bitmap& ItemIcon(const CatalogueItem& item, int size) {
    const engine::StartupProfile::Scope profile("icons");
    return LookAssets::Shared().Bitmap("Icon:" + item.id + ":" + std::to_string(size),
                                       [&] { return MakeIcon(item, size); });
}

std::shared_ptr<engine::Texture> ItemIconTexture(const CatalogueItem& item, int size) {
    const std::string key = "Icon:" + item.id + ":" + std::to_string(size);
    return LookAssets::Shared().Texture(
        key, [&] { return engine::Texture::FromBitmap(key, ItemIcon(item, size)); });
}

}  // namespace game
