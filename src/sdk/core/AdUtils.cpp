// SPDX-License-Identifier: MIT
#include "sdk/core/AdUtils.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Turns text into numbers, query values, unescaped or masked strings and MD5 digits, and creates
// files and folders. Bad input or a failed operation comes back as the caller's default, an empty
// string or false. Trim and StripPlus prepare number text for std::from_chars, Split serves both
// the query lookup and the key masking, and CreateFile relies on CreateFolder for its parent
// folder. The random generator and its mutex are the one state kept between calls.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    // All-blank text has to leave here, since substr would throw std::out_of_range with npos as
    // its start.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Drops one leading "+" (from_chars takes only "-"); false when no number can follow.
bool StripPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and then parse as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    return !text.empty();
}

}  // namespace

// The pieces are views into the caller's text, so that text must outlive them. Empty text gives
// one empty piece, not an empty list.
std::vector<std::string_view> AdUtils::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

int AdUtils::ParserInt(std::string_view text, int defVal) {
    text = Trim(text);
    if (!StripPlus(text)) return defVal;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" sets an overflow error, while "12abc" parses as 12
    // without error but stops before the end.
    if (error != std::errc() || end != text.data() + text.size()) return defVal;
    return value;
}

double AdUtils::ParserDouble(std::string_view text, int defVal) {
    text = Trim(text);
    if (!StripPlus(text)) return defVal;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars accepts "inf" and "nan" as doubles, so finiteness is tested separately.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return defVal;
    return value;
}

int AdUtils::GetRandomInt(int max) {
    // For max below 1 the upper bound max - 1 would fall below 0, which
    // std::uniform_int_distribution does not allow.
    if (max <= 1) return 0;
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    // Drawing a number changes the shared generator, so concurrent callers must take turns.
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int>(0, max - 1)(generator);
}

std::string AdUtils::GetUrlParameter(std::string_view url, std::string_view parameterKey) {
    // Absolute: a scheme of letters, digits, "+", "-" or "." before "://".
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
    for (char c : url.substr(0, schemeEnd)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '-' || c == '.';
        if (!ok) return {};
    }
    const auto queryStart = url.find('?', schemeEnd + 3);
    if (queryStart == std::string_view::npos) return {};
    std::string_view query = url.substr(queryStart + 1);
    // Cuts the fragment off; without a "#", find gives npos and substr keeps the whole query.
    query = query.substr(0, query.find('#'));

    std::string result;
    for (std::string_view piece : Split(query, '&')) {
        const auto parts = Split(piece, '=');
        // A piece counts with exactly one "=": "id=" gives an empty value, while "id" and "id=1=2"
        // are skipped. The loop runs on after a match, so "id=1&id=2" ends with "2".
        if (parts.size() == 2 && parts[0] == parameterKey) result = parts[1];
    }
    return result;
}

std::string AdUtils::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        QXLog::Error("Md5Sum: digest failed");
        return {};
    }
    std::string hex;
    hex.reserve(32);
    // The two-digit format keeps leading zeros, so byte 10 becomes "0a" and 16 digest bytes fill
    // 32 characters.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

bool AdUtils::isFileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path come back as false instead of
    // throwing; a directory is false too.
    return std::filesystem::is_regular_file(path, error);
}

bool AdUtils::CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    std::filesystem::create_directories(path, error);
    // The error decides, not the return value, because create_directories also returns false when
    // the folder turned up in the meantime.
    if (error) {
        QXLog::Warning(fmt::format("CreateFolder {} failed: {}", path, error.message()));
        return false;
    }
    return true;
}

std::string AdUtils::MaskKeys(std::string_view optionText) {
    std::string out;
    out.reserve(optionText.size());
    bool first = true;
    for (std::string_view entry : Split(optionText, ';')) {
        if (!first) out.push_back(';');
        first = false;
        const auto equals = entry.find('=');
        const std::string_view key = Trim(entry.substr(0, equals));
        // The key is compared without its blanks but written back with them: " app_key = x"
        // becomes " app_key =(set)". Everything after the first "=" is hidden, further "=" signs
        // included.
        const bool secret = equals != std::string_view::npos && (key == "app_key" || key.ends_with("_key"));
        if (secret && !Trim(entry.substr(equals + 1)).empty()) {
            out.append(entry.substr(0, equals + 1)).append("(set)");
        } else {
            out.append(entry);
        }
    }
    return out;
}

std::string AdUtils::UrlUnescape(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as it is. "%41" gives
        // 4 * 16 + 1 = 65, the letter "A"; a "+" stays a plus.
        if (url[i] == '%' && i + 2 < url.size()) {
            const int high = HexValue(url[i + 1]);
            const int low = HexValue(url[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(url[i]);
    }
    return out;
}

bool AdUtils::CreateFile(const std::string& filePath, std::string_view content) {
    const auto slash = filePath.rfind('/');
    // A bare file name or one directly under the root "/" has no folder to create.
    if (slash != std::string::npos && slash > 0 && !CreateFolder(filePath.substr(0, slash))) return false;
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so the check below also sees late write errors, besides a failed
    // open.
    out.close();
    if (!out) {
        QXLog::Warning(fmt::format("CreateFile {} failed", filePath));
        return false;
    }
    return true;
}

}  // namespace QX
