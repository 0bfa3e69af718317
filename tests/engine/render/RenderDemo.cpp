/*
 * Sets up a fixed scene, a figure on grass with cones and a text panel, and writes it into a draw
 * list. The constructor makes the meshes, materials, font and camera once, and Fill then submits
 * them for each frame. Fill passes raw pointers, so the scene must outlive the use of the frame.
 * The light direction and camera matrices are available separately, so a caller can work out where
 * a world point appears in the picture.
 */
#include "RenderDemo.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshBuilder.h"

namespace engine::demo {

Vec3 RenderDemo::LightDirection() { return glm::normalize(Vec3(-0.7f, -1.f, 0.35f)); }

RenderDemo::RenderDemo() {
    ground = shapes::Plane({24, 24}, 4);
    body = shapes::Capsule(0.5f, 2.f);
    head = shapes::Sphere(0.35f);
    cone = shapes::Cone(0.3f, 0.6f);
    grass = std::make_shared<Material>("Grass");
    grass->SetColor(Vec4(0.35f, 0.75f, 0.3f, 1));
    grass->rimStrength = 0.f;
    shirt = std::make_shared<Material>("Shirt");
    shirt->SetColor(Vec4(1.f, 0.45f, 0.1f, 1));
    skin = std::make_shared<Material>("Skin");
    skin->SetColor(Vec4(0.95f, 0.75f, 0.6f, 1));
    coneMaterial = std::make_shared<Material>("Cone");
    coneMaterial->SetColor(Vec4(1.f, 0.85f, 0.1f, 1));
    font = Font::LoadDisplayFont();
    camera.position = {0, 4, -8};
    // Aims at (0, 0.8, 0) by taking the target minus the position, so the position has to be set
    // first.
    camera.rotation = math::LookRotation(Vec3(0, 0.8f, 0) - camera.position);
    camera.projection.fieldOfView = 50.f;
    camera.clearColor = {0.55f, 0.8f, 1.f, 1.f};
}

camera::CameraMatrices RenderDemo::Matrices(float aspect) const {
    return camera::Matrices(camera.position, camera.rotation, camera.projection, aspect);
}

void RenderDemo::Fill(DrawList& frame) const {
    frame.Clear();
    frame.environment.light.direction = LightDirection();
    frame.environment.light.shadowExtent = 8.f;
    frame.AddCamera(camera);
    frame.Submit(ground.get(), grass.get(), glm::mat4(1.f), 0);
    // The capsule is 2 high, so its centre at y = 1 puts its foot on the ground. The head, of
    // radius 0.35 at y = 2.3, starts at 1.95 and overlaps the top slightly.
    frame.Submit(body.get(), shirt.get(), glm::translate(glm::mat4(1.f), {0, 1, 0}), 0);
    frame.Submit(head.get(), skin.get(), glm::translate(glm::mat4(1.f), {0, 2.3f, 0}), 0);
    for (int i = 0; i < 4 + extraMeshes; ++i) {
        const float a = static_cast<float>(i) * 0.9f;
        // The radius cycles through seven steps from 3 to 6.6 while the angle keeps turning, which
        // spreads the cones out. For i = 8, the angle is 7.2 radians and the radius 3.6.
        const float r = 3.f + static_cast<float>(i % 7) * 0.6f;
        frame.Submit(cone.get(), coneMaterial.get(),
                     glm::translate(glm::mat4(1.f), {std::cos(a) * r, 0.3f, std::sin(a) * r + 2.f}), 0);
    }
    UiBatch& ui = frame.AddScreenCanvas(canvas, 0);
    ui.DrawRect(panel, {0.1f, 0.2f, 0.55f, 0.9f});
    TextStyle style;
    style.size = 72;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVAlign::Middle;
    style.effect = TextEffect::Shadow;
    style.color = {1.f, 0.95f, 0.3f, 1.f};
    // Without a font the panel is still drawn, just empty.
    if (font) ui.DrawText(*font, kText, panel, style);
    for (int i = 0; i < extraQuads; ++i) {
        // Thirty quads to a row, with integer division picking the row: i = 31 gives x = 60, y =
        // 620. Six rows, 180 quads, fit above the canvas's bottom edge at 720.
        const float x = 20.f + static_cast<float>(i % 30) * 40.f,
                    y = 600.f + static_cast<float>(i / 30) * 20.f;
        ui.DrawRect({x, y, 30, 14}, {1, 1, 1, 0.5f});
    }
}

}  // namespace engine::demo
