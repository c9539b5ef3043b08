// Queue operations: entries held one allocation each, so sorting and
// inserting move pointers, never records.
//
// Invariant: sortedBy_ is only ever an order the entries really keep; every
// change that could break it shortens or drops it. getByKey uses it for a
// binary search, and scans the entries in order otherwise, so both find the
// same (first) matching entry.
#include "runtime/values/queue.h"

#include <algorithm>
#include <cstring>

#include "runtime/values/anyvalue.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// True when `a` is `b` or a beginning of it.
bool isPrefix(const SortOrder &a, const SortOrder &b)
{
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// The first key.size() keys of `sorted`, when they are the fields of `key`
// in the same order (directions do not matter for equality); else empty.
SortOrder searchOrder(const SortOrder &key, const SortOrder &sorted)
{
    if (key.empty() || key.size() > sorted.size())
        return {};
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i].field != sorted[i].field)
            return {};
    }
    return SortOrder(sorted.begin(), sorted.begin() + std::ptrdiff_t(key.size()));
}

} // namespace

void Queue::EntryRelease::operator()(unsigned char *entry) const
{
    for (std::uint32_t at : *anySlots)
        anyRelease(entry + at);
    delete[] entry;
}

RecordLayout queue_detail::checkedLayout(RecordLayout layout, std::size_t structSize)
{
    if (layout.size() != structSize)
        throw std::invalid_argument("layout " + layout.name() + " has " + std::to_string(layout.size())
                                    + " bytes, its struct " + std::to_string(structSize));
    return layout;
}

Queue::Queue(RecordLayout layout) : layout_(std::move(layout)), anySlots_(anySlotOffsets(layout_))
{
    own_ = std::make_unique<unsigned char[]>(std::max<std::size_t>(layout_.size(), 1));
    buf_ = own_.get();
    clearGroup(layout_, buf_, -1);
}

Queue::Queue(RecordLayout layout, void *buffer)
    : layout_(std::move(layout)), buf_(static_cast<unsigned char *>(buffer)), anySlots_(anySlotOffsets(layout_))
{
    if (!buf_)
        throw std::invalid_argument("queue " + layout_.name() + " needs a buffer");
}

Queue::~Queue()
{
    for (std::uint32_t at : anySlots_)
        anyRelease(buf_ + at);
}

void Queue::copyRecord(unsigned char *dst, const unsigned char *src) const
{
    for (std::uint32_t at : anySlots_)
        anyRelease(dst + at);
    std::memcpy(dst, src, layout_.size());
    if (anySlots_.empty())
        return;
    for (std::uint32_t at : anySlots_)
        std::memset(dst + at, 0, sizeof(AnySlot));   // owns nothing until its copy is made
    for (std::uint32_t at : anySlots_) {
        if (const AnyValue *v = anyIn(src + at))
            anyStore(dst + at, *v);
    }
}

Queue::Entry Queue::store() const
{
    const std::size_t size = std::max<std::size_t>(layout_.size(), 1);
    Entry e(anySlots_.empty() ? new unsigned char[size] : new unsigned char[size](), EntryRelease{&anySlots_});
    copyRecord(e.get(), buf_);
    return e;
}

void Queue::load(const Entry &e)
{
    copyRecord(buf_, e.get());
}

void Queue::check(const SortOrder &order) const
{
    for (const SortKey &k : order) {
        if (k.field < 0 || k.field >= layout_.count())
            throw UnknownField("queue " + layout_.name() + " has no field " + std::to_string(k.field + 1));
    }
}

int Queue::compareKey(const SortOrder &key, const unsigned char *a, const unsigned char *b) const
{
    for (const SortKey &k : key) {
        if (int c = compareField(layout_.field(k.field), a, b))
            return k.descending ? -c : c;
    }
    return 0;
}

bool Queue::less(const SortOrder &order, const unsigned char *a, const unsigned char *b) const
{
    return compareKey(order, a, b) < 0;
}

void Queue::insertAt(std::size_t index)
{
    entries_.insert(entries_.begin() + std::ptrdiff_t(index), store());
    pos_ = index + 1;
    current_ = true;
}

void Queue::add()
{
    insertAt(entries_.size());
    sortedBy_.clear();
}

// An entry inserted by `key` into entries kept in an order that starts with
// `key` leaves them in `key` order; inserted into entries in an order that
// `key` starts with, it leaves them in that order (the search only ever
// moves within runs of equal keys); otherwise nothing is known.
void Queue::noteInsertedBy(const SortOrder &key)
{
    if (entries_.size() == 1 || isPrefix(key, sortedBy_))
        sortedBy_ = key;
    else if (!isPrefix(sortedBy_, key))
        sortedBy_.clear();
}

void Queue::add(const SortOrder &key)
{
    check(key);
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), buf_,
                                     [&](const unsigned char *b, const Entry &e) {
                                         return less(key, b, e.get());
                                     });
    insertAt(std::size_t(at - entries_.begin()));
    noteInsertedBy(key);
}

void Queue::add(std::string_view key)
{
    add(order(key));
}

bool Queue::get(std::size_t position)
{
    if (position < 1 || position > entries_.size())
        return false;
    load(entries_[position - 1]);
    pos_ = position;
    current_ = true;
    return true;
}

const void *Queue::entry(std::size_t position) const
{
    if (position < 1 || position > entries_.size())
        return nullptr;
    return entries_[position - 1].get();
}

bool Queue::getByKey(const SortOrder &key)
{
    check(key);
    if (key.empty())
        return false;
    const SortOrder sorted = searchOrder(key, sortedBy_);
    auto at = entries_.end();
    if (!sorted.empty()) {
        at = std::lower_bound(entries_.begin(), entries_.end(), buf_,
                              [&](const Entry &e, const unsigned char *b) {
                                  return less(sorted, e.get(), b);
                              });
        if (at != entries_.end() && compareKey(key, at->get(), buf_) != 0)
            at = entries_.end();
    } else {
        at = std::find_if(entries_.begin(), entries_.end(),
                          [&](const Entry &e) { return compareKey(key, e.get(), buf_) == 0; });
    }
    return at != entries_.end() && get(std::size_t(at - entries_.begin()) + 1);
}

bool Queue::getByKey(std::string_view key)
{
    return getByKey(order(key));
}

bool Queue::put()
{
    if (!current_)
        return false;
    Entry &e = entries_[pos_ - 1];
    if (!sortedBy_.empty() && compareKey(sortedBy_, e.get(), buf_) != 0)
        sortedBy_.clear();
    e = store();
    return true;
}

bool Queue::remove()
{
    if (!current_)
        return false;
    entries_.erase(entries_.begin() + std::ptrdiff_t(pos_ - 1));
    current_ = false;
    return true;
}

void Queue::free()
{
    entries_.clear();
    pos_ = 0;
    current_ = false;
    sortedBy_.clear();
}

void Queue::takeEntries(Queue &from)
{
    if (&from == this)
        return;
    if (from.layout_.size() != layout_.size() || from.anySlots_ != anySlots_)
        throw std::invalid_argument("queue " + layout_.name() + " cannot take the entries of " + from.layout_.name());
    free();
    entries_ = std::move(from.entries_);
    from.free();
    for (Entry &e : entries_)
        e.get_deleter().anySlots = &anySlots_;   // the slots of this queue, equal to those of `from`
    copyRecord(buf_, from.buf_);
}

void Queue::sort(int field, bool descending)
{
    sort(SortOrder{{field, descending}});
}

void Queue::sort(const SortOrder &order)
{
    check(order);
    const unsigned char *cur = current_ ? entries_[pos_ - 1].get() : nullptr;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry &a, const Entry &b) { return less(order, a.get(), b.get()); });
    if (cur) {
        const auto at = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry &e) { return e.get() == cur; });
        pos_ = std::size_t(at - entries_.begin()) + 1;
    }
    sortedBy_ = order;
}

void Queue::sort(std::string_view orderText)
{
    sort(order(orderText));
}

SortOrder Queue::order(std::string_view orderText) const
{
    SortOrder out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = orderText.find(',', from);
        std::string_view part = trimBoth(orderText.substr(from, comma == orderText.npos ? orderText.npos : comma - from));
        SortKey k;
        if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
            k.descending = part.front() == '-';
            part = trimBoth(part.substr(1));
        }
        k.field = part.empty() ? -1 : layout_.find(part);
        if (k.field < 0)
            throw UnknownField("queue " + layout_.name() + " has no field '" + std::string(part)
                               + "' (in \"" + std::string(orderText) + "\")");
        out.push_back(k);
        if (comma == orderText.npos)
            return out;
        from = comma + 1;
    }
}

FieldRef Queue::what(int n, int element)
{
    return fieldAt(layout_, buf_, n - 1, element);
}

std::string Queue::who(int n) const
{
    return n >= 1 && n <= layout_.count() ? layout_.field(n - 1).label : std::string();
}

} // namespace tevo
