// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace QX {

// Small helpers of the SDK: number parsing with defaults, MD5 text, URL query values, files.
class AdUtils {
public:
    static constexpr std::chrono::sys_seconds unixTimeStampStart{};

    // The whole text (blanks around it allowed) as a 32-bit integer, else defVal.
    static int ParserInt(std::string_view text, int defVal);
    // The whole text as a finite double, else defVal.
    static double ParserDouble(std::string_view text, int defVal);
    // Uniform in 0 .. max-1; 0 when max <= 1.
    static int GetRandomInt(int max);
    // The value of the key in the query of an absolute URL (last one wins, not decoded), or "".
    static std::string GetUrlParameter(std::string_view url, std::string_view parameterKey);
    // An option string ("a=1;app_key=abc") fit for the log: the value of every key named
    // "app_key" or ending in "_key" reads "(set)" (an empty one stays empty).
    static std::string MaskKeys(std::string_view optionText);
    // %XX sequences decoded; anything else, a broken sequence included, kept as it is.
    static std::string UrlUnescape(std::string_view url);
    // Every piece between separators, empty ones included ("a;;b" gives "a", "", "b").
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // MD5 of the bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);

    static bool isFileExists(const std::string& path);
    // Writes the bytes, creating the folder before the last "/" when missing; overwrites.
    static bool CreateFile(const std::string& filePath, std::string_view content);
    static bool CreateFolder(const std::string& path);
};

}  // namespace QX
