// Windows: building the controls from a definition, binding, opening and
// closing, the control tree (order, run-time CREATE and DESTROY), focus and
// the visible and enabled states.
#include "runtime/windows/window.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window_hooks.h"
#include "runtime/windows/window_watch.h"
#include "runtime/windows/window_list.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// Ids start at 1, which leaves 0 free to mean "no window" in an event's address or as an owner.
std::atomic<int> nextWindowId{1};

bool hasList(ControlType t) { return t == ControlType::List || t == ControlType::Combo || t == ControlType::DropList; }

} // namespace

// Copies the definition into def_, so a later registration that replaces it in the registry leaves
// this window as it is. build() throws for a definition it cannot use, and then no window object
// exists.
Window::Window(const WindowDef &def, std::string procedure)
    : def_(def), procedure_(std::move(procedure)), id_(nextWindowId++)
{
    // Help "~UpdateColour" gives the procedure "UpdateColour"; help without the "~" is taken
    // whole. The empty check before it is what allows help[0] to be read.
    if (procedure_.empty() && !def_.help.empty())
        procedure_ = def_.help.substr(def_.help[0] == '~' ? 1 : 0);
    build();
}

Window::~Window() { close(); }

// Menus are added before the body, and the label check comes last so that it also sees the
// ":PROMPT" labels addTree makes up.
void Window::build()
{
    // The window is entry 0 of controls_ but is not put in order_, so walks over order_ do not
    // meet it. It must exist before addTree numbers the body from the highest key.
    Control &self = controls_[0];
    self.feq = 0;
    self.type = ControlType::WindowSelf;
    self.text = def_.caption;
    self.at = def_.at;
    self.font = def_.font;
    self.icon = def_.icon;
    self.help = def_.help;
    alerts_ = def_.alerts;
    status_.assign(def_.statusZones.size(), std::string());
    timer_ = def_.timer;
    addTree(def_.menu, 0, true);
    addTree(def_.controls, 0, false);
    // A sheet opens on its first tab.
    for (auto &[feq, c] : controls_)
        if (c.type == ControlType::Sheet)
            for (int f : children(feq))
                if (at(f).type == ControlType::Tab) {
                    c.choice = f;
                    break;
                }
    // Labels are compared in upper case because feq() ignores case: with "?OK" and "?ok" in one
    // window, a lookup could reach just one of them.
    std::set<std::string> seen;
    for (const auto &[feq, c] : controls_)
        if (!c.label.empty() && !seen.insert(UPPER(c.label)).second)
            throw std::invalid_argument("window " + def_.label + ": the label " + c.label + " is used twice");
}

void Window::addTree(const std::vector<ControlDef> &defs, int parent, bool menu)
{
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const ControlDef &d = defs[i];
        int feq;
        // Menu numbers count down from -1. A body control takes the highest number so far plus
        // one; with only menus and the window (0) present, that gives 1.
        if (menu)
            feq = nextMenu_--;
        else
            feq = controls_.empty() ? 1 : std::max(1, controls_.rbegin()->first + 1);
        // The control has to be stored and placed before its children are added, since
        // placeInOrder finds their position by looking for the parent.
        addControl(d, parent, feq);
        // A prompt without a label is named for the labelled control it introduces.
        if (d.type == ControlType::Prompt && d.feq.empty() && i + 1 < defs.size() && !defs[i + 1].feq.empty())
            controls_[feq].label = defs[i + 1].feq + ":PROMPT";
        // Recursing before the next sibling makes the numbers depth-first: a sheet 1 with a tab 2
        // holding an entry 3 gives its second tab number 4.
        addTree(d.children, feq, menu);
    }
}

int Window::addControl(const ControlDef &d, int parent, int feq)
{
    Control c;
    c.feq = feq;
    c.label = d.feq;
    c.type = d.type;
    c.parent = parent;
    c.flags = d.flags;
    c.text = d.text;
    c.at = d.at;
    c.picture = d.picture;
    c.use = d.use;
    c.tip = d.tip;
    c.msg = d.msg;
    c.icon = d.icon;
    c.help = d.help;
    c.font = d.font;
    c.color = d.color;
    c.value = d.value;
    c.offValue = d.offValue;
    // The defaults apply when both values are empty. A check box with just a ticked value, say
    // "Y", keeps "" as its unticked one.
    if (c.type == ControlType::Check && c.value.empty() && c.offValue.empty()) {
        c.value = "1";
        c.offValue = "0";
    }
    c.low = d.low;
    c.high = d.high;
    c.step = d.step;
    c.stdAction = d.stdAction;
    c.angle = d.angle;
    c.format = d.format;
    c.from = d.from;
    c.alerts = d.alerts;
    c.key = d.key;
    // A format that does not read throws before the control is stored, so no half-made list is
    // left in controls_ or order_.
    if (hasList(c.type)) {
        c.list = std::make_shared<ListModel>();
        if (!c.list->setFormat(c.format))
            throw std::invalid_argument("window " + def_.label + ", list " + c.label + ": format fault at "
                                        + std::to_string(c.list->formatError().position) + ": "
                                        + c.list->formatError().message);
    }
    controls_[feq] = std::move(c);
    placeInOrder(feq, parent);
    return feq;
}

// After the last control inside parent (depth-first), or at the end of its
// half of the order (menus before the body).
void Window::placeInOrder(int feq, int parent)
{
    // Climbs from f through its parents, so a control nested at any depth below ancestor counts as
    // inside it. The climb ends at a top-level control, whose parent is 0.
    auto inside = [this](int f, int ancestor) {
        for (const Control *c = control(f); c && c->parent != 0; c = control(c->parent))
            if (c->parent == ancestor)
                return true;
        return false;
    };
    auto pos = order_.end();
    // Skips the parent's whole subtree, which lies in one run right after it. With order 1, 2, 3,
    // 4, where 3 is inside 2, a new child of 2 goes between 3 and 4.
    if (parent != 0) {
        auto p = std::find(order_.begin(), order_.end(), parent);
        pos = p == order_.end() ? order_.end() : p + 1;
        while (pos != order_.end() && inside(*pos, parent))
            ++pos;
    } else if (feq < 0) {
        // A top-level menu goes before the first positive number, which keeps menus ahead of the
        // body. A top-level body control keeps the end position set above.
        pos = std::find_if(order_.begin(), order_.end(), [](int f) { return f > 0; });
    }
    order_.insert(pos, feq);
}

// Before open() the binding is just recorded, and open() resolves it. On an open window the
// controls already hold their fields, so each one using this name is given the new field and
// redisplayed.
void Window::bind(std::string_view use, FieldRef field)
{
    bound_[UPPER(use)] = field;
    if (!open_)
        return;
    for (auto &[feq, c] : controls_)
        if (!c.use.empty() && equalsNoCase(c.use, use)) {
            c.field = field;
            displayOne(c);
        }
}

// Keeps a pointer to the caller's queue, not a copy, so the queue must live as long as the window
// may use it.
void Window::bindQueue(std::string_view labelOrFrom, Queue &queue)
{
    queues_[UPPER(labelOrFrom)] = &queue;
    if (!open_)
        return;
    for (auto &[feq, c] : controls_)
        if (c.list && (equalsNoCase(c.label, labelOrFrom) || equalsNoCase(c.from, labelOrFrom))) {
            c.list->setFrom(&queue);
            windowView().listChanged(*this, feq);
        }
}

// The window's own bindings are looked up first, so a local of the procedure hides a process-wide
// variable of the same name.
FieldRef Window::resolve(std::string_view use)
{
    if (auto it = bound_.find(UPPER(use)); it != bound_.end())
        return it->second;
    return resolveUseName(use);
}

// Reads the font from control 0, not from the definition, so a change made to the window's font at
// run time counts.
Font windowFont(const Window &w) { return resolveFont(w.at(0).font, defaultWindowFont()); }

void Window::open()
{
    if (open_)
        return;
    // Must come before THREAD() is stored: the window stack, posted events and the timer below are
    // all keyed by that thread number.
    requireSchedulerThread("a window");
    thread_ = THREAD();
    // Names are resolved here and not in build(), so bindings made between construction and open()
    // take effect.
    for (auto &[feq, c] : controls_) {
        if (!c.use.empty())
            c.field = resolve(c.use);
        // A queue bound under the list's label wins over one bound under its `from` name. With
        // neither, the list model is left without a queue from here.
        if (c.list) {
            auto q = queues_.find(UPPER(c.label));
            if (q == queues_.end() && !c.from.empty())
                q = queues_.find(UPPER(c.from));
            if (q != queues_.end())
                c.list->setFrom(q->second);
        }
    }
    // open_ is still false here, so notifyChanged() sends the view nothing about a window it has
    // not been told of.
    display(0);
    // Read before this window is registered; afterwards the top window of the thread would be this
    // one.
    Window *below = topWindow(thread_);
    open_ = true;
    registerOpenWindow(this);
    if (below)
        windowView().blocked(*below, true);
    // Chosen before the view is told, so the view finds the starting focus in place.
    focus_ = firstInput();
    windowView().opened(*this);
    // The period was stored while the window was closed. Setting it again now that open_ is true
    // is what passes it to the scheduler.
    if (timer_ > 0)
        setTimer(timer_);
    post(event::OpenWindow);
    if (type() == WindowType::MdiChild)
        if (const Window *frame = appFrame())
            reportWatch(frame->id(), WatchEvent{.kind = WatchEvent::ChildOpened, .handle = handleOf(*this), .title = at(0).text});
}

// Does nothing on a window that is not open, so the destructor may call it after an explicit
// close.
void Window::close()
{
    if (!open_)
        return;
    // A period of 0 stops the timer. There may be no scheduler left by the time a window closes,
    // hence the check.
    if (timer_ > 0)
        if (Scheduler *s = Scheduler::instance())
            s->setTimer(thread_, id_, 0);
    // Both facts come from the thread's window stack, so they are taken before this window is
    // removed from it.
    Window *below = windowBelow(*this);
    const bool wasTop = topWindow(thread_) == this;
    open_ = false;
    unregisterOpenWindow(this);
    windowView().closed(*this);
    forgetWatches(id_);
    forgetWindowHooks(id_);
    if (type() == WindowType::MdiChild)
        if (const Window *frame = appFrame())
            reportWatch(frame->id(), WatchEvent{.kind = WatchEvent::ChildClosed, .handle = handleOf(*this)});
    // A window closed from the middle of the stack leaves the one beneath still covered by
    // another, so that one is unblocked only if this window was on top.
    if (below && wasTop)
        windowView().blocked(*below, false);
    // A program shutting down: the window beneath gets its own CloseDown.
    if (closeDown_ && !closeRefused_)
        postEvent(thread_, Event{.code = event::CloseDown});
}

bool Window::blocked() const
{
    if (!open_)
        return false;
    return topWindow(thread_) != this;
}

// Carries the window's id, so another window's loop on the same thread leaves the event alone.
void Window::post(int code, int feq) { postEvent(thread_, Event{.code = code, .control = feq, .window = id_}); }

int Window::feq(std::string_view label) const
{
    // Unlabelled controls have an empty label, so an empty search would otherwise find one of
    // them.
    if (label.empty())
        return 0;
    for (const auto &[n, c] : controls_)
        if (n != 0 && equalsNoCase(c.label, label))
            return n;
    return 0;
}

Control *Window::control(int feq)
{
    auto it = controls_.find(feq);
    return it == controls_.end() ? nullptr : &it->second;
}

const Control *Window::control(int feq) const
{
    auto it = controls_.find(feq);
    return it == controls_.end() ? nullptr : &it->second;
}

Control &Window::at(int feq)
{
    if (Control *c = control(feq))
        return *c;
    throw std::out_of_range("window " + def_.label + " has no control " + std::to_string(feq));
}

// Shares the lookup and the exception with the other overload, which changes nothing itself.
const Control &Window::at(int feq) const { return const_cast<Window *>(this)->at(feq); }

// Returns a copy, so a caller may create or destroy controls while going through it.
std::vector<int> Window::controls() const { return order_; }

int Window::nextControl(int after) const
{
    if (after == 0)
        return order_.empty() ? 0 : order_.front();
    auto it = std::find(order_.begin(), order_.end(), after);
    // A number not in the order gives 0 as well, so an enumeration ends if its current control has
    // been destroyed.
    if (it == order_.end() || ++it == order_.end())
        return 0;
    return *it;
}

std::vector<int> Window::children(int feq) const
{
    std::vector<int> out;
    // Top-level menus also have parent 0; the sign test keeps them out when the top level of the
    // body is asked for.
    for (int f : order_)
        if (at(f).parent == feq && (feq != 0 || f > 0))
            out.push_back(f);
    return out;
}

int Window::create(int feq, ControlType type, int parent)
{
    if (parent != 0) {
        const Control *p = control(parent);
        if (!p || !isContainer(p->type))
            return 0;
    }
    // One more than the highest number in use, at least 1. Gaps are not filled: with 1, 2 and 5
    // present the new control is 6.
    if (feq == 0) {
        feq = 1;
        for (const auto &[n, c] : controls_)
            feq = std::max(feq, n + 1);
    } else if (control(feq)) {
        return 0;
    }
    ControlDef d;
    d.type = type;
    d.flags = attr::Hidden;
    addControl(d, parent, feq);
    if (open_)
        windowView().created(*this, feq);
    return feq;
}

bool Window::destroy(int feq)
{
    if (feq == 0 || !control(feq))
        return false;
    // The list grows while it is walked, so it is indexed rather than iterated. Each control found
    // is searched for children in turn, which puts containers ahead of their contents.
    std::vector<int> gone{feq};
    for (std::size_t i = 0; i < gone.size(); ++i)
        for (const auto &[n, c] : controls_)
            if (c.parent == gone[i] && n != 0)
                gone.push_back(n);
    // Innermost first, so a view never sees a child outlive its container.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        // The view is told while the control is still in controls_, so it can look it up.
        if (open_)
            windowView().destroyed(*this, *it);
        controls_.erase(*it);
        // The number may be given out again by create(), so the order, the pass, the focus and the
        // refusal must all let go of it.
        order_.erase(std::remove(order_.begin(), order_.end(), *it), order_.end());
        passQueue_.erase(std::remove(passQueue_.begin(), passQueue_.end(), *it), passQueue_.end());
        if (focus_ == *it)
            focus_ = 0;
        if (refused_ == *it)
            clearRefusal();
    }
    return true;
}

// Ignores a number that is not a control. An unknown one therefore neither stops an accept-all
// pass nor clears a refusal.
void Window::select(int feq)
{
    if (!control(feq))
        return;
    if (inAcceptAll())
        stopAcceptAll();
    // Selecting the refused control itself keeps its refusal pending.
    if (feq != refused_)
        clearRefusal();
    focus_ = feq;
    // A control on a tab that is not showing brings its tab to the front.
    for (const Control *c = control(feq); c && c->parent; c = control(c->parent)) {
        // The climb goes on to the top level, so with nested sheets each one on the way is
        // switched. For an entry on tab 5 of sheet 2 showing tab 3, the sheet's choice becomes 5.
        Control *sheet = control(c->parent);
        if (c->type == ControlType::Tab && sheet && sheet->type == ControlType::Sheet && sheet->choice != c->feq) {
            sheet->choice = c->feq;
            notifyChanged(sheet->feq, Prop::Selected);
        }
    }
    if (open_)
        windowView().focused(*this, feq);
}

bool Window::usableInput(int feq) const
{
    if (!usableStop(feq))
        return false;
    const Control &c = at(feq);
    const bool typedInto = takesTypedText(c.type) || c.type == ControlType::Spin || c.type == ControlType::DropList;
    return typedInto && !c.has(attr::ReadOnly);
}

bool Window::usableStop(int feq) const
{
    // The sign test comes first and rules out menus and the window. Skip counts on the control
    // itself, while hidden and disabled are also taken from its containers.
    return feq > 0 && !at(feq).has(attr::Skip) && !effectivelyHidden(feq) && !effectivelyDisabled(feq)
           && onTabInFront(feq);
}

int Window::nextInput(int after) const
{
    // Unlike nextControl(), 0 does not start from the beginning: it is not in order_, so the
    // answer is 0. The search does not wrap round at the end.
    auto from = std::find(order_.begin(), order_.end(), after);
    if (from == order_.end())
        return 0;
    const auto next = std::find_if(from + 1, order_.end(), [this](int feq) { return usableInput(feq); });
    return next == order_.end() ? 0 : *next;
}

int Window::firstInput() const
{
    for (int feq : order_)
        if (usableInput(feq))
            return feq;
    // Reached when nothing takes typing, as in a window whose entries are all read-only; the focus
    // then rests on the first usable data control or button.
    for (int feq : order_)
        if (usableStop(feq) && (isDataControl(at(feq).type) || at(feq).type == ControlType::Button))
            return feq;
    return 0;
}

bool Window::onTabInFront(int feq) const
{
    for (const Control *c = control(feq); c && c->parent != 0; c = control(c->parent)) {
        const Control *sheet = c->type == ControlType::Tab ? control(c->parent) : nullptr;
        if (!sheet || sheet->type != ControlType::Sheet)
            continue;
        int front = sheet->choice;
        // build() picks a first tab once, so a sheet created at run time can still have no choice.
        // Its first child is then taken as the tab in front.
        if (front == 0) {
            const std::vector<int> tabs = children(sheet->feq);
            front = tabs.empty() ? 0 : tabs.front();
        }
        // One tab at the back is enough to hide the control, even if the tabs further in are in
        // front on their own sheets.
        if (front != c->feq)
            return false;
    }
    return true;
}

// Changes this control's own bit. Controls inside it keep theirs, so showing a container again
// brings back each child's own state.
void Window::hide(int feq, bool hidden)
{
    if (Control *c = control(feq)) {
        c->set(attr::Hidden, hidden);
        notifyChanged(feq, Prop::Hide);
    }
}

void Window::enable(int feq, bool enabled)
{
    if (Control *c = control(feq)) {
        // The attribute stored is the opposite of the argument: enabling clears Disabled.
        c->set(attr::Disabled, !enabled);
        notifyChanged(feq, Prop::Disable);
    }
}

// The control or a container around it has the attribute.
bool Window::inherits(int feq, std::uint32_t bit) const
{
    // Stops at the top-level control without looking at the window, so an attribute on control 0
    // counts only when feq is 0.
    for (const Control *c = control(feq); c; c = c->parent ? control(c->parent) : nullptr)
        if (c->has(bit))
            return true;
    return false;
}

bool Window::effectivelyHidden(int feq) const { return inherits(feq, attr::Hidden); }

bool Window::effectivelyDisabled(int feq) const { return inherits(feq, attr::Disabled); }

void Window::notifyChanged(int feq, Prop p)
{
    // Changes made before open() or after close() stay in the model alone.
    if (open_)
        windowView().changed(*this, feq, p);
}

void Window::alert(int key)
{
    // Each key is kept once, however often it is alerted.
    if (std::find(alerts_.begin(), alerts_.end(), key) == alerts_.end())
        alerts_.push_back(key);
}

void Window::removeAlert(int key) { alerts_.erase(std::remove(alerts_.begin(), alerts_.end(), key), alerts_.end()); }

bool Window::alerted(int feq, int key) const
{
    // Window-wide keys count for any control. With feq 0 they are the only ones looked at.
    if (std::find(alerts_.begin(), alerts_.end(), key) != alerts_.end())
        return true;
    const Control *c = feq ? control(feq) : nullptr;
    return c && std::find(c->alerts.begin(), c->alerts.end(), key) != c->alerts.end();
}

void Window::setTimer(long hundredths)
{
    // Negative periods become 0, which stops the timer. On a closed window the period is just
    // remembered for open().
    timer_ = hundredths < 0 ? 0 : hundredths;
    if (open_)
        if (Scheduler *s = Scheduler::instance())
            s->setTimer(thread_, id_, timer_);
}

ListModel *Window::list(int feq)
{
    // nullptr both for an unknown number and for a control that holds no list model.
    Control *c = control(feq);
    return c ? c->list.get() : nullptr;
}

void Window::setStatus(int zone, std::string text)
{
    if (zone < 1)
        return;
    // Zones count from 1, and the bar's texts grow to fit: zone 4 on a two-zone window makes four,
    // with the text at index 3 and zone 3 empty.
    if (std::size_t(zone) > status_.size())
        status_.resize(std::size_t(zone));
    status_[std::size_t(zone - 1)] = std::move(text);
    notifyChanged(0, Prop::StatusText);
}

int Window::takeKey()
{
    // Cleared as it is read, so one key press is answered once and the next call gives 0 until
    // another is set.
    const int k = pendingKey_;
    pendingKey_ = 0;
    return k;
}

} // namespace tevo
