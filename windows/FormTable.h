#pragma once
// The four window descriptions, by name.

#include "app/FormRegistry.h"

namespace discmenu {

const DescriptionTable& formDescriptions();

}  // namespace discmenu
