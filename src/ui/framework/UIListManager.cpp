// SPDX-License-Identifier: MIT
#include "ui/framework/UIListManager.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "ui/framework/UIStatusController.h"
#include "ui/framework/Utils.h"

namespace Velquor {

// Builds a row per configured status under the list parent, then passes each row its status and
// position through its UIStatusController. An empty configuration ends quietly, while a missing
// parent is logged.
void UIListManager::CreateItems() {
    if (statusConfig.empty()) return;
    if (uiListParent == nullptr) {
        Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "UIListManager on " + GetObject().name + " has no list parent");
        return;
    }
    for (std::size_t n = 0; n < statusConfig.size(); ++n) {
        engine::Object* row = GetEngine().GetTemplates().Instantiate(itemPrefab, uiListParent);
        // The rows share one template, so a failed row ends the loop.
        if (row == nullptr) return;
        if (row->Parent() != uiListParent) row->SetParent(uiListParent);
        UIStatusController* st = row->GetComponent<UIStatusController>();
        if (st == nullptr) {
            Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "list row " + itemPrefab + " has no UIStatusController");
            // The row stays in the list without a number: if the second fails, the next still gets
            // 3.
            continue;
        }
        st->SetStatus(statusConfig[n]);
        st->SetIndexText(static_cast<int>(n) + 1);
    }
}

}  // namespace Velquor
