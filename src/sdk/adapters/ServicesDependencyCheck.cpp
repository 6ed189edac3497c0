// SPDX-License-Identifier: MIT
#include "sdk/adapters/ServicesDependencyCheck.h"

#include <system_error>

namespace QX {

// Looks for the data folder on a worker thread, one at a time: each new request, like the
// destructor, first joins the previous worker.
std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalServicesCheck::LocalServicesCheck(std::filesystem::path dir) : dataDir(std::move(dir)) {}

LocalServicesCheck::~LocalServicesCheck() {
    if (worker.joinable()) worker.join();
}

void LocalServicesCheck::CheckAndFixDependenciesAsync(Answer answer) {
    // Assigning to a std::thread that is still joinable ends the program, so the earlier check is
    // waited out here.
    if (worker.joinable()) worker.join();
    worker = std::thread([dir = dataDir, answer = std::move(answer)] {
        std::error_code ec;
        // An empty path counts as missing, and with `ec` a failed lookup gives false instead of
        // throwing.
        const bool folder = !dir.empty() && std::filesystem::is_directory(dir, ec);
        if (answer) answer(folder ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    });
}

}  // namespace QX
