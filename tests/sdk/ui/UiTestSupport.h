// SPDX-License-Identifier: MIT
#pragma once

// Fixtures of the SDK dialog tests: a headless world with the ad canvas whose link opener and
// send-to-background are recorded, pointer clicks on objects, the back key, and campaigns
// made by hand from local pictures.

#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "sdk/ads/AdsTestSupport.h"
#include "sdk/core/AdUtils.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdCampaign.h"
#include "sdk/selfpromo/SelfPromoTestSupport.h"

namespace UiTest {

struct World : AdsTest::World {
    World() {
        engine::Platform& platform = engine->GetPlatform();
        platform.SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        platform.SetSendToBackgroundHook([this] { ++backgrounded; });
    }

    // A press and release at the centre of the object, then a frame.
    void Click(const engine::Object& object) {
        const engine::Rect r = engine::Canvas::ScreenRect(object);
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        ClickAt(centre);
    }
    void ClickAt(engine::Vec2 screen) {
        engine->GetInput().InjectPointerDown(screen);
        engine->GetInput().InjectPointerUp(screen);
        Frames(1);
    }
    void Back() {
        engine->GetInput().InjectBack();
        Frames(1);
    }
    // A campaign whose pictures are small PNG files in the scratch folder, loaded; kept by the
    // campaign store when asked.
    QX::SelfAdCampaign& Campaign(const std::string& id, int pictures = 1, int icons = 1,
                                 bool inStore = false) {
        auto campaign = std::make_unique<QX::SelfAdCampaign>();
        campaign->id = id;
        campaign->url = "https://apps.example.com/" + id;
        const auto add = [&](std::vector<QX::SelfAdAsset*>& into, const std::string& name) {
            const std::string path = dir / ("pictures/" + name + ".png");
            QX::AdUtils::CreateFile(path, SelfPromoTest::Png());
            assets.push_back(std::make_unique<QX::SelfAdAsset>(id, path, 1));
            assets.back()->isLoaded = true;
            into.push_back(assets.back().get());
        };
        for (int i = 0; i < pictures; ++i) add(campaign->assetsPortrait, id + "_pic" + std::to_string(i));
        for (int i = 0; i < icons; ++i) add(campaign->assetsIcon, id + "_icon" + std::to_string(i));
        QX::SelfAdCampaign& made = *campaign;
        if (inStore)
            QX::SelfAd::Instance()->selfAdUnitList.push_back(std::move(campaign));
        else
            campaigns.push_back(std::move(campaign));
        return made;
    }

    std::vector<std::string> opened;
    int backgrounded = 0;
    std::vector<std::unique_ptr<QX::SelfAdAsset>> assets;
    std::vector<std::unique_ptr<QX::SelfAdCampaign>> campaigns;
};

}  // namespace UiTest
