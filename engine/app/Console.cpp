// The console commands: parsing lines and references, running them against the engine, and the
// script and interactive loops.
#include "engine/app/Console.h"

#include "engine/app/EngineModules.h"

#include "engine/data/Prefs.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Schema.h"
#include "engine/data/StateHash.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

using namespace console;

// ---- text ---------------------------------------------------------------------------------

// A '#' at the start of the line or after white space, outside a JSON string, starts a comment
// (a '#' inside a reference such as Door#Posicionar follows a name, so it is not one).
std::string_view stripComment(std::string_view line) {
    // inString tracks whether the scan is inside a JSON string. With `set A#B.c "x # y" # note`
    // the '#' between x and y stays, and the one before note ends the line. A quote that is not
    // closed keeps the rest of the line as text.
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a later '#' in it is not taken for a comment.
            if (c == '\\' && i + 1 < line.size())
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Bounds of the commands that run time, so that one line cannot stall a run for ever: an hour
// of game time, or a million frames (about four and a half hours at 60 frames a second).
constexpr int kMaxStepSeconds = 3600;
// Console::step checks this before it casts the count to long, and the bound keeps that cast in
// range.
constexpr int kMaxFrames = 1'000'000;

// A JSON value for an error message, cut short: a message names the value, it need not hold all
// of it.
std::string shortJson(const Json& value) {
    // Counts the characters kept from the value; a longer text comes out as 120 characters plus
    // the three dots. The result is for messages only, as a cut text may no longer be valid JSON.
    constexpr std::size_t kMaxShown = 120;
    std::string text = dumpJson(value);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// Built once on first use and returned by reference. Field values, whole components and call
// results written by evaluate and callByName go through it, so object references come out under
// the names SceneFile gives them.
const RefNamer& namer() {
    static const RefNamer n = [](Handle h) { return SceneFile::referenceName(h); };
    return n;
}

// ---- references ---------------------------------------------------------------------------

struct Step {
    // walk tells the two kinds of step apart by this string alone, so a field step must have a
    // name. parseRef keeps that by refusing an empty field name.
    std::string name; // empty for an index
    std::size_t index = 0;
};

// A reference split into its parts, before anything is looked up in a scene. parseRef fills either
// steps or method with arguments, not both. Both stay empty for a bare `Door#Posicionar`, which
// stands for the whole component.
struct ParsedRef {
    std::string object;
    std::string component;
    std::vector<Step> steps;           // empty: the whole component
    std::optional<std::string> method; // a call
    std::string arguments;             // the text between the parentheses
};

// Accepts letters, digits and underscores with no digit in front; the empty text is refused. The
// casts to unsigned char are needed because the character tests are undefined for negative char
// values.
bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Splits the text at the first '#' and then at the first '.' after it. This is syntax only:
// whether the object, component and fields exist is found out later by findComponent and
// withField. On failure it sets error and returns nothing.
std::optional<ParsedRef> parseRef(std::string_view text, std::string& error) {
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos || hash == 0) {
        error = fmt::format("'{}' is not a reference (<object>#<Component>.<field>)", text);
        return std::nullopt;
    }
    ParsedRef ref;
    ref.object = std::string(text.substr(0, hash));
    std::string_view rest = text.substr(hash + 1);
    const std::size_t dot = rest.find('.');
    // Without a dot, `dot` is npos and substr takes all that is left, so `Door#Posicionar` gives
    // the component Posicionar.
    ref.component = std::string(rest.substr(0, dot));
    if (ref.component.empty()) {
        error = fmt::format("'{}' names no component", text);
        return std::nullopt;
    }
    if (dot == std::string_view::npos) return ref;
    rest = rest.substr(dot + 1);
    // Calls are recognised before the text is split at dots, because arguments may hold dots and
    // brackets of their own: in `Move(1.5)` the dot belongs to the number, not to a field path.
    if (const std::size_t paren = rest.find('('); paren != std::string_view::npos) {
        if (!isIdentifier(rest.substr(0, paren)) || rest.back() != ')') {
            error = fmt::format("'{}' is not a method call (Method(arg, ...))", text);
            return std::nullopt;
        }
        ref.method = std::string(rest.substr(0, paren));
        // The length leaves out the name and both parentheses. For `Move(1,2)` the size is 9 and
        // paren is 4, so 3 characters from position 5 are taken: `1,2`. For `Go()` the length is 0
        // and the call has no arguments.
        ref.arguments = std::string(rest.substr(paren + 1, rest.size() - paren - 2));
        return ref;
    }
    // Each pass takes one segment up to the next dot, and gives one named step followed by a step
    // for each index. `items[2].name` becomes the steps items, 2, name.
    while (!rest.empty()) {
        const std::size_t next = rest.find('.');
        std::string_view segment = rest.substr(0, next);
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        const std::size_t bracket = segment.find('[');
        const std::string_view name = segment.substr(0, bracket);
        if (!isIdentifier(name)) {
            error = fmt::format("'{}': '{}' is not a field name", text, name);
            return std::nullopt;
        }
        ref.steps.push_back({std::string(name), 0});
        segment = bracket == std::string_view::npos ? std::string_view{} : segment.substr(bracket);
        // Loops so that lists of lists work: `grid[1][0]` gives the steps grid, 1, 0. Text after a
        // closing bracket that does not open another one is refused by the '[' test below.
        while (!segment.empty()) {
            const std::size_t close = segment.find(']');
            std::size_t index = 0;
            // With no ']' in the segment, close is npos and the length is still huge, so substr
            // just stops at the end of the segment; the check below then refuses it.
            const std::string_view digits = segment.substr(1, close - 1);
            // The index is unsigned, so a minus sign fails to parse, and a number too large for
            // size_t is reported through ec. Comparing end with the end of the digits refuses
            // trailing text, as in `[2x]`.
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (segment.front() != '[' || close == std::string_view::npos || digits.empty() ||
                ec != std::errc{} || end != digits.data() + digits.size()) {
                error = fmt::format("'{}': bad list index", text);
                return std::nullopt;
            }
            ref.steps.push_back({"", index});
            segment = segment.substr(close + 1);
        }
    }
    return ref;
}

// Looks up the object, then the type, then the component on that object, and stops at the first
// that fails with its own message. Null is returned exactly when one of them is not found, so
// callers must check before use.
Component* findComponent(const ParsedRef& ref, std::string& error) {
    GameObject* g = SceneFile::findObject(ref.object, error); // @id, /path or a unique name
    if (!g) return nullptr;
    const ComponentType* type = Engine::get().components().find(ref.component);
    if (!type) {
        error = fmt::format("no component type '{}'", ref.component);
        return nullptr;
    }
    Component* c = g->getComponent(*type);
    if (!c) error = fmt::format("'{}' has no {}", g->path(), ref.component);
    return c;
}

using FieldFn = std::function<void(const FieldRef&)>;

// Runs `fn` on the one field of a visit that has the given name (computed values only live
// inside the visit).
class FieldFinder : public FieldVisitor {
public:
    // name is kept as a view, so the string behind it must outlive the finder. In walk it is the
    // name of a step, in withField the name of the field's description.
    FieldFinder(std::string_view name, std::function<void(const FieldRef&)> found)
        : name_(name), found_(std::move(found)) {}
    void visit(const FieldInfo& info, const FieldRef& field) override {
        // Only the first field with the name counts; later ones are passed over once done is set.
        if (done || info.name != name_) return;
        done = true;
        found_(field);
    }
    // Lets walk tell a missing field from one that was found but failed deeper down.
    bool done = false;

private:
    std::string_view name_;
    std::function<void(const FieldRef&)> found_;
};

// Follows the steps from `at` on, one per recursion, and runs fn on the field where they end. The
// recursion happens inside the visits because a computed value may be gone once its visit returns;
// fn must therefore copy what it needs. Returns an error text, or nothing on success.
std::optional<std::string> walk(const FieldRef& field, const std::vector<Step>& steps,
                                std::size_t at, const FieldFn& fn) {
    if (at == steps.size()) {
        fn(field);
        return std::nullopt;
    }
    const Step& s = steps[at];
    if (s.name.empty()) {
        if (field.kind != FieldKind::List) return std::string("only a list takes an index");
        const std::size_t size = field.listOps->size(field.ptr);
        // Checked before at() is called, so the list is asked only for elements it has: a list of
        // size 3 takes the indexes 0 to 2.
        if (s.index >= size)
            return fmt::format("index {} is outside the list (size {})", s.index, size);
        return walk(field.listOps->at(field.ptr, s.index), steps, at + 1, fn);
    }
    if (field.kind != FieldKind::Record)
        return fmt::format("'{}' is asked of a {}, which has no fields", s.name,
                           fieldKindName(field.kind));
    std::optional<std::string> error;
    // The visitor returns nothing, so the error from deeper steps is carried out of the visit
    // through the captured variable.
    FieldFinder finder(s.name, [&](const FieldRef& f) { error = walk(f, steps, at + 1, fn); });
    field.recordFields(field.ptr, finder);
    if (!finder.done) return fmt::format("no field '{}'", s.name);
    return error;
}

// The entry to walk: the first step is looked up in the component's description and the rest are
// walked from step 1. steps must not be empty, since front() is used unchecked; evaluate and
// Console::set deal with whole-component references before they come here.
std::optional<std::string> withField(Component& c, const std::vector<Step>& steps,
                                     const FieldFn& fn) {
    const FieldInfo* info = c.description().field(steps.front().name);
    if (!info) return fmt::format("{} has no field '{}'", c.type().name, steps.front().name);
    std::optional<std::string> error;
    FieldFinder finder(info->name, [&](const FieldRef& f) { error = walk(f, steps, 1, fn); });
    info->access(&c, finder, *info);
    return error;
}

// Calls a described method with JSON arguments: the first method of that name whose
// parameters take them (overloads are tried from the most derived type down).
std::optional<Json> callByName(Component& c, const std::string& name, const std::string& arguments,
                               std::string& error) {
    // Candidates with another parameter count, or with a parameter that does not take its JSON
    // value, are passed over. The first one that fits is called, and the others are not tried
    // after it.
    const std::vector<const MethodInfo*> candidates = c.description().methodsNamed(name);
    if (candidates.empty()) {
        error = fmt::format("{} has no method '{}'", c.type().name, name);
        return std::nullopt;
    }
    // The brackets turn the argument text into one JSON array, so the parser does the splitting:
    // `1, [2, 3]` becomes two arguments, and empty text becomes an empty array for a call without
    // arguments.
    std::optional<Json> args = parseJson("[" + arguments + "]");
    if (!args) {
        error = fmt::format("the arguments of {} are not JSON values", name);
        return std::nullopt;
    }
    // Turns a reference text in an argument into a handle. It accepts objects of every type at
    // this point, and a text that does not resolve gives an empty handle, with the reason dropped.
    const auto resolve = [](std::string_view path) {
        std::string ignored;
        static const RefInfo any{"Object", [](Object*) { return true; }};
        Object* o = SceneFile::resolveReference(path, any, ignored);
        return o ? o->handle() : Handle{};
    };
    std::string why;
    for (const MethodInfo* method : candidates) {
        if (args->size() != method->parameters.size()) continue;
        std::vector<FieldValue> values;
        // Cleared for each candidate so that a failed conversion for one overload does not rule
        // out the next. The argument loop also stops on it, so it holds the first bad argument.
        why.clear();
        for (std::size_t i = 0; i < args->size() && why.empty(); ++i) {
            std::string argumentError;
            std::optional<FieldValue> v =
                jsonToFieldValue(method->parameters[i], (*args)[i], resolve, argumentError);
            if (v)
                values.push_back(std::move(*v));
            else
                why = fmt::format("argument {} of {}: {}", i + 1, name, argumentError);
        }
        if (!why.empty()) continue;
        // Past this point the overload is settled: a call that yields no result is an error and
        // does not fall through to another overload.
        std::optional<FieldValue> result = method->call(c, values);
        if (!result) {
            error =
                fmt::format("{}.{} could not be called with these arguments", c.type().name, name);
            return std::nullopt;
        }
        return fieldValueToJson(*result, namer());
    }
    // The message depends on what was there to choose from: a single method reports its parameter
    // count or the argument that did not convert, while several overloads are listed with their
    // signatures.
    if (candidates.size() == 1 && args->size() != candidates.front()->parameters.size()) {
        error = fmt::format("{}.{} takes {} arguments, got {}", c.type().name, name,
                            candidates.front()->parameters.size(), args->size());
    } else if (candidates.size() == 1) {
        error = why;
    } else {
        std::vector<std::string> signatures;
        for (const MethodInfo* m : candidates)
            signatures.push_back(methodSignature(*m));
        error = fmt::format("no {}.{} takes these {} arguments; there is {}", c.type().name, name,
                            args->size(), fmt::join(signatures, ", "));
    }
    return std::nullopt;
}

// The value of a reference: a field, a whole component or a call's result.
std::optional<Json> evaluate(std::string_view text, bool callOnly, std::string& error) {
    std::optional<ParsedRef> ref = parseRef(text, error);
    if (!ref) return std::nullopt;
    // Only the `call` command insists on a method. `get`, `expect` and `until` accept calls too,
    // and `until` then calls the method again at each check, with whatever side effects it has.
    if (callOnly && !ref->method) {
        error = fmt::format("'{}' is not a method call", text);
        return std::nullopt;
    }
    Component* c = findComponent(*ref, error);
    if (!c) return std::nullopt;
    if (ref->method) {
        return callByName(*c, *ref->method, ref->arguments, error);
    }
    if (ref->steps.empty()) return fieldsToJson(*c, namer(), true);
    // The field is turned into JSON inside the visit, and only that copy leaves it.
    Json value;
    if (auto e = withField(*c, ref->steps,
                           [&](const FieldRef& f) { value = fieldToJson(f, namer()); })) {
        error = fmt::format("{}: {}", text, *e);
        return std::nullopt;
    }
    return value;
}

// ---- comparisons --------------------------------------------------------------------------

bool near(const Json& a, const Json& b, double tol) {
    // The tolerance is inclusive and applies to each number by itself: with 0.001, [1.0005, 2] is
    // near [1, 2]. Arrays may be nested but must agree in size. Other kinds of value are not near
    // each other, even when equal.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tol;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i], tol)) return false;
        return true;
    }
    return false;
}

// Whether `actual op expected` holds; an error when the op does not apply to these values.
std::optional<bool> compare(const Json& actual, std::string_view op, const Json& expected,
                            double tol, std::string& error) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "~=") {
        // Only the expected value is checked here. An actual value of another kind simply does not
        // match, which lets `until` go on waiting for it to become a number or an array.
        if (!(expected.is_number() || expected.is_array())) {
            error = "~= compares numbers or arrays of numbers";
            return std::nullopt;
        }
        return near(actual, expected, tol);
    }
    if (op == "contains") {
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        // An element must equal the expected value as a whole; part of a string inside the array
        // does not count.
        if (actual.is_array()) {
            for (const Json& e : actual)
                if (e == expected) return true;
            return false;
        }
        // For an object the question is whether it has that key, not that value.
        if (actual.is_object() && expected.is_string())
            return actual.contains(expected.get<std::string>());
        error = fmt::format("contains does not apply to {}", shortJson(actual));
        return std::nullopt;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        // Unlike `~=`, a value that is not a number is an error here, and an error from compare
        // ends `until` at once instead of waiting.
        if (!actual.is_number() || !expected.is_number()) {
            error = fmt::format("{} compares numbers, got {} and {}", op, shortJson(actual),
                                shortJson(expected));
            return std::nullopt;
        }
        const double a = actual.get<double>(), b = expected.get<double>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        return a >= b;
    }
    error = fmt::format("unknown comparison '{}' (== != < <= > >= contains ~=)", op);
    return std::nullopt;
}

} // namespace

// Registers the built-in commands, then those of the engine modules, then those registered for
// this engine. The built-in commands capture `this`, so they must not be run after the Console is
// gone.
Console::Console(Engine& engine, double frameSeconds, ConsoleControls controls)
    : engine_(engine), frameSeconds_(frameSeconds), controls_(std::move(controls)) {
    // Wraps a member function as a command. Commands that share one method, such as `step` and
    // `frames`, use their own lambdas below to pass the flag that tells them apart.
    auto own = [this](ConsoleReply (Console::*command)(std::string_view)) {
        return [this, command](std::string_view args) { return (this->*command)(args); };
    };
    commands_.add("scene", "scene <name or index> | scene empty", own(&Console::scene));
    commands_.add("spawn", "spawn <name> <Component> [<Component>...]", own(&Console::spawn));
    commands_.add("step", "step <seconds>", [this](std::string_view a) { return step(a, false); });
    commands_.add("frames", "frames <n>", [this](std::string_view a) { return step(a, true); });
    commands_.add("get", "get <ref>", [this](std::string_view a) { return get(a, false); });
    commands_.add("call", "call <ref to a method call>",
                  [this](std::string_view a) { return get(a, true); });
    commands_.add("set", "set <ref> <json>", own(&Console::set));
    commands_.add("expect", "expect <ref> <op> <json> [<tolerance>]",
                  [this](std::string_view a) { return expect(a, false); });
    commands_.add("until", "until <ref> <op> <json> <max-seconds>",
                  [this](std::string_view a) { return expect(a, true); });
    commands_.add("find", "find <Component> | find name=<name>", own(&Console::find));
    commands_.add("dump", "dump <object>", own(&Console::dump));
    commands_.add("describe", "describe <Component type>", own(&Console::describe));
    commands_.add("hash", "hash", own(&Console::hash));
    commands_.add("prefs", "prefs get <key> | prefs set <key> <json> | prefs delete <key>",
                  own(&Console::prefs));
    commands_.add("log", "log", [this](std::string_view) { return log(); });
    commands_.add("time", "time", [this](std::string_view) { return time(); });
    commands_.add("input", "input move|look|lookat|tap|press|key ...", own(&Console::input));
    commands_.add("help", "help", [this](std::string_view) { return help(); });
    // Only sets a flag: the script and interactive loops look at it after the reply to `quit` has
    // been written.
    commands_.add("quit", "quit", [this](std::string_view) {
        quit_ = true;
        return okReply();
    });
    registerEngineConsoleCommands(commands_);
    for (const ConsoleCommands::Command& c : registeredConsoleCommands(engine).all())
        commands_.add(c.name, c.usage, c.run);
}

Console::~Console() = default;

// Returns nothing for a blank line or one that holds only a comment, which the loops skip without
// a reply. An unknown command does get a reply, an error.
std::optional<ConsoleReply> Console::execute(std::string_view line) {
    std::string_view text = trim(stripComment(line));
    if (text.empty()) return std::nullopt;
    std::string_view rest = text;
    const std::string_view command = nextToken(rest);
    return run(command, rest);
}

ConsoleReply Console::run(std::string_view command, std::string_view args) {
    if (const ConsoleCommands::Command* c = commands_.find(command)) return c->run(args);
    return errorReply(fmt::format("unknown command '{}' (help lists the commands)", command));
}

ConsoleReply Console::help() const {
    Json usages = Json::array();
    for (const ConsoleCommands::Command& c : commands_.all())
        usages.push_back(c.usage);
    return okReply(std::move(usages));
}

ConsoleReply Console::scene(std::string_view args) {
    args = trim(args);
    if (args.empty()) return errorReply("scene: give a scene name, a build index or 'empty'");
    SceneManager& sm = engine_.scenes();
    // Remembers where the captured log stands, so that a failed load is explained by its own
    // messages and not by older ones.
    const std::size_t logged = capture_.lines().size();
    if (args == "empty") {
        sm.loadEmptyScene("Empty");
    } else if (std::optional<double> index = parseNumber(args);
               index && *index == std::floor(*index)) {
        // Range first: casting a double outside int's range is undefined.
        if (*index < 0 || *index > INT_MAX || !sm.loadScene(static_cast<int>(*index)))
            return errorReply(fmt::format("no scene has build index {}", args));
    } else if (!sm.loadScene(args)) {
        return errorReply(fmt::format("no scene named '{}' is registered", args));
    }
    // loadScene only asks for the scene; the load is done here, so the reply can report its
    // outcome and later commands see the new scene. On failure the first error logged since the
    // command began is quoted.
    if (!sm.applyPendingLoad()) {
        std::string why;
        const auto& lines = capture_.lines();
        for (std::size_t i = logged; i < lines.size(); ++i)
            if (lines[i].level == LogLevel::Error) {
                why = lines[i].text;
                break;
            }
        return errorReply(fmt::format("scene {} failed to load: {}", args, why));
    }
    // A frame of no length runs the new objects' start.
    engine_.runFrame(0.0);
    Json value = Json::object();
    value["name"] = sm.activeScene().name();
    value["index"] = sm.activeScene().buildIndex();
    return okReply(std::move(value));
}

ConsoleReply Console::spawn(std::string_view args) {
    const std::string name(nextToken(args));
    if (name.empty()) return errorReply("spawn: give a name and component types");
    // All type names are checked before the object is created, so a wrong one leaves the scene as
    // it was. Transform is refused, as are types without a create function.
    std::vector<const ComponentType*> types;
    while (!args.empty()) {
        const std::string_view typeName = nextToken(args);
        const ComponentType* type = engine_.components().find(typeName);
        if (!type) return errorReply(fmt::format("spawn: no component type '{}'", typeName));
        if (!type->create || type == &Transform::staticType())
            return errorReply(fmt::format("spawn: '{}' cannot be added", typeName));
        types.push_back(type);
    }
    GameObject* created = nullptr;
    {
        LifecycleBatch batch; // awake runs once every component is there
        created = &engine_.scenes().activeScene().createObject(name);
        for (const ComponentType* type : types)
            created->addComponent(*type);
    }
    return okReply(created->path());
}

// Serves both `step` (seconds, fractions allowed) and `frames` (whole frames). `step 0.5` is
// accepted and `frames 2.5` is not; zero is valid for both.
ConsoleReply Console::step(std::string_view args, bool frames) {
    std::optional<double> n = parseNumber(args);
    if (!n || *n < 0 || (frames && *n != std::floor(*n)))
        return errorReply(frames ? "frames: give a whole number of frames"
                                 : "step: give a number of seconds");
    if (frames && *n > kMaxFrames)
        return errorReply(fmt::format("frames: at most {} frames at a time", kMaxFrames));
    if (!frames && *n > kMaxStepSeconds)
        return errorReply(fmt::format("step: at most {} s at a time", kMaxStepSeconds));
    if (frames) {
        for (long i = 0; i < static_cast<long>(*n); ++i)
            engine_.runFrame(frameSeconds_);
    } else {
        engine_.runFor(*n, frameSeconds_);
    }
    return okReply();
}

ConsoleReply Console::get(std::string_view args, bool callOnly) {
    const std::string_view ref = nextToken(args);
    if (ref.empty()) return errorReply("give a reference <object>#<Component>.<field>");
    if (!args.empty()) return errorReply(fmt::format("unexpected '{}' after the reference", args));
    std::string error;
    std::optional<Json> value = evaluate(ref, callOnly, error);
    if (!value) return errorReply(error);
    return okReply(std::move(*value));
}

ConsoleReply Console::set(std::string_view args) {
    const std::string_view text = nextToken(args);
    std::optional<Json> json = parseJson(args);
    if (!json) return errorReply("set: give a reference and a JSON value");
    std::string error;
    std::optional<ParsedRef> ref = parseRef(text, error);
    if (!ref) return errorReply(error);
    // A call and a whole component are refused here, which also ensures the non-empty steps that
    // withField needs.
    if (ref->method || ref->steps.empty())
        return errorReply(fmt::format("set: '{}' is not a field", text));
    Component* c = findComponent(*ref, error);
    if (!c) return errorReply(error);
    JsonReadOptions options;
    options.resolve = [](std::string_view path, const RefInfo& info, std::string& why) {
        return SceneFile::resolveReference(path, info, why);
    };
    std::optional<JsonError> writeError;
    // Two errors are kept apart: walkError when the path does not lead to a field, and writeError
    // when the field does not take the value. The latter can name a place inside the JSON value.
    auto walkError = withField(
        *c, ref->steps, [&](const FieldRef& f) { writeError = jsonToField(f, *json, options); });
    if (walkError) return errorReply(fmt::format("set {}: {}", text, *walkError));
    if (writeError)
        return errorReply(fmt::format("set {}: {}{}", text,
                                      writeError->path.empty() ? "" : writeError->path + ": ",
                                      writeError->message));
    // Tells the component about the change; reached only when both the walk and the write
    // succeeded.
    c->onFieldsChanged();
    return okReply();
}

ConsoleReply Console::expect(std::string_view args, bool until) {
    const std::string name = until ? "until" : "expect";
    const std::string ref(nextToken(args));
    const std::string op(nextToken(args));
    if (ref.empty() || op.empty())
        return errorReply(name + ": give a reference, a comparison and a JSON value");
    double tol = 0.001;
    double limit = 0.0;
    // `expect` first tries all the text as one JSON value, so a string with spaces needs no
    // tolerance after it. If that fails, as with `5 0.1`, the text is split at the last blank into
    // value 5 and tolerance 0.1. `until` goes straight to the split, because its time limit is
    // required.
    std::optional<Json> expected = until ? std::nullopt : parseJson(args);
    if (!expected) {
        // The last word is the tolerance (expect) or the time limit (until).
        const std::size_t space = args.find_last_of(" \t");
        std::optional<double> number =
            space == std::string_view::npos ? std::nullopt : parseNumber(args.substr(space + 1));
        if (number) expected = parseJson(args.substr(0, space));
        if (!number || !expected)
            return errorReply(until ? "until: give <ref> <op> <json> <max-seconds>"
                                    : "expect: give <ref> <op> <json> [<tolerance>]");
        if (until && (*number < 0 || *number > kMaxStepSeconds))
            return errorReply(
                fmt::format("until: the time limit is from 0 to {} s", kMaxStepSeconds));
        (until ? limit : tol) = *number;
    }
    std::string error;
    double waited = 0.0;
    // `expect` makes one pass. `until` checks first and runs a frame afterwards, so a condition
    // that already holds costs no game time, and a limit of 0 means a single check.
    for (;;) {
        error.clear();
        std::optional<Json> actual = evaluate(ref, false, error);
        if (actual) {
            std::optional<bool> holds = compare(*actual, op, *expected, tol, error);
            if (!holds) return errorReply(fmt::format("{}: {}", name, error));
            if (*holds) return okReply(std::move(*actual));
            error = fmt::format("expected {} {} {}, got {}", ref, op, shortJson(*expected),
                                shortJson(*actual));
        }
        // A reference that does not resolve yet may resolve later while waiting.
        if (!until || waited >= limit - 1e-9)
            return errorReply(until ? fmt::format("until: not true after {} s: {}", limit, error)
                                    : error);
        // Waiting is counted in fixed frame times, not read from a clock. The 1e-9 in the test
        // above absorbs rounding: with frames of 1/60 s and a limit of 1, a sum that ends just
        // short of 1 after 60 frames does not buy a 61st.
        engine_.runFrame(frameSeconds_);
        waited += frameSeconds_;
    }
}

// Matches by exact name or by component, in the active scene first and then the persistent one. No
// match is a success with an empty list, so a script can test for absence; an unknown component
// type is an error.
ConsoleReply Console::find(std::string_view args) {
    args = trim(args);
    if (args.empty()) return errorReply("find: give a component type or name=<name>");
    std::function<bool(GameObject&)> match;
    if (args.substr(0, 5) == "name=") {
        const std::string name(args.substr(5));
        match = [name](GameObject& g) { return g.name() == name; };
    } else {
        const ComponentType* type = engine_.components().find(args);
        if (!type) return errorReply(fmt::format("find: no component type '{}'", args));
        match = [type](GameObject& g) { return g.getComponent(*type) != nullptr; };
    }
    Json paths = Json::array();
    for (Scene* s : {&engine_.scenes().activeScene(), &engine_.scenes().persistentScene()})
        s->forEachObject([&](GameObject& g) {
            if (match(g)) paths.push_back(g.path());
            return true;
        });
    return okReply(std::move(paths));
}

ConsoleReply Console::describe(std::string_view args) {
    const std::string_view name = trim(args);
    const ComponentType* type = engine_.components().find(name);
    if (!type) return errorReply(fmt::format("no component type '{}'", name));
    return okReply(describeType(*type));
}

ConsoleReply Console::dump(std::string_view args) {
    args = trim(args);
    std::string error;
    GameObject* g = SceneFile::findObject(args, error);
    if (!g) return errorReply("dump: " + error);
    Json out = Json::object();
    out["path"] = g->path();
    const Json object = SceneFile::objectToJson(*g, true);
    for (auto it = object.begin(); it != object.end(); ++it)
        out[it.key()] = *it;
    return okReply(std::move(out));
}

ConsoleReply Console::hash(std::string_view args) {
    if (!trim(args).empty()) return errorReply("hash takes no arguments");
    return okReply(hashToHex(hashLoadedScenes(engine_.scenes())));
}

ConsoleReply Console::prefs(std::string_view args) {
    const std::string_view action = nextToken(args);
    const std::string key(nextToken(args));
    // Checked ahead of the action, so an unknown action without a key gets this usage text too.
    if (key.empty()) return errorReply("prefs: get <key> | set <key> <json> | delete <key>");
    Prefs& store = Prefs::current();
    if (action == "get") {
        std::optional<Json> v = store.value(key);
        // A key that is not set answers null rather than an error.
        return okReply(v ? *v : Json(nullptr));
    }
    // A change that could not be written stays for this run only: that is a failure.
    auto stored = [&](std::string_view what) {
        if (store.saveError().empty()) return okReply();
        return errorReply(fmt::format("prefs {}: kept for this run only, not saved: {}", what,
                                      store.saveError()));
    };
    if (action == "delete") {
        store.deleteKey(key);
        return stored("delete");
    }
    if (action == "set") {
        std::optional<Json> v = parseJson(args);
        if (!v) return errorReply("prefs set: give a key and a JSON value");
        // This test must come before the next one, as an unsigned number also counts as an integer
        // there. Read as a signed 64-bit value, 18446744073709551615 would be -1 and pass the
        // range check.
        if (v->is_number_unsigned()) {
            // Read as unsigned: a huge one must not wrap into range as a negative number.
            if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
                return errorReply("prefs set: the integer does not fit in 32 bits");
            store.setInt(key, v->get<int>());
        } else if (v->is_number_integer()) {
            if (v->get<std::int64_t>() < INT32_MIN || v->get<std::int64_t>() > INT32_MAX)
                return errorReply("prefs set: the integer does not fit in 32 bits");
            store.setInt(key, v->get<int>());
        } else if (v->is_number_float()) {
            // The store keeps floats, so a finite double such as 1e39 is refused, since it would
            // become infinite.
            if (!std::isfinite(static_cast<float>(v->get<double>())))
                return errorReply("prefs set: the number is outside the float range");
            store.setFloat(key, v->get<float>());
        } else if (v->is_string()) {
            store.setString(key, v->get<std::string>());
        } else {
            return errorReply("prefs set: a value is an integer, a number or a string");
        }
        return stored("set");
    }
    return errorReply(fmt::format("prefs: unknown action '{}' (get, set, delete)", action));
}

// Takes the lines out of the capture instead of copying them, so each `log` gives what was logged
// since the last one.
ConsoleReply Console::log() {
    Json lines = Json::array();
    for (const LogLine& l : capture_.take())
        lines.push_back(l.text);
    return okReply(std::move(lines));
}

ConsoleReply Console::time() {
    const Time& t = engine_.time();
    Json out = Json::object();
    out["time"] = t.timeExact();
    out["unscaledTime"] = t.unscaledTimeExact();
    out["frame"] = t.frameCount();
    out["timeScale"] = floatToJson(t.timeScale());
    out["scene"] = engine_.scenes().activeScene().name();
    return okReply(std::move(out));
}

// Runs a script line by line and stops at the first failed command. Returns 0 at the end of the
// file or on `quit`, 1 for a failed command and 2 when the file cannot be opened.
int Console::runScript(const std::string& file, std::ostream& out) {
    std::ifstream in(file);
    if (!in) {
        Log::error("script {} cannot be read", file);
        return 2;
    }
    std::string line;
    // The count goes up for blank and comment lines too, since `continue` still runs the
    // increment; the number in a failure message is therefore the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::optional<ConsoleReply> reply = execute(line);
        if (!reply) continue;
        // The reply is written before it is checked, so a failed command also appears in out; the
        // file and line go to standard error. Flushing each reply lets a reader of out follow
        // along.
        out << reply->line() << '\n' << std::flush;
        if (!reply->ok) {
            std::cerr << file << ":" << number << ": failed: " << trim(line) << "\n  "
                      << reply->error << std::endl;
            return 1;
        }
        if (quit_) return 0;
    }
    return 0;
}

// Unlike a script, a failed command does not end the session: its error is written as a reply and
// the next line is read. The exit code is 0 whether `quit` or the end of input ends it.
int Console::runInteractive(std::istream& in, std::ostream& out) {
    std::string line;
    // quit_ is tested first, so after `quit` the loop ends without waiting for another line.
    while (!quit_ && std::getline(in, line)) {
        std::optional<ConsoleReply> reply = execute(line);
        if (reply) out << reply->line() << '\n' << std::flush;
    }
    return 0;
}

// ---- physics and navigation queries ----------------------------------------------------------

} // namespace engine
