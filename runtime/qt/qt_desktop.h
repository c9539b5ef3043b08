// The desktop service of the program: a file handed to the desktop's
// program for its type through QDesktopServices. GUI thread only.
#pragma once

#include "runtime/system/desktop_open.h"

namespace tevo {

class QtDesktopService : public DesktopService {
public:
    bool open(const std::string &path) override;
};

} // namespace tevo
