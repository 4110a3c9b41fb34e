// The places registry: registration of markers into records, the gating of the places outside
// the house by the player's progress, the nearest and random choices and their ties.
#include "game/PlayerRig.h"
#include "puzzles/PositionBehaviour.h"
#include "puzzles/PositionsController.h"

#include <map>
#include <optional>

namespace {

using game::PositionData;
using game::PositionPlace;
using game::PositionsController;
using game::PositionType;
using game_test::GameTest;
using P = PositionPlace;
using T = PositionType;

// One line of a layout. The defaults describe a centre without flags, enough for a place with a
// single marker.
struct Marker {
    P place;
    T type;
    glm::vec3 pos;
    bool center = true;
    bool canStart = false;
    bool onlyFollowing = false;
};

class Positions : public GameTest {
protected:
    // The player rig at the origin, the registry and `markers`, registered in the given order.
    void build(const std::vector<Marker>& markers) {
        buildRig(0);
        {
            // The batch closes with this block, after the last marker has its fields, so no marker
            // registers with half of its values.
            engine::LifecycleBatch batch;
            registry_ = &object("Posiciones").addComponent<PositionsController>();
            for (const Marker& m : markers) {
                auto& pb = object("Marca", m.pos).addComponent<game::PositionBehaviour>();
                pb.place = m.place;
                pb.placeType = m.type;
                pb.isCenter = m.center;
                pb.canStartVorhask = m.canStart;
                pb.onlyIfFollowingPlayer = m.onlyFollowing;
            }
        }
        run(0.02); // the markers' start: they register
    }
    // Reduces an answer to its place and keeps "none" as none, so a missing record fails the
    // comparison instead of being dereferenced.
    static std::optional<P> placeOf(const std::optional<PositionData>& d) {
        if (!d) return std::nullopt;
        return d->place;
    }
    PositionsController* registry_ = nullptr;
};

TEST_F(Positions, MarkersGroupIntoOneRecordPerPlaceAndTheCentreGivesTypeAndFlags) {
    // The markers of SALA are split by another place and its centre comes last, so neither
    // grouping nor the choice of the centre can rest on the order of registration.
    build({{P::SALA, T::COMUN, {1, 0, 0}, false},
           {P::COCINA, T::COMUN, {5, 0, 0}, true},
           {P::SALA, T::COMUN, {2, 0, 0}, false},
           {P::SALA, T::LOOK_ROOM, {3, 0, 0}, true, true, true}});
    ASSERT_EQ(registry_->positions.size(), 2u);
    const PositionData& sala = registry_->positions[0];
    EXPECT_EQ(sala.place, P::SALA) << "records keep the order of each place's first marker";
    EXPECT_EQ(registry_->positions[1].place, P::COCINA);
    ASSERT_EQ(sala.points.size(), 3u) << "the centre is one of the points";
    EXPECT_FLOAT_EQ(sala.points[0]->position().x, 1.0f);
    EXPECT_FLOAT_EQ(sala.points[2]->position().x, 3.0f);
    ASSERT_TRUE(sala.centerPosition);
    EXPECT_FLOAT_EQ(sala.centerPosition->position().x, 3.0f);
    // The first two markers of SALA say COMUN and carry no flags; the values of the centre replace
    // them.
    EXPECT_EQ(sala.type, T::LOOK_ROOM);
    EXPECT_TRUE(sala.canStartHere);
    EXPECT_TRUE(sala.onlyIfFollowingPlayer);
}

TEST_F(Positions, TheWayOutOpensThePlacesOutsideInGateOrder) {
    // Each gated place lies right at the reference point; the house's rooms far away. A query
    // gives back a gated place only once its way is open, whatever its type.
    const glm::vec3 out{0, 0, 100};
    build({{P::COCINA, T::LOOK_ROOM, {50, 0, 0}},
           {P::PASILLO_SUPERIOR, T::COMUN, {50, 0, 0}},
           {P::EXTERIOR, T::ACTION, out},
           {P::GRANERO, T::LOOK_ROOM, out + glm::vec3(0, 0, 1)},
           {P::BUNKER, T::COMUN, out + glm::vec3(0, 0, 2)},
           {P::LABORATORIO, T::LOOK_ROOM, out + glm::vec3(0, 0, -0.5f)}});
    struct Case {
        bool entrance, granero, bunker, lab;
        P nearRoom, comunZone;
    };
    // Each flag opens its own place without needing the others. Among the open ones the nearest
    // wins: with three open, EXTERIOR at 0 m beats GRANERO at 1 m and BUNKER at 2 m, while the
    // closed laboratory at 0.5 m is passed over. In the last row it is open and beats the bunker.
    const Case cases[] = {
        {false, false, false, false, P::COCINA, P::PASILLO_SUPERIOR},
        {true, false, false, false, P::EXTERIOR, P::EXTERIOR},
        {false, true, false, false, P::GRANERO, P::GRANERO},
        {false, false, true, false, P::BUNKER, P::BUNKER},
        {true, true, true, false, P::EXTERIOR, P::EXTERIOR}, // the laboratory stays closed
        {false, false, true, true, P::LABORATORIO, P::LABORATORIO},
    };
    for (const Case& c : cases) {
        player_->entranceCompleted = c.entrance;
        player_->graneroCompleted = c.granero;
        player_->bunkerCompleted = c.bunker;
        player_->labCompleted = c.lab;
        // The four flags as digits, so a failure in the row with bunker and laboratory open reads
        // 0011.
        const std::string label = std::to_string(c.entrance) + std::to_string(c.granero) +
                                  std::to_string(c.bunker) + std::to_string(c.lab);
        EXPECT_EQ(placeOf(registry_->GetNearRoomTo(out)), c.nearRoom) << label;
        EXPECT_EQ(placeOf(registry_->GetComunZoneTo(out)), c.comunZone) << label;
    }
}

TEST_F(Positions, RoomsForThePlayerChaseAreOfferedOnlyToTheRoomNearThePlayer) {
    // The player stands at the origin.
    build({{P::COCINA, T::LOOK_ROOM, {10, 0, 0}},
           {P::DESPENSA, T::LOOK_ROOM, {1, 0, 0}, true, false, true},
           {P::EXTERIOR, T::LOOK_ROOM, {0, 0, 0.5f}, true, false, true}});
    // The outside is opened so that its absence from the answers comes from the chase mark and not
    // from the gate.
    player_->entranceCompleted = true;
    // DESPENSA is 1 m from the player. EXTERIOR is closer, at 0.5 m, but is not offered even here.
    EXPECT_EQ(placeOf(registry_->GetRoomNearPlayer()), P::DESPENSA);
    // Asked at the very point where DESPENSA lies, the plain query still skips it and answers with
    // a room 9 m away.
    EXPECT_EQ(placeOf(registry_->GetNearRoomTo({1, 0, 0})), P::COCINA);
    EXPECT_EQ(placeOf(registry_->GetNearRoomTo({0, 0, 0.5f})), P::COCINA)
        << "an opened place marked for the chase never joins";
}

TEST_F(Positions, EqualDistancesKeepTheEarlierRecordAndTheHouseBeatsAnOpenedPlace) {
    // The outside registers first, yet as an opened place it comes after the house's rooms.
    build({{P::EXTERIOR, T::LOOK_ROOM, {0, 0, 2}},
           {P::SALA, T::LOOK_ROOM, {-2, 0, 0}},
           {P::COCINA, T::LOOK_ROOM, {2, 0, 0}}});
    // All three places are exactly 2 m from the origin, so the order of the candidates alone
    // decides.
    EXPECT_EQ(placeOf(registry_->GetNearRoomTo({0, 0, 0})), P::SALA);
    player_->entranceCompleted = true;
    EXPECT_EQ(placeOf(registry_->GetNearRoomTo({0, 0, 0})), P::SALA);
    // Moving 1 cm leaves COCINA at 1.99 m and SALA at 2.01 m: order matters only for exact ties.
    EXPECT_EQ(placeOf(registry_->GetNearRoomTo({0.01f, 0, 0})), P::COCINA);
}

TEST_F(Positions, EmptyAnswersAreNoneAndTheNoisePointIsZero) {
    // Neither place can be offered: EXTERIOR has the right type but is closed, and SALA is in the
    // house but is an ACTION place, neither a room to look in nor a common zone.
    build({{P::EXTERIOR, T::LOOK_ROOM, {3, 0, 3}}, {P::SALA, T::ACTION, {1, 0, 1}}});
    EXPECT_FALSE(registry_->GetNearRoomTo({0, 0, 0}));
    EXPECT_FALSE(registry_->GetComunZoneTo({0, 0, 0}));
    EXPECT_FALSE(registry_->GetRandomComunZoneTo({0, 0, 0}));
    EXPECT_FALSE(registry_->GetRandomAvailableComunPosition()) << "no place may start him";
    // the noise point ignores the gates: the closed EXTERIOR room still counts
    EXPECT_EQ(registry_->GetNearestPositionToNoise({0, 0, 0}), glm::vec3(3, 0, 3));
}

TEST_F(Positions, TheNoisePointIsTheNearestSinglePointOfAnyRoom) {
    build({{P::SALA, T::LOOK_ROOM, {10, 0, 0}},
           {P::SALA, T::LOOK_ROOM, {0, 0, 4}, false},
           {P::PASILLO_SUPERIOR, T::COMUN, {0, 0, 1}},
           {P::COCINA, T::LOOK_ROOM, {-5, 0, 0}}});
    // The corridor is nearest at 1 m but is no room. Among the rooms, the second point of SALA at
    // 4 m beats COCINA at 5 m, even though the centre of SALA is 10 m away.
    EXPECT_EQ(registry_->GetNearestPositionToNoise({0, 0, 0}), glm::vec3(0, 0, 4))
        << "a point that is not the centre, and corridors not at all";
}

TEST_F(Positions, TheRandomChoicesAreUniformOverRecordsAndBlindToThePosition) {
    build({{P::PASILLO_SUPERIOR, T::COMUN, {0, 0, 0}},
           {P::PASILLO_SUPERIOR, T::COMUN, {0, 0, 1}, false},
           {P::PASILLO_SUPERIOR, T::COMUN, {0, 0, 2}, false},
           {P::SALA, T::COMUN, {40, 0, 0}},
           {P::EXTERIOR, T::COMUN, {80, 0, 0}, true, true},
           {P::COCINA, T::LOOK_ROOM, {9, 0, 0}, true, true},
           {P::DESPENSA, T::LOOK_ROOM, {9, 0, 9}}});
    auto sequence = [&](const glm::vec3& pos) {
        // The same seed before each sequence makes the two runs comparable pick by pick; any
        // influence of the position would show as a difference.
        engine_.random().setSeed(7);
        std::vector<P> picks;
        for (int i = 0; i < 400; ++i)
            picks.push_back(*placeOf(registry_->GetRandomComunZoneTo(pos)));
        return picks;
    };
    const auto near = sequence({0, 0, 0});
    EXPECT_EQ(near, sequence({40, 0, 0})) << "the position plays no part";
    std::map<P, int> counts;
    for (P p : near)
        ++counts[p];
    EXPECT_EQ(counts.size(), 2u) << "the closed outside never comes back";
    // Two open records share 400 picks, about 200 each. If points counted instead, SALA would get
    // about 100 and fall below the bound.
    EXPECT_GT(counts[P::PASILLO_SUPERIOR], 150) << "three points weigh as one record";
    EXPECT_GT(counts[P::SALA], 150);

    // Start places: only those flagged, open or not, and always their centre.
    std::map<P, int> starts;
    for (int i = 0; i < 200; ++i) {
        const engine::Transform* t = registry_->GetRandomAvailableComunPosition().get();
        ASSERT_NE(t, nullptr);
        // The x of the centre identifies the place: 80 is EXTERIOR and anything else is counted as
        // COCINA. The check below confirms that, since DESPENSA shares x 9 and differs only in z.
        starts[t->position().x == 80.0f ? P::EXTERIOR : P::COCINA]++;
        EXPECT_TRUE(t->position().x == 80.0f || t->position() == glm::vec3(9, 0, 0));
    }
    // Two flagged places share 200 draws, about 100 each, so 60 leaves room for chance. COCINA
    // takes part although it is a LOOK_ROOM: the flag decides here, not the type.
    EXPECT_GT(starts[P::EXTERIOR], 60) << "the outside may start him before it is open";
    EXPECT_GT(starts[P::COCINA], 60);
}

} // namespace
