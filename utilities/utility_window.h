// UtilityWindow: a window procedure of tevoutil, the window registered
// under its module and label (dictionary/defined_window.h), reporting
// through tevoutil's managers in use.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/defined_window.h"

namespace tevo::tevoutil {

class UtilityWindow : public DefinedWindow {
public:
    UtilityWindow(std::string procedure, std::string_view module, std::string_view label);
};

} // namespace tevo::tevoutil
