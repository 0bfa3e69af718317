/*
 * Builds a placeholder screen: a header, a panel with icon, title and text, and a row for buttons
 * that starts empty. Two builders differ in where the screen hangs and share the panel code;
 * buttons are then added one at a time. The ComingSoonScreen value carries the row and the button
 * count between these calls, so the same object has to be passed on each time.
 */
#include "game/scenes/ComingSoonScreen.h"

#include "engine/core/GameObject.h"
#include "game/menus/LinkedScreen.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

constexpr Vec2 kComingSoonPanel{1240.f, 640.f};
constexpr Vec2 kAction{420.f, 120.f};
constexpr float kActionGap = 40.f;

void BuildSoonPanel(engine::World& world, ComingSoonScreen& s, const ComingSoonText& text) {
    engine::Image& panel =
        ui::BuildScreenPanel(world, *s.face.root, kComingSoonPanel, mainNames::comingSoonPanel);
    const engine::Sprite icon = ui::SpriteOf(MenuIconTexture(text.icon, 192), ToName(text.icon));
    // Measured from the panel's top, the icon covers 40 to 210, the title 225 to 325 and the text
    // 340 to 470; the row, 120 high and 40 above the bottom, starts at 480 of 640.
    ui::Place(ui::RectOf(ui::Picture(world, mainNames::icon, panel.transform(), icon, Vec2(170.f))),
              {0.5f, 1.f}, {0.f, -40.f});
    engine::Text& soon = ui::StyledText(world, mainNames::soonTxt, panel.transform(), "Próximamente", 76.f,
                                        {1100.f, 100.f}, menuSkin::Lettering(menuSkin::soon, 5.f));
    soon.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(ui::RectOf(soon), {0.5f, 1.f}, {0.f, -225.f});
    engine::Text& about = ui::StyledText(world, mainNames::aboutTxt, panel.transform(), text.about, 40.f,
                                         {1080.f, 130.f}, menuSkin::Body());
    about.alignment = engine::TextAnchor::UpperCenter;
    ui::Place(ui::RectOf(about), {0.5f, 1.f}, {0.f, -340.f});
    // The row is 1160 wide: two buttons need 420 + 40 + 420 = 880, a third would need 1340.
    s.actions = &ui::Element(world, "Actions", panel.transform(), {kComingSoonPanel.x - 80.f, kAction.y});
    ui::Place(*s.actions, {0.5f, 0.f}, {0.f, 40.f});
    // With no actions the back button holds the default focus; the first action takes it over.
    s.face.header.back->isDefaultFocus = true;
}

}  // namespace

ComingSoonScreen BuildComingSoonScreen(engine::World& world, engine::Transform& canvas,
                                       const ComingSoonText& text) {
    ComingSoonScreen s;
    s.face = ui::BuildMenuScreen(world, text.name, canvas, text.title);
    s.root = &s.face.root->gameObject();
    s.back = s.face.back;
    BuildSoonPanel(world, s, text);
    return s;
}

// Root and face are separate objects here: the root sits on the 3D canvas and carries the back
// handler, the face hangs under faces, and LinkedScreen ties them together. The root is switched
// off last, once the panel is built.
ComingSoonScreen BuildComingSoonScreen3D(engine::World& world, engine::Transform& canvas3D,
                                         engine::Transform& faces, std::string_view faceName,
                                         const ComingSoonText& text) {
    ComingSoonScreen s;
    engine::RectTransform& root = ui::Screen(world, text.name, canvas3D);
    s.root = &root.gameObject();
    s.back = &s.root->AddComponent<engine::BackHandler>();
    s.face = ui::BuildMenuScreen(world, faceName, faces, text.title, false);
    s.root->AddComponent<LinkedScreen>().face = &s.face.root->gameObject();
    BuildSoonPanel(world, s, text);
    s.root->SetActive(false);
    return s;
}

engine::Button& AddComingSoonAction(engine::World& world, ComingSoonScreen& s, std::string_view name,
                                    const char* label) {
    engine::Button& b = ui::StyledButton(world, name, *s.actions, label, kAction, menuSkin::PanelButton());
    if (s.actionCount == 0) {
        s.face.header.back->isDefaultFocus = false;
        b.isDefaultFocus = true;
    }
    ++s.actionCount;
    // The row stays centred as it grows.
    const float width = float(s.actionCount) * kAction.x + float(s.actionCount - 1) * kActionGap;
    // Offsets are from the row's centre: one button sits at 0, two at -440 + 210 = -230 and at
    // 230. Child i is taken as button i, so other children in the row would upset the spacing.
    for (int i = 0; i < s.actionCount; ++i) {
        engine::Transform* child = s.actions->GetChild(i);
        if (auto* r = child ? engine::AsRect(*child) : nullptr)
            ui::Place(*r, {0.5f, 0.5f},
                      {-width * 0.5f + kAction.x * 0.5f + float(i) * (kAction.x + kActionGap), 0.f});
    }
    return b;
}

}  // namespace game
