// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "sdk/adapters/PreBidSdk.h"
#include "sdk/adapters/SimulatedDispatcher.h"
#include "sdk/adapters/SimulatedNetworkSettings.h"

namespace QX {

// A stand-in for the pre-bid SDK: ready once given a key; each bid answers from its own thread
// after `bidLatency`, with a response by the bid fill rate and an error otherwise.
class SimulatedPreBid : public PreBidSdk {
public:
    explicit SimulatedPreBid(SimulatedNetworkSettings settings);
    ~SimulatedPreBid() override;

    void Initialize(std::string_view appKey) override;
    bool IsInitialized() const override;
    void SetMediationNetwork(std::string_view network) override;
    std::unique_ptr<PreBidRequest> CreateRequest() override;

    std::string MediationNetwork() const;
    int BidsRequested() const;
    SimulatedDispatcher& Dispatcher() { return dispatcher; }

private:
    class Request;
    // Any thread: whether the next bid gets a response, and its id.
    bool DrawFill(std::string* bidId);

    const SimulatedNetworkSettings settings;
    mutable std::mutex mutex;
    std::mt19937 random;
    bool initialized = false;
    std::string network;
    int bids = 0;

    // Last, so it goes first: its thread stops before anything it uses.
    SimulatedDispatcher dispatcher;
};

}  // namespace QX
