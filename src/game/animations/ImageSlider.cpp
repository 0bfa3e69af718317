/*
 * A frame timer picks the next index, and Show swaps the picture between a shrink and a grow
 * tween.
 */
#include "game/animations/ImageSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;

void ImageSlider::Awake() {
    if (!image) image = gameObject().GetComponent<engine::Image>();
}

void ImageSlider::Start() {
    if (image && !images.empty()) image->sprite = images[0];
}

void ImageSlider::Update() {
    if (images.empty()) return;
    timer += engine::Time::deltaTime();
    if (timer < timePerImage) return;
    // The overshoot is dropped, so a long frame still advances by one picture only.
    timer = 0.f;
    int next = currentIndex + 1;
    // Wraps at the end: with three pictures, index 2 gives 3, which becomes 0.
    if (next >= int(images.size()) || next < 0) next = 0;
    Show(next);
}

void ImageSlider::Show(int index) {
    currentIndex = index;
    if (!image) return;
    engine::Transform& t = image->transform();
    engine::Ref<engine::Image> target = image;
    // Copied, so the callback does not depend on the list staying unchanged.
    const engine::Sprite sprite = images[size_t(index)];
    // The picture changes while the element is shrunk to nothing.
    Tween::Scale(t, 0.f, 0.05f).OnComplete([target, sprite, &t] {
        // The image may be gone once the shrink ends; t belongs to it, so this check comes before
        // either is used.
        if (!target) return;
        target->sprite = sprite;
        Tween::Scale(t, 1.f, 0.3f).SetEase(engine::Ease::outBack);
    });
}

}  // namespace game
