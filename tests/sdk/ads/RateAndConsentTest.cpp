// SPDX-License-Identifier: MIT
// The rate prompt, installed packages, the consent record and the age gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/Platform.h"
#include "sdk/ads/AgeGateController.h"
#include "sdk/ads/DataGDPRConfirm.h"
#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/ads/RateController.h"
#include "sdk/core/QXPrefs.h"

using AdsTest::World;
using QX::QXPrefs;
using QX::RateController;

// IsShowRate counts each call in askedRateTime and answers true when the count is a multiple of
// rate_pop: with 2, the counts 1, 2 and 3 give false, true and false. The stored text shows 3, so
// refused considerations are counted and saved too.
TEST(RateController, OffersThePromptAtEveryRatePopthConsideration) {
    World world;
    world.Configure({{"app_opts", "rate_pop=2"}});
    RateController& rate = *RateController::Instance();
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) answers.push_back(rate.IsShowRate());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(QXPrefs::GetString(RateController::SAVE_KEY), R"({"askedRateTime":3,"isRated":false})");
}

// With rate_pop=1 the first consideration would already offer the prompt, so the refusal here
// comes from the rating. Three stars are enough to set rated, while IsRatePass is a separate test
// that takes 5 and refuses 4. A count still at 0 shows that the rated check comes before the
// counting.
TEST(RateController, AnyRatingStopsThePromptsWithoutCountingFurther) {
    World world;
    world.Configure({{"app_opts", "rate_pop=1"}});
    RateController& rate = *RateController::Instance();
    rate.Rate(3, "123");
    EXPECT_TRUE(rate.rated());
    EXPECT_FALSE(rate.IsShowRate());
    EXPECT_EQ(rate.saveData.askedRateTime, 0);
    EXPECT_TRUE(world.log.Has("RateController Rate star = 3 , appId : 123"));
    EXPECT_TRUE(world.log.Has("RateController not allow to rate or already rated!"));
    EXPECT_TRUE(RateController::IsRatePass(5));
    EXPECT_FALSE(RateController::IsRatePass(4));
}

// The record is stored before Instance() so that each World's controller starts from it. A
// readable count goes from 4 to 5, unusable text counts as 0 and gives 1, and the largest int
// stays put instead of overflowing.
TEST(RateController, CountsEvenBeforeTheConfigurationAndSurvivesBadRecords) {
    struct Case {
        const char* stored;
        int askedAfterOne;
    };
    const Case cases[] = {
        {"", 1},
        {R"({"askedRateTime":4,"isRated":false})", 5},
        {"not json", 1},
        {R"({"askedRateTime":"many"})", 1},
        {R"({"askedRateTime":2147483647,"isRated":false})", 2147483647},
    };
    for (const Case& c : cases) {
        World world;
        if (*c.stored) QXPrefs::SetString(RateController::SAVE_KEY, c.stored);
        RateController& rate = *RateController::Instance();
        EXPECT_FALSE(rate.IsShowRate()) << "no configuration yet";
        EXPECT_EQ(rate.saveData.askedRateTime, c.askedAfterOne) << c.stored;
    }
}

// These lookups go through static calls, not through an object owned by World, so Reset brackets
// the test.
TEST(PackageInstalledUtils, OnlyTheGameItselfWithoutAPlatformAndFoundOnesAreCached) {
    World world;
    QX::PackageInstalledUtils::Reset();
    EXPECT_TRUE(QX::PackageInstalledUtils::IsInstalled(engine::Platform::APP_ID));
    EXPECT_FALSE(QX::PackageInstalledUtils::IsInstalled("org.other.game"));
    QX::PackageInstalledUtils::Init(std::make_unique<QX::DesktopPlatformUtils>());
    EXPECT_FALSE(QX::PackageInstalledUtils::IsInstalled("org.other.game"));
    EXPECT_TRUE(world.log.Has("Not Installed : org.other.game"));

    struct Listed : QX::PlatformUtilsAbstract {
        // Points at the test's local counter, because the object itself is handed over to
        // PackageInstalledUtils; it must not be asked after the test returns.
        int* asked;
        explicit Listed(int* asked) : asked(asked) {}
        bool IsPackageInstalled(std::string_view name) override {
            ++*asked;
            return name == "org.other.game";
        }
    };
    // Four lookups make three questions: one for org.other.game, whose second lookup is answered
    // from the cache, and two for org.third.game.
    int asked = 0;
    QX::PackageInstalledUtils::Init(std::make_unique<Listed>(&asked));
    EXPECT_TRUE(QX::PackageInstalledUtils::IsInstalled("org.other.game"));
    EXPECT_TRUE(QX::PackageInstalledUtils::IsInstalled("org.other.game"));
    EXPECT_FALSE(QX::PackageInstalledUtils::IsInstalled("org.third.game"));
    EXPECT_FALSE(QX::PackageInstalledUtils::IsInstalled("org.third.game"));
    EXPECT_EQ(asked, 3) << "a found package is cached, a missing one asked again";
    EXPECT_EQ(QX::PackageInstalledUtils::AllInstalledPackages(), std::vector<std::string>{"org.other.game"});
    QX::PackageInstalledUtils::Reset();
}

// The record is compared before any getter or setter runs, so creating the instance is what writes
// it. Both setters must save by themselves, as no save call follows them.
TEST(DataGDPRConfirm, AFreshInstallStoresTheRecordAtStartAndSettersSave) {
    World world;
    QX::DataGDPRConfirm& consent = *QX::DataGDPRConfirm::Instance();
    EXPECT_EQ(QXPrefs::GetString("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
    EXPECT_TRUE(consent.GetGDPRFirstShow());
    consent.SetGDPRFirstShow(false);
    consent.SetGDPRAgreeState(false);
    EXPECT_EQ(QXPrefs::GetString("GDPRConfirm"), R"({"firstShow":false,"agree":false})");

    // A second World gives a new instance: the first one ended with agree=false, which would fail
    // the check below. The stored array is valid JSON but no record, so the defaults apply and are
    // written back over it.
    World damaged;
    QXPrefs::SetString("GDPRConfirm", "[1,2]");
    EXPECT_TRUE(QX::DataGDPRConfirm::Instance()->GetGDPRAgreeState());
    EXPECT_EQ(QXPrefs::GetString("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
}

// Age 0 means not yet given: the gate is on and ads are not child-directed, although 0 is below
// 13. The limit itself is excluded, so 12 is a child and 13 is not.
TEST(AgeGateController, ChildDirectedBelowTheConfiguredAge) {
    struct Case {
        int age;
        const char* ageOpts;
        bool gateOn;
        bool forChild;
    };
    const Case cases[] = {
        {0, "forchild=13", true, false},
        {12, "forchild=13", false, true},
        {13, "forchild=13", false, false},
        {17, "", false, true},  // 18 by default
    };
    for (const Case& c : cases) {
        World world;
        world.Configure({{"age_opts", c.ageOpts}});
        QX::AgeGateController& gate = *QX::AgeGateController::Instance();
        if (c.age != 0) gate.SetUserAge(c.age);
        EXPECT_EQ(gate.GetUserAge(), c.age);
        EXPECT_EQ(gate.AgeGateOn(), c.gateOn) << c.age;
        EXPECT_EQ(gate.IsADForChild(), c.forChild) << c.age << " " << c.ageOpts;
    }
}
