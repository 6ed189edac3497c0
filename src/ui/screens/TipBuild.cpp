// SPDX-License-Identifier: MIT
#include "ui/screens/TipBuild.h"

#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/UITipDialog.h"

namespace brimlow {

// Fills a tip dialog from top to bottom: the standard frame, a centred picture, the message and
// one button. The frame comes first because it supplies the content area for the rest and the
// close button.
void TipBuild::Build(UITipDialog& tip, std::string titleKey, std::string_view picture, engine::Color colour,
                     std::string messageKey, std::string buttonKey) {
    using Velquor::UIBuild;
    const Velquor::DialogFrame frame = ScreenBuild::Frame(tip, std::move(titleKey), true);
    tip.closeBtn = frame.close;
    auto& centre = UIBuild::Add<Velquor::CenterContainer>(*frame.content, "Picture");
    UIBuild::Element(centre.GetObject()).minSize = {0, 140};
    UIBuild::Icon(centre.GetObject(), "Icon", picture, 120, colour);
    // In a row the message is measured at the panel's width instead of widening the panel.
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(*frame.content, "Line");
    // The message expands across the row and keeps a height of at least 100, so a short text does
    // not shrink the dialog.
    engine::Text& text = ScreenBuild::Label(line.GetObject(), "Message", std::move(messageKey), "message");
    UIBuild::Element(text.GetObject()).minSize = {0, 100};
    UIBuild::Element(text.GetObject()).expand = true;
    tip.playBtn = &ScreenBuild::TextButton(*frame.content, "Ok", std::move(buttonKey), "primary");
    // Binding waits until closeBtn and playBtn are both set.
    tip.Bind();
}

}  // namespace brimlow
