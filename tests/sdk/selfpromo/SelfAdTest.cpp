// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXPrefs.h"
#include "sdk/selfpromo/AssetDownloader.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdEntry.h"
#include "sdk/selfpromo/SelfPromoTestSupport.h"

namespace {

using nlohmann::json;
using QX::SelfAd;
using QX::SelfAdCampaign;
using SelfPromoTest::AssetServer;
using SelfPromoTest::Png;

// Follows the self-promotion store from its configuration document to the campaigns, pictures and
// icons it offers. World puts a fake platform, served pictures and the server address in place,
// all of which must be there before Init. Init requests the document, its entries become
// campaigns, and their pictures arrive through the asset downloader. Tests pump the engine until
// parsing and downloading are both over, then check campaigns, request counts, completion messages
// and log lines. The malformed documents skip the request and go straight into OnConfigText.
constexpr const char* INSTALLED = "org.example.installed";

// Only one package ever counts as installed, so the results do not depend on the machine running
// the tests.
class FakePlatform : public QX::PlatformUtilsAbstract {
public:
    bool IsPackageInstalled(std::string_view name) override { return name == INSTALLED; }
};

// Three apps besides the running game and an installed one; icons for two of them, one icon
// without a package, one for the game itself.
json Document() {
    // An icon entry reads file, priority, package and a picture entry reads file, priority;
    // beta_icon.png,2,org.example.beta is an icon of priority 2 for beta. The JSON library makes
    // an object of a brace list whose elements are all pairs starting with a string, and an array
    // of any other, which is why the same braces give apps as objects and pictures as lists. The
    // unknown member must not cause the document to be rejected.
    return {
        {"icon",
         {"alpha_icon.png,1,org.example.alpha", "beta_icon.png,2,org.example.beta", "loose_icon.png",
          "game_icon.png,1,org.brimlow.solitaire", "installed_icon.png,1,org.example.installed"}},
        {"app",
         {{{"id", "org.example.alpha"},
           {"url", "https://apps.example.com/alpha"},
           {"title", "Alpha"},
           {"portrait_pic", {"alpha_1.png,1", "alpha_2.png,2"}}},
          {{"id", "org.example.beta"},
           {"url", "https://apps.example.com/beta"},
           {"portrait_pic", {"beta_1.png"}}},
          {{"id", "org.example.gamma"},
           {"url", "https://apps.example.com/gamma"},
           {"portrait_pic", {"gamma_1.png"}}},
          {{"id", "org.brimlow.solitaire"},
           {"url", "https://apps.example.com/self"},
           {"portrait_pic", {"self.png"}}},
          {{"id", INSTALLED},
           {"url", "https://apps.example.com/installed"},
           {"portrait_pic", {"inst.png"}}}}},
        {"unknown_member", 5},
    };
}

struct World {
    // The body runs after all members below are built, so the server, the engine and its
    // preferences are ready for use here. Passing false leaves the server address unset.
    explicit World(bool withServerAddress = true) {
        QX::PackageInstalledUtils::Init(std::make_unique<FakePlatform>());
        // The game's icon and the pictures of the game and the installed app are left out on
        // purpose: nothing should ask for them.
        for (const char* name : {"alpha_icon.png", "beta_icon.png", "loose_icon.png", "installed_icon.png"})
            server.Serve(std::string("/remote_config/icon/") + name, Png());
        for (const char* name : {"alpha_1.png", "alpha_2.png", "beta_1.png", "gamma_1.png"})
            server.Serve(std::string("/remote_config/pic/") + name, Png());
        if (withServerAddress) QX::QXPrefs::SetString(SelfAd::SERVER_URL_KEY, server.Base());
        QX::Messenger::AddListener<const QX::SelfAdAsset&>(
            QX::SelfAdAsset::AD_ASSET_DOWNLOAD_COMPLETED,
            [this](const QX::SelfAdAsset& asset) { completed.push_back(asset.assetUrl); });
    }
    // The platform is installed through a static call and would otherwise outlast this World. The
    // engine is still alive at this point, because members go after the destructor body.
    ~World() { QX::PackageInstalledUtils::Reset(); }

    void ServeDocument(const std::string& text, int status = 200) {
        server.Serve(SelfAd::CONF_PATH, text, status);
    }
    bool Settle() {
        return QXTest::PumpUntil(*engine, [this] {
            // Parsing is checked as well because the downloader can be idle after the document has
            // arrived and before its pictures are queued. Waiting on the downloader alone could
            // stop in that gap.
            return !store.IsParsing() && downloader.TaskList().empty() && !downloader.IsRunning();
        });
    }
    // Answers null for an unknown id. Several tests dereference the result directly, so they may
    // only ask for campaigns they know to be listed.
    SelfAdCampaign* Campaign(const std::string& id) {
        for (SelfAdCampaign* c : store.GetAllAds())
            if (c->id == id) return c;
        return nullptr;
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (SelfAdCampaign* c : store.GetAllAds()) ids.push_back(c->id);
        return ids;
    }
    std::string PicUrl(const std::string& name) const { return server.Base() + "/remote_config/pic/" + name; }

    // The order of these members matters. The server comes first and is therefore destroyed last,
    // after the engine whose tasks talk to it. The two references need a running engine, since
    // Instance() creates their objects in its scene.
    AssetServer server;
    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
    QX::AssetDownloader& downloader = *QX::AssetDownloader::Instance();
    SelfAd& store = *SelfAd::Instance();
    std::vector<std::string> completed;
};

TEST(SelfAd, WithoutAServerAddressNothingIsRequestedAndThereAreNoCampaigns) {
    World world(false);
    world.ServeDocument(Document().dump());
    world.store.Init("", "", "");
    ASSERT_TRUE(world.Settle());
    // The document is being served, so zero requests shows that the missing address alone stopped
    // the store.
    EXPECT_EQ(world.server.AllRequests(), 0);
    EXPECT_TRUE(world.store.GetAllAds().empty());
    EXPECT_FALSE(world.store.InterstitialReady(true));
    EXPECT_TRUE(world.log.Has("SelfAd has no server address"));
}

TEST(SelfAd, TheDocumentBecomesCampaignsWithoutTheGameAndWithoutInstalledApps) {
    World world;
    world.ServeDocument(Document().dump());
    world.store.Init("", "", "");
    EXPECT_EQ(world.store.mConfUrl, world.server.Base() + "/remote_config/conf/normal.conf");
    ASSERT_TRUE(world.Settle());

    // Campaigns keep the order of the document. Only the running game is dropped; the installed
    // app is still listed, but its pictures are not fetched and TryGetAdCampaign answers null for
    // it.
    EXPECT_EQ(world.Ids(), (std::vector<std::string>{"org.example.alpha", "org.example.beta",
                                                     "org.example.gamma", INSTALLED}));
    // The game's own entries and the installed app's pictures are never fetched.
    EXPECT_EQ(world.server.Requests("/remote_config/icon/game_icon.png"), 0);
    EXPECT_EQ(world.server.Requests("/remote_config/pic/self.png"), 0);
    EXPECT_EQ(world.server.Requests("/remote_config/pic/inst.png"), 0);
    // An icon without a package is fetched all the same, although no campaign can claim it.
    EXPECT_EQ(world.server.Requests("/remote_config/icon/loose_icon.png"), 1);
    EXPECT_EQ(world.server.Requests("/remote_config/pic/alpha_2.png"), 1);
    // Four icons (alpha, beta, loose and installed) and four pictures (two of alpha, one each of
    // beta and gamma) make eight.
    EXPECT_EQ(world.completed.size(), 8u);

    SelfAdCampaign& alpha = *world.Campaign("org.example.alpha");
    EXPECT_EQ(alpha.title, "Alpha");
    EXPECT_EQ(alpha.url, "https://apps.example.com/alpha");
    ASSERT_EQ(alpha.assetsPortrait.size(), 2u);
    EXPECT_EQ(alpha.assetsPortrait[1]->priority, 2);
    // Once loaded, assetUrl has changed from the web address to the cache path, which ends in the
    // MD5 sum of that address.
    EXPECT_TRUE(
        alpha.assetsPortrait[0]->assetUrl.ends_with(QX::AdUtils::Md5Sum(world.PicUrl("alpha_1.png"))));
    // True asks for the portrait picture. The document lists no pictures for the other
    // orientation, which gives an empty string here and null from TryGetAdCampaign below.
    EXPECT_NE(alpha.GetInterstitial(true), "");
    EXPECT_EQ(alpha.GetInterstitial(false), "");

    // Alpha and beta have icons; gamma has none (the loose icon belongs to package "").
    EXPECT_EQ(world.store.TryGetAdCampaign("org.example.alpha", true), &alpha);
    EXPECT_NE(world.store.TryGetAdCampaign("org.example.beta", true), nullptr);
    EXPECT_EQ(world.store.TryGetAdCampaign("org.example.gamma", true), nullptr);
    EXPECT_EQ(world.store.TryGetAdCampaign(INSTALLED, true), nullptr);
    EXPECT_EQ(world.store.TryGetAdCampaign("org.example.alpha", false), nullptr);
    EXPECT_TRUE(world.log.Has("TryGetAdCampaign id: org.example.gamma not found!"));
    EXPECT_TRUE(world.store.InterstitialReady(true));
    EXPECT_FALSE(world.store.InterstitialReady(false));
}

TEST(SelfAd, ReadyCampaignsTakeTurnsAndSoDoTheirIcons) {
    World world;
    // Both icons share a package and a priority, so neither may be preferred over the other.
    json document = {{"icon", {"a.png,1,org.example.alpha", "b.png,1,org.example.alpha"}},
                     {"app",
                      {{{"id", "org.example.alpha"},
                        {"url", "https://apps.example.com/a"},
                        {"portrait_pic", {"alpha_1.png"}}},
                       {{"id", "org.example.beta"},
                        {"url", "https://apps.example.com/b"},
                        {"portrait_pic", {"beta_1.png"}}}}}};
    // World does not serve these two icon names, so they are added before Init starts the
    // downloads.
    world.server.Serve("/remote_config/icon/a.png", Png());
    world.server.Serve("/remote_config/icon/b.png", Png());
    world.ServeDocument(document.dump());
    world.store.Init("", "", "");
    ASSERT_TRUE(world.Settle());

    std::vector<std::string> turns;
    // With two ready campaigns the fourth call gives the second one again: alpha, beta, alpha,
    // beta.
    for (int i = 0; i < 4; ++i) turns.push_back(world.store.GetInterstitial(true)->id);
    EXPECT_EQ(turns, (std::vector<std::string>{"org.example.alpha", "org.example.beta", "org.example.alpha",
                                               "org.example.beta"}));
    SelfAdCampaign& alpha = *world.Campaign("org.example.alpha");
    // Which icon comes first is left open. The test only needs the second to differ and the third
    // call to return to the first.
    const std::string first = alpha.GetIconUnit();
    const std::string second = alpha.GetIconUnit();
    EXPECT_NE(first, second);
    EXPECT_EQ(alpha.GetIconUnit(), first);
    // A campaign without icons answers with an empty string, so callers have to check for that.
    EXPECT_EQ(world.Campaign("org.example.beta")->GetIconUnit(), "");
}

TEST(SelfAd, APictureCachedByAnEarlierRunIsUsedAtOnceWithoutARequest) {
    World world;
    // A valid cached picture for alpha_1, a damaged one for beta_1.
    QX::AdUtils::CreateFile(world.downloader.CacheFilePath(world.PicUrl("alpha_1.png")), Png());
    QX::AdUtils::CreateFile(world.downloader.CacheFilePath(world.PicUrl("beta_1.png")), "half a pict");
    world.ServeDocument(Document().dump());
    world.store.Init("", "", "");
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(world.server.Requests("/remote_config/pic/alpha_1.png"), 0);
    // The damaged file is found in the cache, refused and then fetched once from the server, so a
    // bad cached file repairs itself.
    EXPECT_EQ(world.server.Requests("/remote_config/pic/beta_1.png"), 1);
    const auto& completed = world.completed;
    // A picture taken from the cache sends no completion message. Code that waits for a picture
    // must therefore look at isLoaded too.
    EXPECT_EQ(std::count(completed.begin(), completed.end(),
                         world.downloader.CacheFilePath(world.PicUrl("alpha_1.png"))),
              0);
    EXPECT_TRUE(world.Campaign("org.example.alpha")->assetsPortrait[0]->isLoaded);
    EXPECT_TRUE(world.Campaign("org.example.beta")->IsPortraitLoaded());
    EXPECT_TRUE(world.log.Has("SelfAdAsset refused the picture"));
}

TEST(SelfAd, PicturesThatAreNotAcceptablePngsStayUnloaded) {
    World world;
    // Three different failures: an answer with status 200 that is no picture, a PNG claiming 50000
    // by 50000 pixels, and a plain 404.
    world.server.Serve("/remote_config/pic/alpha_1.png", "<html>not found</html>");
    world.server.Serve("/remote_config/pic/alpha_2.png", SelfPromoTest::PngClaiming(50000, 50000));
    world.server.Serve("/remote_config/pic/beta_1.png", "gone", 404);
    world.ServeDocument(Document().dump());
    world.store.Init("", "", "");
    ASSERT_TRUE(world.Settle());

    SelfAdCampaign& alpha = *world.Campaign("org.example.alpha");
    EXPECT_FALSE(alpha.IsPortraitLoaded());
    // A refused picture must not stay in the cache even though its download succeeded, or later
    // runs would find it there again.
    EXPECT_FALSE(world.downloader.IsAssetCached(world.PicUrl("alpha_1.png")));
    EXPECT_FALSE(world.downloader.IsAssetCached(world.PicUrl("alpha_2.png")));
    // A failing picture is asked for twice (one retry); gamma still makes the store ready.
    EXPECT_EQ(world.server.Requests("/remote_config/pic/beta_1.png"), 2);
    EXPECT_FALSE(world.Campaign("org.example.beta")->IsPortraitLoaded());
    // Gamma is last in the document but the only campaign with a loaded picture, so the turn
    // passes over the other two.
    EXPECT_EQ(world.store.GetInterstitial(true)->id, "org.example.gamma");
}

TEST(SelfAd, AConfigurationThatCannotBeFetchedIsAskedForFourTimesAndGivesNoCampaigns) {
    World world;
    world.ServeDocument("down", 503);
    world.store.Init("", "", "");
    ASSERT_TRUE(world.Settle());
    // One attempt plus three retries. The body of the failed answers is not taken for a document.
    EXPECT_EQ(world.server.Requests(SelfAd::CONF_PATH), 4);
    EXPECT_TRUE(world.store.GetAllAds().empty());
}

TEST(SelfAd, MalformedDocumentsGiveNoCampaignsAndALogLine) {
    const json app = {{"id", "org.example.alpha"},
                      {"url", "https://apps.example.com/a"},
                      {"portrait_pic", {"alpha_1.png"}}};
    // Changes a single member of an app that is otherwise valid, so a case can only be rejected
    // for that member.
    const auto with = [&](const char* key, json value) {
        json changed = app;
        changed[key] = std::move(value);
        return json{{"app", {changed}}}.dump();
    };
    // Used to go one past each limit: 65 icons against 64, 33 apps against 32, 17 pictures against
    // 16.
    const auto many = [](std::size_t n, const json& item) { return json(std::vector<json>(n, item)); };
    struct Case {
        std::string name;
        std::string text;
        std::string logged;
    };
    // Wrong types are refused, not converted: a priority of "1" in quotes is no integer, and
    // neither is 1e12, which JSON holds as a floating point number. The nested case has 100000
    // open brackets and must end in the same message as a flat list instead of exhausting the
    // stack. The padded document is valid apart from its size. One bad app is enough to leave the
    // store without campaigns.
    const std::vector<Case> cases = {
        {"not JSON", "{\"app\": [", "not valid JSON"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "not a JSON object"},
        {"no apps", json{{"icon", {"a.png,1,org.example.alpha"}}}.dump(), "lists no apps"},
        {"apps not a list", R"({"app": {"id": "x"}})", "document.app is not a list"},
        {"an app not an object", R"({"app": ["org.example.alpha"]})", "app[0] is not an object"},
        {"id a number", with("id", 7), "app[0].id is not a string"},
        {"priority a text", with("priority", "1"), "app[0].priority is not an integer"},
        {"reward too big", with("reward", 1e12), "app[0].reward is not an integer"},
        {"pictures a text", with("portrait_pic", "alpha_1.png"), "app[0].portrait_pic is not a list"},
        {"icon a number", json{{"icon", {1}}, {"app", {app}}}.dump(), "document.icon holds a value"},
        {"too many icons", json{{"icon", many(65, "a.png")}, {"app", {app}}}.dump(), "more than 64 entries"},
        {"too many apps", json{{"app", many(33, app)}}.dump(), "more than 32 entries"},
        {"too many pictures", with("portrait_pic", many(17, "a.png")), "more than 16 entries"},
        {"a long title", with("title", std::string(3000, 't')), "app[0].title is too long"},
        {"a huge document", json{{"app", {app}}, {"pad", std::string(300000, ' ')}}.dump(),
         "document too large"},
        {"no url", json{{"app", {{{"id", "org.example.alpha"}}}}}.dump(), "it needs an id and a url"},
        {"no id", json{{"app", {{{"url", "https://apps.example.com/a"}}}}}.dump(),
         "it needs an id and a url"},
        {"a url that is not http", with("url", "javascript:alert(1)"), "its url is refused"},
    };
    for (const Case& c : cases) {
        // Each case gets its own World, so a log line or campaign left by one case cannot make the
        // next one pass.
        World world;
        // Init is not called, so no request for the configuration is sent and any request counted
        // below would have to come from the rejected document.
        world.store.OnConfigText(c.text);
        ASSERT_TRUE(world.Settle()) << c.name;
        EXPECT_TRUE(world.store.GetAllAds().empty()) << c.name;
        EXPECT_EQ(world.server.AllRequests(), 0) << c.name;
        EXPECT_TRUE(world.log.Has(c.logged)) << c.name << ": no line with \"" << c.logged << "\"";
    }
}

TEST(SelfAd, EntriesNameAPlainFileAndAnIntegerPriority) {
    // For refused entries the last three values are only fillers, since the loop moves on before
    // comparing them.
    struct Case {
        std::string entry;
        bool withPackage;
        bool ok;
        std::string file;
        int priority;
        std::string package;
    };
    // A missing priority means 1, but a comma with nothing after it is refused. The third part is
    // read only when withPackage is set and is otherwise ignored without an error. Subfolders are
    // allowed, while a parent step, a leading slash, a scheme or a space is not, which keeps a
    // name below the base address it is added to.
    const std::vector<Case> cases = {
        {"a.png", true, true, "a.png", 1, ""},
        {"a.png,3,org.example.a", true, true, "a.png", 3, "org.example.a"},
        {"sub/a-b_c.png,2", false, true, "sub/a-b_c.png", 2, ""},
        {"a.png,2,org.example.ignored", false, true, "a.png", 2, ""},
        {"a.png,x", true, false, "", 0, ""},
        {"a.png,", true, false, "", 0, ""},
        {"", true, false, "", 0, ""},
        {"../a.png", true, false, "", 0, ""},
        {"/a.png", true, false, "", 0, ""},
        {"https://elsewhere.example/a.png", true, false, "", 0, ""},
        {"a b.png", true, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        const auto entry = QX::SelfAdEntry::Parse(c.entry, c.withPackage, nullptr);
        ASSERT_EQ(entry.has_value(), c.ok) << c.entry;
        if (!entry) continue;
        EXPECT_EQ(entry->file, c.file) << c.entry;
        EXPECT_EQ(entry->priority, c.priority) << c.entry;
        EXPECT_EQ(entry->packageId, c.package) << c.entry;
    }
}

TEST(SelfAd, AddressesNamedByTheConfigurationWinAndBadOnesFallBackToTheDefaults) {
    World world;
    // The explicit array is needed because empty braces would become null in the JSON library, not
    // an empty list.
    world.server.Serve("/other/conf.json", json{{"app", json::array()}}.dump());
    // The arguments are the configuration, icon and picture addresses. The ftp address is refused
    // with a log line and the empty one simply means the default, so both end up below the
    // server's base address.
    world.store.Init(world.server.Url("/other/conf.json"), "ftp://elsewhere/icons/", "");
    EXPECT_EQ(world.store.mConfUrl, world.server.Url("/other/conf.json"));
    EXPECT_EQ(world.store.mIconUrl, world.server.Base() + SelfAd::ICON_PATH);
    EXPECT_EQ(world.store.mPicUrl, world.server.Base() + SelfAd::PIC_PATH);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.server.Requests("/other/conf.json"), 1);
    EXPECT_TRUE(world.log.Has("SelfAd refused the icon address"));
}

}  // namespace
