#pragma once
// Narrow interfaces through which the match reaches services built elsewhere: coins, adverts,
// dressing and the caption fader. Components implement them beside engine::Component, and the match
// finds them on an object by cross-casting (GetService); the shared services register one instance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/collection/ObjectTypes.h"
#include "game/services/AdService.h"  // the shared advert manager, AdService

namespace game {

class RivalCustomizationScriptable;

/// The regular currency (on "Manager").
class CoinSpender {
public:
    virtual ~CoinSpender() = default;
    /// Spends quantity coins when there are enough; true when paid.
    virtual bool TryToSpend(int quantity) = 0;
};

/// Dressing of footballers (the inventory on "Manager").
class Dresser {
public:
    virtual ~Dresser() = default;
    /// Dresses the player's footballer with the current equipment.
    virtual void EquipPlayer(engine::GameObject& player, engine::Transform* headAnchor,
                             engine::Transform* faceAnchor, engine::Transform* facePaintAnchor,
                             engine::Transform* beardAnchor) = 0;
    /// Dresses a rival with a list of object ids.
    virtual void EquipPlayerWith(engine::GameObject& rival, const std::vector<std::string>& items) = 0;
    /// Dresses a rival by ids ("" counts as "none").
    virtual void EquipPlayerWith(engine::GameObject& rival, const std::string& faceItem,
                                 const std::string& headItem, const std::string& chestItem,
                                 const std::string& legsItem, const std::string& footItem,
                                 SkinColors skColor) = 0;
};

/// A dressable figure (the watchers of several-rival matches).
class OutfitFigure {
public:
    virtual ~OutfitFigure() = default;
    virtual void DressAs(const RivalCustomizationScriptable& fit) = 0;
};

/// The fader of an interface element (the golden-goal caption).
class Fader {
public:
    virtual ~Fader() = default;
    virtual void Fade(float opacity) = 0;
    [[nodiscard]] virtual float GetFadeInDelay() const = 0;
    [[nodiscard]] virtual float GetFadeOutDelay() const = 0;
};

/// The first component of obj implementing interface I, or null.
template <class I>
[[nodiscard]] I* GetService(const engine::GameObject& obj) {
    for (const auto& c : obj.Components())
        if (!c->IsPendingDestroy())
            if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

}  // namespace game
