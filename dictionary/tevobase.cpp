// tevobase's module data, start-up, INIT/KILL and thread hooks (see
// tevobase.h).
#include "dictionary/tevobase.h"

#include <algorithm>
#include <array>

#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "interchange/cloud_store_client.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/hooks.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "storage/dataset.h"
#include "windowaddons/activexhost/pelmor_module.h"

namespace tevo::tevobase {

namespace {

// The files whose access managers INIT gives the error manager to: all 31,
// in the order of the two set-up groups.
constexpr auto kFiles = [] {
    std::array<FileId, kFileCount> all{};
    auto end = std::copy(std::begin(kManagerGroupA), std::end(kManagerGroupA), all.begin());
    std::copy(std::begin(kManagerGroupB), std::end(kManagerGroupB), end);
    return all;
}();

LibraryModule lib{".\\tevobase.INI", kFiles, {}};

int loadingThread = -1;   // THREAD() of LibraryStartup; -1 while not loaded
HookId hooks = 0;
int useNames = 0;   // the resolver of "PRE:NAME" in windows

void threadStart()
{
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;
    lib.ThreadErrorStatus.emplace();
    DictionaryThreadInit();
}

void threadEnd()
{
    DictionaryThreadKill();
    lib.ThreadErrorStatus.reset();
}

} // namespace

TEVO_LIBRARY_MODULE(lib)

void LibraryStartup()
{
    const bool loaded = lib.startup([] {
        loadingThread = THREAD();
        DictionaryInit();
    });
    if (loaded) {
        hooks = addThreadHooks(threadStart, threadEnd);
        useNames = addUseResolver(dictionaryField);
        // The outside controls installed with the program, as a machine's
        // registered controls are there before any window asks for one.
        registerInstalledComponents();
        // The outside-control host's locks, markers and shared queues.
        pelmorModuleStartup();
    }
}

void LibraryShutdown()
{
    if (!lib.started())
        return;
    removeThreadHooks(hooks);
    hooks = 0;
    removeUseResolver(useNames);
    useNames = 0;
    for (FileId f : kFiles)
        if (DictionaryAccess *a = accessOf(f))
            while (a->IsOpen())
                a->Close();
    closeThreadConnections();
    // The cloud clients' shared binding, once their transfers have ended.
    FreeSharedExtensionObject();
    loadingThread = -1;
    pelmorModuleShutdown();
    lib.shutdown();
}

void DictionaryThreadInit()
{
    if (THREAD() != loadingThread)
        DictionaryInit();
}

void DictionaryThreadKill() { DictionaryKill(); }

} // namespace tevo::tevobase
