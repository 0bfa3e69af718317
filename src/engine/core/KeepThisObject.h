#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Marker: the object carrying it survives scene loads (its root is kept).
class KeepThisObject : public Component {
    MM_COMPONENT(KeepThisObject)
public:
    void Awake() override { gameObject().DontDestroyOnLoad(); }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
