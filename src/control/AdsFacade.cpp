// SPDX-License-Identifier: MIT
#include "control/AdsFacade.h"

#include "data/SolitaireAnalytics.h"
#include "sdk/core/AdConfig.h"

namespace brimlow {

void AdsFacade::Init(engine::Object* /*container*/) {
    // No remote providers: the configuration takes the default text.
    if (QX::AdConfig* config = QX::AdConfig::Instance()) config->Init({});
}

int AdsFacade::ShownAdCount() const {
    const SolitaireAnalytics* analytics = SolitaireAnalytics::Instance();
    return analytics != nullptr ? analytics->ShowAdTime() : 0;
}

}  // namespace brimlow
