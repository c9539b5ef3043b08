// The OLE container's hosted control (ole_container.h): creating it from a
// ProgID, reaching it by call text, and delivering its events, property
// changes and deferred work to the sinks on the container's thread.
#include "runtime/windows/ole_container.h"

#include <atomic>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/hosted/hosted_delivery.h"
#include "runtime/system/trace.h"
#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "runtime/values/decimal.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// One event whose sink is running. The pointer is borrowed from the HostedEvent in deliverEvent
// and holds only while the frame is on the stack.
struct EventFrame {
    int reference = 0;
    std::vector<std::string> *params = nullptr;
};

// One stack per logical thread, so a reference used on another thread is not found there.
ThreadLocal<std::vector<EventFrame>> &frames()
{
    static ThreadLocal<std::vector<EventFrame>> f;
    return f;
}

std::atomic<int> nextReference{0};
// Incremented before use, so the first identity is 1 and 0 stays free to mean that no control was
// created.
std::atomic<long long> nextIdentity{0};

std::vector<std::string> *paramsOf(int reference)
{
    auto *stack = frames().find();
    if (!stack)
        return nullptr;
    // Searched from the innermost event outwards; a sink that sets off another event can still use
    // its own, outer reference.
    for (auto it = stack->rbegin(); it != stack->rend(); ++it)
        if (it->reference == reference)
            return it->params;
    return nullptr;
}

void complete(HostedEvent &e)
{
    if (e.completion)
        e.completion(e.params);
}

// The variable is read when the call text is parsed, so the call carries the value of that moment.
// Each cast relies on the binding's kind matching the type its pointer was stored from.
std::optional<std::string> boundText(std::string_view name)
{
    const Binding *b = hostedBindings().find(name);
    if (!b)
        return std::nullopt;
    switch (b->kind) {
    case Binding::Kind::Field:
        return b->field.text();
    case Binding::Kind::StdString:
        return *static_cast<const std::string *>(b->variable);
    case Binding::Kind::DecimalVar:
        return static_cast<const Decimal *>(b->variable)->toString();
    case Binding::Kind::Constant:
        return b->constant.text();
    }
    return std::nullopt;
}

// The parsed text with its bound names filled in; nullopt (and one trace
// line) when it does not parse.
std::optional<HostedCall> parsed(std::string_view text)
{
    auto call = HostedCall::parse(text);
    if (!call) {
        traceLine("hosted control: call text not understood: " + std::string(text));
        return std::nullopt;
    }
    call->resolveNames(boundText);
    return call;
}

// Matches a single bare name, ignoring case, so "hWnd()" or a longer member path goes on to the
// control. It parses without a trace line, leaving the report of bad text to parsed().
bool isHwnd(std::string_view name)
{
    const auto call = HostedCall::parse(name);
    return call && call->members.size() == 1 && !call->last().called && equalsNoCase(call->last().name, "hWnd");
}

} // namespace

// The site a container gives its control. It outlives neither the slot's
// hold on it nor its generation: a control created later gets a new site.
class ContainerSite : public HostedSite {
public:
    ContainerSite(std::weak_ptr<OleSlot> slot, int window, int feq, int thread)
        : slot_(std::move(slot)), window_(window), feq_(feq), thread_(thread) {}

    void raise(HostedEvent e) override
    {
        // Both callbacks share the event, hence the shared pointer: the first runs the sink and
        // then completes it, the second completes it without any sink.
        auto ev = std::make_shared<HostedEvent>(std::move(e));
        deliverOnThread(
            thread_, [self = selfRef(), ev] { self->deliverEvent(*ev); }, [ev] { complete(*ev); });
    }

    void propertyChanged(std::string name) override
    {
        // The strong reference keeps this site in memory until the work runs. Whether the
        // container still holds it is checked then, not now.
        deliverOnThread(thread_, [self = selfRef(), name = std::move(name)] {
            Window *w = nullptr;
            if (auto s = self->live(w); s && s->propSink) {
                // A copy is called, because the sink may unregister or replace itself while it
                // runs and so destroy the stored function.
                auto sink = s->propSink;
                TargetScope t(*w);
                sink(self->feq_, name);
            }
        });
    }

    void runOnOwner(std::function<void()> work) override
    {
        deliverOnThread(thread_, [self = selfRef(), work = std::move(work)] {
            Window *w = nullptr;
            // Work for a container that is gone or holds a newer control is dropped without a
            // trace.
            if (self->live(w)) {
                TargetScope t(*w);
                work();
            }
        });
    }

    bool hasEventSink() const override
    {
        Window *w = nullptr;
        auto s = live(w);
        return s && s->eventSink;
    }

    // Set by oleCreate before the control sees the site, as the queued callbacks reach the site
    // through it. Being weak, it does not keep the site alive by itself.
    std::weak_ptr<ContainerSite> self_;

private:
    std::shared_ptr<ContainerSite> selfRef() const { return self_.lock(); }

    // The slot when this site is still its container's, with the window.
    std::shared_ptr<OleSlot> live(Window *&w) const
    {
        // The window is looked up again by id, since it may have closed meanwhile. A different
        // site in the slot means a newer control, and a different slot means the control number
        // was reused. w can be set even when the answer is null, so callers test the slot.
        auto s = slot_.lock();
        w = findWindow(window_);
        if (!s || s->site.get() != this || !w)
            return nullptr;
        const Control *c = w->control(feq_);
        if (!c || c->ole != s)
            return nullptr;
        return s;
    }

    void deliverEvent(HostedEvent &e)
    {
        Window *w = nullptr;
        auto s = live(w);
        if (!s) {
            // The raiser may be waiting for its completion, so it runs even for a dropped event,
            // with the parameters untouched.
            complete(e);
            return;
        }
        s->lastEvent = e.name;
        if (auto sink = s->eventSink) {
            const int reference = ++nextReference;
            auto &stack = frames().get();
            stack.push_back({reference, &e.params});
            // Popping in a destructor ends the reference even when the sink throws. Declared
            // before the TargetScope, it runs after the earlier target is restored.
            struct Pop {
                std::vector<EventFrame> &stack;
                ~Pop() { stack.pop_back(); }
            } pop{stack};
            TargetScope t(*w);
            sink(reference, feq_, e.dispatchId);
        }
        // Runs after the frame is popped, but e.params still holds whatever the sink wrote with
        // OcxSetParam. The sink's return value is not used.
        complete(e);
    }

    std::weak_ptr<OleSlot> slot_;
    int window_;
    int feq_;
    int thread_;
};

// Members are destroyed in reverse order, site before control, so the control has to drop its
// plain pointer to the site first.
OleSlot::~OleSlot()
{
    if (control)
        control->attach(nullptr);
}

Bindings &hostedBindings()
{
    static ThreadLocal<Bindings> b;
    return b.get();
}

// --- the container's side of the window model

bool Window::oleCreate(int feq, std::string_view progId)
{
    Control *c = control(feq);
    if (!c || c->type != ControlType::Ole)
        return false;
    const std::string id(CLIP(progId));
    // Created before the slot is touched: an unknown ProgID leaves the present control in place
    // and running.
    auto made = ComponentRegistry::instance().create(id);
    if (!made)
        return false;
    if (!c->ole)
        c->ole = std::make_shared<OleSlot>();
    OleSlot &slot = *c->ole;
    // The old control is detached and released before its site is replaced below, so it is not
    // left pointing at a freed site. The sinks stay, and serve the new control too.
    if (slot.control)
        slot.control->attach(nullptr);
    slot.control.reset();
    // A window with no thread recorded gets its events on the thread that creates the control.
    auto site = std::make_shared<ContainerSite>(c->ole, id_, feq, thread_ != 0 ? thread_ : THREAD());
    site->self_ = site;
    slot.site = site;
    slot.progId = id;
    slot.identity = ++nextIdentity;
    slot.lastEvent.clear();
    slot.control = std::move(made);
    // Attached last, when site and control are both in the slot, so that an event raised during
    // attach already finds a live container.
    slot.control->attach(site.get());
    return true;
}

HostedControl *Window::hosted(int feq) const
{
    const Control *c = control(feq);
    return c && c->ole ? c->ole->control.get() : nullptr;
}

std::string Window::oleGet(int feq, std::string_view text) const
{
    // Answered ahead of the hosted lookup, so it works on controls that are no container or hold
    // nothing.
    if (isHwnd(text))
        return prop(feq, Prop::Handle).text();
    HostedControl *h = hosted(feq);
    if (!h)
        return {};
    auto call = parsed(text);
    return call ? h->get(*call) : std::string();
}

namespace {

// The control and the parsed text a request goes with; false, and one trace
// line, when either is missing, so no request is dropped unseen.
bool withControl(HostedControl *h, std::string_view text, const std::function<void(HostedControl &, const HostedCall &)> &act)
{
    if (!h) {
        traceLine("hosted control: no control in the container for: " + std::string(text));
        return false;
    }
    auto call = parsed(text);
    if (!call)
        return false;
    // True from here on means the request was handed over; what the control made of it is not
    // reported.
    act(*h, *call);
    return true;
}

} // namespace

bool Window::oleSet(int feq, std::string_view name, std::string_view value)
{
    return withControl(hosted(feq), name, [value](HostedControl &h, const HostedCall &c) { h.set(c, value); });
}

bool Window::oleCall(int feq, std::string_view text)
{
    return withControl(hosted(feq), text, [](HostedControl &h, const HostedCall &c) { h.call(c); });
}

// --- sinks

namespace {

OleSlot *targetSlot(int feq)
{
    Window *w = target();
    if (!w)
        return nullptr;
    Control *c = w->control(feq);
    if (!c || c->type != ControlType::Ole)
        return nullptr;
    // Made on demand, so a sink can be registered before the container has a control.
    if (!c->ole)
        c->ole = std::make_shared<OleSlot>();
    return c->ole.get();
}

} // namespace

bool OcxRegisterEventProc(int control, OcxEventProc proc)
{
    OleSlot *s = targetSlot(control);
    if (s)
        s->eventSink = std::move(proc);
    return s != nullptr;
}

bool OcxRegisterPropChange(int control, OcxPropChangeProc proc)
{
    OleSlot *s = targetSlot(control);
    if (s)
        s->propSink = std::move(proc);
    return s != nullptr;
}

// An empty function is the unregistered state; deliverEvent and hasEventSink test for it.
bool OCxUnRegisterEventProc(int control) { return OcxRegisterEventProc(control, {}); }

bool OCxUnRegisterPropChange(int control) { return OcxRegisterPropChange(control, {}); }

int OcxGetParamCount(int reference)
{
    auto *p = paramsOf(reference);
    return p ? int(p->size()) : 0;
}

std::string OcxGetParam(int reference, int number)
{
    auto *p = paramsOf(reference);
    // Numbers run from 1 to the count: with two parameters, 0 and 3 both read "".
    if (!p || number < 1 || number > int(p->size()))
        return {};
    return (*p)[std::size_t(number - 1)];
}

bool OcxSetParam(int reference, int number, std::string_view value)
{
    auto *p = paramsOf(reference);
    if (!p || number < 1 || number > int(p->size()))
        return false;
    (*p)[std::size_t(number - 1)] = std::string(value);
    return true;
}

} // namespace tevo
