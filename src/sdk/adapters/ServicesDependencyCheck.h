// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

namespace QX {

// The analytics and remote-configuration services' check that everything they need is there.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableMissing = 2,
    UnavailableOther = 3
};

std::string_view ToString(DependencyStatus status);

class ServicesDependencyCheck {
public:
    using Answer = std::function<void(DependencyStatus)>;

    virtual ~ServicesDependencyCheck() = default;
    // Checks (and fixes what it can); `answer` may come on another thread.
    virtual void CheckAndFixDependenciesAsync(Answer answer) = 0;
};

// The check of this game's own services: available when the analytics file has a data folder
// to go into (the remote configuration needs nothing more than its address, and without one it
// just never becomes ready). Answers from a thread of its own, as the real check does; the
// thread ends before the check goes.
class LocalServicesCheck : public ServicesDependencyCheck {
public:
    explicit LocalServicesCheck(std::filesystem::path dataDir);
    ~LocalServicesCheck() override;

    void CheckAndFixDependenciesAsync(Answer answer) override;

private:
    std::filesystem::path dataDir;
    std::thread worker;
};

}  // namespace QX
