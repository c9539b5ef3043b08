// The process-wide table of icon handles: an icon file found by the image
// lookup (image_files.h) gets an identity that outside controls are given
// in place of an OS icon handle ("AddIcon(<handle>, n, 0)"), and that any
// of them turns back into the file.
//
// Invariants:
// - A handle is never 0 and never reused; the same file (as the lookup
//   finds it) always gets the same handle for the whole run.
// - A name the lookup does not find gets no handle (0), and nothing is
//   recorded for it.
// - The table is guarded: any OS thread may ask.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// The handle of the icon file `name` names ("~Save.ico", "OK.ICO"); 0
// when no such file is found.
long long iconHandle(std::string_view name);
// The path of the file a handle stands for; "" for a handle never given.
std::string iconHandleFile(long long handle);

} // namespace tevo
