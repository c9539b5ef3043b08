// What the test procedures share with every window procedure of the system:
// the request globals (one set per logical thread) and the first steps of
// each procedure's Init (the request taken, the framework's Init, the
// thread's VCRRequest hooked, the globals cleared, the toolbar added).
#pragma once

#include <cstdint>

#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/threads/local.h"

namespace tevo::testing {

inline ThreadLocal<std::uint8_t> globalRequest;
inline ThreadLocal<std::uint8_t> globalResponse;
inline ThreadLocal<std::int32_t> vcrRequest;

// The framework's Init result; the procedure goes on only on Benign.
inline int beginProcedure(WindowManager &wm, ToolbarClass &toolbar, int firstField)
{
    wm.Request = *globalRequest;
    if (int r = wm.WindowManager::Init(); r != Level::Benign)
        return r;
    wm.FirstField = firstField;
    wm.VCRRequest = &*vcrRequest;
    *globalRequest = 0;
    *globalResponse = 0;
    wm.AddItem(toolbar);
    return Level::Benign;
}

} // namespace tevo::testing
