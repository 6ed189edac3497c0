// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Button;
class Object;
class Scene;
class ScrollView;
}  // namespace engine

namespace QX {

// The consent dialog: a scrolling text on how ads use data, and agree / disagree. Shown once;
// the choice is kept in the consent record. The back key does not close it.
class UIGDPRConfirmDialog : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "UIGDPRConfirmDialog";

    engine::ScrollView* mScrollRect = nullptr;
    engine::Button* mDisagreeBtn = nullptr;
    engine::Button* mAgreeBtn = nullptr;

    void AfterShow() override;
    void ClickAgree();
    void ClickDisagree();

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void CheckBackKey() override {}
};

}  // namespace QX
