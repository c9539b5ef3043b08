// The small procedure set of the window scenarios: a list over a queue, the
// update form it calls, a pick list the form calls from its lookup button,
// and a frame whose menu starts lists on threads of their own. Each thread
// has its own record buffers and request globals.
#include "scenarios/support/roundtrip_procedures.h"

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"

namespace tevo::scenario {
namespace {

#pragma pack(push, 1)
// Window procedures that call one another as plain functions and pass requests and answers through
// per-thread globals. A caller sets globalRequest just before the call; UpdateItem and SelectTerms
// read it, zero it, and leave 1 (done) or 2 (given up) in globalResponse when they return, with
// the record itself in itemBuffer or termsBuffer. BrowseItems calls UpdateItem, which calls
// SelectTerms, each running its own accept loop on the same thread, while MainFrame starts every
// list on a new one. resolveRecordFields lets the form's "ITM:" names reach the buffers of the
// thread that asks.
struct ItemRec {
    String<8> CODE;
    String<20> NAME;
    // The CODE of a terms row, or 0 when none is chosen; the name shown beside it on the form is
    // not stored here.
    std::uint8_t TERMS = 0;
};
struct TermsRec {
    std::uint8_t CODE = 0;
    String<20> DESCRIPTION;
};
#pragma pack(pop)

const RecordLayout &itemLayout()
{
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    // The fields stand in the order of the list's columns: code, name, terms.
    static const RecordLayout l = layoutOf<ItemRec>("Items", "ITM", {
        field("ITM:CODE", &ItemRec::CODE),
        field("ITM:NAME", &ItemRec::NAME),
        field("ITM:TERMS", &ItemRec::TERMS, "@n3"),
    });
    return l;
}

const RecordLayout &termsLayout()
{
    static const RecordLayout l = layoutOf<TermsRec>("Terms", "TER", {
        field("TER:CODE", &TermsRec::CODE, "@n3"),
        field("TER:DESCRIPTION", &TermsRec::DESCRIPTION),
    });
    return l;
}

// What each thread has of its own: record buffers and the request globals.
ThreadLocal<ItemRec> itemBuffer;
// Carries the chosen row from SelectTerms to UpdateItem. Read it only after a response of 1, as a
// pick list closed without a choice leaves the former contents.
ThreadLocal<TermsRec> termsBuffer;
ThreadLocal<int> globalRequest;
// Read it before the next nested call, which sets it back to 0 on entry.
ThreadLocal<int> globalResponse;

// Row number and code agree here, so the tests can select row 2 and expect code 2, "Net 60"; a row
// put in front would break that.
const TermsRec kTermsFile[] = {{1, String<20>("Net 30")}, {2, String<20>("Net 60")}, {3, String<20>("Cash")}};

using T = ControlType;

// The module and label are what BrowseItems gives windowDef(), and the list's .from is the name it
// gives bindQueue(), so each pair must change together.
const WindowDefRegistration browseItemsDef("tevotest$items01", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Items",
    .at = {0, 0, 240, 160},
    .help = "~BrowseItems",
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .at = {4, 4, 232, 130}, .format = "40L(2)|M~Code~@s8@80L(2)|M~Name~@s20@16R(2)~Terms~R@n3@",
         .from = "Queue:Browse:1", .alerts = {key::Insert}},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Add", .at = {140, 140, 45, 14}},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose", .at = {190, 140, 45, 14}},
    },
});

// The terms code and name are read-only, so a value comes into them only through the lookup
// button, which stays hidden until UpdateItem shows it.
const WindowDefRegistration updateItemDef("tevotest$items02", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Item",
    .at = {0, 0, 200, 100},
    .help = "~UpdateItem",
    .controls = {
        {.type = T::Prompt, .text = "&Code:", .at = {4, 6, 40, 10}},
        {.type = T::Entry, .feq = "?ITM:CODE", .at = {48, 4, 50, 12}, .picture = "@s8", .use = "ITM:CODE", .flags = attr::Required},
        {.type = T::Prompt, .text = "&Name:", .at = {4, 22, 40, 10}},
        {.type = T::Entry, .feq = "?ITM:NAME", .at = {48, 20, 100, 12}, .picture = "@s20", .use = "ITM:NAME"},
        {.type = T::Prompt, .text = "&Terms:", .at = {4, 42, 40, 10}},
        {.type = T::Entry, .feq = "?ITM:TERMS", .at = {48, 40, 20, 12}, .picture = "@n3", .use = "ITM:TERMS", .flags = attr::ReadOnly | attr::Skip},
        {.type = T::Entry, .feq = "?TermsName", .at = {72, 40, 100, 12}, .picture = "@s20", .use = "LOC:TermsName", .flags = attr::ReadOnly},
        {.type = T::Button, .feq = "?LOOKUP", .at = {180, 40, 12, 12}, .flags = attr::Hidden, .icon = "ALTDOWN.ICO"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {100, 80, 45, 14}, .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel", .at = {150, 80, 45, 14}},
    },
});

const WindowDefRegistration selectTermsDef("tevotest$items03", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Terms",
    .at = {20, 20, 160, 110},
    .help = "~SelectTerms",
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .at = {4, 4, 152, 80},
         .format = "20R(2)|M~Code~@n3@80L(2)~Description~@s20@"},
        {.type = T::Button, .feq = "?SELECT:2", .text = "&Select", .at = {60, 90, 45, 14}, .flags = attr::Default},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose", .at = {110, 90, 45, 14}},
    },
});

const WindowDefRegistration frameDef("tevotest$main", {
    .label = "P1$APPFRAME",
    .type = WindowType::Frame,
    .caption = "Test Accounts",
    .at = {0, 0, 480, 300},
    .statusZones = {-1, 80, 120, 45},
    .menu = {
        {.type = T::Menu, .feq = "?FILEMENU", .text = "&File", .children = {
            {.type = T::Item, .feq = "?Exit", .text = "E&xit"},
        }},
        {.type = T::Menu, .feq = "?BROWSEMENU", .text = "&Browse", .children = {
            {.type = T::Item, .feq = "?BrowseItems", .text = "&Items", .msg = "Items and their terms"},
        }},
        {.type = T::Menu, .feq = "?LEDGER", .text = "&Ledger", .children = {
            {.type = T::Menu, .text = "&Reports", .children = {{.type = T::Item, .text = "&Trial Balance"}}},
        }},
    },
});

} // namespace

// One log for all threads, unlike the buffers, so its lines stand in the order the forms were
// answered. It grows until a caller clears it.
std::vector<std::string> &answersLog()
{
    static std::vector<std::string> log;
    return log;
}

// The pick list: request 4 selects; the chosen record is left in the
// thread's terms buffer.
void SelectTerms()
{
    const int request = *globalRequest;
    *globalRequest = 0;
    *globalResponse = 0;
    // Declared before the window that is bound to it, so that it is destroyed after the window.
    TypedQueue<TermsRec> rows(termsLayout());
    for (const TermsRec &t : kTermsFile) {
        rows.buffer() = t;
        rows.add();
    }
    Window w(windowDef("tevotest$items03", "P1$QUICKWINDOW"), "SelectTerms");
    // This list has no .from name in its definition, so the queue is bound by the control's own
    // label.
    w.bindQueue("?BROWSE:1", rows);
    w.open();
    const int list = w.feq("?BROWSE:1");
    // With the bar on the first row, Select pressed at once answers with code 1, "Net 30".
    w.setProp(list, Prop::Selected, 1);
    // Only the button goes: an Accepted from the list itself still chooses a row, whatever the
    // request.
    if (request != 4)
        w.hide(w.feq("?SELECT:2"));
    // Stays 2 on every way out that chooses nothing: the Close button, the end of the accept loop,
    // or no row to fetch.
    int response = 2;
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        if (w.field() == w.feq("?SELECT:2") || w.field() == list) {
            if (w.list(list)->fetchSelected()) {
                *termsBuffer = rows.buffer();
                response = 1;
            }
            break;
        }
        if (w.field() == w.feq("?CLOSE"))
            break;
    }
    *globalResponse = response;
}

// The update form: request 1 inserts (the caller adds the record it leaves
// in the item buffer).
void UpdateItem()
{
    const int request = *globalRequest;
    *globalRequest = 0;
    *globalResponse = 0;
    String<20> termsName;
    Window w(windowDef("tevotest$items02", "P1$QUICKWINDOW"), "UpdateItem");
    // The record resolver knows only record fields, so this local has to be bound by name, and
    // before open().
    w.bindVariable("LOC:TermsName", termsName);
    w.open();
    w.unhide(w.feq("?LOOKUP"));
    // Control 0 stands for the window itself, so this sets its title.
    w.setProp(0, Prop::Text, request == 1 ? "Adding an Item" : "Changing an Item");
    int response = 2;
    while (w.accept()) {
        const Event &e = w.event();
        // Comes once the pass started by acceptAll() has gone through; pressing OK does not by
        // itself make the response 1.
        if (e.code == event::Completed) {
            response = 1;
            break;
        }
        if (e.code != event::Accepted)
            continue;
        if (w.field() == w.feq("?LOOKUP")) {
            // Takes what is typed on the screen into the variables first, or the display() below
            // could put old values over it.
            w.update();
            termsBuffer->DESCRIPTION = termsName.view();
            *globalRequest = 4;
            SelectTerms();
            if (*globalResponse == 1) {
                itemBuffer->TERMS = termsBuffer->CODE;
                termsName = termsBuffer->DESCRIPTION.view();
            } else {
                // A lookup given up also drops an earlier choice: after "Cash" (code 3) the form
                // goes back to 0 and a blank name.
                itemBuffer->TERMS = 0;
                termsName = "";
            }
            w.display();
        } else if (w.field() == w.feq("?OK") && !w.inAcceptAll()) {
            // The inAcceptAll() test above keeps an Accepted that reaches OK during the pass from
            // starting another pass.
            w.acceptAll();
        } else if (w.field() == w.feq("?CANCEL")) {
            break;
        }
    }
    *globalResponse = response;
}

void BrowseItems()
{
    TypedQueue<ItemRec> rows(itemLayout());
    Window w(windowDef("tevotest$items01", "P1$QUICKWINDOW"), "BrowseItems");
    w.bindQueue("Queue:Browse:1", rows);
    w.open();
    const int list = w.feq("?BROWSE:1");
    while (w.accept()) {
        const Event &e = w.event();
        const bool insert = (e.code == event::Accepted && w.field() == w.feq("?INSERT:3"))
                            || (e.code == event::AlertKey && w.field() == list && e.key == key::Insert);
        if (insert) {
            *itemBuffer = ItemRec{};
            *globalRequest = 1;
            // The item buffer has to be blank by now, or the form would open on the last item
            // entered, and the request set, as UpdateItem takes it on entry.
            UpdateItem();
            answersLog().push_back("thread " + std::to_string(THREAD()) + " got " + std::to_string(*globalResponse)
                                   + " for " + itemBuffer->CODE.str());
            if (*globalResponse == 1) {
                rows.buffer() = *itemBuffer;
                rows.add();
                w.display(list);
                // The new row was added last and rows count from 1, so the record count is its
                // number: the first insert selects row 1.
                w.setProp(list, Prop::Selected, int(rows.records()));
            }
        } else if (e.code == event::Accepted && w.field() == w.feq("?CLOSE")) {
            break;
        }
    }
    *globalResponse = 1;
}

void MainFrame()
{
    Window w(windowDef("tevotest$main", "P1$APPFRAME"), "MainFrame");
    w.open();
    // Takes the whole branch with it, "Trial Balance" included; the label then gives 0.
    w.destroy(w.feq("?LEDGER"));   // a ledger this installation does not have
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        // The frame does not wait for the list, so choosing the item twice gives two lists, each
        // with its own buffers.
        if (w.field() == w.feq("?BrowseItems"))
            START(BrowseItems, 25000);
        else if (w.field() == w.feq("?Exit"))
            break;
    }
}

// "ITM:..." and "TER:..." as the current thread's record buffers.
FieldRef resolveRecordFields(std::string_view name)
{
    // The buffer is that of the thread making the call, so the same name gives a different record
    // on another thread.
    if (int i = itemLayout().find(name); i >= 0)
        return fieldAt(itemLayout(), &*itemBuffer, i);
    if (int i = termsLayout().find(name); i >= 0)
        return fieldAt(termsLayout(), &*termsBuffer, i);
    // An empty reference marks a name that belongs to neither record, such as "LOC:TermsName".
    return {};
}

} // namespace tevo::scenario
