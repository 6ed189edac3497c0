// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"

namespace QX {

// The scheduler's adapter factory: "maxm" (mediation) and "maxmam" (mediation with pre-bids)
// over the stand-in networks, set up from the configuration's "sim_opts", and "own" (the
// publisher's own campaigns, shown in the SDK's promotion dialog); null for any other name.
// Main thread, with the configuration ready.
std::unique_ptr<AdBase> CreateSimulatedAdapter(const std::string& adProvider);

}  // namespace QX
