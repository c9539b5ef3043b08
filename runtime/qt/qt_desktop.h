// The desktop service of the program: a file handed to the desktop's
// program for its type, or a URL to the user's program for its scheme,
// through QDesktopServices. GUI thread only.
#pragma once

#include "runtime/system/desktop_open.h"

namespace tevo {

class QtDesktopService : public DesktopService {
public:
    bool open(const std::string &path) override;
    bool openUrl(const std::string &url) override;
};

} // namespace tevo
