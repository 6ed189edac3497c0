// SPDX-License-Identifier: MIT
// Sections: data folder · language · URL opener · small services
#include "engine/Platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "engine/WebUrl.h"

#ifndef SOLITAIRE_VERSION
// Answers the game's questions to the desktop: where to keep data, which language to use, and how
// to open a URL or show a notification. Settings come through an injected environment reader and
// programs start through an injected launcher, so both can be replaced; Spawn is the launcher used
// by default. The data folder is worked out on the first call to DataDir and then remembered, so
// SetDataDir has to come before the path is handed out to have effect everywhere.
#define SOLITAIRE_VERSION "0.0.0"
#endif

extern char** environ;

namespace engine {
namespace {

// An empty variable counts as unset, so HOME="" moves on to the next choice instead of giving a
// path that starts at the root.
const char* NonEmpty(const Platform::Environment& env, const char* name) {
    const char* value = env ? env(name) : nullptr;
    return value && *value ? value : nullptr;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which plain
// char can hold for bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Platform::Platform() : Platform([](const char* name) { return std::getenv(name); }) {}

Platform::Platform(Environment env) : environment(std::move(env)), launcher(&Platform::Spawn) {}

std::string_view Platform::Version() const {
    return SOLITAIRE_VERSION;
}

// ---- data folder ----

void Platform::SetDataDir(const std::filesystem::path& dir) {
    explicitDataDir = dir;
    // Forgets the remembered folder, so the next DataDir call resolves and creates the new one.
    // References returned earlier by DataDir must not be used after this.
    dataDir.reset();
}

std::filesystem::path Platform::ResolveDataDir(const std::filesystem::path& explicitDir,
                                               const Environment& env) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* dir = NonEmpty(env, "SOLITAIRE_DATA_DIR")) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / DATA_FOLDER;
    if (const char* home = NonEmpty(env, "HOME"))
        return std::filesystem::path(home) / ".local" / "share" / DATA_FOLDER;
    // With no usable variable the folder lies below the working directory; DataDir then makes it
    // absolute, so a later change of directory does not move it.
    return std::filesystem::path(".") / DATA_FOLDER;
}

const std::filesystem::path& Platform::DataDir() {
    if (dataDir) return *dataDir;
    std::filesystem::path dir = ResolveDataDir(explicitDataDir, environment);
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(dir, ec);
    if (!ec) dir = absolute;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Platform: cannot create the data folder " + dir.string() + ": " + ec.message());
    // Remembered even when creating it failed: the error is logged once and later callers still
    // get the same path.
    dataDir = dir;
    return *dataDir;
}

// ---- language ----

std::string Platform::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "C" and "POSIX" carry no language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    // With "pt_BR.UTF-8" the codeset is already gone, and the cut at "_" leaves "pt". Without a
    // separator, cut is npos and substr takes the whole text.
    const std::size_t cut = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, cut));
    // Language codes have two or three letters; anything else, such as "english", falls back to
    // "en".
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); })) {
        return "en";
    }
    if (language != "zh") return language;
    // Chinese: the territory (or an explicit script) picks traditional or simplified.
    std::string_view rest = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
    // Looks at each part after the language in turn: "zh_TW" gives "tw" and so zh-Hant, while
    // "zh_CN" or a bare "zh" runs out of parts and ends as zh-Hans.
    while (!rest.empty()) {
        const std::size_t next = rest.find_first_of("_-");
        const std::string part = Lower(rest.substr(0, next));
        if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return "zh-Hant";
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return "zh-Hans";
}

std::string Platform::SystemLanguage() const {
    // The first variable with a value decides, even when it names no language: LC_ALL=C with
    // LANG=de_DE gives "en", not "de".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = NonEmpty(environment, name)) return LanguageFromLocale(value);
    }
    return "en";
}

// ---- URL opener ----

bool Platform::OpenUrl(std::string_view url) {
    std::string problem;
    if (!IsWebUrl(url, &problem)) {
        Log::Warning("Platform: refused to open a URL (" + problem + "): " + std::string(url.substr(0, 200)));
        return false;
    }
    // The URL is a single argv entry beginning with "http", so xdg-open cannot take it for an
    // option, and no shell ever parses it.
    if (!launcher || !launcher({"xdg-open", std::string(url)})) {
        Log::Warning("Platform: could not start the URL opener for " + std::string(url));
        return false;
    }
    return true;
}

void Platform::SetLauncher(Launcher value) {
    // Recorded before the value is moved from. An empty launcher restores Spawn and with it the
    // check for notify-send in ShowNotification.
    customLauncher = static_cast<bool>(value);
    launcher = value ? std::move(value) : Launcher(&Platform::Spawn);
}

// ---- desktop notifications ----

bool Platform::HasProgram(std::string_view name) const {
    const char* path = NonEmpty(environment, "PATH");
    // A name with a slash would be a path rather than something to look up on PATH, so it is never
    // found.
    if (path == nullptr || name.empty() || name.find('/') != std::string_view::npos) return false;
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            const std::string candidate = std::string(dir) + "/" + std::string(name);
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        // The last entry has no colon after it, so the search ends only once that entry has been
        // tried. For "/usr/bin:/bin" the loop runs twice.
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

bool Platform::ShowNotification(std::string_view title, std::string_view text) {
    // A test's launcher stands for the whole desktop; the real one needs the command.
    if (!customLauncher && !HasProgram("notify-send")) {
        if (!notifierMissingTold)
            Log::Warning(
                "Platform: desktop notifications need the notify-send command (package libnotify-bin); "
                "none is shown");
        notifierMissingTold = true;
        return false;
    }
    // "--" ends the options, so a text starting with "-" stays text.
    return launcher && launcher({"notify-send", "--app-name=" + std::string(PRODUCT_NAME), "--",
                                 std::string(title), std::string(text)});
}

bool Platform::Spawn(const std::vector<std::string>& argv) {
    // Spawn is a static function, so the list of running children is shared by the whole process
    // and guarded by this lock. waitpid gives 0 while a child still runs; any other result, an
    // error included, takes it off the list.
    static std::mutex mutex;
    static std::vector<pid_t> children;
    std::lock_guard lock(mutex);
    // Collect the children that finished since the last call, so none stays a zombie for long.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers borrow the strings in argv, which must stay unchanged until the spawn call
    // returns. The cast is there because posix_spawnp takes non-const pointers.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, which is why rc goes
    // into the message. Success means only that the child was started, not that it did its work.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("Platform: cannot start " + argv[0] + ": " + std::generic_category().message(rc));
        return false;
    }
    children.push_back(pid);
    return true;
}

// ---- small services ----

void Platform::SendToBackground() {
    // Calling an empty std::function throws, so the missing hook is tested first.
    if (sendToBackground) sendToBackground();
}

void Platform::SetDpi(float value) {
    // Infinity is greater than zero, so the sign test alone would let it through.
    if (std::isfinite(value) && value > 0) dpi = value;
}

}  // namespace engine
