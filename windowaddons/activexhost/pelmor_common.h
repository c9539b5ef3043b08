// PelmorCommonClass: the base through which a window procedure hosts one
// outside control (a HostedControl, runtime/hosted/) in an OLE container,
// either on the caller's own window (kind "W") or on a hidden window of a
// logical thread of its own, OcxHostThread (kind "F"); and
// PelmorWindowComponent, which drives an object's life from a
// WindowManager.
//
// Life: construct; InitPrepare (kind chosen by the control number, 0 for
// "F"); Init, InitTemplateSettings, InitComplete (the caller's procedure for
// kind "W", the host thread on its window's open for kind "F"); Kill,
// KillComplete (kind "F": the host thread when its window closes); destroy.
// A kind-"F" object must outlive its host thread: OcxThread turns 0 as soon
// as the close reaches the host, before Kill runs.
//
// Operations call one another through virtuals, so a derived class's
// override runs inside the base's own operations; where an operation has a
// ...Common partner the virtual calls it, and an override calls it itself.
// Omitted BYTE arguments count as 0 and omitted STRINGs as "".
//
// Invariants:
// - The fourteen queues live as long as the object; their ANY values are
//   released before their entries go (Clear... operations and Destruct).
// - Process-wide state (pelmor_module.h) is changed only inside ModuleLock;
//   no lock is held across a wait or a call into a control.
// - OcxWindow and ParentWindow are the object's own windows, held by
//   identity: a window that has closed reads as none, and the thread
//   targeting reaches them whatever OcxThread says.
// - An OcxRegistryQ entry is removed by the key it was added with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/windowcomponent.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "windowaddons/activexhost/pelmor_module.h"
#include "windowaddons/activexhost/pelmor_records.h"

namespace tevo {

class Window;
class WindowManager;

// A window the object refers to, by identity: none once it has closed.
class PelmorWindowRef {
public:
    PelmorWindowRef() = default;
    PelmorWindowRef(Window *w);                      // NOLINT: a window or none
    PelmorWindowRef &operator=(Window *w);
    Window *get() const;                             // nullptr: none, or closed
    int id() const { return id_; }
    explicit operator bool() const { return get() != nullptr; }
    Window *operator->() const { return get(); }

private:
    int id_ = 0;
};

// The ten text parameters of a pending task.
using PelmorTaskParams = std::array<std::string, 10>;

class PelmorCommonClass {
public:
    PelmorCommonClass();             // Construct
    virtual ~PelmorCommonClass();    // Destruct
    PelmorCommonClass(const PelmorCommonClass &) = delete;
    PelmorCommonClass &operator=(const PelmorCommonClass &) = delete;

    // ---- fields, in declaration order -----------------------------------
    TypedQueue<PelmorChildCtrl> ChildCtrlQ;
    TypedQueue<PelmorChildWindow> ChildWindowsQ;
    TypedQueue<PelmorFrameMenuItem> FrameMenuQ;
    TypedQueue<PelmorClone> CloneQ;
    TypedQueue<PelmorDataSrcField> DataSrcFieldQ;
    TypedQueue<PelmorDropTarget> DropQ;
    TypedQueue<PelmorEnhancer> EnhancerQ;
    TypedQueue<PelmorEventName> EventQ;
    TypedQueue<PelmorKeystroke> KeystrokeQ;
    TypedQueue<PelmorIcon> IconQ;
    TypedQueue<PelmorMimic> MimicQ;
    TypedQueue<PelmorPendingEvent> PendingEventsQ;
    TypedQueue<PelmorPrinter> PrinterQ;
    TypedQueue<PelmorToken> TokenQ;
    CString<101> AppFile;
    CString<201> AppName;
    CString<201> AppGlobal;
    CString<101> AppSupport1;
    CString<101> AppSupport2;
    CString<101> AppSupport3;
    CString<101> AppSupport4;
    DecimalField<3, 1> AppType;      // DECIMAL(5,1)
    std::int32_t BgColour = 0;
    std::uint8_t CallbackInProgress = 0;
    CString<6> CtrlHotfix;
    std::uint8_t CtrlUnicode = 0;
    CString<21> CtrlVersion;
    std::uint8_t CtrlX64 = 0;
    String<11> RuntimeVersion;
    std::int16_t DefaultIconHeight = 0;
    std::int16_t DefaultIconWidth = 0;
    std::uint8_t DisableAtRuntime = 0;
    std::uint8_t DisplayErrors = 0;
    std::uint8_t DoubleClickRate = 0;
    std::int32_t DragDropCtrl = 0;
    std::uint8_t DragDropEnabled = 0;
    CString<101> DragId;
    CString<101> DropId;
    CString<7> Family;
    std::uint8_t Hidden = 0;
    std::uint8_t HideFrameMenuFlag = 0;   // the switch HideFrameMenu (the operation has its name)
    std::int32_t HideFrameMenuHeight = 0;
    CString<41> ImageRsc;
    String<1> InitType;
    std::uint8_t InitCompleteFlag = 0;    // the flag InitComplete (the operation has its name)
    std::uint8_t KillProcessStarted = 0;
    std::int32_t MainThread = 0;
    CString<41> MakeTarget;
    std::uint8_t MdiButtons = 0;
    CString<20> MdiMin;
    CString<20> MdiMax;
    CString<20> MdiClose;
    std::uint8_t MdiTrapEvents = 0;
    std::uint32_t OcxCliHndl = 0;
    std::int32_t OcxCtrl = 0;
    std::int32_t OcxRscCtrl = 0;
    std::int32_t OcxTheme = 0;
    std::int32_t OcxThread = 0;
    PelmorWindowRef OcxWindow;
    std::uint32_t OcxWndHndl = 0;
    std::int32_t OrigHeight = 0;
    std::int32_t OrigWidth = 0;
    std::int32_t OrigXPos = 0;
    std::int32_t OrigYPos = 0;
    std::int32_t ParentAddress = 0;
    std::int32_t ParentCliHndl = 0;
    std::int32_t ParentGroup = 0;
    std::int32_t ParentRegion = 0;
    std::int32_t ParentThread = 0;
    PelmorWindowRef ParentWindow;
    std::int32_t ParentWndHndl = 0;
    std::int32_t PrevWindowHeight = 0;
    std::int32_t PrevWindowWidth = 0;
    std::uint8_t ProcessCallbackEvents = 0;
    std::uint8_t RegCtrl = 0;
    std::uint8_t RegError = 0;
    CString<255> RegMsg;
    CString<255> RegPath;
    CString<255> RegTitle;
    std::int32_t ResizeBox = 0;
    std::uint8_t ResizeDisabled = 0;
    std::uint32_t ResizeHeight = 0;
    std::uint32_t ResizeWidth = 0;
    std::uint32_t ResizeXPos = 0;
    std::uint32_t ResizeYPos = 0;
    std::int32_t ResourceTheme = 0;
    std::uint8_t ShuttingDown = 0;   // 0 running, 1 closing, 2 closing down
    std::int32_t SplashThread = 0;
    std::uint8_t TimeOutPrint = 0;
    std::uint8_t TimeOutSave = 0;
    std::uint8_t ToolTipStyle = 0;
    std::uint8_t TrapEventSized = 0;
    std::uint8_t TrapEventDoResize = 0;
    std::uint8_t TrapSubclassEvents = 0;
    std::int32_t WindowDockPosition = 0;   // 16 = floating
    std::int32_t WindowHeight = 0;
    std::uint8_t WindowHide = 0;
    CString<51> WindowTitle;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowXPos = 0;
    std::int32_t WindowYPos = 0;
    struct {
        std::int32_t LeftClickDate = 0;    // DATE
        std::int32_t LeftClickTime = 0;    // clock, hundredths
        std::int32_t RightClickDate = 0;
        std::int32_t RightClickTime = 0;
    } LastMouse;
    struct {
        std::uint8_t MenuBarExists = 0;
        std::uint8_t SwitchLocaleForDecPoint = 0;   // kept and read; numbers always go with "."
        std::uint8_t UseGlobalTokens = 0;
        std::uint8_t TrapMouseMovements = 0;
    } Performance;
    struct {
        std::uint8_t Active = 0;
    } StdResize;
    struct {
        std::uint8_t Active = 0;
    } BrillResize;
    struct {
        std::uint8_t Active = 0;
        double Height = 0, Width = 0, XPos = 0, YPos = 0;
    } DelmResize;
    struct {
        std::int32_t Resource = 0, Office2007 = 0, Office2010 = 0, Office2013 = 0, VisualStudio2012 = 0,
                     VisualStudio2012Light = 0, VisualStudio2012Dark = 0, Win7 = 0;
    } Theme;

    // ---- the virtual operations ------------------------------------------
    // Themes, icons (pelmor_themes.cpp)
    virtual void AddIconCalcLoadCmd(std::string_view file, std::string &command, std::string &arguments,
                                    std::int32_t width = 0, std::int32_t height = 0);
    // No theme: the one remembered for the kind of control.
    virtual void ApplyTheme(std::optional<std::int32_t> theme = std::nullopt);
    // Events and callbacks (pelmor_events.cpp)
    virtual void Event(std::string_view name);
    virtual void EventFunc(int reference, std::int32_t control, std::int32_t eventId);
    virtual void EventFuncCommon(int reference, std::int32_t control, std::int32_t eventId);
    virtual void ExecutePendingTask(std::int32_t control, std::int32_t taskId, std::uint8_t status = 0,
                                    const PelmorTaskParams &params = {});
    // Handles (pelmor_commands.cpp)
    virtual std::int32_t GetClientHandle(std::int32_t control);
    virtual std::int32_t GetFeq(std::int32_t control, std::int32_t thread = 0);
    virtual std::int32_t GetHandle(std::int32_t control, std::int32_t thread = 0);
    virtual std::int32_t GetHwnd(std::int32_t control = 0);
    // Event parameters (pelmor_events.cpp)
    virtual std::string GetOcxLastEventName(std::int32_t control, int reference);
    virtual std::string GetOcxParam(int reference, std::int16_t number);
    virtual std::int32_t GetOcxParamCount(int reference);
    // Life cycle (pelmor_lifecycle.cpp)
    virtual void Init();
    virtual void InitCommon();
    virtual void InitComplete();
    virtual void InitOcx();
    virtual void InitOcxRsc();
    virtual void InitTemplateSettings();
    // Keys (pelmor_events.cpp)
    virtual void Keystroke(std::int32_t keyCode);
    // Life cycle (pelmor_lifecycle.cpp)
    virtual void Kill();
    virtual void KillComplete();
    // MDI (pelmor_placement.cpp)
    virtual void MdiCtrlsCreate();
    virtual void MdiCtrlsShow();
    virtual std::string MdiGetChildSelected();
    virtual void MdiResizeChildren();
    virtual void MdiSetChildSelected();
    virtual void MdiSetChildSelections();
    // Control commands (pelmor_commands.cpp)
    virtual void OcxBind(std::string_view name, FieldRef variable, std::uint8_t flag = 0);
    virtual void OcxDirectCommand(std::string_view command, std::string_view value = {});
    virtual std::string OcxDirectValue(std::string_view expression);
    virtual void OcxUnbind(std::string_view name);
    // Clones and mimics (pelmor_dragdrop.cpp)
    virtual void ProcessClones();
    virtual void ProcessMimics();
    // Events and callbacks (pelmor_events.cpp)
    virtual void ProcessShortcutKey(std::int32_t keyCode);
    virtual void PropChange(std::int32_t control, std::string_view property);
    virtual void RegisterEventProc(std::int32_t control, std::int32_t procedure = 0);
    // Registration (pelmor_commands.cpp)
    virtual std::uint8_t RegisterOcx();
    // Events and callbacks (pelmor_events.cpp)
    virtual void RegisterPropChange(std::int32_t control, std::int32_t procedure = 0);
    // Sizing (pelmor_placement.cpp)
    virtual void SyncOcxHeight();
    virtual void SyncOcxWidth();
    // Events and callbacks (pelmor_events.cpp)
    virtual void TakeEvent(std::int32_t code);
    virtual void TakeNotify(std::int32_t code, std::int32_t thread, std::int32_t parameter);
    virtual void TakeSubclassEvent(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                   std::int32_t lParam);
    virtual void TakeTimer();
    virtual void TakeWindowEvent(Window &window);
    virtual void UnregisterEventProc(std::int32_t control);
    virtual void UnregisterPropChange(std::int32_t control);

    // Life cycle (pelmor_lifecycle.cpp): the derived class's preparation (an html editor's InitPrepare);
    // the base's calls InitPrepareCommon.
    virtual void InitPrepare(std::int32_t control);

    // ---- 7.101: set-up and tear-down (pelmor_lifecycle.cpp, pelmor_host.cpp)
    void InitPrepareCommon(std::int32_t control);
    void InitCompleteCommon();
    void KillCommon();
    void OcxWindowOpened();
    void CloseOcxWindow();
    // Empties the queues, releasing their ANY values, and gives up the init
    // marker if this object holds it; the destructor runs it.
    void Destruct();
    // Returns after that many hundredths, yielding meanwhile.
    void Wait(std::int32_t hundredths);
    // The host thread of a kind-"F" object: its parameter is the object's
    // address as decimal text.
    static void OcxHostThread(const std::string &address);

    // ---- thread targeting: the object's own windows (pelmor_target.cpp)
    std::int32_t TargetThreadOcx();
    std::int32_t TargetThreadParent();
    std::int32_t TargetThreadMain();
    std::int32_t TargetThreadModify();
    std::int32_t TargetThreadRestore(std::int32_t thread);

    // ---- locks (pelmor_locks.cpp)
    void CriticalLock_Apply(std::uint8_t force = 0);
    void CriticalLock_Clear(std::uint8_t force = 0);
    void BusyLock_Apply(std::uint8_t force = 0);
    void BusyLock_Clear(std::uint8_t force = 0);
    void InitLock_Apply();
    void InitLock_Clear();
    void PrepareLock_Apply();
    void PrepareLock_Clear();
    void KillLock_Apply();
    void KillLock_Clear();
    // A callback's registry look-up in progress (CallbackLock's mark).
    static void SetBusyMarker();
    static void ClearBusyMarker();

    // ---- 7.102: events, callbacks and cross-thread tasks (pelmor_events.cpp)
    static long OcxEventCallback(int reference, std::int32_t control, std::int32_t eventId);
    static void OcxPropChangeCallback(std::int32_t control, const std::string &property);
    void SetOcxParam(int reference, std::int16_t number, std::string_view value);
    void TakeEventCommon(std::int32_t code);
    void TakeWindowEventCommon(Window &window);
    void TakeNotifyCommon(std::int32_t code, std::int32_t thread, std::int32_t parameter);
    void TakeTimerCommon();
    void TakeSubclassEventCommon(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                 std::int32_t lParam);
    void ExecutePendingTaskCommon(std::int32_t control, std::int32_t taskId, std::uint8_t status,
                                  const PelmorTaskParams &params);
    void ApplyWindowCallback(std::uint8_t apply);
    static long SubclassWindowProc(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                   std::int32_t lParam);
    void AddTrapableEvent(std::string_view name);
    void DeleteTrapableEvent(std::string_view name);
    void ClearTrapableEvents();
    void AddTrapableKeystroke(std::int32_t keyCode);
    void DeleteTrapableKeystroke(std::int32_t keyCode);
    void ClearTrapableKeystrokes();
    void AddShortcutKey(std::int32_t keyCode);
    void AddPendingEvent(std::int32_t code, std::int32_t control);
    void ProcessPendingEvents();
    void AddPendingTask(std::int32_t thread, std::int32_t control, std::int32_t taskId, std::uint8_t status = 0,
                        const PelmorTaskParams &params = {});
    void ProcessPendingTasks();

    // ---- 7.103: control commands, properties and registration (pelmor_commands.cpp)
    std::string GetProperty(std::string_view name);
    std::string GetPropertyValue(std::string_view name);
    void SetProperty(std::string_view name, std::string_view value);
    void SetPropertyValue(std::string_view name, std::string_view value);
    void AddToken(std::string_view token, std::string_view replacement);
    void DeleteToken(std::string_view token);
    void ClearTokens();
    std::string ProcessTokens(std::string_view text);
    std::string FindReplace(std::string_view text, std::string_view find, std::string_view replace);
    std::string ExpandSpecialChrs(std::string_view text, std::uint8_t leading = 0);
    void RaiseError(std::int32_t code, std::string_view text);
    std::int32_t GetWindowHandle(std::string_view title);
    void SetParentCtrl(std::int32_t child, std::int32_t parent);
    void SelectControl(std::uint8_t force = 0);
    void FindChildCtrls(std::int32_t parent, std::uint8_t reset = 0);
    void PerformStdAction(std::int16_t action);
    void Cut();
    void Copy();
    void Paste();
    std::string SelectFile(std::string_view fileName = {}, std::string_view mask = {});
    void About();
    std::uint8_t DisplaySplash();
    std::int32_t ChildWindowEnumCallback(std::int32_t windowHandle);

    // ---- 7.110: placement, sizing, visibility and MDI (pelmor_placement.cpp)
    void SyncPositionsFromResize();
    void SyncPositionsFromOrig();
    void SyncPositionsFromOcx();
    void SetWindowHeight();
    void ResizeStoreDimensions();
    std::uint8_t ResizeCheckResized();
    void Show();
    void Hide();
    void EnsureVisible();
    void Redraw();
    void RepaintControl(std::int32_t control);
    std::int32_t RedrawControl(std::int32_t windowHandle);
    void MoveCursor(std::int32_t x, std::int32_t y);
    void MouseClick(std::uint8_t button);
    std::int32_t MoveControl(std::int32_t windowHandle, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                             std::uint32_t height, std::uint8_t repaint = 0);
    void BringControlToTop(std::int32_t windowHandle);
    std::int32_t GetCursorXPos();
    std::int32_t GetCursorYPos();
    std::uint8_t GetOcxInFocus();
    void EnableWindow(std::int32_t control);
    void DisableWindow(std::int32_t control);
    // No control: every entry; a control (0 included): the first that matches.
    void SyncEnhancedCtrlPosition(std::optional<std::int32_t> control = std::nullopt);
    void SetActiveEnhancedCtrl(std::int32_t control);
    std::int32_t GetActiveEnhancedCtrl(std::int32_t container);
    void ClearEnhancers();
    std::int32_t WindowsTile();
    std::int32_t WindowsCascade();
    std::int32_t WindowsArrange();
    void MdiFindChildWindows();
    void MdiCtrlsAction(std::string_view action);
    void MdiSetChildActive(std::uint32_t windowHandle);

    // ---- 7.111: themes, paint manager, fonts, icons and language (pelmor_themes.cpp)
    void SetCurrentTheme(std::int32_t theme);
    std::int32_t GetCurrentTheme();
    void ApplyResourceThemeFile(std::string_view styleLibrary = {}, std::string_view iniFile = {});
    void ApplyOffice2007ThemeFile(std::string_view imagesFile);
    void ApplyLanguageRsc(std::string_view resourceFile);
    void SetPaintManagerProperty(std::string_view name, std::string_view value);
    std::string GetPaintManagerProperty(std::string_view name);
    void PaintManagerRefresh();
    void SetToolTipStyle(std::uint8_t style);
    void EnableGdiPlus(std::uint8_t on);
    // Only the attributes given are set.
    std::uint8_t SetFontAttribs(std::string_view fontObject, std::optional<std::string_view> name = std::nullopt,
                                std::optional<std::string_view> size = std::nullopt,
                                std::optional<std::uint8_t> bold = std::nullopt,
                                std::optional<std::uint8_t> italic = std::nullopt,
                                std::optional<std::uint8_t> underline = std::nullopt,
                                std::optional<std::uint8_t> strikethrough = std::nullopt);
    std::int32_t AddIcon(std::string_view file, std::int32_t number, std::int32_t width = 0, std::int32_t height = 0);
    std::string GetIconName(std::int32_t number);

    // ---- 7.112: printers, registry and frame menu (pelmor_printers.cpp)
    std::uint8_t PrintSetup(std::string_view title = {});
    std::uint8_t PageSetup(std::string_view title = {});
    void BuildPrinterQueue();
    std::int32_t GetTotalPrintJobs(std::string_view printer);
    std::int32_t GetPrintJobStatus(std::string_view printer, std::int32_t position);
    void SetRegistryEntry(std::string_view key, std::string_view valueName, std::string_view value);
    std::string GetRegistryEntry(std::string_view key, std::string_view valueName);
    void BuildFrameMenuQ();
    void HideFrameMenu();

    // ---- 7.113: clones, mimics, drop targets and data-source fields (pelmor_dragdrop.cpp)
    void AddClone(std::string_view id, std::int32_t control);
    void DeleteClone(std::string_view id);
    void ClearClones();
    void AddMimic(std::string_view id, std::int32_t control);
    void DeleteMimic(std::string_view id);
    void ClearMimics();
    void InitDragDrop(std::string_view dragId, std::string_view dropId);
    void AddDropTarget(std::int32_t control);
    void ProcessDropTargets();
    void AddDataSourceField(std::string_view id, std::string_view source);
    void ClearDataSrcFields();
    void AnalyseDataSrcFields(Queue &queue);
    std::string AddLayoutElement(std::string_view tag, std::string_view text, std::string_view layout);
    std::string GetLayoutElement(std::string_view tag, std::string_view layout);

    // The object's AppType as a number (DECIMAL(5,1)).
    Decimal appType() const { return AppType.value(); }

private:
    // Steps of the set-up shared by InitPrepareCommon (kind "W") and
    // InitCommon: the container's first place, in pixels, and the resize
    // box made when there is none.
    void noteOriginalPlace();
    // Makes w the target without keeping the one before (OcxWindowOpened).
    static void aimAt(const PelmorWindowRef &w);
    std::int32_t targetWindow(const PelmorWindowRef &w);
    // Gives the init marker back if this object holds it.
    void releaseInitMarker();
    void addToRegistry(std::int32_t control, std::int32_t wndHndl);
    void removeFromRegistry();

    // The targets the Target... operations replaced, per logical thread
    // (thread, window id), newest last; TargetThreadRestore takes the
    // newest of the calling thread.
    std::vector<std::pair<int, int>> savedTargets_;
    bool busyHeld_ = false;          // this object holds the busy lock
    // Where the object registered its container, removed by that key.
    bool registered_ = false;
    std::int32_t registeredCtrl_ = 0;
    std::int32_t registeredWndHndl_ = 0;
    int registeredThread_ = 0;
    bool destructed_ = false;
    // SetWindowHeight has taken the hidden menu's height off since the
    // last HideFrameMenu.
    bool menuHeightTaken_ = false;
    // Records a resource file chosen for the object's kind of control in
    // ThemeFileQ (inside ModuleLock); true when the choice changed.
    bool rememberResource(std::uint8_t rscType, std::string_view file, std::string_view ini);
    // The caller's window: ParentWindow, or the current target while the
    // preparation has not recorded it yet.
    Window *callerWindow() const;
};

// Whether Wait(hundredths), begun on startDate at startClock, is over at
// (date, clock): the clock compared within one day, and across midnight
// less the day's 8,640,000 hundredths.
bool pelmorWaitIsOver(std::int32_t startDate, std::int32_t startClock, std::int32_t hundredths, std::int32_t date,
                      std::int32_t clock);

// Drives an object's life from a WindowManager: added after Open, it
// prepares and initialises the object on the manager's window at the
// manager's first Reset (kind "W" on the container labelled `container`;
// kind "F" when the label is empty), hands it every event (answering false,
// so the manager sees them too) and kills it before the window closes.
class PelmorWindowComponent : public WindowComponent {
public:
    PelmorWindowComponent(PelmorCommonClass &object, WindowManager &manager, std::string container);

    bool TakeEvent(const tevo::Event &e) override;
    void Reset(bool force) override;
    void Kill() override;

private:
    PelmorCommonClass &object_;
    WindowManager &manager_;
    std::string container_;
    bool started_ = false;
    bool killed_ = false;
};

} // namespace tevo
