#pragma once
// Builders for interface objects in code (scene builders, tests): each creates the object with a
// RectTransform and the usual children, named as the game looks them up.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

/// A root screen canvas with a CanvasScaler (1920×1080, expand), or a world canvas of 1×1 units.
Canvas& CreateUiCanvas(World& world, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay);
/// An empty element of a size, centred on its parent's centre by default.
RectTransform& CreateUiElement(World& world, std::string name, Transform& parent, Vec2 size = {100.f, 100.f},
                               Vec2 anchoredPosition = {0.f, 0.f});
Image& CreateUiImage(World& world, std::string name, Transform& parent, Vec2 size,
                     Color color = Color::White());
Text& CreateUiText(World& world, std::string name, Transform& parent, std::string text, float fontSize = 36.f,
                   Vec2 size = {400.f, 60.f});
/// Image + Button, with a stretched child "Text" holding label (no child when label is empty).
Button& CreateUiButton(World& world, std::string name, Transform& parent, std::string label,
                       Vec2 size = {300.f, 100.f});
/// Round background (Image + Joystick) with a child "Handle" a third of its size.
Joystick& CreateUiJoystick(World& world, std::string name, Transform& parent, float diameter = 300.f);
/// ScrollRect + Image, a stretched child "Viewport" (RectMask2D) holding "Content" anchored at the
/// top (vertical) or left (horizontal), sized contentSize.
ScrollRect& CreateUiScrollView(World& world, std::string name, Transform& parent, Vec2 size, Vec2 contentSize,
                               bool isVertical = true);

}  // namespace engine
