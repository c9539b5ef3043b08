// What a hosted control offers its host, and what the host offers it back.
//
// A control is reached only by name: get() reads a property or expression,
// set() writes a property, call() carries out a method, each with a parsed
// call text (hosted_call.h), so every control reads the texts alike. The
// host gives the control a HostedSite once it sits in a container; through
// it the control raises events, reports property changes and asks for work
// to run on the container's logical thread.
//
// Invariants:
// - The host never calls into a control from inside one of its own events:
//   events, property changes and deferred work run later, on the logical
//   thread that owns the container's window, from that thread's window loop
//   (hosted_delivery.h).
// - Every raised event's completion runs exactly once, with the parameters
//   as the handlers left them, even when the container went away first
//   (then unchanged).
// - A control may outlive nothing of its host: the host detaches it
//   (attach(nullptr)) before it destroys it or the container.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/hosted/edit_command.h"
#include "runtime/hosted/hosted_call.h"

namespace tevo {

// Dispatch ids of the standard events a host raises for every control with
// a widget. Key events carry (key code, shift); mouse events (button, shift,
// x, y); shift bits 1 Shift, 2 Ctrl, 4 Alt; buttons 1 left, 2 right, 4 middle.
namespace hostedevent {
constexpr int Click = -600;
constexpr int DblClick = -601;
constexpr int KeyDown = -602;
constexpr int KeyPress = -603;
constexpr int KeyUp = -604;
constexpr int MouseDown = -605;
constexpr int MouseMove = -606;
constexpr int MouseUp = -607;
// The host's own "Resize" (width, height in pixels): outside the standard
// range, so no control's own event is taken for it.
constexpr int Resize = -650;
} // namespace hostedevent

struct HostedEvent {
    std::string name{};
    int dispatchId = 0;
    std::vector<std::string> params{};
    // Called once after the handlers, with the parameters as they left them;
    // may be empty.
    std::function<void(const std::vector<std::string> &)> completion{};
};

class HostedSite {
public:
    virtual ~HostedSite();
    virtual void raise(HostedEvent e) = 0;
    virtual void propertyChanged(std::string name) = 0;
    // Work that must run on the container's logical thread (a dialog the
    // control asks during a user's action); dropped when the container is gone.
    virtual void runOnOwner(std::function<void()> work) = 0;
    // Whether the container has an event sink now: a control that leaves
    // keys to its host's handlers while one listens asks this.
    virtual bool hasEventSink() const { return false; }
};

class HostedControl {
public:
    virtual ~HostedControl();   // out of line: one type identity for every component library

    // The site of the container that holds the control; nullptr when it leaves.
    virtual void attach(HostedSite *site) { site_ = site; }
    HostedSite *site() const { return site_; }

    // "" when the control knows no such property or expression.
    virtual std::string get(const HostedCall &call) = 0;
    virtual void set(const HostedCall &name, std::string_view value) = 0;
    virtual void call(const HostedCall &call) = 0;
    // The container's two close-down actions.
    virtual void deactivate() {}
    virtual void update() {}
    // An edit command on the control's own selection; false when it has none.
    virtual bool edit(EditCommand) { return false; }

private:
    HostedSite *site_ = nullptr;
};

} // namespace tevo
