// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/MessageDispatcher.h"
#include "engine/Texture.h"

namespace brimlow {

class ArtPicture;

// The table's background picture: the current theme's, covering the whole canvas without
// distortion. Follows the theme setting as it changes.
class TableBackground : public engine::Component {
public:
    // The current theme's picture name ("bg_felt_green"), given by the scene assembly, which knows
    // the theme catalogue; none keeps what is shown.
    std::function<std::optional<std::string>()> currentRes;
    // Reads currentRes again on every theme change; off for a background made for one theme.
    bool followTheme = true;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Shows the background named res; false (the previous picture stays) when it has none.
    bool SetBackground(const std::string& res);
    const std::string& GetBackground() const { return shown; }
    // Reads the current theme again.
    void Refresh();

private:
    void Cover(const engine::Sprite& sprite);

    ArtPicture* art = nullptr;
    // The picture shown, this table's own: the one of the previous theme goes when it changes.
    std::unique_ptr<engine::Texture> picture;
    std::string shown;
    engine::ListenerId themeListener = 0;
};

}  // namespace brimlow
