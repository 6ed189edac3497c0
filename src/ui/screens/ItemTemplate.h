// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// An instance of an item's template under parent at local position (0, 0) and scale 1; the
// instance's T, or null (and nothing left behind) when there is no such template or no T on it.
template <class T>
T* InstantiateItem(std::string_view path, engine::Object& parent) {
    engine::Object* o = ResourcesTools::LoadTemplate(path, &parent);
    if (o == nullptr) return nullptr;
    if (o->Parent() != &parent) o->SetParent(&parent);
    o->Transform().SetLocalPosition({0, 0});
    o->Transform().localScale = {1, 1};
    T* item = o->GetComponent<T>();
    if (item == nullptr) o->Scene().Destroy(*o);
    return item;
}

}  // namespace brimlow
