// SPDX-License-Identifier: MIT
#include "data/PlayRound.h"

#include "data/DataClock.h"
#include "data/JsonRecord.h"
#include "engine/Log.h"

namespace brimlow {

// Creates play-round records, restarts them at a new login and converts them to and from JSON
// text. ToJsonText and Parse have to keep the same member names, or text written by one is no
// longer understood by the other.
PlayRound PlayRound::New(bool isNewPlayer) {
    PlayRound round;
    round.loginTime = round.firstloginTime = static_cast<std::int64_t>(DataClock::Now());
    round.isNewPlayer = isNewPlayer;
    return round;
}

// Only the counters and the login time restart; firstloginTime and isNewPlayer keep what New gave
// them.
void PlayRound::SetNewLogin() {
    gameStart = 0;
    gameComplete = 0;
    loginTime = static_cast<std::int64_t>(DataClock::Now());
    engine::Log::Debug("SetNewLogin!" + std::to_string(loginTime));
}

std::string PlayRound::ToJsonText() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["gameStart"] = gameStart;
    j["gameComplete"] = gameComplete;
    j["loginTime"] = loginTime;
    j["firstloginTime"] = firstloginTime;
    j["isNewPlayer"] = isNewPlayer;
    return JsonRecord::Dump(j);
}

std::optional<PlayRound> PlayRound::Parse(std::string_view text) {
    constexpr std::string_view what = "play round";
    auto value = JsonRecord::Parse(text, what);
    if (!value) return std::nullopt;
    using JsonRecord::Member;
    PlayRound round;
    // The object test comes first, so Member is called only on an object. One failed member
    // rejects the whole record, and no half-filled round is returned.
    if (!value->is_object() || !Member(*value, "gameStart", round.gameStart) ||
        !Member(*value, "gameComplete", round.gameComplete) ||
        !Member(*value, "loginTime", round.loginTime) ||
        !Member(*value, "firstloginTime", round.firstloginTime) ||
        !Member(*value, "isNewPlayer", round.isNewPlayer)) {
        JsonRecord::Reject(what, "wrong shape");
        return std::nullopt;
    }
    return round;
}

}  // namespace brimlow
