// Disparable: what a shot can reach. The shotgun and the darts route a hit by the tag of what
// they hit and then call the receiver found on that object or the nearest one above it: the
// pig, the officers, the scientist, the girl, the butcher's body parts, entrances, the mirror,
// the final door's hook, the surveillance camera each implement the calls they answer.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class Disparable {
public:
    virtual ~Disparable() = default;
    virtual void OnShoot(engine::Transform& /*hit*/) {}
    virtual void OnShootTranquilizer(engine::Transform& /*hit*/) {}
};

} // namespace game
