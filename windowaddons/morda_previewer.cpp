// MordaPreviewerClass and MordaPreviewerCoreClass: the preview's hooks, the
// page list turned by the wheel, image sizes and the debugger line.
#include "windowaddons/morda_previewer.h"

#include <QImageReader>
#include <QString>

#include <algorithm>

#include "runtime/system/trace.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

MordaPreviewerClass::MordaPreviewerClass()
{
    // The lambda holds this, which stays valid because the class cannot be copied and the
    // destructor unregisters the hook. The window and every control share the one identity in
    // hook_.
    hook_ = registerWindowHook([this](const WindowMessage &m) { return take(m); });
}

MordaPreviewerClass::~MordaPreviewerClass()
{
    // Hooks are put back before the identity is unregistered, since Kill recognises its own hooks
    // by comparing them with hook_.
    if (window_)
        Kill();
    unregisterWindowHook(hook_);
}

void MordaPreviewerClass::Init(long listFeq, long totalPages)
{
    Window *w = target();
    // A repeated call for the same window returns here, so a new listFeq or totalPages is not
    // taken over until Kill has run.
    if (!w || window_ == w->id())
        return;
    // Must run while window_, WindowHwnd and MordaPSavedProc still describe the old window.
    if (window_)
        Kill();
    ListFeq = listFeq;
    TotalPages = totalPages;
    CS = "MordaPreviewerClass";
    window_ = w->id();
    thread_ = w->thread();
    WindowHwnd = handleOf(*w);
    MordaPSavedProc = setWindowHook(WindowHwnd, hook_);
    MouseOverList = 0;
}

void MordaPreviewerClass::SubclassControl(long feq)
{
    Window *w = findWindow(window_);
    if (!w || feq <= 0 || !w->control(int(feq)))
        return;
    const long long handle = handleOf(*w, int(feq));
    // Finds the entry or the place to insert it; inserting there keeps Controls sorted by Hwnd,
    // which the binary search in GetWindowProc also relies on.
    const auto at = std::lower_bound(Controls.begin(), Controls.end(), handle,
                                     [](const ControlEntry &e, long long h) { return e.Hwnd < h; });
    if (at != Controls.end() && at->Hwnd == handle) {
        if (windowHookOf(handle) != hook_)   // put back by ResetControls: hooked again
            at->OrigProc = setWindowHook(handle, hook_);
        return;
    }
    const long before = setWindowHook(handle, hook_);
    Controls.insert(at, ControlEntry{.Feq = feq, .Hwnd = handle, .OrigProc = before, .NewProc = hook_});
}

void MordaPreviewerClass::ResetControls()
{
    // A control that someone else has hooked since is left alone, as writing OrigProc there would
    // drop the later hook.
    for (const ControlEntry &e : Controls)
        if (windowHookOf(e.Hwnd) == e.NewProc)
            setWindowHook(e.Hwnd, e.OrigProc);
}

void MordaPreviewerClass::Kill()
{
    ResetControls();
    if (window_ && windowHookOf(WindowHwnd) == hook_)
        setWindowHook(WindowHwnd, MordaPSavedProc);
    window_ = 0;
}

long MordaPreviewerClass::GetWindowProc(long long hwnd) const
{
    if (hwnd == WindowHwnd && WindowHwnd)
        return MordaPSavedProc;
    const auto at = std::lower_bound(Controls.begin(), Controls.end(), hwnd,
                                     [](const ControlEntry &e, long long h) { return e.Hwnd < h; });
    return at != Controls.end() && at->Hwnd == hwnd ? at->OrigProc : 0;
}

bool MordaPreviewerClass::take(const WindowMessage &m)
{
    const Window *w = findWindow(window_);
    // Looked up before the window test, so that a message arriving after Kill still goes on to the
    // earlier hook; the entries kept in Controls make this possible.
    const long chain = GetWindowProc(m.handle);
    if (!w)
        return callWindowHook(chain, m);
    switch (m.kind) {
    case WindowMessage::Wheel:
        // Without this test a wheel message of zero steps would count as a backward notch.
        if (m.steps == 0)
            break;
        // Returns without calling the chain, so the earlier hook does not see a notch that turns
        // the list.
        if (MouseOverList)
            return turnList(m.steps);
        postEvent(thread_, Event{.code = m.steps > 0 ? kWheelForward : kWheelBackward, .window = window_});
        break;
    case WindowMessage::MouseMove:
        MouseOverList = m.handle == handleOf(*w, int(ListFeq)) ? 1 : 0;
        break;
    }
    return callWindowHook(chain, m);
}

bool MordaPreviewerClass::turnList(int steps) const
{
    const Window *w = findWindow(window_);
    const int list = int(ListFeq);
    if (!w->control(list))
        return true;
    // Rows count from 1 and move by one whatever the size of steps: from row 3, steps of 2 gives
    // row 2. At either end the row stays, yet both events are still posted.
    long row = long(w->prop(list, Prop::Selected).number().toInt64());
    if (steps > 0 && row > 1)
        --row;
    else if (steps < 0 && row < TotalPages)
        ++row;
    // As a user's choice of the row, then accepted: the preview's own
    // handling of the list moves the page.
    postEvent(thread_, userListSelect(window_, list, int(row)));
    postEvent(thread_, Event{.code = event::Accepted, .control = list, .window = window_});
    return true;
}

void MordaPreviewerClass::GetReportImageSize(std::string_view imageFile, long &width, long &height) const
{
    const QString file = QString::fromLatin1(imageFile.data(), qsizetype(imageFile.size()));
    QSize size = QImageReader(file).size();
    if (!size.isValid())   // a format that does not tell its size without reading
        size = QImageReader(file).read().size();
    const long w = size.isValid() ? size.width() : 0, h = size.isValid() ? size.height() : 0;
    // With WidthReduce 50, a width of 800 gives 750 and a width of 30 gives 0 rather than -20.
    width = std::max(0L, w - WidthReduce);
    height = std::max(0L, h - HeightReduce);
}

void MordaPreviewerClass::SetReportImageReduce(long widthReduce, long heightReduce)
{
    WidthReduce = widthReduce;
    HeightReduce = heightReduce;
}

// The tevo:: qualifier picks the free function; without it the name would find this member and
// call itself.
std::string MordaPreviewerClass::LongToHex(long value) { return tevo::LongToHex(std::int32_t(value)); }

void MordaPreviewerCoreClass::Ods(std::string_view text)
{
    // Blanks are clipped before the cut, so a cut text may still end in a blank.
    traceLine(CLIP(text).substr(0, kOdsLimit));
}

} // namespace tevo
