#pragma once
// The four window descriptions, by name.

#include "FormRegistry.h"

namespace discmenu {

const DescriptionTable& formDescriptions();

}  // namespace discmenu
