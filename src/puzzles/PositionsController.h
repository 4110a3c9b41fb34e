// PositionsController: the scene's registry of places. The markers register at start, one record
// per place; the characters ask it for a room or corridor to wander to and for a place to appear
// in. A place outside the house joins the answers only once the player has opened the way to it.
// The registry only chooses places; walking there is the character's business.
#pragma once

#include "engine/core/Component.h"
#include "puzzles/PositionData.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace game {

class Jugador;
class PositionBehaviour;

class PositionsController : public engine::Behaviour {
    ENGINE_COMPONENT(PositionsController, engine::Behaviour)
public:
    static inline engine::Ref<PositionsController> instance;

    engine::Ref<Jugador> jugador;        // the scene's player, looked up at creation
    std::vector<PositionData> positions; // one record per place, in first-registration order

    void AddPosition(PositionBehaviour& pb);

    // The open look-around room (not only-when-following) whose centre is nearest to `pos`.
    std::optional<PositionData> GetNearRoomTo(const glm::vec3& pos) const;
    // The open look-around room whose centre is nearest to the player's feet.
    std::optional<PositionData> GetRoomNearPlayer() const;
    // The open common zone whose centre is nearest to `pos`.
    std::optional<PositionData> GetComunZoneTo(const glm::vec3& pos) const;
    // An open common zone at random; `pos` plays no part.
    std::optional<PositionData> GetRandomComunZoneTo(const glm::vec3& pos) const;
    // The centre of a random start place, open or not; null when there is none.
    engine::Ref<engine::Transform> GetRandomAvailableComunPosition() const;
    // The nearest single point of any look-around room, ungated; zero when there is none.
    glm::vec3 GetNearestPositionToNoise(const glm::vec3& pos) const;

    // The record of a place, or null.
    const PositionData* find(PositionPlace place) const;

    static void describe(engine::Describe<PositionsController>& d);

protected:
    void awake() override;

private:
    enum class Query { NearRoom, RoomNearPlayer, ComunZone };
    // The records a query may answer with, rebuilt at each call: the base set, then the gated
    // places the player has opened, in gate order.
    std::vector<const PositionData*> available(Query query) const;
    Jugador* player() const;
    static std::optional<PositionData> nearest(const std::vector<const PositionData*>& set,
                                               const glm::vec3& pos);

    // Console views: the place a query answers with, or -1 for none.
    int NearRoomPlace(glm::vec3 pos) const;
    int RoomNearPlayerPlace() const;
    int ComunZonePlace(glm::vec3 pos) const;
};

} // namespace game
