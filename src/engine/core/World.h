#pragma once
// The world: owns every object and template, runs the frame, loads scenes, runs routines.
//
// One frame (Step):
//   1. Start for components pending their first frame (execution order, then creation order)
//   2. fixed steps accumulated from scaled time: FixedUpdate, then subsystems' OnFixedStep (physics
//      and its contact and trigger events)
//   3. Start for components created during the fixed steps
//   4. Update
//   5. routines
//   6. subsystems' OnUpdate (tweens, interface)
//   7. LateUpdate, then subsystems' OnLateUpdate (rendering)
//   8. end of frame: delayed and deferred destruction (OnDisable, OnDestroy), a requested scene
//      load, subsystems' OnEndOfFrame (the preference store flush)
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

/// Engine services hooked into the frame (physics, tweens, renderer, audio, input).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Lower runs first within each phase.
    [[nodiscard]] virtual int Priority() const { return 0; }
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float dt) { (void)dt; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnBeforeSceneUnload() {}
    virtual void OnSceneLoaded(const std::string& name) { (void)name; }
};

struct SpawnParams {
    std::optional<Vec3> position;  // world position; the original's local position otherwise
    std::optional<Quat> rotation;  // world rotation
    Transform* parent = nullptr;
    std::optional<std::string> name;  // the original's name otherwise (no suffix is ever added)
};

class World {
public:
    /// Becomes the current world.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    [[nodiscard]] static bool HasCurrent();

    // [SECTION] objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A template object: loaded for the whole run, never updated nor found; Instantiate copies it.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    /// Deep copy of original's hierarchy; references inside it point at the copies.
    GameObject& Instantiate(const GameObject& original, const SpawnParams& params = {});
    template <class T>
    T& Instantiate(const T& component, const SpawnParams& params = {}) {
        Instantiate(component.gameObject(), params);
        return *static_cast<T*>(lastRemap.at(&component));
    }
    /// Deferred to the end of the frame; finds skip it at once.
    void Destroy(GameObject& obj);
    void Destroy(Component& component);
    /// Destroys after a delay of game time, or real time.
    void Destroy(GameObject& obj, float delaySeconds, bool realTime = false);

    // [SECTION] finding (active objects only, templates and objects pending destruction skipped)
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    /// Pre-order: a parent comes before its children.
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// Root objects in creation order (templates excluded).
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    [[nodiscard]] const std::vector<GameObject*>& Templates() const { return templateRoots; }
    [[nodiscard]] size_t ObjectCount() const { return objects.size(); }

    // [SECTION] frame
    /// Runs one frame of realDelta seconds of real time.
    void Step(double realDelta);
    /// Runs frames of a fixed real time each until the game time has advanced by gameSeconds
    /// (or real time, when the time scale is 0, by the same amount).
    void Run(double seconds, double frameDelta = 1.0 / 60.0);
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

    /// While a batch is open, created components wait for Awake/OnEnable until it closes, so a
    /// builder can set their fields first (as a scene file would).
    void BeginAwakeBatch();
    void EndAwakeBatch();

    // [SECTION] scenes
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const;
    /// The registered scenes' names, sorted.
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    /// Takes effect at the end of the frame; an unknown name logs an error and changes nothing.
    void LoadScene(const std::string& name);
    /// Builds a scene at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    [[nodiscard]] const std::string& ActiveSceneName() const { return activeScene; }
    [[nodiscard]] bool IsSceneLoadPending() const { return !pendingScene.empty(); }
    /// Called after every scene load with its name.
    void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

    // [SECTION] subsystems
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        AddSubsystemPtr(std::move(s));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetSubsystem() const {
        for (auto& s : subsystems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // [SECTION] routines
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopRoutines(const Component& owner);
    [[nodiscard]] bool IsRoutineRunning(uint64_t id) const;
    [[nodiscard]] size_t RoutineCount() const;

    /// Runs fn(component) guarded: an exception is logged with the component and object name.
    template <class F>
    void Guard(Component& c, const char* what, F&& fn);

private:
    friend class GameObject;
    friend class Component;
    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        bool hasOwner;
        Routine::Handle root;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double at;
        bool realTime;
    };

    void Register(Component& c);
    /// A transform replaced by a subtype (RectTransform): the new one takes the old one's place everywhere.
    void ReplaceRegistered(Component& old, Component& replacement);
    void Awaken(GameObject& o);
    void CallAwake(Component& c);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void MergePending();
    void RunStarts();
    void RunRoutines();
    void KillRoutine(RoutineEntry& e);
    void ResumeGuarded(Routine::Handle root, std::coroutine_handle<> leaf);
    void ProcessDestroys();
    void DestroyNow(GameObject& o);
    void MarkPendingDestroy(GameObject& o);
    void UnloadScene();
    void AddSubsystemPtr(std::unique_ptr<Subsystem> s);
    GameObject& CloneRecursive(const GameObject& original, Transform* parent,
                               std::map<const Object*, Object*>& remap);
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) const;
    bool Visit(GameObject& o, bool includeInactive, const std::function<bool(GameObject&)>& fn) const;
    void RootsChanged() { rootsDirty = true; }
    [[nodiscard]] bool IsLive(const Component& c) const;

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<std::unique_ptr<GameObject>> templateStore;
    std::vector<GameObject*> templateRoots;
    mutable std::vector<GameObject*> rootCache;
    mutable bool rootsDirty = true;

    std::vector<Component*> updateList, fixedList, lateList, allLive;  // sorted by order, then creation
    std::vector<Component*> pendingAdd;
    std::vector<Component*> pendingStart;
    std::vector<Component*> pendingComponentDestroy;
    std::vector<GameObject*> pendingAwake;
    std::vector<DelayedDestroy> delayedDestroys;
    bool anyPendingDestroy = false;
    int awakeBatchDepth = 0;
    uint64_t nextSequence = 1;
    double fixedAccumulator = 0.0;

    std::vector<RoutineEntry> routines;
    uint64_t nextRoutineId = 1;
    std::vector<void*> runningRoutines;  // roots being resumed, innermost last
    std::vector<Routine::Handle> deferredKills;

    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string pendingScene;
    std::vector<std::function<void(const std::string&)>> sceneLoadedListeners;

    std::vector<std::unique_ptr<Subsystem>> subsystems;
    std::map<const Object*, Object*> lastRemap;
    World* previousCurrent = nullptr;
};

// [SECTION] shortcuts to the current world
[[nodiscard]] inline GameObject* Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}
[[nodiscard]] inline GameObject* FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
inline void Destroy(GameObject& o) { World::Current().Destroy(o); }
inline void Destroy(Component& c) { World::Current().Destroy(c); }
inline GameObject& Instantiate(const GameObject& o, const SpawnParams& p = {}) {
    return World::Current().Instantiate(o, p);
}

}  // namespace engine

#include "engine/core/World.inl"
