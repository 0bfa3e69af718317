/*
 * Decides which open modal and which back handler are in charge by comparing where they draw.
 * Components enter a list for their type when enabled and leave it when disabled or destroyed; the
 * lists span all worlds, so lookups filter by world and liveness. The winner is worked out afresh
 * at each query from canvas order and hierarchy, so reordering objects needs no notification. The
 * top modal in turn limits the search for a back handler to its own subtree.
 */
#include "engine/ui/Modal.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

std::vector<Modal*>& OpenModals() {
    static std::vector<Modal*> r;
    return r;
}

std::vector<BackHandler*>& BackHandlers() {
    static std::vector<BackHandler*> r;
    return r;
}

template <class T>
void Enlist(std::vector<T*>& list, T* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

// Being listed isn't enough: a component or its object may already be waiting for destruction.
bool IsLive(const Component& c) {
    return c.IsEnabled() && !c.IsPendingDestroy() && c.gameObject().activeInHierarchy() &&
           !c.gameObject().IsPendingDestroy();
}

/// The outermost canvas above t (or on it), null when t is not part of an interface.
const Canvas* RootCanvasOf(const Transform& t) {
    // The walk continues to the root and overwrites earlier finds, so nested canvases give way to
    // the outermost.
    const Canvas* found = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (const Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

template <class T>
T* TopOf(const std::vector<T*>& list, const World& world, const Transform* scope) {
    // One linear pass keeps the best so far, so the order of enabling doesn't decide between
    // elements that DrawsAbove can tell apart.
    T* best = nullptr;
    for (T* c : list) {
        if (&c->gameObject().world() != &world || !IsLive(*c)) continue;
        if (scope && !IsInSubtree(c->transform(), *scope)) continue;
        if (!best || DrawsAbove(c->transform(), best->transform())) best = c;
    }
    return best;
}

}  // namespace

bool IsInSubtree(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

bool DrawsAbove(const Transform& a, const Transform& b) {
    if (&a == &b) return false;
    const Canvas* ca = RootCanvasOf(a);
    const Canvas* cb = RootCanvasOf(b);
    if (ca != cb) {
        // No canvas ranks 0, a world-space one 1 and other modes 2; sorting orders are compared
        // only within equal ranks.
        auto rank = [](const Canvas* c) { return !c ? 0 : c->renderMode == RenderMode::WorldSpace ? 1 : 2; };
        if (rank(ca) != rank(cb)) return rank(ca) > rank(cb);
        if (ca && cb) {
            if (ca->sortingOrder != cb->sortingOrder) return ca->sortingOrder > cb->sortingOrder;
            // Equal orders: the canvas enabled later draws on top.
            const auto& active = Canvas::Active();
            auto ia = std::find(active.begin(), active.end(), ca);
            auto ib = std::find(active.begin(), active.end(), cb);
            // If neither canvas is in the active list, both searches return the end and the
            // decision falls to the hierarchy below.
            if (ia != ib) return ia > ib;
        }
    }
    // Within one tree: compare the sibling indices below the deepest common ancestor; a descendant
    // draws after (above) its ancestor.
    std::array<const Transform*, 64> pa{}, pb{};
    size_t na = 0, nb = 0;
    // Each chain runs from the element up to its root, so the root is the last entry filled.
    for (const Transform* p = &a; p && na < pa.size(); p = p->parent()) pa[na++] = p;
    for (const Transform* p = &b; p && nb < pb.size(); p = p->parent()) pb[nb++] = p;
    if (pa[na - 1] != pb[nb - 1]) {
        // Different roots with no canvas to tell them apart: the one created later.
        return pa[na - 1]->gameObject().GetInstanceID() > pb[nb - 1]->gameObject().GetInstanceID();
    }
    size_t i = na, j = nb;
    // Strips shared ancestors from the root end. For root/X/child against root/Y only the root is
    // removed, leaving X and Y, whose sibling indices decide.
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) {
        --i;
        --j;
    }
    if (i == 0) return false;  // a is an ancestor of b
    if (j == 0) return true;   // b is an ancestor of a
    return pa[i - 1]->GetSiblingIndex() > pb[j - 1]->GetSiblingIndex();
}

Modal::~Modal() { std::erase(OpenModals(), this); }
void Modal::OnEnable() { Enlist(OpenModals(), this); }
void Modal::OnDisable() { std::erase(OpenModals(), this); }

Modal* Modal::Top(const World& world) {
    if (OpenModals().empty()) return nullptr;
    return TopOf(OpenModals(), world, nullptr);
}

// With no modal open nothing is blocked; the modal's own object counts as inside.
bool Modal::Blocks(const Transform& t) {
    const Modal* top = Top(t.gameObject().world());
    return top && !IsInSubtree(t, top->transform());
}

BackHandler::~BackHandler() { std::erase(BackHandlers(), this); }
void BackHandler::OnEnable() { Enlist(BackHandlers(), this); }
void BackHandler::OnDisable() { std::erase(BackHandlers(), this); }

BackHandler* BackHandler::Top(const World& world) {
    // A handler outside the open modal is passed over even if the modal has none, so the result is
    // then null.
    const Modal* modal = Modal::Top(world);
    return TopOf(BackHandlers(), world, modal ? &modal->transform() : nullptr);
}

}  // namespace engine
