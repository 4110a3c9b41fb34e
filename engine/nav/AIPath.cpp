// The path-following agent: search requests delivered a frame later, corner following,
// turning, arrival and the movement hook.
#include "engine/nav/AIPath.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kCornerReached = 0.05f;    // metres: a corner this close counts as passed
constexpr float kDestinationMoved = 0.01f; // metres: a destination moved further is searched anew
constexpr float kViaReached = 0.25f;       // metres, across the ground: the via point is reached

float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

void AIPath::setDestination(const glm::vec3& p) {
    if (!hasDestination_ || glm::distance(p, destination_) > kDestinationMoved)
        arrivalSignalled_ = false;
    destination_ = p;
    hasDestination_ = true;
}

void AIPath::clearDestination() {
    hasDestination_ = false;
    via_.clear();
    searched_ = false;
    pending_ = false;
    path_ = {};
    reachedEndOfPath_ = false;
}

void AIPath::searchPath() {
    if (!hasDestination_) return;
    pending_ = true;
    requestFrame_ = Engine::get().time().frameCount();
    searchedDestination_ = destination_;
    searched_ = true;
    lastSearchTime_ = Engine::get().time().time();
}

void AIPath::walkVia(std::vector<glm::vec3> points) {
    via_ = std::move(points);
    searchPath();
}

void AIPath::teleport(const glm::vec3& p) {
    via_.clear();
    pending_ = false;
    path_ = {};
    corner_ = 0;
    reachedEndOfPath_ = false;
    velocity_ = glm::vec3(0.0f);
    if (NavAgentMotor* m = motor())
        m->placeBody(p);
    else
        transform().setPosition(p);
    simulatedPosition_ = position();
    fallSpeed_ = 0.0f;
}

glm::vec3 AIPath::position() const {
    if (NavAgentMotor* m = motor()) return m->bodyFeet();
    return transform().position();
}

glm::vec3 AIPath::steeringTarget() const {
    if (path_.found() && corner_ < path_.corners.size()) return path_.corners[corner_];
    return position();
}

float AIPath::remainingDistance() const {
    return path_.found() ? remaining_ : std::numeric_limits<float>::infinity();
}

bool AIPath::reachedDestination() const {
    return hasDestination_ && reachedEndOfPath_ &&
           glm::distance(simulatedPosition_, destination_) <= endReachedDistance + kCornerReached;
}

NavAgentMotor* AIPath::motor() const {
    return gameObject().getComponent<NavAgentMotor>();
}

void AIPath::start() {
    simulatedPosition_ = position();
}

void AIPath::update() {
    deliverPendingPath();
    requestIfDue();
    advance(Engine::get().time().deltaTime());
}

void AIPath::deliverPendingPath() {
    if (!pending_ || Engine::get().time().frameCount() <= requestFrame_) return;
    pending_ = false;
    const NavGraph* graph = NavGraph::active();
    NavPath found = graph ? searchFromFeet(*graph) : NavPath{};
    if (!found.found()) {
        // No way from here: the agent stands until a later search finds one.
        path_ = {};
        reachedEndOfPath_ = false;
        return;
    }
    path_ = std::move(found);
    corner_ = std::min<std::size_t>(1, path_.corners.size() - 1);
    reachedEndOfPath_ = false;
    // A path that leads away from where it stands is a new arrival to come.
    if (path_.length() > endReachedDistance) arrivalSignalled_ = false;
    onPathComplete(path_);
}

NavPath AIPath::searchFromFeet(const NavGraph& graph) {
    if (!via_.empty()) {
        // Leg by leg: each via point from the one before, then the destination from the last.
        NavPath whole = graph.findPath(position(), via_.front());
        bool walkable = whole.status == NavPathStatus::Complete;
        for (std::size_t i = 0; walkable && i < via_.size(); ++i) {
            const glm::vec3& to = i + 1 < via_.size() ? via_[i + 1] : searchedDestination_;
            const NavPath leg = graph.findPath(via_[i], to);
            const bool last = i + 1 == via_.size();
            walkable = last ? leg.found() : leg.status == NavPathStatus::Complete;
            if (!walkable) break;
            whole.corners.insert(whole.corners.end(), leg.corners.begin() + 1, leg.corners.end());
            if (last) whole.status = leg.status;
        }
        if (walkable) return whole;
        via_.clear();
    }
    return graph.findPath(position(), searchedDestination_);
}

void AIPath::requestIfDue() {
    if (!canSearch || !hasDestination_ || pending_) return;
    const float now = Engine::get().time().time();
    const bool moved = glm::distance(destination_, searchedDestination_) > kDestinationMoved;
    const bool periodic = repathRate > 0.0f && now - lastSearchTime_ >= repathRate;
    if (!searched_ || moved || periodic) searchPath();
}

void AIPath::advance(float dt) {
    // Each step starts from where the body is, so a move made by other code (a reset, a
    // ragdoll) is kept rather than pulled back.
    simulatedPosition_ = position();
    const glm::vec3 feet = simulatedPosition_;
    const glm::quat rotation = transform().rotation();
    // A body moved by a motor stands on the floor itself, while the path's corners lie on the
    // navmesh a little above it: it has reached a corner once it stands over it.
    const bool onFloor = motor() != nullptr;
    auto apart = [onFloor](const glm::vec3& a, const glm::vec3& b) {
        return onFloor ? glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z))
                       : glm::distance(a, b);
    };
    if (path_.found()) {
        // Corners already passed, then where the next step takes the agent.
        const auto& corners = path_.corners;
        while (corner_ + 1 < corners.size() && apart(feet, corners[corner_]) < kCornerReached)
            ++corner_;
        glm::vec3 next = feet;
        glm::quat nextRotation = rotation;
        if (canMove && !isStopped && !reachedEndOfPath_ && dt > 0.0f) {
            float budget = maxSpeed * dt;
            std::size_t c = corner_;
            while (budget > 0.0f) {
                const float d = glm::distance(next, corners[c]);
                if (d > budget) {
                    next += (corners[c] - next) * (budget / d);
                    break;
                }
                next = corners[c];
                budget -= d;
                if (c + 1 >= corners.size()) break;
                ++c;
            }
            const glm::vec3 flat{next.x - feet.x, 0.0f, next.z - feet.z};
            if (enableRotation && glm::length(flat) > 1e-5f) {
                const float current = yawOf(rotation * kForward);
                const float turn = std::clamp(deltaAngle(current, yawOf(flat)), -rotationSpeed * dt,
                                              rotationSpeed * dt);
                nextRotation = eulerToQuat({0.0f, current + turn, 0.0f});
            }
        }
        // The hook leaves simulatedPosition_ where it put the agent (or where a subclass set it).
        if (canMove) finalizeMovement(next, nextRotation);
        const glm::vec3 at = simulatedPosition_;
        if (!via_.empty() && glm::distance(glm::vec2(at.x, at.z),
                                           glm::vec2(via_.front().x, via_.front().z)) < kViaReached)
            via_.erase(via_.begin());
        while (corner_ + 1 < corners.size() && apart(at, corners[corner_]) < kCornerReached)
            ++corner_;
        remaining_ = apart(at, corners[corner_]);
        for (std::size_t i = corner_ + 1; i < corners.size(); ++i)
            remaining_ += glm::distance(corners[i - 1], corners[i]);
        if (!reachedEndOfPath_ && remaining_ <= endReachedDistance) {
            reachedEndOfPath_ = true;
            if (!arrivalSignalled_) {
                arrivalSignalled_ = true;
                onTargetReached();
            }
        }
    } else if (canMove) {
        // No path: it stands where it is (and falls, with a motor).
        finalizeMovement(feet, rotation);
    }
    velocity_ = dt > 0.0f ? (simulatedPosition_ - feet) / dt : glm::vec3(0.0f);
}

void AIPath::finalizeMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation) {
    applyMovement(nextPosition, nextRotation);
}

void AIPath::applyMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation) {
    NavAgentMotor* m = motor();
    if (!m) {
        transform().setPositionAndRotation(nextPosition, nextRotation);
        simulatedPosition_ = nextPosition;
        return;
    }
    // The controller climbs steps by itself; height comes from gravity, not from the path.
    const float dt = Engine::get().time().deltaTime();
    if (m->bodyGrounded()) fallSpeed_ = 0.0f;
    fallSpeed_ += gravity * dt;
    glm::vec3 displacement = nextPosition - m->bodyFeet();
    displacement.y = fallSpeed_ * dt;
    m->moveBody(displacement);
    transform().setRotation(nextRotation);
    simulatedPosition_ = m->bodyFeet();
}

void AIPath::describe(Describe<AIPath>& d) {
    d.field(ENGINE_MEMBER(canMove)).doc("follows its path; off, it stays put and searches go on");
    d.field(ENGINE_MEMBER(canSearch))
        .doc("searches again when the destination changes and every repathRate");
    d.field(ENGINE_MEMBER(isStopped)).doc("halts on its path without dropping it");
    d.field(ENGINE_MEMBER(maxSpeed))
        .unit("m/s")
        .range(0, std::nullopt)
        .doc("walking speed along the path");
    d.field(ENGINE_MEMBER(rotationSpeed))
        .unit("degrees/s")
        .range(0, std::nullopt)
        .doc("turning speed about the vertical");
    d.field(ENGINE_MEMBER(endReachedDistance))
        .unit("m")
        .range(0, std::nullopt)
        .doc("this close to the destination counts as arrived");
    d.field(ENGINE_MEMBER(repathRate))
        .unit("s")
        .range(0, std::nullopt)
        .doc("time between automatic searches; 0 searches only on a change");
    d.field(ENGINE_MEMBER(gravity))
        .unit("m/s2")
        .doc("vertical acceleration when a motor moves the body");
    d.field(ENGINE_MEMBER(enableRotation)).doc("turns towards where it walks");
    // Written through setDestination, so a new destination starts a search.
    d.property(ENGINE_MEMBER(destination), &AIPath::setDestination)
        .state()
        .unit("m")
        .doc("where it is going, world space");
    d.readOnly(ENGINE_MEMBER(hasDestination)).doc("a destination has been given and not cleared");
    d.readOnly(ENGINE_MEMBER(position)).unit("m").doc("the feet, world space");
    d.readOnly(ENGINE_MEMBER(steeringTarget))
        .unit("m")
        .doc("the next corner of the path; the feet without one");
    // -1 rather than infinity without a path: the console prints plain numbers.
    d.readOnly("remainingDistance",
               [](const AIPath& a) { return a.path_.found() ? a.remaining_ : -1.0f; })
        .unit("m")
        .doc("left to walk along the path; -1 without one");
    d.readOnly(ENGINE_MEMBER(reachedEndOfPath))
        .doc("stands at the end of its path (which may fall short of the destination)");
    d.readOnly(ENGINE_MEMBER(pathPending)).doc("a search has been asked for and not come back");
    d.readOnly(ENGINE_MEMBER(hasPath)).doc("holds a path it found");
    d.method(ENGINE_MEMBER(setDestination));
    d.method(ENGINE_MEMBER(searchPath)).doc("asks for a path now; it comes on a later frame");
    d.method(ENGINE_MEMBER(cancelCurrentPathRequest))
        .doc("forgets a search that has not come back");
    d.method(ENGINE_MEMBER(stop)).doc("halts, keeping its path");
    d.method(ENGINE_MEMBER(resume)).doc("walks on after stop");
    d.method(ENGINE_MEMBER(teleport)).doc("puts it at a position at once and drops its path");
    d.readOnly("viaPoints", [](const AIPath& a) {
         return static_cast<int>(a.via_.size());
     }).doc("via points still to walk through before the path goes on");
}

} // namespace engine
