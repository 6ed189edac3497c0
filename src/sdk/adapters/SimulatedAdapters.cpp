// SPDX-License-Identifier: MIT
#include "sdk/adapters/SimulatedAdapters.h"

#include "sdk/adapters/AdMaxM.h"
#include "sdk/adapters/AdMaxMAmazon.h"
#include "sdk/adapters/SimulatedMediation.h"
#include "sdk/adapters/SimulatedNetworkSettings.h"
#include "sdk/adapters/SimulatedPreBid.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/SelfAdDialogPresenter.h"

namespace QX {

std::unique_ptr<AdBase> CreateSimulatedAdapter(const std::string& adProvider) {
    // Comes before the settings are read, because the publisher's own campaigns use none of them.
    if (adProvider == SelfAdWrapper::NAME)
        return std::make_unique<SelfAdWrapper>(std::make_unique<SelfAdDialogPresenter>());
    const SimulatedNetworkSettings settings = SimulatedNetworkSettings::FromConfig();
    if (adProvider == "maxm") return std::make_unique<AdMaxM>(std::make_unique<SimulatedMediation>(settings));
    if (adProvider == "maxmam")
        return std::make_unique<AdMaxMAmazon>(std::make_unique<SimulatedMediation>(settings),
                                              std::make_unique<SimulatedPreBid>(settings));
    return nullptr;
}

}  // namespace QX
