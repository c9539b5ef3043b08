// The program's libraries, with the functions each exports.
#include "shell/libraries.h"

#include "dictionary/tevobase.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevorecv/tevorecv.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/tevopays.h"
#include "utilities/tevoutil.h"

namespace tevo::shell {

namespace {

// Builds the table of library entries and derives the start-up order from it. The macro makes a
// row from one word, used both as the name's text and as the namespace of the four functions, so
// the two cannot drift apart. startUpOrder answers pointers into the span it is given, so those
// entries must outlive the result.
#define TEVO_LIBRARY_ENTRY(lib)                                                                      \
    {                                                                                                \
        .name = #lib, .load = lib::LibraryStartup, .init = lib::INIT, .kill = lib::KILL,             \
        .unload = lib::LibraryShutdown                                                               \
    }

const LibraryEntry kLibraries[] = {
    TEVO_LIBRARY_ENTRY(tevoledg), TEVO_LIBRARY_ENTRY(tevoutil), TEVO_LIBRARY_ENTRY(tevorecv),
    TEVO_LIBRARY_ENTRY(tevojobs), TEVO_LIBRARY_ENTRY(tevopays), TEVO_LIBRARY_ENTRY(tevobank),
    TEVO_LIBRARY_ENTRY(tevotaxs), TEVO_LIBRARY_ENTRY(tevobase),
};

#undef TEVO_LIBRARY_ENTRY

} // namespace

std::span<const LibraryEntry> programLibraries() { return kLibraries; }

std::vector<const LibraryEntry *> startUpOrder(std::span<const LibraryEntry> libraries)
{
    std::vector<const LibraryEntry *> order;
    for (const LibraryEntry &l : libraries)
        if (l.name == kBaseLibrary)
            order.push_back(&l);
    // The second pass keeps table order: tevobase, last in the table, comes first, then tevoledg
    // through to tevotaxs.
    for (const LibraryEntry &l : libraries)
        if (l.name != kBaseLibrary)
            order.push_back(&l);
    return order;
}

} // namespace tevo::shell
