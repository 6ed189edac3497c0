// SPDX-License-Identifier: MIT
#include "data/ProgressDocument.h"

#include <fmt/format.h>

#include <algorithm>

namespace brimlow::ProgressDocument {
namespace {

using Json = JsonRecord::Json;
using Kind = ProgressKey::Kind;

// Converts a ProgressImage to a JSON document and back. Build and Text write it, with stored
// record texts unpacked into nested JSON. Read runs Parse for syntax and nesting depth, then Check
// for the version, the member names, the sections and each value. A failing step on the reading
// side explains itself in `why` and returns none, and an image is made only after all sections
// have passed. Both directions take their sections and keys from ProgressKeys, so a change there
// affects writing and reading alike.
constexpr const char* FORMAT_MEMBER = "format";
constexpr const char* VERSION_MEMBER = "version";

// An integer stays a number and plain text a string. The text of a record is parsed so that it
// appears as nested JSON, and becomes null when it does not parse.
Json ToJson(const ProgressKey& key, const ProgressValue& value) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    const std::string& text = std::get<std::string>(value);
    if (key.kind != Kind::Record) return text;
    auto record = JsonRecord::Parse(text, key.key);
    return record ? std::move(*record) : Json();
}

// The stored form of a member, or none when it is of another JSON type than the key takes.
std::optional<ProgressValue> FromJson(const ProgressKey& key, const Json& json) {
    // Only the JSON type is judged here. An integer such as 7 passes for a flag at this point, and
    // CheckSection then hands the value to ProgressKeys::Accepts.
    switch (key.kind) {
        case Kind::Int:
        case Kind::Flag: {
            int number = 0;
            if (!JsonRecord::Read(json, number)) return std::nullopt;
            return number;
        }
        case Kind::Text:
            if (!json.is_string()) return std::nullopt;
            return json.get<std::string>();
        case Kind::Record:
            if (!json.is_object() && !json.is_array()) return std::nullopt;
            // The image holds records as text, so the nested JSON is turned back into a string,
            // the reverse of ToJson.
            return JsonRecord::Dump(json);
    }
    return std::nullopt;
}

// The wording completes the message "... must be ..." in CheckSection.
const char* TypeName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "an integer";
        case Kind::Flag:
            return "0 or 1";
        case Kind::Text:
            return "text";
        case Kind::Record:
            return "a record";
    }
    return "?";
}

// Returns false so that a bool check can set the reason and leave in one statement. Check returns
// an optional, so it discards this false with a comma and returns nullopt.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// The format name is tested before the version, so a foreign file is reported as such and not as
// one with a missing version. Versions from 1 up to VERSION pass.
bool CheckVersion(const Json& document, std::string& why) {
    const auto format = document.find(FORMAT_MEMBER);
    if (format == document.end() || !format->is_string() || format->get<std::string>() != FORMAT)
        return Fail(why, "not a progress file of this game");
    const auto version = document.find(VERSION_MEMBER);
    int number = 0;
    if (version == document.end() || !JsonRecord::Read(*version, number))
        return Fail(why, "the file has no format version");
    if (number > VERSION)
        return Fail(why, fmt::format("the file was made by a newer version of the game (format {}; this game "
                                     "reads up to {})",
                                     number, VERSION));
    if (number < 1) return Fail(why, fmt::format("unknown format version {}", number));
    return true;
}

bool CheckSection(std::string_view section, const Json& members, ProgressImage::Values& values,
                  std::string& why) {
    if (!members.is_object()) return Fail(why, fmt::format("\"{}\" is not an object", section));
    for (const auto& [name, json] : members.items()) {
        const ProgressKey* key = ProgressKeys::Find(section, name);
        // Month records are named by their month and so have no entry of their own in the key
        // table. Such names are accepted in the daily section only, and all share the Month
        // descriptor.
        if (key == nullptr && section == ProgressKeys::DAILY_SECTION && ProgressKeys::IsMonthKey(name))
            key = &ProgressKeys::Month();
        if (key == nullptr) return Fail(why, fmt::format("unknown member \"{}.{}\"", section, name));
        auto value = FromJson(*key, json);
        if (!value) return Fail(why, fmt::format("{}.{} must be {}", section, name, TypeName(key->kind)));
        std::string problem;
        if (!ProgressKeys::Accepts(*key, *value, problem))
            return Fail(why, fmt::format("{}.{}: {}", section, name, problem));
        // One map collects the values of all sections without the section name, so key names have
        // to be unique across sections; emplace would keep the first of two.
        values.emplace(name, std::move(*value));
    }
    return true;
}

}  // namespace

Json Build(const ProgressImage& image) {
    Json document = Json::object();
    document[FORMAT_MEMBER] = FORMAT;
    document[VERSION_MEMBER] = VERSION;
    for (std::string_view section : ProgressKeys::Sections()) {
        // The object is written even when it stays empty, because Check refuses a document that
        // lacks a section. Keys the image does not hold are simply left out.
        Json members = Json::object();
        for (const ProgressKey& key : ProgressKeys::All()) {
            if (key.section != section) continue;
            const auto it = image.Get().find(key.key);
            if (it != image.Get().end()) members[std::string(key.key)] = ToJson(key, it->second);
        }
        // Month names cannot be listed from the key table, so they are picked out of the image
        // itself.
        if (section == ProgressKeys::DAILY_SECTION)
            for (const auto& [name, value] : image.Get())
                if (ProgressKeys::IsMonthKey(name)) members[name] = ToJson(ProgressKeys::Month(), value);
        document[std::string(section)] = std::move(members);
    }
    return document;
}

std::string Text(const ProgressImage& image) {
    return JsonRecord::Dump(Build(image)) + "\n";
}

std::optional<Json> Parse(std::string_view text, std::string& why) {
    bool tooDeep = false;
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost bracket opens at depth 0. With a limit of 3, "[[[" would pass and a fourth
        // bracket, at depth 3, would set the flag. From then on the callback answers false and the
        // parser discards what follows.
        if (opens && depth >= MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception, so it has to be caught first to keep its byte
        // position.
        why = fmt::format("not valid JSON, damaged or cut short (at byte {})", e.byte);
        return std::nullopt;
    } catch (const Json::exception&) {  // a number beyond any range
        why = "not valid JSON: a number is out of range";
        return std::nullopt;
    }
    // Discarding values raises no exception, so the flag is the only sign that the document is
    // incomplete.
    if (tooDeep) {
        why = fmt::format("nested deeper than {} levels", MAX_DEPTH);
        return std::nullopt;
    }
    return document;
}

std::optional<ProgressImage> Check(const Json& document, std::string& why) {
    if (!document.is_object()) return Fail(why, "not a progress file of this game"), std::nullopt;
    // Checked before the member names, so a file from a newer version is reported as newer even
    // when it has sections unknown here.
    if (!CheckVersion(document, why)) return std::nullopt;
    const auto sections = ProgressKeys::Sections();
    for (const auto& [name, member] : document.items()) {
        const bool known = name == FORMAT_MEMBER || name == VERSION_MEMBER ||
                           std::find(sections.begin(), sections.end(), name) != sections.end();
        if (!known) return Fail(why, fmt::format("unknown member \"{}\"", name)), std::nullopt;
    }
    ProgressImage::Values values;
    for (std::string_view section : sections) {
        const auto it = document.find(std::string(section));
        // The loop above refuses names that are unknown, this one finds sections that are absent;
        // together they require exactly the expected members.
        if (it == document.end())
            return Fail(why, fmt::format("the section \"{}\" is missing", section)), std::nullopt;
        if (!CheckSection(section, *it, values, why)) return std::nullopt;
    }
    return ProgressImage(std::move(values));
}

// `why` is written only on failure; after a success it still holds what the caller passed in.
std::optional<ProgressImage> Read(std::string_view text, std::string& why) {
    auto document = Parse(text, why);
    if (!document) return std::nullopt;
    return Check(*document, why);
}

}  // namespace brimlow::ProgressDocument
