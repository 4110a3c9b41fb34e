// The component types of the world elements (src/world).
#include "world/WorldTypes.h"

#include "world/BanieraBehaviour.h"
#include "world/Botella.h"
#include "world/BotonPuertaGaraje.h"
#include "world/BreakWindowBehaviour.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/Caida.h"
#include "world/CajaDeFusibles.h"
#include "world/CajaDeMadera.h"
#include "world/CajaDeMusica.h"
#include "world/CajaFuerte.h"
#include "world/Calefon.h"
#include "world/CamaraDeVigilancia.h"
#include "world/Codigo.h"
#include "world/ContainerBehaviour.h"
#include "world/ContainerLockBehaviour.h"
#include "world/CraftTable.h"
#include "world/Cubo.h"
#include "world/Cuerda.h"
#include "world/DrawerLockBehaviour.h"
#include "world/Elemento.h"
#include "world/ElementsManager.h"
#include "world/Espejo.h"
#include "world/EventosCollider.h"
#include "world/Excremento.h"
#include "world/GraneroDoorLockbehaviour.h"
#include "world/Guante.h"
#include "world/Inestable.h"
#include "world/InteraccionCuerdaMecanismoJaula.h"
#include "world/JumpBranchBehaviour.h"
#include "world/LaboratoryDoorBehaviour.h"
#include "world/Laxative.h"
#include "world/LlaveAzul.h"
#include "world/LlaveCajonVK.h"
#include "world/LlaveCamara.h"
#include "world/LlaveCerrojo.h"
#include "world/LlaveCorazon.h"
#include "world/LlaveLaboratorio.h"
#include "world/LlaveRoja.h"
#include "world/LlaveVerde.h"
#include "world/Martillo.h"
#include "world/Morza.h"
#include "world/NailBehaviour.h"
#include "world/Noche.h"
#include "world/ObjetoDeMano.h"
#include "world/Pasadiso.h"
#include "world/Pinza.h"
#include "world/PolaroidItemBehaviour.h"
#include "world/PolaroidPicture.h"
#include "world/Polea.h"
#include "world/PozoCuboInteraction.h"
#include "world/PuertaCorazon.h"
#include "world/PushBoxBehaviour.h"
#include "world/PushBrickBehaviour.h"
#include "world/RoofEntranceBehaviour.h"
#include "world/RoofHoleDetector.h"
#include "world/RoofWindowDetectionTrigger.h"
#include "world/ShotgunEntranceBehaviour.h"
#include "world/Soplete.h"
#include "world/Tablon.h"
#include "world/Tenaza.h"
#include "world/Tirador.h"
#include "world/TrabaElectricidad.h"
#include "world/TrabaSoplete.h"
#include "world/TrabasPuertaFinal.h"
#include "world/TrapdoorBehaviour.h"
#include "world/TrozoBailarina1.h"
#include "world/TrozoBailarina2.h"
#include "world/TrozoBailarina3.h"
#include "world/Vestimenta.h"
#include "world/WindowEntranceBehaviour.h"
#include "world/ZonaMortal.h"
#include "world/ZonaPeligrosa.h"
#include "world/ZonaPerro.h"

namespace game {

// Adds the component classes of the world elements to the engine's registry, one add call per
// class. Each call names a class as a template argument, so its header has to be included above; a
// new element needs both the include and a line here. One header can bring several classes, as the
// final door's locks show. The list is grouped loosely by use, with interactive props first and
// the carried items and door locks later.
void registerWorldTypes(engine::ComponentRegistry& registry) {
    registry.add<Elemento>();
    registry.add<ShotgunEntranceBehaviour>();
    // This class and the next have no header of their own name among the includes; they come in
    // through another one.
    registry.add<ShotgunDoorEntrance>();
    registry.add<ShotgunWindowEntrance>();
    registry.add<WindowEntranceBehaviour>();
    registry.add<RoofEntranceBehaviour>();
    registry.add<RoofWindowDetectionTrigger>();
    registry.add<RoofHoleDetector>();
    registry.add<JumpBranchBehaviour>();
    registry.add<CamaraDeVigilancia>();
    registry.add<ZonaPeligrosa>();
    registry.add<ZonaPerro>();
    registry.add<ZonaMortal>();
    registry.add<Estaca>();
    registry.add<BreakWindowBehaviour>();
    registry.add<PushBoxBehaviour>();
    registry.add<BrickWallsBehaviour>();
    registry.add<PushBrickBehaviour>();
    registry.add<PushBrickInteraction>();
    registry.add<WoodLockBehaviour>();
    registry.add<WoodPlankBehaviour>();
    registry.add<NailBehaviour>();
    // Also implements the physics callbacks, but its component macro names only Elemento as base.
    registry.add<TrapdoorBehaviour>();
    registry.add<Inestable>();
    registry.add<InestableInteraccion>();
    registry.add<FallLegBehaviour>();
    registry.add<Caida>();
    registry.add<Morza>();
    // What it keeps inside may be any Elemento, found at run time, so this class needs no
    // knowledge of the item types below.
    registry.add<Tirador>();
    registry.add<CajaDeMusica>();
    registry.add<CraftTable>();
    registry.add<Espejo>();
    registry.add<CajaFuerte>();
    // Refers to BunkerDoorBehaviour, which is added near the end of the list.
    registry.add<TrabaElectricidad>();
    registry.add<CajaDeFusibles>();
    // Derives from ObjetoDeMano, which is added further down: the list does not put bases before
    // the classes derived from them.
    registry.add<Soplete>();
    registry.add<CuboHand>();
    registry.add<Cubo>();
    registry.add<PozoCuboInteraction>();
    registry.add<ManivelaPozo>();
    registry.add<LabCuboInteraction>();
    registry.add<InsideBaniera>();
    registry.add<BanieraBehaviour>();
    registry.add<Calefon>();
    registry.add<GraneroDoorLockbehaviour>();
    registry.add<LaboratoryDoorBehaviour>();
    // Works with two other entries, the Soplete the player must carry and the
    // LaboratoryDoorBehaviour it opens.
    registry.add<TrabaSoplete>();
    registry.add<Pasadiso>();
    registry.add<CortadorDeElectricidad>();
    registry.add<ElementsManager>();
    registry.add<EventosCollider>();
    registry.add<ContainerBehaviour>();
    registry.add<ContainerLockBehaviour>();
    // The base of the torch, the plank, the pincers and the dancer's pieces, added as a type in
    // its own right too.
    registry.add<ObjetoDeMano>();
    registry.add<LlaveVerde>();
    // Locks ask for a key by its class, as in Cartera::lleva of LlaveRoja, so keys that open
    // different locks need separate classes, however alike they are.
    registry.add<LlaveRoja>();
    registry.add<LlaveAzul>();
    registry.add<LlaveCerrojo>();
    registry.add<LlaveCorazon>();
    // Opens the final door's yellow lock, TrabaLlaveAmarilla.
    registry.add<LlaveLaboratorio>();
    registry.add<LlaveCamara>();
    registry.add<LlaveCajonVK>();
    registry.add<Guante>();
    registry.add<Martillo>();
    // The tool TrabaElectricidad asks for before its wire can be cut.
    registry.add<Pinza>();
    registry.add<Tenaza>();
    registry.add<Codigo>();
    registry.add<Botella>();
    registry.add<Laxative>();
    registry.add<CajaDeMadera>();
    registry.add<Excremento>();
    registry.add<Tablon>();
    registry.add<Cuerda>();
    registry.add<Polea>();
    // The three pieces differ only in their model name and description, yet each is a class of its
    // own and needs its own line.
    registry.add<TrozoBailarina1>();
    registry.add<TrozoBailarina2>();
    registry.add<TrozoBailarina3>();
    // Listed among the items but derived directly from Elemento, with its own accion_general.
    registry.add<Vestimenta>();
    registry.add<PolaroidPicture>();
    registry.add<PolaroidItemBehaviour>();
    registry.add<DrawerLockBehaviour>();
    registry.add<CameraDrawerLockbehaviour>();
    registry.add<RopeDrawerLockbehaviour>();
    registry.add<PuertaCorazon>();
    // The common base of the four locks below. Placed by itself it never opens, because its
    // default key test returns false.
    registry.add<TrabaPuertaFinal>();
    registry.add<TrabaCerrojo>();
    registry.add<TrabaLlaveRoja>();
    registry.add<TrabaLlaveAzul>();
    registry.add<TrabaLlaveAmarilla>();
    // Shares the header of the locks above but is a plain engine Behaviour, not an Elemento.
    registry.add<Gancho>();
    registry.add<BotonPuertaGaraje>();
    registry.add<InteraccionCuerdaMecanismoJaula>();
    registry.add<BunkerDoorBehaviour>();
    registry.add<TrabaMadera>();
    registry.add<TrabaClavo>();
    registry.add<Noche>();
}

} // namespace game
