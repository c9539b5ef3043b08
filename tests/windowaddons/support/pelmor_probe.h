// A PelmorCommonClass for tests that records what reaches its hooks, and
// a caller's procedure that hosts it the way a window procedure does:
// opens its window, prepares the object on a container (kind "W") or with
// a host thread (kind "F"), hands every event of its loop to TakeEvent and
// TakeWindowEvent, and kills the object when the window closes.
//
// Actions run inside the caller's loop: post event::User + n to its thread
// and actions[n] runs there, with the caller's window as the target.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/recording_control.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo::testing {

class PelmorProbe : public PelmorCommonClass {
public:
    std::vector<std::string> trail;
    std::string progId = RecordingControl::kProgId;
    // Runs in EventFunc before EventFuncCommon.
    std::function<void(PelmorProbe &, int reference, std::int32_t control, std::int32_t eventId)> onEventFunc;

    void Init() override;
    void Event(std::string_view name) override;
    void EventFunc(int reference, std::int32_t control, std::int32_t eventId) override;
    void Keystroke(std::int32_t keyCode) override;
    void ProcessShortcutKey(std::int32_t keyCode) override;
    void PropChange(std::int32_t control, std::string_view property) override;
    void ExecutePendingTask(std::int32_t control, std::int32_t taskId, std::uint8_t status,
                            const PelmorTaskParams &params) override;
    void TakeNotify(std::int32_t code, std::int32_t thread, std::int32_t parameter) override;
    void TakeEvent(std::int32_t code) override;
    void TakeSubclassEvent(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                           std::int32_t lParam) override;
    void MdiSetChildSelections() override { trail.push_back("MdiSetChildSelections"); }
    void MdiSetChildSelected() override { trail.push_back("MdiSetChildSelected"); }
    void MdiCtrlsShow() override { trail.push_back("MdiCtrlsShow"); }
    void SyncOcxWidth() override { trail.push_back("SyncOcxWidth on " + std::to_string(THREAD())); }
    void SyncOcxHeight() override { trail.push_back("SyncOcxHeight on " + std::to_string(THREAD())); }

    // The recording control the object's container holds; nullptr when none.
    RecordingControl *control() const;
};

struct PelmorCaller {
    Window *window = nullptr;          // while its loop runs
    int thread = 0;
    int ocx = 0;
    std::vector<int> seen;             // event codes its loop handed on
    std::map<int, std::function<void()>> actions;
};

// A caller's window: an OLE container "?Ocx", a second one "?Other", an
// entry "?Name" and a sheet "?Tabs" with two tabs, the second holding a
// group with a button inside.
WindowDef probeCallerDef(WindowType type = WindowType::Window);

// Starts the caller's procedure for any host object on a thread of its own; `container` is the
// label hosted on ("" = kind "F"). Returns once the procedure waits.
void startPelmorCaller(Headless &drv, PelmorCaller &caller, PelmorCommonClass &probe, WindowDef def,
                       std::string container = "?Ocx");
// The recording control an object's container holds; nullptr when none.
RecordingControl *recordingControlOf(const PelmorCommonClass &o);
// Runs actions[n] inside the caller's loop and lets everything settle.
void actOnCaller(Headless &drv, PelmorCaller &caller, int n);
// Runs `body` inside the caller's loop (as actions[1]) and returns once it
// has returned and everything has settled, also when it waits meanwhile.
void runOnCaller(Headless &drv, PelmorCaller &caller, std::function<void()> body);

} // namespace tevo::testing
