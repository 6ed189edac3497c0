// SPDX-License-Identifier: MIT
#include "sdk/ui/QXFloatDialog.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/core/QXLog.h"
#include "sdk/ui/CurrentTopDialog.h"
#include "sdk/ui/QXDialogTemplates.h"
#include "sdk/ui/QXWidgets.h"

namespace QX {

// Creates dialogs from templates and links each to the dialog it floats over. Showing one runs
// MakeRelationship, which signs it in with the current top dialog and takes that place;
// DoAfterClose gives the place back, runs the callbacks and destroys the object. OnDestroy and
// Forget cut the borrowed pointers when a dialog goes without being closed.
std::string QXFloatDialog::ShortName(const std::string& typeName) {
    const auto colons = typeName.rfind("::");
    return colons == std::string::npos ? typeName : typeName.substr(colons + 2);
}

engine::Object* QXFloatDialog::Instantiate(engine::Object* parent, const std::string& templateName) {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return nullptr;
    QXDialogTemplates::Register(current->GetTemplates());
    engine::Object* made = current->GetTemplates().Instantiate("Prefabs/" + templateName, parent);
    if (made == nullptr) return nullptr;
    auto& t = made->Transform();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetLocalPosition({0, 0});
    t.localScale = {1, 1};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero covers it exactly.
    t.sizeDelta = {0, 0};
    return made;
}

engine::Object& QXFloatDialog::NewObject(engine::Scene& scene, engine::Object* parent, const char* name) {
    return scene.CreateObject(name, parent);
}

engine::Object& QXFloatDialog::MakeFrame(engine::Object& root) {
    QXWidgets::Backdrop(root);
    return QXWidgets::Area(root, "Safe", {0, 0}, {1, 1});
}

void QXFloatDialog::Discard(engine::Object& made, const std::string& templateName) {
    QXLog::Warning("QXFloatDialog: the template " + templateName + " makes no dialog of the asked type");
    made.Scene().Destroy(made);
}

// Does not consult isAdaptive as the base does, so a changed screen size or safe area is picked up
// at the next Show.
void QXFloatDialog::AdaptiveScreen() {
    if (safeArea == nullptr) return;
    const auto [min, max] = SafeAnchors();
    auto& t = safeArea->Transform();
    t.SetAnchors(min, max);
    t.sizeDelta = {0, 0};
    t.anchoredPosition = {0, 0};
}

void QXFloatDialog::AfterAdaptive() {
    GetObject().SetAsLastSibling();
}

void QXFloatDialog::MakeRelationship() {
    CurrentTopDialog* top = CurrentTopDialog::Instance();
    if (top == nullptr) return;
    if (top->mCurrentTopDialog != nullptr && top->mCurrentTopDialog != this) {
        engine::Log::Info("CurrentTopDialog.Instance.mCurrentTopDialog = " +
                          top->mCurrentTopDialog->ToString());
        // The top dialog answers by calling SignInFloatParentDialog on this one, which sets
        // floatParentDialog.
        top->mCurrentTopDialog->SignInFloatSonDialog(this);
    }
    top->mCurrentTopDialog = this;
}

void QXFloatDialog::Close(bool /*playAnim*/) {
    DoAfterClose();
}

void QXFloatDialog::DoAfterClose() {
    if (floatParentDialog != nullptr) {
        if (CurrentTopDialog* top = CurrentTopDialog::Existing()) top->mCurrentTopDialog = floatParentDialog;
        floatParentDialog->SignOutFloatSonDialog(this);
        // Cleared so that OnDestroy does not turn to the parent again.
        floatParentDialog = nullptr;
    } else if (CurrentTopDialog* top = CurrentTopDialog::Existing(); top && top->mCurrentTopDialog == this) {
        top->mCurrentTopDialog = nullptr;
    }
    // Runs once the links are undone, so a dialog opened by the callback floats over the parent
    // and not over this one.
    InvokeOnce(afterCloseCallback);
    AfterClose();
    GetObject().SetActive(false);
    GetObject().Scene().Destroy(GetObject());
}

void QXFloatDialog::Forget(const QXView* gone) {
    QXView::Forget(gone);
    if (floatParentDialog == gone) floatParentDialog = nullptr;
}

void QXFloatDialog::OnDestroy() {
    if (floatParentDialog != nullptr) floatParentDialog->Forget(this);
    QXView::OnDestroy();
}

}  // namespace QX
