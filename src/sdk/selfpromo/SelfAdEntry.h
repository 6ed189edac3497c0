// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QX {

// One picture entry of the configuration: "file,priority" for a full-screen picture,
// "file,priority,package" for an icon. The priority defaults to 1 and the package to "".
struct SelfAdEntry {
    std::string file;
    int priority = 1;
    std::string packageId;

    // None (with the reason) when the priority is present but not an integer, or the file is
    // not a plain relative name (letters, digits, ".", "_", "-", and "/" between folders),
    // so an entry can only name a file below its base address.
    static std::optional<SelfAdEntry> Parse(std::string_view entry, bool withPackage, std::string* problem);
};

}  // namespace QX
