// The outside-control host's life cycle: construction, preparation of the
// two kinds, initialisation and its completion, the kill, and destruction.
//
// Invariants: an operation that switches the target gives it back before it
// returns (OcxWindowOpened, pelmor_host.cpp, alone leaves the host window
// targeted); a registry entry is removed by the key it was added with; the
// init marker is given back by InitCompleteCommon, KillCommon and Destruct,
// so an object that never completes cannot stall the next kind-"F" object.
#include "windowaddons/activexhost/pelmor_common.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "framework/criticalsection.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The entry buffer of a queue cleared, its ANY values released first. A
// queue of T always has the same layout, so its slots are found once.
template <class T>
void clearBuffer(TypedQueue<T> &q)
{
    static const std::vector<std::uint32_t> slots = anySlotOffsets(q.layout());
    for (std::uint32_t off : slots)
        anyRelease(reinterpret_cast<unsigned char *>(&q.buffer()) + off);
    q.buffer() = T{};
}

// A version text of digits as a number; blank or no digits is 0.
long versionNumber(std::string_view text)
{
    const std::string_view digits = CLIP(LEFT(text));
    long n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

bool kindF(const PelmorCommonClass &o) { return o.InitType == std::string_view("F"); }

} // namespace

PelmorCommonClass::PelmorCommonClass()
    : ChildCtrlQ(pelmorChildCtrlLayout()), ChildWindowsQ(pelmorChildWindowLayout()),
      FrameMenuQ(pelmorFrameMenuItemLayout()), CloneQ(pelmorCloneLayout()), DataSrcFieldQ(pelmorDataSrcFieldLayout()),
      DropQ(pelmorDropTargetLayout()), EnhancerQ(pelmorEnhancerLayout()), EventQ(pelmorEventNameLayout()),
      KeystrokeQ(pelmorKeystrokeLayout()), IconQ(pelmorIconLayout()), MimicQ(pelmorMimicLayout()),
      PendingEventsQ(pelmorPendingEventLayout()), PrinterQ(pelmorPrinterLayout()), TokenQ(pelmorTokenLayout())
{
    // The queues start empty; ClearClones and the like are what a derived
    // class's own construction may have filled, so they run here as in
    // Destruct.
    ClearClones();
    ClearDataSrcFields();
    ClearMimics();
    ClearTokens();
}

PelmorCommonClass::~PelmorCommonClass() { Destruct(); }

void PelmorCommonClass::Destruct()
{
    if (destructed_)
        return;
    destructed_ = true;
    for (Queue *q : std::initializer_list<Queue *>{&ChildCtrlQ, &ChildWindowsQ, &FrameMenuQ, &DropQ, &EnhancerQ,
                                                   &EventQ, &KeystrokeQ, &IconQ, &PendingEventsQ, &PrinterQ})
        q->free();
    ClearClones();
    ClearDataSrcFields();
    ClearMimics();
    ClearTokens();
    // The buffers' ANY values go with the queues themselves. A watch of
    // the caller's frame names this object on the frame's handle: it goes
    // now, or a report after the object was freed would reach freed memory.
    ApplyWindowCallback(0);
    releaseInitMarker();
    removeFromRegistry();
    BusyLock_Clear();
}

void PelmorCommonClass::InitPrepare(std::int32_t control) { InitPrepareCommon(control); }

void PelmorCommonClass::InitPrepareCommon(std::int32_t control)
{
    const std::int32_t given = control;
    if (control == -1) {
        // An OLE container stands for the control: a box could hold none.
        Window *t = target();
        control = t ? t->create(0, ControlType::Ole) : 0;
    }
    InitType = given != 0 ? "W" : "F";
    if (DisableAtRuntime)
        return;

    CriticalLock_Apply(1);
    pelmorModule().ModuleTrapMouseMovements = Performance.TrapMouseMovements;
    ++pelmorModule().PreparedCount;
    CriticalLock_Clear(1);

    HideFrameMenuHeight = 0;
    BuildFrameMenuQ();
    if (HideFrameMenuFlag == 1)
        HideFrameMenu();

    Window *parent = target();
    ParentWindow = parent;
    ParentCliHndl = parent ? std::int32_t(clientHandleOf(*parent)) : 0;
    ParentWndHndl = parent ? std::int32_t(handleOf(*parent)) : 0;
    ParentThread = parent ? parent->thread() : 0;
    ProcessCallbackEvents = 0;
    MainThread = ParentThread;

    if (!kindF(*this)) {
        addToRegistry(control, ParentWndHndl);
        OcxCtrl = control;
        OcxCliHndl = std::uint32_t(ParentCliHndl);
        OcxWndHndl = std::uint32_t(ParentWndHndl);
        OcxWindow = ParentWindow;
        OcxThread = ParentThread;
        noteOriginalPlace();
        return;
    }
    OcxCtrl = 0;
    OcxCliHndl = 0;
    OcxWndHndl = 0;
    OcxWindow = nullptr;
    OcxThread = START(&PelmorCommonClass::OcxHostThread, 0,
                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void PelmorCommonClass::noteOriginalPlace()
{
    Window *w = OcxWindow.get();
    if (!w)
        return;
    const Value pixels = w->prop(0, Prop::Pixels);
    w->setProp(0, Prop::Pixels, Value(1));
    if (ResizeBox == 0)
        ResizeBox = w->create(0, ControlType::Box, w->prop(OcxCtrl, Prop::Parent).number().toInt64());
    SyncPositionsFromOcx();
    OrigXPos = std::int32_t(w->prop(OcxCtrl, Prop::Xpos).number().toInt64());
    OrigYPos = std::int32_t(w->prop(OcxCtrl, Prop::Ypos).number().toInt64());
    OrigWidth = std::int32_t(w->prop(OcxCtrl, Prop::Width).number().toInt64());
    OrigHeight = std::int32_t(w->prop(OcxCtrl, Prop::Height).number().toInt64());
    w->setProp(0, Prop::Pixels, pixels);
}

void PelmorCommonClass::addToRegistry(std::int32_t control, std::int32_t wndHndl)
{
    CriticalLock_Apply(1);
    PelmorOcxRegistry &r = pelmorOcxRegistry();
    r.buffer() = PelmorOcxRegistryEntry{control, THREAD(), wndHndl, this};
    r.add();
    CriticalLock_Clear(1);
    registered_ = true;
    registeredCtrl_ = control;
    registeredWndHndl_ = wndHndl;
    registeredThread_ = THREAD();
}

void PelmorCommonClass::removeFromRegistry()
{
    // The registry lives with its thread: from another thread (or once the
    // host thread has ended) there is nothing of ours left to remove.
    if (!registered_ || registeredThread_ != THREAD())
        return;
    registered_ = false;
    if (!pelmorModuleExists())
        return;
    CriticalLock_Apply();
    PelmorOcxRegistry &r = pelmorOcxRegistry();
    for (std::size_t i = r.records(); i >= 1; --i) {
        const auto *e = static_cast<const PelmorOcxRegistryEntry *>(r.entry(i));
        if (e->OcxCtrl == registeredCtrl_ && e->WndHndl == registeredWndHndl_ && e->CommonClass == this) {
            r.get(i);
            r.remove();
        }
    }
    r.buffer() = PelmorOcxRegistryEntry{};
    CriticalLock_Clear();
}

void PelmorCommonClass::Init() { InitCommon(); }

void PelmorCommonClass::InitCommon()
{
    InitLock_Apply();
    if (DisableAtRuntime)
        return;   // the init marker stays set; InitCompleteCommon gives it back
    clearBuffer(ChildCtrlQ);
    clearBuffer(ChildWindowsQ);
    clearBuffer(FrameMenuQ);
    clearBuffer(CloneQ);
    clearBuffer(DataSrcFieldQ);
    clearBuffer(DropQ);
    clearBuffer(EnhancerQ);
    clearBuffer(EventQ);
    clearBuffer(KeystrokeQ);
    clearBuffer(IconQ);
    clearBuffer(MimicQ);
    clearBuffer(PendingEventsQ);
    clearBuffer(PrinterQ);
    clearBuffer(TokenQ);
    LastMouse = {};
    StdResize = {};
    BrillResize = {};
    DelmResize = {};
    for (CString<101> *f : {&AppFile, &AppSupport1, &AppSupport2, &AppSupport3, &AppSupport4})
        *f = "";
    AppName = "";
    AppGlobal = "";
    DefaultIconHeight = 32;
    DefaultIconWidth = 32;
    DragDropCtrl = 0;
    if (DragDropEnabled == 0) {
        DragId = "";
        DropId = "";
    }
    Hidden = 0;
    KillProcessStarted = 0;
    ShuttingDown = 0;
    TimeOutPrint = 10;
    TimeOutSave = 5;
    const bool oldRuntime = versionNumber(RuntimeVersion.view()) < 6100;
    TrapEventSized = oldRuntime ? 1 : 0;
    TrapEventDoResize = oldRuntime ? 0 : 1;
    TrapSubclassEvents = 0;
    const std::int32_t previous = TargetThreadOcx();
    noteOriginalPlace();
    TargetThreadRestore(previous);
}

void PelmorCommonClass::InitTemplateSettings()
{
    if (DisableAtRuntime)
        return;
    if (DragDropEnabled == 1) {
        const std::string drag = DragId.str(), drop = DropId.str();
        InitDragDrop(drag.empty() ? "DragID" : drag, drop.empty() ? "DropID" : drop);
    }
    SyncPositionsFromOrig();
    SyncPositionsFromOcx();
    if (ParentRegion > 0) {
        const std::int32_t previous = TargetThreadOcx();
        if (Window *t = target())
            t->unhide(ParentRegion);
        TargetThreadRestore(previous);
    }
}

namespace {

void createIn(PelmorCommonClass &o, std::int32_t container, std::string_view progId)
{
    if (o.DisableAtRuntime)
        return;
    o.BusyLock_Apply();
    const std::int32_t previous = o.TargetThreadOcx();
    if (Window *t = target())
        t->setProp(container, Prop::OleCreate, Value(std::string(CLIP(progId))));
    o.TargetThreadRestore(previous);
    o.BusyLock_Clear();
}

} // namespace

void PelmorCommonClass::InitOcx() { createIn(*this, OcxCtrl, AppName.str()); }

void PelmorCommonClass::InitOcxRsc() { createIn(*this, OcxRscCtrl, AppGlobal.str()); }

void PelmorCommonClass::InitComplete() { InitCompleteCommon(); }

void PelmorCommonClass::InitCompleteCommon()
{
    if (DisableAtRuntime) {
        InitLock_Clear();
        return;
    }
    CriticalLock_Apply();
    ++pelmorModule().CompletedCount;
    CriticalLock_Clear();
    if (kindF(*this)) {
        for (std::size_t i = 1; i <= FrameMenuQ.records(); ++i) {
            const auto *item = static_cast<const PelmorFrameMenuItem *>(FrameMenuQ.entry(i));
            const std::int32_t ctrlKey = item->ShortcutKeyCtrl, altKey = item->ShortcutKeyAlt;
            if (ctrlKey != 0)
                AddShortcutKey(ctrlKey);
            if (altKey != 0)
                AddShortcutKey(altKey);
        }
    }
    ProcessCallbackEvents = 1;
    const std::int32_t previous = TargetThreadOcx();
    RegisterEventProc(OcxCtrl);
    RegisterPropChange(OcxCtrl);
    TargetThreadRestore(previous);
    if (MdiTrapEvents == 1)
        TrapSubclassEvents = 1;
    ApplyWindowCallback(1);
    InitCompleteFlag = 1;
    InitLock_Clear();
}

void PelmorCommonClass::Kill() { KillCommon(); }

void PelmorCommonClass::KillCommon()
{
    // An object killed before it completed gives the init marker back, so
    // the next kind-"F" object is not kept waiting for it.
    releaseInitMarker();
    if (DisableAtRuntime)
        return;
    KillProcessStarted = 1;
    if (ShuttingDown == 0)
        ShuttingDown = 1;
    ApplyWindowCallback(0);
    const std::int32_t previous = TargetThreadOcx();
    UnregisterPropChange(OcxCtrl);
    UnregisterEventProc(OcxCtrl);
    Window *t = target();
    if (t && !kindF(*this) && OcxRscCtrl != 0 && appType() != Decimal(7))
        t->destroy(OcxRscCtrl);
    if (t)
        t->setProp(OcxCtrl, Prop::OleDeactivate, Value(""));
    TargetThreadRestore(previous);
    removeFromRegistry();
    OcxWindow = nullptr;
    ParentWindow = nullptr;
    InitCompleteFlag = 0;
}

void PelmorCommonClass::KillComplete()
{
    if (!DisableAtRuntime)
        OcxThread = 0;
}

void PelmorCommonClass::CloseOcxWindow()
{
    if (OcxThread <= 0 || OcxThread == ParentThread)
        return;
    if (Window *w = OcxWindow.get(); w && w->thread() == OcxThread)
        w->post(event::CloseWindow);
    else
        POST(event::CloseWindow, 0, OcxThread);
}

bool pelmorWaitIsOver(std::int32_t startDate, std::int32_t startClock, std::int32_t hundredths, std::int32_t date,
                      std::int32_t clock)
{
    constexpr std::int32_t kDay = 8640000;
    if (date == startDate)
        return clock >= startClock + hundredths;
    return clock >= startClock + hundredths - kDay;
}

void PelmorCommonClass::Wait(std::int32_t hundredths)
{
    const std::int32_t startDate = TODAY(), startClock = CLOCK();
    while (!pelmorWaitIsOver(startDate, startClock, hundredths, TODAY(), CLOCK()))
        YIELD();
}

} // namespace tevo
