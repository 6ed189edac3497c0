// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace Velquor {

// Fills a list when its screen starts: one row from the itemPrefab template per entry of
// statusConfig, set to that status and numbered from 1.
class UIListManager : public engine::Component {
public:
    engine::Object* uiListParent = nullptr;
    std::vector<int> statusConfig;
    // The template path of a row, whose object carries a UIStatusController.
    std::string itemPrefab;

    void CreateItems();
    void Start() override { CreateItems(); }
};

}  // namespace Velquor
