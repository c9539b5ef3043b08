// The recording fake control built as a component library, for registering
// through dlopen. Built three ways: as it is; with TEVO_ENTRY_ANSWER, an
// entry that refuses with that code; with TEVO_NO_ENTRY, no entry at all.
#include "runtime/hosted/component_registry.h"
#include "tests/windowaddons/support/recording_control.h"

#ifndef TEVO_NO_ENTRY

namespace {
constexpr const char *kProgId = "TevoRec.Control";
constexpr const char *kSupport = "tevorecsupport.ocx";
} // namespace

extern "C" __attribute__((visibility("default"))) int tevoRegisterComponents(tevo::ComponentRegistry &r, int abi)
{
#ifdef TEVO_ENTRY_ANSWER
    (void)r;
    (void)abi;
    return TEVO_ENTRY_ANSWER;
#else
    if (abi != tevo::ComponentRegistry::kAbiVersion)
        return 1;
    tevo::testing::registerRecordingControl(r, kProgId);
    r.declareSupport(kSupport);
    return 0;
#endif
}

extern "C" __attribute__((visibility("default"))) int tevoUnregisterComponents(tevo::ComponentRegistry &r, int)
{
    r.remove(kProgId);
    r.withdrawSupport(kSupport);
    return 0;
}

#else

extern "C" __attribute__((visibility("default"))) int tevoSomethingElse() { return 0; }

#endif
