// PositionsController: marker registration and the place queries of the characters.
#include "puzzles/PositionsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "player/Jugador.h"
#include "puzzles/PositionBehaviour.h"

#include <glm/geometric.hpp>

namespace game {

// Keeps one record per place and answers where a character can go. AddPosition() fills the
// records; each wandering query then works in two steps, available() collecting the records that
// pass and nearest() or a random draw choosing among them. The gated places enter through the
// player's completion flags, read at each call, so an opened way counts from the next query on.
// GetRandomAvailableComunPosition() and GetNearestPositionToNoise() go through the records
// directly and ignore the gates.
void PositionsController::awake() {
    instance = engine::Ref<PositionsController>(this);
    jugador = engine::Ref<Jugador>(Jugador::find());
}

// The fallback lookup is not stored, so it is repeated at each call while `jugador` is empty. The
// result can be null, and both callers check for it.
Jugador* PositionsController::player() const {
    // A registry made before the player (a test, a scene edited live) still finds it later.
    if (Jugador* j = jugador.get()) return j;
    return Jugador::find();
}

// Finds or creates the record of the marker's place, then adds the marker to it. One centre marker
// and two plain ones of the same place give a single record with three points.
void PositionsController::AddPosition(PositionBehaviour& pb) {
    PositionData* record = nullptr;
    for (PositionData& p : positions)
        if (p.place == pb.place) {
            record = &p;
            break;
        }
    if (!record) {
        // Growing the vector can move the records, so `record` is taken after the push, and
        // pointers from find() or available() must not be kept across a registration.
        positions.push_back(PositionData{});
        record = &positions.back();
        record->place = pb.place;
    }
    engine::Ref<engine::Transform> marker(&pb.transform());
    // Only a centre marker sets the type and the start flags; until it registers, the record keeps
    // its defaults. A later centre of the same place replaces these values.
    if (pb.isCenter) {
        record->centerPosition = marker;
        record->canStartHere = pb.canStartVorhask;
        record->onlyIfFollowingPlayer = pb.onlyIfFollowingPlayer;
        record->type = pb.placeType;
    }
    // The centre is a point too, so the noise search can also answer with it.
    record->points.push_back(marker);
}

const PositionData* PositionsController::find(PositionPlace place) const {
    for (const PositionData& p : positions)
        if (p.place == place) return &p;
    return nullptr;
}

std::vector<const PositionData*> PositionsController::available(Query query) const {
    std::vector<const PositionData*> set;
    for (const PositionData& p : positions) {
        // Gated places are left out even when their type matches. Otherwise an opened one would
        // stand in the set twice, here and from the gates below, and weigh double in a random
        // draw.
        if (isGatedPlace(p.place)) continue;
        bool passes = false;
        switch (query) {
        case Query::NearRoom:
            passes = p.type == PositionType::LOOK_ROOM && !p.onlyIfFollowingPlayer;
            break;
        case Query::RoomNearPlayer:
            passes = p.type == PositionType::LOOK_ROOM;
            break;
        case Query::ComunZone:
            passes = p.type == PositionType::COMUN;
            break;
        }
        if (passes) set.push_back(&p);
    }
    const Jugador* j = player();
    // Without a player no way can be known to be open, so only the base set is returned.
    if (!j) return set;
    // The opened places join whatever their type; the only-when-following ones stay out.
    const std::pair<bool, PositionPlace> gates[] = {
        {j->entranceCompleted, PositionPlace::EXTERIOR},
        {j->graneroCompleted, PositionPlace::GRANERO},
        {j->bunkerCompleted, PositionPlace::BUNKER},
        {j->labCompleted, PositionPlace::LABORATORIO},
    };
    for (const auto& [open, place] : gates) {
        if (!open) continue;
        for (const PositionData& p : positions)
            if (p.place == place && !p.onlyIfFollowingPlayer) set.push_back(&p);
    }
    return set;
}

// Returns a copy of the record, so the answer outlives later changes to `positions`. An empty set,
// or one with no centres, gives nullopt.
std::optional<PositionData>
PositionsController::nearest(const std::vector<const PositionData*>& set, const glm::vec3& pos) {
    const PositionData* best = nullptr;
    float bestDistance = 0.0f;
    for (const PositionData* p : set) {
        // A record without a centre cannot be measured; the scene must give each one a centre.
        const engine::Transform* centre = p->centerPosition.get();
        if (!centre) continue;
        const float d = glm::distance(centre->position(), pos);
        if (!best || d < bestDistance) { // strictly nearer: ties keep the earlier record
            best = p;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

std::optional<PositionData> PositionsController::GetNearRoomTo(const glm::vec3& pos) const {
    return nearest(available(Query::NearRoom), pos);
}

std::optional<PositionData> PositionsController::GetRoomNearPlayer() const {
    const Jugador* j = player();
    const engine::Transform* feet = j ? j->feetPosition.get() : nullptr;
    // A player without a feet marker is measured from its own transform.
    if (!feet && j) feet = &j->transform();
    if (!feet) return std::nullopt;
    return nearest(available(Query::RoomNearPlayer), feet->position());
}

std::optional<PositionData> PositionsController::GetComunZoneTo(const glm::vec3& pos) const {
    return nearest(available(Query::ComunZone), pos);
}

// No distance is measured here, so a record without a centre can be drawn; check centerPosition
// before using it.
std::optional<PositionData> PositionsController::GetRandomComunZoneTo(const glm::vec3&) const {
    const auto set = available(Query::ComunZone);
    if (set.empty()) return std::nullopt;
    // Relies on range() leaving out its upper bound: three records must give 0, 1 or 2.
    return *set[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(set.size())))];
}

engine::Ref<engine::Transform> PositionsController::GetRandomAvailableComunPosition() const {
    std::vector<const PositionData*> starts;
    // The type plays no part, and records without a centre are passed over.
    for (const PositionData& p : positions)
        if (p.canStartHere && p.centerPosition) starts.push_back(&p);
    if (starts.empty()) return {};
    const int index = engine::random().range(0, static_cast<int>(starts.size()));
    return starts[static_cast<std::size_t>(index)]->centerPosition;
}

glm::vec3 PositionsController::GetNearestPositionToNoise(const glm::vec3& pos) const {
    const engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const PositionData& p : positions) {
        if (p.type != PositionType::LOOK_ROOM) continue;
        // Each point is measured, not just the centre, so a room with a distant centre still wins
        // if one of its other markers is nearest.
        for (const engine::Ref<engine::Transform>& point : p.points) {
            const engine::Transform* t = point.get();
            if (!t) continue;
            const float d = glm::distance(t->position(), pos);
            if (!best || d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
    }
    return best ? best->position() : glm::vec3(0.0f);
}

// COCINA is place 0, so "none" has to be -1.
int PositionsController::NearRoomPlace(glm::vec3 pos) const {
    const auto p = GetNearRoomTo(pos);
    return p ? static_cast<int>(p->place) : -1;
}

int PositionsController::RoomNearPlayerPlace() const {
    const auto p = GetRoomNearPlayer();
    return p ? static_cast<int>(p->place) : -1;
}

int PositionsController::ComunZonePlace(glm::vec3 pos) const {
    const auto p = GetComunZoneTo(pos);
    return p ? static_cast<int>(p->place) : -1;
}

void PositionsController::describe(engine::Describe<PositionsController>& d) {
    d.doc("the scene's places: markers register here, characters ask for places to go to");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(jugador)).state().doc("the scene's player, read for the opened ways");
    d.field(ENGINE_MEMBER(positions)).doc("one record per place; fills as the markers register");
    // The three private views are exposed for the queries they wrap, reducing an optional record
    // to a plain number.
    d.method(ENGINE_MEMBER(NearRoomPlace))
        .doc("the place number of the open room nearest to a point, -1 for none");
    d.method(ENGINE_MEMBER(RoomNearPlayerPlace))
        .doc("the place number of the open room nearest to the player, -1 for none");
    d.method(ENGINE_MEMBER(ComunZonePlace))
        .doc("the place number of the open common zone nearest to a point, -1 for none");
    d.method(ENGINE_MEMBER(GetRandomAvailableComunPosition))
        .doc("the centre of a random start place, open or not");
    d.method(ENGINE_MEMBER(GetNearestPositionToNoise))
        .doc("the nearest marker point of any room to a point; zero when none");
}

} // namespace game
