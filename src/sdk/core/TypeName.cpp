// SPDX-License-Identifier: MIT
#include "sdk/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace QX {

// Turns a type's runtime name into readable text through the C++ ABI demangler where available,
// and otherwise returns the raw name.
std::string DemangledName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace QX
