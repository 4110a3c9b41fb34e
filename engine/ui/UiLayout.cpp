// UI layout pass, raycasts and the draw list.
#include "engine/ui/UiLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// Turns the live canvases into one flat list of screen rectangles, which is then drawn and
// hit-tested. layoutUi sorts the outermost canvases and sends a Walk down each; an object is
// listed before its children, so later elements lie in front. buildUiDrawList reads that list
// forwards and raycastUi backwards, so the front-most match wins. The walk also writes each
// rectangle back to its RectTransform, where widgets read it between layouts. The video picture
// and its version sit apart in one shared VideoFrame.
struct Walk {
    UiFrame& frame;
    float scale;

    // `rect` is where this object goes (pixels); the state is what the groups above give.
    void visit(GameObject& g, glm::vec4 rect, float alpha, bool blocks, bool interactable,
               glm::vec4 clip, bool isRoot) {
        if (!g.activeInHierarchy()) return;
        // The root was picked by layoutUi, so only a nested canvas is tested here; a disabled one
        // hides its whole subtree.
        if (!isRoot)
            if (auto* canvas = g.getComponent<Canvas>(); canvas && !canvas->enabled()) return;
        if (auto* group = g.getComponent<CanvasGroup>(); group && group->enabled()) {
            // The reset comes before this group's own values, which therefore still apply: under a
            // parent at 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its parents.
            if (group->ignoreParentGroups) alpha = 1.0f, blocks = true, interactable = true;
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            blocks = blocks && group->blocksRaycasts;
            interactable = interactable && group->interactable;
        }
        auto* rt = g.getComponent<RectTransform>();
        if (rt) rt->setScreenRect(rect, scale);
        UiElement e;
        e.object = &g;
        for (Graphic* graphic : g.getComponents<Graphic>())
            if (graphic->enabled()) {
                e.graphic = graphic;
                break;
            }
        e.rect = rect;
        e.clip = clip;
        e.alpha = alpha;
        e.scale = scale;
        e.blocksRaycasts = blocks;
        e.interactable = interactable;
        frame.elements.push_back(e);

        // Narrowed only after this object's own element is stored, so the scroll list's own
        // graphic keeps the outer clip and only its descendants are cut. Nested lists intersect;
        // if they don't overlap, the clip turns inside out and nothing in it is drawn or hit.
        if (auto* scroll = g.getComponent<ScrollRect>(); scroll && scroll->enabled())
            clip = {std::max(clip.x, rect.x), std::max(clip.y, rect.y), std::min(clip.z, rect.z),
                    std::min(clip.w, rect.w)};

        const auto& children = g.transform().children();
        auto* stack = g.getComponent<VerticalLayoutGroup>();
        if (stack && !stack->enabled()) stack = nullptr;
        const glm::vec2 size{(rect.z - rect.x) / scale, (rect.w - rect.y) / scale};
        // Padding is read as x left, y right, z top, w bottom. In a stack 200 high with top
        // padding 10 and spacing 5, two children 40 high get y = 150 and y = 105, as y counts from
        // the bottom.
        float cursor = stack ? stack->padding.z : 0.0f; // canvas units below the top
        for (Transform* child : children) {
            GameObject& c = child->gameObject();
            auto* crt = c.getComponent<RectTransform>();
            glm::vec4 local{0.0f, 0.0f, size.x, size.y}; // x, y, w, h in canvas units
            if (stack && crt) {
                // Skipped before the cursor moves, so an inactive child leaves no gap.
                if (!c.activeSelf()) continue;
                const float h = crt->sizeDelta.y;
                const float w = stack->childControlWidth
                                    ? size.x - stack->padding.x - stack->padding.y
                                    : crt->sizeDelta.x;
                local = {stack->padding.x, size.y - cursor - h, w, h};
                cursor += h + stack->spacing;
            } else if (crt) {
                local = crt->rectIn(size);
            }
            // The object's scale shrinks or grows the rectangle about its pivot.
            const glm::vec3 s = child->localScale();
            // The pivot point stays put: x 100, width 50, pivot 0.5 and scale 2 give 75 to 175,
            // still centred on 125. The scale is not passed on in `scale`, so descendants see a
            // larger parent, not larger units.
            const glm::vec2 pivot = crt ? crt->pivot : glm::vec2(0.5f);
            const glm::vec2 at{local.x + local.z * pivot.x, local.y + local.w * pivot.y};
            const glm::vec2 lo{at.x - local.z * pivot.x * s.x, at.y - local.w * pivot.y * s.y};
            const glm::vec2 hi{lo.x + local.z * s.x, lo.y + local.w * s.y};
            const glm::vec4 childRect{rect.x + lo.x * scale, rect.y + lo.y * scale,
                                      rect.x + hi.x * scale, rect.y + hi.y * scale};
            visit(c, childRect, alpha, blocks, interactable, clip, false);
        }
        // Runs after the rectangles of this pass are fixed, so the new height takes effect at the
        // next layout. The spacing added after the last child is taken off again.
        if (stack && stack->fitHeight && rt) {
            const float total =
                std::max(cursor - (children.empty() ? 0.0f : stack->spacing), 0.0f) +
                stack->padding.w;
            rt->sizeDelta.y = total; // anchors of the same height: the size is the total
        }
    }
};

struct RootCanvas {
    Canvas* canvas;
    int sortingOrder;
    int sceneRank;          // 0 the active scene, 1 the persistent one
    std::vector<int> place; // sibling indices from the root down: scene order when compared
};

// Indices are gathered from the object upwards, then reversed so that vectors compare from the
// root: {1, 5} sorts before {2, 0}.
std::vector<int> scenePlace(const Transform& t) {
    std::vector<int> place;
    for (const Transform* at = &t; at; at = at->parent())
        place.push_back(at->siblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

UiFrame layoutUi(const glm::vec2& screen) {
    UiFrame frame;
    frame.screen = screen;
    Engine* engine = Engine::tryGet();
    if (!engine) return frame;
    // The outermost canvases by sorting order, then in scene order (the active scene's first).
    std::vector<RootCanvas> roots;
    for (Canvas* c : Canvas::live()) {
        const Transform* parent = c->transform().parent();
        // A nested canvas is reached by the walk of the one above it; as a root it would be listed
        // twice.
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue; // nested
        const Scene& scene = c->gameObject().scene();
        const int rank = &scene == &engine->scenes().activeScene()       ? 0
                         : &scene == &engine->scenes().persistentScene() ? 1
                                                                         : -1;
        if (rank < 0) continue; // a scene being torn down
        roots.push_back({c, c->sortingOrder, rank, scenePlace(c->transform())});
    }
    std::sort(roots.begin(), roots.end(), [](const RootCanvas& a, const RootCanvas& b) {
        return std::tie(a.sortingOrder, a.sceneRank, a.place) <
               std::tie(b.sortingOrder, b.sceneRank, b.place);
    });
    const glm::vec4 full{0.0f, 0.0f, screen.x, screen.y};
    for (const RootCanvas& root : roots) {
        Canvas* c = root.canvas;
        // The floor keeps the walk's divisions by the scale away from zero.
        Walk walk{frame, std::max(c->scaleFactor(screen), 1e-4f)};
        walk.visit(c->gameObject(), full, 1.0f, true, true, full, true);
    }
    return frame;
}

// Edges count as inside. An element that doesn't block raycasts lets the point through to what
// lies behind, while one that is merely not interactable still takes the hit. The result points
// into frame.elements, so it lasts only as long as the frame stays alive and unchanged.
const UiElement* raycastUi(const UiFrame& frame, const glm::vec2& p) {
    for (auto it = frame.elements.rbegin(); it != frame.elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        const bool inside = p.x >= e.rect.x && p.x <= e.rect.z && p.y >= e.rect.y &&
                            p.y <= e.rect.w && p.x >= e.clip.x && p.x <= e.clip.z &&
                            p.y >= e.clip.y && p.y <= e.clip.w;
        if (inside) return &e;
    }
    return nullptr;
}

void UiDrawContext::add(UiQuad q) {
    const glm::vec4& c = element.clip;
    const glm::vec2 lo = glm::max(q.min, glm::vec2(c.x, c.y));
    const glm::vec2 hi = glm::min(q.max, glm::vec2(c.z, c.w));
    // Leaving here on an empty overlap also ensures that the size divided by below is positive.
    if (hi.x <= lo.x || hi.y <= lo.y || q.color.a <= 0.0f) return;
    if (lo != q.min || hi != q.max) {
        // Cut the texture coordinates along with the rectangle (v runs downwards).
        const glm::vec2 size = q.max - q.min;
        const glm::vec2 t0 = (lo - q.min) / size, t1 = (hi - q.min) / size;
        const glm::vec2 uv0 = q.uvMin, uv1 = q.uvMax;
        // t is measured from the bottom but uvMin.y belongs to the top edge, so t1 gives uvMin.y
        // and t0 gives uvMax.y. Cutting the lowest quarter off a full picture leaves v from 0 to
        // 0.75.
        q.uvMin = {uv0.x + (uv1.x - uv0.x) * t0.x, uv1.y + (uv0.y - uv1.y) * t1.y};
        q.uvMax = {uv0.x + (uv1.x - uv0.x) * t1.x, uv1.y + (uv0.y - uv1.y) * t0.y};
        q.min = lo;
        q.max = hi;
    }
    list.quads.push_back(q);
}

// Works from the transforms alone, without a UiFrame. A group's own flag is tested before
// ignoreParentGroups ends the climb, the same rule as in Walk::visit; change both together.
bool uiInteractable(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto* group = t->gameObject().getComponent<CanvasGroup>();
        if (group && group->enabled()) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

UiDrawList buildUiDrawList(const glm::vec2& screen) {
    UiDrawList list;
    list.screen = screen;
    const UiFrame frame = layoutUi(screen);
    for (const UiElement& e : frame.elements) {
        // Fully transparent elements are left out of the drawing only; raycastUi can still hit
        // them.
        if (!e.graphic || e.alpha <= 0.0f) continue;
        UiDrawContext context{list, e};
        e.graphic->draw(context);
    }
    return list;
}

const Bitmap& uiAtlas(UiTexture texture) {
    static const Bitmap white(1, 1, Color::white());
    switch (texture) {
    case UiTexture::White:
        return white;
    case UiTexture::Font:
        return Font::standard().atlas();
    case UiTexture::Icons:
        return iconAtlas();
    case UiTexture::Video:
        return uiVideoFrame();
    }
    return white;
}

namespace {
struct VideoFrame {
    Bitmap picture;
    std::uint64_t version = 1;
};
VideoFrame& videoFrame() {
    static VideoFrame frame;
    return frame;
}
} // namespace

void setUiVideoFrame(Bitmap frame) {
    // uiVideoFrame hands out a reference to this same object, so a reference kept from earlier
    // shows the new picture.
    videoFrame().picture = std::move(frame);
    ++videoFrame().version;
}

const Bitmap& uiVideoFrame() {
    return videoFrame().picture;
}

std::uint64_t uiVideoVersion() {
    return videoFrame().version;
}

std::uint64_t uiAtlasVersion() {
    return 1; // the atlases are built once and never change
}

} // namespace engine
