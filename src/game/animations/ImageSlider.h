#pragma once
// Shows a series of pictures in turn, timePerImage seconds each (frame time), with a small pop on
// each change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class ImageSlider : public engine::Component {
    MM_COMPONENT(ImageSlider)
public:
    float timePerImage = 2.f;
    std::vector<engine::Sprite> images;
    engine::Ref<engine::Image> image;  // this object's when unset
    float timer = 0.f;
    int currentIndex = 1;  // the first change shows currentIndex + 1

    void Awake() override;
    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void Show(int index);
};

}  // namespace game
