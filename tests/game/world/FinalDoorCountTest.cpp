// What the final door counts: its own locks, opened with their keys, and nothing else. The
// bunker's locks are reported to the analytics like every lock but never reach the door, whose
// exact count they would otherwise overshoot for good.
#include "game/EstadoJuego.h"
#include "game/PlayerRig.h"
#include "hints/HintsManager.h"
#include "player/Cartera.h"
#include "puzzles/PuzzlesManager.h"
#include "story/AmeliaDoor.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/ElementsManager.h"
#include "world/LlaveAzul.h"
#include "world/LlaveRoja.h"
#include "world/Pinza.h"
#include "world/TrabaElectricidad.h"
#include "world/TrabasPuertaFinal.h"

#include "engine/services/Analytics.h"

#include <string>
#include <vector>

namespace {

using game::PUZZLE_TYPE;
using game_test::GameTest;
using Accion = game::Elemento::Accion;

class LockNames : public engine::AnalyticsService {
public:
    std::vector<std::string> names; // the lock names of the "ProgressLocks" events
    void logEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        if (name != "ProgressLocks") return;
        for (const auto& [key, value] : params)
            if (key == "lock_name") names.push_back(value);
    }
};

class FinalDoorCount : public GameTest {
protected:
    FinalDoorCount() {
        engine::setAnalyticsService(&analytics_);
        buildRig();
        cartera_ = &player_->gameObject().addComponent<game::Cartera>();
        {
            engine::LifecycleBatch batch;
            // Normal without the extra locks: the red padlock and the blue one.
            object("Opciones")
                .addComponent<game::EstadoJuego>()
                .EstablecerOpciones(2, true, false, false, false, false);
            auto& hints = object("Pistas").addComponent<game::HintsManager>();
            for (int t = 0; t < game::puzzleTypeCount; ++t)
                hints.puzzles.push_back({static_cast<PUZZLE_TYPE>(t), "", "", {}, false});
            object("Puzzles").addComponent<game::PuzzlesManager>();
            object("Elementos").addComponent<game::ElementsManager>();
            door_ = &object("PuertaFinal", {1.5f, 0, 6}).addComponent<game::AmeliaDoor>();
        }
        run(0.3);
    }
    ~FinalDoorCount() override { engine::setAnalyticsService(nullptr); }

    template <typename Key>
    void carry(const std::string& name) {
        auto& key = object(name).addComponent<Key>();
        run(0.02);
        key.accion_general();
        run(0.05);
    }

    LockNames analytics_;
    game::Cartera* cartera_ = nullptr;
    game::AmeliaDoor* door_ = nullptr;
};

TEST_F(FinalDoorCount, TheBunkersLocksAreReportedButOnlyTheDoorsOwnLocksOpenIt) {
    ASSERT_EQ(door_->NeededLockAmount(), 2);
    // The bunker's electric panel, both wires cut: one bunker lock solved, none of the door's.
    auto& bunker = object("Bunker").addComponent<game::BunkerDoorBehaviour>();
    auto& panel = object("Panel", {2, 1, 2}).addComponent<game::TrabaElectricidad>();
    panel.bunker = &bunker;
    run(0.3);
    carry<game::Pinza>("Pinza");
    panel.Cortar1();
    panel.accion_general();
    EXPECT_EQ(bunker.lockCount, 1);
    EXPECT_EQ(door_->trabas_desbloqueadas, 0) << "the bunker's panel is not a lock of the door";

    auto& red = object("TrabaRoja", {1.4f, 1, 6.5f}).addComponent<game::TrabaLlaveRoja>();
    auto& blue = object("TrabaAzul", {1.4f, 0.8f, 6.5f}).addComponent<game::TrabaLlaveAzul>();
    run(0.3);
    carry<game::LlaveRoja>("LlaveRoja");
    ASSERT_EQ(red.accion, Accion::Agarrar);
    red.accion_general();
    run(0.05);
    EXPECT_EQ(door_->trabas_desbloqueadas, 1);
    EXPECT_EQ(door_->accion, Accion::SinAccion) << "one of two: the door is not offered";
    carry<game::LlaveAzul>("LlaveAzul");
    ASSERT_EQ(blue.accion, Accion::Agarrar);
    blue.accion_general();
    run(0.05);
    EXPECT_EQ(door_->trabas_desbloqueadas, 2);
    EXPECT_EQ(door_->accion, Accion::Agarrar) << "both open: the door is offered";
    door_->accion_general();
    EXPECT_TRUE(door_->abierta);
    EXPECT_EQ(analytics_.names,
              (std::vector<std::string>{"electricidad", "llave_roja", "llave_azul"}));
}

} // namespace
