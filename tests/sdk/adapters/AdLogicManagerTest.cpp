// SPDX-License-Identifier: MIT
// The SDK's start-up on the headless engine: the order of its steps and log lines, the failure
// paths, the adapter factory and the dialogs it owns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "sdk/adapters/AdLogicManager.h"
#include "sdk/adapters/AdMaxMAmazon.h"
#include "sdk/adapters/AdsManager.h"
#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/NotificationManager.h"
#include "sdk/adapters/QXAppsFlyer.h"
#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/QXCommonMsgDialog.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/UIGDPRConfirmDialog.h"
#include "sdk/ui/UiTestSupport.h"

namespace {

using ::testing::IsEmpty;

// Runs the SDK's start-up, adapter factory and dialogs on a headless engine. StartUp is a world
// with its own settings and configuration files that writes log lines and three SDK messages into
// one list, so a test can check the order in which things happened. Init does its first steps at
// once and the rest after the services check has answered, so tests of the later steps pump frames
// with AdsStarted first. The SDK objects are singletons, and each test builds its world before it
// asks for them. The dialog tests skip Init and set or pass the canvas themselves.
constexpr const char* SETTINGS = R"({"isInfoLogEnable":true,"isDebugLogEnable":true,"isWarringLogEnable":true,
  "isExceptionLogEnable":true,"remoteConfigMode":"Local","isAdmobOpenbidding":false})";

// A small configuration: the mediation adapter with pre-bids over stand-ins that fill at once,
// and the publisher's own adapter.
constexpr const char* DEFAULT_TEXT =
    "key,description,value\n"
    "adm_provider,,maxmam=1;own=1\n"
    "ad_provider,,own=1\n"
    "app_opts,,force_redirect=0;resume_ad=0\n"
    "ad_opts,,banner_on=1;full_on=1;rewardedvideo_on=1;mediation=1\n"
    "full_opts_extra,,times=3;delay=0\n"
    "maxmam_ids,,maxmam_b=unit-b;maxmam_f=unit-f;maxmam_v=unit-v;app_key=mediation-app-key\n"
    "banner_opts,,maxmam_b=10\n"
    "full_opts,,maxmam_f=10;own_f=1\n"
    "video_opts,,maxmam_v=10\n"
    "amazon_ids,,amazon_b=bid-b;amazon_f=bid-f;amazon_v=bid-v;app_key=bid-app-key\n"
    "sim_opts,,fill=100;latency_min=0.1;latency_max=0.1;init_delay=0.2;seed=3;bid_fill=100;bid_latency=0.1\n"
    "notification,,exe=1;timespan=24\n";

// A services check answering as told, from a thread of its own.
class AnsweringCheck : public QX::ServicesDependencyCheck {
public:
    // The status is fixed here and handed out unchanged by the thread that answers.
    explicit AnsweringCheck(QX::DependencyStatus status) : status(status) {}
    ~AnsweringCheck() override {
        // The thread reads a member of this object, and destroying a std::thread that is still
        // joinable ends the program, so it is joined first.
        if (worker.joinable()) worker.join();
    }
    void CheckAndFixDependenciesAsync(Answer answer) override {
        // The callback is moved into the thread because the call returns before the answer is
        // given. One call per object: assigning over a running std::thread would end the program.
        worker = std::thread([this, answer = std::move(answer)] { answer(status); });
    }
    QX::DependencyStatus status;
    std::thread worker;
};

// The ad layer's world with a settings file and a configuration in its resources; every log
// line and the SDK's messages are noted in one list, in the order they came.
class StartUp : public UiTest::World {
public:
    explicit StartUp(const std::string& settings = SETTINGS) {
        // Empty settings mean that no file is written, which is how a test gets a start-up without
        // settings.
        if (!settings.empty()) dir.Write("res/QXSdk/Settings.json", settings);
        dir.Write("res/Text/default.txt", DEFAULT_TEXT);
        // The sink may be called from the thread that answers the services check, hence the lock.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex);
            steps.emplace_back(line);
        });
        // The messages go into the same list as the log lines, with "message " in front, so that
        // their place among the steps can be checked.
        for (const char* message :
             {QX::AnalyticsManager::MESSAGE_ANALYTICS_INIT, QX::AdConfig::MESSAGE_ADCONFIG_READY,
              QX::AdSdk::MESSAGE_ADSDK_ADITEMS_READY})
            QX::Messenger::AddListener(message, QX::Callback<>([this, message] {
                                           std::lock_guard lock(mutex);
                                           steps.push_back(std::string("message ") + message);
                                       }));
    }
    ~StartUp() {
        // The log switches are shared by the whole program and a settings file changes them, so
        // the next test gets them all on again.
        QX::QXLog::SetLogType(QX::QXLog::Enable_All);
        // What is known about installed packages is shared as well and must not reach the next
        // test.
        QX::PackageInstalledUtils::Reset();
    }

    // Frames until the scheduler has its adapters (the services' answer comes from a thread).
    bool AdsStarted() {
        // Gives false if the adapters don't come up in the frames allowed, so callers have to
        // check the result.
        return QXTest::PumpUntil(*engine, [this] { return Sdk().IsAdInited(); });
    }
    std::vector<std::string> Steps() {
        // Returns a copy made under the lock, so callers can walk it while new lines still arrive.
        std::lock_guard lock(mutex);
        return steps;
    }
    bool Has(const std::string& text) {
        // Looks for a part of a line, so a short text may also match longer lines that contain it.
        for (const std::string& step : Steps())
            if (step.find(text) != std::string::npos) return true;
        return false;
    }
    // The index of the first step holding each text, in turn; fails on a missing one or one
    // out of order.
    void ExpectInOrder(const std::vector<std::string>& texts) {
        // Works on one copy, so steps that arrive meanwhile don't change the result.
        const std::vector<std::string> all = Steps();
        std::size_t from = 0;
        for (const std::string& text : texts) {
            std::size_t at = from;
            while (at < all.size() && all[at].find(text) == std::string::npos) ++at;
            // Lists all the steps, since a missing text and one in the wrong place look the same
            // from here. The failure is not fatal and the test goes on.
            if (at == all.size()) {
                std::string listed;
                for (const std::string& step : all) listed += "\n  " + step;
                ADD_FAILURE() << "not found after step " << from << ": " << text << "\nsteps:" << listed;
                return;
            }
            // The search goes on behind the match, so a step can't serve two texts. Other steps
            // may stand in between.
            from = at + 1;
        }
    }

    // Guards steps, which log lines and messages can reach from more than one thread.
    std::mutex mutex;
    std::vector<std::string> steps;
};

TEST(AdLogicManagerStartUp, OneCallStartsEverythingInOrder) {
    StartUp world;
    // With this option off the notification manager still starts: its Ready line is expected below
    // and IsReady() must be true.
    QX::AdsManager ads(QX::AdsManager::Options{.desktopNotifications = false});
    ads.Init(&world.canvas);
    // Steps 1 to 4 happen at once; the rest waits for the services' answer.
    QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
    // Already true here, although the adapters come up later; code that needs the ads has to ask
    // IsAdInited instead.
    EXPECT_TRUE(start.inited);
    EXPECT_FALSE(world.Has("Init...InitAnalytics..."));
    // Fatal, because the checks below use adapters and managers that exist only after a full
    // start.
    ASSERT_TRUE(world.AdsStarted());

    // The texts are matched letter for letter, so a changed log line has to be changed here as
    // well. Some values come from the test data: the mode Local from the settings, and 86400 from
    // the notification timespan of 24 hours, 24 * 3600 seconds.
    world.ExpectInOrder({
        "InitSetting...",
        "Setting, isDebugLogEnable : True , isInfoLogEnable : True , isWarringLogEnable : True , "
        "isExceptionLogEnable : True , remoteConfigMode : Local , isAdmobOpenbidding : False",
        "IsAllow Enable_DebugTrue",
        "IsAllow Enable_ErrorTrue",
        "[QX.Integration] Init...",
        "Init...Firebase CheckAndFixDependenciesAsync...",
        "OnInit AppId: org.brimlow.solitaire",
        "OnInit isDebug: True",
        "Init...Firebase IsFirebaseRady: True",
        "Init...InitAnalytics...",
        "FirebaseAnalytics",
        "message MESSAGE_ANALYTICS_INIT",
        "Init...InitRemoteConfig...",
        "Init...AdConfig...",
        "Init...AdConfig, Mode: Local",
        "Init...AdConfig, remoteConfig config ready. moed:Local",
        "message MESSAGE_ADCONFIG_READY",
        "Init...NotificationManager...",
        "ntfEnable : True",
        "NotificationManager init IsNtfOn : True",
        "SetOneTimeNotification : 86400",
        "Init...NotificationManager Ready",
        "Init...AdSdk...",
        "Init...AdSdk, DoInitMediationAds",
        "message MESSAGE_ADSDK_ADITEMS_READY",
    });
    EXPECT_FALSE(world.Has("Could not resolve"));

    // What the facade and the start-up gave the scheduler.
    QX::AdSdk& sdk = world.Sdk();
    EXPECT_TRUE(sdk.IsMuteAd());
    // The facade's banner switch must reach the scheduler: hiding makes CanShowBanner false, and
    // showing makes it true again.
    ads.HideBanner();
    EXPECT_FALSE(sdk.CanShowBanner());
    ads.ShowBanner();
    EXPECT_TRUE(sdk.CanShowBanner());
    EXPECT_EQ(QX::AdSdk::BANNER_POSITION, QX::AdBannerPosition::Bottom);
    // Both providers named in adm_provider must have become adapters.
    ASSERT_NE(sdk.FindAd("maxmam"), nullptr);
    ASSERT_NE(sdk.FindAd("own"), nullptr);
    EXPECT_NE(sdk.GetAdBreakGameObj(), nullptr);
    EXPECT_TRUE(start.FirebaseReady());
    // Fatal because the next check reads the first element of the list.
    ASSERT_EQ(QX::AnalyticsManager::Instance()->analyticsList.size(), 1u);
    EXPECT_EQ(QX::AnalyticsManager::Instance()->analyticsList[0]->GetMode(),
              QX::AnalyticsAbstract::Mode::Firebase);
    EXPECT_TRUE(QX::NotificationManager::Instance()->IsReady());
    EXPECT_TRUE(QX::QXAppsFlyer::Instance()->IsInited());

    // A second start-up is ignored.
    const std::size_t before = world.Steps().size();
    start.Init(&world.canvas);
    // Gives a wrongly accepted second start-up a few frames to write its lines.
    world.Frames(3);
    for (std::size_t i = before; i < world.Steps().size(); ++i)
        EXPECT_EQ(world.Steps()[i].find("[QX.Integration] Init..."), std::string::npos) << world.Steps()[i];
}

TEST(AdLogicManagerStartUp, UnavailableServicesLeaveOutAnalyticsAndTheCloudButTheRestStarts) {
    StartUp world;
    QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
    // Must come before Init, which starts the check.
    start.SetDependencyCheck(std::make_unique<AnsweringCheck>(QX::DependencyStatus::UnavailableMissing));
    // This call also asks for no notifications, as InitSkipNtf() confirms below.
    start.Init(&world.canvas, 0.0f, nullptr, true, true);
    ASSERT_TRUE(world.AdsStarted());
    // A negative answer doesn't stop the chain. The analytics message is still sent without an
    // adapter behind it, so whoever waits for it can go on, and the ad SDK starts last.
    world.ExpectInOrder({"Init...Firebase CheckAndFixDependenciesAsync...",
                         "Could not resolve all Firebase dependencies: UnavailableMissing",
                         "Init...Firebase IsFirebaseRady: False", "Init...InitAnalytics...",
                         "message MESSAGE_ANALYTICS_INIT", "Init...InitRemoteConfig...", "Init...AdSdk..."});
    EXPECT_FALSE(world.Has("FirebaseAnalytics"));
    // Analytics ran through its start but was given no adapter.
    EXPECT_THAT(QX::AnalyticsManager::Instance()->analyticsList, IsEmpty());
    // Notifications were skipped.
    EXPECT_FALSE(world.Has("Init...NotificationManager..."));
    EXPECT_FALSE(start.FirebaseReady());
    EXPECT_TRUE(start.InitSkipNtf());
}

TEST(AdLogicManagerStartUp, SettingsDecideTheLogAndTheConfigurationSource) {
    {
        // No settings file: the defaults stay.
        StartUp world("");
        QX::AdLogicManager::Instance()->Init(&world.canvas);
        // No frames are pumped first, because the settings are read within the Init call.
        EXPECT_TRUE(world.Has("Error getting Settings: no resource QXSdk/Settings"));
        // The log switches are not applied without a file, so no line reports them.
        EXPECT_FALSE(world.Has("IsAllow Enable_Debug"));
        EXPECT_EQ(QX::AdConfig::remoteConfigMode, QX::RemoteMode::EngineSettings);
        EXPECT_EQ(QX::AdLogicManager::Settings(), nullptr);
    }
    {
        // The value 7 is not accepted as a mode, and the error names the field.
        StartUp world(R"({"isDebugLogEnable":true,"remoteConfigMode":7})");
        QX::AdLogicManager::Instance()->Init(&world.canvas);
        EXPECT_TRUE(world.Has("Error getting Settings: \"remoteConfigMode\" must be"));
    }
    {
        // Debug is the one switch that is off, so that the effect can be told apart from the other
        // kinds.
        StartUp world(R"({"isDebugLogEnable":false,"isInfoLogEnable":true,"isWarringLogEnable":true,
                         "isExceptionLogEnable":true,"remoteConfigMode":"Cloud"})");
        QX::AdLogicManager::Instance()->Init(&world.canvas);
        world.ExpectInOrder({"IsAllow Enable_DebugFalse", "IsAllow Enable_InfoTrue"});
        EXPECT_EQ(QX::AdConfig::remoteConfigMode, QX::RemoteMode::Cloud);
        // Empties the list so that the two checks below see just the lines written after it.
        world.steps.clear();
        // The switch has to work and not just be reported: the debug line is dropped and the info
        // line comes through.
        QX::QXLog::Debug("a debug line");
        QX::QXLog::Info("an info line");
        EXPECT_FALSE(world.Has("a debug line"));
        EXPECT_TRUE(world.Has("an info line"));
    }
}

TEST(AdLogicManagerStartUp, TheFactoryMakesTheGamesThreeAdaptersAndNothingElse) {
    StartUp world;
    world.Configure({{"sim_opts", "fill=100"}});
    QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
    // The caller owns the adapter it gets. This one is a temporary that lives to the end of the
    // statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<QX::SelfAdWrapper*>(start.OnCreateAdItem("own").get()), nullptr);
    const auto maxm = start.OnCreateAdItem("maxm");
    // Fatal, as the next line follows the pointer.
    ASSERT_NE(maxm, nullptr);
    EXPECT_EQ(maxm->ToString(), "maxm");
    const auto preBids = start.OnCreateAdItem("maxmam");
    // Borrowed from preBids, which has to stay alive while it is used.
    auto* withBids = dynamic_cast<QX::AdMaxMAmazon*>(preBids.get());
    ASSERT_NE(withBids, nullptr);
    // A new adapter has made no load yet, and its three first-load flags, one per ad kind, must
    // still be set.
    EXPECT_TRUE(withBids->isFirstLoadInti && withBids->isFirstLoadIntiVideo && withBids->isFirstLoadRewarded);
    // Names are matched exactly: another case or a trailing space gives no adapter, and the caller
    // gets null instead of a default.
    for (const char* unknown : {"", "admob", "MAXM", "own "})
        EXPECT_EQ(start.OnCreateAdItem(unknown), nullptr) << unknown;
}

TEST(AdLogicManagerDialogs, OneQuitDialogAtATimeAndTheBackActionClosesIt) {
    StartUp world;
    world.Configure({{"ad_opts", "banner_on=0"}});
    QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
    start.ShowQuit();  // no ad canvas yet: nothing
    EXPECT_FALSE(start.IsQuitDialogActive());
    // Init would get the canvas as an argument, but this test doesn't call it.
    start.canvasGo = &world.canvas;
    EXPECT_TRUE(start.CanShowQuit());
    // Without a campaign: the plain quit dialog.
    start.ShowQuit();
    // Two frames let the dialog come up before it is looked for.
    world.Frames(2);
    ASSERT_NE(start.uiQuit, nullptr);
    EXPECT_TRUE(start.IsQuitDialogActive());
    EXPECT_FALSE(start.CanShowQuit());
    // Ignored while the first dialog is open; the count of one window below proves it.
    start.ShowQuit();
    EXPECT_EQ(world.canvas.GetComponentsInChildren<QX::QXQuitWindow>().size(), 1u);

    // True means that there was a dialog to close. Closing takes some frames, so the state is
    // checked after 30 of them.
    EXPECT_TRUE(start.CloseSelfAdDialog());
    world.Frames(30);
    EXPECT_FALSE(start.IsQuitDialogActive());
    // The pointer must be cleared with the dialog, or a later call would use an object that is
    // gone.
    EXPECT_EQ(start.uiQuit, nullptr);
    // With nothing open the answer is false, so the caller can tell that the back action was not
    // used up.
    EXPECT_FALSE(start.CloseSelfAdDialog());
    EXPECT_TRUE(start.CanShowQuit());
}

TEST(AdLogicManagerDialogs, TheNewVersionDialogFollowsForceRedirect) {
    const struct {
        const char* mode;
        std::size_t buttons;
    } cases[] = {{"3", 1}, {"2", 2}, {"1", 0}, {"0", 0}};
    for (const auto& c : cases) {
        // Puts the mode into each failure message, since the cases share the same checks.
        SCOPED_TRACE(c.mode);
        StartUp world;
        // The address is percent-encoded because the options use = and ; as separators, and it has
        // an = of its own. It must arrive decoded in the check below.
        world.Configure(
            {{"app_opts", std::string("force_redirect=") + c.mode +
                              ";redirect_url=https%3A%2F%2Fapps.example.com%2Fdetails%3Fid%3Dnew"}});
        world.Frames(2);
        QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
        start.ShowUpgradeDialog(&world.canvas);
        world.Frames(2);
        const auto boxes = world.canvas.GetComponentsInChildren<QX::QXCommonMsgDialog>();
        // Nothing was built in these modes, so the checks on the box don't apply.
        if (c.buttons == 0) {
            EXPECT_THAT(boxes, IsEmpty());
            continue;
        }
        // Fatal, because the next line takes the first box.
        ASSERT_EQ(boxes.size(), 1u);
        QX::QXCommonMsgDialog& box = *boxes[0];
        EXPECT_EQ(box.uiTitle->text, "Upgrade");
        EXPECT_EQ(box.uiContent->text, "There is a New Version Available. \n Get new Version now!");
        ASSERT_EQ(box.buttons.size(), c.buttons);
        // The last button is the one that opens the address: the only one in mode 3 and the second
        // in mode 2.
        box.buttons.back()->Click();
        world.Frames(30);
        EXPECT_EQ(world.opened, std::vector<std::string>{"https://apps.example.com/details?id=new"});
        // The click also closes the dialog, here after up to 30 frames.
        EXPECT_THAT(world.canvas.GetComponentsInChildren<QX::QXCommonMsgDialog>(), IsEmpty());
    }
}

TEST(AdLogicManagerDialogs, TheConsentDialogShowsUntilItIsAnswered) {
    StartUp world;
    QX::AdLogicManager& start = *QX::AdLogicManager::Instance();
    // Set by hand, since Init is not called and ShowGDPRDialog takes no canvas.
    start.canvasGo = &world.canvas;
    start.ShowGDPRDialog();
    world.Frames(2);
    const auto shown = world.canvas.GetComponentsInChildren<QX::UIGDPRConfirmDialog>();
    // Fatal, because the answer is given through the first element.
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->ClickAgree();
    // Lets the answered dialog go away, so that the last check can't find the old one.
    world.Frames(30);
    // The answer is remembered: a second request must show nothing.
    start.ShowGDPRDialog();
    world.Frames(2);
    EXPECT_THAT(world.canvas.GetComponentsInChildren<QX::UIGDPRConfirmDialog>(), IsEmpty());
}

}  // namespace
