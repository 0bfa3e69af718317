/*
 * Keeps the process-wide table of layer names and the collision matrix behind the static Layers
 * functions. The table is built with its defaults on first use, and Reset restores them. Each
 * function checks its layer numbers before they index an array or shift a bit.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    // Kept symmetric: each pair is stored twice, so a lookup needs one row only.
    std::array<uint32_t, Layers::kCount> collides;  // bit b of collides[a]: a and b collide
    LayerTable() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        // The game's own layers.
        names[8] = "BallDetection";
        names[9] = "GoalLayer";
        collides.fill(0xFFFFFFFFu);
    }
};

LayerTable& Table() {
    static LayerTable t;
    return t;
}

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return Valid(layer) ? Table().names[size_t(layer)] : empty;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 by default.
    if (name.empty()) return -1;
    auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) Table().names[size_t(layer)] = std::move(name);
}

bool Layers::CollisionEnabled(int a, int b) {
    // Layers outside the table count as colliding, since no one can switch them off.
    if (!Valid(a) || !Valid(b)) return true;
    return (Table().collides[size_t(a)] >> b) & 1u;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto& m = Table().collides;
    if (ignore) {
        // For layers 8 and 9 this clears bit 9 in row 8 and bit 8 in row 9.
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    } else {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    }
}

void Layers::Reset() { Table().Reset(); }

}  // namespace engine
