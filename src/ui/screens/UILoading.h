// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace brimlow {

// The cover shown over the table while the scene sets up (template "Prefabs/UILoading").
class UILoading : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/UILoading";

    // In front of its siblings and shown.
    void Init();
    void Hide();
};

}  // namespace brimlow
