// SPDX-License-Identifier: MIT
#include "sdk/adapters/SimulatedPreBid.h"

#include <fmt/format.h>

#include <utility>

namespace QX {

namespace {

// Answers pre-bid requests with simulated results. The owner holds the key state, the bid counter
// and the random generator behind one mutex, and each request decides its outcome through them at
// the moment of loading. The answer is then posted to the dispatcher, carrying everything it needs
// by value plus a small shared state. That state outlives the request and tells the posted task
// whether anyone still wants the answer.
constexpr int NO_BID = 204;
constexpr int NOT_INITIALIZED = -1;

}  // namespace

// The answer goes to whoever still holds the request: a dropped request's answer is lost.
class SimulatedPreBid::Request : public PreBidRequest {
public:
    explicit Request(SimulatedPreBid& owner) : owner(owner), alive(std::make_shared<Alive>()) {}
    ~Request() override {
        std::lock_guard lock(alive->mutex);
        alive->dropped = true;
    }

    void SetSize(PreBidAdSize value) override { size = std::move(value); }

    void LoadAd(Success onSuccess, Failure onFailure) override {
        std::string bidId;
        const bool initialized = owner.IsInitialized();
        // Before initialization the draw is skipped, so such a load neither raises the bid count
        // nor uses up a random number, and it ends in the failure callback.
        const bool fill = initialized && owner.DrawFill(&bidId);
        // Copied now, so a later SetSize does not change the answer to this load.
        const PreBidAdSize asked = size;
        owner.dispatcher.Post(
            owner.settings.bidLatency, [state = alive, asked, fill, initialized, bidId,
                                        onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
                {
                    std::lock_guard lock(state->mutex);
                    // At most one answer per request: if LoadAd was called twice, the task that
                    // runs second stops here.
                    if (state->dropped || state->answered) return;
                    state->answered = true;
                }
                // The lock is released by now. A callback may destroy the request, whose
                // destructor takes the same mutex and would otherwise deadlock.
                if (fill) {
                    if (onSuccess) onSuccess({asked.slotId, bidId, 1.5});
                } else if (onFailure) {
                    onFailure(initialized ? PreBidError{NO_BID, "No bid"}
                                          : PreBidError{NOT_INITIALIZED, "SDK not initialized"});
                }
            });
    }

private:
    struct Alive {
        std::mutex mutex;
        bool dropped = false;
        bool answered = false;
    };
    // LoadAd goes through this reference, so the owner must outlive any request still being
    // loaded.
    SimulatedPreBid& owner;
    PreBidAdSize size;
    std::shared_ptr<Alive> alive;
};

SimulatedPreBid::SimulatedPreBid(SimulatedNetworkSettings s)
    : settings(s), random(s.seed != 0 ? s.seed + 1 : std::random_device{}()), dispatcher("pre-bid") {}

SimulatedPreBid::~SimulatedPreBid() = default;

void SimulatedPreBid::Initialize(std::string_view appKey) {
    // The key is neither kept nor logged; any non-empty one is accepted.
    std::lock_guard lock(mutex);
    initialized = !appKey.empty();
}

bool SimulatedPreBid::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

void SimulatedPreBid::SetMediationNetwork(std::string_view value) {
    std::lock_guard lock(mutex);
    network = value;
}

std::string SimulatedPreBid::MediationNetwork() const {
    std::lock_guard lock(mutex);
    return network;
}

int SimulatedPreBid::BidsRequested() const {
    std::lock_guard lock(mutex);
    return bids;
}

std::unique_ptr<PreBidRequest> SimulatedPreBid::CreateRequest() {
    return std::make_unique<Request>(*this);
}

bool SimulatedPreBid::DrawFill(std::string* bidId) {
    std::lock_guard lock(mutex);
    ++bids;
    *bidId = fmt::format("sim-bid-{}", bids);
    // The remainder runs from 0 to 99: a rate of 80 fills on 0 to 79, a rate of 0 never fills and
    // 100 always does.
    return static_cast<int>(random() % 100) < settings.bidFillPercent;
}

}  // namespace QX
