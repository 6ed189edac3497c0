// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace brimlow {

class UITipDialog;

// The look of the small tips (today's challenge, a locked theme, a card style too dear): the
// standard dialog with a title banner and a close button, a picture, the message and one button.
struct TipBuild {
    // Fills the dialog's object and binds its buttons.
    static void Build(UITipDialog& tip, std::string titleKey, std::string_view picture, engine::Color colour,
                      std::string messageKey, std::string buttonKey);
};

}  // namespace brimlow
