// SPDX-License-Identifier: MIT
#include "sdk/selfpromo/SelfAdEntry.h"

#include <algorithm>

#include "sdk/core/AdUtils.h"

namespace QX {

namespace {

// Reads one comma-separated configuration entry, checking the file name before the priority, so an
// entry with both wrong reports the file. The reason is written only on refusal and only when the
// caller passed a place for it.
constexpr std::size_t MAX_FILE_NAME = 200;

bool IsPlainRelativeName(std::string_view file) {
    if (file.empty() || file.size() > MAX_FILE_NAME || file.front() == '/') return false;
    const bool plain = std::all_of(file.begin(), file.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-' || c == '/';
    });
    if (!plain) return false;
    // The permitted characters include dots and slashes, so "../x.png" passes the test above;
    // looking at each part is what refuses it.
    for (std::string_view part : AdUtils::Split(file, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

}  // namespace

std::optional<SelfAdEntry> SelfAdEntry::Parse(std::string_view entry, bool withPackage,
                                              std::string* problem) {
    const auto refuse = [problem](const char* why) -> std::optional<SelfAdEntry> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const auto fields = AdUtils::Split(entry, ',');
    SelfAdEntry result;
    result.file = std::string(fields[0]);
    if (!IsPlainRelativeName(result.file)) return refuse("the file is not a plain relative name");
    if (fields.size() > 1) {
        // Text that is not a number answers each default; a number answers itself both times.
        result.priority = AdUtils::ParserInt(fields[1], 0);
        // For "a.png,x" the two calls give 0 and 1, so the entry is refused; "a.png,7" gives 7
        // twice.
        if (result.priority != AdUtils::ParserInt(fields[1], 1))
            return refuse("the priority is not an integer");
    }
    // Without withPackage a third field is ignored, not refused.
    if (withPackage && fields.size() > 2) result.packageId = std::string(fields[2]);
    return result;
}

}  // namespace QX
