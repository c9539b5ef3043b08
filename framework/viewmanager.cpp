// ViewManager: sort orders and their settings, full passes, keyset pages,
// locating, and the step position of a row.
#include "framework/viewmanager.h"

#include <cstring>

#include "runtime/dialogs/cursor.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

// Field labels compare without regard to case.
bool sameLabel(std::string_view a, std::string_view b) { return UPPER(a) == UPPER(b); }

} // namespace

ViewManager::ViewManager() = default;
ViewManager::~ViewManager() = default;

// Starts over with no sort orders and no view; ensureView builds the view when it is first needed.
// The reset hook, the default step and an overriding filter are not touched here.
void ViewManager::Init(const ViewDef &view, RelationManager *relate)
{
    def_ = view;
    relate_ = relate;
    view_.reset();
    orders_.clear();
    current_ = 0;
    rangeValues_.clear();
    position_ = {};
    ended_ = false;
}

void ViewManager::Kill()
{
    view_.reset();
    orders_.clear();
    current_ = 0;
    rangeValues_.clear();
    position_ = {};
}

// --- sort orders and their settings

int ViewManager::AddSortOrder(StepClass *step, int key)
{
    // Sort orders are numbered from 1, and the new one becomes the current one, so the range,
    // filter and locator calls that follow apply to it.
    SortOrder o;
    o.key = key;
    o.step = step ? step : defaultStep_;
    // The default step brings its field along. A step given by the caller leaves the field empty,
    // and stepField then derives it from the order.
    if (!step)
        o.stepField = defaultStepField_;
    orders_.push_back(std::move(o));
    current_ = int(orders_.size());
    return current_;
}

// The new order keeps the range and the filter of the order `like`. Its key, order texts, locator
// and step are reset, since they belong to one order alone. A number out of range gives a plain
// order without a key.
int ViewManager::AddSortOrderLike(int like)
{
    if (like < 1 || like > int(orders_.size()))
        return AddSortOrder(kNoKey);
    SortOrder o = orders_[std::size_t(like - 1)];
    o.key = kNoKey;
    o.order.clear();
    o.appended.clear();
    o.locator = nullptr;
    o.step = defaultStep_;
    o.stepField = defaultStepField_;
    orders_.push_back(std::move(o));
    current_ = int(orders_.size());
    return current_;
}

// Gives the leading terms of the order's key, up to and including the range field, as order text.
// For a key on A, B descending and C with the range on B, the answer is "A,-B". It is empty when
// the order has no range field or no valid key.
std::string ViewManager::RangeOrder(int like) const
{
    if (like < 1 || like > int(orders_.size()) || !def_.primary || !def_.primary->File())
        return {};
    const SortOrder &o = orders_[std::size_t(like - 1)];
    const FileDecl &d = *def_.primary->File();
    if (o.rangeField.empty() || o.key < 0 || o.key >= int(d.keys.size()))
        return {};
    const KeyDecl &k = d.keys[std::size_t(o.key)];
    std::string out;
    for (const KeyPart &part : k.parts) {
        const int f = d.layout.find(part.field);
        // UPPER is put only around string fields; other parts of a caseless key stand bare.
        const bool text = f >= 0 && isStringType(d.layout.field(f).type);
        out += (out.empty() ? "" : ",") + std::string(part.descending ? "-" : "") +
               (k.noCase && text ? "UPPER(" + part.field + ")" : part.field);
        if (equalsNoCase(part.field, o.rangeField))
            break;
    }
    return out;
}

// Creates a keyless order when there is none, so the setters below work without a preceding
// AddSortOrder. The reference lasts only until another order is added, because the vector may then
// move its elements.
ViewManager::SortOrder &ViewManager::order()
{
    if (orders_.empty())
        AddSortOrder(kNoKey);
    return orders_[std::size_t(current_ - 1)];
}

// Makes the range one on the field's current value, which fixRange picks up at the next Reset. All
// earlier limits are cleared, and the other two overloads call this first for that reason, so a
// single value and a pair of bounds never stand together.
void ViewManager::AddRange(std::string_view field)
{
    SortOrder &o = order();
    o.rangeField = std::string(field);
    o.rangeLimit.reset();
    o.rangeBetween = false;
    o.rangeLow.reset();
    o.rangeHigh.reset();
}

void ViewManager::AddRange(std::string_view field, const Value &limit)
{
    AddRange(field);
    order().rangeLimit = limit;
}

void ViewManager::AddRange(std::string_view field, std::optional<Value> low, std::optional<Value> high)
{
    AddRange(field);
    SortOrder &o = order();
    o.rangeBetween = true;
    o.rangeLow = std::move(low);
    o.rangeHigh = std::move(high);
}

// This and the next three setters change only the stored settings of the current order; an open
// view follows at the next Reset.
void ViewManager::SetFilter(std::string_view expression) { order().filter = std::string(expression); }
void ViewManager::SetOrder(std::string_view text) { order().order = std::string(trimBoth(text)); }
void ViewManager::AppendOrder(std::string_view text) { order().appended = std::string(trimBoth(text)); }
void ViewManager::AddLocator(LocatorClass *locator) { order().locator = locator; }

// Number 0 means the current order. The answer is null for a number out of range, also when no
// order exists yet.
LocatorClass *ViewManager::Locator(int number) const
{
    const int n = number ? number : current_;
    return n >= 1 && n <= int(orders_.size()) ? orders_[std::size_t(n - 1)].locator : nullptr;
}

// Returns 1 when a reset was started and 0 when nothing was done: for a number out of range, or
// for the order already current without force. The 1 does not tell how the reset ended.
int ViewManager::SetSort(int number, bool force)
{
    if (number < 1 || number > int(orders_.size()) || (number == current_ && !force))
        return 0;
    current_ = number;
    Reset();
    return 1;
}

int ViewManager::ResetSort(bool force) { return SetSort(current_ ? current_ : 1, force); }

std::string ViewManager::FilterText() const
{
    return current_ ? orders_[std::size_t(current_ - 1)].filter : std::string();
}

// Once a view exists its own text is the answer, which also covers an order that came from a key;
// before that there is only the text given to SetOrder.
std::string ViewManager::OrderText() const
{
    if (view_)
        return view_->orderText();
    return current_ ? orders_[std::size_t(current_ - 1)].order : std::string();
}

// --- the view

RecordFile *ViewManager::driverOf(FileManager *m) const
{
    // Null when the manager has no driver or the driver is not an indexed one. ensureView checks
    // this for every file of the view, so the methods that run after it use the pointer without a
    // test.
    return m && m->Driver() ? m->Driver()->indexed() : nullptr;
}

// Throws the error through the primary file's error manager, naming the current order's key. It
// always answers Fatal, so callers can return its result directly. The primary file must be set.
int ViewManager::reportFailure(const Status &s)
{
    FileManager &p = *def_.primary;
    const int key = current_ ? orders_[std::size_t(current_ - 1)].key : kNoKey;
    p.ErrorManager().ThrowFile(ErrorId::ReadFailed, p.ShownName(), p.KeyDescription(key), s);
    return Level::Fatal;
}

// Opens the files and builds the view once; later calls return at once until Init or Kill drops
// it. The apply steps each call it, so they can also be used outside Reset.
int ViewManager::ensureView()
{
    if (view_)
        return Level::Benign;
    if (!def_.primary)
        return Level::Fatal;
    std::vector<FileManager *> files{def_.primary};
    for (const ViewJoin &j : def_.joins)
        files.push_back(j.file);
    for (FileManager *m : files) {
        if (int r = m->UseFile(); r != Level::Benign)
            return r;
        RecordFile *rf = driverOf(m);
        if (!rf)
            return reportFailure({ErrorCode::BadRequest, "a view reads indexed files only: " + m->ShownName()});
        if (!m->IsOpen() || !rf->isOpen())
            return reportFailure(fail(ErrorCode::FileNotOpen, m->ShownName()));
    }
    // Built in a local and moved to view_ only when every join has succeeded, so a failure leaves
    // no half-joined view behind and the next call tries again.
    auto v = std::make_unique<View>(*driverOf(def_.primary));
    for (const ViewJoin &j : def_.joins)
        if (Status s = v->join(*driverOf(j.file), j.key, j.from, j.inner); !s.ok())
            return reportFailure(s);
    view_ = std::move(v);
    return Level::Benign;
}

int ViewManager::ApplyOrder()
{
    if (int r = ensureView(); r != Level::Benign)
        return r;
    const SortOrder &o = order();
    Status s;
    // A text given by SetOrder takes precedence over the key; the key counts only while that text
    // is empty.
    if (o.order.empty() && o.key != kNoKey) {
        s = view_->orderByKey(o.key);
        if (s.ok() && !o.appended.empty()) {
            WaitCursor wait;   // as below
            // The view was first ordered by the key so that orderText can spell the key out as
            // terms, to which the appended ones are added.
            s = view_->order(view_->orderText() + "," + o.appended, o.rangeField, o.rangeBetween);
        }
    } else {
        // The first time an order no key serves is given, its index is made
        // (and again when it comes back after its place was given up): the
        // one long wait a column's sort has, shown as one.
        WaitCursor wait;
        const std::string base = o.order;
        // The comma goes in only between two texts that are both present: "A" and "B" give "A,B",
        // and either one alone stands as it is.
        s = view_->order(base.empty() ? o.appended : o.appended.empty() ? base : base + "," + o.appended,
                         o.rangeField, o.rangeBetween);
    }
    return s.ok() ? Level::Benign : reportFailure(s);
}

int ViewManager::ApplyRange()
{
    if (int r = ensureView(); r != Level::Benign)
        return r;
    const SortOrder &o = order();
    if (o.rangeField.empty())
        return Level::Benign;
    // Three kinds of range: between two bounds, on one given value, or on the value the field
    // holds now.
    if (o.rangeBetween) {
        Status s = view_->range(o.rangeField, o.rangeLow, o.rangeHigh);
        return s.ok() ? Level::Benign : reportFailure(s);
    }
    Status s = o.rangeLimit ? view_->range(o.rangeField, *o.rangeLimit) : view_->range(o.rangeField);
    return s.ok() ? Level::Benign : reportFailure(s);
}

int ViewManager::ApplyFilter()
{
    if (int r = ensureView(); r != Level::Benign)
        return r;
    Status s = view_->filter(appliedFilter(), &names_);
    return s.ok() ? Level::Benign : reportFailure(s);
}

// A filter set for the view as a whole replaces the order's own filter; the two are not combined.
const std::string &ViewManager::appliedFilter() { return viewFilter_ ? *viewFilter_ : order().filter; }

// Searches the primary file first and then the joined files in their order, so the first match
// wins when a label occurs twice. The reference points into the manager's buffer, not the driver's
// record. An unknown label gives an invalid reference.
FieldRef ViewManager::FieldOf(std::string_view label) const
{
    std::vector<FileManager *> files{def_.primary};
    for (const ViewJoin &j : def_.joins)
        files.push_back(j.file);
    for (FileManager *m : files)
        if (m && m->File())
            if (int i = m->File()->layout.find(label); i >= 0)
                return fieldAt(m->File()->layout, m->Buffer(), i);
    return {};
}

std::string ViewManager::FieldText(std::string_view label) const
{
    const FieldRef f = FieldOf(label);
    return f.valid() ? f.text() : std::string();
}

bool ViewManager::NumberField(std::string_view label) const
{
    const FieldRef f = FieldOf(label);
    return f.valid() && isNumericType(f.desc->type);
}

// Collects the leading order terms that the range holds constant. With the order A, B, C and a
// range on B for value 5, they are A with its value in the buffer and B with 5. With bounds on B
// only A is held, as B varies within the range.
int ViewManager::fixRange()
{
    rangeValues_.clear();
    const SortOrder &o = order();
    if (o.rangeField.empty())
        return Level::Benign;
    for (const std::string &f : view_->orderFields()) {
        const bool last = sameLabel(f, o.rangeField);
        if (last && o.rangeBetween)
            break;
        rangeValues_.emplace_back(f, last && o.rangeLimit ? *o.rangeLimit : FieldOf(f).get());
        if (last)
            break;
    }
    return Level::Benign;
}

// Writes the held terms into a record of the primary file. This comes before each positioning of
// the view at an end of the range, since the record may meanwhile hold another row.
void ViewManager::putRangeValues(std::uint8_t *record) const
{
    const RecordLayout &layout = def_.primary->File()->layout;
    for (const auto &[label, value] : rangeValues_)
        fieldAt(layout, record, layout.find(label)).set(value);
}

// Unless a step field was named, it is the first order term the range does not hold constant. With
// A, B, C and only A held, rangeValues_ has one entry and fields[1] is B. When every term is held
// the answer is empty and there is no step position.
std::string ViewManager::stepField()
{
    const SortOrder &o = order();
    if (!o.stepField.empty() || !view_)
        return o.stepField;
    const auto &fields = view_->orderFields();
    return rangeValues_.size() < fields.size() ? fields[rangeValues_.size()] : std::string();
}

int ViewManager::setLimits()
{
    SortOrder &o = order();
    const std::string field = stepField();
    if (!o.step || field.empty())
        return Level::Benign;
    // The first and last rows of the range: the filter is left out, so
    // finding them takes two seeks however few rows it passes.
    RecordFile &rf = *driverOf(def_.primary);
    const RecordLayout &layout = def_.primary->File()->layout;
    const int index = layout.find(field);
    // The edge reads below move the primary file to other rows; the snapshot is put back once both
    // limits are known.
    const FileManager::Snapshot kept = def_.primary->SaveBuffer();
    Value edge[2];
    Status s = view_->filter({}, &names_);
    // Pass 0 reads forward from the start for the first row; pass 1 reads backward from the end
    // for the last one.
    for (int end = 0; end < 2 && s.ok(); ++end) {
        putRangeValues(rf.record());
        s = view_->reset(end == 1);
        // One row at each end: rows read ahead here would be read again by
        // the pass, each a seek into the table.
        view_->readAhead(1);
        if (s.ok())
            s = end == 0 ? view_->next() : view_->previous();
        if (s.ok() && index >= 0)
            edge[end] = fieldAt(layout, rf.record(), index).get();
    }
    // End of file only means an empty range: the loop has stopped, and the limits are set from
    // values left at their default.
    if (!s.ok() && s.code != ErrorCode::EndOfFile)
        return reportFailure(s);
    o.step->SetLimit(edge[0], edge[1]);
    def_.primary->RestoreBuffer(kept);
    // The filter was emptied for the edge reads, so it is put back and the view returns to the
    // start of the range. Without this the next read would go on from the last row, unfiltered.
    if (Status f = view_->filter(appliedFilter(), &names_); !f.ok())
        return reportFailure(f);
    putRangeValues(rf.record());
    s = view_->reset(false);
    return s.ok() ? Level::Benign : reportFailure(s);
}

// Brings the view in line with the current order's settings and places it before the first row.
// The steps depend on their order: the hook runs first so that settings it changes still count,
// and fixRange needs the order fields that ApplyOrder has set up. The first step that fails ends
// the reset with its level.
int ViewManager::Reset()
{
    if (onReset_)
        onReset_();
    for (int (ViewManager::*apply)() : {&ViewManager::ApplyOrder, &ViewManager::ApplyRange, &ViewManager::ApplyFilter})
        if (int r = (this->*apply)(); r != Level::Benign)
            return r;
    fixRange();
    def_.primary->PutToDriver();
    // Comes after PutToDriver, so the held range values have the last word in the driver's record.
    putRangeValues(driverOf(def_.primary)->record());
    if (Status s = view_->reset(false); !s.ok())
        return reportFailure(s);
    ended_ = false;
    position_ = {};
    rowsRead_ = 0;
    return setLimits();
}

// --- reading

void ViewManager::takeRow()
{
    // Hands the row to all managers of the view and keeps a copy of the primary record with its
    // rowid. ReadPage can restart from that copy after the driver has moved on.
    def_.primary->TakeFromDriver();
    for (const ViewJoin &j : def_.joins)
        j.file->TakeFromDriver();
    RecordFile &rf = *driverOf(def_.primary);
    position_.rowid = rf.position();
    position_.record.assign(rf.record(), rf.record() + rf.recordSize());
}

// Answers Benign with a row taken, Notify at the end and Fatal on a failure. Once a call has
// brought no row, later calls answer Notify without reading, until Reset, ReadPage or Locate
// clears ended_.
int ViewManager::Next()
{
    if (!view_)
        if (int r = Reset(); r != Level::Benign)
            return r;
    if (ended_)
        return Level::Notify;
    // A pass reads on: the view reads ahead in its growing batches, not
    // one row per query.
    const int r = readRows(false, 1, [] { return true; }, 0, false);
    ended_ = r != Level::Benign;
    return r;
}

int ViewManager::readRows(bool backward, int rows, const RowTaker &take, std::int64_t skipRowid, bool stated)
{
    // One row more is asked for when the starting row will be skipped: a page of 10 after a known
    // row needs 11.
    if (stated)
        view_->readAhead(skipRowid ? rows + 1 : rows);
    for (int taken = 0; taken < rows;) {
        Status s = backward ? view_->previous() : view_->next();
        if (!s.ok())
            return s.code == ErrorCode::EndOfFile ? Level::Notify : reportFailure(s);
        // The view is placed on the starting row itself, which the caller has already; it counts
        // neither as read nor as taken.
        if (skipRowid && driverOf(def_.primary)->position() == skipRowid)
            continue;
        takeRow();
        ++rowsRead_;
        // Verdict 0 takes the row, 1 ends the pass, and any other value skips just this row.
        // Skipped rows do not count towards `rows`, so a page may read many more rows than it
        // takes.
        const int verdict = ValidateRecord();
        if (verdict == 1)
            return Level::Notify;
        if (verdict != 0)
            continue;
        ++taken;
        // The taker can stop early by answering false. The row it was given still counts, and the
        // result is Benign.
        if (!take())
            break;
    }
    return Level::Benign;
}

// Reads up to `rows` rows in either direction from a saved position, or from the matching end of
// the range when there is none. Pages are found by the record's own values rather than by counting
// rows. Notify means the rows ran out before the page was full.
int ViewManager::ReadPage(const ViewPosition *from, bool backward, int rows, const RowTaker &take, bool inclusive)
{
    if (!view_)
        if (int r = Reset(); r != Level::Benign)
            return r;
    RecordFile &rf = *driverOf(def_.primary);
    Status s;
    if (!from || !from->valid()) {
        putRangeValues(rf.record());
        s = view_->reset(backward);
    } else {
        // The saved record is put back into the driver along with its rowid, since setAt places
        // the view by what the driver's record holds. The smaller of the two sizes bounds the
        // copy.
        std::memcpy(rf.record(), from->record.data(), std::min(from->record.size(), rf.recordSize()));
        rf.adoptRecord(from->rowid);
        s = view_->setAt(-1);
    }
    if (!s.ok())
        return reportFailure(s);
    ended_ = false;
    // The page's rows as they stood at one moment: its batch then stands
    // without asking the database at every row whether another connection
    // committed.
    SnapshotScope snapshot(rf.dataSet());
    return readRows(backward, rows, take, from && !inclusive ? from->rowid : 0);
}

// Finds the first valid row at or after a value in one term of the order. `found` is written only
// when such a row exists; otherwise the answer is Notify, or Fatal after a failure.
int ViewManager::Locate(std::string_view field, const Value &value, ViewPosition &found)
{
    if (!view_)
        if (int r = Reset(); r != Level::Benign)
            return r;
    const auto &fields = view_->orderFields();
    std::size_t at = 0;
    while (at < fields.size() && !sameLabel(fields[at], field))
        ++at;
    // A term the range holds constant cannot be located in, as another value would leave the
    // range. With A, B, C and A held, A is refused and B, at index 1, is accepted.
    if (at == fields.size() || at < rangeValues_.size())
        return reportFailure({ErrorCode::BadRequest, "a locator needs a term of the order after its range: " +
                                                         std::string(field)});
    RecordFile &rf = *driverOf(def_.primary);
    const RecordLayout &layout = def_.primary->File()->layout;
    // The buffer goes in first, so terms between the range and the located one keep their current
    // values: locating in C uses the B of the buffer.
    def_.primary->PutToDriver();
    putRangeValues(rf.record());
    // A value the field cannot take ends the search with Notify before the view is moved.
    if (!fieldAt(layout, rf.record(), layout.find(fields[at])).set(value))
        return Level::Notify;
    // The count covers the terms up to and including the located one: 2 for B in A, B, C.
    if (Status s = view_->setAt(int(at) + 1); !s.ok())
        return reportFailure(s);
    ended_ = false;
    bool taken = false;
    const int r = readRows(false, 1, [&] {
        taken = true;
        found = position_;
        return true;
    }, 0);
    return taken ? Level::Benign : r;
}

// Places the row in the managers' buffers between the limits that setLimits found at the last
// Reset. Without a step or a step field the answer is -1, which no step gives as a position.
int ViewManager::StepPosition()
{
    const SortOrder &o = order();
    const std::string field = stepField();
    if (!o.step || field.empty())
        return -1;
    const FieldRef f = FieldOf(field);
    return f.valid() ? o.step->GetPercentile(f.get()) : -1;
}

int ViewManager::PrimeRecord(bool suppressClear)
{
    if (int r = def_.primary->PrimeRecord(suppressClear); r != Level::Benign)
        return r;
    // Set after the priming, so that the new record gets the range's held values whatever the
    // priming put there. A range between bounds gives no value for its own field, only for the
    // terms before it.
    for (const auto &[label, value] : rangeValues_)
        if (FieldRef f = FieldOf(label); f.valid())
            f.set(value);
    return Level::Benign;
}

// Answers -1 when the view cannot be set up or the count fails, so that 0 always means a view
// without rows.
std::int64_t ViewManager::RecordCount()
{
    if (!view_)
        if (Reset() != Level::Benign)
            return -1;
    std::int64_t n = 0;
    if (Status s = view_->records(n); !s.ok()) {
        reportFailure(s);
        return -1;
    }
    return n;
}

} // namespace tevo
