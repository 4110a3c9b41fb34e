// VorhaskBehaviour: the butcher's decisions, perception, movement rules, doors, voice, attacks,
// knock-outs and the watchdog that keeps him from standing stuck.
#include "characters/VorhaskBehaviour.h"

#include "characters/FastHide.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/EstadoJuego.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "puzzles/PositionsController.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"
#include "ui/UI_Canvas.h"
#include "world/ContainerBehaviour.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Dif = EstadoJuego::Dificultad;
using S = VorhaskBehaviour::VorhaskState;
using A = VorhaskBehaviour::VorhaskAnimation;

// Runs the butcher as a state machine stepped by a timed routine: a decision checks sight, may
// change the state, sets the speed, probes for doors and ends in the watchdog. Moving states are
// mostly entered in two steps: a destination is requested with a pending state, and the
// path-complete hook applies that state. Arrivals, noises, shots, delayed calls and clip events
// act on the same state_ between decisions, so many methods test it first. After awake he stays
// inert until ResetVorhask.
constexpr int kBoneLayer = 16;
constexpr int kPlayerLayer = 8;
// Bounds the list of noises kept for the debug view; the oldest is dropped first.
constexpr std::size_t kNoisesShown = 6;

// A value the enum table does not know gives "?", so the log lines always have a name to print.
const std::string& nameOf(S s) {
    static const std::string unknown = "?";
    const std::string* n = enumInfo(static_cast<S*>(nullptr)).nameOf(static_cast<std::int32_t>(s));
    return n ? *n : unknown;
}

// The angle between two directions is at most `degrees`; true when either has no length.
bool withinAngle(const glm::vec3& a, const glm::vec3& b, float degrees) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return true;
    // Rounding can push the cosine of two parallel vectors just past 1, where acos gives NaN and
    // the comparison would come out false.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c)) <= degrees;
}

// Callers test the result, so he acts silently where there is no manager.
engine::AudioManager* audio() {
    return engine::AudioManager::current();
}

} // namespace

// ---------------------------------------------------------------- shared mechanics

float VorhaskBehaviour::GetDistanceBetween(const glm::vec3& f, const glm::vec3& t) {
    // A height difference over 1.5 m adds 5 m to the straight distance, so a player 3 m right
    // above him measures 8 and is out of reach for the close-range tests. Below that height is
    // ignored: 1 m up and 1 m across measures 1.
    if (std::abs(f.y - t.y) > 1.5f) return glm::distance(f, t) + 5.0f;
    return glm::distance(glm::vec2(f.x, f.z), glm::vec2(t.x, t.z));
}

// With no active graph there is no way anywhere, and TryToSetTargetPosition takes its fallback.
bool VorhaskBehaviour::IsWay(const glm::vec3& from, const glm::vec3& to) {
    const engine::NavGraph* graph = engine::NavGraph::active();
    return graph && graph->isWay(from, to);
}

// The zero vector stands for "no graph" or "no point found", so a caller has to test for it before
// using the result as a place.
glm::vec3 VorhaskBehaviour::GetNearestPointToTarget(const glm::vec3& p) {
    const engine::NavGraph* graph = engine::NavGraph::active();
    if (!graph) return glm::vec3(0.0f);
    return graph->nearestWalkablePoint(p).value_or(glm::vec3(0.0f));
}

// The word becomes the front part of a cue name in OnStep: "agua" gives "water", then
// "water_footstep". A tag not listed counts as wood.
std::string VorhaskBehaviour::SurfaceOfTag(const std::string& tag) {
    if (tag == "agua") return "water";
    if (tag == "Escalera") return "stairs";
    if (tag == "brick") return "brick";
    if (tag == "grass") return "grass";
    return "wood";
}

float VorhaskBehaviour::Now() const {
    return engine::gameTime().time();
}

// Without a game state object the level is Dificil, with that level's speeds and scare boost.
int VorhaskBehaviour::difficulty() const {
    const EstadoJuego* o = EstadoJuego::estadoJuego.get();
    return static_cast<int>(o ? o->dificultad : Dif::Dificil);
}

Jugador* VorhaskBehaviour::player() const {
    return jugadorBehaviour.get();
}

// ---------------------------------------------------------------- creation and lifecycle

void VorhaskBehaviour::awake() {
    // Other components reach him through this reference; the garage trigger reads it in its start.
    instance = engine::Ref<VorhaskBehaviour>(this);
    // Puts the last sighting 20 s into the past until ResetVorhask replaces it with the current
    // time.
    lastTimeSeenPlayer = -20.0f;
    // Sampled once here, unlike the speed rules, which ask for the difficulty at each decision.
    ghostMode = difficulty() == static_cast<int>(Dif::Fantasma);
    controller_ =
        engine::Ref<engine::CharacterController>(getComponent<engine::CharacterController>());
    jugadorBehaviour = engine::Ref<Jugador>(Jugador::find());
    if (!anim) anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    // Records the pose RestoreFromDead puts the bones back into, so it has to run while they still
    // stand in it, before a knock-out can move them. The same pass makes them kinematic.
    UpdateRagDollInfo();
    SetPlayerCollisionWithBones(false);
    // His own capsule never meets his bones.
    if (engine::CharacterController* cc = controller_.get())
        for (const RagDollItem& bone : ragdollJoints)
            if (engine::Rigidbody* rb = bone.rb.get())
                if (auto* c = rb->gameObject().getComponent<engine::Collider>())
                    engine::Physics::ignoreCollision(*cc, *c, true);
    canMove = false; // inert until the first reset
}

std::vector<std::string> VorhaskBehaviour::validate() const {
    std::vector<std::string> problems;
    if (!eyesTrans) problems.push_back("eyesTrans is not set: he cannot see");
    if (layersToCheckifSeePlayer == 0) problems.push_back("layersToCheckifSeePlayer is empty");
    if (layersToCheckDoors == 0) problems.push_back("layersToCheckDoors is empty");
    return problems;
}

// The agent is updated here, while the decisions run on their own timer in DoingIA.
void VorhaskBehaviour::update() {
    AIPath::update();
    if (debugView) drawDebug();
}

// The old loop must be gone first, or two would decide side by side. ResetVorhask stops it just
// before, and for a waking butcher knockOut has done so.
void VorhaskBehaviour::startDecisions() {
    decisions_ = startRoutine(DoingIA());
}

// Ends the decision loop, a door being opened, a running attack and the knock-out timer, and drops
// the delayed calls that end the standing states. The caller has to start something new afterwards
// or leave him inert.
void VorhaskBehaviour::stopEverything() {
    stopAllRoutines();
    cancelInvoke();
    // The boost's end was one of the calls cancelled: without this he would wake up boosted.
    speedBoostEnabled = false;
    // The routines that would clear these flags have just been stopped. A stale openingDoor would
    // keep the watchdog off and make him ignore closed doors until the next state change.
    knockOutRunning_ = false;
    openingDoor = false;
}

engine::Routine VorhaskBehaviour::DoingIA() {
    co_await engine::wait(0.25f);
    for (;;) {
        IA();
        // The lower bound keeps a period of zero or less from reaching the wait.
        co_await engine::wait(std::max(timeEachIAUpdate, 0.01f));
    }
}

// Puts him back to work from whatever state he is in, an attack or a knock-out included. Routines
// and delayed calls are stopped before the fields are cleared, so that none of them can write to
// the fresh state, and the decisions start last.
void VorhaskBehaviour::ResetVorhask() {
    if (state_ == S::DEAD) {
        // This already stands him somewhere; the start place chosen below replaces that position
        // when there is one.
        RestoreFromDead();
        if (engine::Animator* a = anim.get()) a->setEnabled(true);
    }
    stopEverything();
    engine::tween::kill(transform());
    lastDoor = nullptr;
    sawPlayerHiding = false;
    speedBoostEnabled = false;
    needChange = false;
    if (PositionsController* registry = PositionsController::instance.get()) {
        if (engine::Transform* start = registry->GetRandomAvailableComunPosition().get())
            teleport(start->position());
        else
            engine::Log::warning("the butcher has no start place (no canStartVorhask centre)");
    }
    clearDestination();
    canMove = true;
    isStopped = false;
    // Starting the clock now means he does not count the player as newly noticed for 10 s: a
    // sighting in that time leads to a chase or an attack without the scare.
    lastTimeSeenPlayer = Now();
    nextState = S::NONE;
    // SetAnimation drops a request for the kind already recorded, so without this an idle recorded
    // earlier would not be played again.
    animState = A::NONE;
    // Written directly, because ChangeState returns at once from ATTACK and DEAD and the change to
    // IDLE would be lost.
    state_ = S::NONE;
    watching_ = false;
    ChangeState(S::IDLE);
    startDecisions();
}

// NONE makes AddNoise and TryToSetTargetPosition turn requests away, and with the loop stopped no
// decision follows. ResetVorhask undoes all of it.
void VorhaskBehaviour::BlockVorhask() {
    stopEverything();
    state_ = S::NONE;
    canMove = false;
}

// ---------------------------------------------------------------- one decision

void VorhaskBehaviour::IA() {
    // These states are not left by a decision: a reset ends an attack, a reset or the wake-up
    // routine ends a knock-out, and a delayed call ends the other two.
    if (state_ == S::ATTACK || state_ == S::DEAD || state_ == S::ATTACK_POLICE ||
        state_ == S::ATTACK_SCIENTIST)
        return;
    notSeeenElapsedTime = Now() - lastTimeSeenPlayer;
    CanSeeAnyTarget();
    // A fresh sighting, from a state that is neither the scare nor the chase; a target in sight
    // during a chase is dealt with further down.
    if (canSeeTarget && targetTransform && state_ != S::SEEN_TARGET &&
        state_ != S::FOLLOWING_TARGET) {
        last_seen_elapsed_time = notSeeenElapsedTime;
        // the tense hit: the player newly seen close by
        if (currentTargetType == VorhaskTarget::PLAYER && state_ != S::SEEN_TARGET &&
            distanceToTarget < 8.0f) {
            if (engine::AudioManager* a = audio()) {
                if (last_seen_elapsed_time > 25.0f)
                    a->playCue("tensehit_multipleshot");
                else if (last_seen_elapsed_time > 10.0f)
                    a->playCue("tensehit_oneshot");
            }
        }
        // Noticed means that he stands within 70 degrees of where the target faces and that the
        // recorded last sighting is over 10 s old. Then the scare may come first; otherwise he
        // chases or strikes straight away.
        const bool noticed = IsInTargetsFOV() && Now() - lastTimeSeenPlayer > 10.0f;
        if (noticed) {
            // On Extrema the scare is kept for distances between 4 and 7 m. At 8 m he therefore
            // runs at once on Extrema but stops for the scare on the other levels, and at 4.5 m it
            // is the other way round.
            if (difficulty() == static_cast<int>(Dif::Extrema))
                ChangeState(distanceToTarget > 4.0f && distanceToTarget < 7.0f
                                ? S::SEEN_TARGET
                                : S::FOLLOWING_TARGET);
            else
                ChangeState(distanceToTarget >= 5.0f ? S::SEEN_TARGET : S::FOLLOWING_TARGET);
        } else if (distanceToTarget > 1.5f) {
            ChangeState(S::FOLLOWING_TARGET);
        } else {
            AttackTarget();
        }
    }
    // Comes after the choice of state, so that an animation selected above already sets the speed
    // of this decision.
    UpdateSpeed();
    CheckDoorInFront();
    // A state entered above is acted on in the same decision: a chase begun just now gets its
    // destination here, and under 1.5 m with the target in sight it turns into an attack.
    if (state_ == S::FOLLOWING_TARGET && targetTransform) {
        if (canSeeTarget) {
            if (distanceToTarget < 1.5f)
                AttackTarget();
            else
                TryToSetTargetPosition(targetTransform->position(), S::FOLLOWING_TARGET);
        } else {
            const float grace = engine::random().range(0.5f, 2.0f);
            if (Now() - lastTimeSeenPlayer > grace) {
                targetPosition = targetTransform->position();
                TryToSetTargetPosition(targetPosition, S::FOLLOWING_LAST_SEEN_POSITION);
            } else {
                TryToSetTargetPosition(targetTransform->position(), S::FOLLOWING_TARGET);
            }
        }
    }
    // Close to the noise he walks to: the un-stick step looks at him a second later.
    if (state_ == S::FOLLOWING_LAST_HEARD_POSITION &&
        GetDistanceBetween(position(), targetPosition) < 1.0f &&
        !isInvoking("UnStuckFollowingNoisePosition"))
        invoke("UnStuckFollowingNoisePosition", 1.0f, [this] { UnStuckFollowingNoisePosition(); });
    // Runs last, so that it judges the state and the destination this decision has settled on.
    watchdog();
}

// ---------------------------------------------------------------- sight

bool VorhaskBehaviour::seeCandidate(const engine::Transform& eyes, const std::string& tag) {
    const engine::Transform* mine = eyesTrans.get();
    if (!mine) return false;
    const glm::vec3 from = mine->position();
    const glm::vec3 to = eyes.position() - 0.3f * eyes.up();
    const glm::vec3 dir = to - from;
    if (glm::length(dir) < 1e-5f) return false;
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask{static_cast<std::uint32_t>(layersToCheckifSeePlayer)};
    const auto hit = engine::Physics::raycast(from, dir, distanceToSeePlayer, filter);
    if (debugView)
        engine::DebugLines::add(from,
                                hit ? hit->point : from + glm::normalize(dir) * distanceToSeePlayer,
                                hit && hit->collider->gameObject().compareTag(tag)
                                    ? engine::Color{1, 0.2f, 0.2f, 1}
                                    : engine::Color{0.6f, 0.6f, 0.6f, 1});
    // The first thing the ray meets must carry the target's tag: a wall in between, or nothing
    // within distanceToSeePlayer, means not seen.
    if (!hit || !hit->collider->gameObject().compareTag(tag)) return false;
    // Within 2.5 m facing does not matter, so he also sees a target behind his back. The distance
    // is the one from the previous decision, since CanSeeAnyTarget renews it after this test.
    return IsInFOV(eyes) || distanceToTarget < 2.5f;
}

void VorhaskBehaviour::CanSeeAnyTarget() {
    bool seen = false;
    // In ghost mode no candidate is tested, so canSeeTarget stays false and the decisions start
    // neither a chase nor an attack.
    if (!ghostMode) {
        const PlayerMovement* movement = PlayerMovement::instance.get();
        const engine::Transform* eyes = movement ? movement->eyesTrans.get() : nullptr;
        if (eyes && seeCandidate(*eyes, "Jugador")) {
            currentTargetType = VorhaskTarget::PLAYER;
            targetTransform = engine::Ref<engine::Transform>(&movement->transform());
            seen = true;
        }
    }
    // The scientist and the police officers are candidates once they come to the farm.
    canSeeTarget = seen;
    // The target is kept after it is lost from sight, so this distance goes on following its
    // present position, not the place where it was last seen.
    if (const engine::Transform* t = targetTransform.get())
        distanceToTarget = GetDistanceBetween(t->position(), position());
}

bool VorhaskBehaviour::IsInFOV(const engine::Transform& t) {
    // Idle or looking around, the direction of his eyes decides; in other states that of his body.
    // A limit of 90 degrees to each side makes the field the whole half-space in front. drawDebug
    // chooses its reference the same way and has to be changed along with this.
    const bool standing = state_ == S::IDLE || state_ == S::LOOKING_AROUND;
    const engine::Transform* ref = standing && eyesTrans ? eyesTrans.get() : &transform();
    isInFov = withinAngle(ref->forward(), t.position() - ref->position(), 90.0f);
    return isInFov;
}

// Tells whether he stands in the target's view, by angle alone; walls are not considered. With no
// target the answer is true, which leaves out the hit cue in AttackTarget.
bool VorhaskBehaviour::IsInTargetsFOV() const {
    const engine::Transform* t = targetTransform.get();
    if (!t) return true;
    return withinAngle(t->forward(), transform().position() - t->position(), 70.0f);
}

// ---------------------------------------------------------------- states

void VorhaskBehaviour::faceTowards(const glm::vec3& point) {
    const glm::vec3 d = point - transform().position();
    // For a point straight above or below he keeps his heading; atan2 of two zeros would turn him
    // to yaw 0.
    if (glm::length(glm::vec2(d.x, d.z)) < 1e-4f) return;
    // With x as the first argument, yaw 0 faces +z, and a point 1 m along +x gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    engine::tween::rotate(transform(), {0.0f, yaw, 0.0f}, 0.3f);
}

void VorhaskBehaviour::voice(const std::string& cue, float delay) {
    engine::AudioManager* a = audio();
    engine::Transform* eyes = eyesTrans.get();
    // The sound is attached to his eyes, so without them he has no voice.
    if (a && eyes) a->playCueAttached(cue, *eyes, 1.0f, delay);
}

float VorhaskBehaviour::currentStateLength() const {
    const engine::Animator* a = anim.get();
    const float length = a ? a->currentStateInfo().length : 0.0f;
    // No controller: a short pause stands in, so that the finishers still come.
    return length > 0.0f ? length : 1.0f;
}

// Enters a state: sets stopping, arrival radius and animation, and queues the delayed call that
// ends a standing state. ATTACK and DEAD cannot be left through here, so the code that ends them
// writes state_ itself. Asking for the current state again runs its entrance again.
void VorhaskBehaviour::ChangeState(VorhaskState desired) {
    if (state_ == S::ATTACK || state_ == S::DEAD) return;
    // A door routine still under way would go on to set animation and movement for the state being
    // left, so it is stopped first, even while it waits to close the door behind him.
    ResolveOpeningDoor();
    const S leaving = state_;
    if (engine::AudioManager* a = audio()) {
        // The chase cue is started only when it is not already playing, and it plays on when a
        // chase turns into a run to the last seen position. Leaving that state, or the one for a
        // heard noise, stops it unless the chase resumes.
        if (desired == S::FOLLOWING_TARGET && currentTargetType == VorhaskTarget::PLAYER) {
            if (!a->isCuePlaying("chase")) a->playCue("chase");
        } else if (leaving == S::FOLLOWING_LAST_SEEN_POSITION ||
                   leaving == S::FOLLOWING_LAST_HEARD_POSITION) {
            a->stopCue("chase");
        }
    }
    state_ = desired;
    // Ends a turn started by faceTowards, which would otherwise go on rotating him while the agent
    // steers.
    engine::tween::kill(transform());
    if (leaving != desired)
        engine::Log::info("butcher: {} -> {} at ({:.2f}, {:.2f}, {:.2f})", nameOf(leaving),
                          nameOf(desired), position().x, position().y, position().z);
    switch (desired) {
    case S::IDLE:
        isStopped = true;
        endReachedDistance = 0.3f;
        SetAnimation(A::IDLE, "", false);
        // Entering IDLE again while the call is pending must not queue a second one. The call
        // tests the state when it fires, because something else may have taken over by then.
        if (!isInvoking("FinishIdle"))
            invoke("FinishIdle", currentStateLength(), [this] {
                if (state_ != S::IDLE) return;
                // The odds are one half for the common zone picked from his position, a quarter
                // for a near room and a quarter for another common zone. StartRandomWay may still
                // override the choice.
                if (engine::random().value() > 0.5f)
                    StartRandomWay(placeType::COMUN_ZONE_TO_VORHASK);
                else
                    StartRandomWay(engine::random().value() > 0.5f ? placeType::ROOM_NEAR_VORHASK
                                                                   : placeType::COMUN_ZONES);
            });
        break;
    case S::LOOKING_AROUND:
        isStopped = true;
        endReachedDistance = engine::random().range(0.3f, 0.8f);
        SetAnimation(A::LOOKING, "", false);
        if (engine::random().value() > 0.5f) voice("vorhask_looking");
        if (!isInvoking("FinishLookingAround"))
            invoke("FinishLookingAround", currentStateLength(), [this] {
                if (state_ == S::LOOKING_AROUND) StartRandomWay(placeType::NEAR_PLAYER);
            });
        break;
    case S::SEEN_TARGET: {
        isStopped = true;
        SetAnimation(A::SCARE, "", false);
        const Jugador* j = player();
        const engine::Transform* feet = j ? j->feetPosition.get() : nullptr;
        if (feet) targetPosition = feet->position();
        // Restarts the clock, so that losing the player and seeing her again within 10 s leads to
        // a chase and not to another scare.
        lastTimeSeenPlayer = Now();
        if (j) faceTowards(j->transform().position());
        if (engine::AudioManager* a = audio()) a->stopAttached(transform());
        voice("vorhask_angry");
        // The scare ends here: with the target still in sight he starts the chase, otherwise he
        // runs to where the target is at this moment. If another state took over meanwhile, the
        // call does nothing.
        invoke("FinishSeenPlayer", currentStateLength(), [this] {
            if (state_ != S::SEEN_TARGET) return;
            if (canSeeTarget && targetTransform) {
                lastTimeSeenPlayer = Now();
                targetPosition = targetTransform->position();
                TryToSetTargetPosition(targetPosition, S::FOLLOWING_TARGET);
            } else {
                if (targetTransform) targetPosition = targetTransform->position();
                TryToSetTargetPosition(targetPosition, S::FOLLOWING_LAST_SEEN_POSITION);
            }
        });
        break;
    }
    // A running chase passes here again and again: each decision with the target in sight sets a
    // destination, and the completed path calls ChangeState.
    case S::FOLLOWING_TARGET:
        isStopped = false;
        endReachedDistance = 0.4f;
        SetAnimation(A::RUN, "", false);
        if (currentTargetType == VorhaskTarget::PLAYER) voice("vorhask_follow");
        break;
    case S::FOLLOWING_LAST_SEEN_POSITION:
        isStopped = false;
        endReachedDistance = 0.6f;
        SetAnimation(A::RUN, "", false);
        break;
    case S::FOLLOWING_LAST_HEARD_POSITION:
        isStopped = false;
        endReachedDistance = engine::random().range(0.4f, 0.8f);
        SetAnimation(A::RUN, "", false);
        break;
    case S::RANDOM_WAY:
        isStopped = false;
        endReachedDistance = engine::random().range(0.4f, 0.8f);
        SetAnimation(A::WALK, "", false);
        break;
    // Both attacks share this branch. The captured state tells the delayed call which one it
    // belongs to, and he wanders off only if he is still in it.
    case S::ATTACK_POLICE:
    case S::ATTACK_SCIENTIST:
        isStopped = true;
        SetAnimation(A::ATTACK, "", false);
        lastTimeSeenPlayer = Now();
        if (targetTransform) faceTowards(targetTransform->position());
        invoke(desired == S::ATTACK_POLICE ? "FinishPoliceAttack" : "FinishScientistAttack",
               currentStateLength(), [this, desired] {
                   if (state_ == desired) StartRandomWay(placeType::COMUN_ZONES);
               });
        break;
    default:
        break;
    }
}

// Requests a move together with the state that goes with it. When a way exists the state is only
// noted, and onPathComplete enters it, so he does not start to walk or run on the spot before the
// path is there.
void VorhaskBehaviour::TryToSetTargetPosition(glm::vec3 p, VorhaskState ds) {
    // NONE is what BlockVorhask leaves behind, and an attack is not to be interrupted; neither
    // takes a new errand.
    if (state_ == S::NONE || state_ == S::ATTACK) return;
    if (IsWay(position(), p)) {
        // A wander or a noise is a new errand: it must end in an arrival even when it leads to
        // the point where the last one ended (the agent tells an arrival once per destination,
        // and a place's marker a metre over the floor ends every wander there at the same spot).
        // The chase sets its destination at every decision and keeps its arrival.
        if (ds == S::RANDOM_WAY || ds == S::FOLLOWING_LAST_HEARD_POSITION) clearDestination();
        setDestination(p);
        nextState = ds;
        needChange = true;
        lastRandomWayFailed = false;
        return;
    }
    const glm::vec3 nearest = GetNearestPointToTarget(p);
    // With no walkable point to be found, even a chase is given up for IDLE.
    if (nearest == glm::vec3(0.0f)) {
        if (ds == S::RANDOM_WAY) lastRandomWayFailed = true;
        ChangeState(S::IDLE);
        return;
    }
    // The target stands where no way leads. A chase keeps its state and its earlier destination,
    // and a later decision asks again. SEEN_TARGET has to be left for IDLE, because the delayed
    // call that ends it comes only once.
    if (ds == S::FOLLOWING_TARGET || ds == S::FOLLOWING_LAST_SEEN_POSITION) {
        if (state_ == S::SEEN_TARGET) ChangeState(S::IDLE);
        return;
    }
    if (ds == S::RANDOM_WAY) lastRandomWayFailed = true;
    ChangeState(S::IDLE);
}

void VorhaskBehaviour::StartRandomWay(placeType kind) {
    // After a failed wander the kind asked for is ignored in favour of a common zone, until some
    // request finds a way and clears the flag.
    if (lastRandomWayFailed) kind = placeType::COMUN_ZONES;
    // Carrying the box goes before every kind of wander: he heads for the garage until the object
    // in his hand is deactivated.
    if (musicBoxInHand && musicBoxInHand->activeSelf() && musicBoxGaragePosition) {
        TryToSetTargetPosition(musicBoxGaragePosition->position(), S::RANDOM_WAY);
        return;
    }
    // NONE repeats the wander point chosen last.
    if (kind == placeType::NONE) {
        TryToSetTargetPosition(currentRandomPosition, S::RANDOM_WAY);
        return;
    }
    const PositionsController* registry = PositionsController::instance.get();
    if (!registry) {
        engine::Log::warning("the butcher has no PositionsController to wander with");
        lastRandomWayFailed = true;
        ChangeState(S::IDLE);
        return;
    }
    std::optional<PositionData> place;
    switch (kind) {
    case placeType::NEAR_PLAYER:
        place = registry->GetRoomNearPlayer();
        break;
    case placeType::ROOM_NEAR_VORHASK:
        place = registry->GetNearRoomTo(position());
        break;
    case placeType::COMUN_ZONES:
        place = registry->GetRandomComunZoneTo(position());
        break;
    case placeType::NEAR_NOISE:
        place = registry->GetNearRoomTo(lastNoisePosition);
        break;
    case placeType::COMUN_ZONE_TO_VORHASK:
        place = registry->GetComunZoneTo(position());
        break;
    default:
        break;
    }
    if (!place || place->points.empty()) {
        // The scene should always offer a place; without one he stands a while and asks again.
        lastRandomWayFailed = true;
        ChangeState(S::IDLE);
        return;
    }
    // Relies on the test for an empty list above: the size is the excluded upper bound, so three
    // points give index 0, 1 or 2.
    const int index = engine::random().range(0, static_cast<int>(place->points.size()));
    const engine::Transform* point = place->points[static_cast<std::size_t>(index)].get();
    // An empty reference in the list only costs him a pause in IDLE; it is not recorded as a
    // failed wander.
    if (!point) {
        ChangeState(S::IDLE);
        return;
    }
    // The marker itself need not lie on the walkable graph, so the nearest point that does is
    // stored and used.
    currentRandomPosition = GetNearestPointToTarget(point->position());
    TryToSetTargetPosition(currentRandomPosition, S::RANDOM_WAY);
}

// ---------------------------------------------------------------- agent hooks

void VorhaskBehaviour::onPathComplete(const engine::NavPath&) {
    // Lets one completion through for each request. A path worked out again to the same
    // destination must not run the entrance of the state a second time.
    if (!needChange) return;
    needChange = false;
    ChangeState(nextState);
}

// Decides what an arrival leads to: after a chase he wanders near the player, at a noise he
// searches a room close to it, at the last seen position he looks around, and a wander ends in a
// pause. UnStuckFollowingNoisePosition also calls this when he is near a noise without having
// arrived.
void VorhaskBehaviour::onTargetReached() {
    switch (state_) {
    case S::FOLLOWING_TARGET:
        StartRandomWay(placeType::NEAR_PLAYER);
        break;
    case S::FOLLOWING_LAST_HEARD_POSITION: {
        Jugador* j = player();
        if (currentTargetType != VorhaskTarget::PLAYER || !j) {
            StartRandomWay(placeType::NEAR_NOISE);
            break;
        }
        const PlayerMovement* m = PlayerMovement::instance.get();
        const bool crouching = m && !m->standup;
        // At a noise he strikes only a crouching player who is in sight and closer than 1.2 m; a
        // standing one is left to the sight rules of the next decision.
        if (crouching && distanceToTarget < 1.2f && !ghostMode && canSeeTarget)
            AttackTarget();
        else
            StartRandomWay(placeType::NEAR_NOISE);
        break;
    }
    case S::FOLLOWING_LAST_SEEN_POSITION:
        ChangeState(S::LOOKING_AROUND);
        break;
    case S::RANDOM_WAY:
        ChangeState(S::IDLE);
        break;
    default:
        break;
    }
}

void VorhaskBehaviour::finalizeMovement(const glm::vec3& nextPosition,
                                        const glm::quat& nextRotation) {
    if (state_ == S::DEAD) {
        // The ragdoll carries the body; the agent does not pull it back.
        setSimulatedPosition(transform().position());
        return;
    }
    applyMovement(nextPosition, nextRotation);
}

// The last contact wins, whatever was touched, and stays until the next one, so a footstep between
// contacts still has a surface.
void VorhaskBehaviour::onControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (hit.collider) lastSurface = SurfaceOfTag(hit.collider->gameObject().tag());
}

// ---------------------------------------------------------------- hearing

void VorhaskBehaviour::AddNoise(glm::vec3 n, float, std::string) {
    const Jugador* j = player();
    // Noises count only once the player has finished the entrance and while she is alive.
    if (!j || !j->entranceCompleted || j->muerto) return;
    // A noise does not draw him away from someone he is after by sight, and a knocked-out or
    // blocked butcher accepts none.
    if (state_ == S::SEEN_TARGET || state_ == S::FOLLOWING_TARGET ||
        state_ == S::FOLLOWING_LAST_SEEN_POSITION || state_ == S::DEAD || state_ == S::NONE)
        return;
    lastNoisePosition = n;
    ++noisesHeard;
    heardNoises_.push_back(n);
    if (heardNoises_.size() > kNoisesShown) heardNoises_.erase(heardNoises_.begin());
    // This method writes state_ itself and so bypasses the cleanup in ChangeState; the door
    // routine here and the turn below have to be ended by hand.
    ResolveOpeningDoor();
    engine::Random& r = engine::random();
    // Each test draws a new number. For a first noise that gives 30 percent laughter, 35 percent
    // the line for a heard noise (half of the remaining 70) and 35 percent silence. Already on his
    // way to a noise, he laughs at 30 percent or stays silent.
    if (state_ == S::FOLLOWING_LAST_HEARD_POSITION) {
        if (r.value() > 0.7f) voice("vorhask_laugh", 0.5f);
    } else if (r.value() > 0.7f) {
        voice("vorhask_laugh", 1.0f);
    } else if (r.value() > 0.5f) {
        voice("vorhask_hearNoise", 0.5f);
    }
    engine::tween::kill(transform());
    // No entrance is run for this state: he stands still until the path is ready and
    // onPathComplete sends him off.
    state_ = S::HEAR_NOISE;
    isStopped = true;
    targetPosition = n;
    TryToSetTargetPosition(lastNoisePosition, S::FOLLOWING_LAST_HEARD_POSITION);
}

// ---------------------------------------------------------------- speed and animation

void VorhaskBehaviour::UpdateSpeed() {
    const int dif = difficulty();
    const bool extrema = dif == static_cast<int>(Dif::Extrema);
    const bool dificil = dif == static_cast<int>(Dif::Dificil);
    // The boost outranks the rules below. With a characterSpeed of 2 it gives 6 on Extrema and 4.5
    // on Dificil.
    if (speedBoostEnabled && (extrema || dificil)) {
        maxSpeed = characterSpeed * (extrema ? 3.0f : 2.25f);
        return;
    }
    const Jugador* j = player();
    // On his way to a noise, with the player out of sight and far off, he moves at a fixed speed
    // that depends on neither characterSpeed nor the animation. A player 7 m away is far on
    // Extrema but not on the other levels.
    if (!canSeeTarget && state_ == S::FOLLOWING_LAST_HEARD_POSITION && j) {
        const float far = extrema ? 6.0f : 8.0f;
        if (GetDistanceBetween(j->transform().position(), position()) > far) {
            maxSpeed = extrema ? 5.0f : 3.0f;
            return;
        }
    }
    // With a characterSpeed of 2.2 he walks at 1, walks fast at 2.2 and runs at 4.4 on Extrema or
    // 3.3 on Dificil. Animations without travel leave maxSpeed as it was.
    switch (animState) {
    case A::WALK_FAST:
        maxSpeed = characterSpeed;
        break;
    case A::WALK:
        maxSpeed = characterSpeed / 2.2f;
        break;
    case A::RUN:
        maxSpeed = characterSpeed * (extrema ? 2.0f : dificil ? 1.5f : 1.0f);
        break;
    default:
        break;
    }
}

void VorhaskBehaviour::playState(const std::string& controllerState, float duration) {
    // A state the controller lacks is skipped and the present clip plays on; animState still
    // records what was asked for.
    if (engine::Animator* a = anim.get(); a && a->hasState(controllerState))
        a->crossFade(controllerState, duration);
}

void VorhaskBehaviour::SetAnimation(VorhaskAnimation kind, std::string name, bool force) {
    // Keeps a clip from being started over by a repeated request. Callers pass force when they
    // need a certain idle, or the clip back, whatever is recorded.
    if (!force && kind == animState) return;
    const int dif = difficulty();
    const bool facil = dif == static_cast<int>(Dif::Facil);
    const bool normal = dif == static_cast<int>(Dif::Normal);
    switch (kind) {
    case A::RUN:
        // On Facil and Normal he never runs: WALK_FAST is recorded instead, and UpdateSpeed
        // answers it with the plain characterSpeed.
        animState = facil || normal ? A::WALK_FAST : A::RUN;
        playState(facil ? "walk_slow" : "walk_fast", 0.1f);
        break;
    case A::IDLE:
        animState = A::IDLE;
        // The upper bound is excluded, so this picks idle1 or idle2; idle3 is the clip for looking
        // around.
        if (name.empty()) name = "idle" + std::to_string(engine::random().range(1, 3));
        playState(name, 0.3f);
        break;
    case A::WALK:
        animState = A::WALK;
        playState("walk", 0.1f);
        break;
    case A::ATTACK:
        animState = A::ATTACK;
        playState("attack", 0.2f);
        break;
    case A::LOOKING:
        animState = A::LOOKING;
        playState("idle3", 0.3f);
        break;
    case A::WALK_FAST:
        animState = A::WALK_FAST;
        if (normal) playState("walk_fast", 0.1f);
        if (facil) playState("walk_slow", 0.1f);
        break;
    case A::SCARE:
        animState = A::SCARE;
        playState("scare", 0.3f);
        // On Dificil and Extrema a scare brings a boost of 2 or 3 whole seconds. The time runs
        // from the start of the scare, so part of it passes while he still stands.
        if (dif == static_cast<int>(Dif::Dificil) || dif == static_cast<int>(Dif::Extrema)) {
            speedBoostEnabled = true;
            const float seconds = static_cast<float>(engine::random().range(2, 4));
            invoke("StopSpeedBoost", seconds, [this] { speedBoostEnabled = false; });
        }
        break;
    // Only recorded here, since OpeningDoor plays the clip itself.
    case A::OPENING:
        animState = A::OPENING;
        break;
    case A::NONE:
        animState = A::NONE;
        break;
    }
}

// ---------------------------------------------------------------- doors

void VorhaskBehaviour::CheckDoorInFront() {
    const glm::vec3 from = position() + glm::vec3(0.0f, 0.3f, 0.0f);
    glm::vec3 dir = steeringTarget() - position();
    // Kept level, so that a corner higher or lower than he is does not tilt the probe towards the
    // floor or the ceiling.
    dir.y = 0.0f;
    const float toCorner = glm::length(dir);
    if (toCorner < 1e-4f) return;
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask{static_cast<std::uint32_t>(layersToCheckDoors)};
    // Far enough ahead to see an open leaf before he walks into it, never past the corner he
    // steers for (a leaf beyond it is not in his way).
    const float reach = std::max(doorReach, std::min(openLeafReach, toCorner));
    const auto hit = engine::Physics::raycast(from, dir, reach, filter);
    if (!hit) return;
    ContainerBehaviour* door =
        hit->collider->gameObject().getComponentInParent<ContainerBehaviour>();
    // Only the first hit counts: anything but a door he is allowed to use ends the check, even
    // when a door stands behind it.
    if (!door || !door->interactableByEnemie || door->kind != containerType::DOOR) return;
    using CS = ContainerBehaviour::containerState;
    if (door->state == CS::OPENED) {
        // While he still has points to walk by, the way round is under way, and planning it again
        // at each decision would keep restarting it.
        if (via().empty()) WalkRoundOpenLeaf(*hit->collider, *door);
        return;
    }
    // The longer reach serves open leaves only; closed and locked doors wait until he is within
    // doorReach.
    if (hit->distance > doorReach) return;
    if (door->state == CS::CLOSED) {
        // The routine is already at work, and a second one would act on the door twice.
        if (openingDoor) return;
        // The door and the flag must both be set before the routine starts, because its quick
        // branch calls OnOpenDoorEvent straight away, and that does nothing without them.
        lastDoor = engine::Ref<ContainerBehaviour>(door);
        openingDoor = true;
        doorRoutine_ = startRoutine(OpeningDoor());
    } else if (door->state == CS::CLOSED_WITH_KEY) {
        engine::Log::info("butcher: the door '{}' is locked, he turns away",
                          door->gameObject().name());
        // A locked door ends the errand: from a chase he turns to a room near the player, from
        // anything else to a room near himself.
        StartRandomWay(state_ == S::FOLLOWING_TARGET ? placeType::NEAR_PLAYER
                                                     : placeType::ROOM_NEAR_VORHASK);
    }
}

// The walkable graph runs through where a leaf swings, so a path may lead straight through an
// open leaf (along the wall it stands out from). He goes round its free end instead, the end
// away from the hinge: to a point beyond it on his own side, then to one beyond it on the other
// side, each clear of the leaf by his body's width and a little more.
void VorhaskBehaviour::WalkRoundOpenLeaf(const engine::Collider& leaf,
                                         const ContainerBehaviour& door) {
    const engine::Transform* hingeTransform = door.trans.get();
    const glm::vec3 hinge3 =
        hingeTransform ? hingeTransform->position() : door.transform().position();
    const glm::vec2 hinge{hinge3.x, hinge3.z};
    const auto [low, high] = leaf.bounds();
    // Takes the corner of the bounds farthest from the hinge as the free end. With the hinge at
    // (0, 0) and bounds from (0, 0) to (1, 0.1), that is (1, 0.1).
    glm::vec2 freeEnd{low.x, low.z};
    for (const glm::vec2 corner : {glm::vec2(low.x, low.z), glm::vec2(low.x, high.z),
                                   glm::vec2(high.x, low.z), glm::vec2(high.x, high.z)}) {
        if (glm::distance(corner, hinge) > glm::distance(freeEnd, hinge)) freeEnd = corner;
    }
    // A free end on the hinge itself gives no direction, and normalizing it would divide by zero.
    if (glm::distance(freeEnd, hinge) < 1e-3f) return;
    const glm::vec2 along = glm::normalize(freeEnd - hinge);
    // A right angle to the leaf. The sign of his offset along it tells on which side he stands,
    // and so which of the two points has to come first.
    const glm::vec2 across{-along.y, along.x};
    const glm::vec2 feet{position().x, position().z};
    const float mySide = glm::dot(feet - hinge, across) >= 0.0f ? 1.0f : -1.0f;
    const engine::CharacterController* body = controller_.get();
    const float clearance = (body ? body->radius() : 0.4f) + leafClearance;
    // Example: hinge (0, 0), free end (1, 0), clearance 0.6, and he stands at z -0.5. Then beyond
    // is (1.6, 0), and he walks by (1.6, -0.6) first and (1.6, 0.6) after it.
    const glm::vec2 beyond = freeEnd + along * clearance;
    // The probe met the leaf on the way to the corner he steers for: that corner is across it.
    const glm::vec2 round[] = {beyond + across * (mySide * clearance),
                               beyond - across * (mySide * clearance)};
    std::vector<glm::vec3> points;
    for (const glm::vec2 p : round) {
        // A leaf whose end meets a wall or a piece of furniture leaves no way round: the
        // watchdog deals with that.
        const glm::vec3 walkable = GetNearestPointToTarget({p.x, position().y, p.y});
        // A point moved farther than leafClearance, or more than 1 m up or down, belongs to some
        // other spot or floor. One such point gives up the whole detour, since half of it would
        // not bring him round.
        if (walkable == glm::vec3(0.0f) ||
            glm::distance(glm::vec2(walkable.x, walkable.z), p) > leafClearance ||
            std::abs(walkable.y - position().y) > 1.0f)
            return;
        points.push_back(walkable);
    }
    ++leafDetours;
    // The scene's id names the door ("casa/puerta_dormitorio1/hoja"); a leaf made by code has
    // none.
    const engine::GameObject& leafObject = door.gameObject();
    engine::Log::info("butcher: the open leaf '{}' stands in his way; round it by ({:.2f}, "
                      "{:.2f}) and ({:.2f}, {:.2f})",
                      leafObject.id().empty() ? leafObject.name() : leafObject.id(), points[0].x,
                      points[0].z, points[1].x, points[1].z);
    walkVia(std::move(points));
    // The way round is longer than the way through: the watchdog measures progress anew.
    watching_ = false;
}

// Stops him, has the door opened and sends him on. If the recorded last sighting is under a second
// old he loses only 0.3 s; otherwise the opening clip plays in full, with a short idle on either
// side. ResolveOpeningDoor can end the routine at any of its waits.
engine::Routine VorhaskBehaviour::OpeningDoor() {
    isStopped = true;
    if (Now() - lastTimeSeenPlayer < 1.0f) {
        OnOpenDoorEvent();
        SetAnimation(A::IDLE, "idle1", true);
        co_await engine::wait(0.3f);
    } else {
        SetAnimation(A::IDLE, "idle1", true);
        co_await engine::wait(0.3f);
        playState("open", 0.3f);
        animState = A::OPENING;
        const bool hasOpenClip = anim && anim->hasState("open");
        co_await engine::wait(currentStateLength());
        // Without an opening clip no event opens the door: open it here.
        if (!hasOpenClip) OnOpenDoorEvent();
        SetAnimation(A::IDLE, "idle1", true);
        co_await engine::wait(0.3f);
    }
    isStopped = false;
    // From here the watchdog and the door probe work again, and a late clip event is ignored by
    // OnOpenDoorEvent instead of acting on the door a second time.
    openingDoor = false;
    const bool chasing = state_ == S::FOLLOWING_TARGET ||
                         state_ == S::FOLLOWING_LAST_SEEN_POSITION ||
                         state_ == S::FOLLOWING_LAST_HEARD_POSITION;
    // The idle replaced his moving clip without a change of state, so no entrance will bring it
    // back; it is forced here for the state he is in now.
    SetAnimation(chasing ? A::RUN : A::WALK, "", true);
    if (state_ == S::RANDOM_WAY) {
        // A change of state during this wait stops the routine, and the door then stays open.
        co_await engine::wait(1.3f);
        // He closes the door behind him while wandering.
        if (ContainerBehaviour* door = lastDoor.get()) door->accion_comun_con_enemigo(false, false);
    }
}

// Comes from the clip, or from OpeningDoor itself when it is in a hurry or has no clip. Without a
// door being opened it does nothing.
void VorhaskBehaviour::OnOpenDoorEvent() {
    if (!openingDoor) return;
    if (ContainerBehaviour* door = lastDoor.get()) door->accion_comun_con_enemigo(false, false);
}

// Gives up the door without touching it, so it stays as it is. With no routine running it merely
// clears the fields, which lets ChangeState and AddNoise call it without asking.
void VorhaskBehaviour::ResolveOpeningDoor() {
    if (doorRoutine_) stopRoutine(doorRoutine_);
    doorRoutine_ = {};
    lastDoor = nullptr;
    openingDoor = false;
}

// ---------------------------------------------------------------- footsteps and errands

void VorhaskBehaviour::OnStep() {
    // Before the first contact there is no surface yet; wood is also what an unlisted tag gives.
    if (lastSurface.empty()) lastSurface = "wood";
    if (engine::AudioManager* a = audio())
        a->playCueAt(lastSurface + "_footstep", position(), 1.0f);
}

void VorhaskBehaviour::OnTakeMusicBox() {
    // The active object in his hand is what marks him as carrying: StartRandomWay and the garage
    // trigger both test it.
    if (musicBoxInHand) musicBoxInHand->setActive(true);
}

void VorhaskBehaviour::OnPutMusicBoxInGarage() {
    // Also sets his wandering free again, which was bound to the garage while this was active.
    if (musicBoxInHand) musicBoxInHand->setActive(false);
    if (CustomMessage* m = CustomMessage::find()) m->ShowMessage("message_garage_opened", 8.0f);
    if (PuzzlesManager* p = PuzzlesManager::instance.get())
        p->OnCompletePuzzle(PUZZLE_TYPE::ACCESO_GARAJE);
}

void VorhaskBehaviour::ScientistEscaped() {
    if (state_ == S::FOLLOWING_TARGET || currentTargetType == VorhaskTarget::SCIENTIST)
        canSeeTarget = false;
}

// ---------------------------------------------------------------- attacks

void VorhaskBehaviour::AttackTarget() {
    if (state_ == S::ATTACK) return;
    if (currentTargetType != VorhaskTarget::PLAYER) {
        // The officers and the scientist come to the farm later; without them nothing happens.
        return;
    }
    state_ = S::ATTACK;
    engine::Log::info("butcher: attacks the player");
    Jugador* j = player();
    const PlayerMovement* m = PlayerMovement::instance.get();
    if (j && !j->isHidden && m && !m->canControl) return;
    if (engine::AudioManager* a = audio()) {
        a->stopCue("chase");
        // The hit sounds only when he strikes from outside the target's view.
        if (!IsInTargetsFOV()) a->playCue("tensehit_oneshot");
    }
    engine::tween::kill(transform());
    // Ends the decision loop as well, and Attacking neither leaves ATTACK nor restarts it; that is
    // left to ResetVorhask. The attack routine has to start after this call, which would stop it
    // too.
    stopEverything();
    startRoutine(Attacking());
}

engine::Routine VorhaskBehaviour::Attacking() {
    cancelInvoke();
    isStopped = true;
    if (Jugador* j = player()) {
        j->Morir(true);
        if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->esconderse, false);
        // Found in a hiding spot: dragged out to its front, and the spot is no longer hers.
        if (FastHide* spot = j->currentFastHidding.get()) {
            if (spot->isHiddenHere) spot->PullOut();
            spot->isHiddenHere = false;
            j->currentFastHidding = nullptr;
        }
        glm::vec3 at = j->transform().position();
        // Brought to his own height, so that lookAt turns him without tilting. The length test
        // below leaves out the case where both are at one point and there is no direction to look
        // in.
        at.y = transform().position().y;
        if (glm::length(at - transform().position()) > 1e-4f) transform().lookAt(at);
    }
    if (engine::Animator* a = anim.get(); a && a->hasState("attack")) a->play("attack");
    animState = A::ATTACK;
    // One second when no length is known; the fallback after the wait then lands the blow.
    const float length = currentStateLength();
    co_await engine::wait(length);
    // Without an attack clip no event lands the blow: land it here.
    if (!anim || !anim->hasState("attack")) OnHitPlayer();
    SetAnimation(A::IDLE, "idle1", true);
}

// Reached from the clip's event, or from Attacking when there is no such clip, so the blow does
// not depend on the animation.
void VorhaskBehaviour::OnHitPlayer() {
    if (currentTargetType == VorhaskTarget::PLAYER) {
        if (Jugador* j = player()) j->OnHitMoment();
    }
}

void VorhaskBehaviour::OnSawPlayerHidding() {
    sawPlayerHiding = true;
    // He saw where the player went: he searches the spot's front.
    const Jugador* j = player();
    // If the player is not hidden, or the spot has no front, only the flag is set and he keeps his
    // errand.
    const FastHide* spot = j && j->isHidden ? j->currentFastHidding.get() : nullptr;
    if (const engine::Transform* front = spot ? spot->enemiePositionToDiscover.get() : nullptr)
        TryToSetTargetPosition(front->position(), S::FOLLOWING_LAST_SEEN_POSITION);
}

void VorhaskBehaviour::OnEnterHiddenZone() {
    if (!ghostMode) AttackTarget();
}

// ---------------------------------------------------------------- knock-out

void VorhaskBehaviour::OnShoot(engine::Ref<engine::Transform> bone) {
    knockOut(bone.get(), true);
}

void VorhaskBehaviour::OnShootTranquilizer(engine::Ref<engine::Transform> bone) {
    knockOut(bone.get(), false);
}

// Both weapons end here and differ in length, push and voice. An attack cannot be interrupted. A
// hit on a body already down keeps the first sleepTime but starts it over: a second shot 50 s into
// 120 s makes him lie for 170 s in all.
void VorhaskBehaviour::knockOut(const engine::Transform* bone, bool shotgun) {
    if (state_ == S::ATTACK) return;
    if (state_ != S::DEAD) {
        sleepTime = shotgun ? 120.0f : 60.0f;
        if (CustomMessage* m = CustomMessage::find())
            m->ShowMessage("vorhask_wakeup_message", static_cast<int>(sleepTime), 8.0f);
    }
    if (engine::AudioManager* a = audio()) {
        a->stopCue("chase");
        a->stopAttached(transform());
        voice(shotgun ? "vk_die" : "vk_die_sleep");
    }
    engine::tween::kill(transform());
    isStopped = true;
    // Stops an earlier knock-out timer too, so it has to come before the new one is started at the
    // end.
    stopEverything();
    state_ = S::DEAD;
    engine::Log::info("butcher: knocked out for {:.0f} s", sleepTime);
    // Switched off so that the clips do not go on posing the bones against the physics;
    // RestoreFromDead and its callers switch both components on again.
    if (engine::Animator* a = anim.get()) a->setEnabled(false);
    if (engine::CharacterController* cc = controller_.get()) cc->setEnabled(false);
    glm::vec3 push(0.0f);
    // The push goes where the player looks. Without a player it stays zero and he simply drops.
    if (const PlayerMovement* m = PlayerMovement::instance.get()) {
        const engine::Transform* view = m->eyesTrans.get();
        const glm::vec3 f = view ? view->forward() : m->transform().forward();
        if (glm::length(f) > 1e-5f) push = glm::normalize(f);
    }
    for (RagDollItem& item : ragdollJoints) {
        engine::Rigidbody* rb = item.rb.get();
        if (!rb) continue;
        rb->setIsKinematic(false);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        // Only the bone that was hit is pushed, and a null bone means no push at all.
        // VelocityChange ignores mass, while an Impulse moves a heavy bone less than a light one.
        if (&rb->transform() == bone)
            rb->addForce(push * (shotgun ? 10.0f : 1.0f),
                         shotgun ? engine::ForceMode::VelocityChange : engine::ForceMode::Impulse);
    }
    SetPlayerCollisionWithBones(true);
    SetBlendShape(false);
    knockOutTimer_ = startRoutine(FinishRagDoll(sleepTime));
    knockOutRunning_ = true;
}

// Wakes him after the wait. The body is restored first, then the fields are cleared with state_
// set to NONE by hand, since ChangeState would refuse to leave DEAD. knockOut has stopped the old
// decision loop, so a new one is started.
engine::Routine VorhaskBehaviour::FinishRagDoll(float seconds) {
    co_await engine::wait(seconds);
    knockOutRunning_ = false;
    RestoreFromDead();
    lastDoor = nullptr;
    sawPlayerHiding = false;
    lastTimeSeenPlayer = Now();
    nextState = S::NONE;
    animState = A::NONE;
    state_ = S::NONE;
    // Comes after RestoreFromDead, so the clips take over from bones already back in their stored
    // pose.
    if (engine::Animator* a = anim.get()) a->setEnabled(true);
    canMove = true;
    clearDestination();
    ChangeState(S::IDLE);
    startDecisions();
}

void VorhaskBehaviour::RestoreFromDead() {
    if (engine::CharacterController* cc = controller_.get()) cc->setEnabled(true);
    SetBlendShape(true);
    // The place to stand up is tried in order: the floor under the first bone in the list, a free
    // start place, and failing both the position he has now.
    glm::vec3 standAt = transform().position();
    bool found = false;
    if (!ragdollJoints.empty())
        if (const engine::Rigidbody* first = ragdollJoints.front().rb.get()) {
            engine::QueryFilter filter;
            filter.layers = engine::LayerMask{static_cast<std::uint32_t>(layersToCheckDoors)};
            // Starts half a metre over the bone, which may lie partly in the floor; with a length
            // of 1.5 m the ray reaches 1 m below it.
            const glm::vec3 from = first->transform().position() + glm::vec3(0, 0.5f, 0);
            if (const auto hit = engine::Physics::raycast(from, {0, -1, 0}, 1.5f, filter)) {
                standAt = hit->point;
                found = true;
            }
        }
    if (!found)
        if (PositionsController* registry = PositionsController::instance.get())
            if (const engine::Transform* start =
                    registry->GetRandomAvailableComunPosition().get()) {
                standAt = start->position();
                found = true;
            }
    if (!found) engine::Log::warning("the butcher found no floor and no start place to stand on");
    for (RagDollItem& item : ragdollJoints) {
        engine::Rigidbody* rb = item.rb.get();
        if (!rb) continue;
        // Position and angles are relative to the parent, so the stored pose fits wherever he is
        // put afterwards.
        rb->transform().setLocalPosition(item.localpos);
        rb->transform().setLocalEulerAngles(item.localeuler);
        // Cleared before the bone turns kinematic, so that no speed from the fall is left for the
        // next knock-out.
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        rb->setIsKinematic(true);
    }
    teleport(standAt);
    SetPlayerCollisionWithBones(false);
    SetAnimation(A::IDLE, "idle1", true);
}

void VorhaskBehaviour::UpdateRagDollInfo() {
    for (RagDollItem& item : ragdollJoints) {
        engine::Rigidbody* rb = item.rb.get();
        if (!rb) continue;
        item.localeuler = rb->transform().localEulerAngles();
        item.localpos = rb->transform().localPosition();
        rb->setIsKinematic(true);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    }
}

void VorhaskBehaviour::SetPlayerCollisionWithBones(bool collision) {
    // The sense is reversed: true means that they collide, so ignoring is switched off. The
    // setting covers the two layers as a whole, not single bones.
    engine::Physics::ignoreLayerCollision(kBoneLayer, kPlayerLayer, !collision);
}

void VorhaskBehaviour::SetBlendShape(bool open) {
    // A weight of 100 closes the lids, 0 opens them; a mesh without shapes is left alone.
    if (engine::BlendShapes* b = eyesSkinned.get(); b && b->shapeCount() > 0)
        b->setWeight(0, open ? 0.0f : 100.0f);
}

// ---------------------------------------------------------------- the watchdog

bool VorhaskBehaviour::isMovingState() const {
    // HEAR_NOISE belongs here although he stands still in it: it waits for a path, and the
    // watchdog has to end it when none comes.
    return state_ == S::FOLLOWING_TARGET || state_ == S::FOLLOWING_LAST_SEEN_POSITION ||
           state_ == S::FOLLOWING_LAST_HEARD_POSITION || state_ == S::RANDOM_WAY ||
           state_ == S::HEAR_NOISE;
}

// Runs at the end of each decision. In a moving state he must come nearer to his destination
// every few seconds; a door he is opening counts as progress. When he does not, he is stuck (a
// door that will not open, a prop in the way, a destination off the walkable graph, a path that
// never came): he is put on the nearest walkable point and sent somewhere else.
void VorhaskBehaviour::watchdog() {
    // Standing and opening a door drop the measurement, so the time they take is not counted as
    // being stuck.
    if (!isMovingState() || openingDoor) {
        watching_ = false;
        return;
    }
    const float now = Now();
    // Without a destination his own position stands in. With no path either, the remaining
    // distance is 0 and cannot shrink, so he is moved on once stuckSeconds have passed.
    const glm::vec3 dest = hasDestination() ? destination() : position();
    // Along the path when there is one: on the stairs the straight line may not shrink.
    const float remaining = hasPath() ? remainingDistance() : glm::distance(position(), dest);
    // A destination more than 1 m from the watched one starts a new measurement. The comparison is
    // with the stored point, so a target drifting off in small steps gets there too.
    if (!watching_ || glm::distance(dest, watchedDestination_) > 1.0f) {
        // A new path is on its way (the way round a leaf, longer than the old one): measure
        // from it.
        if (pathPending()) return;
        watching_ = true;
        watchedDestination_ = dest;
        bestRemaining_ = remaining;
        progressTime_ = now;
        return;
    }
    // Only a gain of more than 0.25 m on the best value so far counts, so swaying on the spot is
    // not progress: from 5 m he must get below 4.75 m.
    if (remaining < bestRemaining_ - 0.25f) {
        bestRemaining_ = remaining;
        progressTime_ = now;
        return;
    }
    longestStuck = std::max(longestStuck, now - progressTime_);
    if (now - progressTime_ < stuckSeconds) return;
    ++stuckRecoveries;
    const glm::vec3 at = position();
    engine::Log::info("butcher: stuck in {} for {:.1f} s at ({:.2f}, {:.2f}, {:.2f}) on the way to "
                      "({:.2f}, {:.2f}, {:.2f}); recovery {}",
                      nameOf(state_), now - progressTime_, at.x, at.y, at.z, dest.x, dest.y, dest.z,
                      stuckRecoveries);
    watching_ = false;
    const glm::vec3 walkable = GetNearestPointToTarget(at);
    // Stuck again where the last recovery left him: something the walkable graph does not know
    // of stands across his path (an open door leaf between him and the doorway), and every new
    // path leads the same way. He is put past it, further along the path he had.
    const bool again =
        now - lastRecoveryTime_ < unblockWindow && glm::distance(at, lastRecoveryAt_) < 1.0f;
    // Stored after the comparison above, which needs the place and time of the previous recovery.
    lastRecoveryAt_ = at;
    lastRecoveryTime_ = now;
    if (again && hasPath()) {
        ++unblocks;
        teleport(pointAlongPath(unblockDistance));
        engine::Log::info("butcher: put past what blocks him, at ({:.2f}, {:.2f}, {:.2f})",
                          position().x, position().y, position().z);
    } else if (walkable != glm::vec3(0.0f) && glm::distance(walkable, at) > 0.05f) {
        teleport(walkable);
    }
    // A state still waiting for the abandoned path must not be entered when that path completes
    // late; the new wander sets the flag for itself.
    needChange = false;
    // Off to another place; lastRandomWayFailed makes the wander pick a common zone.
    lastRandomWayFailed = true;
    // Written at once, without waiting for the new path: if a chase state stayed on until then,
    // the next decision could replace the new destination with the target's position.
    state_ = S::RANDOM_WAY;
    StartRandomWay(placeType::COMUN_ZONES);
}

glm::vec3 VorhaskBehaviour::pointAlongPath(float metres) const {
    const std::vector<glm::vec3>& corners = path().corners;
    glm::vec3 from = position();
    // From his feet to the corner he steers for, then on along the corners after it.
    std::size_t next = 0;
    const glm::vec3 target = steeringTarget();
    // If no corner matches the one he steers for, this runs to the end of the list and his own
    // position is returned.
    while (next < corners.size() && glm::distance(corners[next], target) > 1e-3f)
        ++next;
    // Example on a straight line: corners at 1 m and 4 m, 2.5 m asked for. The first leg uses up 1
    // m, and the remaining 1.5 m is half of the second leg, which gives the point at 2.5 m.
    for (; next < corners.size(); ++next) {
        const float leg = glm::distance(from, corners[next]);
        if (leg >= metres && leg > 0.0f) return from + (corners[next] - from) * (metres / leg);
        metres -= leg;
        from = corners[next];
    }
    // A path shorter than the distance asked for ends at its last corner.
    return from;
}

void VorhaskBehaviour::UnStuckFollowingNoisePosition() {
    // He reached the noise without the agent's arrival (the noise lay off the graph, or just
    // within the arrival radius of a corner): look around as if he had arrived.
    if (state_ != S::FOLLOWING_LAST_HEARD_POSITION) return;
    if (GetDistanceBetween(position(), targetPosition) >= 1.0f) return;
    onTargetReached();
}

// ---------------------------------------------------------------- debug view

void VorhaskBehaviour::drawDebug() const {
    if (!engine::DebugLines::active()) return;
    using engine::Color;
    const glm::vec3 feet = position();
    const engine::Transform* eyes = eyesTrans.get();
    const glm::vec3 head = eyes ? eyes->position() : feet + glm::vec3(0, 1.8f, 0);
    // the state as a coloured post over his head
    Color c{0.3f, 0.9f, 0.3f, 1};
    if (state_ == S::FOLLOWING_TARGET || state_ == S::SEEN_TARGET || state_ == S::ATTACK)
        c = {1, 0.1f, 0.1f, 1};
    else if (state_ == S::FOLLOWING_LAST_HEARD_POSITION || state_ == S::HEAR_NOISE)
        c = {1, 0.8f, 0.1f, 1};
    else if (state_ == S::FOLLOWING_LAST_SEEN_POSITION)
        c = {1, 0.5f, 0.1f, 1};
    else if (state_ == S::DEAD)
        c = {0.5f, 0.5f, 1, 1};
    engine::DebugLines::add(head, head + glm::vec3(0, 0.6f, 0), c);
    // the sight cone: the half-space in front, drawn as a fan of the sight distance
    const engine::Transform& ref =
        (state_ == S::IDLE || state_ == S::LOOKING_AROUND) && eyes ? *eyes : transform();
    const glm::vec3 f = ref.forward();
    const float yaw = std::atan2(f.x, f.z);
    // Five lines at -90, -45, 0, 45 and 90 degrees from his heading; the outer two mark the limit
    // that IsInFOV applies.
    for (int i = -2; i <= 2; ++i) {
        const float a = yaw + static_cast<float>(i) * glm::radians(45.0f);
        engine::DebugLines::add(head,
                                head + distanceToSeePlayer * glm::vec3(std::sin(a), 0, std::cos(a)),
                                Color{0.9f, 0.9f, 0.2f, 0.6f});
    }
    // heard noises: small crosses
    for (const glm::vec3& n : heardNoises_) {
        engine::DebugLines::add(n - glm::vec3(0.3f, 0, 0), n + glm::vec3(0.3f, 0, 0),
                                Color{1, 0.6f, 0, 1});
        engine::DebugLines::add(n - glm::vec3(0, 0, 0.3f), n + glm::vec3(0, 0, 0.3f),
                                Color{1, 0.6f, 0, 1});
        engine::DebugLines::add(n, n + glm::vec3(0, 1, 0), Color{1, 0.6f, 0, 1});
    }
    // the path
    if (hasPath()) {
        glm::vec3 prev = feet;
        for (const glm::vec3& corner : path().corners) {
            // Raised by 0.1 m to keep the line clear of the floor it runs along.
            engine::DebugLines::add(prev + glm::vec3(0, 0.1f, 0), corner + glm::vec3(0, 0.1f, 0),
                                    Color{0.2f, 0.6f, 1, 1});
            prev = corner;
        }
    }
}

// ---------------------------------------------------------------- description

void VorhaskBehaviour::describe(engine::Describe<VorhaskBehaviour>& d) {
    d.doc("the butcher: patrols, hears, sees, chases, opens doors, catches, is knocked out");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(ragdollJoints)).doc("his ragdoll bones, tagged Hueso, on layer 16");
    d.field(ENGINE_MEMBER(anim)).doc("plays his states (idle1, walk, walk_fast, attack, open...)");
    d.field(ENGINE_MEMBER(eyesTrans)).doc("his eyes: origin of the sight rays and of his voice");
    d.field(ENGINE_MEMBER(eyesSkinned)).doc("carries the eyelid blend shape, index 0");
    d.field(ENGINE_MEMBER(musicBoxGaragePosition)).doc("where he carries the music box");
    d.field(ENGINE_MEMBER(musicBoxInHand)).doc("the music box in his hand; active: he carries it");
    d.field(ENGINE_MEMBER(layersToCheckifSeePlayer)).doc("bits of the layers the sight rays hit");
    d.field(ENGINE_MEMBER(layersToCheckDoors))
        .doc("bits of the layers the door probe and the floor probe hit");
    d.field(ENGINE_MEMBER(distanceToSeePlayer))
        .unit("m")
        .range(0, 100)
        .doc("length of a sight ray");
    d.field(ENGINE_MEMBER(timeEachIAUpdate))
        .unit("s")
        .range(0.01, 5)
        .doc("period of his decisions");
    d.field(ENGINE_MEMBER(characterSpeed)).unit("m/s").range(0, 20).doc("base of his speeds");
    // knockOut writes 120 or 60 here whenever a new knock-out begins.
    d.field(ENGINE_MEMBER(sleepTime)).unit("s").range(0, 600).doc("length of a knock-out");
    d.field(ENGINE_MEMBER(stuckSeconds))
        .unit("s")
        .range(0.5, 30)
        .doc("seconds without progress before the watchdog moves him on");
    // A property and not a field, so that reading and writing go through the two accessors.
    d.property("state", &VorhaskBehaviour::state, &VorhaskBehaviour::setState).doc("his state now");
    // The entries marked state() hold what he works out while running.
    d.field(ENGINE_MEMBER(nextState)).state().doc("the state to enter once the path is ready");
    d.field(ENGINE_MEMBER(needChange)).state().doc("a state change waits for the path");
    d.field(ENGINE_MEMBER(animState)).state().doc("the last animation asked for");
    d.field(ENGINE_MEMBER(currentTargetType)).state().doc("the kind of his target");
    d.field(ENGINE_MEMBER(targetTransform)).state().doc("his target, once he has seen one");
    d.field(ENGINE_MEMBER(canSeeTarget)).state().doc("he saw the target at the last decision");
    d.field(ENGINE_MEMBER(distanceToTarget)).state().unit("m").doc("distance rule to the target");
    d.field(ENGINE_MEMBER(targetPosition)).state().doc("where the target or noise was");
    d.field(ENGINE_MEMBER(lastTimeSeenPlayer)).state().unit("s").doc("when a target was last seen");
    d.field(ENGINE_MEMBER(notSeeenElapsedTime)).state().unit("s").doc("time since then");
    d.field(ENGINE_MEMBER(last_seen_elapsed_time))
        .state()
        .unit("s")
        .doc("that time at the decision of a new sighting");
    d.field(ENGINE_MEMBER(lastNoisePosition)).state().doc("the last noise he accepted");
    d.field(ENGINE_MEMBER(currentRandomPosition)).state().doc("the last wander point");
    d.field(ENGINE_MEMBER(lastRandomWayFailed)).state().doc("the last wander found no way");
    d.field(ENGINE_MEMBER(lastDoor)).state().doc("the door he is opening");
    d.field(ENGINE_MEMBER(openingDoor)).state().doc("the door routine runs");
    d.field(ENGINE_MEMBER(ghostMode)).state().doc("Fantasma: he never catches the player");
    d.field(ENGINE_MEMBER(speedBoostEnabled)).state().doc("the short boost after a scare");
    d.field(ENGINE_MEMBER(sawPlayerHiding)).state().doc("he saw the player hide");
    d.field(ENGINE_MEMBER(isInFov)).state().doc("the last field-of-view test");
    d.field(ENGINE_MEMBER(jugadorBehaviour)).state().doc("the player, found at creation");
    d.field(ENGINE_MEMBER(lastSurface)).state().doc("the surface word of his footsteps");
    d.field(ENGINE_MEMBER(noisesHeard)).state().doc("noises accepted since the scene began");
    d.field(ENGINE_MEMBER(stuckRecoveries)).state().doc("the watchdog's recoveries so far");
    d.field(ENGINE_MEMBER(unblocks))
        .state()
        .doc("recoveries that put him past what blocked him twice in the same place");
    d.field(ENGINE_MEMBER(leafDetours)).state().doc("open door leaves he walked round so far");
    d.field(ENGINE_MEMBER(longestStuck))
        .state()
        .unit("s")
        .doc("the longest time without progress in a moving state");
    d.field(ENGINE_MEMBER(debugView)).state().doc("draws his state, sight, noises and path");
    d.method(ENGINE_MEMBER(ResetVorhask)).doc("puts him back to work at a start place");
    d.method(ENGINE_MEMBER(AddNoise)).doc("a noise at a point (loudness and name are unused)");
    d.method(ENGINE_MEMBER(OnTakeMusicBox)).doc("he picks up the music box");
    d.method(ENGINE_MEMBER(OnPutMusicBoxInGarage)).doc("he puts it down in the garage");
    d.method(ENGINE_MEMBER(ScientistEscaped)).doc("the scientist got away");
    d.method(ENGINE_MEMBER(BlockVorhask)).doc("stops him for good: no decisions, no movement");
    d.method(ENGINE_MEMBER(OnSawPlayerHidding)).doc("he saw the player hide");
    d.method(ENGINE_MEMBER(OnEnterHiddenZone)).doc("attacks unless in ghost mode");
    d.method(ENGINE_MEMBER(AttackTarget)).doc("attacks his current target");
    d.method<void(engine::Ref<engine::Transform>)>(ENGINE_MEMBER(OnShoot))
        .doc("a shotgun hit on a bone: knocked out for 120 s");
    d.method<void(engine::Ref<engine::Transform>)>(ENGINE_MEMBER(OnShootTranquilizer))
        .doc("a dart in a bone: knocked out for 60 s");
    // This one and the two after it are called from clips; OpeningDoor and Attacking call the
    // other two themselves where the clip is missing.
    d.method(ENGINE_MEMBER(OnStep)).doc("clip event: a footstep on the surface under him");
    d.method(ENGINE_MEMBER(OnOpenDoorEvent)).doc("clip event: the door in front opens");
    d.method(ENGINE_MEMBER(OnHitPlayer)).doc("clip event: the blow lands on his target");
    d.method(ENGINE_MEMBER(IA)).doc("one decision now");
    d.method(ENGINE_MEMBER(ToggleDebugView)).doc("switches the debug view");
}

} // namespace game
