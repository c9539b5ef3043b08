// WindowExtenderClass: the desktop's side of a program's main window. It
// hides the window to an icon in the tray when it is minimised (or when the
// program loses the activation, if asked) and brings it back, tells whether
// another instance of the program runs in the login session and brings that
// one back, keeps the window top-most, and decides whether the program lets
// the session end. What the desktop does arrives through the shell service
// (runtime/windows/os_shell.h) as notifications to the main window's thread,
// which the window's loop hands to TakeEvent; derived classes react to tray
// clicks and to the session's question through five virtual hooks.
//
// Invariants:
// - Everything but the session's question runs on the main window's thread;
//   the desktop's reports only post to it (sender: that thread, except a
//   restore asked from outside, sender 0).
// - An extender is found by its window, so two on one thread, or destroyed
//   out of order, never reach each other; the thread's current-extender
//   slot is kept as the chain of extenders made there.
// - A session end that is refused closes nothing: the close-down goes out
//   only when the end comes, and OnShutdown is the answer to the latest
//   question.
// - The destructor removes a tray icon still shown; icons are values.
// - A window that cannot go to the tray comes back restored after a
//   minimise, never vanishing and never grown to the whole screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/threads/event.h"
#include "runtime/windows/os_shell.h"

namespace tevo {

class Window;

class WindowExtenderClass {
public:
    // Notification codes sent to the main window's thread.
    static constexpr int kTrayCallback = 0x660;
    static constexpr int kTrayLeft = 0x661;
    static constexpr int kTrayRight = 0x662;
    static constexpr int kTrayLeft2 = 0x663;
    static constexpr int kTrayRight2 = 0x664;   // also a restore asked, with kRestoreCommand
    static constexpr int kDeactivated = 0x205;
    static constexpr int kSessionEnd = 0x202;
    static constexpr long kRestoreCommand = 0xF120;

    WindowExtenderClass();
    virtual ~WindowExtenderClass();
    WindowExtenderClass(const WindowExtenderClass &) = delete;
    WindowExtenderClass &operator=(const WindowExtenderClass &) = delete;

    void Init(Window &mainWindow, std::uint8_t allowShutdown, std::uint8_t allowTrayIcon, std::string_view iconName,
              std::optional<std::string_view> toolTip = std::nullopt);
    // The main window's current event.
    void TakeEvent();
    std::uint8_t SendToTray();
    void RestoreFromTray();
    std::uint8_t AddTrayIcon();
    void ModifyTrayIcon();
    void DeleteTrayIcon();
    void SetIconName(std::string_view name);
    void SetToolTip(std::string_view tip);
    void SetTopWindow(std::uint8_t onTop);
    // The process id of another running instance; 0 = none.
    long IsInstanceRunning(std::string_view exeName = {});
    std::uint8_t RestoreInstanceRunning(std::string_view exeName = {});
    std::string GetExeFileName();
    std::string GetExeFullFileName();
    long GetMainWindowThread() const;
    std::uint8_t GetOnTray() const { return OnTray; }
    std::uint8_t GetToTrayOnLoseFocus() const { return ToTrayOnLoseFocus; }
    std::uint8_t GetAllowShutdown() const { return AllowShutdown; }
    std::uint8_t GetAllowTrayIcon() const { return AllowTrayIcon; }
    void SetToTrayOnLoseFocus(std::uint8_t on) { ToTrayOnLoseFocus = on; }
    // Only while no session end has been agreed to.
    void SetAllowShutdown(std::uint8_t allow);
    // Only while off the tray.
    void SetAllowTrayIcon(std::uint8_t allow);

    virtual void TrayIconMouseLeft() {}
    virtual void TrayIconMouseRight() {}
    virtual void TrayIconMouseLeft2() {}
    virtual void TrayIconMouseRight2() {}
    // The session asks to end: 1 lets it.
    virtual std::uint8_t ProcessShutdown() { return 1; }

    // The thread's current extender; nullptr when none.
    static WindowExtenderClass *ThreadWindowExtender();

    // The lock and socket name of a program's instance in this login session.
    static std::string instanceName(std::string_view upperExeName);

    static constexpr std::size_t kIconNameSize = 127;
    static constexpr std::size_t kToolTipSize = 63;
    static constexpr std::size_t kExeNameSize = 499;

    std::uint8_t Inited = 0;
    Window *MainWindow = nullptr;
    WindowExtenderClass *PrvWinExt = nullptr;
    long OrigWndProc = 0;   // the model has no window procedure to replace: always 0
    std::uint8_t AllowTrayIcon = 0;
    std::uint8_t ToTrayOnLoseFocus = 0;
    std::uint8_t AllowShutdown = 0;
    std::uint8_t OnTray = 0;
    std::uint8_t OnShutdown = 0;
    TrayIconRecord Nid;
    std::string IconName;
    long IconHandle = 0;    // 1 while an icon is loaded
    std::string ToolTip;
    long ToolTipHandle = 0;
    std::string _ExeFileName;
    std::string _ExeFullFileName;

private:
    class Client;
    Window *window() const;
    void fill(long flags);
    void notifyMain(int code, std::int64_t parameter, bool fromOutside = false) const;
    void takeNotify(const Event &e);

    std::unique_ptr<Client> client_;
    int windowId_ = 0;
    int thread_ = 0;
    std::string iconFile_;   // the icon's file, "" when none loaded
};

} // namespace tevo
