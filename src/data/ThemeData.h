// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimlow {

// One entry of a catalogue (themes, card backs or card fronts): a line "id,sort,res,isLock,star".
struct ThemeData {
    // How an entry is unlocked (the isLock column).
    enum Unlock { Free = 0, Star = 1, GameWin = 2, Coin = 3 };
    // The three catalogues.
    enum Style { Undefine = 0, Backdrop = 1, Cardback = 2, Cardfront = 3 };

    std::string id;
    std::string res;  // picture resource name
    int sort = 0;
    int isLock = Free;
    int star = 0;  // price in stars or coins, by isLock

    // The five columns by position; numbers that do not parse read as 0. None with fewer than five.
    static std::optional<ThemeData> Load(const std::vector<std::string>& rows);
    // A catalogue text: header line skipped, empty lines skipped, sorted by `sort`.
    static std::vector<ThemeData> LoadCatalogue(std::string_view text);
};

}  // namespace brimlow
