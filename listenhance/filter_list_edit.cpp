// The query editor's editing: construction, the operator lists of the
// dialect, the rows added, changed, deleted and dropped in place, the
// events it registers, IFilter's filter text and columns, and the three
// drop-list editors.
//
// Invariants: COLOPEQREF and COLOPEEXQREF point at this object's operator
// lists from construction on; ISNEW is 1 after construction; adding rows
// ends with the query terminated (a row cancelled gives the row before it
// back its end); a change the user cancels leaves every row as it was, and
// only a row that was the last hands its end on when it is deleted.
#include "listenhance/filter_list.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "framework/requests.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

constexpr int kEditKey = key::F1 + 1;   // F2
constexpr std::string_view kEqualTemplate = "[COL] = [VAL]";
constexpr std::string_view kDropOperator = "Equal";
constexpr std::size_t kDropLength = 128;
// How a dropped date or time reads in the SQL dialect.
constexpr std::string_view kDropDatePicture = "@d17";
constexpr std::string_view kDropTimePicture = "@t4";

// The end of a query continued by another row: "DONE" becomes "AND" and
// "...) DONE" becomes "...) AND"; any other connector stays.
std::string continued(std::string_view connection)
{
    const std::string c(CLIP(connection));
    if (c == "DONE")
        return "AND";
    if (c == "...) DONE")
        return "...) AND";
    return c;
}

void eraseFirst(std::string &text, std::string_view what)
{
    if (const std::size_t at = what.empty() ? std::string::npos : text.find(what); at != std::string::npos)
        text.erase(at, what.size());
}

} // namespace

cFilterList::cFilterList()
    : EIP(std::make_unique<QEIPManager>()), COLEDITCLASS(std::make_unique<TColEditClass>()),
      COLOPECLASS(std::make_unique<TColOpeClass>()), COLVALUECLASS(std::make_unique<EditEntryClass>()),
      CONEDITCLASS(std::make_unique<TConnEditClass>()), FPAIRS(std::make_unique<FieldPairsClass>())
{
    COLOPEQREF = &COLOPEQ;
    COLOPEEXQREF = &COLOPEEXQ;
    EQ = &EIP->EQ();
    COLEDITCLASS->COLQ = &COLQ;
    COLOPECLASS->COLOPEQ = &COLOPEQ;
    CONEDITCLASS->CONNOPEQ = &CONNECTOPEQ;
    ISNEW = 1;
}

cFilterList::~cFilterList()
{
    unregisterEvents();
    // The manager lets go of its editors before they go; the class frees them.
    EIP->ClearColumns();
    FPAIRS->Kill();
}

void cFilterList::Reset()
{
    cFilterBase::Reset();
    COLEDITVAR = "";
    COLOPEVAR = "";
    COLVALUEVAR = "";
    CURRENTQUERY = "";
    CONEDITVAR = "DONE";
}

void cFilterList::Init(int listctrl, Window &w)
{
    LISTCTRL = listctrl;
    W = &w;
    FPAIRS->Init();
    String<25> *const vars[] = {&COLEDITVAR, &COLOPEVAR, nullptr, &CONEDITVAR};
    for (int i = 0; i < 4; ++i) {
        const FieldRef row = fieldAt(FILTERQ.layout(), &FILTERQ.buffer(), i);
        FPAIRS->AddPair(row, vars[i] ? FPAIRS->Describe(*vars[i]) : FPAIRS->Describe(COLVALUEVAR));
    }
    EIP->Init(w, listctrl, FILTERQ, *FPAIRS);
    EditClass *const editors[] = {COLEDITCLASS.get(), COLOPECLASS.get(), COLVALUECLASS.get(), CONEDITCLASS.get()};
    for (int column = 1; column <= 4; ++column)
        EIP->AddControl(editors[column - 1], column, false);
    FillConnectOpe();
    FillColOpe(USESQL == 1 ? sqlOperators() : filterOperators());
    FillColOpeEx(USESQL == 1 ? sqlOperatorsEx() : filterOperatorsEx());
    if (ListModel *list = w.list(listctrl))
        list->setFrom(&FILTERQ);
    w.display(listctrl);
    ASCINDICATOR = "[+]";
    DESCINDICATOR = "[-]";
}

void cFilterList::FillConnectOpe()
{
    for (std::string_view c : queryConnectors()) {
        CONNECTOPEQ.buffer().OPERATOR = c;
        CONNECTOPEQ.add();
    }
}

void cFilterList::FillColOpe(TDefaultOpe table)
{
    loadOperators(COLOPEQ, table);
    DEFAULTOPEONDROP = "";
    for (const DefaultOpeRow &row : decodeDefaultOpe(table, OpeShape::General))
        if (row.templ == kEqualTemplate) {
            DEFAULTOPEONDROP = row.name;
            break;
        }
}

void cFilterList::FillColOpeEx(TDefaultOpe table) { loadOperators(COLOPEEXQ, table); }

void cFilterList::RegisterEvents()
{
    if (!W)
        return;
    unregisterEvents();
    registeredWindow_ = W->id();
    registrations_ = {
        W->registerEvent(event::PreAlertKey, 0, [this] { return int(OnPreAlertKey()); }),
        W->registerEvent(event::AlertKey, LISTCTRL, [this] { return int(OnAlertKey()); }),
        W->registerEvent(event::Drop, LISTCTRL, [this] { return int(OnDrop()); }),
        W->registerEvent(event::Accepted, 0, [this] { return int(OnAccepted()); }),
    };
}

void cFilterList::unregisterEvents()
{
    // The window may have gone first; then nothing of it calls back.
    if (Window *w = registeredWindow_ ? findWindow(registeredWindow_) : nullptr)
        for (int r : registrations_)
            w->unregisterEvent(r);
    registrations_.clear();
    registeredWindow_ = 0;
}

std::uint8_t cFilterList::OnPreAlertKey() { return 0; }

std::uint8_t cFilterList::OnAlertKey()
{
    if (!W || W->field() != LISTCTRL)
        return 0;
    switch (W->keyCode()) {
    case key::MouseLeft2:
    case kEditKey:     // the keyboard's ways into a row, where the owner alerts them
    case key::Enter:
        changeRow();
        break;
    case key::Insert:
        AddFilterRow();
        break;
    case key::Delete:
        deleteRow();
        break;
    default:
        break;
    }
    return 0;
}

void cFilterList::continueLastRow()
{
    if (FILTERQ.records() == 0)
        return;
    FILTERQ.get(FILTERQ.records());
    FILTERQ.buffer().CONNECTION = continued(FILTERQ.buffer().CONNECTION.view());
    FILTERQ.put();
}

void cFilterList::AddFilterRow()
{
    if (!W)
        return;
    for (;;) {
        continueLastRow();
        FILTERQ.buffer() = FilterRow{};
        FILTERQ.buffer().CONNECTION = "DONE";
        COLEDITVAR = "";
        COLOPEVAR = "";
        COLVALUEVAR = "";
        CONEDITVAR = "DONE";
        W->display(LISTCTRL);
        W->pressKey(key::Tab);
        const int answer = EIP->Run(Request::Insert);
        const std::size_t rows = FILTERQ.records();
        if (rows == 0)
            break;
        FILTERQ.get(rows);
        const std::string last(CLIP(FILTERQ.buffer().CONNECTION.view()));
        if (answer == Response::Cancelled) {
            if (!endsQuery(last)) {
                FILTERQ.buffer().CONNECTION = last.find(')') != std::string::npos ? "...) DONE" : "DONE";
                FILTERQ.put();
            }
            break;
        }
        if (endsQuery(last))
            break;
    }
    W->display(LISTCTRL);
}

void cFilterList::changeRow()
{
    if (FILTERQ.records() == 0) {
        AddFilterRow();
        return;
    }
    ListModel *list = W->list(LISTCTRL);
    const int selected = list ? list->selected() : 0;
    if (selected < 1 || !FILTERQ.get(std::size_t(selected)))
        return;
    FPAIRS->AssignLeftToRight();
    // A change the user cancels is no change: no row goes, none is added.
    if (EIP->Run(Request::Change) == Response::Cancelled)
        return;
    SAVED = 0;
    const int edited = list->selected() >= 1 ? list->selected() : selected;
    const std::size_t rows = FILTERQ.records();
    if (!FILTERQ.get(std::size_t(edited)))
        return;
    const bool ends = endsQuery(FILTERQ.buffer().CONNECTION.view());
    if (std::size_t(edited) < rows && ends) {
        while (FILTERQ.records() > std::size_t(edited)) {
            FILTERQ.get(FILTERQ.records());
            FILTERQ.remove();
        }
        list->select(edited);
        W->display(LISTCTRL);
    } else if (std::size_t(edited) == rows && !ends) {
        AddFilterRow();
    }
}

void cFilterList::deleteRow()
{
    ListModel *list = W->list(LISTCTRL);
    const int selected = list ? list->selected() : 0;
    if (selected < 1 || !FILTERQ.get(std::size_t(selected)))
        return;
    const std::string connection(CLIP(FILTERQ.buffer().CONNECTION.view()));
    const bool wasLast = std::size_t(selected) == FILTERQ.records();
    FILTERQ.remove();
    // Only the end of the query moves up: a "DONE" further in was not it.
    if (wasLast && endsQuery(connection) && FILTERQ.records() > 0) {
        FILTERQ.get(FILTERQ.records());
        FILTERQ.buffer().CONNECTION = connection;
        FILTERQ.put();
    }
    SAVED = 0;
    if (FILTERQ.records() > 0)
        list->select(std::min(selected, int(FILTERQ.records())));
    W->display(LISTCTRL);
}

std::uint8_t cFilterList::OnDrop()
{
    if (!W || W->field() != LISTCTRL)
        return 0;
    std::string text = W->event().text.substr(0, kDropLength);
    if (text.empty())
        return 0;
    eraseFirst(text, CLIP(ASCINDICATOR.view()));
    eraseFirst(text, CLIP(DESCINDICATOR.view()));
    const std::size_t semi = text.find(';');
    if (semi == std::string::npos)
        return 0;
    const std::string name(CLIP(std::string_view(text).substr(0, std::min<std::size_t>(semi, 25))));
    const FilterColumn *column = nullptr;
    for (std::size_t i = 1; i <= COLFILTERQ.records() && !column; ++i)
        if (COLFILTERQ.get(i) && CLIP(COLFILTERQ.buffer().COLNAME.view()) == name)
            column = &COLFILTERQ.buffer();
    if (!column)
        return 0;
    std::string value(CLIP(std::string_view(text).substr(semi + 1)));
    if (column->COLDATATYPE == FilterType::Date || column->COLDATATYPE == FilterType::Time)
        value = droppedMoment(value, *column);
    const std::string op = DEFAULTOPEONDROP.str().empty() ? std::string(kDropOperator) : DEFAULTOPEONDROP.str();
    continueLastRow();
    FILTERQ.buffer() = FilterRow{};
    FILTERQ.buffer().COLUMN = column->COLNAME.view();
    FILTERQ.buffer().OPERATOR = op;
    FILTERQ.buffer().VALUE = value;
    FILTERQ.buffer().CONNECTION = "DONE";
    FILTERQ.add();
    SAVED = 0;
    W->display(LISTCTRL);
    return 0;
}

// A dropped date or time as the column shows it: the filter language drops
// the number the runtime keeps; the SQL dialect the text of its short
// date ("@d17") or time ("@t4").
std::string cFilterList::droppedMoment(const std::string &part, const FilterColumn &column) const
{
    const std::string picture(CLIP(column.COLPICTURE.view()));
    if (picture.empty())
        return part;
    try {
        const Value v = USESQL == 1
                            ? DEFORMAT(part, column.COLDATATYPE == FilterType::Date ? kDropDatePicture : kDropTimePicture)
                            : Value(std::stoll(part));
        return std::string(CLIP(FORMAT(v, picture)));
    } catch (const std::exception &) {
        return part;   // a text no picture reads is kept as dropped
    }
}

std::uint8_t cFilterList::OnAccepted()
{
    if (!W)
        return 0;
    const int control = W->field();
    int column = 0;
    if (control != 0 && control == COLUMNOPE)
        column = 2;
    else if (control != 0 && control == VALUEENTRY)
        column = 3;
    else if (control != 0 && control == CONNECTOPE)
        column = 4;
    if (column == 0)
        return 0;
    if (FILTERQ.position() >= 1)
        FILTERQ.put();
    if (EditClass *editor = EIP->Editor(column); editor && editor->FEQ)
        editor->Kill();
    W->display(LISTCTRL);
    W->select(LISTCTRL);
    return 0;
}

std::string cFilterList::Interface::GetFilter()
{
    if (owner_.GenerateFilter() != 1)
        return {};
    return owner_.SQLFILTERSTR;
}

void cFilterList::Interface::AddCol(std::string_view name, std::string_view sqlname, std::int32_t datatype,
                                    std::string_view picture, std::uint8_t casesensitive)
{
    FilterColumn &c = owner_.COLFILTERQ.buffer();
    c.COLNAME = name;
    anyStore(&c.COLNAME_SQL, AnyValue(std::string(sqlname)));
    c.COLDATATYPE = datatype;
    c.COLPICTURE = picture;
    c.CASESENSITIVE = casesensitive;
    owner_.COLFILTERQ.add();
    owner_.COLQ.buffer().COLNAME = name;
    owner_.COLQ.add();
}

// --- the drop-list editors: each offers its queue, scrolls, and leaves Tab
// to the control, so that Tab goes on to the next column by leaving it.

namespace {

void makeDropList(EditDropListClass &editor, Window *w, Queue *items, std::string_view format)
{
    editor.Items = items;
    editor.Format = std::string(format);
    editor.EditDropListClass::CreateControl();
    if (!w || !editor.FEQ)
        return;
    w->setProp(editor.FEQ, Prop::VScroll, 1);
    // Left unchanged by Tab it still counts as left, so Tab always moves on.
    w->setProp(editor.FEQ, Prop::Touched, 1);
}

void trapAllButTab(Window *w, int feq)
{
    if (!w || !feq)
        return;
    std::vector<int> &alerts = w->at(feq).alerts;
    for (const int k : {key::Shift | key::Tab, int(key::Enter), int(key::Esc)})
        if (std::find(alerts.begin(), alerts.end(), k) == alerts.end())
            alerts.push_back(k);
}

} // namespace

TColEditClass::~TColEditClass()
{
    COLQ = nullptr;
    Kill();
}
void TColEditClass::CreateControl() { makeDropList(*this, window_, COLQ, {}); }
void TColEditClass::SetAlerts() { trapAllButTab(window_, FEQ); }

TColOpeClass::~TColOpeClass()
{
    COLOPEQ = nullptr;
    Kill();
}
void TColOpeClass::CreateControl() { makeDropList(*this, window_, COLOPEQ, "100L(2)|M~Operator~@s25@"); }
void TColOpeClass::SetAlerts() { trapAllButTab(window_, FEQ); }

TConnEditClass::~TConnEditClass()
{
    CONNOPEQ = nullptr;
    Kill();
}
void TConnEditClass::CreateControl() { makeDropList(*this, window_, CONNOPEQ, {}); }
void TConnEditClass::SetAlerts() { trapAllButTab(window_, FEQ); }

} // namespace tevo
