// ENGINE_ASSERT in the test build: a broken invariant stops the program with its place and
// message; a held one costs nothing and evaluates its condition once.
#include "engine/core/Assert.h"
#include "engine/core/Component.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineAssert, ABrokenInvariantAbortsNamingFileLineConditionAndMessage) {
    const int slots = 3;
    EXPECT_DEATH(ENGINE_ASSERT(slots > 4, "too few slots"),
                 R"(AssertTest\.cpp:[0-9]+: engine invariant broken: slots > 4: too few slots)");
}

TEST(EngineAssert, AHeldInvariantEvaluatesItsConditionOnce) {
    int evaluations = 0;
    ENGINE_ASSERT(++evaluations == 1, "evaluated once");
    EXPECT_EQ(evaluations, 1);
}

// A component that was never added to an object has no owner: asking for it is an engine bug.
class Loose : public engine::Component {
    ENGINE_COMPONENT(Loose, engine::Component)
};

TEST(EngineAssert, AComponentWithoutItsObjectIsCaught) {
    Loose loose;
    EXPECT_DEATH(loose.gameObject(), "a component is used before it belongs to an object");
}

} // namespace
