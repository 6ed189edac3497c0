// SPDX-License-Identifier: MIT
#include "sdk/core/DefaultConfig.h"

#include <fmt/format.h>

#include "sdk/core/AdUtils.h"
#include "sdk/core/DefaultText.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Loads the built-in text into a key-to-value map and answers lookups from it. Init fetches the
// resource and hands it to InitFromText, which stores the Entry lines and only logs a warning for
// the Empty and Short ones. Until a text has been read, ready stays false and GetValue answers an
// empty string.
void DefaultConfig::Init() {
    const auto text = LoadDefaultText();
    if (!text) {
        QXLog::Warning(fmt::format("DefaultConfig: resource {} not found", DEFAULT_TEXT_RESOURCE));
        return;
    }
    InitFromText(*text);
}

void DefaultConfig::InitFromText(std::string_view text) {
    for (const DefaultTextLine& line : ReadDefaultText(text)) {
        switch (line.kind) {
            case DefaultTextLine::Kind::Empty:
                QXLog::Warning(fmt::format("default line : {} is empty!", line.index));
                break;
            case DefaultTextLine::Kind::Short:
                QXLog::Warning(fmt::format("default line : {} has fewer than three fields!", line.index));
                break;
            case DefaultTextLine::Kind::Entry:
                defaultParams[line.key] = line.value;
                QXLog::Debug(fmt::format("DefaultConfig init key: {}, val: {}", line.key,
                                         AdUtils::MaskKeys(line.value)));
                break;
        }
    }
    // Set even when no line was usable, so it means that a text was read, not that the map holds
    // anything.
    ready = true;
}

// An absent key and a key stored with an empty value give the same answer.
std::string DefaultConfig::GetValue(std::string_view key) {
    std::string result;
    if (ready) {
        const auto it = defaultParams.find(key);
        if (it != defaultParams.end()) result = it->second;
    }
    QXLog::Debug(fmt::format("DefaultConfig StringValue key: {}, value: {}", key, AdUtils::MaskKeys(result)));
    return result;
}

}  // namespace QX
