// The outside-control host's process-wide state and each logical thread's
// registry of containers (pelmor_module.h).
#include "windowaddons/activexhost/pelmor_module.h"

#include <memory>

namespace tevo {

namespace {

// Keeps both holders as function-local statics, so each is built on first use whatever order other
// files' statics run in; pelmorModule fills an empty holder and shutdown empties it again, so a
// reference taken before a shutdown must not be kept past it.
std::unique_ptr<PelmorModule> &moduleState()
{
    static std::unique_ptr<PelmorModule> state;
    return state;
}

ThreadLocal<PelmorOcxRegistry> &registries()
{
    static ThreadLocal<PelmorOcxRegistry> slot;
    return slot;
}

} // namespace

PelmorModule::PelmorModule()
    : SubclassRegistryQ(pelmorSubclassLayout()), PendingTaskQ(pelmorPendingTaskLayout()),
      ThemeFileQ(pelmorThemeFileLayout())
{
}

PelmorModule &pelmorModule()
{
    auto &state = moduleState();
    if (!state)
        state = std::make_unique<PelmorModule>();
    return *state;
}

void pelmorModuleStartup() { pelmorModule(); }

void pelmorModuleShutdown() { moduleState().reset(); }

// Reads the holder directly; going through pelmorModule would create the very state being tested
// for.
bool pelmorModuleExists() { return moduleState() != nullptr; }

PelmorOcxRegistry &pelmorOcxRegistry() { return registries().get(); }

std::size_t pelmorOcxRegistryCount()
{
    const PelmorOcxRegistry *r = registries().find();
    return r ? r->records() : 0;
}

} // namespace tevo
