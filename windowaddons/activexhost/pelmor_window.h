// Where the host window of a kind-"F" outside control is defined: the
// definition "P182$PELMORWINDOW" of module "PelmorCommon" (its resource
// PELMORCOMMON_RSC), registered by resources/tevobase.cpp: no controls, no
// caption, 0 x 0, "MS Sans Serif" 8.
#pragma once

#include <string_view>

#include "runtime/windows/windef.h"

namespace tevo {

inline constexpr std::string_view kPelmorModule = "PelmorCommon";
inline constexpr std::string_view kPelmorWindowLabel = "P182$PELMORWINDOW";

// The registered definition; throws std::invalid_argument when tevobase's
// resources are not loaded.
inline const WindowDef &pelmorWindowDef() { return windowDef(kPelmorModule, kPelmorWindowLabel); }

} // namespace tevo
