// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for an absolute http or https URL with a plain host (name, IPv4 or [IPv6]), an
// optional port, no user info, and only printable ASCII. Anything else is refused with the
// reason in `problem`. Used before a URL reaches the network or another program.
bool IsWebUrl(std::string_view url, std::string* problem = nullptr);

}  // namespace engine
