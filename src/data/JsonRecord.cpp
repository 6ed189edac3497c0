// SPDX-License-Identifier: MIT
#include "data/JsonRecord.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace brimlow::JsonRecord {

// Parses and dumps stored JSON without exceptions and converts single values under strict type
// checks. Each Read overload writes its output only on success, so a refused value leaves the
// caller's variable as it was. The list and record templates build on these overloads.
std::optional<Json> Parse(std::string_view text, std::string_view what) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        Reject(what, "not JSON");
        return std::nullopt;
    }
    return value;
}

std::string Dump(const Json& value) {
    // The indent of -1 keeps the text on one line, which a file with one record per line relies
    // on; false leaves non-ASCII characters unescaped.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Reject(std::string_view what, std::string_view why) {
    engine::Log::Warning(fmt::format("stored {} ignored: {}", what, why));
}

bool Read(const Json& value, int& out) {
    // Tested first because is_number_integer is also true for unsigned values. A stored 3000000000
    // is refused here, as it exceeds 2147483647; negative numbers reach the signed branch.
    if (value.is_number_unsigned()) {
        const auto v = value.get<Json::number_unsigned_t>();
        if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<Json::number_integer_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool Read(const Json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<Json::number_unsigned_t>();
        // Only unsigned values can exceed the signed 64-bit range: 9223372036854775808 is refused,
        // one less is accepted.
        if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    out = value.get<Json::number_integer_t>();
    return true;
}

bool Read(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool Read(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

}  // namespace brimlow::JsonRecord
