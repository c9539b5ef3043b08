// RecordList: a list of the records of one per-thread file in one key's
// order, whatever library it belongs to: a maintenance list with its update
// form (tevoutil's payment terms, bank accounts and users, the neighbouring
// ledgers' setup lists) or a pick list without one (dictionary/pick_list.h).
//
// A list is one table row (RecordListSpec): the procedure and its window's
// module, the file, the key, the field the locator positions by, the
// fields shown in column order, the update form, whether the file opens
// with its related files, a filter, and optionally a locator entry and a
// range. The row queue is derived from the file's own layout
// (listRowLayout): those fields, then MARK and VIEWPOSITION, which the
// list keeps for itself.
//
// The locator is typed into the list (a step locator) or, when the row
// names a locator entry, accepted there. A list of several orders names
// them instead, one a tab of the sheet "?CurrentTab" in tab order, each
// with its key and its locator (entry, option or step) and field; the tab
// in front chooses the order. A range holds the key's terms up to one of
// them to fixed values, which a new record also takes; it applies to every
// order.
//
// Values a row shows that no file stores (a flag spelled out, an amount
// with its sign) are the spec's row values: each is a column of the row
// queue and bound under its name for the list's filter; the procedure sets
// them for each row read in its SetQueueRecord.
//
// Invariants (besides BrowseClass's):
//   - Add, Edit and Delete call the form through the update-form protocol
//     with the record in the thread's buffer; a list without a form, or
//     opened to view (request 6), calls none and its Add, Edit and Delete
//     do nothing;
//   - opened to pick (request 4) it shows the page around the record the
//     caller put into the buffer; Select (or a double click) leaves the
//     highlighted record in the buffer and answers 1, Close answers 2;
//     otherwise Select is hidden and Close answers 1;
//   - the file is open from Init to Kill, and closed by Kill only when Init
//     opened it; the window's place is kept under the procedure's name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/file_ids.h"
#include "dictionary/list_enhancement.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "runtime/values/queue.h"
#include "runtime/values/value.h"

namespace tevo {

enum class LocatorKind : std::uint8_t { Step, Entry, Option };

// One order of a list of several, the tab that shows it.
struct ListOrder {
    KeyId key;
    LocatorKind locator;
    std::string_view field;           // the term the locator positions by
    std::string_view control = {};    // its entry or option ("?JOB:JOBNUMBER"); "" for a step locator
};

// A value each row shows that no file stores.
struct RowValue {
    std::string_view name;            // its column and its bound name ("Completed")
    FieldType type;
    std::uint32_t size;
    std::uint8_t places = 0;
};

struct RecordListSpec {
    std::string_view procedure;
    std::string_view module = {};               // where its window is registered
    FileId file;
    KeyId key;
    std::string_view locatorField;
    std::span<const std::string_view> fields;   // the columns, in order
    ProcedureCall form = nullptr;
    bool openRelated = false;                   // open the files related to `file` too
    std::string_view filter = {};               // an expression over the file's fields; "" lists every record
    std::string_view locatorEntry = {};         // an entry locator's control ("?JOB:JOBNUMBER"); "" steps
    // A list of the records of one value: the key's fields up to `range`
    // hold it (those before `range` as the buffer holds them when the list
    // starts, `range` itself rangeLimit); "" lists the whole key.
    std::string_view range = {};
    Value rangeLimit = {};
    std::span<const ListOrder> orders = {};     // one a tab; none: `key` and the locator above
    std::span<const RowValue> rowValues = {};   // named among `fields` where they show
};

// The row queue of a list of `file`: `fields` as the file declares them
// (or as `values` declare those no file stores), then MARK (a byte) and
// VIEWPOSITION (STRING(1024)).
RecordLayout listRowLayout(FileId file, std::span<const std::string_view> fields,
                           std::span<const RowValue> values = {});

class RecordList : public DefinedWindow {
public:
    // The window registered under the spec's module as a list's.
    RecordList(const RecordListSpec &spec, const LibraryModule &library);
    RecordList(const RecordListSpec &spec, const LibraryModule &library, const WindowDef &definition);

    int Init() override;
    int Kill() override;

    // Sets the row values (rowValue) of the row just read into the files'
    // buffers; the list then copies them into the row queue.
    virtual void SetQueueRecord() {}

    // The window is open and the list not yet finished: a design the
    // procedure names at run time (a heading, a title) is set here, so the
    // list's kept layout belongs to the design shown, never to another.
    virtual void ListOpened() {}

    // The list: its order follows the tab in front, and each row read takes
    // the procedure's row values.
    class List : public BrowseClass {
    public:
        explicit List(RecordList &owner) : owner_(owner) {}
        int ResetSort(bool force) override;
        void SetQueueRecord() override;

    private:
        RecordList &owner_;
    };
    List list{*this};

protected:
    // The row value of that name (one of the spec's), for SetQueueRecord.
    FieldRef rowValue(std::string_view name);
    const RecordListSpec &spec() const { return spec_; }

private:
    void addOrder(KeyId key, LocatorKind kind, std::string_view field, std::string_view control);

    const RecordListSpec &spec_;
    Queue rows_;
    std::vector<FieldDesc> valueDescs_;
    std::vector<char> values_;
    std::vector<std::pair<FieldRef, int>> valueColumns_;   // the value, its field in the row queue
    std::vector<std::unique_ptr<LocatorClass>> locators_;
    int sheet_ = 0;
    ListEnhancement enhancement_;   // after the list: it goes first
};

// The steps every list window takes around its own sort orders, shared by
// RecordList and the lists of other shapes. wireList, with the files open:
// the row queue bound as "Queue:Browse", the list over `file` on control
// "?Browse:1" (with the view's joins, if any), Select ("?Select:2", hidden
// unless picking) and, with a form and not viewing, Add, Edit and Delete
// ("?Insert:3", "?Change:3", "?Delete:3"). finishList, after the sort orders: the row fields, the form
// as procedure 1, the toolbar's target and Help ("?Help"), the list
// enhancement bound over `rows`, the alerts and, opened to pick, the page
// around the record the caller put into the buffer.
void wireList(BrowseClass &list, WindowProcedure &procedure, Window &w, Queue &rows, FileId file, bool withForm,
              std::vector<ViewJoin> joins = {});
void finishList(BrowseClass &list, WindowProcedure &procedure, ToolbarClass &toolbar, Window &w,
                std::span<const std::string_view> fields, ProcedureCall form, Queue &rows,
                ListEnhancement &enhancement);

// The number (from 1) of the tab in front on the sheet `sheet` of `w`; 1
// when none is.
int tabInFront(Window &w, int sheet);

// Runs the list on the calling thread; the answer is left in
// GlobalResponse and returned.
int runRecordList(const RecordListSpec &spec, const LibraryModule &library);

} // namespace tevo
