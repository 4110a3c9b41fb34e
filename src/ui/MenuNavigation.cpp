// The menu's keyboard and gamepad navigation.
#include "ui/MenuNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "hints/HintsWindowController.h"
#include "ui/EstadoMenu.h"
#include "ui/KeyBindingButton.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Turns keys, d-pad and stick into one highlighted control and acts on it. Each frame update
// reduces the input to a single direction, applies the hold-to-repeat timing, and passes a step to
// Adjust or Move; the press keys go to Activate. Move and the press keys work from Reachable,
// which lists the usable controls of the panel on top, so focused is checked against it before it
// is trusted. The focus object is only the visible mark: showFocus hangs it on the focused
// control.
glm::vec2 centreOf(const engine::Selectable& s) {
    const auto* r = s.getComponent<engine::RectTransform>();
    if (!r) return glm::vec2(0.0f);
    const glm::vec4 q = r->screenRect();
    // The rectangle holds two opposite corners, so (100, 40, 300, 80) has its centre at (200, 60).
    return {(q.x + q.z) * 0.5f, (q.y + q.w) * 0.5f};
}

bool isUnder(const engine::Transform& t, const engine::GameObject& ancestor) {
    // The walk starts at the object itself, so an ancestor counts as being under itself.
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (&p->gameObject() == &ancestor) return true;
    return false;
}

// Which way the player pushes this frame: the arrows, the d-pad or the left stick.
glm::vec2 pushed(const engine::Input& in) {
    glm::vec2 d{0.0f};
    // Opposite keys cancel out: Up and Down together leave y at 0.
    if (in.getKey(engine::Key::Up) || in.getButton(engine::GamepadButton::DpadUp)) d.y += 1;
    if (in.getKey(engine::Key::Down) || in.getButton(engine::GamepadButton::DpadDown)) d.y -= 1;
    if (in.getKey(engine::Key::Left) || in.getButton(engine::GamepadButton::DpadLeft)) d.x -= 1;
    if (in.getKey(engine::Key::Right) || in.getButton(engine::GamepadButton::DpadRight)) d.x += 1;
    const glm::vec2 stick = in.leftStick();
    // The stick counts only when the keys give nothing and it is pushed past half way. Its larger
    // axis wins: (0.6, -0.3) becomes (1, 0).
    if (d == glm::vec2(0.0f) && glm::length(stick) > 0.5f) {
        if (std::abs(stick.x) > std::abs(stick.y))
            d.x = stick.x > 0 ? 1.0f : -1.0f;
        else
            d.y = stick.y > 0 ? 1.0f : -1.0f;
    }
    // On a diagonal the vertical push wins.
    if (d.x != 0 && d.y != 0) d.x = 0; // one axis at a time
    return d;
}

} // namespace

std::vector<engine::Selectable*> MenuNavigation::Reachable() const {
    const EstadoMenu* menu = engine::scenes().findFirst<EstadoMenu>();
    const engine::GameObject* container = menu ? menu->TopPanel() : nullptr;
    // With no menu or no open panel, the title screen's controls are the ones to use.
    if (!container) container = root.get();
    // The hints window, kept for the whole run, is over every panel while it is open.
    if (const HintsWindowController* hints = HintsWindowController::instance.get();
        hints && hints->opened && hints->window)
        container = hints->window.get();
    std::vector<engine::Selectable*> out;
    if (!container) return out;
    for (engine::Selectable* s : engine::scenes().findAll<engine::Selectable>()) {
        if (!s->isActiveAndEnabled() || !s->isInteractable()) continue;
        if (!isUnder(s->transform(), *container)) continue;
        out.push_back(s);
    }
    return out;
}

bool MenuNavigation::Move(glm::vec2 direction) {
    // The rectangles of this frame's layout, also where nothing draws (headless runs).
    const engine::EventSystem* events = engine::EventSystem::current();
    engine::layoutUi(events ? events->screen : glm::vec2(1280.0f, 720.0f));
    const std::vector<engine::Selectable*> all = Reachable();
    if (all.empty()) return false;
    engine::Selectable* from = focused.get();
    // Covers the first push as well as a focus left on a panel that is no longer on top. The
    // direction is not used here, which is why update can pass a zero vector just to place the
    // highlight.
    if (!from || std::find(all.begin(), all.end(), from) == all.end()) {
        // The first control: the highest, then the leftmost.
        focused = *std::min_element(all.begin(), all.end(), [](auto* a, auto* b) {
            // Screen y grows upwards, so the larger y is the higher control.
            const glm::vec2 ca = centreOf(*a), cb = centreOf(*b);
            return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
        });
        showFocus(true);
        return true;
    }
    const glm::vec2 start = centreOf(*from);
    engine::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Selectable* s : all) {
        if (s == from) continue;
        const glm::vec2 to = centreOf(*s) - start;
        const float along = glm::dot(to, direction);
        // Drops whatever lies behind the focused control or level with it; the margin of 1 absorbs
        // small layout differences.
        if (along <= 1.0f) continue;
        // Straight ahead counts more than off to the side.
        const float side = std::abs(to.x * direction.y - to.y * direction.x);
        if (side > along * 2.0f) continue; // far off to the side is not that way
        // The lowest score wins. Pushing right, a control at offset (100, 30) scores 100 + 60 =
        // 160 and one at (50, 60) scores 50 + 120 = 170, so the first is taken although it is
        // farther away.
        const float score = along + side * 2.0f;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // At the edge of the panel the highlight stays where it is.
    if (!best) return false;
    focused = best;
    showFocus(true);
    return true;
}

void MenuNavigation::Activate() {
    engine::Selectable* s = focused.get();
    if (!s || !s->isInteractable()) return;
    // A slider has no press action, and a dropdown steps on to its next option.
    if (auto* button = dynamic_cast<engine::Button*>(s))
        button->onClick.invoke();
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(s))
        toggle->setIsOn(!toggle->isOn);
    else if (dynamic_cast<engine::Dropdown*>(s))
        Adjust(1);
}

void MenuNavigation::Adjust(int steps) {
    engine::Selectable* s = focused.get();
    if (!s || !s->isInteractable()) return;
    if (auto* slider = dynamic_cast<engine::Slider*>(s)) {
        // One step is a twentieth of the range: 0.05 on a slider from 0 to 1.
        const float step = (slider->maxValue - slider->minValue) / 20.0f;
        slider->setValue(slider->value() + step * static_cast<float>(steps));
    } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(s)) {
        const int n = static_cast<int>(dropdown->options.size());
        // Wraps at both ends. The extra + n is needed because % keeps the sign in C++: with 3
        // options, going back from 0 gives (-1 + 3) % 3 = 2.
        if (n > 0) dropdown->setValue(((dropdown->value() + steps) % n + n) % n);
    }
}

void MenuNavigation::showFocus(bool shown) {
    engine::GameObject* mark = focus.get();
    if (!mark) return;
    engine::Selectable* s = focused.get();
    if (!shown || !s) {
        mark->setActive(false);
        return;
    }
    // Over the control, as its last child, a little larger than it.
    mark->transform().setParent(&s->transform(), false);
    // The anchors stretch the mark over its new parent and sizeDelta adds 16 to each dimension, so
    // a 200 by 40 control gets a 216 by 56 mark.
    if (auto* r = mark->getComponent<engine::RectTransform>()) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->anchoredPosition = {0, 0};
        r->sizeDelta = {16, 16};
    }
    mark->setActive(true);
}

void MenuNavigation::update() {
    const engine::Input* in = engine::Input::current();
    if (!in) return;
    // The highlight left on a control of the closed hints window comes home to the menu, so it
    // never goes along with the window when the menu scene is left.
    if (const HintsWindowController* hints = HintsWindowController::instance.get())
        if (engine::GameObject* mark = focus.get(); mark && !hints->opened && hints->window &&
                                                    root &&
                                                    isUnder(mark->transform(), *hints->window)) {
            mark->setActive(false);
            mark->transform().setParent(&root->transform(), false);
            // The old focus was a control of the closed window, so the next push starts again from
            // the menu's first control.
            focused = engine::Ref<engine::Selectable>();
        }
    for (const KeyBindingButton* b : engine::scenes().activeScene().findAll<KeyBindingButton>())
        if (b->waiting) return; // the next key is the player's new binding
    // A finger or the mouse takes over: the highlight goes.
    if (!in->touches().empty()) {
        // Only the mark is hidden; focused is kept, so the next push goes on from the same
        // control.
        showFocus(false);
        return;
    }
    const glm::vec2 d = pushed(*in);
    bool step = false;
    // A new direction steps at once and restarts the timer; a release also lands here but makes no
    // step.
    if (d != heldDirection_) {
        heldDirection_ = d;
        heldFor_ = 0.0f;
        step = d != glm::vec2(0.0f);
    } else if (d != glm::vec2(0.0f)) {
        heldFor_ += engine::gameTime().unscaledDeltaTime();
        if (heldFor_ >= repeatDelay) {
            // Taking off only part of the delay makes later repeats quicker: with 0.35 s the first
            // comes after 0.35 s and the next ones about every 0.14 s.
            heldFor_ -= repeatDelay * 0.4f;
            step = true;
        }
    }
    if (step) {
        const bool horizontal = d.x != 0.0f;
        engine::Selectable* s = focused.get();
        const bool adjusts =
            s && (dynamic_cast<engine::Slider*>(s) || dynamic_cast<engine::Dropdown*>(s));
        if (horizontal && adjusts)
            Adjust(d.x > 0 ? 1 : -1);
        else
            Move(d);
    }
    if (in->getKeyDown(engine::Key::Enter) || in->getKeyDown(engine::Key::Space) ||
        in->getButtonDown(engine::GamepadButton::South)) {
        const std::vector<engine::Selectable*> all = Reachable();
        // With no usable focus, the first press only places the highlight, so nothing is pressed
        // that the player has not seen marked.
        if (!focused || std::find(all.begin(), all.end(), focused.get()) == all.end())
            Move({0, 0});
        else
            Activate();
    }
    if (HintsWindowController::holdsBack()) return; // Escape and B close the hints window
    if (in->getKeyDown(engine::Key::Escape) || in->getButtonDown(engine::GamepadButton::East))
        if (EstadoMenu* menu = engine::scenes().findFirst<EstadoMenu>()) {
            menu->Back();
            showFocus(false);
            // Back may change the panel on top, so the old focus is dropped.
            focused = engine::Ref<engine::Selectable>();
        }
}

void MenuNavigation::describe(engine::Describe<MenuNavigation>& d) {
    d.doc("moves a highlight between the menu's controls with the keyboard or the gamepad");
    d.field(ENGINE_MEMBER(root)).doc("the title screen's controls");
    d.field(ENGINE_MEMBER(focus)).doc("the highlight over the chosen control");
    d.field(ENGINE_MEMBER(focused)).state().doc("the highlighted control");
    d.field(ENGINE_MEMBER(repeatDelay))
        .unit("seconds")
        .range(0.05, std::nullopt)
        .doc("wait before a held direction repeats");
    d.method(ENGINE_MEMBER(Activate)).doc("presses the highlighted control");
    d.method(ENGINE_MEMBER(Adjust)).doc("moves the highlighted slider or dropdown by steps");
}

} // namespace game
