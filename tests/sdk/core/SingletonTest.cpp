// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "QXTestSupport.h"
#include "sdk/core/Singleton.h"
#include "engine/Scene.h"

namespace SingletonTestTypes {

// Checks how a type derived from QX::Singleton gets, keeps and loses its instance during an engine
// run. Instance() is expected to create a named object, to adopt a component that already sits in
// the scene, or to answer null once the instance is gone or no engine exists. The fixture gives
// each of its tests a new engine, so what one test creates or destroys must not reach the next.
// The small types here let a test call Instance() from inside Awake and OnDestroy.
class Alpha : public QX::Singleton<Alpha> {
public:
    int value = 0;
};

class Beta : public QX::Singleton<Beta> {};

// Asks for itself while being created, as a manager's Awake may.
class SelfAsking : public QX::Singleton<SelfAsking> {
public:
    void Awake() override { seenInAwake = Instance(); }
    SelfAsking* seenInAwake = nullptr;
};

// Asks for Beta while it goes, as a manager letting go of another one might.
class AsksWhileGoing : public QX::Singleton<AsksWhileGoing> {
public:
    void OnDestroy() override {
        asked = true;
        seen = Beta::Instance();
    }
    // Static, because the component is gone by the time the test reads the result. The flag is
    // needed beside the pointer, since a null pointer alone could also mean that OnDestroy never
    // ran.
    static inline bool asked = false;
    static inline Beta* seen = nullptr;
};

}  // namespace SingletonTestTypes

using SingletonTestTypes::Alpha;
using SingletonTestTypes::AsksWhileGoing;
using SingletonTestTypes::Beta;
using SingletonTestTypes::SelfAsking;

namespace {

class SingletonTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes first and still has its folder
    // and the log capture while it shuts down.
    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
};

}  // namespace

TEST_F(SingletonTest, CreatesOneNamedObjectAndReturnsItAgainQuietly) {
    Alpha* first = Alpha::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().name, "(singleton) SingletonTestTypes::Alpha");
    EXPECT_TRUE(first->GetObject().dontDestroyOnLoad);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info,
                        "[Singleton] An instance of SingletonTestTypes::Alpha is needed in the "
                        "scene, so '(singleton) SingletonTestTypes::Alpha'"));
    // The creation line must go, or the count of zero below would fail on it.
    log.Clear();

    EXPECT_EQ(Alpha::Instance(), first);
    EXPECT_EQ(log.Count("[Singleton]"), 0);
    EXPECT_EQ(engine->GetScene().FindObjectsOfType<Alpha>().size(), 1u);

    // It survives a scene change.
    engine->GetScene().Clear(true);
    engine->StepFrames(1);
    EXPECT_EQ(Alpha::Instance(), first);
}

TEST_F(SingletonTest, AdoptsAComponentPlacedInTheScene) {
    engine::Object& placed = engine->GetScene().CreateObject("Managers");
    Alpha& byHand = placed.AddComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), &byHand);
    EXPECT_TRUE(log.Has("[Singleton] Using instance already created: Managers"));
    EXPECT_EQ(placed.name, "Managers");
}

TEST_F(SingletonTest, TwoComponentsLogAnErrorAndTheFirstIsUsed) {
    Alpha& a = engine->GetScene().CreateObject("A").AddComponent<Alpha>();
    engine->GetScene().CreateObject("B").AddComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), &a);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more "
                        "than 1 singleton! Reopenning the scene might fix it."));
}

TEST_F(SingletonTest, DestroyedInstanceAnswersNullForThatTypeOnly) {
    Alpha* alpha = Alpha::Instance();
    ASSERT_NE(alpha, nullptr);
    // Beta is created up front so that the last checks can tell a null for one type from a null
    // for all.
    ASSERT_NE(Beta::Instance(), nullptr);
    engine->GetScene().Destroy(alpha->GetObject());
    engine->StepFrames(1);
    log.Clear();

    EXPECT_EQ(Alpha::Instance(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "[Singleton] Instance 'SingletonTestTypes::Alpha' already destroyed on "
                        "application quit. Won't create again - returning null."));
    EXPECT_NE(Beta::Instance(), nullptr);
    EXPECT_TRUE(engine->GetScene().FindObjectsOfType<Alpha>().empty());
}

TEST_F(SingletonTest, ANewEngineStartsAfresh) {
    Alpha::Instance()->value = 5;
    // Reset comes first because plain assignment would build the second engine while the first one
    // still exists.
    engine.reset();  // the run ends: the instance is destroyed with the scene
    engine = QXTest::MakeEngine(dir);
    Alpha* again = Alpha::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value, 0);
}

TEST_F(SingletonTest, NothingIsCreatedWhileTheEngineIsTornDown) {
    // Beta is created before AsksWhileGoing so that it is already gone when OnDestroy asks for it.
    ASSERT_NE(Beta::Instance(), nullptr);
    ASSERT_NE(AsksWhileGoing::Instance(), nullptr);
    const std::size_t before = engine->GetScene().Roots().size();
    // The run marker and Beta go before AsksWhileGoing asks for Beta.
    engine->GetScene().DestroyAllNow();
    EXPECT_TRUE(AsksWhileGoing::asked);
    EXPECT_EQ(AsksWhileGoing::seen, nullptr);
    // An object created by the late request would show up here as a remaining root.
    EXPECT_TRUE(engine->GetScene().Roots().empty()) << "had " << before << " roots";
}

TEST_F(SingletonTest, InstanceAskedForDuringAwakeIsTheOneBeingCreated) {
    SelfAsking* instance = SelfAsking::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->seenInAwake, instance);
    EXPECT_EQ(engine->GetScene().FindObjectsOfType<SelfAsking>().size(), 1u);
}

TEST(SingletonWithoutEngine, AnswersNull) {
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(Beta::Instance(), nullptr);
}
