// The query editor's stored queries: the store (InitIni), saving under the
// current or a new name, the "Query Name" window that asks for a name and
// the "Query List" window in which a stored query is loaded or deleted.
//
// Layout in the store, per owner: the section "<APPNAME>_<PROCNAME>_QUERIES"
// lists the names ("ENTRIES" counts every entry ever added, "ENTRY_n" a
// name or empty once deleted; numbers are never reused); the section
// "<APPNAME>_<PROCNAME>_<name>" holds the rows ("Entries", "ENTRY_n": the
// row's four fields joined by INIClass::joinRow).
//
// Invariants: names are compared without regard to case and trailing
// blanks, as the store finds sections, so a name is listed once; a query is
// stored only when every row reads back as written, and a write the store
// refuses is told, never taken as saved.
#include <charconv>
#include <utility>
#include <vector>

#include "listenhance/filter_list.h"
#include "listenhance/filter_windows.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

namespace qw = filter_windows;

constexpr std::string_view kError = "Error!";
constexpr std::string_view kNotTerminated = "Query is not terminated by 'DONE' or '...) DONE'";

#pragma pack(push, 1)
// One row of the list in the "Query List" window. It is packed to one byte so that the struct is
// just its field, with no padding between what the layout describes and what the queue's buffer
// holds.
struct QueryNameItem {
    String<50> NAME;
};
#pragma pack(pop)

// The layout is built from the member pointer on the first call and kept in a static; later calls
// hand out copies of it.
RecordLayout queryNameLayout()
{
    static const RecordLayout layout = layoutOf<QueryNameItem>("QueryNames", "", {field("NAME", &QueryNameItem::NAME)});
    return layout;
}

// A stored number: 0 when missing or not a number.
long storedNumber(std::string_view text)
{
    // Trailing blanks go first because the number must fill the whole text: "12 " gives 12, while
    // "12x", " 12" and a number too large for long all give 0. To the callers 0 means no entries,
    // so a damaged count is handled like a missing one.
    const std::string_view t = CLIP(text);
    long n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

bool sameName(std::string_view a, std::string_view b) { return equalsNoCase(CLIP(a), CLIP(b)); }

// A name the store can hold as a section name and give back as typed.
bool allowedName(std::string_view name)
{
    // The brackets and "=" are the marks a settings file uses for sections and keys. The cast to
    // unsigned char matters: where char is signed, an accented letter is negative and would
    // otherwise count as a control character.
    for (char c : name)
        if (c == '[' || c == ']' || c == '=' || static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    return true;
}

} // namespace

// --- the store

void cFilterList::InitIni(INIClass &store)
{
    // A store given by the caller stays the caller's: only ownIni_ frees anything, and INIMGR is a
    // plain pointer that has to be set again whenever ownIni_ changes.
    ownIni_.reset();
    INIMGR = &store;
    DISPOSEINI = 0;
}

bool cFilterList::InitIni(std::string_view file, std::int32_t kind)
{
    // The store is installed even when Init reports it unusable, so INIMGR is not null afterwards
    // and the result is the caller's only notice. Save tests IsOpen again before it writes.
    auto ini = std::make_unique<INIClass>();
    const bool usable = ini->Init(file, kind, 0);
    ownIni_ = std::move(ini);
    INIMGR = ownIni_.get();
    DISPOSEINI = 1;
    return usable;
}

std::string cFilterList::QueryListSection() const
{
    // Both parts are clipped because trailing blanks would otherwise end up inside the section
    // name: "APP  " and "BROWSE " give "APP_BROWSE_QUERIES".
    return std::string(CLIP(APPNAME.view())) + "_" + std::string(CLIP(PROCNAME.view())) + "_QUERIES";
}

std::string cFilterList::QuerySection(std::string_view name) const
{
    return std::string(CLIP(APPNAME.view())) + "_" + std::string(CLIP(PROCNAME.view())) + "_" + std::string(CLIP(name));
}

// Pairs each listed name with its entry number. The number has to travel along because deleted
// entries leave gaps: with ENTRY_2 emptied, the second name returned may be entry 3, and
// DeleteStored needs the 3.
std::vector<std::pair<int, std::string>> cFilterList::StoredQueries() const
{
    std::vector<std::pair<int, std::string>> names;
    if (!INIMGR)
        return names;
    const std::string list = QueryListSection();
    const long entries = storedNumber(INIMGR->TryFetch(list, "ENTRIES"));
    for (long i = 1; i <= entries; ++i) {
        const std::string name(CLIP(INIMGR->TryFetch(list, "ENTRY_" + std::to_string(i))));
        if (!name.empty())
            names.emplace_back(int(i), name);
    }
    return names;
}

// --- saving

void cFilterList::Save()
{
    // Everything that can be refused is tested before the first write, so a query turned down here
    // leaves the stored one as it was. An empty query writes nothing and only forgets the current
    // name.
    const std::size_t count = FILTERQ.records();
    if (count == 0) {
        CURRENTQUERY.clear();
        return;
    }
    FILTERQ.get(count);
    if (!endsQuery(FILTERQ.buffer().CONNECTION.view())) {
        MESSAGE(kNotTerminated, kError);
        return;
    }
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i <= count; ++i) {
        FILTERQ.get(i);
        const FilterRow &r = FILTERQ.buffer();
        std::vector<std::string> fields{r.COLUMN.str(), r.OPERATOR.str(), r.VALUE.str(), r.CONNECTION.str()};
        for (const std::string &f : fields)
            if (!INIClass::storableField(f)) {
                MESSAGE("Row " + std::to_string(i) + " cannot be stored: \"" + f +
                            "\" holds both \",\" and \"]\" and would not read back as written.",
                        kError);
                return;
            }
        rows.push_back(std::move(fields));
    }
    // Tested before a name is asked for, so the user does not type one that could not be used.
    if (!INIMGR || !INIMGR->IsOpen()) {
        MESSAGE("The query cannot be saved: no settings file is open to keep it in.", kError);
        return;
    }
    // A query that was loaded or saved before keeps its name and is written over. Only a nameless
    // one asks, and a name still empty afterwards means the user gave up, which needs no message.
    if (CLIP(CURRENTQUERY.view()).empty()) {
        AskQueryName();
        if (CLIP(CURRENTQUERY.view()).empty())
            return;
    }
    const std::string name = CURRENTQUERY.str();
    const std::string failed = "The query \"" + name + "\" could not be saved in " + INIMGR->FileName() + ".";
    // The rows first: a name is listed only once its rows are there.
    if (!INIMGR->UpdateQ(QuerySection(name), rows)) {
        MESSAGE(failed, kError);
        return;
    }
    // A name already listed keeps its number, so saving again changes its rows but adds no second
    // entry.
    for (const auto &[entry, listed] : StoredQueries())
        if (sameName(listed, name))
            return;
    const std::string list = QueryListSection();
    // The count is raised before the name is written: with "ENTRIES" at 4, it becomes 5 and then
    // ENTRY_5 gets the name. If the second write fails, entry 5 is merely empty and StoredQueries
    // skips it; the other way round, the name would lie beyond the count and not be found.
    const long next = storedNumber(INIMGR->TryFetch(list, "ENTRIES")) + 1;
    if (!INIMGR->Update(list, "ENTRIES", std::to_string(next)) ||
        !INIMGR->Update(list, "ENTRY_" + std::to_string(next), name))
        MESSAGE(failed, kError);
}

void cFilterList::SaveAs()
{
    if (FILTERQ.records() == 0)
        return;
    // AskQueryName clears CURRENTQUERY, so the old name is kept here and put back on cancel;
    // otherwise the next Save would ask for a name again. As a listed name is refused there,
    // saving under a new name does not replace another listed query.
    const std::string before = CURRENTQUERY.str();
    AskQueryName();
    if (CLIP(CURRENTQUERY.view()).empty()) {
        CURRENTQUERY = before;
        return;
    }
    Save();
}

// Gives its answer through CURRENTQUERY: the accepted name, or empty when the window is closed,
// cancelled or confirmed with a blank entry. A refused name keeps the window open and returns to
// the entry.
void cFilterList::AskQueryName()
{
    std::vector<std::string> names;
    for (auto &[entry, name] : StoredQueries())
        names.push_back(std::move(name));
    String<qw::kNameLength> typed;
    CURRENTQUERY.clear();
    Window w(windowDef(kVantryWindows, qw::kNameLabel), std::string(qw::kNameProcedure));
    w.bindVariable(qw::kNameUse, typed);
    w.open();
    const int entry = w.feq(qw::kNameEntry);
    while (w.accept()) {
        if (w.event().code == event::CloseWindow)
            break;
        if (w.event().code != event::Accepted)
            continue;
        if (w.field() == w.feq(qw::kNameCancel))
            break;
        if (w.field() != w.feq(qw::kNameOk))
            continue;
        // Must come before typed is read, so that the name tested is the one in the entry at the
        // moment of OK.
        w.update();
        const std::string name(trimBoth(typed.view()));
        if (name.empty())
            break;
        if (!allowedName(name)) {
            MESSAGE("A query name cannot hold \"[\", \"]\", \"=\" or a control character.", kError);
            w.select(entry);
            continue;
        }
        bool taken = false;
        for (const std::string &n : names)
            taken = taken || sameName(n, name);
        if (taken) {
            MESSAGE("This Query name already exists!", kError);
            w.select(entry);
            continue;
        }
        CURRENTQUERY = name;
        break;
    }
}

// --- loading and deleting

int cFilterList::Load()
{
    // Row n of the window is stored[n - 1]: shown is filled in the same order and holds only the
    // names, while stored also keeps the entry numbers. Whatever removes a row must remove it from
    // both.
    std::vector<std::pair<int, std::string>> stored = StoredQueries();
    if (stored.empty())
        return 0;
    TypedQueue<QueryNameItem> shown{queryNameLayout()};
    for (const auto &[entry, name] : stored) {
        shown.buffer().NAME = name;
        shown.add();
    }
    Window w(windowDef(kVantryWindows, qw::kListLabel), std::string(qw::kListProcedure));
    w.bindQueue(qw::kListFrom, shown);
    w.open();
    const int list = w.feq(qw::kList);
    w.list(list)->select(1);
    w.display();
    while (w.accept()) {
        const int code = w.event().code;
        if (code == event::CloseWindow)
            break;
        if (code != event::Accepted)
            continue;
        const int row = w.list(list)->selected();
        const int field = w.field();
        if (field == w.feq(qw::kCancel))
            break;
        // Accepting the list itself counts as pressing the select button. The row test guards the
        // index, since 0 means nothing is selected.
        if ((field == list || field == w.feq(qw::kSelect)) && row >= 1) {
            LoadStored(stored[std::size_t(row - 1)].second);
            break;
        }
        if (field != w.feq(qw::kDelete) || row < 1)
            continue;
        if (MESSAGE("Please confirm!", "Ok to delete this query?", MessageIcon::Question, button::YesNo) != button::Yes)
            continue;
        const auto [entry, name] = stored[std::size_t(row - 1)];
        if (!DeleteStored(entry, name)) {
            MESSAGE("The query \"" + name + "\" could not be deleted from " + INIMGR->FileName() + ".", kError);
            continue;
        }
        // Done only after the store agreed. The selection stays at the same place or moves to the
        // new last row: deleting row 2 of 3 selects the former row 3, deleting row 3 of 3 selects
        // row 2. With no rows left it becomes 0 and the delete button is disabled.
        stored.erase(stored.begin() + (row - 1));
        shown.get(std::size_t(row));
        shown.remove();
        w.list(list)->select(std::min(row, int(shown.records())));
        w.enable(w.feq(qw::kDelete), shown.records() > 0);
        w.display();
    }
    return 0;
}

// Replaces the rows in the editor without asking. INIMGR must not be null; Load guarantees it,
// because without a store there are no names to choose from.
void cFilterList::LoadStored(std::string_view name)
{
    FILTERQ.free();
    for (const std::vector<std::string> &fields : INIMGR->FetchQ(QuerySection(name))) {
        FilterRow &r = FILTERQ.buffer();
        // Cleared for each row, so nothing of the previous one remains. A stored row with fewer
        // than four fields leaves the rest empty instead of being dropped.
        r = FilterRow{};
        const std::string_view none;
        r.COLUMN = fields.size() > 0 ? std::string_view(fields[0]) : none;
        r.OPERATOR = fields.size() > 1 ? std::string_view(fields[1]) : none;
        r.VALUE = fields.size() > 2 ? std::string_view(fields[2]) : none;
        r.CONNECTION = fields.size() > 3 ? std::string_view(fields[3]) : none;
        FILTERQ.add();
    }
    CURRENTQUERY = name;
    if (W && LISTCTRL)
        W->display(LISTCTRL);
}

bool cFilterList::DeleteStored(int entry, std::string_view name)
{
    // The name is taken off the list first: if that fails, the rows are untouched and the query
    // can still be loaded. The list's "ENTRIES" stays as it is, which keeps the numbers of the
    // other names valid.
    if (!INIMGR->Update(QueryListSection(), "ENTRY_" + std::to_string(entry), ""))
        return false;
    const std::string section = QuerySection(name);
    const long rows = storedNumber(INIMGR->TryFetch(section, "ENTRIES"));
    if (rows == 0)
        return true;
    bool written = true;
    // Update stands left of && so that it runs for each row even after one has failed; with the
    // operands swapped, the first failure would leave all later rows unwritten.
    for (long i = 1; i <= rows; ++i)
        written = INIMGR->Update(section, "ENTRY_" + std::to_string(i), "") && written;
    return INIMGR->Update(section, "ENTRIES", "") && written;
}

// The text passed to these three is not used: the name comes from CURRENTQUERY or from the
// windows.
void cFilterList::Interface::Save(std::string_view) { owner_.Save(); }
void cFilterList::Interface::SaveAs(std::string_view) { owner_.SaveAs(); }
void cFilterList::Interface::Load(std::string_view) { owner_.Load(); }

} // namespace tevo
