// SPDX-License-Identifier: MIT
#include "ui/screens/PromptLooks.h"

#include "ui/framework/UITheme.h"

namespace brimlow {

// Adds named colours, label styles and panel styles to a theme that already holds the basic ones.
// The order matters: the new colours go in first, because the labels and panels below fetch
// several of them back by name. The basic colours it reads, such as "text", "gold", "row" and
// "danger", must be in the theme before the call. The prompt templates then pick up these looks by
// name, so renaming an entry means changing its users too.
void AddPromptLooks(Velquor::UITheme& t) {
    using engine::Color;
    using engine::TextAlign;
    using Velquor::Margins;
    const Color white{255, 255, 255, 255};
    const Color text = t.GetColor("text");
    const Color muted = t.GetColor("text_muted");

    // "gold_deep", "gain", the bar track colours and the illustration colours are read again
    // further down, so these calls must stay above the styles.
    t.SetColor("gold_deep", {214, 138, 18, 255});
    t.SetColor("bar_track", {231, 224, 209, 255});
    t.SetColor("bar_track_edge", {206, 197, 178, 255});
    t.SetColor("gain", {38, 150, 70, 255});
    t.SetColor("star_off", {214, 207, 192, 255});
    t.SetColor("illustration", {22, 92, 58, 255});
    t.SetColor("illustration_bottom", {14, 70, 43, 255});

    t.SetLabel("result_value", {text, 46, true, TextAlign::MiddleCenter});
    t.SetLabel("result_caption", {muted, 24, false, TextAlign::MiddleCenter});
    t.SetLabel("counter_dark", {text, 32, true, TextAlign::MiddleLeft});
    // The name "gain" is used twice, once for a colour and once for a label style; the two are set
    // and fetched through different calls.
    t.SetLabel("gain", {t.GetColor("gain"), 28, true, TextAlign::MiddleLeft});
    t.SetLabel("progress", {white, 26, true, TextAlign::MiddleCenter});
    t.SetLabel("record", {white, 26, true, TextAlign::MiddleCenter});
    t.SetLabel("reward_big", {t.GetColor("gold_deep"), 44, true, TextAlign::MiddleCenter});
    t.SetLabel("reward_title", {text, 28, true, TextAlign::MiddleCenter});
    t.SetLabel("guide", {text, 30, false, TextAlign::MiddleCenter});
    t.SetLabel("guide_card", {white, 24, true, TextAlign::MiddleCenter});
    t.SetLabel("star_fly", {t.GetColor("gold"), 56, true, TextAlign::MiddleCenter});
    t.SetLabel("loading_title", {white, 56, true, TextAlign::MiddleCenter});
    // Alpha 210 of 255 is about 82%, so this line stands back behind the fully opaque
    // "loading_title".
    t.SetLabel("loading", {Color{255, 255, 255, 210}, 30, false, TextAlign::MiddleCenter});

    t.SetPanel("tile", {t.GetColor("row"), {}, t.GetColor("row_lip"), 4, 22, Margins::Symmetric(8, 14)});
    t.SetPanel("chip", {t.GetColor("row"), {}, t.GetColor("row_lip"), 4, 36, Margins{12, 6, 18, 6}});
    t.SetPanel("bar_track", {t.GetColor("bar_track"), {}, t.GetColor("bar_track_edge"), -3, 22, {}});
    t.SetPanel("bar_fill", {t.GetColor("gold"), t.GetColor("gold_deep"), {}, 0, 22, {}});
    t.SetPanel("ribbon", {t.GetColor("danger"), t.GetColor("danger_bottom"), t.GetColor("danger_lip"), 4, 24,
                          Margins::Symmetric(22, 8)});
    t.SetPanel("reward", {Color{255, 246, 220, 255}, Color{252, 233, 186, 255}, t.GetColor("gold_deep"), 4,
                          26, Margins::Symmetric(20, 16)});
    t.SetPanel("illustration", {t.GetColor("illustration"), t.GetColor("illustration_bottom"),
                                Color{0, 0, 0, 60}, 4, 26, Margins::All(20)});
    // MakeLanguageItem takes a row's margins from this panel's padding alone. Keep the padding of
    // "language_selected" equal to it, so that the content fits both looks.
    t.SetPanel("language", {t.GetColor("row"), {}, t.GetColor("row_lip"), 4, 22, Margins::Symmetric(18, 10)});
    t.SetPanel("language_selected",
               {Color{233, 247, 236, 255}, {}, t.GetColor("accent"), 4, 22, Margins::Symmetric(18, 10)});
}

}  // namespace brimlow
