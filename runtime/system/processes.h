// The program's own file and login session, and the running processes of a
// session by their executable's name, as /proc tells them.
//
// Invariants: names are compared upper-cased (UPPER, Latin-1); a process
// whose entries cannot be read (gone meanwhile, another user's) does not
// count; nothing here throws.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// The program file's full path (/proc/self/exe), and its name with extension.
std::string programFilePath();
std::string programFileName();
// The login session: XDG_SESSION_ID, else /proc/self/sessionid; "" = none known.
std::string loginSessionId();
// The session /proc gives a process (its audit session id); "" when unreadable.
std::string processSessionId(long pid);
// The executable's file name of a process; "" when unreadable.
std::string processExeName(long pid);
// Whether a process of that id is alive (a zombie is not).
bool processAlive(long pid);
// The first process (lowest id) whose executable's name, upper-cased,
// equals upperName and whose session is the own process's; the own
// process skipped when skipSelf. 0 when none.
long findSessionProcess(std::string_view upperName, bool skipSelf);

} // namespace tevo
