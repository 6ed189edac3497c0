// SPDX-License-Identifier: MIT
#include "control/AdsFacade.h"

#include "sdk/core/AdConfig.h"

namespace brimlow {

void AdsFacade::Init(engine::Object* /*container*/) {
    // No remote providers: the configuration takes the default text.
    if (QX::AdConfig* config = QX::AdConfig::Instance()) config->Init({});
}

}  // namespace brimlow
