// Whole files as bytes, and the file-name rule of the text and byte drivers.
//
// A name is used as given, relative to the working directory unless it is
// absolute, without its trailing blanks (names come from fixed-length
// fields). An empty name is refused with code 36, a name holding a zero byte
// as a bad name, and the database, log or shared-memory file of a data set
// this process has open as denied (closing a descriptor of one would drop
// SQLite's locks). Every call records its outcome as the thread's last error
// (storage/errors.h) and returns it.
//
// writeWholeFile replaces the file as a whole: the new bytes go to a fresh
// file beside it that is renamed over it (runtime/system/filerewrite.h), so a
// failure at any point leaves the older file as it was and a reader never
// sees half of the new one. Empty content replaces the older file with an
// empty one, never leaves the older content in place.
#pragma once

#include <string>
#include <string_view>

#include "storage/errors.h"

namespace tevo {

// The path a driver opens for `name`: the name without trailing blanks.
// Fails with 36 for an empty name, BadName for a zero byte and
// AccessDenied for a database file of an open data set.
Status filePathOf(std::string_view name, std::string &path);

// The whole file. 36 for an empty name or an empty file; otherwise the code
// of the failed open or read (FileNotFound, AccessDenied, ...). Only a
// regular file of at most kMaxFileRead bytes is read
// (runtime/system/file_read.h): anything else at the path is refused at
// once, a larger file as a read error (IoError). `bytes` is empty on every
// failure.
Status readWholeFile(std::string_view name, std::string &bytes);
// The same, but an empty file is read as no bytes and succeeds.
Status readFileBytes(std::string_view name, std::string &bytes);

// Creates the file, or replaces one that exists, with exactly `bytes`.
// 36 for an empty name; otherwise the code of the failed create or write.
Status writeWholeFile(std::string_view name, std::string_view bytes);

} // namespace tevo
