#pragma once
// Position, rotation and scale of an object, with parent and ordered children.
// World values are derived lazily from the parent chain; a change marks the subtree dirty.
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Transform : public Component {
    MM_COMPONENT(Transform)
public:
    Transform() = default;
    /// Copies the local values only; hierarchy links are rebuilt by Instantiate.
    Transform(const Transform& o);
    ~Transform() override = default;
    /// A transform has no frame work of its own; a subtype that needs some overrides this.
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    // Local values.
    [[nodiscard]] const Vec3& localPosition() const { return localPos; }
    [[nodiscard]] const Quat& localRotation() const { return localRot; }
    [[nodiscard]] const Vec3& localScale() const { return localScl; }
    [[nodiscard]] Vec3 localEulerAngles() const { return math::EulerAngles(localRot); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // World values.
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    [[nodiscard]] Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    /// World scale, approximated as the product of local scales (exact without skew).
    [[nodiscard]] Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    [[nodiscard]] Vec3 forward() const { return rotation() * math::kForward; }
    [[nodiscard]] Vec3 right() const { return rotation() * math::kRight; }
    [[nodiscard]] Vec3 up() const { return rotation() * math::kUp; }
    /// Turns the object so its forward is direction (y up).
    void SetForward(const Vec3& direction);

    [[nodiscard]] const glm::mat4& localToWorldMatrix() const;
    [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& p) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& p) const;
    /// Rotation only.
    [[nodiscard]] Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& d) const;
    /// Rotation and scale.
    [[nodiscard]] Vec3 TransformVector(const Vec3& v) const;
    [[nodiscard]] Vec3 InverseTransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, bool inWorldSpace = false);
    /// Rotates by Euler degrees about local (default) or world axes.
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::kUp);

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parentTransform; }
    /// Re-parents; keeps the world pose when worldPositionStays, else the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return int(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children; }
    /// Direct child by name, or by path "A/B/C"; inactive children included.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    /// First descendant (depth first) with that name, inactive included.
    [[nodiscard]] Transform* FindDeep(std::string_view name) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    /// True for the interface's rect transforms (a cheap test on hot paths, instead of a cast).
    [[nodiscard]] virtual bool IsRectTransform() const { return false; }

    /// Grows whenever this transform's world pose may have changed, through its own writes or an
    /// ancestor's (physics sync).
    [[nodiscard]] uint64_t changeStamp() const;
    /// Moves whenever any transform's world pose may have changed (lets a sync skip a quiet world).
    [[nodiscard]] static uint64_t AnyChangeStamp() { return anyChange; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkMatrixDirty();
    void DetachFromParent();

    Vec3 localPos{0.f};
    Quat localRot{1.f, 0.f, 0.f, 0.f};
    Vec3 localScl{1.f};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    mutable glm::mat4 worldMatrix{1.f};
    mutable bool dirty = true;
    uint64_t stamp = 1;
    static inline uint64_t anyChange = 1;
};

}  // namespace engine
