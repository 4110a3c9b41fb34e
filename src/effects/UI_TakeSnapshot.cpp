// The picture button.
#include "effects/UI_TakeSnapshot.h"

#include "engine/core/GameObject.h"
#include "player/Cartera.h"
#include "ui/UI_Canvas.h"
#include "world/PolaroidItemBehaviour.h"

namespace game {

namespace {

// Shows, hides and answers the picture button. The static calls find the scene's button through
// the canvas and then act on that instance, while a press runs from the listener added in awake to
// OnClick and on to the camera in the player's hand.
UI_TakeSnapshot* sceneButton() {
    UI_Canvas* ui = UI_Canvas::ui_canvas.get();
    engine::GameObject* button = ui ? ui->snapshotButton.get() : nullptr;
    // A missing canvas, button object or component all end in null, which ShowImage ignores and
    // ImageShown reports as not shown.
    return button ? button->getComponent<UI_TakeSnapshot>() : nullptr;
}

} // namespace

void UI_TakeSnapshot::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
    // Nothing to photograph with until the camera is taken.
    show(false);
}

// The parts are switched together, each only if present. The object itself stays active and keeps
// its listener, so showing it again needs no new hookup.
void UI_TakeSnapshot::show(bool shown) {
    if (auto* image = getComponent<engine::Image>()) image->setEnabled(shown);
    if (engine::Image* i = icono.get()) i->setEnabled(shown);
    if (auto* button = getComponent<engine::Button>()) button->interactable = shown;
}

void UI_TakeSnapshot::ShowImage(bool shown) {
    if (UI_TakeSnapshot* button = sceneButton()) button->show(shown);
}

bool UI_TakeSnapshot::ImageShown() {
    const UI_TakeSnapshot* button = sceneButton();
    const auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    return image && image->enabled();
}

void UI_TakeSnapshot::OnClick() {
    const Cartera* c = Cartera::cartera.get();
    Objeto* held = c ? c->objeto_en_mano.get() : nullptr;
    // The cast is the filter: an empty hand or any other kind of object gives null, and the press
    // does nothing.
    if (auto* camera = dynamic_cast<PolaroidItemBehaviour*>(held)) camera->OnTakePicture();
}

void UI_TakeSnapshot::describe(engine::Describe<UI_TakeSnapshot>& d) {
    d.doc("the picture button: takes the instant camera's picture while it is held");
    d.field(ENGINE_MEMBER(icono)).doc("the camera icon over the button");
    d.method(ENGINE_MEMBER(OnClick)).doc("asks the held instant camera to take its picture");
}

} // namespace game
