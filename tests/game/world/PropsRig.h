// The puzzle props' tests share this scene: the player rig with its carrier, the message box,
// the puzzle registry and the elements' manager, and a way to put an item in the hand.
#pragma once

#include "game/PlayerRig.h"
#include "hints/HintsManager.h"
#include "player/Cartera.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"
#include "world/ElementsManager.h"

#include <string>

namespace game_test {

class PropsTest : public GameTest {
protected:
    PropsTest() {
        buildRig();
        cartera_ = &player_->gameObject().addComponent<game::Cartera>();
        engine::GameObject& box = object("Mensajes");
        message_ = &box.addComponent<game::CustomMessage>();
        message_->texto = &object("Texto", {}, &box.transform()).addComponent<engine::Text>();
        {
            engine::LifecycleBatch batch;
            auto& hints = object("Pistas").addComponent<game::HintsManager>();
            for (int t = 0; t < game::puzzleTypeCount; ++t)
                hints.puzzles.push_back({static_cast<game::PUZZLE_TYPE>(t), "", "", {}, false});
            registry_ = &object("Puzzles").addComponent<game::PuzzlesManager>();
            object("Elementos").addComponent<game::ElementsManager>();
        }
        run(0.1);
    }
    // An item of kind T put straight into the hand.
    template <typename T>
    T& carry(const std::string& name) {
        auto& item = object(name, {0, 1, 0}).addComponent<T>();
        run(0.02);
        cartera_->objeto_en_mano = nullptr;
        item.agarrar_objeto();
        return item;
    }
    // Noises logged for the butcher that carry this fragment ("heard 100 m").
    int noises(const std::string& fragment = "noise:") const {
        int n = 0;
        for (const auto& line : log_.lines())
            if (line.text.find("noise:") != std::string::npos &&
                line.text.find(fragment) != std::string::npos)
                ++n;
        return n;
    }
    game::Cartera* cartera_ = nullptr;
    game::CustomMessage* message_ = nullptr;
    game::PuzzlesManager* registry_ = nullptr;
    engine::LogCapture log_{true};
};

} // namespace game_test
