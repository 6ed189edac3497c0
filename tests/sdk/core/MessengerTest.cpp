// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXTestSupport.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/MessengerHelper.h"
#include "engine/Scene.h"

using QX::BroadcastException;
using QX::Callback;
using QX::ListenerException;
using QX::Messenger;

namespace {

// Checks Messenger, a static registry of listeners by message name. AddListener ties a name to one
// argument signature, a Broadcast with the same signature runs the listeners in order, and a
// different signature throws on either side. The registry outlives a single test, so the fixture
// calls Cleanup before and after each one; otherwise listeners would stay behind with references
// to locals that are gone. Cleanup spares the names in PermanentMessages, so a test that adds one
// must clear that list itself.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { Messenger::Cleanup(); }
    void TearDown() override { Messenger::Cleanup(); }
};

struct AdStub {
    int id;
};

}  // namespace

TEST_F(MessengerTest, ListenersRunInRegistrationOrderWithTheirArguments) {
    std::vector<std::string> calls;
    Messenger::AddListener<int, std::string>("MESSAGE_ADSDK_EVENT", [&](int n, std::string s) {
        calls.push_back("first " + std::to_string(n) + s);
    });
    Messenger::AddListener<int, std::string>("MESSAGE_ADSDK_EVENT", [&](int n, std::string s) {
        calls.push_back("second " + std::to_string(n) + s);
    });
    // The template arguments are spelled out because they form the signature that is compared.
    // Deduced from "x", the second would be a character pointer and not std::string.
    Messenger::Broadcast<int, std::string>("MESSAGE_ADSDK_EVENT", 3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3x", "second 3x"}));

    int zero = 0;
    Messenger::AddListener("MESSAGE_ADCONFIG_READY", [&] { ++zero; });
    Messenger::AddListener("MESSAGE_ADCONFIG_READY", [&] { ++zero; });
    Messenger::Broadcast("MESSAGE_ADCONFIG_READY");
    EXPECT_EQ(zero, 2);

    AdStub seen{0};
    // The listener copies the pointed-to object into seen during the broadcast, so the check below
    // does not depend on the pointer afterwards.
    Messenger::AddListener<AdStub*>("AD", [&](AdStub* ad) { seen = *ad; });
    AdStub ad{9};
    Messenger::Broadcast<AdStub*>("AD", &ad);
    EXPECT_EQ(seen.id, 9);
}

TEST_F(MessengerTest, ReferenceListenersReceiveTheBroadcastersObjects) {
    // An ad event names the adapter itself, not a copy of it.
    AdStub ad{1};
    // The signature includes the references. The handler adds the length of "shown" to the
    // broadcaster's own object, so its id goes from 1 to 1 + 5 = 6.
    Messenger::AddListener<AdStub&, const std::string&>(
        "MESSAGE_ADSDK_EVENT",
        [](AdStub& a, const std::string& event) { a.id += static_cast<int>(event.size()); });
    Messenger::Broadcast<AdStub&, const std::string&>("MESSAGE_ADSDK_EVENT", ad, "shown");
    EXPECT_EQ(ad.id, 6);
}

TEST_F(MessengerTest, BroadcastWithoutListenersIsSilent) {
    EXPECT_NO_THROW(Messenger::Broadcast("nobody"));
    EXPECT_NO_THROW(Messenger::Broadcast<int>("nobody", 1));
    // Broadcasting to an unknown name must not create an entry for it.
    EXPECT_FALSE(Messenger::HasListeners("nobody"));
}

TEST_F(MessengerTest, MismatchedSignaturesThrowWithTheExactMessages) {
    bool ran = false;
    Messenger::AddListener<int, std::string>("MESSAGE_ADSDK_EVENT", [&](int, std::string) { ran = true; });

    // Each broadcast of another signature throws before any handler runs.
    const auto expectBroadcastThrows = [&](auto broadcast) {
        try {
            broadcast();
            ADD_FAILURE() << "no exception";
        } catch (const BroadcastException& e) {
            EXPECT_STREQ(e.what(),
                         "Broadcasting message \"MESSAGE_ADSDK_EVENT\" but listeners have a "
                         "different signature than the broadcaster.");
        }
    };
    expectBroadcastThrows([] { Messenger::Broadcast("MESSAGE_ADSDK_EVENT"); });
    expectBroadcastThrows([] { Messenger::Broadcast<int>("MESSAGE_ADSDK_EVENT", 1); });
    // The same two types in the other order also count as a different signature.
    expectBroadcastThrows([] { Messenger::Broadcast<std::string, int>("MESSAGE_ADSDK_EVENT", "a", 1); });
    EXPECT_FALSE(ran);

    try {
        Messenger::AddListener<int>("MESSAGE_ADSDK_EVENT", [](int) {});
        ADD_FAILURE() << "no exception";
    } catch (const ListenerException& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this text.
        EXPECT_EQ(message.rfind("Attempting to add listener with inconsistent signature for event "
                                "type MESSAGE_ADSDK_EVENT. Current listeners have type ",
                                0),
                  0u)
            << message;
        // The comparison stops at "std::" because the full type name of std::string is spelled
        // differently from one standard library to another.
        EXPECT_NE(message.find("QX::Callback<int, std::"), std::string::npos) << message;
        EXPECT_NE(message.find(" and listener being added has type QX::Callback<int>"), std::string::npos)
            << message;
    }
    // Nothing was registered by the refused listener: the original still works alone.
    Messenger::Broadcast<int, std::string>("MESSAGE_ADSDK_EVENT", 1, "");
    EXPECT_TRUE(ran);
}

TEST_F(MessengerTest, HandlerExceptionStopsTheBroadcast) {
    bool second = false;
    Messenger::AddListener("M", [] { throw std::runtime_error("handler"); });
    Messenger::AddListener("M", [&] { second = true; });
    EXPECT_THROW(Messenger::Broadcast("M"), std::runtime_error);
    EXPECT_FALSE(second);
}

TEST_F(MessengerTest, CleanupKeepsOnlyPermanentNames) {
    int kept = 0;
    // The list is changed through the returned reference and is shared by the whole process, so
    // this entry stays until it is cleared below.
    Messenger::PermanentMessages().push_back("keep");
    Messenger::AddListener("keep", [&] { ++kept; });
    Messenger::AddListener("drop", [] {});
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::HasListeners("keep"));
    EXPECT_FALSE(Messenger::HasListeners("drop"));
    Messenger::Broadcast("keep");
    EXPECT_EQ(kept, 1);
    // The list has to be emptied before Cleanup runs. With "keep" still in it, the listener
    // without arguments would survive and the int listener below would be refused.
    Messenger::PermanentMessages().clear();
    Messenger::Cleanup();
    // After Cleanup a name may take another signature.
    EXPECT_NO_THROW(Messenger::AddListener<int>("keep", [](int) {}));
}

TEST_F(MessengerTest, ListenersGoWithTheEngineThatHeldThem) {
    QXTest::ScratchDir dir;
    {
        // The inner block limits the engine's life. Leaving it destroys the engine, and the check
        // after it shows that the listeners went too, with no call to Cleanup in between.
        auto engine = QXTest::MakeEngine(dir);
        Messenger::AddListener("MESSAGE_ADCONFIG_READY", [] {});
        // The lookup follows AddListener, since a helper object is expected in the scene once a
        // listener is registered while an engine runs.
        engine::Object* helper = engine->GetScene().Find(QX::MessengerHelper::OBJECT_NAME);
        ASSERT_NE(helper, nullptr);
        EXPECT_TRUE(helper->dontDestroyOnLoad);
        EXPECT_NE(helper->GetComponent<QX::MessengerHelper>(), nullptr);
        // A scene change keeps it and the listeners.
        engine->GetScene().Clear(true);
        // A frame is stepped after the clearing so that removals put off to the frame would have
        // taken effect before the check.
        engine->StepFrames(1);
        EXPECT_TRUE(Messenger::HasListeners("MESSAGE_ADCONFIG_READY"));
    }
    EXPECT_FALSE(Messenger::HasListeners("MESSAGE_ADCONFIG_READY"));

    // A later engine gets its own helper.
    auto next = QXTest::MakeEngine(dir);
    Messenger::AddListener("again", [] {});
    EXPECT_NE(next->GetScene().Find(QX::MessengerHelper::OBJECT_NAME), nullptr);
}
