/*
 * Owns the objects, subsystems, routines and scenes and drives them frame by frame. New components
 * wait in pendingAdd and pendingStart until RunStarts sorts them into the hook lists and starts
 * them. Step then runs physics steps, updates, routines, late updates, destruction and a requested
 * scene load, in that order. Destroy marks its target, and ProcessDestroys later runs the
 * callbacks and frees it, so the lists can be walked while callbacks destroy things.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {
World* gCurrent = nullptr;

}  // namespace

// Worlds nest: the newest is current and its destructor restores the one before, so they must go
// in the reverse order of creation. The clock is shared, and a new world resets it.
World::World() : previousCurrent(gCurrent) {
    gCurrent = this;
    Time::Reset();
}

World::~World() {
    // Destroy everything without callbacks into half-destroyed state: first OnDestroy, then free.
    for (auto& r : routines)
        if (r.root) r.root.destroy();
    // Frames go before the objects, because destroying one runs the destructors of its locals,
    // which may still refer to them.
    routines.clear();
    for (auto h : deferredKills) h.destroy();
    deferredKills.clear();
    for (auto& o : objects)
        for (auto& c : o->components)
            if (c->awoken && !c->pendingDestroy) {
                // From here StartRoutine refuses this component as an owner. OnDisable is not
                // called on this path.
                c->pendingDestroy = true;
                Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
    // One at a time, so a subsystem going away can still look up the others.
    while (!subsystems.empty()) {
        // Taken out of the list before it is deleted, so a lookup from its destructor does not
        // meet a half-destroyed entry. The list is sorted by priority, so the highest value goes
        // first.
        std::unique_ptr<Subsystem> last = std::move(subsystems.back());
        subsystems.pop_back();
        last.reset();
    }
    objects.clear();
    templateStore.clear();
    gCurrent = previousCurrent;
}

World& World::Current() {
    assert(gCurrent && "no engine::World exists");
    return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

// [SECTION] objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), false));
    GameObject& ref = *o;
    ref.sequence = nextSequence++;
    objects.push_back(std::move(o));
    Register(ref.transform());
    CallAwake(ref.transform());
    // Marks the transform as enabled without calling OnEnable; CallEnable then passes over it and
    // queues no Start.
    ref.transform().enableCalled = true;
    // The fresh local values are kept, so the object starts at its parent's origin.
    if (parent) ref.transform().SetParent(parent, false);
    RootsChanged();
    return ref;
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), true));
    GameObject& ref = *o;
    // The template goes to a store of its own and its transform is not registered, so neither the
    // frame lists nor a search through the roots reaches it.
    templateStore.push_back(std::move(o));
    if (parent) {
        assert(parent->gameObject().IsTemplate() && "a template's parent must be a template");
        ref.transform().SetParent(parent, false);
    } else {
        templateRoots.push_back(&ref);
    }
    return ref;
}

// The sequence number breaks ties between equal execution orders. The component enters the hook
// lists in MergePending and not here, as one of those lists may be being walked right now.
void World::Register(Component& c) {
    c.sequence = nextSequence++;
    pendingAdd.push_back(&c);
}

// Puts the replacement in old's place with its sequence and callback flags, so Awake and Start are
// not repeated. The lists are neither re-sorted nor filtered again, so both components need the
// same hooks and execution order.
void World::ReplaceRegistered(Component& old, Component& replacement) {
    replacement.sequence = old.sequence;
    replacement.awoken = old.awoken;
    replacement.started = old.started;
    replacement.enableCalled = old.enableCalled;
    for (auto* list :
         {&updateList, &fixedList, &lateList, &allLive, &pendingAdd, &pendingStart, &pendingComponentDestroy})
        for (Component*& c : *list)
            if (c == &old) c = &replacement;
}

void World::CallAwake(Component& c) {
    if (c.awoken || c.pendingDestroy) return;
    // Set before the call, so an activation from inside Awake cannot run it a second time.
    c.awoken = true;
    Guard(c, "Awake", [&] { c.Awake(); });
}

void World::CallEnable(Component& c) {
    // OnEnable needs a finished or running Awake; without one the call is dropped and has to be
    // made again later.
    if (c.enableCalled || c.pendingDestroy || !c.awoken) return;
    c.enableCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // Start waits for the frame; a component that is switched off again first comes back here
    // at its next OnEnable.
    if (!c.started) pendingStart.push_back(&c);
}

void World::CallDisable(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// Batches nest by depth. While one is open, Instantiate holds back Awake and OnEnable, and the
// outermost EndAwakeBatch catches up on them.
void World::BeginAwakeBatch() { ++awakeBatchDepth; }

void World::EndAwakeBatch() {
    if (awakeBatchDepth == 0 || --awakeBatchDepth > 0) return;
    // Awake and OnEnable in creation order, for everything that waited.
    for (size_t i = 0; i < objects.size(); ++i) {
        // Callbacks may create objects and reallocate the vector, so the loop goes by index;
        // objects added meanwhile are visited too.
        GameObject* o = objects[i].get();
        if (!o->isActiveInHierarchy || o->pendingDestroy) continue;
        // A snapshot, because Awake may add components to the vector.
        std::vector<Component*> list;
        for (auto& c : o->components) list.push_back(c.get());
        for (Component* c : list) {
            if (c->awoken) continue;
            CallAwake(*c);
            // Asked again after Awake, which may have switched off the component or its object.
            if (c->enabled && o->isActiveInHierarchy) CallEnable(*c);
        }
    }
}

// Copies an object and its subtree without running component callbacks and notes each original
// with its copy in remap, which Instantiate needs to redirect references. The active flags set
// here are provisional; Instantiate works them out again under the final parent.
GameObject& World::CloneRecursive(const GameObject& original, Transform* parent,
                                  std::map<const Object*, Object*>& remap) {
    auto o = std::unique_ptr<GameObject>(new GameObject(*this, original.name, false));
    GameObject& copy = *o;
    copy.sequence = nextSequence++;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.isActiveSelf = original.isActiveSelf;
    copy.isActiveInHierarchy = original.isActiveSelf && (!parent || parent->gameObject().isActiveInHierarchy);
    objects.push_back(std::move(o));
    remap[&original] = &copy;
    // The transform (possibly a RectTransform) first.
    auto t = original.components[0]->Clone();
    auto* tr = static_cast<Transform*>(t.release());
    tr->owner = &copy;
    // Slot 0 belongs to the transform. The reset frees the one the new object came with, so
    // transformPtr has to follow at once.
    copy.components[0].reset(tr);
    copy.transformPtr = tr;
    tr->dirty = true;
    remap[original.components[0].get()] = tr;
    Register(*tr);
    if (parent) {
        // Linked by hand, since SetParent would report a parent change from a half-copied object.
        tr->parentTransform = parent;
        parent->children.push_back(tr);
    }
    for (size_t i = 1; i < original.components.size(); ++i) {
        const Component& oc = *original.components[i];
        // Components already marked for destruction are left out, as are such children below.
        if (oc.pendingDestroy) continue;
        auto c = oc.Clone();
        Component& cref = *c;
        cref.owner = &copy;
        copy.components.push_back(std::move(c));
        remap[&oc] = &cref;
        Register(cref);
    }
    for (Transform* ch : original.transformPtr->children)
        if (!ch->gameObject().pendingDestroy) CloneRecursive(ch->gameObject(), tr, remap);
    return copy;
}

// Clones to a root, redirects references, attaches and poses the copy, and activates it last, so
// Awake and OnEnable find the final parent, pose and references.
GameObject& World::Instantiate(const GameObject& original, const SpawnParams& params) {
    std::map<const Object*, Object*> remap;
    GameObject* copyPtr;
    {
        detail::CloneContext ctx;
        copyPtr = &CloneRecursive(original, nullptr, remap);
        // A reference to something inside the original is turned to its copy; one that points
        // elsewhere is not in remap and stays as it is.
        for (detail::RefBase* r : ctx.refs) {
            auto it = remap.find(r->GetObject());
            if (it != remap.end()) r->Assign(it->second);
        }
    }
    GameObject& copy = *copyPtr;
    if (params.name) copy.name = *params.name;
    Transform& t = copy.transform();
    if (params.parent) {
        t.parentTransform = params.parent;
        params.parent->children.push_back(&t);
        // The link above bypasses SetParent, so the cached matrices are invalidated here. The
        // local values are kept and now apply to the new parent.
        t.MarkDirty();
    }
    // These are world values, so they can be converted only once the parent is linked.
    if (params.position) t.SetPosition(*params.position);
    if (params.rotation) t.SetRotation(*params.rotation);
    RootsChanged();
    lastRemap = std::move(remap);
    // Activation state follows the new parent; then Awake/OnEnable through the copied hierarchy.
    bool parentActive = params.parent ? params.parent->gameObject().isActiveInHierarchy : true;
    std::function<void(GameObject&, bool)> activate = [&](GameObject& o, bool pActive) {
        o.isActiveInHierarchy = pActive && o.isActiveSelf;
        // Inside a batch just the flags are set; EndAwakeBatch makes the calls later.
        if (o.isActiveInHierarchy && !awakeBatchDepth) {
            std::vector<Component*> list;
            for (auto& c : o.components) list.push_back(c.get());
            for (Component* c : list) {
                // Awake and OnEnable alternate per component, so an OnEnable can run before the
                // Awake of a later component on the same object.
                CallAwake(*c);
                if (c->enabled && o.isActiveInHierarchy) CallEnable(*c);
            }
        }
        // Copied, as the callbacks above and in the children may change the child list.
        std::vector<Transform*> kids = o.transformPtr->children;
        for (Transform* k : kids) activate(k->gameObject(), o.isActiveInHierarchy);
    };
    activate(copy, parentActive);
    return copy;
}

// Marks the whole subtree and stops its routines without calling OnDisable or OnDestroy. The check
// on the first line ends the descent at a part that is already marked.
void World::MarkPendingDestroy(GameObject& o) {
    if (o.pendingDestroy) return;
    o.pendingDestroy = true;
    for (auto& c : o.components) {
        StopRoutines(*c);
        c->pendingDestroy = true;
    }
    for (Transform* ch : o.transformPtr->children) MarkPendingDestroy(ch->gameObject());
}

// The callbacks and the freeing wait for ProcessDestroys. Until then the object stays in memory,
// but IsLive is false for its components, so they get no more updates.
void World::Destroy(GameObject& obj) {
    if (obj.isTemplate) {
        Log::Error("Destroy: '", obj.name, "' is a template; templates live for the whole run");
        return;
    }
    if (obj.pendingDestroy) return;
    // OnDisable runs now for what was enabled, as the object leaves the running set at once.
    MarkPendingDestroy(obj);
    anyPendingDestroy = true;
}

void World::Destroy(Component& component) {
    if (!component.owner || component.owner->isTemplate) return;
    if (&component == component.owner->transformPtr) {
        Log::Error("Destroy: a Transform cannot be removed; destroy its object instead");
        return;
    }
    if (component.pendingDestroy) return;
    StopRoutines(component);
    component.pendingDestroy = true;
    // The owner stays, so the search for pending objects would not find this component; it needs
    // its own list.
    pendingComponentDestroy.push_back(&component);
    anyPendingDestroy = true;
}

void World::Destroy(GameObject& obj, float delaySeconds, bool realTime) {
    if (delaySeconds <= 0.f) return Destroy(obj);
    // Stores the due time on the chosen clock: 2 s asked for at game time 10 falls due at 12, and
    // that clock stands still at time scale 0.
    delayedDestroys.push_back(
        {Ref<GameObject>(&obj), (realTime ? Time::unscaledTime() : Time::time()) + delaySeconds, realTime});
}

void World::DestroyNow(GameObject& o) {
    // Children first, so a child's OnDestroy can still see its parent.
    std::vector<Transform*> kids = o.transformPtr->children;
    for (Transform* k : kids) DestroyNow(k->gameObject());
    // Components are disabled last to first, and the whole object is disabled before its first
    // OnDestroy runs.
    for (auto it = o.components.rbegin(); it != o.components.rend(); ++it) {
        Component& c = **it;
        if (c.enableCalled) {
            c.enableCalled = false;
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    for (auto& c : o.components)
        if (c->awoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    o.transformPtr->DetachFromParent();
    // The children handled above have detached themselves. One attached by a callback since then
    // becomes a root instead of keeping a pointer to a freed parent.
    for (Transform* k : o.transformPtr->children) k->parentTransform = nullptr;
    o.transformPtr->children.clear();
}

void World::ProcessDestroys() {
    // Delayed destructions that are due.
    for (auto& d : delayedDestroys) {
        GameObject* g = d.target.get();
        if (!g) continue;
        double now = d.realTime ? Time::unscaledTime() : Time::time();
        if (now >= d.at) {
            Destroy(*g);
            // Clearing the target lets the sweep below drop the entry, along with those whose
            // object is already gone.
            d.target = nullptr;
        }
    }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    if (!anyPendingDestroy) return;
    // Cleared before the callbacks, so a Destroy from one of them sets it again and leads to
    // another pass at the end.
    anyPendingDestroy = false;

    // Moved out, because callbacks may add to the pending list while this one is walked.
    auto components = std::move(pendingComponentDestroy);
    pendingComponentDestroy.clear();
    std::vector<Component*> doomedComponents;
    for (Component* c : components) {
        // DestroyNow makes the calls for such a component, so handling it here as well would run
        // them twice.
        if (c->owner->pendingDestroy) continue;  // goes with its object
        if (c->enableCalled) {
            c->enableCalled = false;
            Guard(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (c->awoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        doomedComponents.push_back(c);
    }
    // Objects: callbacks first for whole subtrees rooted at the topmost pending object.
    std::vector<GameObject*> tops;
    for (auto& o : objects)
        if (o->pendingDestroy) {
            // DestroyNow covers the children, so an object below another pending one must not be
            // collected as well.
            Transform* p = o->transformPtr->parentTransform;
            if (!p || !p->gameObject().pendingDestroy) tops.push_back(o.get());
        }
    for (GameObject* t : tops) DestroyNow(*t);

    auto isDoomed = [&](Component* c) {
        // A component marked by a callback above, on an object that stays, is not in
        // doomedComponents. It has not had its own callbacks yet and is kept for the next pass.
        return c->pendingDestroy &&
               (c->owner->pendingDestroy ||
                std::find(doomedComponents.begin(), doomedComponents.end(), c) != doomedComponents.end());
    };
    // These lists hold raw pointers, and isDoomed reads the components, so this has to come before
    // they are freed below.
    for (auto* list : {&updateList, &fixedList, &lateList, &allLive, &pendingAdd, &pendingStart})
        std::erase_if(*list, isDoomed);
    for (Component* c : doomedComponents) {
        auto& comps = c->owner->components;
        std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy; });
    RootsChanged();
    // Destruction callbacks may have destroyed more.
    if (anyPendingDestroy) ProcessDestroys();
}

// [SECTION] finding

bool World::Visit(GameObject& o, bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
    // True means go on, so a skipped subtree does not end the search; false from fn ends the whole
    // walk.
    if (o.pendingDestroy) return true;
    if (!includeInactive && !o.isActiveInHierarchy) return true;
    if (!fn(o)) return false;
    // The child list is walked in place, so fn must not add, remove or reorder children of an
    // object being visited.
    for (Transform* c : o.transformPtr->children)
        if (!Visit(c->gameObject(), includeInactive, fn)) return false;
    return true;
}

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
    for (GameObject* r : Roots())
        if (!Visit(*r, includeInactive, fn)) return;
}

std::vector<GameObject*> World::Roots() const {
    // Rebuilt on demand after RootsChanged, in creation order. The caller gets a copy, so creating
    // objects does not disturb its loop.
    if (rootsDirty) {
        rootCache.clear();
        for (auto& o : objects)
            if (!o->transformPtr->parentTransform) rootCache.push_back(o.get());
        rootsDirty = false;
    }
    return rootCache;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // With a slash, the first segment must name a root and Transform::Find resolves the rest,
    // trying each root of that name. Without one, the first active object with the name in
    // depth-first order is taken.
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (GameObject* r : Roots()) {
            if (r->pendingDestroy || r->name != first) continue;
            Transform* t = r->transformPtr->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().isActiveInHierarchy && !t->gameObject().pendingDestroy)
                return &t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& o) {
        if (o.name == nameOrPath) found = &o;
        // False stops the walk at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& o) {
        if (o.tag == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return true;
    });
    return out;
}

// [SECTION] frame

bool World::IsLive(const Component& c) const {
    // Checked right before each update callback, so a component switched off or destroyed earlier
    // in the frame is skipped at once, and none is updated before its Start.
    return c.started && c.enabled && !c.pendingDestroy && c.owner->isActiveInHierarchy;
}

void World::MergePending() {
    if (pendingAdd.empty()) return;
    // Lower execution order first, then creation order, as in RunStarts. The lists are searched by
    // halves, so a component's order must not change once it is in one.
    auto less = [](const Component* a, const Component* b) {
        int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        return oa != ob ? oa < ob : a->sequence < b->sequence;
    };
    auto insert = [&](std::vector<Component*>& list, Component* c) {
        // With orders 0, 0 and 10 in the list, a new 5 goes in before the 10 and a new 0 after the
        // other two.
        list.insert(std::upper_bound(list.begin(), list.end(), c, less), c);
    };
    for (Component* c : pendingAdd) {
        if (c->pendingDestroy) continue;
        uint32_t hooks = c->Hooks();
        if (hooks & Component::kUpdate) insert(updateList, c);
        if (hooks & Component::kFixedUpdate) insert(fixedList, c);
        if (hooks & Component::kLateUpdate) insert(lateList, c);
        // Takes components without update hooks too, so focus and pause changes reach them.
        insert(allLive, c);
    }
    pendingAdd.clear();
}

void World::RunStarts() {
    MergePending();
    // A Start may create or enable components that need a Start themselves. They follow in further
    // rounds, at most eight, and what is left waits for the next call.
    for (int round = 0; round < 8 && !pendingStart.empty(); ++round) {
        std::vector<Component*> ready = std::move(pendingStart);
        pendingStart.clear();
        // Not ready now (switched off or deactivated since its OnEnable): it returns with the next one.
        std::erase_if(ready, [](const Component* c) {
            return c->started || c->pendingDestroy || !c->awoken || !c->enabled ||
                   !c->owner->isActiveInHierarchy;
        });
        if (ready.empty()) break;
        std::stable_sort(ready.begin(), ready.end(), [](const Component* a, const Component* b) {
            int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
            return oa != ob ? oa < ob : a->sequence < b->sequence;
        });
        // Switching a component off and on again can queue it twice. Sequence numbers differ
        // between components, so the sort puts equal pointers side by side.
        ready.erase(std::unique(ready.begin(), ready.end()), ready.end());
        for (Component* c : ready) {
            if (c->pendingDestroy || c->started) continue;
            // Disabled by an earlier Start: it waits for its enable.
            if (!(c->enabled && c->owner->isActiveInHierarchy)) continue;
            // Set before the call, so a Start that fails is not repeated.
            c->started = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
        // Brings in components created by these Starts, so they can still be updated in this
        // frame.
        MergePending();
    }
}

void World::Step(double realDelta) {
    if (!FrameStats::IsEndedByRuntime()) FrameStats::EndFrame();
    // Keeps the clocks from running backwards.
    if (realDelta < 0) realDelta = 0;
    ++Time::frames;
    Time::unscaledDelta = float(realDelta);
    Time::realTime += realDelta;
    // The cap applies before the factors: a 1 s hitch at scale 1 and speed 2 moves game time by
    // 0.25 * 2 = 0.5 s, while real time moves by the full second.
    double scaled = std::min(realDelta, double(Time::kMaximumDeltaTime)) * Time::scale * Time::speed;
    Time::frameDelta = float(scaled);
    Time::gameTime += scaled;

    for (auto& s : subsystems) s->OnFrameStart();
    RunStarts();

    // Fixed steps from scaled time.
    fixedAccumulator += scaled;
    int steps = 0;
    // Lets a sum that falls just short of a step through rounding still count. With a step of
    // 0.02, 0.05 s gives two steps and leaves about 0.01 for the next frame.
    const double eps = 1e-9;
    std::optional<FrameStats::Timer> physicsTime(std::in_place, &FrameStats::physicsMs);
    while (fixedAccumulator + eps >= Time::fixedDelta && steps < Time::kMaxStepsPerFrame) {
        float dt = Time::fixedDelta;
        // Until it is cleared, Time::time() reads the fixed clock and Time::deltaTime() the step.
        Time::inFixed = true;
        Time::fixedTimeNow += dt;
        for (size_t i = 0, n = fixedList.size(); i < n; ++i) {
            Component* c = fixedList[i];
            if (IsLive(*c)) Guard(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        // Runs after the components' FixedUpdate, so subsystems see what those have just set.
        for (auto& s : subsystems) s->OnFixedStep(dt);
        Time::inFixed = false;
        // Subtracts the step that was taken, even if a callback has changed fixedDelta since.
        fixedAccumulator -= dt;
        ++steps;
    }
    // Drops a backlog too large for one frame, so that slow frames do not pile up work for the
    // next. At a step of 0.02, 0.5 s runs twelve steps, or 0.24 s, and discards the rest.
    if (steps == Time::kMaxStepsPerFrame && fixedAccumulator > Time::fixedDelta) fixedAccumulator = 0;
    if (Time::scale == 0.f) fixedAccumulator = std::min(fixedAccumulator, double(Time::fixedDelta));
    physicsTime.reset();
    FrameStats::Current().fixedSteps = steps;

    // Components created or enabled during the physics steps get their Start before the updates of
    // this frame.
    RunStarts();
    {
        const FrameStats::Timer updateTime(&FrameStats::updateMs);
        for (size_t i = 0, n = updateList.size(); i < n; ++i) {
            Component* c = updateList[i];
            if (IsLive(*c)) Guard(*c, "Update", [&] { c->Update(); });
        }
        // Routines resume after the Update calls and before LateUpdate, so LateUpdate sees what
        // they changed.
        RunRoutines();
    }
    for (auto& s : subsystems) s->OnUpdate();
    {
        const FrameStats::Timer updateTime(&FrameStats::updateMs);
        for (size_t i = 0, n = lateList.size(); i < n; ++i) {
            Component* c = lateList[i];
            if (IsLive(*c)) Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }
    for (auto& s : subsystems) s->OnLateUpdate();

    ProcessDestroys();
    if (!pendingScene.empty()) {
        // Moved out first, so a LoadScene made while the new scene is built is kept for the next
        // frame.
        std::string name = std::move(pendingScene);
        pendingScene.clear();
        LoadSceneNow(name);
    }
    for (auto& s : subsystems) s->OnEndOfFrame();
}

void World::Run(double seconds, double frameDelta) {
    double startGame = Time::time(), startReal = Time::unscaledTime();
    // Real time here is the sum of the steps, not the wall clock. The second limit ends the loop
    // when game time is frozen: Run(2, 0.02) gives up after 201 s of it. frameDelta must be above
    // 0, or neither clock moves.
    while (Time::time() - startGame < seconds - 1e-9 && Time::unscaledTime() - startReal < seconds * 100 + 1)
        Step(frameDelta);
}

void World::SetApplicationFocus(bool hasFocus) {
    // A snapshot, as a callback may change allLive. Awake is enough to be told, Start is not
    // needed, but components still in pendingAdd are not reached.
    std::vector<Component*> list = allLive;
    for (Component* c : list)
        if (!c->pendingDestroy && c->awoken && c->owner->isActiveInHierarchy && c->enabled)
            Guard(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
}

void World::SetApplicationPause(bool paused) {
    std::vector<Component*> list = allLive;
    for (Component* c : list)
        if (!c->pendingDestroy && c->awoken && c->owner->isActiveInHierarchy && c->enabled)
            Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

// [SECTION] routines
// A routine can stop itself or its owner while it runs; its frame is then destroyed only once it
// has suspended, never under its own feet.

void World::KillRoutine(RoutineEntry& e) {
    if (!e.root) return;
    Routine::Handle h = e.root;
    // The entry counts as stopped from here on, though it stays in the list until RunRoutines
    // sweeps it. Clearing it before the destruction also means a second stop finds nothing to
    // destroy.
    e.root = {};
    if (std::find(runningRoutines.begin(), runningRoutines.end(), h.address()) != runningRoutines.end())
        deferredKills.push_back(h);
    else
        h.destroy();
}

// Resumes the innermost routine but records the root, since stopping works on roots.
// runningRoutines is a stack because a running routine may start another one.
void World::ResumeGuarded(Routine::Handle root, std::coroutine_handle<> leaf) {
    runningRoutines.push_back(root.address());
    leaf.resume();
    runningRoutines.pop_back();
    if (!deferredKills.empty()) {
        std::vector<Routine::Handle> later;
        for (Routine::Handle h : deferredKills) {
            // Still running further up the call stack, so an outer ResumeGuarded has to destroy
            // it.
            if (std::find(runningRoutines.begin(), runningRoutines.end(), h.address()) !=
                runningRoutines.end())
                later.push_back(h);
            else
                h.destroy();
        }
        deferredKills = std::move(later);
    }
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner && (owner->pendingDestroy || !owner->owner || !owner->owner->isActiveInHierarchy)) {
        Log::Error("StartRoutine: '", owner->HasOwner() ? owner->gameObject().name : "?",
                   "' is inactive; the routine does not start");
        return {};
    }
    uint64_t id = nextRoutineId++;
    // Ownership of the frame passes from the Routine object to the entry made below.
    Routine::Handle h = routine.Release();
    // Entered before the first run, so the routine can already be stopped during it. That run may
    // also start others and reallocate the list, which is why the entry is looked up by id
    // afterwards.
    routines.push_back({id, Ref<Component>(owner), owner != nullptr, h});
    ResumeGuarded(h, h);
    // It may have finished at once.
    for (auto& e : routines)
        if (e.id == id && e.root && e.root.done()) KillRoutine(e);
    return {id};
}

void World::StopRoutine(RoutineHandle& handle) {
    for (auto& e : routines)
        if (e.id == handle.id) KillRoutine(e);
    handle.id = 0;
}

void World::StopRoutines(const Component& owner) {
    for (auto& e : routines)
        if (e.hasOwner && e.root && e.owner.get() == &owner) KillRoutine(e);
}

bool World::IsRoutineRunning(uint64_t id) const {
    for (auto& e : routines)
        if (e.id == id && e.root) return true;
    return false;
}

void World::RunRoutines() {
    // Read once, so the routines of one pass are measured against the same moment.
    const double gameNow = Time::time(), realNow = Time::unscaledTime();
    const uint64_t frame = Time::frameCount();
    // Routines started while resuming wait for the next pass; entries are only removed below.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, because a resumed routine may start another and reallocate the
        // list.
        if (!routines[i].root) continue;
        if (routines[i].hasOwner) {
            Component* o = routines[i].owner.get();
            if (!o || o->pendingDestroy || !o->owner->isActiveInHierarchy) {
                KillRoutine(routines[i]);
                continue;
            }
        }
        Routine::Handle root = routines[i].root;
        // The innermost awaited routine holds the wait that counts. When it finishes, its final
        // awaiter unlinks it and goes straight on with its parent.
        Routine::Handle leaf = root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        RoutineWait& w = leaf.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::none:
                ready = true;
                break;
            case RoutineWait::Kind::gameTime:
                // The small margin absorbs rounding in the summed frame times.
                ready = gameNow + 1e-9 >= w.until;
                break;
            case RoutineWait::Kind::realTime:
                ready = realNow + 1e-9 >= w.until;
                break;
            case RoutineWait::Kind::frame:
                // A NextFrame awaited in frame 7 stores 7 and is ready from frame 8, so it cannot
                // resume in the pass that set it.
                ready = frame > w.frame;
                break;
            case RoutineWait::Kind::until: {
                try {
                    ready = !w.predicate || w.predicate();
                } catch (...) {
                    Log::Error("exception in a routine's wait condition");
                    // Counting the condition as met lets the routine go on instead of failing here
                    // again in each pass.
                    ready = true;
                }
                break;
            }
        }
        if (!ready) continue;
        // Has to come before the resume: w lies in the leaf's frame, which may be gone afterwards
        // or already hold the next wait.
        w = RoutineWait{};
        ResumeGuarded(root, leaf);
        // If the routine was stopped while it ran, the entry no longer holds root, whose frame may
        // be destroyed; the comparison has to come before done().
        if (routines[i].root == root && root.done()) KillRoutine(routines[i]);
    }
    std::erase_if(routines, [](const RoutineEntry& e) { return !e.root; });
}

// [SECTION] scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes[name] = std::move(builder);
}
bool World::HasScene(const std::string& name) const { return scenes.count(name) != 0; }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(scenes.size());
    for (const auto& [name, builder] : scenes) names.push_back(name);
    return names;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '", name, "'; staying in '", activeScene, "'");
        return;
    }
    // Just noted: the change happens near the end of Step, so the caller finishes its frame in the
    // old scene. Of several requests in a frame the last one counts.
    pendingScene = name;
}

void World::UnloadScene() {
    for (auto& s : subsystems) s->OnBeforeSceneUnload();
    // keepOnLoad is read on roots, so a root that has it keeps its whole subtree, and on a child
    // it has no effect here.
    for (GameObject* r : Roots())
        if (!r->keepOnLoad) Destroy(*r);
    // Frees the old scene before the next one is built, so searches made by the builder do not
    // find it.
    ProcessDestroys();
}

void World::LoadSceneNow(const std::string& name) {
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        Log::Error("LoadScene: no scene named '", name, "'; staying in '", activeScene, "'");
        return;
    }
    const StartupProfile::Scope profile("scene");
    UnloadScene();
    activeScene = name;
    Log::Info("scene '", name, "'");
    // Holds back the Awake calls of instantiated objects until the builder is done, so they find
    // the whole scene.
    BeginAwakeBatch();
    try {
        it->second(*this);
    } catch (const std::exception& e) {
        // Nothing is rolled back: what was built before the exception still wakes, and subsystems
        // and listeners are still told.
        Log::Error("building scene '", name, "' failed: ", e.what());
    }
    EndAwakeBatch();
    for (auto& s : subsystems) s->OnSceneLoaded(name);
    // Copied, so a listener may add another one during the loop.
    auto listeners = sceneLoadedListeners;
    for (auto& l : listeners) l(name);
}

void World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneLoadedListeners.push_back(std::move(listener));
}

void World::AddSubsystemPtr(std::unique_ptr<Subsystem> s) {
    subsystems.push_back(std::move(s));
    // Equal priorities keep the order in which they were added. Step calls subsystems in this
    // order.
    std::stable_sort(subsystems.begin(), subsystems.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

}  // namespace engine

namespace engine {
size_t World::RoutineCount() const {
    size_t n = 0;
    // Stopped entries stay in the list until the next sweep and must not count.
    for (auto& e : routines)
        if (e.root) ++n;
    return n;
}
}  // namespace engine
