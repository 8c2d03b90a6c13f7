#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

class IFirst {
public:
    virtual ~IFirst() = default;
    int first = 1;
};

class ISecond {
public:
    virtual ~ISecond() = default;
    int second = 2;
};

// Looks at itself while it is being destroyed: by then it is only a Base.
class Base : public Component {
public:
    ~Base() override {
        if (seenInDestructor)
            *seenInDestructor = FastCast::To<ISecond>(static_cast<Component*>(this));
    }
    ISecond** seenInDestructor = nullptr;
};

class OnlyFirst : public Base, public IFirst {};
class Both : public IFirst, public Base, public ISecond {};
class Neither : public Base {};

// The same answers as dynamic_cast, for several types met in turn and again (the second round
// comes from the table), with the interfaces at different places in each object.
TEST(FastCast, AnswersAsDynamicCastForEachTypeAgainAndAgain) {
    World world;
    SceneObject* o = SceneObject::Create("o");
    std::vector<Component*> all{o->AddComponent<OnlyFirst>(), o->AddComponent<Both>(),
                                o->AddComponent<Neither>()};
    for (int round = 0; round < 3; ++round) {
        for (Component* c : all) {
            SCOPED_TRACE(c->TypeName());
            EXPECT_EQ(FastCast::To<IFirst>(c), dynamic_cast<IFirst*>(c));
            EXPECT_EQ(FastCast::To<ISecond>(c), dynamic_cast<ISecond*>(c));
            EXPECT_EQ(FastCast::To<Both>(c), dynamic_cast<Both*>(c));
            EXPECT_EQ(FastCast::To<const Base>(static_cast<const Component*>(c)),
                      dynamic_cast<const Base*>(c));
        }
    }
    auto* both = static_cast<Both*>(all[1]);
    ASSERT_NE(FastCast::To<ISecond>(all[1]), nullptr);
    EXPECT_EQ(FastCast::To<ISecond>(all[1])->second, 2);
    EXPECT_EQ(FastCast::To<IFirst>(all[1]), static_cast<IFirst*>(both));
    EXPECT_EQ(FastCast::To<IFirst>(static_cast<Component*>(nullptr)), nullptr);
    // What the engine finds through GetComponent goes the same way.
    EXPECT_EQ(o->GetComponent<ISecond>(), static_cast<ISecond*>(both));
    EXPECT_EQ(o->GetComponents<IFirst>().size(), 2u);
}

// An object being destroyed is, for a cast, the class whose destructor runs, even after its
// whole type was met and kept.
TEST(FastCast, AnObjectBeingDestroyedIsOnlyWhatIsLeftOfIt) {
    World world;
    SceneObject* o = SceneObject::Create("o");
    auto* both = o->AddComponent<Both>();
    ASSERT_NE(FastCast::To<ISecond>(static_cast<Component*>(both)), nullptr);
    ISecond before;
    ISecond* seen = &before;
    both->seenInDestructor = &seen;
    SceneObject::DestroyImmediate(o);
    EXPECT_EQ(seen, nullptr);
}

// Many types through one table: it grows and keeps every answer.
template <int N>
class Numbered : public Component, public IFirst {};

template <int... N>
std::vector<Component*> MakeNumbered(SceneObject* o, std::integer_sequence<int, N...>) {
    return {o->AddComponent<Numbered<N>>()...};
}

TEST(FastCast, ATableOfManyTypesKeepsEveryAnswer) {
    World world;
    SceneObject* o = SceneObject::Create("o");
    const std::vector<Component*> all = MakeNumbered(o, std::make_integer_sequence<int, 100>{});
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            EXPECT_EQ(FastCast::To<IFirst>(c), dynamic_cast<IFirst*>(c));
            EXPECT_EQ(FastCast::To<ISecond>(c), nullptr);
        }
    }
}

}  // namespace
