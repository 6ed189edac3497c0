// SPDX-License-Identifier: MIT
#pragma once

namespace Velquor {
class UITheme;
}

namespace brimlow {

// The looks of the result screen, the reward dialogs and the prompts, added to the screens'
// theme: the big numbers, the gains, the progress bar, the record ribbon, the guide's pages.
void AddPromptLooks(Velquor::UITheme& theme);

}  // namespace brimlow
