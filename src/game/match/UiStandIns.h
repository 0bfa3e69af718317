#pragma once
// Stand-ins for interface elements the match writes to.
// FIXME: replaced by the interface toolkit's text and image once it exists.
#include <string>

#include "engine/core/Component.h"

namespace game {

class TextLabel : public engine::Component {
    MM_COMPONENT(TextLabel)
public:
    std::string text;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class ImageLabel : public engine::Component {
    MM_COMPONENT(ImageLabel)
public:
    std::string sprite;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
