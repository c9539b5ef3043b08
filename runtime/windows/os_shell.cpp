// The shell service in use, its clients, and the recording service.
#include "runtime/windows/os_shell.h"

#include <unistd.h>

#include <algorithm>

#include "runtime/dialogs/message.h"
#include "runtime/windows/handles.h"

namespace tevo {

namespace {

RecordingShell &builtIn()
{
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static RecordingShell shell;
    return shell;
}

// Null selects the built-in recorder. The pointer is not owned, so a service must be unset before
// it is destroyed.
OsShell *current = nullptr;

std::vector<ShellClient *> &clients()
{
    static std::vector<ShellClient *> list;
    return list;
}

// A copy, so a client added or removed by another's handling counts from the next report.
std::vector<ShellClient *> clientsNow() { return clients(); }

// Compares addresses without touching the client, so it can be asked about one already destroyed.
bool stillThere(ShellClient *c) { return std::ranges::find(clients(), c) != clients().end(); }

} // namespace

OsShell &osShell() { return current ? *current : builtIn(); }

OsShell *setOsShell(OsShell *shell)
{
    OsShell *before = current;
    current = shell;
    // Null when the built-in service was in use; passing the result back in restores the earlier
    // state.
    return before;
}

void addShellClient(ShellClient *client)
{
    // Adding a client twice has no effect, so it hears each report once.
    if (client && !stillThere(client))
        clients().push_back(client);
}

void removeShellClient(ShellClient *client) { std::erase(clients(), client); }

void shellTrayClicked(long long hwnd, TrayClick how)
{
    // A client without a window is passed over before its handle is asked for.
    for (ShellClient *c : clientsNow())
        if (stillThere(c) && c->shellWindow() && windowHandle(c->shellWindow()) == hwnd)
            c->trayClicked(how);
}

bool shellSessionQuestion()
{
    // The first refusal settles the answer and later clients are not asked; with no clients the
    // session may end.
    for (ShellClient *c : clientsNow())
        if (stillThere(c) && !c->sessionQuestion())
            return false;
    return true;
}

void shellSessionEnd()
{
    // One copy serves both the empty test and the loop, so clients removing themselves during the
    // loop do not lead to requestProgramEnd.
    const std::vector<ShellClient *> now = clientsNow();
    if (now.empty()) {
        requestProgramEnd();
        return;
    }
    for (ShellClient *c : now)
        if (stillThere(c))
            c->sessionEnds();
}

void shellDeactivated()
{
    for (ShellClient *c : clientsNow())
        if (stillThere(c))
            c->programDeactivated();
}

void shellRestoreAsked()
{
    for (ShellClient *c : clientsNow())
        if (stillThere(c))
            c->restoreAsked();
}

// --- the recording service

bool RecordingShell::trayAdd(const TrayIconRecord &r)
{
    // Recorded before the outcome is known, so refused calls are listed too.
    calls.push_back({"add", r});
    if (!tray || refuseIcons)
        return false;
    // Hwnd and UID together identify an icon; adding the same pair again replaces it and moves it
    // to the end.
    std::erase_if(shown, [&](const TrayIconRecord &s) { return s.Hwnd == r.Hwnd && s.UID == r.UID; });
    shown.push_back(r);
    return true;
}

bool RecordingShell::trayModify(const TrayIconRecord &r)
{
    calls.push_back({"modify", r});
    for (TrayIconRecord &s : shown)
        if (s.Hwnd == r.Hwnd && s.UID == r.UID) {
            s = r;
            return true;
        }
    // An icon that is not shown is not added by a modify.
    return false;
}

bool RecordingShell::trayDelete(const TrayIconRecord &r)
{
    calls.push_back({"delete", r});
    return std::erase_if(shown, [&](const TrayIconRecord &s) { return s.Hwnd == r.Hwnd && s.UID == r.UID; }) > 0;
}

bool RecordingShell::claimInstance(const std::string &name)
{
    // A repeated claim also succeeds, but the name is kept once.
    if (std::ranges::find(claimed, name) == claimed.end())
        claimed.push_back(name);
    return true;
}

long RecordingShell::instanceHolder(const std::string &name) const
{
    // Claims live in this object, so the holder of a claimed name is this very process.
    return std::ranges::find(claimed, name) != claimed.end() ? long(::getpid()) : 0;
}

bool RecordingShell::sendRestore(const std::string &name)
{
    restoresSent.push_back(name);
    if (std::ranges::find(claimed, name) == claimed.end())
        return false;
    // The request comes straight back to this program's own clients, before sendRestore returns.
    shellRestoreAsked();
    return true;
}

} // namespace tevo
