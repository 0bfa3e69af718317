/*
 * Runs the interface pass of one World and turns its canvases into a list of draw commands. In the
 * late phase OnLateUpdate sizes and lays out the root canvases, then compares trigger rectangles,
 * which therefore belong to the same frame. BuildDrawList later walks each root canvas depth
 * first, parents before children, and records one batch per canvas. Batches whose commands match
 * the previous list keep their version number, so a consumer can reuse what it made from them. The
 * canvas and trigger vectors are members refilled on each pass, and the raw pointers in them are
 * meant for that pass alone.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITrigger2D.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiRoles.h"

namespace engine {

UiSystem::UiSystem(World& w) : world(w) {
    list.commands.reserve(256);
    list.text.reserve(1024);
}

void UiSystem::SetTextMeasurer(const TextMeasurer* measurer) { SetActiveTextMeasurer(measurer); }

void UiSystem::OnLateUpdate() {
    const FrameStats::Timer timer(&FrameStats::interfaceMs);
    UpdateCanvases();
    UpdateTriggers();
    isLaidOutThisFrame = true;  // the renderer builds its draw list right after, in the same phase
}

// Canvas::Active() is not limited to one world, hence the world test. Nested canvases are left out
// because DrawTree reaches them as children of their root.
void UiSystem::Collect() {
    canvases.clear();
    for (Canvas* c : Canvas::Active())
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled() && c->isRootCanvas() &&
            c->rectTransform())
            canvases.push_back(c);
}

// Refills the shared canvases vector, so the returned reference holds this order only until the
// next Collect, which UpdateCanvases also calls.
const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    Collect();
    auto before = [](const Canvas* a, const Canvas* b) {
        bool wa = a->renderMode == RenderMode::WorldSpace, wb = b->renderMode == RenderMode::WorldSpace;
        // When just one of the two is a world canvas, it goes first whatever the sorting orders
        // are.
        if (wa != wb) return wa;
        return a->sortingOrder < b->sortingOrder;
    };
    // A stable insertion sort: std::stable_sort takes a temporary buffer from the heap every frame,
    // and there are only a few canvases.
    for (size_t i = 1; i < canvases.size(); ++i) {
        // The canvas is held aside while those that must follow it shift one place right. The
        // comparison is strict, so equal orders stop the shift and keep their collected order: 5,
        // 1, 1 becomes 1, 1, 5 with the two 1s not exchanged.
        Canvas* c = canvases[i];
        size_t j = i;
        for (; j > 0 && before(c, canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
    return canvases;
}

void UiSystem::UpdateCanvases() {
    Collect();
    // All canvases take the screen size before any layout is rebuilt, since the rebuild works on
    // the whole set.
    for (Canvas* c : canvases) c->UpdateScreen(screen);
    laidOut = LayoutRebuilder::RebuildChanged(world, canvases);
}

// [SECTION] 2D triggers

namespace {
// Tells self's object that other came or went; callers make a second call with the arguments
// exchanged for the other side. If either is null, nothing is sent.
void NotifyTrigger(UITrigger2D* self, UITrigger2D* other, bool enter) {
    if (!self || !other) return;
    GameObject& o = self->gameObject();
    // Every component hears it, enabled or not, as with physics triggers.
    for (size_t i = 0; i < o.Components().size(); ++i) {
        // Index and size are read afresh each round because a callback may add components and move
        // the array.
        Component* c = o.Components()[i].get();
        // Components on their way out are skipped, except the trigger itself, which must still
        // hear its own exit while it is being destroyed.
        if (c->IsPendingDestroy() && c != self) continue;
        o.world().Guard(*c, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", [&] {
            if (enter)
                c->OnTriggerEnter2D(*other);
            else
                c->OnTriggerExit2D(*other);
        });
    }
}
}  // namespace

void UiSystem::ExitPairsOf(UITrigger2D& t) {
    thread_local std::vector<TriggerPair> leaving;
    leaving.clear();
    // The pairs leave triggerPairs before anyone is told, so the next UpdateTriggers does not find
    // them there and send the same exits again. Erasing keeps the remaining pairs in key order,
    // which the merge in UpdateTriggers needs.
    std::erase_if(triggerPairs, [&](const TriggerPair& p) {
        if (p.a.get() != &t && p.b.get() != &t) return false;
        leaving.push_back(p);
        return true;
    });
    for (const TriggerPair& p : leaving) {
        NotifyTrigger(p.a.get(), p.b.get(), false);
        NotifyTrigger(p.b.get(), p.a.get(), false);
    }
}

// Finds the overlapping pairs of this pass, sorts them by key and merges them with those of the
// last pass: a key only in the old list is an exit, one only in the new list an enter.
void UiSystem::UpdateTriggers() {
    triggers.clear();
    triggerRects.clear();
    triggerCanvas.clear();
    for (UITrigger2D* t : UITrigger2D::Active()) {
        if (&t->gameObject().world() != &world || !t->isActiveAndEnabled()) continue;
        const RectTransform* rt = AsRect(t->transform());
        const Canvas* c = rt ? rt->RootCanvas() : nullptr;
        if (!c) continue;
        // The three vectors grow together, so one index names the same trigger in each. A trigger
        // without a root canvas is in none of them.
        triggers.push_back(t);
        triggerRects.push_back(t->CanvasRect());
        triggerCanvas.push_back(c);
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    order.resize(triggers.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than the three parallel vectors. Equal x falls back to the index, which
    // gives a definite order.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return triggerRects[a].x < triggerRects[b].x || (triggerRects[a].x == triggerRects[b].x && a < b);
    });
    nextPairs.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        const UiRect& ri = triggerRects[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const UiRect& rj = triggerRects[order[j]];
            // Later boxes start at least as far right, so none of them can meet this one either.
            // Touching edges do not count: for a box at x 0 with width 10, a neighbour at x 10
            // ends the search.
            if (rj.x >= ri.x + ri.width) break;
            uint32_t a = std::min(order[i], order[j]), b = std::max(order[i], order[j]);
            // The rectangles are relative to their canvas, so a comparison across two canvases
            // would mean nothing.
            if (triggerCanvas[a] != triggerCanvas[b] || !ri.Overlaps(rj)) continue;
            // The smaller id goes in the upper half, so a pair has the same key whichever trigger
            // was listed first: ids 7 and 3 give (3 << 32) | 7 both ways. The cast to 32 bits
            // keeps a negative id from spreading its sign into the other half.
            uint64_t ia = uint32_t(triggers[a]->GetInstanceID()), ib = uint32_t(triggers[b]->GetInstanceID());
            if (ia > ib) std::swap(ia, ib);
            nextPairs.push_back(TriggerPair{(ia << 32) | ib, triggers[a], triggers[b]});
        }
    }
    std::sort(nextPairs.begin(), nextPairs.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });

    auto notify = NotifyTrigger;
    // Exits first (pairs that no longer overlap, or whose member is gone or switched off), then enters.
    std::vector<TriggerPair> previous;
    previous.swap(triggerPairs);
    size_t i = 0, j = 0;
    thread_local std::vector<TriggerPair> enters;
    enters.clear();
    // Both lists are sorted by key, so one walk is enough. With old keys 1, 2 and new keys 2, 3,
    // key 1 exits, key 2 passes silently and key 3 is put aside to enter.
    while (i < previous.size() || j < nextPairs.size()) {
        if (j == nextPairs.size() || (i < previous.size() && previous[i].key < nextPairs[j].key)) {
            UITrigger2D* a = previous[i].a.get();
            UITrigger2D* b = previous[i].b.get();
            // A trigger that is switched off hears no exit here, but its partner does. If either
            // is gone, NotifyTrigger gets a null and sends nothing.
            bool aLive = a && a->isActiveAndEnabled(), bLive = b && b->isActiveAndEnabled();
            if (aLive) notify(a, b, false);
            if (bLive) notify(b, a, false);
            ++i;
        } else if (i == previous.size() || nextPairs[j].key < previous[i].key) {
            enters.push_back(nextPairs[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // The new pairs become current before the enters are sent, so an enter callback that leads to
    // ExitPairsOf finds its pair in the list.
    triggerPairs.swap(nextPairs);
    previous.swap(nextPairs);  // keep the capacity
    for (const TriggerPair& p : enters) {
        notify(p.a.get(), p.b.get(), true);
        notify(p.b.get(), p.a.get(), true);
    }
}

// [SECTION] draw list

namespace {
// Shared by all UiSystems, so two worlds do not hand out the same number for different batches.
uint64_t gNextDrawVersion = 1;

/// The local matrix of an element, as RectTransform::MatrixRelativeTo composes them (rect solved first).
glm::mat4 ElementLocalMatrix(const Transform& t) {
    // Builds translation × rotation × scale: scaling the columns of the rotation applies the scale
    // first, and the last column holds the position.
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    const Vec3 s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t.localPosition(), 1.f);
    return m;
}

/// From t's local space to the world, through every ancestor.
glm::mat4 ChainMatrix(const Transform* t) {
    // Each ancestor is multiplied on the left, so the nearest is applied first. A null t gives the
    // identity, which is what a canvas without a parent needs.
    glm::mat4 m(1.f);
    for (; t; t = t->parent()) {
        if (const RectTransform* rt = AsRect(*t)) rt->ForceUpdateRectTransforms();
        m = ElementLocalMatrix(*t) * m;
    }
    return m;
}

/// Whether two commands draw the same (the fields the other kind uses are not looked at).
bool SameCommand(const UiDrawList& la, const UiDrawCommand& a, const UiDrawList& lb, const UiDrawCommand& b) {
    // Floats are compared exactly, so even a tiny movement counts as a change.
    if (a.kind != b.kind || !(a.color == b.color) || a.hasClip != b.hasClip ||
        (a.hasClip && a.clip != b.clip))
        return false;
    if (a.kind == UiDrawCommand::Kind::Quad)
        return a.corners == b.corners && a.texture == b.texture && a.uv == b.uv && a.size == b.size &&
               a.cornerRadius == b.cornerRadius && a.isRadialFill == b.isRadialFill &&
               (!a.isRadialFill || (a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin &&
                                    a.fillClockwise == b.fillClockwise));
    // Text lives in each list's own buffer: compare the letters, not where they sit.
    return a.font == b.font && a.fontSize == b.fontSize && a.origin == b.origin && a.xAxis == b.xAxis &&
           a.yAxis == b.yAxis && a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth &&
           a.shadowColor == b.shadowColor && a.shadowOffset == b.shadowOffset && la.Text(a) == lb.Text(b);
}

bool SameCommands(const UiDrawList& a, const UiCanvasBatch& ba, const UiDrawList& b,
                  const UiCanvasBatch& bb) {
    if (ba.count != bb.count || ba.isWorldSpace != bb.isWorldSpace || ba.sortingOrder != bb.sortingOrder ||
        ba.scaleFactor != bb.scaleFactor)
        return false;
    // Commands are matched by their place within the batch. An earlier canvas that grew shifts
    // first but does not make this batch differ.
    for (uint32_t i = 0; i < ba.count; ++i)
        if (!SameCommand(a, a.commands[ba.first + i], b, b.commands[bb.first + i])) return false;
    return true;
}
}  // namespace

// Draws t's focus ring, effects and graphics, then its children, so later commands lie on top. ctx
// is shared by the whole walk; the clip is restored on return, while the matrix and alpha are set
// again before each use.
void UiSystem::DrawTree(const Transform& t, const RectTransform* solvedParent,
                        const glm::mat4& parentToOutput, UiDrawContext& ctx, float parentAlpha) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.IsPendingDestroy()) return;
    // One look at the components: groups' alpha, masks, graphics and effects.
    float alpha = parentAlpha;
    // Role bits of all components together, disabled ones included; they serve as a quick test,
    // and IsEnabled is still asked where it matters.
    uint32_t roles = 0;
    bool isMask = false, showMaskGraphic = true;
    const Graphic* firstGraphic = nullptr;
    int graphicCount = 0;
    for (const auto& c : o.Components()) {
        uint32_t r = UiRolesOf(*c);
        if (!r) continue;
        roles |= r;
        if ((r & kRoleCanvasGroup) && c->IsEnabled()) {
            auto* g = static_cast<const CanvasGroup*>(c.get());
            // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its
            // parents.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        }
        if ((r & kRoleMask) && c->IsEnabled() && !c->IsPendingDestroy()) {
            isMask = true;
            if (auto* m = dynamic_cast<const Mask*>(c.get()))
                showMaskGraphic = showMaskGraphic && m->showMaskGraphic;
        }
        // The counter comes last in the condition, so only enabled, living graphics are counted.
        if ((r & kRoleGraphic) && c->IsEnabled() && !c->IsPendingDestroy() && graphicCount++ == 0)
            firstGraphic = static_cast<const Graphic*>(c.get());
    }
    if (alpha <= 0.f) return;
    const RectTransform* rt = AsRect(t);
    if (rt) {
        // A parent solved a moment ago can be used directly. The canvas itself, and children of an
        // object without a rect, have none and take the full update. Either way this must precede
        // ElementLocalMatrix, which reads the resulting position.
        if (solvedParent)
            rt->SolveAgainst(solvedParent, solvedParent);
        else
            rt->ForceUpdateRectTransforms();
    }
    // The clip below reads the rect's corners, so a mask without a rect is ignored.
    isMask = isMask && rt;
    glm::mat4 toOutput = parentToOutput * ElementLocalMatrix(t);
    // The ring is added before the element's own graphics and so lies behind them. The returned
    // matrix carries the pulse on to those graphics and the children.
    if (rt && &o == focusObject) toOutput = DrawFocus(*rt, firstGraphic, toOutput, ctx, alpha);
    auto draw = [&](const Graphic& g) {
        if (!g.DrawsEffectsItself() && (roles & kRoleShadow))
            for (const auto& e : o.Components()) {
                uint32_t effectRoles = UiRolesOf(*e);
                if (!(effectRoles & kRoleShadow)) continue;
                auto* s = static_cast<const Shadow*>(e.get());
                if (!s->IsEnabled()) continue;
                ctx.hasColorOverride = true;
                ctx.colorOverride = s->effectColor;
                ctx.overrideUsesGraphicAlpha = s->useGraphicAlpha;
                Vec2 d = s->effectDistance;
                if (effectRoles & kRoleOutline) {
                    // An outline is four copies on the diagonals: a distance of (2, 2) draws at
                    // (2, 2), (2, -2), (-2, 2) and (-2, -2).
                    const Vec2 offs[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
                    for (Vec2 off : offs) {
                        ctx.offset = off;
                        g.Populate(ctx);
                    }
                } else {
                    ctx.offset = d;
                    g.Populate(ctx);
                }
                // Without this reset the graphic itself would be drawn in the effect's colour and
                // place.
                ctx.hasColorOverride = false;
                ctx.offset = Vec2(0.f);
            }
        g.Populate(ctx);
    };
    // A mask that hides its graphic still clips its children below.
    if (rt && graphicCount > 0 && !(isMask && !showMaskGraphic)) {
        const UiRect rect = rt->SolvedRect();
        ctx.toOutput = toOutput;
        ctx.alpha = alpha;
        ctx.elementRoles = roles;
        ctx.elementRect = &rect;
        if (graphicCount == 1)
            draw(*firstGraphic);
        else
            for (const auto& c : o.Components())
                if ((UiRolesOf(*c) & kRoleGraphic) && c->IsEnabled() && !c->IsPendingDestroy())
                    draw(*static_cast<const Graphic*>(c.get()));
        // elementRect points at the local rect, which ends with this block, so the pointer must
        // not outlive it.
        ctx.elementRoles = ~0u;
        ctx.elementRect = nullptr;
    }
    bool savedHasClip = ctx.hasClip;
    Vec4 savedClip = ctx.clip;
    // Set after the element's own graphics, so a mask clips its children but not itself. World
    // canvases get no clip.
    if (isMask && list.canvases.back().isWorldSpace == false) {
        std::array<Vec3, 4> corners;
        rt->GetLocalCorners(corners);
        // The clip is the upright box around the four mapped corners, so a rotated mask clips to
        // its bounds.
        Vec2 lo(INFINITY), hi(-INFINITY);
        for (const Vec3& c : corners) {
            Vec2 p(toOutput * Vec4(c, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (ctx.hasClip) {
            lo = glm::max(lo, Vec2(ctx.clip.x, ctx.clip.y));
            hi = glm::min(hi, Vec2(ctx.clip.z, ctx.clip.w));
            // Masks that do not meet would give a negative size. With 0 to 100 outside and 150 to
            // 200 inside, lo is 150 and hi 100, and hi is raised to 150: an empty clip.
            hi = glm::max(hi, lo);
        }
        ctx.hasClip = true;
        ctx.clip = Vec4(lo, hi);
    }
    for (const Transform* child : t.Children()) DrawTree(*child, rt, toOutput, ctx, alpha);
    // Siblings of t must see the clip that was in force before it.
    ctx.hasClip = savedHasClip;
    ctx.clip = savedClip;
}

glm::mat4 UiSystem::DrawFocus(const RectTransform& rt, const Graphic* face, const glm::mat4& toOutput,
                              UiDrawContext& ctx, float alpha) const {
    const UiRect r = rt.SolvedRect();
    const float age = std::max(0.f, focusAge);
    const float kTau = 6.2831853f;
    // A period of zero or less would break the division below.
    const float period = focusStyle.pulsePeriod > 0.f ? focusStyle.pulsePeriod : 1.f;
    const float wave = 0.5f - 0.5f * std::cos(kTau * age / period);  // 0 when the focus arrives
    // Falls from 1 to 0 over popSeconds and is squared in the scale: halfway through, a quarter of
    // popScale is left.
    const float pop = focusStyle.popSeconds > 0.f ? std::max(0.f, 1.f - age / focusStyle.popSeconds) : 0.f;
    const float scale = 1.f + focusStyle.pulseScale * wave + focusStyle.popScale * pop * pop;
    // The button grows about its own centre, its children with it; pointers still use its real rect.
    const Vec2 c = r.center();
    glm::mat4 pulse(1.f);
    pulse[0][0] = pulse[1][1] = scale;
    // This shift keeps the centre in place: with centre x 100 and scale 1.1 it is -10, and 100 ×
    // 1.1 - 10 is 100 again.
    pulse[3] = Vec4(c * (1.f - scale), 0.f, 1.f);
    const glm::mat4 m = toOutput * pulse;

    float radius = 0.f;
    if (face && (UiRolesOf(*face) & kRoleImage)) radius = static_cast<const Image*>(face)->cornerRadius;
    // No more than half the shorter side: an 80 by 30 rect allows at most 15.
    radius = std::max(0.f, std::min(radius, 0.5f * std::min(r.width, r.height)));
    ctx.toOutput = m;
    ctx.alpha = alpha;
    auto ring = [&](float width, Color color) {
        const UiRect outer{r.x - width, r.y - width, r.width + 2.f * width, r.height + 2.f * width};
        // An outline a distance w around a rounded rectangle has corners of radius + w.
        ctx.AddQuad(outer, color).cornerRadius = radius + width;
    };
    // A soft glow in three steps, breathing with the pulse, then the crisp ring right at the edge.
    const Color glow = focusStyle.glowColor;
    const float breath = 0.7f + 0.3f * wave;
    // The glow is at least as wide as the ring. With ring 2 and glow 10 the three quads extend 10,
    // 6 and 2, drawn widest first so that the narrower ones lie on top.
    const float g = std::max(focusStyle.glowWidth, focusStyle.ringWidth);
    ring(g, glow.WithAlpha(glow.a * 0.3f * breath));
    ring(focusStyle.ringWidth + (g - focusStyle.ringWidth) * 0.5f, glow.WithAlpha(glow.a * 0.75f * breath));
    ring(focusStyle.ringWidth, focusStyle.ringColor);
    return m;
}

void UiSystem::Version(UiCanvasBatch& b) const {
    for (const UiCanvasBatch& old : previousList.canvases)
        if (old.canvas == b.canvas) {
            // An unchanged batch keeps its number; a changed one, or a canvas absent from the
            // previous list, takes a fresh one.
            b.version = SameCommands(list, b, previousList, old) ? old.version : gNextDrawVersion++;
            return;
        }
    b.version = gNextDrawVersion++;
}

const UiDrawList& UiSystem::BuildDrawList(int screenW, int screenH) {
    // A width or height of zero or less means the size already set.
    Vec2 requested = screenW > 0 && screenH > 0 ? Vec2(float(screenW), float(screenH)) : screen;
    // This frame's interface pass already laid everything out for this screen size.
    if (requested != screen || !isLaidOutThisFrame) {
        screen = requested;
        UpdateCanvases();
    }
    // The last list stays to compare against; the two swap buffers frame after frame.
    std::swap(list, previousList);
    list.Clear();
    list.screenSize = screen;
    if (!events) events = world.GetSubsystem<EventSystem>();
    // The age and style are copied only when something is focused; DrawTree reads them for that
    // object alone.
    focusObject = events ? events->HighlightedObject() : nullptr;
    if (focusObject) {
        focusAge = events->FocusAge();
        focusStyle = events->focusStyle;
    }
    UiDrawContext ctx;
    ctx.list = &list;
    ctx.measurer = &ActiveTextMeasurer();
    for (Canvas* c : SortedCanvases()) {
        UiCanvasBatch& b = list.canvases.emplace_back();
        b.canvas = c;
        b.isWorldSpace = c->renderMode == RenderMode::WorldSpace;
        b.sortingOrder = c->sortingOrder;
        b.scaleFactor = c->scaleFactor();
        b.first = uint32_t(list.commands.size());
        ctx.hasClip = false;
        const Transform* parent = c->transform().parent();
        // The walk starts at the canvas, so the alpha of groups above it has to be brought in
        // here, as ChainMatrix does for their transforms.
        float above = parent ? CanvasGroup::Effective(*parent).alpha : 1.f;
        DrawTree(c->transform(), nullptr, ChainMatrix(parent), ctx, above);
        UiCanvasBatch& done = list.canvases.back();
        // The count must be set before Version, which compares that many commands starting at
        // first.
        done.count = uint32_t(list.commands.size()) - done.first;
        Version(done);
    }
    return list;
}

}  // namespace engine
