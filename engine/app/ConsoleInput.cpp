// The console's `input` commands: the joystick finger, looking, taps, button presses and keys.
#include "engine/app/ConsoleInput.h"

#include "engine/app/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Cuts the next whitespace-separated word off the front of `s` and returns it, so repeated calls
// walk through the arguments. For "move 0.5 -1" it returns "move" and leaves " 0.5 -1". With
// nothing left it returns an empty view, which callers treat as a missing argument. The result
// points into the caller's text and owns nothing.
std::string_view token(std::string_view& s) {
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // holds for non-ASCII bytes where char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    std::size_t n = 0;
    while (n < s.size() && !std::isspace(static_cast<unsigned char>(s[n])))
        ++n;
    std::string_view t = s.substr(0, n);
    s.remove_prefix(n);
    return t;
}

// Accepts a token only if all of it is one finite number: "0.5" passes, while "0.5x", an empty
// token, "inf" and "nan" give nullopt. Range checks are left to the caller.
std::optional<float> number(std::string_view t) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

ConsoleReply fail(std::string message) {
    ConsoleReply r;
    r.ok = false;
    r.error = "input: " + std::move(message);
    return r;
}

ConsoleReply answer(Json value) {
    ConsoleReply r;
    r.value = std::move(value);
    return r;
}

// One row serves both the lookup of a typed name and the list of names in the error message, so a
// new key needs only a new row.
struct KeyName {
    const char* name;
    Key key;
};
constexpr KeyName kKeys[] = {
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"space", Key::Space},
    {"escape", Key::Escape},
    {"enter", Key::Enter},
    {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl},
    {"c", Key::C},
    {"e", Key::E},
    {"f", Key::F},
    {"q", Key::Q},
    {"r", Key::R},
    {"t", Key::T},
    {"tab", Key::Tab},
    {"f1", Key::F1},
    {"f3", Key::F3},
    {"f11", Key::F11},
    {"f12", Key::F12},
    {"backquote", Key::Backquote},
};

// Kept apart from the key names because the two overlap: "a" and "up" exist in both, and the
// subcommand decides which table is searched.
struct PadName {
    const char* name;
    GamepadButton button;
};
constexpr PadName kPadButtons[] = {
    {"a", GamepadButton::South},         {"b", GamepadButton::East},
    {"x", GamepadButton::West},          {"y", GamepadButton::North},
    {"back", GamepadButton::Back},       {"start", GamepadButton::Start},
    {"lb", GamepadButton::LeftShoulder}, {"rb", GamepadButton::RightShoulder},
    {"up", GamepadButton::DpadUp},       {"down", GamepadButton::DpadDown},
    {"left", GamepadButton::DpadLeft},   {"right", GamepadButton::DpadRight},
};

// The screen rectangle of an object drawn on a canvas this frame, if it is on screen.
std::optional<glm::vec4> screenRectOf(const GameObject& g, const glm::vec2& screen) {
    // Lays the whole UI out afresh for this screen size and finds the object by address. An object
    // without an element in that layout yields nullopt.
    const UiFrame frame = layoutUi(screen);
    for (const UiElement& e : frame.elements)
        if (e.object == &g) return e.rect;
    return std::nullopt;
}

// The rectangle holds two opposite corners, not a corner and a size: (100, 200, 300, 260) has its
// centre at (200, 230).
glm::vec2 centre(const glm::vec4& r) {
    return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
}

} // namespace

// Uses the current Input and EventSystem if there are any and creates its own otherwise. The raw
// pointers serve both cases; the owning pointers stay null for borrowed objects, and the rest of
// the class tells the cases apart by that. Only an event system created here is registered with
// the engine here.
ConsoleInput::ConsoleInput(Engine& engine) : engine_(engine) {
    input_ = Input::current();
    if (!input_) {
        ownInput_ = std::make_unique<Input>();
        input_ = ownInput_.get();
    }
    events_ = EventSystem::current();
    if (!events_) {
        ownEvents_ = std::make_unique<EventSystem>();
        events_ = ownEvents_.get();
        engine_.addSystem(events_);
    }
    engine_.addSystem(this);
}

// Unregisters before the members are destroyed, so the engine is not left with pointers to freed
// systems. A borrowed event system was not added here and stays registered.
ConsoleInput::~ConsoleInput() {
    engine_.removeSystem(this);
    if (ownEvents_) engine_.removeSystem(ownEvents_.get());
}

void ConsoleInput::endFrame() {
    // The window's pump ages its own input; ours ages here, after everyone has read it.
    if (ownInput_) input_->beginFrame();
}

// Nested canvases are skipped, and the search starts at the parent so that a canvas does not count
// itself as its own ancestor.
float ConsoleInput::canvasScale() const {
    for (Canvas* c : engine_.scenes().findAll<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;
        return c->scaleFactor(events_->screen);
    }
    return 1.0f;
}

// Each branch checks its arguments before it feeds any input, then runs engine frames itself, so
// the reply describes what happened after the input was seen. The look commands differ: they write
// fields and run no frame. Words beyond those a subcommand reads are ignored.
ConsoleReply Console::input(std::string_view args) {
    if (!input_) input_ = std::make_unique<ConsoleInput>(engine_);
    ConsoleInput& ci = *input_;
    Input& in = ci.input();
    const glm::vec2 screen = ci.events().screen;
    auto frame = [&] { engine_.runFrame(frameSeconds_); };
    auto getField = [&](const std::string& ref) -> std::optional<Json> {
        ConsoleReply r = get(ref, false);
        if (!r.ok) return std::nullopt;
        return r.value;
    };

    const std::string_view sub = token(args);
    if (sub == "move") {
        // The two declarators are evaluated in order, so x takes the first word and y the second.
        // As arguments of a single call their order would be unspecified.
        const auto x = number(token(args)), y = number(token(args));
        if (!x || !y || std::abs(*x) > 1.0f || std::abs(*y) > 1.0f)
            return fail("move <x> <y>: give a joystick deflection in -1..1 on each axis");
        if (controls_.joystick.empty()) return fail("move: the game names no joystick");
        // Zero deflection means letting go. Without a held finger there is nothing to release, so
        // no frame runs and the command still succeeds.
        if (*x == 0.0f && *y == 0.0f) {
            if (ci.moveHeld) {
                glm::vec2 at{0.0f};
                // Lifts the finger where it last was, so that the release does not look like a
                // jump to another point.
                for (const Touch& t : in.touches())
                    if (t.fingerId == ConsoleInput::kMoveFinger) at = t.position;
                in.fingerUp(ConsoleInput::kMoveFinger, at);
                ci.moveHeld = false;
                frame();
            }
            return answer(Json::array({0.0, 0.0}));
        }
        std::string ignored;
        GameObject* stick = SceneFile::findObject(controls_.joystick, ignored);
        if (!stick || !stick->activeInHierarchy())
            return fail(
                fmt::format("move: the joystick '{}' is not on screen", controls_.joystick));
        const std::optional<glm::vec4> rect = screenRectOf(*stick, screen);
        if (!rect) return fail("move: the joystick is not on a canvas");
        const glm::vec2 rest = centre(*rect);
        // Measured from the joystick's centre, not from the finger's last position, so repeating a
        // command does not add up. With a range of 100 and a canvas scale of 2, a deflection of
        // 0.5 puts the finger 100 pixels from the centre.
        const glm::vec2 target =
            rest + glm::vec2(*x, *y) * controls_.joystickRange * ci.canvasScale();
        if (ci.moveHeld && !ci.events().captured(ConsoleInput::kMoveFinger)) {
            // The joystick let go of the finger (a new scene, the controls hidden): press again.
            in.fingerUp(ConsoleInput::kMoveFinger, rest);
            frame();
            ci.moveHeld = false;
        }
        // The press gets a frame of its own at the centre, so the joystick can take the finger
        // before the drag starts. A finger already held skips this and just moves.
        if (!ci.moveHeld) {
            in.fingerDown(ConsoleInput::kMoveFinger, rest);
            frame();
            ci.moveHeld = true;
        }
        // The finger stays down after the reply, so the deflection lasts through later commands
        // until `move 0 0`.
        in.fingerMove(ConsoleInput::kMoveFinger, target);
        frame();
        return answer(Json::array({*x * controls_.joystickRange, *y * controls_.joystickRange}));
    }

    if (sub == "look" || sub == "lookat") {
        if (controls_.lookYaw.empty() || controls_.lookPitch.empty())
            return fail(fmt::format("{}: the game names no look controller", sub));
        const std::optional<Json> yaw = getField(controls_.lookYaw);
        const std::optional<Json> pitch = getField(controls_.lookPitch);
        if (!yaw || !pitch || !yaw->is_number() || !pitch->is_number())
            return fail(
                fmt::format("{}: no look controller in the scene ({})", sub, controls_.lookYaw));
        float newYaw = yaw->get<float>(), newPitch = pitch->get<float>();
        if (sub == "look") {
            const auto dyaw = number(token(args)), dpitch = number(token(args));
            // Bounded so that the sum stays a finite angle.
            if (!dyaw || !dpitch || std::abs(*dyaw) > 3600.0f || std::abs(*dpitch) > 3600.0f)
                return fail("look <dyaw> <dpitch>: give two angles in degrees, -3600..3600");
            newYaw += *dyaw;
            newPitch -= *dpitch; // a positive pitch looks up; the engine's pitch grows downwards
        } else {
            const std::string_view name = token(args);
            // Stands as the reason when no name is given; otherwise the lookup supplies its own.
            std::string why = "give an object";
            GameObject* target = name.empty() ? nullptr : SceneFile::findObject(name, why);
            if (!target) return fail("lookat: " + why);
            Camera* cam = Camera::main();
            if (!cam) return fail("lookat: no main camera to look from");
            const glm::vec3 d = target->transform().position() - cam->transform().position();
            const float flat = std::sqrt(d.x * d.x + d.z * d.z);
            // With the camera at the object there is no direction to turn to, and atan2 would give
            // an arbitrary angle.
            if (flat < 1e-4f && std::abs(d.y) < 1e-4f)
                return fail("lookat: the camera is at the object");
            // Yaw 0 faces +z and 90 faces +x. The result lies in -180..180, while the field is
            // unbounded, so whole turns are added below: from a yaw of 350, a wanted 10 becomes 10
            // + 360 * round(340 / 360) = 370, a turn of 20 degrees instead of 340.
            const float want = glm::degrees(std::atan2(d.x, d.z));
            // The nearest equivalent of the wanted yaw: the view turns the short way.
            newYaw = want + 360.0f * std::round((newYaw - want) / 360.0f);
            // Negated because pitch grows downwards: a target 1 above and 1 away gives -45.
            newPitch = glm::degrees(std::atan2(-d.y, flat));
        }
        newPitch = std::clamp(newPitch, -90.0f, 90.0f);
        // Tested after the arguments, so a malformed command fails even while looking is disabled.
        // A refusal is still a successful reply, with `looked` false and the unchanged angles. A
        // field that cannot be read or is not a bool does not block looking.
        if (!controls_.lookEnabled.empty()) {
            const std::optional<Json> enabled = getField(controls_.lookEnabled);
            if (enabled && enabled->is_boolean() && !enabled->get<bool>())
                return answer(Json{{"looked", false}, {"yaw", *yaw}, {"pitch", *pitch}});
        }
        for (auto [ref, value] :
             {std::pair{&controls_.lookYaw, newYaw}, std::pair{&controls_.lookPitch, newPitch}}) {
            ConsoleReply r = set(fmt::format("{} {}", *ref, value));
            if (!r.ok) return fail(r.error);
        }
        return answer(Json{{"looked", true}, {"yaw", newYaw}, {"pitch", newPitch}});
    }

    if (sub == "tap" || sub == "press") {
        glm::vec2 at{0.0f};
        if (sub == "tap") {
            const auto x = number(token(args)), y = number(token(args));
            if (!x || !y) return fail("tap <x> <y>: give a point of the reference canvas");
            // The arguments are in canvas units and the finger works in pixels: at a scale of 2,
            // `tap 100 50` lands on (200, 100).
            at = glm::vec2(*x, *y) * ci.canvasScale();
        } else {
            const std::string_view name = token(args);
            auto it = controls_.buttons.find(name);
            if (it == controls_.buttons.end()) {
                std::string known;
                for (const auto& [n, object] : controls_.buttons) {
                    if (!known.empty()) known.append(", ");
                    known.append(n);
                }
                return fail(fmt::format("press: no button '{}' (buttons: {})", name,
                                        known.empty() ? "none" : known));
            }
            std::string ignored;
            GameObject* button = SceneFile::findObject(it->second, ignored);
            if (!button || !button->activeInHierarchy())
                return fail(
                    fmt::format("press: the {} button ({}) is not on screen", name, it->second));
            const std::optional<glm::vec4> rect = screenRectOf(*button, screen);
            if (!rect) return fail(fmt::format("press: {} is not on a canvas", it->second));
            at = centre(*rect);
        }
        in.fingerDown(ConsoleInput::kTapFinger, at);
        frame();
        // Read between press and release, while the finger is still down. The path is copied to
        // text at once because the release may trigger a click that destroys the object. A tap
        // that nothing took succeeds with a null `pressed`.
        GameObject* took = ci.events().captured(ConsoleInput::kTapFinger);
        const Json tookPath = took ? Json(took->path()) : Json(nullptr);
        in.fingerUp(ConsoleInput::kTapFinger, at);
        frame();
        return answer(Json{{"position", Json::array({at.x, at.y})}, {"pressed", tookPath}});
    }

    if (sub == "key") {
        const std::string_view name = token(args);
        const std::string_view how = token(args);
        const KeyName* key = nullptr;
        for (const KeyName& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) {
            std::string known;
            for (const KeyName& k : kKeys) {
                if (!known.empty()) known.push_back(' ');
                known.append(k.name);
            }
            return fail(fmt::format("key: unknown key '{}' (keys: {})", name, known));
        }
        if (!how.empty() && how != "down" && how != "up")
            return fail("key <name> [down|up]: hold with down, release with up");
        // With neither word both blocks run: one frame with the key down, then one with it up.
        // `down` alone leaves the key held for later commands.
        if (how != "up") {
            in.setKey(key->key, true);
            frame();
        }
        if (how != "down") {
            in.setKey(key->key, false);
            frame();
        }
        return answer(Json(std::string(key->name)));
    }
    if (sub == "pad") {
        const std::string_view name = token(args);
        const std::string_view how = token(args);
        const PadName* button = nullptr;
        for (const PadName& b : kPadButtons)
            if (name == b.name) button = &b;
        if (!button) {
            std::string known;
            for (const PadName& b : kPadButtons) {
                if (!known.empty()) known.push_back(' ');
                known.append(b.name);
            }
            return fail(fmt::format("pad: unknown button '{}' (buttons: {})", name, known));
        }
        if (!how.empty() && how != "down" && how != "up")
            return fail("pad <button> [down|up]: hold with down, release with up");
        // Done for `up` as well, and not undone afterwards: the gamepad stays connected once a
        // valid `pad` command has run.
        in.setGamepadConnected(true);
        if (how != "up") {
            in.setButton(button->button, true);
            frame();
        }
        if (how != "down") {
            in.setButton(button->button, false);
            frame();
        }
        return answer(Json(std::string(button->name)));
    }
    // Also reached when `input` is given no subcommand, with an empty name in the message.
    return fail(fmt::format("unknown '{}' (move, look, lookat, tap, press, key, pad)", sub));
}

} // namespace engine
