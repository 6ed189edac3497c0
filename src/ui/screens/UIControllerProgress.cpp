// SPDX-License-Identifier: MIT
// UIController: the options screen's progress file. The export writes a dated file to the data
// folder's exports/; the import takes the newest one there, checked whole before the question that
// shows both sides, and replaces the progress only on Yes. Each ends in a toast.
#include <filesystem>
#include <string>
#include <vector>

#include "data/I18NManager.h"
#include "data/ProgressExport.h"
#include "data/ProgressImport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/MsgType.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIImportProgress.h"
#include "ui/screens/UIOption.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->GetPlatform().DataDir() : fs::path();
}

std::string Localize(std::string_view key, const std::vector<std::string>& args) {
    const I18NManager* i18n = I18NManager::Instance();
    return i18n != nullptr ? i18n->LocalizeWith(key, args) : std::string(key);
}

}  // namespace

void UIController::ListenProgress() {
    Listen(MsgType::UI_ExportProgress, [this](const engine::Message&) { ExportProgress(); });
    Listen(MsgType::UI_ImportProgress, [this](const engine::Message&) { ImportProgress(); });
}

void UIController::ExportProgress() {
    std::string why;
    const auto file = ProgressExport::WriteDated(DataDir(), why);
    if (!file) {
        engine::Log::Warning("progress export failed: " + why);
        ShowFloatTip(Localize("option.exportFailed", {why}));
        return;
    }
    ShowFloatTip(Localize("option.exported", {file->string()}));
}

void UIController::ImportProgress() {
    const fs::path dataDir = DataDir();
    const auto file = ProgressExport::Latest(dataDir);
    if (!file) {
        engine::Log::Info("progress import: no export in " + (dataDir / ProgressExport::EXPORTS_FOLDER).string());
        ShowFloatTip(Localize("option.importNone", {(dataDir / ProgressExport::EXPORTS_FOLDER).string()}));
        return;
    }
    std::string why;
    auto progress = ProgressImport::Read(*file, why);
    if (!progress) {
        engine::Log::Warning("progress import refused: " + file->string() + ": " + why);
        ShowFloatTip(Localize("option.importRefused", {file->filename().string(), why}));
        return;
    }
    if (MakeOnce(uiImportProgress, UIImportProgress::TEMPLATE) == nullptr) return;
    // The summary is taken before the progress moves into the answer.
    const ProgressSummary fromFile = progress->FileSummary();
    uiImportProgress->Set(ProgressImport::CurrentSummary(), fromFile, file->filename().string(),
                          [this, chosen = std::move(*progress)] { ApplyImport(chosen); });
    Show(uiImportProgress, true);
}

void UIController::ApplyImport(const ProgressImport& progress) {
    std::string why;
    if (!progress.Apply(why)) {
        engine::Log::Warning("progress import failed: " + why);
        ShowFloatTip(Localize("option.importFailed", {why}));
        return;
    }
    // The options under the question show the settings that came with the file.
    if (uiOption != nullptr && uiOption->GetDialogActiveSelf()) uiOption->ShowSettings();
    ShowFloatTip(Localize("option.imported", {}));
}

}  // namespace brimlow
