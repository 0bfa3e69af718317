// A stand-in for the physics module while it is being written: no simulation, only what the match
// rules need in tests — stored velocities, teleports, layers, and geometric queries over collider
// bounds (axis-aligned). Contact and trigger events are raised by the tests themselves.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

// [SECTION] layers

namespace {
// Built on first use, so any static initialiser may call it. Slots without a name, such as 3, hold
// empty strings.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
// Row a holds one bit for each layer that a may collide with. All pairs start enabled.
std::array<uint32_t, Layers::kCount>& Matrix() {
    static std::array<uint32_t, Layers::kCount> m = [] {
        std::array<uint32_t, Layers::kCount> a{};
        a.fill(kAllLayers);
        return a;
    }();
    return m;
}
Vec3 gGravity{0.f, -9.81f, 0.f};
}  // namespace

// Hands out a reference into the table, so a later SetName or Reset changes the text behind it. An
// index outside 0..kCount-1 gives a shared empty string.
const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return layer < 0 || layer >= kCount ? empty : Names()[size_t(layer)];
}
// The lowest index wins when two layers share a name. An empty name gives -1; without that test it
// would match the first unnamed slot.
int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && Names()[size_t(i)] == name) return i;
    return -1;
}
void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[size_t(layer)] = std::move(name);
}
// Both indices must be in range: unlike Name and SetName, nothing is checked here.
bool Layers::CollisionEnabled(int a, int b) { return (Matrix()[size_t(a)] & MaskOf(b)) != 0; }
// Both rows are written so that the answer is the same for (a, b) and (b, a). The queries below
// filter by their mask argument and do not read this matrix.
void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (ignore) {
        Matrix()[size_t(a)] &= ~MaskOf(b);
        Matrix()[size_t(b)] &= ~MaskOf(a);
    } else {
        Matrix()[size_t(a)] |= MaskOf(b);
        Matrix()[size_t(b)] |= MaskOf(a);
    }
}
void Layers::Reset() {
    // Assigning an empty array drops names set by tests as well, leaving just the three that
    // follow.
    Names() = {};
    Names()[0] = "Default";
    Names()[2] = "Ignore Raycast";
    Names()[5] = "UI";
    Matrix().fill(kAllLayers);
}

// [SECTION] colliders

Collider::Collider(const Collider& o) : Component(o), trigger(o.trigger), mat(o.mat), centre(o.centre) {}
Collider::~Collider() = default;
void Collider::SetIsTrigger(bool t) { trigger = t; }
void Collider::SetMaterial(const PhysicMaterial& m) { mat = m; }
void Collider::SetCenter(const Vec3& c) { centre = c; }
void Collider::ShapeChanged() {}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
// Searched for on each call, so moving the object to another parent needs no bookkeeping here.
Rigidbody* Collider::attachedRigidbody() const {
    return HasOwner() ? gameObject().GetComponentInParent<Rigidbody>() : nullptr;
}

// Worked out from the current transform on each call with nothing cached, which is why
// ShapeChanged and the enable hooks can be empty. Without an owner the default Bounds come back.
Collider::Bounds Collider::bounds() const {
    Bounds b;
    if (!HasOwner()) return b;
    const Transform& t = transform();
    // A collider that is none of the three shapes keeps a zero half size, so its bounds shrink to
    // its centre point.
    Vec3 half(0.f);
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) half = box->size() * 0.5f;
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) half = Vec3(s->radius());
    if (auto* c = dynamic_cast<const CapsuleCollider*>(this)) {
        half = Vec3(c->radius());
        // The long axis never gets shorter than the radius: radius 0.5 and height 2 give 1, height
        // 0.6 gives 0.5. The direction is used as a vector index, so it must be 0, 1 or 2.
        half[c->direction()] = std::max(c->radius(), c->height() * 0.5f);
    }
    // A sphere skips the corner loop, because rotating a cube's corners would inflate its box. The
    // largest absolute scale applies: radius 0.5 under scale (1, -3, 2) gives 1.5.
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) {
        const Vec3 sc = glm::abs(t.lossyScale());
        const float r = s->radius() * std::max({sc.x, sc.y, sc.z});
        const Vec3 c = t.TransformPoint(center());
        b.min = c - Vec3(r);
        b.max = c + Vec3(r);
        return b;
    }
    // Starts inside out so that the first corner replaces both ends.
    b.min = Vec3(std::numeric_limits<float>::max());
    b.max = Vec3(-std::numeric_limits<float>::max());
    // The three bits of i choose the signs: 5 is +x, -y, +z. All eight corners are needed, since
    // rotation can make any of them the extreme one; a unit cube turned 45 degrees about y reaches
    // about 0.707 in x and z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vec3 w = t.TransformPoint(center() + corner);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

// Measures against the bounding box, not the real shape. A point inside the box is returned
// unchanged.
Vec3 Collider::ClosestPoint(const Vec3& p) const {
    const Bounds b = bounds();
    return glm::clamp(p, b.min, b.max);
}

void BoxCollider::SetSize(const Vec3& s) { boxSize = s; }
void SphereCollider::SetRadius(float r) { sphereRadius = r; }
void CapsuleCollider::SetRadius(float r) { capsuleRadius = r; }
void CapsuleCollider::SetHeight(float h) { capsuleHeight = h; }
void CapsuleCollider::SetDirection(int d) { axis = d; }

// [SECTION] bodies

Rigidbody::Rigidbody() = default;
// Copies the settings but not the pending velocities, so a copy does not inherit motion.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      massValue(o.massValue),
      linearDrag(o.linearDrag),
      angularDragValue(o.angularDragValue),
      gravity(o.gravity),
      kinematic(o.kinematic),
      constraintFlags(o.constraintFlags) {}
Rigidbody::~Rigidbody() = default;
void Rigidbody::SetMass(float m) { massValue = m; }
void Rigidbody::SetDrag(float d) { linearDrag = d; }
void Rigidbody::SetAngularDrag(float d) { angularDragValue = d; }
void Rigidbody::SetUseGravity(bool g) { gravity = g; }
void Rigidbody::SetIsKinematic(bool k) { kinematic = k; }
void Rigidbody::SetConstraints(uint32_t c) { constraintFlags = c; }
// Velocity is only stored: no code here moves the body by it.
Vec3 Rigidbody::velocity() const { return pendingVelocity; }
void Rigidbody::SetVelocity(const Vec3& v) { pendingVelocity = v; }
Vec3 Rigidbody::angularVelocity() const { return pendingAngularVelocity; }
void Rigidbody::SetAngularVelocity(const Vec3& w) { pendingAngularVelocity = w; }
// The transform is the single store of position and rotation, so a teleport shows in the next
// query.
Vec3 Rigidbody::position() const { return HasOwner() ? transform().position() : Vec3(0.f); }
Quat Rigidbody::rotation() const { return HasOwner() ? transform().rotation() : math::Identity(); }
void Rigidbody::SetPosition(const Vec3& p) {
    if (HasOwner()) transform().SetPosition(p);
}
void Rigidbody::SetRotation(const Quat& q) {
    if (HasOwner()) transform().SetRotation(q);
}
// An impulse of 10 on mass 2 adds 5 to the velocity, so the mass must not be zero. Modes other
// than these two leave the velocity alone, and the kinematic flag is not consulted.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (mode == ForceMode::impulse) pendingVelocity += f / massValue;
    if (mode == ForceMode::velocityChange) pendingVelocity += f;
}
void Rigidbody::AddTorque(const Vec3&, ForceMode) {}
void Rigidbody::AddExplosionForce(float, const Vec3&, float, float, ForceMode) {}
void Rigidbody::MovePosition(const Vec3& p) { SetPosition(p); }
void Rigidbody::MoveRotation(const Quat& q) { SetRotation(q); }
bool Rigidbody::IsSleeping() const { return false; }
void Rigidbody::WakeUp() {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}

// [SECTION] queries

namespace {

bool Selected(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    if (!c.isActiveAndEnabled()) return false;
    if (!(Layers::MaskOf(c.gameObject().layer) & mask)) return false;
    return !(c.isTrigger() && triggers == QueryTriggers::ignore);
}

/// Entry distance of a ray into a box, or false.
bool RayBox(const Vec3& o, const Vec3& d, const Vec3& lo, const Vec3& hi, float& tEnter) {
    // Intersects the ray's intervals inside the three pairs of planes. Starting at 0 rejects boxes
    // behind: from 0 along +x, a box at 2..4 enters at 2, while one at -4..-2 ends at -2 and
    // fails.
    float t0 = 0.f, t1 = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes would divide by almost zero; it can hit only if it
        // already runs between them.
        if (std::abs(d[i]) < 1e-8f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        // A negative direction meets the high plane first: from 6 along -x, a box at 2..4 gives 4
        // and 2, which must be swapped.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

}  // namespace

void Physics::SetGravity(const Vec3& g) { gGravity = g; }
Vec3 Physics::gravity() { return gGravity; }

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    for (Collider* c : World::Current().FindObjectsOfType<Collider>()) {
        if (!Selected(*c, layerMask, triggers)) continue;
        const Vec3 p = c->ClosestPoint(centre);
        // Touching counts as overlap. As the distance is to the box, a sphere collider also
        // answers in its box's corners.
        if (glm::distance(p, centre) <= radius) out.push_back(c);
    }
    return out;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggers triggers) {
    // Unit length makes t a distance that can be compared with maxDistance.
    const Vec3 d = math::Normalized(direction);
    bool found = false;
    // Shrinks with each hit so the nearest collider wins; on a tie the later one replaces the
    // earlier. On a miss hit is left untouched.
    float best = maxDistance;
    for (Collider* c : World::Current().FindObjectsOfType<Collider>()) {
        if (!Selected(*c, layerMask, triggers)) continue;
        const Collider::Bounds b = c->bounds();
        // Growing the box by the radius turns the moving sphere into a ray. The grown box keeps
        // square corners, so a cast past an edge can hit sooner than a round sphere would.
        const Vec3 lo = b.min - Vec3(radius), hi = b.max + Vec3(radius);
        // Strict comparisons leave an origin exactly on the grown face outside, so a sphere
        // resting on a floor reports that floor at distance 0.
        const bool inside = origin.x > lo.x && origin.y > lo.y && origin.z > lo.z && origin.x < hi.x &&
                            origin.y < hi.y && origin.z < hi.z;
        if (inside) continue;  // casts ignore colliders they start inside
        float t = 0.f;
        if (RayBox(origin, d, lo, hi, t) && t <= best) {
            best = t;
            found = true;
            hit.collider = c;
            hit.rigidbody = c->attachedRigidbody();
            hit.transform = &c->transform();
            hit.distance = t;
            // This is the sphere's centre at contact; it lies on the collider's box only when the
            // radius is 0.
            hit.point = origin + d * t;
        }
    }
    return found;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    return SphereCast(origin, 0.f, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider&, Collider&, bool) {}

}  // namespace engine
