// Jugador: the player's life in a game. It places the player at the start, hands control over
// after the intro, is told when the player is caught (by the butcher, the pig or the bathtub),
// counts the night that costs, wakes the player in a free room or ends the game, and runs the
// scripted moves during which control is taken away. `muerto` guards every hand-back of control:
// a routine that ends after a capture leaves control off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/RespawnRoom.h"
#include "player/DieReason.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Camera;
class PlayableDirector;
} // namespace engine

namespace game {

class FastHide;
class Parpadeo;
class PlayerRagDoll;

class Jugador : public engine::Behaviour {
    ENGINE_COMPONENT(Jugador, engine::Behaviour)
public:
    // The scene's player (the single Jugador of the active scene), or null.
    static Jugador* find();
    // The player that woke last; find() answers from it without walking the scene.
    static inline engine::Ref<Jugador> awakePlayer;

    std::vector<RespawnRoom> spawnRooms;                 // where the player may wake up
    engine::Ref<engine::Transform> startTransform;       // start of a new game
    engine::Ref<engine::Transform> windowEndTransform;   // camera at the window entrance's end
    engine::Ref<engine::Transform> windowStartTransform; // camera at its start
    bool isHidden = false;                               // inside a hiding place
    engine::Ref<FastHide> currentFastHidding;            // last spot stood at, or none
    engine::Ref<engine::Camera> cam;                     // the player's camera
    engine::Ref<engine::Animator> camara_animator;       // first child: the camera
    bool muerto = false;                                 // caught and not awake, or lost
    bool gravedad = false;                               // scene switch: constant fall
    float gravedad_fuerza = 9.0f;                        // m/s while `gravedad`
    engine::Ref<Parpadeo> parpadeo;                      // eyelid; found at creation
    engine::Ref<engine::AudioSource> audioSource;        // used by the dog zone
    engine::Ref<PlayerRagDoll> ragdoll;                  // the falling body
    engine::Ref<engine::Transform> feetPosition;         // read by the butcher
    bool entranceCompleted = false;
    bool graneroCompleted = false;
    bool bunkerCompleted = false;
    bool labCompleted = false;
    engine::Ref<engine::Transform> windowPlayerEndPosition;  // body after the window entrance
    engine::Ref<engine::PlayableDirector> cageAnimation;     // the cage cutscene
    engine::Ref<engine::Transform> cageCutSceneRefTransform; // camera during the cutscene
    bool extraLifeUsed = false;
    bool testGameover = false; // scene switch: every capture is last
    RespawnRoom lastRoom;      // room of the last awakening
    std::vector<std::string> gameoversNames{"VORHASK_EAT_YOUR_LEG", "VORHASK_MULTIPLE_HITS",
                                            "PIG_EATS_YOU", "LABORATORY"};
    std::string gameOverName; // the sequence of the lost game
    engine::Ref<engine::GameObject> gameoverScene;
    engine::Ref<engine::GameObject> gameover2Scene;
    engine::Ref<engine::GameObject> gameover3Scene;
    engine::Ref<engine::GameObject> gameover4Scene;
    // Scene switch for scenes without the intro cinematic: play begins as the scene starts.
    bool playWithoutIntro = false;

    // ---- control
    void movimiento_estado(bool estado);
    void IsHidden() { isHidden = true; }
    void LeaveHide() { isHidden = false; }
    void Morir(bool atacado);

    // ---- told by others
    void OnEndStartAnimation();
    void OnEntranceComplete();
    void OnHitMoment();
    void OnReceivePigAttack();
    void OnfallBaniera();
    void EndRagdoll();
    void OnGetExtraLife();
    void OnCancelExtraLife();
    void PerderElJuego();

    // ---- scripted moves
    void OnEnterFromWindow();
    // Onto a roof: the camera goes to `startPoint`, the body to `endPoint`.
    void JumpToRoof(engine::Transform& startPoint, engine::Transform& endPoint);
    // Down from a branch: the camera goes to `startPoint`, the body lands at `endPoint`.
    void JumpFromBranch(engine::Transform& startPoint, engine::Transform& endPoint);
    void PlayCageAnimation();
    // The instant camera in the hands takes its picture, then the photograph is taken.
    void OnTakePicture();
    // Moves the body to `posicion_final` in `smoothTime` seconds, without control meanwhile.
    void lerp(engine::Ref<engine::Transform> posicion_final, float smoothTime);

    // A point for the chase: the floor below the player (see the .cpp).
    glm::vec3 posicion_para_la_persecucion() const;

    // Whether the extra life's rewarded advert can be shown now.
    static bool ExtraLifeAdvertReady();

    static void describe(engine::Describe<Jugador>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine beginGame();
    engine::Routine endOfCapture();
    engine::Routine SpawnInAnAvailableRoom();
    engine::Routine enterFromWindow();
    engine::Routine jumpToRoof(engine::Ref<engine::Transform> startPoint,
                               engine::Ref<engine::Transform> endPoint);
    engine::Routine jumpFromBranch(engine::Ref<engine::Transform> startPoint,
                                   engine::Ref<engine::Transform> endPoint);
    engine::Routine cageCutscene(bool hideWasShown);
    engine::Routine takePicture();
    engine::Routine smoothMove(engine::Ref<engine::Transform> target, float seconds);
    void capture(DieReason reason);
    void InitializePlayerOnRespawnZone(const RespawnRoom& room);
    void controlsShown(bool shown);
    // Control and controls back on, unless the player has been caught since the routine that
    // hands them back began (`capturesAtStart`: the capture count then) or is caught now.
    bool handBack(int capturesAtStart);
    void sonido_hora();
    void desactivar_hora();
    engine::Transform* rig() const;

    engine::RoutineHandle mover;
    int lastRoomIndex_ = -1;
    bool caught_ = false;      // from a capture until the player is placed in a wake-up room
    int captures_ = 0;         // captures so far; a scripted move checks none came while it ran
    glm::vec3 rigScale_{1.0f}; // the camera rig's own scale, taken before it rides the fall
};

} // namespace game
