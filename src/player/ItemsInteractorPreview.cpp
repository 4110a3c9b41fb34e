// ItemsInteractorPreview: registering anchors, following them in and out of range, and the
// per-frame pass that shows, places and fades their icons.
#include "player/ItemsInteractorPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "game/GameSceneController.h"
#include "player/AddInteractableHUD.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "player/Vista.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

// Decides each frame which registered anchors get an icon, where it goes and how opaque it is.
// Anchors are held in two lists: AddNewInteractable puts one in the full list and builds its
// widget, and OnEnter and OnExit move it in and out of the in-range list, the only one Preview
// walks. For each of those, Preview checks reglas first and then a cached line of sight from
// lineaLibre, and hides or places the widget accordingly. Visible answers the same question for
// one anchor without using the cache.
bool holds(const std::vector<engine::Ref<InteractableHUD>>& list, const InteractableHUD& a) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<InteractableHUD>& r) { return r.get() == &a; });
}

// Only references to this anchor go; ones that have become empty stay in the list, which is why
// the loops over it test each entry.
void drop(std::vector<engine::Ref<InteractableHUD>>& list, const InteractableHUD& a) {
    std::erase_if(list, [&](const engine::Ref<InteractableHUD>& r) { return r.get() == &a; });
}

// The projection's screen: the display's reference size (only the aspect matters).
constexpr glm::vec2 referenceScreen{1920.0f, 1080.0f};

} // namespace

void ItemsInteractorPreview::awake() {
    instance = engine::Ref<ItemsInteractorPreview>(this);
    AllInteractableHuds.clear();
    CurrentInteractableHuds.clear();
    mask_ = engine::LayerMask::fromNames(checkCollisionLayer);
    castMask_ = mask_;
    // A negative index means no such layer, and shifting by it would be undefined. Otherwise only
    // that layer's bit is cleared, while mask_ keeps it for the test in lineaLibre.
    if (const int hud = engine::Layers::nameToLayer("HUD"); hud >= 0)
        castMask_.bits &= ~(1u << hud);
    // A sphere assigned beforehand is kept; the component on this object is only the fallback.
    if (!detectionCollider)
        detectionCollider =
            engine::Ref<engine::SphereCollider>(getComponent<engine::SphereCollider>());
}

void ItemsInteractorPreview::start() {
    SetPreviewDistance(defaultPreviewDistance);
    canPreview = true;
    if (!player) player = engine::Ref<Jugador>(Jugador::find());
    // Markers whose elements started before the preview woke.
    for (auto* marker : gameObject().scene().findAll<AddInteractableHUD>(true))
        if (marker->isActiveAndEnabled()) marker->Init();
    for (auto* markers : gameObject().scene().findAll<AddMultipleInteractableHUD>(true))
        if (markers->isActiveAndEnabled()) markers->Init();
}

float ItemsInteractorPreview::PreviewDistance() const {
    const engine::SphereCollider* sphere = detectionCollider.get();
    return sphere ? sphere->radius() : defaultPreviewDistance;
}

void ItemsInteractorPreview::SetPreviewDistance(float metres) {
    if (engine::SphereCollider* sphere = detectionCollider.get()) sphere->setRadius(metres);
}

// Builds the icon inactive and fully transparent, so nothing appears until Preview has shown it
// and set its opacity. It hangs under hudsImage, or under this object when none is set.
HUD* ItemsInteractorPreview::crearWidget(engine::Icon icon) {
    engine::Transform* parent = hudsImage ? hudsImage.get() : &transform();
    engine::GameObject& g = gameObject().scene().createObject("HUDIcono", parent);
    g.setActive(false);
    auto& rect = g.addComponent<engine::RectTransform>();
    rect.sizeDelta = {iconSize, iconSize};
    auto& group = g.addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    auto& image = g.addComponent<engine::Image>();
    image.shape = engine::ImageShape::Icon;
    image.icon = icon;
    image.raycastTarget = false;
    // Set here: the widget starts inactive, so it wakes only when first shown.
    auto& hud = g.addComponent<HUD>();
    hud.icon = engine::Ref<engine::Image>(&image);
    hud.group = engine::Ref<engine::CanvasGroup>(&group);
    hud.Transform = engine::Ref<engine::RectTransform>(&rect);
    return &hud;
}

// Can be called again for the same anchor: the list check prevents a second entry and the Hud
// check a second widget. When a widget exists the icon passed in is ignored; SetSprite is the way
// to change it. Registering does not put the anchor in range.
void ItemsInteractorPreview::AddNewInteractable(InteractableHUD& anchor, engine::Icon icon) {
    if (!holds(AllInteractableHuds, anchor)) AllInteractableHuds.emplace_back(&anchor);
    if (anchor.Hud) return;
    HUD* hud = crearWidget(icon == engine::Icon::None ? defaultIcon : icon);
    anchor.SetHUD(hud);
}

// Neither hides the widget nor calls OnRemoveInteractable; a caller that is done with the widget
// must deal with it, as the anchor's onDestroy does.
void ItemsInteractorPreview::RemoveInteractable(InteractableHUD& anchor) {
    drop(AllInteractableHuds, anchor);
    drop(CurrentInteractableHuds, anchor);
}

// Forgetting the old line of sight makes the next pass cast at once instead of trusting a result
// from an earlier visit. The callback runs with the anchor already in the list.
void ItemsInteractorPreview::OnEnter(InteractableHUD& anchor) {
    if (holds(CurrentInteractableHuds, anchor)) return;
    anchor.lineaConocida = false;
    CurrentInteractableHuds.emplace_back(&anchor);
    if (OnAddInteractable) OnAddInteractable(anchor);
}

void ItemsInteractorPreview::OnExit(InteractableHUD& anchor) {
    if (!holds(CurrentInteractableHuds, anchor)) return;
    // Hidden before it leaves the list, because Preview no longer visits it afterwards and the
    // icon would stay on screen.
    if (HUD* hud = anchor.Hud.get()) hud->Hide();
    drop(CurrentInteractableHuds, anchor);
    if (OnRemoveInteractable) OnRemoveInteractable(anchor);
}

// Empties the in-range list without calling OnRemoveInteractable. Begin only sets the flag again,
// so anchors return to the list through OnEnter.
void ItemsInteractorPreview::Stop() {
    canPreview = false;
    for (const auto& anchor : CurrentInteractableHuds)
        if (anchor)
            if (HUD* hud = anchor->Hud.get()) hud->Hide();
    CurrentInteractableHuds.clear();
}

void ItemsInteractorPreview::update() {
    // The detection sphere goes where the player goes (unless it rides on him already).
    if (const Jugador* p = player.get(); p && transform().parent() != &p->transform())
        transform().setPosition(p->transform().position());
    Preview();
}

// The player's own camera comes first, then the main one. The result can be null, and both callers
// check for that.
const engine::Camera* ItemsInteractorPreview::camara() const {
    return player && player->cam ? player->cam.get() : engine::Camera::main();
}

// The viewport is written only once the point has been projected, so after an earlier false it
// holds nothing usable. Missing movement or look controllers count as no control and hide the
// marker, whereas a missing scene controller, view or carrier merely skips its rule.
bool ItemsInteractorPreview::reglas(const InteractableHUD& anchor, const engine::Camera& cam,
                                    glm::vec2& viewport) const {
    if (!canPreview) return false;
    const PlayerMovement* movement = PlayerMovement::instance.get();
    const SimpleCamController* look = SimpleCamController::instance.get();
    const GameSceneController* scene = GameSceneController::instance.get();
    if (!movement || !movement->canControl || !look || !look->canLook) return false;
    if (scene && scene->gameFinished) return false;
    if (!anchor.previewEnabled) return false;
    const Elemento* element = anchor.elemento.get();
    if (!element || !element->Enabled() || !element->gameObject().activeInHierarchy()) return false;
    const Vista* view = Vista::vista.get();
    if (view && view->elemento_en_vista.get() == element) return false;
    const Cartera* carrier = Cartera::cartera.get();
    if (carrier && static_cast<const Elemento*>(carrier->objeto_en_mano.get()) == element)
        return false;
    const engine::Transform* point = anchor.interactableTransform.get();
    if (!point) return false;
    const glm::vec3 screen = cam.worldToScreenPoint(point->position(), referenceScreen);
    // Pixels become fractions of the screen: x = 960 gives 0.5. With a margin of 0.05, x must lie
    // between 96 and 1824, so 1850 (about 0.96) is hidden.
    viewport = {screen.x / referenceScreen.x, screen.y / referenceScreen.y};
    const float lo = viewportMargin, hi = 1.0f - viewportMargin;
    // The depth test is needed because a point behind the camera can still project inside the
    // screen bounds.
    return viewport.x > lo && viewport.x < hi && viewport.y > lo && viewport.y < hi &&
           screen.z >= 0.0f;
}

bool ItemsInteractorPreview::lineaLibre(const InteractableHUD& anchor,
                                        const engine::Camera& cam) const {
    const glm::vec3 at = anchor.interactableTransform->position();
    // The line from the camera passes by the other anchors' boxes: they hide nothing, so the
    // cast leaves the anchors' layer out, and reaching the point unhindered means reaching the
    // anchor's own box.
    const auto hit = engine::Physics::linecast(cam.transform().position(), at, {castMask_, false});
    // Nothing in the way is not enough: the anchor's own box must also be enabled, active and on a
    // layer of the full mask, as if the cast had been able to end on it.
    if (!hit) {
        const engine::Collider* own = anchor.col.get();
        return own && own->enabled() && own->gameObject().activeInHierarchy() &&
               mask_.contains(own->gameObject().layer());
    }
    if (hit->collider == anchor.col.get()) return true;
    // A hit on one of the element's own colliders does not count as an obstacle, otherwise an
    // anchor inside its element would be hidden by it.
    const Elemento* element = anchor.elemento.get();
    return element && std::any_of(element->colliders.begin(), element->colliders.end(),
                                  [&](const engine::Ref<engine::Collider>& c) {
                                      return c.get() == hit->collider;
                                  });
}

// Casts a fresh line on each call and leaves the anchor's cached result alone, so it can differ
// from what Preview shows until that anchor's next turn.
bool ItemsInteractorPreview::Visible(const InteractableHUD& anchor) const {
    const engine::Camera* cam = camara();
    glm::vec2 viewport;
    return cam && reglas(anchor, *cam, viewport) && lineaLibre(anchor, *cam);
}

void ItemsInteractorPreview::Preview() {
    const GameSceneController* scene = GameSceneController::instance.get();
    if (canPreview && scene && scene->gameFinished) Stop();
    if (!canPreview) return;
    const engine::Camera* cam = camara();
    ++pasadas_;
    for (std::size_t i = 0; i < CurrentInteractableHuds.size(); ++i) {
        InteractableHUD* anchor = CurrentInteractableHuds[i].get();
        if (!anchor) continue;
        HUD* hud = anchor->Hud.get();
        if (!hud) continue;
        glm::vec2 viewport;
        if (!cam || !reglas(*anchor, *cam, viewport)) {
            anchor->lineaConocida = false; // looked at afresh when it comes back
            hud->Hide();
            continue;
        }
        // The line of sight of each anchor is cast again every few frames, in turns, and at
        // once for one that has just come into view.
        if (!anchor->lineaConocida || (pasadas_ + i) % lineRefreshFrames == 0) {
            anchor->lineaLibre = lineaLibre(*anchor, *cam);
            anchor->lineaConocida = true;
        }
        if (!anchor->lineaLibre) {
            hud->Hide();
            continue;
        }
        const glm::vec3 at = anchor->interactableTransform->position();
        hud->Show();
        hud->Place(viewport);
        const auto* custom = anchor->getComponent<InteractableHudCustomDrawDistance>();
        const float range = custom ? custom->customDrawDistance : PreviewDistance();
        const float d = glm::distance(cam->transform().position(), at);
        // The curve's input is 1 at the camera and 0 at the range or beyond. With range 4 and
        // distance 1, t is 0.75, and the default line from 0.35 to 1 gives about 0.84. A range of
        // zero would divide by zero, so it yields 0.
        const float t = range > 0.0f ? std::clamp(1.0f - d / range, 0.0f, 1.0f) : 0.0f;
        hud->SetOpacity(opacityByDistance.evaluate(t));
    }
}

void ItemsInteractorPreview::describe(engine::Describe<ItemsInteractorPreview>& d) {
    d.doc("the item preview: icons over the interactive elements near the player");
    d.singleton(&ItemsInteractorPreview::instance);
    d.field(ENGINE_MEMBER(canPreview)).state().doc("the preview runs");
    d.field(ENGINE_MEMBER(checkCollisionLayer)).doc("layers that hide a marker behind them");
    d.field(ENGINE_MEMBER(defaultIcon)).doc("the icon of an anchor that brings none");
    d.field(ENGINE_MEMBER(opacityByDistance)).doc("opacity over 1 - distance / range");
    d.field(ENGINE_MEMBER(defaultPreviewDistance))
        .unit("m")
        .range(0, std::nullopt)
        .doc("the detection radius set at start");
    d.field(ENGINE_MEMBER(hudsImage)).doc("the parent of every icon widget on the display");
    d.field(ENGINE_MEMBER(player)).doc("the player whose camera projects; found when empty");
    d.field(ENGINE_MEMBER(detectionCollider)).doc("the detection sphere; its own when empty");
    d.field(ENGINE_MEMBER(AllInteractableHuds)).state().doc("every registered anchor");
    d.field(ENGINE_MEMBER(CurrentInteractableHuds)).state().doc("the anchors in range now");
    d.readOnly("PreviewDistance",
               [](const ItemsInteractorPreview& p) { return p.PreviewDistance(); })
        .unit("m")
        .doc("the detection radius");
    d.method(ENGINE_MEMBER(Begin)).doc("resumes the preview");
    d.method(ENGINE_MEMBER(Stop)).doc("stops it and hides every marker");
}

} // namespace game
