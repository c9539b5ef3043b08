// The OLE container (ControlType::Ole) of the window model: the hosted
// control it holds, the site it gives that control, and the per-container
// event and property-change sinks with the event reference handlers read
// and write parameters through.
//
// A container gets its control when its create property (Prop::OleCreate,
// 0x7CC6) is set to a ProgID the ComponentRegistry knows. Text-named
// requests on a container go to its control (Window::oleGet, oleSet,
// oleCall, and Window::prop/setProp by name); numbered ones stay the
// container's. "hWnd" read by name from any control answers its Handle.
//
// The sink functions address a container by number on the current target
// window, as the runtime's other requests do.
//
// Invariants:
// - Events, property changes and deferred work of a control run on the
//   logical thread that owns the container's window, from its window loop
//   (hosted_delivery.h), with that window as the target; one whose
//   container is gone, or holds another control since, is dropped, and an
//   event's completion then runs with its parameters unchanged.
// - An event reference is valid on its thread while its sink runs, and
//   only then; an unknown reference reads 0 parameters and "".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/hosted/hosted_control.h"
#include "runtime/values/bind.h"

namespace tevo {

class ContainerSite;

// What an OLE container holds besides its Control record.
struct OleSlot {
    ~OleSlot();
    std::unique_ptr<HostedControl> control{};
    std::shared_ptr<ContainerSite> site{};
    std::string progId{};       // as given to the create property
    long long identity = 0;     // process-wide, non-zero while a control is held
    std::string lastEvent{};    // name of the event being (or last) handled
    std::function<long(int reference, int control, int dispatchId)> eventSink{};
    std::function<void(int control, const std::string &property)> propSink{};
};

// --- the sinks of the target window's container `control`; false when it
// is no OLE container.
using OcxEventProc = std::function<long(int reference, int control, int dispatchId)>;
using OcxPropChangeProc = std::function<void(int control, const std::string &property)>;
bool OcxRegisterEventProc(int control, OcxEventProc proc);
bool OcxRegisterPropChange(int control, OcxPropChangeProc proc);
bool OCxUnRegisterEventProc(int control);
bool OCxUnRegisterPropChange(int control);

// --- the event in progress, by the reference its sink was given
int OcxGetParamCount(int reference);
// Parameter n from 1; "" when there is none.
std::string OcxGetParam(int reference, int number);
// False when there is no such parameter or event.
bool OcxSetParam(int reference, int number, std::string_view value);

// The names bare call-text arguments stand for, per logical thread
// (OcxBind binds here).
Bindings &hostedBindings();

} // namespace tevo
