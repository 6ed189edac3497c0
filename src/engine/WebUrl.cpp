// SPDX-License-Identifier: MIT
#include "engine/WebUrl.h"

#include <cctype>

namespace engine {
namespace {

// Decides whether a string is a web address the engine accepts, by scanning it in place without
// building a parsed result. IsWebUrl tests length and bytes first, then the scheme, then cuts out
// the part before the path, splits off a port and hands the remainder to the two host checks. Each
// failed test there leaves through Refuse, so the first problem found is the one reported.
constexpr std::size_t MAX_URL_LENGTH = 8192;

bool Refuse(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Dotted IPv4 addresses pass here too, as digits and dots. "a..b" fails on its empty label, while
// one trailing dot is accepted.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    char previous = '.';
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (previous == '.') return false;  // empty label
        } else if (!std::isalnum(u) && c != '-' && c != '_') {
            return false;
        }
        previous = c;
    }
    return true;
}

// Tests only the brackets and the characters between them, not the grouping. The shortest text
// that passes has four characters, as "[::]".
bool IsBracketedIpv6(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2)) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return true;
}

}  // namespace

bool IsWebUrl(std::string_view url, std::string* problem) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) return Refuse(problem, "empty or too long");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return Refuse(problem, "spaces, control or non-ASCII characters");
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return Refuse(problem, "not an http or https URL");
    }
    // With no path, query or fragment this is npos, and substr then takes the whole rest.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return Refuse(problem, "user info in the URL");
    if (authority.find('\\') != std::string_view::npos) return Refuse(problem, "backslash in the host");

    std::string_view host = authority;
    std::string_view port;
    const std::size_t colon = authority.rfind(':');
    const std::size_t bracket = authority.rfind(']');
    // A colon inside the brackets belongs to the address. In "[::1]" the last colon is at 2,
    // before the bracket at 4, so there is no port; in "[::1]:80" it is at 5, so 80 is the port.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // Five digits at most keep the sum below at 99999 or less, so it cannot overflow before
        // the range test.
        if (port.empty() || port.size() > 5) return Refuse(problem, "bad port");
        unsigned value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse(problem, "bad port");
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return Refuse(problem, "bad port");
    }
    if (!IsHostName(host) && !IsBracketedIpv6(host)) return Refuse(problem, "bad host");
    return true;
}

}  // namespace engine
