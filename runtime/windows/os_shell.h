// The desktop shell as a program's main windows see it: an icon in the
// notification area (the tray), the session's end, the program losing the
// activation, and one instance of the program per login session.
//
// OsShell is the service: the Qt one (runtime/qt/qt_os_shell.h) is
// installed by the program; until then, and in tests, a RecordingShell
// keeps what it was asked and lets a test play the desktop's part. Either
// tells what the desktop did to the shell clients (window extenders)
// through the shell*() functions below, which find each client by its
// window, so two clients never reach each other.
//
// Invariants:
// - Everything runs on the scheduler's OS thread; a client only posts to
//   its window's thread, except that it answers the session's question.
// - A session end that a client refused never comes: shellSessionEnd runs
//   only for an end that was not refused (or never asked). With no client,
//   the end asks the program to close in order (requestProgramEnd), so a
//   logout never cuts off a write.
// - Tray icons are values: the record handed over holds the icon's name,
//   and the service keeps what it shows until it is deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tevo {

// What a tray icon is shown with.
struct TrayIconRecord {
    std::uint32_t CbSize = 88;
    long long Hwnd = 0;       // the main window's Handle identity
    long UID = 1;
    long UFlags = 0;          // 1 message, 2 icon, 4 tip
    long UCbMessage = 0x660;  // the extender's callback number
    std::string HIcon;        // the icon's name ("" = none)
    std::string ToolTip;      // at most 63 characters
};

enum class TrayClick { Trigger, Context, DoubleClick, RightDoubleClick };

class ShellClient {
public:
    virtual ~ShellClient() = default;
    // The id of the main window it extends; 0 when none.
    virtual int shellWindow() const = 0;
    virtual void trayClicked(TrayClick how) = 0;
    // The session asks to end: false refuses.
    virtual bool sessionQuestion() = 0;
    virtual void sessionEnds() = 0;
    virtual void programDeactivated() = 0;
    // Another instance (or the desktop) asks the window back.
    virtual void restoreAsked() = 0;
};

class OsShell {
public:
    virtual ~OsShell() = default;
    virtual bool trayAvailable() const = 0;
    virtual bool trayAdd(const TrayIconRecord &r) = 0;
    virtual bool trayModify(const TrayIconRecord &r) = 0;
    virtual bool trayDelete(const TrayIconRecord &r) = 0;
    // The program claims instance `name` (a lock held while it lives, and
    // a socket other instances reach it by); false when another live
    // process holds it.
    virtual bool claimInstance(const std::string &name) = 0;
    // The process id of the live process holding instance `name`; 0 = none.
    virtual long instanceHolder(const std::string &name) const = 0;
    // "restore" sent to the holder of `name`; false when it was not reached.
    virtual bool sendRestore(const std::string &name) = 0;
};

// The service in use; never null (a RecordingShell until one is set).
OsShell &osShell();
// Answers the service set before (nullptr for the built-in one).
OsShell *setOsShell(OsShell *shell);

void addShellClient(ShellClient *client);
void removeShellClient(ShellClient *client);

// --- what the desktop did, told by the service
// A click on the tray icon of the window whose Handle identity is hwnd.
void shellTrayClicked(long long hwnd, TrayClick how);
// Every client asked, in order; false as soon as one refuses.
bool shellSessionQuestion();
void shellSessionEnd();
void shellDeactivated();
void shellRestoreAsked();

// Keeps what it is asked and shows nothing; a test plays the desktop.
class RecordingShell : public OsShell {
public:
    bool trayAvailable() const override { return tray; }
    bool trayAdd(const TrayIconRecord &r) override;
    bool trayModify(const TrayIconRecord &r) override;
    bool trayDelete(const TrayIconRecord &r) override;
    bool claimInstance(const std::string &name) override;
    long instanceHolder(const std::string &name) const override;
    bool sendRestore(const std::string &name) override;

    bool tray = true;          // the desktop has a tray
    bool refuseIcons = false;  // the tray refuses icons
    // "add", "modify", "delete" with the record handed over, in order.
    struct Call {
        std::string action;
        TrayIconRecord record;
    };
    std::vector<Call> calls;
    // The icons shown, by window.
    std::vector<TrayIconRecord> shown;
    std::vector<std::string> claimed;
    std::vector<std::string> restoresSent;
};

} // namespace tevo
