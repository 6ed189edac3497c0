// SPDX-License-Identifier: MIT
#include "sdk/selfpromo/JsonSelfAd.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace QX {

namespace {

using Json = nlohmann::json;

// Reads members into a record, keeping the first problem.
class Reader {
public:
    // Empty means that nothing has failed so far; Ok() rests on this, so Fail needs a non-empty
    // reason.
    std::string problem;

    bool Ok() const { return problem.empty(); }

    void Fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
    }

    // A missing member leaves the default in place, while a present one must be a string: null is
    // refused too. The length limit counts bytes, not characters.
    void Text(const Json& object, const char* key, std::string& into, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_string()) return Fail(fmt::format("{}.{} is not a string", where, key));
        into = it->get<std::string>();
        if (into.size() > JsonSelfAd::MAX_TEXT) Fail(fmt::format("{}.{} is too long", where, key));
    }

    void Integer(const Json& object, const char* key, int& into, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        // A number written as 1.0 is stored as floating point and does not count as an integer.
        // The range is compared as long long before narrowing, so 3000000000 is refused instead of
        // wrapping.
        const bool fits = it->is_number_integer() &&
                          it->get<long long>() >= std::numeric_limits<int>::min() &&
                          it->get<long long>() <= std::numeric_limits<int>::max();
        if (!fits) return Fail(fmt::format("{}.{} is not an integer", where, key));
        into = static_cast<int>(it->get<long long>());
    }

    void Texts(const Json& object, const char* key, std::vector<std::string>& into, std::size_t limit,
               const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_array()) return Fail(fmt::format("{}.{} is not a list", where, key));
        // Checked before the loop, so an overlong list is refused without copying any of its
        // entries.
        if (it->size() > limit)
            return Fail(fmt::format("{}.{} holds more than {} entries", where, key, limit));
        for (const Json& entry : *it) {
            if (!entry.is_string())
                return Fail(fmt::format("{}.{} holds a value that is not a string", where, key));
            into.push_back(entry.get<std::string>());
            if (into.back().size() > JsonSelfAd::MAX_TEXT)
                return Fail(fmt::format("{}.{} holds a long text", where, key));
        }
    }
};

}  // namespace

std::optional<JsonSelfAd> JsonSelfAd::FromJson(std::string_view text, std::string* error) {
    // The caller may pass null for error when the reason does not matter.
    const auto refuse = [error](std::string why) -> std::optional<JsonSelfAd> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The size is checked before parsing, so an oversized text never costs the work and memory of
    // building a document.
    if (text.size() > MAX_DOCUMENT_BYTES) return refuse("document too large");
    // The false turns parse exceptions off; broken input comes back as a discarded value, which
    // the next line tests.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return refuse("not valid JSON");
    if (!document.is_object()) return refuse("not a JSON object");

    JsonSelfAd result;
    Reader reader;
    reader.Texts(document, "icon", result.icon, MAX_ICONS, "document");
    // A document without "app" is accepted with an empty list. After a problem in "icon" this
    // block is skipped, and the check at the end reports that problem.
    if (const auto apps = document.find("app"); apps != document.end() && reader.Ok()) {
        if (!apps->is_array()) return refuse("document.app is not a list");
        if (apps->size() > MAX_APPS)
            return refuse(fmt::format("document.app holds more than {} entries", MAX_APPS));
        for (std::size_t i = 0; i < apps->size() && reader.Ok(); ++i) {
            const Json& entry = (*apps)[i];
            // Names the entry in messages: a text priority in the third app gives "app[2].priority
            // is not an integer".
            const std::string where = fmt::format("app[{}]", i);
            if (!entry.is_object()) return refuse(where + " is not an object");
            JsonSelfAdJsonApp app;
            reader.Texts(entry, "portrait_pic", app.portrait_pic, MAX_PICTURES, where);
            reader.Text(entry, "url", app.url, where);
            reader.Integer(entry, "priority", app.priority, where);
            reader.Text(entry, "id", app.id, where);
            reader.Text(entry, "title", app.title, where);
            reader.Text(entry, "desc", app.desc, where);
            reader.Integer(entry, "reward", app.reward, where);
            // An app with a bad member is still appended, but the loop then stops and the check
            // below discards the whole result.
            result.app.push_back(std::move(app));
        }
    }
    if (!reader.Ok()) return refuse(reader.problem);
    return result;
}

}  // namespace QX
