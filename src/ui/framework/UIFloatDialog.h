// SPDX-License-Identifier: MIT
#pragma once

#include "ui/framework/UIDialog.h"

namespace Velquor {

// A dialog that floats over the others (tips, toasts); no behaviour of its own.
class UIFloatDialog : public UIDialog {};

}  // namespace Velquor
