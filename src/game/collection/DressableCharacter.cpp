/*
 * When the character wakes, its unset anchors are copied from a FootballerFigure on the same
 * object; without such a figure they all stay as they are.
 */
#include "game/collection/DressableCharacter.h"

#include "engine/core/GameObject.h"
#include "game/content/Footballer.h"

namespace game {

void DressableCharacter::Awake() {
    auto* figure = gameObject().GetComponent<FootballerFigure>();
    if (figure == nullptr) return;
    if (!headAnchor) headAnchor = figure->headAnchor;
    if (!facePaintAnchor) facePaintAnchor = figure->facePaintAnchor;
    if (!faceAnchor) faceAnchor = figure->faceAnchor;
    if (!beardAnchor) beardAnchor = figure->beardAnchor;
}

}  // namespace game
