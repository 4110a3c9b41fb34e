// AIPath: the path-following agent that characters derive from. Give it a destination; it
// asks the active NavGraph for a path (delivered on a later frame, like an asynchronous
// search), walks the path's corners at maximumSpeed while turning at rotationSpeed, and tells
// its subclass through three hooks:
//   onPathComplete(path)  - a new path has been taken; never called when no path came back
//   onTargetReached()     - the feet came within endReachedDistance of the destination, once
//                           per arrival (a new destination arms it again)
//   finalizeMovement(p,r) - applies the step's next position and rotation; override to apply
//                           nothing or something else, and call applyMovement for the default
// With a NavAgentMotor on the same object (the character controller) the agent moves through
// it, with gravity, and its height follows the floor rather than the path: corners count as
// passed, and the remaining distance is measured, across the ground. Without one it sets the
// transform directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class NavGraph;

// What moves an agent's body with collisions (the character controller implements it).
class NavAgentMotor {
public:
    virtual ~NavAgentMotor() = default;
    // Moves the body by `displacement` (world metres) and slides along what it meets.
    virtual void moveBody(const glm::vec3& displacement) = 0;
    // Whether the body stood on something after its last move.
    virtual bool bodyGrounded() const = 0;
    // The bottom of the body, world metres.
    virtual glm::vec3 bodyFeet() const = 0;
    // Puts the body's feet at `feet` at once, through whatever lies between (a teleport).
    // By default a move there, which stops at what it meets.
    virtual void placeBody(const glm::vec3& feet) { moveBody(feet - bodyFeet()); }
};

class AIPath : public Behaviour {
    ENGINE_COMPONENT(AIPath, Behaviour)
public:
    // ---- settings
    bool canMove = true;             // follows its path; off: stays put (searches go on)
    bool canSearch = true;           // searches automatically (destination changes, repathRate)
    bool isStopped = false;          // halts on its path without dropping it
    float maxSpeed = 1.0f;           // metres per second
    float rotationSpeed = 360.0f;    // degrees per second, about the vertical axis
    float endReachedDistance = 0.2f; // metres from the destination that count as arrived
    float repathRate = 0.5f;         // seconds between automatic searches (0: only on change)
    float gravity = -9.81f;          // metres per second squared, with a motor only
    bool enableRotation = true;      // turns towards where it walks

    // ---- destination and searching
    void setDestination(const glm::vec3& p);
    void clearDestination();
    bool hasDestination() const { return hasDestination_; }
    const glm::vec3& destination() const { return destination_; }
    // Asks for a path to the destination now; it comes on a later frame.
    void searchPath();
    // Forgets a search that has not come back; its onPathComplete never comes.
    void cancelCurrentPathRequest() { pending_ = false; }
    bool pathPending() const { return pending_; }
    // Halts where it is, keeping its path and searching on; resume() walks on.
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    // Puts the agent at `p` at once and drops its path and its via points.
    void teleport(const glm::vec3& p);
    // Makes every path go through `points` in order, each until the feet reach it: a way round
    // something the graph does not know of (an open door leaf across the path). Searches at
    // once. When a point cannot be walked to, or nothing leads on from the last, the points are
    // dropped and the search is made from the feet.
    void walkVia(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& via() const { return via_; }

    // ---- state
    glm::vec3 position() const; // the feet, world metres
    glm::vec3 simulatedPosition() const { return simulatedPosition_; }
    void setSimulatedPosition(const glm::vec3& p) { simulatedPosition_ = p; }
    glm::vec3 steeringTarget() const; // the next corner; the feet without a path
    float remainingDistance() const;  // metres along the path; infinity without one
    bool hasPath() const { return path_.found(); }
    const NavPath& path() const { return path_; }
    bool reachedEndOfPath() const { return reachedEndOfPath_; }
    // The feet are within endReachedDistance of the destination itself (not only of the end
    // of a partial path).
    bool reachedDestination() const;
    glm::vec3 velocity() const { return velocity_; } // metres per second, last step

    static void describe(Describe<AIPath>& d);

protected:
    virtual void onPathComplete(const NavPath& path) { (void)path; }
    virtual void onTargetReached() {}
    virtual void finalizeMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation);
    // The default movement: through the motor with gravity, or straight to the transform.
    void applyMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation);

    void start() override;
    void update() override;

private:
    void deliverPendingPath();
    NavPath searchFromFeet(const NavGraph& graph);
    void requestIfDue();
    void advance(float dt);
    NavAgentMotor* motor() const;

    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    std::vector<glm::vec3> via_; // still to walk through, the next first
    glm::vec3 searchedDestination_{0.0f};
    bool pending_ = false;
    std::int64_t requestFrame_ = 0;
    float lastSearchTime_ = -1e9f;
    NavPath path_;
    std::size_t corner_ = 0; // index of the steering target in path_.corners
    bool reachedEndOfPath_ = false;
    bool arrivalSignalled_ = false;
    bool searched_ = false; // a search was asked for the current destination
    float remaining_ = 0.0f;
    glm::vec3 simulatedPosition_{0.0f};
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
};

} // namespace engine
