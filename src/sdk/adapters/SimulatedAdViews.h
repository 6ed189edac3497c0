// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace QX {

// What the stand-in networks draw in the ad canvas, each clearly labelled as a test:
// a full-screen test advert with a close button, a banner strip, and small dialogs (the
// mediation debugger, the consent prompt). Objects are named so tools can find them:
//   "TestAdvert"  children "Title", "Detail", "Countdown", "Close" (a button)
//   "TestBanner"  child "Label"
//   dialogs       children "Title", "Body", "Close" (a button)
namespace SimulatedAdViews {

inline constexpr const char* ADVERT = "TestAdvert";
inline constexpr const char* BANNER = "TestBanner";
inline constexpr const char* CLOSE = "Close";
inline constexpr const char* COUNTDOWN = "Countdown";
inline constexpr const char* BODY = "Body";

// Covers the whole canvas, so nothing below it takes the pointer.
engine::Object& MakeAdvert(engine::Object& parent, std::string_view kind, std::string_view adUnitId,
                           std::function<void()> onClick, std::function<void()> onClose);
void SetCountdown(engine::Object& advert, std::string text);

// A strip at the bottom (or the top) of the canvas.
engine::Object& MakeBanner(engine::Object& parent, std::string_view adUnitId, bool top,
                           std::function<void()> onClick);

engine::Object& MakeDialog(engine::Object& parent, std::string name, std::string title, std::string body,
                           std::function<void()> onClose);
void SetDialogBody(engine::Object& dialog, std::string body);

}  // namespace SimulatedAdViews

}  // namespace QX
