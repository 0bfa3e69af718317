/*
 * Owns an object's components and drives their lifecycle as they are attached or as the object's
 * active state changes. Activity flows down the transform tree: an object is active when its own
 * flag and its parent's state both are. Changes are passed to the world, which makes the Awake,
 * enable and disable calls. Templates keep their components without registering or waking them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& w, std::string n, bool asTemplate) : ownerWorld(&w), isTemplate(asTemplate) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    transformPtr = t.get();
    t->owner = this;
    // The transform takes slot 0, and ReplaceTransform relies on finding it there.
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner = this;
    components.push_back(std::move(c));
    if (isTemplate) return;
    ownerWorld->Register(ref);
    // While an awake batch is open, neither call is made here.
    if (isActiveInHierarchy && !ownerWorld->awakeBatchDepth) {
        ownerWorld->CallAwake(ref);
        // The flags are read after Awake, which may have disabled or destroyed the component.
        if (ref.enabled && !ref.pendingDestroy) ownerWorld->CallEnable(ref);
    }
}

Component& GameObject::AddComponentCopy(const Component& original) {
    auto c = original.Clone();
    Component& ref = *c;
    // An object has one transform from construction on, so a copied one takes its place instead of
    // being added.
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
    } else {
        Attach(std::move(c));
    }
    return ref;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transformPtr;
    // The local pose comes from the old transform, not from the copy, so the object stays where it
    // was.
    t->localPos = old->localPos;
    t->localRot = old->localRot;
    t->localScl = old->localScl;
    t->parentTransform = old->parentTransform;
    t->children = std::move(old->children);
    for (Transform* c : t->children) c->parentTransform = t.get();
    // Overwrites the parent's entry in its slot, which keeps the sibling order and leaves no
    // pointer to the old transform.
    if (old->parentTransform)
        for (Transform*& s : old->parentTransform->children)
            if (s == old) s = t.get();
    t->owner = this;
    transformPtr = t.get();
    t->MarkDirty();
    ownerWorld->ReplaceRegistered(*old, *t);  // the world must not keep the freed one
    // Frees the old transform, so every link to it must have been moved by this point.
    components[0] = std::move(t);
}

void GameObject::OnParentChanged() {
    ownerWorld->RootsChanged();
    Transform* p = transformPtr->parent();
    // A root has no parent to hold it back, so it counts as being under an active one.
    RefreshActive(p ? p->gameObject().isActiveInHierarchy : true);
}

void GameObject::DontDestroyOnLoad() {
    // The mark goes on the root of the hierarchy, even when called on a child.
    GameObject& r = transformPtr->root()->gameObject();
    r.keepOnLoad = true;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    Transform* p = transformPtr->parent();
    RefreshActive(p ? p->gameObject().isActiveInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && isActiveSelf;
    if (now == isActiveInHierarchy) {
        // Children may still differ (a re-parent under an inactive parent).
        for (Transform* c : transformPtr->Children()) c->gameObject().RefreshActive(now);
        return;
    }
    isActiveInHierarchy = now;
    if (isTemplate) return;
    World& w = *ownerWorld;
    if (now) {
        // Snapshot: a callback may add components.
        std::vector<Component*> list;
        for (auto& c : components) list.push_back(c.get());
        for (Component* c : list) {
            if (c->pendingDestroy) continue;
            if (!w.awakeBatchDepth) {
                w.CallAwake(*c);
                // Active state is checked again because Awake may have deactivated this object.
                if (c->enabled && isActiveInHierarchy) w.CallEnable(*c);
            }
        }
    } else {
        std::vector<Component*> list;
        for (auto& c : components) list.push_back(c.get());
        for (Component* c : list) {
            // Routines stop for every component, including those that were never enabled.
            w.StopRoutines(*c);
            if (c->enableCalled) w.CallDisable(*c);
        }
    }
    // Passes on the current member instead of now, since a callback above may have changed it.
    for (Transform* c : transformPtr->Children()) c->gameObject().RefreshActive(isActiveInHierarchy);
}

int GameObject::SendMessage(std::string_view message) {
    int handled = 0;
    // Handlers may add components, which would upset a loop over the live list. Components added
    // meanwhile do not get this message.
    std::vector<Component*> list;
    for (auto& c : components) list.push_back(c.get());
    for (Component* c : list) {
        // Checked at each turn, so a component marked for destruction by an earlier handler is
        // skipped.
        if (c->pendingDestroy) continue;
        bool ok = false;
        ownerWorld->Guard(*c, "SendMessage", [&] { ok = c->ReceiveMessage(message); });
        if (ok) ++handled;
    }
    return handled;
}

int GameObject::BroadcastMessage(std::string_view message) {
    int handled = SendMessage(message);
    // Copies the child list after this object's own handlers ran, so children they attached are
    // included, while re-parenting during the loop cannot disturb it.
    std::vector<Transform*> kids = transformPtr->Children();
    for (Transform* c : kids) handled += c->gameObject().BroadcastMessage(message);
    return handled;
}

}  // namespace engine
