// The photo camera's capture.
#include "effects/CamaraFotografica.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiComponents.h"
#include "ui/UI_Canvas.h"

namespace game {

namespace {

// Whatever ends the capture (its last step, or the routine stopped with its object), the
// display comes back and the camera may take the next picture.
struct CaptureScope {
    engine::Ref<CamaraFotografica> camera;
    engine::Ref<engine::Canvas> canvas;
    bool canvasWasOn = false;
    ~CaptureScope() {
        if (canvas && canvasWasOn) canvas->setEnabled(true);
        if (camera) camera->fotografiando = false;
    }
};

} // namespace

std::string CamaraFotografica::PicturePath() {
    return engine::AppServices::persistentDataPath() + kFileName;
}

bool CamaraFotografica::TomarFotografia() {
    if (fotografiando) return false;
    // Carried, the camera's own object is switched off, so the display's canvas runs the
    // capture; lying in the world, the camera runs it itself.
    engine::Behaviour* runner = UI_Canvas::ui_canvas.get();
    if (!runner || !runner->gameObject().activeInHierarchy()) runner = this;
    if (!runner->gameObject().activeInHierarchy()) {
        engine::Log::warning("photo not taken: neither the display nor the camera is active");
        return false;
    }
    fotografiando = true;
    if (!runner->startRoutine(capture(engine::Ref<CamaraFotografica>(this)))) {
        fotografiando = false;
        return false;
    }
    return true;
}

engine::Routine CamaraFotografica::capture(engine::Ref<CamaraFotografica> camera) {
    CaptureScope scope{camera, {}, false};
    co_await engine::nextFrame();
    if (!camera) co_return;
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get())
        if (auto* canvas = ui->getComponent<engine::Canvas>()) {
            scope.canvas = canvas;
            scope.canvasWasOn = canvas->enabled();
            canvas->setEnabled(false);
        }
    co_await engine::endOfFrame();
    if (!camera) co_return;
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer) {
        engine::Log::warning("photo not saved: no picture is drawn in this run");
        co_return;
    }
    const engine::Bitmap picture = renderer->readScreen();
    if (scope.canvas && scope.canvasWasOn) {
        scope.canvas->setEnabled(true);
        scope.canvasWasOn = false;
    }
    const std::string path = PicturePath();
    if (!engine::savePng(picture, path, false)) {
        engine::Log::error("photo not saved to {}", path);
        co_return;
    }
    ++camera->fotografias;
    engine::Log::info("Foto guardada en {}", path);
}

void CamaraFotografica::describe(engine::Describe<CamaraFotografica>& d) {
    d.doc("a photo camera to carry: saves the world on screen to \"shared img.png\"");
    d.field(ENGINE_MEMBER(fotografiando)).state().doc("a capture in progress");
    d.field(ENGINE_MEMBER(fotografias)).state().doc("pictures this camera has written");
    d.method("TomarFotografia", &Self::TakePhoto)
        .doc("takes a photograph unless one is being taken");
}

} // namespace game
