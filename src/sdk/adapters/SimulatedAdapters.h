// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"

namespace QX {

// Adapters over the stand-in networks, for the scheduler's factory: "maxm" (mediation) and
// "maxmam" (mediation with pre-bids), set up from the configuration's "sim_opts"; null for
// any other name. Main thread, with the configuration ready.
std::unique_ptr<AdBase> CreateSimulatedAdapter(const std::string& adProvider);

}  // namespace QX
