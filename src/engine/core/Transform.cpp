/*
 * Stores local position, rotation and scale and derives world values from them on demand. Local
 * setters end in MarkDirty, which stamps the change and invalidates the cached matrices below;
 * localToWorldMatrix rebuilds a matrix after its parent's. World setters first convert into the
 * parent's space and then use the local setters. Parent and child links are raw pointers and have
 * to change together on both sides.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Members not listed take their defaults: the copy starts dirty, unlinked and with stamp 1.
Transform::Transform(const Transform& o)
    : Component(o), localPos(o.localPos), localRot(o.localRot), localScl(o.localScl) {}

void Transform::MarkDirty() {
    // Every write moves the stamp, read or not: a sync that recorded the stamp after the previous
    // write (the physics writing a pose back) must see a teleport that follows it.
    stamp = ++anyChange;
    MarkMatrixDirty();
}

void Transform::MarkMatrixDirty() {
    // A dirty transform has dirty descendants (a matrix is only ever cleaned after its parent's).
    if (dirty) return;
    dirty = true;
    for (Transform* c : children) c->MarkMatrixDirty();
}

uint64_t Transform::changeStamp() const {
    // Stamps come from one counter, so the newest write on the way to the root is the largest.
    uint64_t newest = stamp;
    // A write leaves the stamps of descendants alone, so the ancestors have to be asked here.
    for (const Transform* p = parentTransform; p; p = p->parentTransform) newest = std::max(newest, p->stamp);
    return newest;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPos = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Keeps the rotation at unit length; repeated products would otherwise drift and bring scale
    // into the matrix.
    localRot = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScl = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPos = p;
    localRot = glm::normalize(q);
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPos) * glm::mat4_cast(localRot) *
                          glm::scale(glm::mat4(1.f), localScl);
        // Scale applies first, then rotation, then translation. The parent is cleaned before this
        // transform is, which is what lets MarkMatrixDirty stop at one that is already dirty.
        worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        dirty = false;
    }
    return worldMatrix;
}

// Computed on each call, not cached. The inverse exists only while no axis in the chain is scaled
// to zero.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    // Built from the local rotations, not from the matrix, whose axes also carry scale.
    Quat q = localRot;
    for (Transform* p = parentTransform; p; p = p->parentTransform) q = p->localRot * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScl;
    for (Transform* p = parentTransform; p; p = p->parentTransform) s *= p->localScl;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (parentTransform)
        SetLocalPosition(Vec3(parentTransform->worldToLocalMatrix() * Vec4(p, 1.f)));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    if (parentTransform)
        SetLocalRotation(glm::inverse(parentTransform->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vec3& direction) { SetRotation(math::LookRotation(direction)); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.f)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return Vec3(worldToLocalMatrix() * Vec4(v, 0.f));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    // A local delta is turned by the object's rotation but not scaled.
    SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
    Quat r = math::Euler(eulerDegrees);
    // A factor on the left turns about world axes, one on the right about the object's own.
    if (inWorldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRot * r);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object by the same amount. With the point at
    // the origin, (1, 0, 0) turned 180 degrees about y lands at (-1, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

// Cuts both links but marks nothing dirty; a caller that goes on using the transform must do that,
// as SetParent does.
void Transform::DetachFromParent() {
    if (!parentTransform) return;
    auto& sib = parentTransform->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    for (Transform* p = newParent; p; p = p->parentTransform)
        if (p == this) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        if (newParent) {
            localPos = Vec3(newParent->worldToLocalMatrix() * Vec4(wp, 1.f));
            localRot = glm::normalize(glm::inverse(newParent->rotation()) * wr);
            Vec3 ps = newParent->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScl =
                Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPos = wp;
            localRot = wr;
            localScl = ws;
        }
    }
    // Needed even when the local values are unchanged, since they now apply to another parent.
    MarkDirty();
    if (HasOwner()) gameObject().OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children.size())) return nullptr;
    return children[size_t(index)];
}

// Enters the first child that matches each segment and does not back up: "A/B" fails if the first
// A has no B, even if a second A has one. A trailing slash is ignored, and an empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->HasOwner() && c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view n) const {
    for (Transform* c : children) {
        if (c->HasOwner() && c->gameObject().name == n) return c;
        if (Transform* d = c->FindDeep(n)) return d;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& s = parentTransform->children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& s = parentTransform->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so index is the final place: moving A to 1 in A, B, C gives B, A,
    // C.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last place; the clamp in SetSiblingIndex brings it back to the end.
    if (parentTransform) SetSiblingIndex(int(parentTransform->children.size()));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
