// SPDX-License-Identifier: MIT
#pragma once

// A headless engine in virtual time with a 720 x 1280 canvas, a journal of dialog hooks and the
// framework's log lines.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "ui/framework/DialogClips.h"
#include "ui/framework/UIDialog.h"

namespace Velquor::test {

// Writes every hook and callback into a journal as "<name>.<hook>", with "-" added when the
// dialog's object was inactive at that moment.
class ProbeDialog : public UIDialog {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onBeforeShow, onAfterShow, onBeforeClose, onAfterClose;

    void Note(std::string_view what) {
        if (journal != nullptr)
            journal->push_back(GetObject().name + "." + std::string(what) + (GetDialogActiveSelf() ? "" : "-"));
    }
    // The four callbacks write into the journal too.
    void WireCallbacks() {
        beforeShowCallback = [this] { Note("beforeShowCallback"); };
        afterShowCallback = [this] { Note("afterShowCallback"); };
        beforeCloseCallback = [this] { Note("beforeCloseCallback"); };
        afterCloseCallback = [this] { Note("afterCloseCallback"); };
    }

protected:
    void BeforeShow() override { Hook("BeforeShow", onBeforeShow); }
    void AfterShow() override { Hook("AfterShow", onAfterShow); }
    void BeforeClose() override { Hook("BeforeClose", onBeforeClose); }
    void AfterClose() override { Hook("AfterClose", onAfterClose); }

private:
    void Hook(std::string_view what, const std::function<void()>& then) {
        Note(what);
        if (then) then();
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(720, 1280));
        canvas = &engine->GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(false);
    }

    // A hidden dialog stretched over the canvas, with the standard clips when animated.
    ProbeDialog& MakeDialog(const std::string& name, bool animated) {
        engine::Object& o = engine->GetScene().CreateObject(name, canvas);
        o.Transform().Stretch();
        engine->GetScene().CreateObject("Panel", &o);
        ProbeDialog& dialog = o.AddComponent<ProbeDialog>();
        dialog.journal = &journal;
        dialog.WireCallbacks();
        if (animated) DialogClips::Attach(dialog, "Panel");
        o.SetActive(false);
        return dialog;
    }

    // Presses and releases at the centre of an object, a frame each, as a finger would.
    void Tap(const engine::Object& o) {
        const engine::Rect r = engine::Canvas::ScreenRect(o);
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        engine->GetInput().InjectPointerDown(centre);
        engine->StepFrames(1);
        engine->GetInput().InjectPointerUp(centre);
        engine->StepFrames(1);
    }

    // Lines of the framework's log ("[Velquor] ...").
    std::vector<std::string> FrameworkLines() const {
        std::vector<std::string> out;
        for (const std::string& line : logLines)
            if (line.find("[Velquor]") != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::string> journal;
    std::vector<std::string> logLines;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* canvas = nullptr;
};

}  // namespace Velquor::test
