#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Objects are created and owned by the World; keep a Ref<GameObject> where a reference can outlive it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string tag = "Untagged";
    int layer = 0;

    [[nodiscard]] Transform& transform() const { return *transformPtr; }
    [[nodiscard]] bool activeSelf() const { return isActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Activates or deactivates; components get OnEnable/OnDisable, routines of a deactivated object stop.
    void SetActive(bool value);
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
    /// A template: never updated, never found, copied by Instantiate.
    [[nodiscard]] bool IsTemplate() const { return isTemplate; }
    [[nodiscard]] bool IsPendingDestroy() const { return pendingDestroy; }
    [[nodiscard]] bool SurvivesSceneLoad() const { return keepOnLoad; }
    /// Marks the root of this object to survive scene loads.
    void DontDestroyOnLoad();

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    /// Adding a Transform subtype (e.g. a RectTransform) replaces the transform, keeping the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        if constexpr (std::is_base_of_v<Transform, T>)
            ReplaceTransform(std::move(c));
        else
            Attach(std::move(c));
        return ref;
    }
    /// Adds a copy of a component (the copy's references are not remapped).
    Component& AddComponentCopy(const Component& original);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components)
            if (!c->IsPendingDestroy())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->IsPendingDestroy())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or below (depth first); inactive objects only when includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transformPtr->Children())
            if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (Transform* t = transformPtr; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Calls the named handler on every component of this object, enabled or not.
    /// Returns the number of components that handled it.
    int SendMessage(std::string_view message);
    /// Calls the named handler on this object and every descendant.
    int BroadcastMessage(std::string_view message);

    [[nodiscard]] World& world() const { return *ownerWorld; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& w, std::string n, bool asTemplate);
    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (auto& c : components)
            if (!c->IsPendingDestroy())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* ch : transformPtr->Children())
            ch->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    World* ownerWorld;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transformPtr = nullptr;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool isTemplate = false;
    bool pendingDestroy = false;
    bool keepOnLoad = false;
    uint64_t sequence = 0;
};

}  // namespace engine
