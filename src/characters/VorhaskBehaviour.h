// VorhaskBehaviour: the butcher. A path-following agent that patrols the rooms the player has
// opened, hears the noises of the house, sees the player, roars, chases, opens doors, catches the
// player and can be knocked out by the shotgun or the dart. He decides five times a second (the
// decision loop), not every frame; the agent walks the path at the speed his rules set, and its
// path-ready and arrival hooks move his state machine on. A watchdog in the decision loop makes
// sure he never stands stuck on his way somewhere.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/nav/AIPath.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "player/Disparable.h"
#include "player/RagDollItem.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class BlendShapes;
class CharacterController;
} // namespace engine

namespace game {

class ContainerBehaviour;
class Jugador;

class VorhaskBehaviour : public engine::AIPath, public engine::PhysicsCallbacks, public Disparable {
    ENGINE_COMPONENT(VorhaskBehaviour, engine::AIPath)
public:
    ENGINE_NESTED_ENUM(VorhaskState, NONE, IDLE, LOOKING_AROUND, SEEN_TARGET, FOLLOWING_TARGET,
                       GO_TO_HIDE, FOLLOWING_LAST_SEEN_POSITION, FOLLOWING_LAST_HEARD_POSITION,
                       RANDOM_WAY, ATTACK, HEAR_NOISE, DEAD, ATTACK_POLICE, ATTACK_SCIENTIST)
    ENGINE_NESTED_ENUM(VorhaskAnimation, NONE, IDLE, RUN, WALK, ATTACK, OPENING, LOOKING, WALK_FAST,
                       SCARE)
    ENGINE_NESTED_ENUM(VorhaskTarget, PLAYER, POLICE, SCIENTIST)
    ENGINE_NESTED_ENUM(placeType, NONE, NEAR_PLAYER, ROOM_NEAR_VORHASK, COMUN_ZONES, NEAR_NOISE,
                       COMUN_ZONE_TO_VORHASK)

    static inline engine::Ref<VorhaskBehaviour> instance;

    // ---- set in the scene
    std::vector<RagDollItem> ragdollJoints;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> eyesTrans;
    engine::Ref<engine::BlendShapes> eyesSkinned;
    engine::Ref<engine::Transform> musicBoxGaragePosition;
    engine::Ref<engine::GameObject> musicBoxInHand;
    int layersToCheckifSeePlayer = 0; // layer bits
    int layersToCheckDoors = 0;       // layer bits; also the floor probe of a restore
    float distanceToSeePlayer = 10.0f;
    float timeEachIAUpdate = 0.2f;
    float characterSpeed = 2.0f;
    float sleepTime = 40.0f;
    // Seconds without progress towards a destination, in a moving state, before the watchdog
    // steps in.
    float stuckSeconds = 3.0f;
    // Stuck twice at the same place within `unblockWindow` seconds, he is put `unblockDistance`
    // metres further along his path.
    static constexpr float unblockWindow = 30.0f;
    static constexpr float unblockDistance = 1.5f;
    // The door probe: a closed door this near is opened; an open leaf up to openLeafReach ahead,
    // between him and the corner he steers for, is walked round, leafClearance metres wider
    // than his body.
    static constexpr float doorReach = 0.5f;
    static constexpr float openLeafReach = 1.5f;
    static constexpr float leafClearance = 0.3f;

    // ---- run-time state
    VorhaskState nextState = VorhaskState::NONE;
    bool needChange = false;
    VorhaskAnimation animState = VorhaskAnimation::NONE;
    VorhaskTarget currentTargetType = VorhaskTarget::PLAYER;
    engine::Ref<engine::Transform> targetTransform;
    bool canSeeTarget = false;
    float distanceToTarget = 0.0f;
    glm::vec3 targetPosition{0.0f};
    float lastTimeSeenPlayer = -20.0f;
    float notSeeenElapsedTime = 0.0f;
    float last_seen_elapsed_time = 0.0f;
    glm::vec3 lastNoisePosition{0.0f};
    glm::vec3 currentRandomPosition{0.0f};
    bool lastRandomWayFailed = false;
    engine::Ref<ContainerBehaviour> lastDoor;
    bool openingDoor = false;
    bool ghostMode = true;
    bool speedBoostEnabled = false;
    bool sawPlayerHiding = false;
    bool isInFov = false;
    engine::Ref<Jugador> jugadorBehaviour;
    std::string lastSurface;
    int noisesHeard = 0;       // accepted noises since the scene began
    int stuckRecoveries = 0;   // the watchdog's recoveries since the scene began
    int unblocks = 0;          // of those, the ones that put him past a block
    int leafDetours = 0;       // open door leaves he walked round
    float longestStuck = 0.0f; // the longest time without progress in a moving state, seconds
    bool debugView = false;    // draws his state, sight, noises and path

    VorhaskState state() const { return state_; }
    void setState(VorhaskState s) { state_ = s; }

    // ---- told by others
    void ResetVorhask();
    void AddNoise(glm::vec3 n, float dist, std::string noiseName);
    void OnTakeMusicBox();
    void OnPutMusicBoxInGarage();
    void ScientistEscaped();
    void BlockVorhask();
    bool IsInFOV(const engine::Transform& t);
    void OnSawPlayerHidding();
    void OnEnterHiddenZone();
    void AttackTarget();
    // The shotgun and the dart reach him through any of his bones (tagged "Hueso").
    void OnShoot(engine::Transform& bone) override { knockOut(&bone, true); }
    void OnShootTranquilizer(engine::Transform& bone) override { knockOut(&bone, false); }
    // The same, for the console and bound events.
    void OnShoot(engine::Ref<engine::Transform> bone);
    void OnShootTranquilizer(engine::Ref<engine::Transform> bone);
    void ToggleDebugView() { debugView = !debugView; }

    // ---- clip events
    void OnStep();
    void OnOpenDoorEvent();
    void OnHitPlayer();

    // ---- shared character mechanics
    // Heights more than 1.5 m apart: the 3D distance plus 5 m; otherwise the horizontal distance.
    static float GetDistanceBetween(const glm::vec3& f, const glm::vec3& t);
    static bool IsWay(const glm::vec3& from, const glm::vec3& to);
    // The nearest walkable point of the graph, or zero for none.
    static glm::vec3 GetNearestPointToTarget(const glm::vec3& p);
    static std::string SurfaceOfTag(const std::string& tag);

    // ---- his decisions, public for the console and the tests
    void IA();
    void ChangeState(VorhaskState desired);
    void TryToSetTargetPosition(glm::vec3 p, VorhaskState ds);
    void StartRandomWay(placeType kind);
    void SetAnimation(VorhaskAnimation kind, std::string name, bool force);
    void UpdateSpeed();
    void CheckDoorInFront();
    void WalkRoundOpenLeaf(const engine::Collider& leaf, const ContainerBehaviour& door);
    void ResolveOpeningDoor();
    bool IsInTargetsFOV() const;
    void UpdateRagDollInfo();
    void SetPlayerCollisionWithBones(bool collision);
    void SetBlendShape(bool open);
    void RestoreFromDead();
    // The watchdog's step: see the .cpp.
    void UnStuckFollowingNoisePosition();
    float Now() const;

    static void describe(engine::Describe<VorhaskBehaviour>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
    void update() override;
    void onPathComplete(const engine::NavPath& path) override;
    void onTargetReached() override;
    void finalizeMovement(const glm::vec3& nextPosition, const glm::quat& nextRotation) override;
    void onControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    engine::Routine DoingIA();
    engine::Routine OpeningDoor();
    engine::Routine Attacking();
    engine::Routine FinishRagDoll(float seconds);
    void CanSeeAnyTarget();
    bool seeCandidate(const engine::Transform& eyes, const std::string& tag);
    void knockOut(const engine::Transform* bone, bool shotgun);
    void startDecisions();
    void stopEverything();
    void voice(const std::string& cue, float delay = 0.0f);
    void playState(const std::string& controllerState, float duration);
    float currentStateLength() const;
    void faceTowards(const glm::vec3& point);
    bool isMovingState() const;
    void watchdog();
    // The point that far along his path from his feet (its end when it is shorter).
    glm::vec3 pointAlongPath(float metres) const;
    void drawDebug() const;
    int difficulty() const;
    Jugador* player() const;

    VorhaskState state_ = VorhaskState::NONE;
    engine::Ref<engine::CharacterController> controller_;
    engine::RoutineHandle decisions_;
    engine::RoutineHandle doorRoutine_;
    engine::RoutineHandle knockOutTimer_;
    bool knockOutRunning_ = false;
    // Watchdog: the best remaining distance seen for the current destination and since when.
    glm::vec3 watchedDestination_{0.0f};
    float bestRemaining_ = 0.0f;
    float progressTime_ = 0.0f;
    bool watching_ = false;
    // Where and when the last recovery found him: stuck there again, he is put past the block.
    glm::vec3 lastRecoveryAt_{0.0f};
    float lastRecoveryTime_ = -1000.0f;
    std::vector<glm::vec3> heardNoises_; // the last few, for the debug view
};

} // namespace game
