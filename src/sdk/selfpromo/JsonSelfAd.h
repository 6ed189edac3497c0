// SPDX-License-Identifier: MIT
#pragma once

// The self-promotion configuration document as the asset server sends it:
//   {"icon": ["lantern_icon.png,1,org.example.app", ...],
//    "app": [{"id": "org.example.app", "url": "https://...", "title": "...", "desc": "...",
//             "priority": 1, "reward": 0, "portrait_pic": ["lantern_1.png,1", ...]}, ...]}
// Other members are ignored. It is downloaded, so it is checked as it is read: a document that
// is not a JSON object, gives a member the wrong type, or holds more entries or longer texts
// than the limits below is refused as a whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QX {

struct JsonSelfAdJsonApp {
    std::vector<std::string> portrait_pic;
    std::string url;
    int priority = 0;
    std::string id;
    std::string title;
    std::string desc;
    int reward = 0;
};

struct JsonSelfAd {
    std::vector<std::string> icon;
    std::vector<JsonSelfAdJsonApp> app;

    static constexpr std::size_t MAX_DOCUMENT_BYTES = 256u << 10;
    static constexpr std::size_t MAX_ICONS = 64;
    static constexpr std::size_t MAX_APPS = 32;
    static constexpr std::size_t MAX_PICTURES = 16;  // per app
    static constexpr std::size_t MAX_TEXT = 2048;    // any one string

    // The document, or none with the reason.
    static std::optional<JsonSelfAd> FromJson(std::string_view text, std::string* error);
};

}  // namespace QX
