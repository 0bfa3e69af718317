/*
 * Fills the look caches ahead of use by calling the ordinary getters and dropping their results.
 * GenerateStartupLook walks the catalogue, a scratch world and the interface skin;
 * GenerateAllIcons renders the icons separately.
 */
#include "engine/core/World.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookCatalogue.h"
#include "game/content/PitchVisuals.h"
#include "game/content/UiSkin.h"

namespace game {

std::size_t GenerateStartupLook() {
    LookAssets& assets = LookAssets::Shared();
    (void)FootballerBodyMesh();
    for (const ItemLook& item : LookCatalogue()) {
        if (IsWearable(item.category)) (void)PieceVisualFor(item.piece);
        if (item.category == ObjectCategory::ball) (void)BallMesh(item.ball), (void)BallMaterial(item.ball);
        if (item.category == ObjectCategory::background) (void)BackgroundTexture(item.background);
    }
    {
        // The stadium and a dressed footballer, built once in a scratch world and thrown away: their
        // meshes and textures stay cached.
        engine::World scratch;
        BuildPitchVisuals(scratch, nullptr);
        BuildFootballer(scratch, Outfit{});
    }
    // `kCount` closes each enum, so newly added icons and panel styles are covered without a
    // change here.
    for (int i = 0; i < int(UiIcon::kCount); ++i) (void)UiIconTexture(UiIcon(i));
    for (int i = 0; i < int(UiPanelStyle::kCount); ++i) (void)UiPanel(UiPanelStyle(i));
    // The size of the whole mesh cache, including meshes made before this call.
    return assets.MeshCount();
}

std::size_t GenerateAllIcons(int size) {
    std::size_t n = 0;
    for (const ItemLook& item : LookCatalogue()) {
        (void)ItemIcon(item, size);
        // Counts catalogue items, whether or not their icon was already cached.
        ++n;
    }
    return n;
}

}  // namespace game
