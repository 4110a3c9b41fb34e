// ObjetoDeMano: taking a pick-up item.
#include "world/ObjetoDeMano.h"

#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"
#include "ui/CustomMessage.h"
#include "world/BanieraBehaviour.h"
#include "world/Guante.h"

namespace game {

// Turns away an item that may not be taken before the base pick-up runs, then shows the hand model
// and calls the tomado hook.
void ObjetoDeMano::accion_general() {
    if (accion == Accion::AgarrarConGuante) {
        if (!Cartera::lleva<Guante>()) {
            if (CustomMessage* box = CustomMessage::find())
                box->ShowMessage("use_gloves_message", 6.0f);
            return;
        }
        // Only a gloved take is reported to the tub; a plain Agarrar goes straight to the pick-up.
        if (BanieraBehaviour* tub = BanieraBehaviour::instance.get()) tub->OnTakeItem(*this);
    } else if (accion != Accion::Agarrar) {
        return;
    }
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(&gameObject(), modelo(), animacion());
    tomado();
}

} // namespace game
