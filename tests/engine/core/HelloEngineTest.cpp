// The smallest use of the engine: an object with a behaviour, run for a few frames.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

class Counter : public engine::Behaviour {
    ENGINE_COMPONENT(Counter, engine::Behaviour)
public:
    int updates = 0;

protected:
    void update() override { ++updates; }
};

TEST(HelloEngine, ABehaviourUpdatesOncePerFrame) {
    engine::Engine engine(1);
    engine::GameObject& g = engine.scenes().activeScene().createObject("Thing");
    Counter& counter = g.addComponent<Counter>();
    for (int i = 0; i < 3; ++i)
        engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(counter.updates, 3);
}

} // namespace
