// tevoutil's window procedures: their library.
#include "utilities/utility_window.h"

#include "utilities/tevoutil.h"

namespace tevo::tevoutil {

UtilityWindow::UtilityWindow(std::string procedure, std::string_view module, std::string_view label)
    : DefinedWindow(std::move(procedure), Library, module, label)
{
}

} // namespace tevo::tevoutil
