// WindowExtenderClass: the tray, the session's end, deactivation, other
// instances and top-most, over the shell service.
#include "windowaddons/window_extender.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "runtime/system/image_files.h"
#include "runtime/system/processes.h"
#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// Lets a window move to the tray and back, take part in the end of the session, and be found and
// raised by another instance of its program. Init registers a Client with the shell service; apart
// from the session question, which is answered directly, the Client turns the service's calls into
// Notify events posted to the window's thread, where TakeEvent acts on them. OnTray is the state
// that most paths test and keep in step with the icon. The extenders of a thread form a chain
// through PrvWinExt, with the newest in currentExtender, and the destructor mends it.
ThreadLocal<WindowExtenderClass *> currentExtender;

// Every extender that was initialised and lives, for mending the chains of
// current extenders when one goes out of order.
std::vector<WindowExtenderClass *> &liveExtenders()
{
    static std::vector<WindowExtenderClass *> all;
    return all;
}

} // namespace

// The extender as the shell service sees it.
class WindowExtenderClass::Client : public ShellClient {
public:
    explicit Client(WindowExtenderClass &x) : x_(x) {}
    int shellWindow() const override { return x_.windowId_; }
    void trayClicked(TrayClick how) override
    {
        // Indexed by the value of TrayClick, so the order here has to follow that enumeration.
        static constexpr int codes[] = {kTrayLeft, kTrayRight, kTrayLeft2, kTrayRight2};
        x_.notifyMain(codes[int(how)], x_.Nid.UID);
    }
    bool sessionQuestion() override
    {
        if (!x_.AllowShutdown)
            return false;
        // The answer is kept as well as returned, because SetAllowShutdown is ignored while it is
        // not 0.
        x_.OnShutdown = x_.ProcessShutdown();
        return x_.OnShutdown != 0;
    }
    void sessionEnds() override
    {
        if (x_.AllowShutdown)
            x_.notifyMain(kSessionEnd, 0);
    }
    void programDeactivated() override { x_.notifyMain(kDeactivated, 0); }
    // Sent as coming from outside, so takeNotify skips the tray mouse hooks and goes straight to
    // restoring the window.
    void restoreAsked() override { x_.notifyMain(kTrayRight2, kRestoreCommand, true); }

private:
    WindowExtenderClass &x_;
};

WindowExtenderClass::WindowExtenderClass() = default;

WindowExtenderClass::~WindowExtenderClass()
{
    if (!Inited)
        return;
    Inited = 0;
    if (OnTray)
        DeleteTrayIcon();
    removeShellClient(client_.get());
    std::vector<WindowExtenderClass *> &all = liveExtenders();
    std::erase(all, this);
    // Extenders may go in any order: with A, B and C initialised in turn, destroying B makes C
    // point to A.
    for (WindowExtenderClass *x : all)
        if (x->PrvWinExt == this)
            x->PrvWinExt = PrvWinExt;
    // The current extender is held per thread, so it is changed only when this runs on the thread
    // that called Init.
    if (THREAD() == thread_ && currentExtender.get() == this)
        currentExtender.get() = PrvWinExt;
}

WindowExtenderClass *WindowExtenderClass::ThreadWindowExtender() { return currentExtender.get(); }

// Looked up by id at each use instead of going through MainWindow, so every caller has to allow
// for null.
Window *WindowExtenderClass::window() const { return windowId_ ? findWindow(windowId_) : nullptr; }

void WindowExtenderClass::Init(Window &mainWindow, std::uint8_t allowShutdown, std::uint8_t allowTrayIcon,
                               std::string_view iconName, std::optional<std::string_view> toolTip)
{
    if (Inited)
        return;
    Inited = 1;
    MainWindow = &mainWindow;
    windowId_ = mainWindow.id();
    thread_ = THREAD();
    AllowTrayIcon = allowTrayIcon;
    AllowShutdown = allowShutdown;
    ToTrayOnLoseFocus = 0;
    // The former current extender must be read before the next line replaces it, or the chain
    // would be lost.
    PrvWinExt = currentExtender.get();
    currentExtender.get() = this;
    liveExtenders().push_back(this);
    client_ = std::make_unique<Client>(*this);
    addShellClient(client_.get());
    // Claimed under the same name that IsInstanceRunning asks for, which is how other processes of
    // this program find this one.
    osShell().claimInstance(instanceName(UPPER(GetExeFileName())));
    SetIconName(iconName);
    if (toolTip)
        SetToolTip(*toolTip);
}

void WindowExtenderClass::notifyMain(int code, std::int64_t parameter, bool fromOutside) const
{
    const Window *w = window();
    if (!w || !w->thread())
        return;
    // The sender tells takeNotify where the event came from: the window's own thread for the shell
    // service's events, 0 for a request from another instance.
    postEvent(w->thread(), Event{.code = event::Notify,
                                 .notifyCode = code,
                                 .sender = fromOutside ? 0 : w->thread(),
                                 .parameter = parameter});
}

void WindowExtenderClass::TakeEvent()
{
    Window *w = window();
    if (!Inited || !w)
        return;
    const Event &e = w->event();
    switch (e.code) {
    case event::CloseWindow:
        // A window closed while on the tray is shown again first and its icon removed; unlike
        // RestoreFromTray, this leaves the iconized and maximized state alone.
        if (OnTray) {
            DeleteTrayIcon();
            w->unhide(0);
            w->setProp(0, Prop::Active, 1);
            OnTray = 0;
        }
        break;
    case event::Maximized:
        if (OnTray)
            RestoreFromTray();
        break;
    case event::Iconized:
        // A window that cannot go to the tray is brought back as it was
        // before the minimise rather than left out of sight.
        if (!SendToTray()) {
            w->setProp(0, Prop::Iconize, 0);
            w->setProp(0, Prop::Active, 1);
        }
        break;
    case event::Notify:
        takeNotify(e);
        break;
    default:
        break;
    }
}

void WindowExtenderClass::takeNotify(const Event &e)
{
    // The tray hooks and the move on deactivation answer only to events this thread's own extender
    // posted. A sender of 0 is ruled out separately, so an outside request cannot match.
    if (e.sender == THREAD() && e.sender != 0) {
        if (OnTray) {
            switch (e.notifyCode) {
            case kTrayLeft:
                TrayIconMouseLeft();
                break;
            case kTrayRight:
                TrayIconMouseRight();
                break;
            case kTrayLeft2:
                TrayIconMouseLeft2();
                break;
            case kTrayRight2:
                TrayIconMouseRight2();
                break;
            default:
                break;
            }
        } else if (e.notifyCode == kDeactivated && ToTrayOnLoseFocus) {
            SendToTray();
        }
    }
    // Reached whoever the sender was: a right double click runs its hook above and then restores
    // the window, while a request from another instance does only this. The end of the session
    // becomes a CloseDown event for the window.
    if (e.notifyCode == kTrayRight2)
        RestoreFromTray();
    else if (e.notifyCode == kSessionEnd)
        if (Window *w = window())
            postEvent(w->thread(), Event{.code = event::CloseDown, .window = w->id()});
}

std::uint8_t WindowExtenderClass::SendToTray()
{
    Window *w = window();
    // The answer is the present state, so a window already on the tray gives 1 and one that may
    // not go there gives 0.
    if (!w || !AllowTrayIcon || OnTray)
        return OnTray;
    // The window is hidden only once its icon is in place, or the user would have no way back to
    // it.
    if (AddTrayIcon()) {
        w->hide(0);
        w->setProp(0, Prop::Active, 0);
        OnTray = 1;
    } else {
        OnTray = 0;
    }
    return OnTray;
}

void WindowExtenderClass::RestoreFromTray()
{
    Window *w = window();
    // The icon is removed even when the window can no longer be found.
    if (OnTray) {
        DeleteTrayIcon();
        if (w)
            w->unhide(0);
    }
    // Done also when the window was not on the tray, so a restore request brings an ordinary or
    // minimised window to the front.
    if (w) {
        w->setProp(0, Prop::Active, 1);
        w->display();
        w->setProp(0, Prop::Iconize, 0);
        w->setProp(0, Prop::Maximize, 0);
        raiseHandle(handleOf(*w));
    }
    OnTray = 0;
}

void WindowExtenderClass::fill(long flags)
{
    const Window *w = window();
    // Rebuilt from the current fields each time, so a change carries the latest icon and tip. UID
    // comes back as the parameter of the tray click events.
    Nid = TrayIconRecord{.CbSize = 88,
                         .Hwnd = w ? handleOf(*w) : 0,
                         .UID = 1,
                         .UFlags = flags,
                         .UCbMessage = kTrayCallback,
                         .HIcon = iconFile_,
                         .ToolTip = ToolTip};
}

std::uint8_t WindowExtenderClass::AddTrayIcon()
{
    fill(7);
    return osShell().trayAdd(Nid) ? 1 : 0;
}

void WindowExtenderClass::ModifyTrayIcon()
{
    fill(6);
    osShell().trayModify(Nid);
}

void WindowExtenderClass::DeleteTrayIcon()
{
    fill(7);
    osShell().trayDelete(Nid);
}

void WindowExtenderClass::SetIconName(std::string_view name)
{
    // The name as given is kept beside IconName, which is altered below, because the second search
    // needs the original spelling.
    const std::string given(CLIP(name.substr(0, kIconNameSize)));
    IconName = given;
    // "APP.ICO" names the program's icon resource "APP_ICO"; a shorter name
    // is taken as it stands.
    if (IconName.size() >= 4 && IconName[IconName.size() - 4] == '.')
        IconName[IconName.size() - 4] = '_';
    // Cleared first, so a name that is not found does not leave the former icon in use.
    iconFile_.clear();
    if (!given.empty()) {
        // For "APP.ICO" this tries "~APP_ICO" first, and then "APP.ICO" itself.
        iconFile_ = findImageFile("~" + IconName);
        if (iconFile_.empty())
            iconFile_ = findImageFile(given);
    }
    // Only tells whether an image was found; the icon itself is passed on as iconFile_.
    IconHandle = iconFile_.empty() ? 0 : 1;
    if (OnTray && AllowTrayIcon)
        ModifyTrayIcon();
}

void WindowExtenderClass::SetToolTip(std::string_view tip)
{
    ToolTip = std::string(tip.substr(0, kToolTipSize));
    if (OnTray && AllowTrayIcon)
        ModifyTrayIcon();
}

void WindowExtenderClass::SetTopWindow(std::uint8_t onTop)
{
    Window *w = window();
    if (!w)
        return;
    w->setProp(0, Prop::Active, 1);
    w->display();
    // Brought to the top; a top-most state set before stays.
    if (onTop)
        w->setProp(0, Prop::TopMost, 1);
    raiseHandle(handleOf(*w));
}

std::string WindowExtenderClass::instanceName(std::string_view upperExeName)
{
    std::string session = loginSessionId();
    // The session id becomes part of a name, so its slashes are replaced: "APP" in session "/s/3"
    // gives "APP-_s_3", and with no session id "APP-0".
    std::ranges::replace(session, '/', '_');
    return std::string(upperExeName) + "-" + (session.empty() ? std::string("0") : session);
}

long WindowExtenderClass::IsInstanceRunning(std::string_view exeName)
{
    // A blank name asks about this program itself, in which case this process must not count as an
    // instance.
    const bool own = CLIP(exeName).empty();
    const std::string name = own ? UPPER(GetExeFileName()) : UPPER(CLIP(exeName));
    const long self = long(::getpid());
    // The lock names its holder; a process of another program that took a
    // dead holder's id meanwhile is no instance.
    if (const long holder = osShell().instanceHolder(instanceName(name));
        holder && !(own && holder == self) && UPPER(processExeName(holder)) == name)
        return holder;
    // Reached when the lock names nobody, this very process, or a process whose program has
    // another name.
    return findSessionProcess(name, own);
}

std::uint8_t WindowExtenderClass::RestoreInstanceRunning(std::string_view exeName)
{
    if (!IsInstanceRunning(exeName))
        return 0;
    const bool own = CLIP(exeName).empty();
    // The answer of 1 below means that an instance was found and the request sent, not that its
    // window is already restored.
    osShell().sendRestore(instanceName(own ? UPPER(GetExeFileName()) : UPPER(CLIP(exeName))));
    return 1;
}

std::string WindowExtenderClass::GetExeFullFileName()
{
    // Looked up once and kept, cut to kExeNameSize characters.
    if (_ExeFullFileName.empty())
        _ExeFullFileName = programFilePath().substr(0, kExeNameSize);
    return _ExeFullFileName;
}

std::string WindowExtenderClass::GetExeFileName()
{
    if (_ExeFileName.empty()) {
        const std::string full = GetExeFullFileName();
        // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is
        // taken; "/opt/x/app" gives "app".
        _ExeFileName = full.substr(full.rfind('/') + 1);
    }
    return _ExeFileName;
}

long WindowExtenderClass::GetMainWindowThread() const
{
    const Window *w = window();
    return w ? w->thread() : 0;
}

void WindowExtenderClass::SetAllowShutdown(std::uint8_t allow)
{
    // Ignored once ProcessShutdown has agreed to the session's end, so that answer stands.
    if (!OnShutdown)
        AllowShutdown = allow;
}

void WindowExtenderClass::SetAllowTrayIcon(std::uint8_t allow)
{
    // Ignored while on the tray: the permission also governs updates of the icon, which would stop
    // if it were withdrawn then.
    if (!OnTray)
        AllowTrayIcon = allow;
}

} // namespace tevo
