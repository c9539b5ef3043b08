// MordaPreviewerClass: paging a report preview by the mouse wheel. It hooks
// the preview window and chosen controls on it (window_hooks.h): a wheel
// notch while the pointer was last over the page list moves the list one
// page (its choice posted as a user's, then Accepted); elsewhere it posts
// kWheelForward or kWheelBackward to the window and lets the message go on.
// It also measures the page image files of a report. MordaPreviewerCoreClass
// writes a line to the debugger output (the trace).
//
// Invariants:
// - Everything runs on the preview window's thread; the hook runs on the
//   scheduler's OS thread inside the view's input handling and only reads
//   the model and posts events.
// - Init hooks one window once; SubclassControl hooks a control once: a
//   second call does nothing, so the hook never chains to itself.
// - Controls holds one entry per hooked control, in order of its Handle
//   identity, with the hook that was there before (0: none). Kill puts back
//   every hook it replaced; the entries stay until the object goes. The
//   destructor runs Kill when the object is still initialised.
// - A picture that does not load measures 0 by 0; no measure is below 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/window_hooks.h"

namespace tevo {

class MordaPreviewerClass {
public:
    // The events posted to the window for a notch away from the page list.
    static constexpr int kWheelBackward = 0x447;
    static constexpr int kWheelForward = 0x448;

    struct ControlEntry {
        long Feq = 0;
        long long Hwnd = 0;   // the control's Handle identity
        long OrigProc = 0;    // the hook installed before; 0 = none
        long NewProc = 0;     // this object's hook
    };

    MordaPreviewerClass();
    ~MordaPreviewerClass();
    MordaPreviewerClass(const MordaPreviewerClass &) = delete;
    MordaPreviewerClass &operator=(const MordaPreviewerClass &) = delete;

    // Hooks the thread's target window, whose page list is listFeq.
    void Init(long listFeq, long totalPages);
    void SubclassControl(long feq);
    // Every hooked control gets its hook from before back.
    void ResetControls();
    // ResetControls, then the window's hook from before back.
    void Kill();
    // The hook a handle had before this object's; 0 for one it does not know.
    long GetWindowProc(long long hwnd) const;
    // The picture's size in pixels, less the reduce amounts.
    void GetReportImageSize(std::string_view imageFile, long &width, long &height) const;
    void SetReportImageReduce(long widthReduce, long heightReduce);
    // "%08X" of the value's 32 bits.
    static std::string LongToHex(long value);

    long WidthReduce = 0;
    long HeightReduce = 0;
    std::vector<ControlEntry> Controls;
    long long WindowHwnd = 0;
    long MordaPSavedProc = 0;
    long ListFeq = 0;
    std::string CS;
    std::uint8_t MouseOverList = 0;
    long TotalPages = 0;

private:
    bool take(const WindowMessage &m);
    bool turnList(int steps) const;

    long hook_ = 0;      // this object's hook identity
    int window_ = 0;     // the hooked window's id; 0 before Init and after Kill
    int thread_ = 0;
};

class MordaPreviewerCoreClass {
public:
    // The text without trailing blanks, cut to kOdsLimit characters, as one
    // trace line.
    static void Ods(std::string_view text);
    static constexpr std::size_t kOdsLimit = 2047;
};

} // namespace tevo
