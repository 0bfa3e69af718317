#include "engine/render/scene/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

void Light::Apply(DirectionalLight& light) const {
    light.direction = HasOwner() ? transform().forward() : math::kDown;
    light.color = color;
    light.intensity = intensity;
    light.castsShadows = shadows != LightShadows::None;
    light.shadowStrength = shadowStrength;
    light.shadowExtent = shadowDistance;
    light.shadowCentre = shadowCentre;
}

void Light::OnEnable() { RenderScene::For(gameObject().world()).Add(*this); }
void Light::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject().world())) s->Remove(*this);
}
void Light::OnDestroy() { OnDisable(); }

}  // namespace engine
