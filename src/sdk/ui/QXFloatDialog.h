// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/core/TypeName.h"
#include "sdk/ui/QXView.h"

namespace QX {

// The base of every SDK dialog: opened over whatever SDK dialog is on top (registering as its
// floating son, so the back key spares the one below), drawn above its siblings, and
// destroyed by its first close. The dialog's object covers its parent (the ad canvas) so its
// backdrop reaches every edge; its content sits in `safeArea`, fitted to the screen's safe
// area each time it shows.
class QXFloatDialog : public QXView {
public:
    QXView* floatParentDialog = nullptr;
    // The child holding the dialog's content; set by the dialog's template.
    engine::Object* safeArea = nullptr;

    // The dialog from the template "Prefabs/<name>" (the type's name when empty) under
    // `parent`, covering it, hidden. Null (logged) when there is no such template or it makes
    // no T. The SDK's own templates are registered on first use.
    template <class T>
    static T* Create(engine::Object* parent, std::string_view name = {}) {
        const std::string templateName = name.empty() ? ShortName(TypeName<T>()) : std::string(name);
        engine::Object* made = Instantiate(parent, templateName);
        if (made == nullptr) return nullptr;
        T* dialog = made->GetComponent<T>();
        if (dialog == nullptr) {
            Discard(*made, templateName);
            return nullptr;
        }
        dialog->InitWidgets();
        return dialog;
    }

    // Starts a dialog's template: its object, the component T, the dimmed backdrop (the child
    // "Backdrop") and the content holder `safeArea` (the child "Safe").
    template <class T>
    static T& NewTemplate(engine::Scene& scene, engine::Object* parent, const char* name) {
        engine::Object& root = NewObject(scene, parent, name);
        T& dialog = root.AddComponent<T>();
        dialog.safeArea = &MakeFrame(root);
        return dialog;
    }

    // Fits `safeArea` to the safe area; the dialog's own rect keeps covering its parent.
    void AdaptiveScreen() override;
    void SignInFloatParentDialog(QXView* parent) override { floatParentDialog = parent; }
    void MakeRelationship() override;
    void Close(bool playAnim) override;
    void DoAfterClose() override;
    void OnDestroy() override;
    void Forget(const QXView* gone) override;

protected:
    // Drawn above its siblings.
    void AfterAdaptive() override;

private:
    static std::string ShortName(const std::string& typeName);
    static engine::Object& NewObject(engine::Scene& scene, engine::Object* parent, const char* name);
    static engine::Object& MakeFrame(engine::Object& root);
    static engine::Object* Instantiate(engine::Object* parent, const std::string& templateName);
    static void Discard(engine::Object& made, const std::string& templateName);
};

}  // namespace QX
