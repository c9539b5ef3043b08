// The files of one record (SYSDATA, Central): reading it into the shared
// buffer, creating it in an empty data set, and writing a form's edited
// copy back so that nothing but a stored value ever reaches the buffer
// every thread reads.
//
// Invariants:
//   - an edit lives in the form's own copy; the shared buffer takes it only
//     when the write succeeds, so a cancelled or failed edit is seen by no
//     other thread;
//   - every failure is reported through the manager's error manager, except
//     an empty file when the caller does not create the record, which is
//     the caller's to tell.
#pragma once

#include <cstring>
#include <type_traits>

#include "dictionary/managers.h"

namespace tevo {

// Reads the file's first record into the manager's buffer. An empty file
// gets the buffer's contents as its record first when createWhenEmpty (a
// record another process created meanwhile is read instead); without it,
// Level::Notify and the buffer as it was. The file must be open.
int loadSingleRecord(DictionaryAccess &file, bool createWhenEmpty);

// Writes edited (a whole record of the file) back as the record last read
// and then makes it the buffer's contents; on failure the buffer keeps what
// it held and the result says why.
int saveSingleRecord(DictionaryAccess &file, const void *edited);

// A record passed whole. Never a pointer: its own bytes are no record, and
// a pointer goes to the overload above.
template <class R>
    requires(!std::is_pointer_v<R>)
int saveSingleRecord(DictionaryAccess &file, const R &edited)
{
    return saveSingleRecord(file, static_cast<const void *>(&edited));
}

} // namespace tevo
