// The files of one record (SYSDATA, Central): reading it into the shared
// buffer, creating it in an empty data set, and writing a form's edited
// copy back so that nothing but a stored value ever reaches the buffer
// every thread reads.
//
// Invariants:
//   - an edit lives in the form's own copy; the shared buffer takes it only
//     when the write succeeds, so a cancelled or failed edit is seen by no
//     other thread;
//   - a form that edits some fields of the record writes only those, over
//     the record as stored at that moment (read again under a hold), so what
//     another window or workstation stored meanwhile in the other fields is
//     kept;
//   - every failure is reported through the manager's error manager, except
//     an empty file when the caller does not create the record, which is
//     the caller's to tell;
//   - a record stored by either save is told to the watchers of its file,
//     on the saving thread, once the shared buffer holds it; a failed save
//     tells no one.
#pragma once

#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>

#include "dictionary/managers.h"

namespace tevo {

// Reads the file's first record into the manager's buffer. An empty file
// gets the buffer's contents, primed as the file primes a new record, as
// its record first when createWhenEmpty (a record another process created
// meanwhile is read instead); without it,
// Level::Notify and the buffer as it was. The file must be open.
int loadSingleRecord(DictionaryAccess &file, bool createWhenEmpty);

// Writes edited (a whole record of the file) back as the record last read
// and then makes it the buffer's contents; on failure the buffer keeps what
// it held and the result says why.
int saveSingleRecord(DictionaryAccess &file, const void *edited);

// Reads the record again under a hold (had within holdSeconds), copies the
// named fields ("SDT:VENDORFIELD1") of edited (a whole record of the file)
// over it and writes it, in a frame of its own unless the caller has one
// open; the buffer then holds the record as stored. A hold not had in time,
// a failed read or a refused write is reported (once the database is free)
// and nothing is written; the buffer keeps what it held. A name the file
// does not declare throws std::logic_error before anything is read. The
// file must be open.
int saveSingleRecordFields(DictionaryAccess &file, const void *edited, std::span<const std::string_view> fields,
                           long holdSeconds);

// Calls stored after every successful save of the file's record, until the
// answer is given to unwatchSingleRecord: what was shown from the record
// (the frame's module menus) follows it at once.
int watchSingleRecord(FileId file, std::function<void()> stored);
void unwatchSingleRecord(int watch);

// A record passed whole. Never a pointer: its own bytes are no record, and
// a pointer goes to the overload above.
template <class R>
    requires(!std::is_pointer_v<R>)
int saveSingleRecord(DictionaryAccess &file, const R &edited)
{
    return saveSingleRecord(file, static_cast<const void *>(&edited));
}

} // namespace tevo
