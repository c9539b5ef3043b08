// ViewManager: a procedure's view over one primary file (with the files
// joined to it) in one of several sort orders, each with its key or order
// text, its range, its filter and its step class; full passes (Reset and
// Next) for processes, and keyset pages, locating and positions for lists.
//
// The view reads into the files' driver records; every row taken is copied
// into the procedures' buffers of the primary and joined files before
// ValidateRecord sees it. Invariants:
//   - orders are numbered from 1 in the order added; the current order's
//     key (or order text), range and filter are what the view applies, from
//     the last Reset or SetSort on (SetViewFilter's text in place of the
//     order's own filter while one is set);
//   - a range's values are fixed at Reset (the order's terms before the
//     ranged field take the primary buffer's values then, the field its
//     limit or its own value) and stay fixed for every later read, page and
//     locate until the next Reset, whatever the buffer holds meanwhile;
//   - every read is a keyset read from a position (the order's values and
//     the row's rowid): a page costs the same whatever the size of the
//     file, and nothing counts the rows but RecordCount;
//   - results are Level::Benign (a row), Level::Notify (no further row, or
//     ValidateRecord ended the pass) and Level::Fatal (the read failed, and
//     the failure was reported through the primary file's error manager);
//   - ValidateRecord answers 0 to take the row, 1 to end the pass, any
//     other value to skip the row and read on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/filemanager.h"
#include "framework/relationmanager.h"
#include "framework/step.h"
#include "runtime/values/bind.h"
#include "runtime/values/value.h"
#include "storage/view.h"

namespace tevo {

class LocatorClass;

// A file joined to the view: its key equals the fields named in `from`
// (fields of the primary or of a file joined before), component by
// component. An outer join clears the file's buffer when there is no match;
// an inner one drops the row.
struct ViewJoin {
    FileManager *file = nullptr;
    int key = 0;
    std::vector<std::string> from;
    bool inner = false;
};

// The declaration of a view: the primary file and its joins.
struct ViewDef {
    FileManager *primary = nullptr;
    std::vector<ViewJoin> joins;
};

// Where a row stands in the view: its primary record as read and its
// rowid. Valid across writes: reading from it goes on after (or before) the
// place it had, even when the row itself is gone.
struct ViewPosition {
    std::int64_t rowid = 0;
    std::vector<std::uint8_t> record;
    bool valid() const { return rowid != 0; }
    bool operator==(const ViewPosition &) const = default;
};

class ViewManager {
public:
    static constexpr int kNoKey = -1;   // record order

    ViewManager();
    virtual ~ViewManager();
    ViewManager(const ViewManager &) = delete;
    ViewManager &operator=(const ViewManager &) = delete;

    // The view and the primary file's relation manager (may be null).
    void Init(const ViewDef &view, RelationManager *relate);
    virtual void Kill();

    // --- sort orders: each answers the order's number (from 1); the step
    // measures the order's first term after its range (nullptr: none).
    int AddSortOrder(StepClass *step, int key);
    int AddSortOrder(int key = kNoKey) { return AddSortOrder(nullptr, key); }
    // A new order that reads the rows order `like` reads: its range and its
    // filter, ordered by the expressions SetOrder and AppendOrder give it
    // (RangeOrder(like) first, so the range's terms lead); its number.
    int AddSortOrderLike(int like);
    // The order expressions of the terms of `like`'s range: its key's parts
    // up to its range's field ("TRN:SOURCE,UPPER(TRN:SIDE)"); "" without a
    // range.
    std::string RangeOrder(int like) const;
    // On the current order: the terms before `field` keep the values the
    // primary buffer holds at Reset, and `field` its own value there...
    void AddRange(std::string_view field);
    // ...or `limit`.
    void AddRange(std::string_view field, const Value &limit);
    // ...or lies between `low` and `high` (either may be open: nullopt),
    // compared as the order compares the term; the bounds are fixed here,
    // so a caller hands the values of its run. Rows outside are never
    // read, and the step measures the rows inside.
    void AddRange(std::string_view field, std::optional<Value> low, std::optional<Value> high);
    void SetFilter(std::string_view expression);
    // Order expressions ("UPPER(PRE:NAME),-PRE:DATE") that replace the
    // current order's key order, or follow it; empty drops them.
    void SetOrder(std::string_view order);
    void AppendOrder(std::string_view order);
    void AddLocator(LocatorClass *locator);
    LocatorClass *Locator(int order = 0) const;

    // Makes `order` current and Resets; answers 1 when it did (a change of
    // order or force), 0 when nothing had to change.
    int SetSort(int order, bool force = false);
    // Re-applies the current order (lists pick the order of their tab).
    virtual int ResetSort(bool force);
    int CurrentOrder() const { return current_; }
    int Orders() const { return int(orders_.size()); }

    // Pass the current order's settings to the view (each a result level).
    int ApplyOrder();
    int ApplyRange();
    int ApplyFilter();

    // --- a full pass: Reset to the first row, then Next until it answers
    // other than Benign.
    virtual int Reset();
    virtual int Next();
    virtual int ValidateRecord() { return 0; }

    // Clears the primary record (primed as a new one) and gives each term of
    // the current order's range its range value.
    int PrimeRecord(bool suppressClear = false);

    // Runs at the start of every Reset, before the current order's settings
    // go to the view: an owner narrows the filter there (SetViewFilter).
    void OnReset(std::function<void()> hook) { onReset_ = std::move(hook); }
    // The filter the view applies in place of the current order's own until
    // cleared (nullopt), taken at the next Reset; the order's own filter
    // (FilterText) stays as set.
    void SetViewFilter(std::optional<std::string> filter) { viewFilter_ = std::move(filter); }

    // Rows within range, joins and filter; -1 after a reported failure.
    std::int64_t RecordCount();
    std::string FilterText() const;
    // The filter the view applies: SetViewFilter's, else the order's own.
    std::string AppliedFilterText() const { return viewFilter_ ? *viewFilter_ : FilterText(); }
    std::string OrderText() const;
    // The names filters may use beside the view's fields.
    Bindings &Names() { return names_; }

    // --- paging for lists. A taker sees each row taken with the buffers
    // filled and answers false to stop.
    using RowTaker = std::function<bool()>;
    // Up to `rows` rows from `from` (nullptr: from the first row, or the
    // last one backward), after it (before it backward) unless `inclusive`.
    // Benign when `rows` rows were taken (or the taker stopped), Notify at
    // the end of the view, Fatal after a reported failure.
    int ReadPage(const ViewPosition *from, bool backward, int rows, const RowTaker &take,
                 bool inclusive = false);
    // The first row at or after `value` in `field` (a term of the current
    // order, after the range's terms), its position in `found`. Notify when
    // there is none.
    int Locate(std::string_view field, const Value &value, ViewPosition &found);
    // The position of the row taken last.
    const ViewPosition &Position() const { return position_; }
    // The current row's place by the order's step class (0..100), or -1
    // when the order has none.
    int StepPosition();

    // A field's text in the procedure's buffer (primary or joined file).
    std::string FieldText(std::string_view label) const;
    // Whether that field holds a number.
    bool NumberField(std::string_view label) const;

    // Rows read since Reset (taken or skipped by ValidateRecord).
    std::int64_t RowsRead() const { return rowsRead_; }

    RelationManager *Relate() const { return relate_; }
    FileManager *Primary() const { return def_.primary; }

protected:
    struct SortOrder {
        int key = kNoKey;
        StepClass *step = nullptr;
        std::string stepField;     // "" = the first term after the range
        std::string rangeField;
        std::optional<Value> rangeLimit;
        bool rangeBetween = false;   // `rangeField` between the bounds below
        std::optional<Value> rangeLow, rangeHigh;
        std::string filter;
        std::string order;         // replaces the key order
        std::string appended;      // follows it
        LocatorClass *locator = nullptr;
    };

    SortOrder &order();
    // The step class and field an order added without a step takes.
    StepClass *defaultStep_ = nullptr;
    std::string defaultStepField_;
    // A field of the primary or a joined file, in the procedure's buffer.
    FieldRef FieldOf(std::string_view label) const;
    // Reports a failed read through the primary's error manager; Fatal.
    int reportFailure(const Status &s);
    // The first term of the current order after its range; "" when none.
    std::string stepField();

private:
    int ensureView();
    void takeRow();
    // The fixed range values into the driver's primary record.
    void putRangeValues(std::uint8_t *record) const;
    int fixRange();
    int setLimits();
    const std::string &appliedFilter();
    // `stated`: the reader wants `rows` rows and no more read ahead (a page,
    // a locate); a pass (Next) lets the view read on in its batches.
    int readRows(bool backward, int rows, const RowTaker &take, std::int64_t skipRowid, bool stated = true);
    RecordFile *driverOf(FileManager *m) const;

    ViewDef def_;
    RelationManager *relate_ = nullptr;
    std::unique_ptr<View> view_;
    std::vector<SortOrder> orders_;
    int current_ = 0;   // index + 1; 0 before the first order
    Bindings names_;
    std::vector<std::pair<std::string, Value>> rangeValues_;   // fixed at Reset
    std::function<void()> onReset_;
    std::optional<std::string> viewFilter_;
    ViewPosition position_;
    bool ended_ = false;
    std::int64_t rowsRead_ = 0;
};

} // namespace tevo
