// SPDX-License-Identifier: MIT
#include "data/ProgressImport.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "data/FreeGiftManager.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/ProgressDocument.h"
#include "data/RunningManager.h"
#include "data/SettingManager.h"
#include "data/ThemeManager.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, or none with a reason. The checks run from cheap to costly: kind of file,
// reported size, then the read itself.
std::optional<std::string> ReadBounded(const fs::path& file, std::string& why) {
    std::error_code ec;
    // Follows symbolic links, so a link to a plain file is accepted.
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return why = "no such file", std::nullopt;
    // Only a plain file: a FIFO or a device would block or never end.
    if (!fs::is_regular_file(status)) return why = "not a plain file", std::nullopt;
    const auto tooLarge = [&why] {
        why = fmt::format("larger than {} MiB, not a progress file", ProgressImport::MAX_FILE_BYTES >> 20);
        return std::nullopt;
    };
    const std::uintmax_t size = fs::file_size(file, ec);
    // An error from file_size is not fatal here; the bounded read below still enforces the limit.
    if (!ec && size > ProgressImport::MAX_FILE_BYTES) return tooLarge();
    std::ifstream in(file, std::ios::binary);
    if (!in) return why = "cannot be read", std::nullopt;
    // Bounded read as well: the file may grow after its size was taken.
    std::string text(ProgressImport::MAX_FILE_BYTES + 1, '\0');
    // The buffer is one byte longer than the limit, so a file of exactly 4194304 bytes passes and
    // one byte more is noticed. A shorter file sets eof and fail, which is normal, so only bad()
    // counts as an error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return why = "cannot be read", std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > ProgressImport::MAX_FILE_BYTES) return tooLarge();
    return text;
}

// The managers of a running table read the new progress, and its views and bars redraw from it.
void ReloadRunningManagers() {
    // Managers that are not running are skipped. Settings come first because the language step
    // below reads the language from them.
    SettingManager* settings = RunningManager<SettingManager>();
    if (settings != nullptr) settings->Init();
    if (auto* themes = RunningManager<ThemeManager>()) themes->LoadChoice();
    if (auto* player = RunningManager<PlayerManager>()) player->Init();
    if (auto* gift = RunningManager<FreeGiftManager>()) gift->Init();
    if (auto* i18n = RunningManager<I18NManager>(); i18n != nullptr && settings != nullptr) {
        // An unsupported or absent language keeps the one shown now.
        const auto& language = settings->Language();
        if (language && *language != i18n->GetLanguage()) i18n->SetLanguage(*language);
    }
    // Posted after every manager has reloaded, so a listener that asks a manager for its state
    // gets the imported one.
    for (std::string_view message :
         {MsgType::UI_SettingHint, MsgType::Game_LeftHandLayout, MsgType::UI_SettingTheme,
          MsgType::UI_SettingCardback, MsgType::UI_SettingCardfront, MsgType::UI_MagicSettingChanged,
          MsgType::UI_PlayerStarChanged, MsgType::UI_NewThemeChanged})
        EventManager::PostMessage(message);
}

}  // namespace

std::optional<ProgressImport> ProgressImport::Read(const fs::path& file, std::string& why) {
    const auto text = ReadBounded(file, why);
    if (!text) return std::nullopt;
    return FromText(*text, why);
}

std::optional<ProgressImport> ProgressImport::FromText(std::string_view text, std::string& why) {
    // Repeats the limit for text that did not come through ReadBounded.
    if (text.size() > MAX_FILE_BYTES) {
        why = fmt::format("larger than {} MiB, not a progress file", MAX_FILE_BYTES >> 20);
        return std::nullopt;
    }
    // The document is checked whole before an object exists, and the constructor is private, so a
    // ProgressImport always holds an accepted image.
    auto image = ProgressDocument::Read(text, why);
    if (!image) return std::nullopt;
    return ProgressImport(std::move(*image));
}

// The store is replaced before the managers reload, because they read from it. On failure it
// returns before touching them, so the running game keeps its state.
bool ProgressImport::Apply(std::string& why) const {
    if (!image.ReplaceStore()) {
        why = "the data folder cannot be written; nothing was changed";
        return false;
    }
    engine::Log::Info("progress imported");
    ReloadRunningManagers();
    return true;
}

}  // namespace brimlow
