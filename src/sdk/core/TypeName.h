// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <typeinfo>

namespace QX {

// The readable, namespace-qualified name of a type ("QX::AdConfig"), for log lines and
// exception messages.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace QX
