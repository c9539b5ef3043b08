// Queues: dynamic in-memory lists of entries of one RecordLayout, worked
// through a current-entry buffer.
//
// The buffer is one record of the layout; add() copies it in as a new entry,
// get() copies an entry out into it, put() writes it back. Positions count
// from 1; position() is 0 when no entry has been reached. Entries are only
// ever copied whole between the buffer and the list (Queue::store and
// Queue::load). ANY fields own their values (anyvalue.h): each copy gives
// the copy's slots values of their own, and an entry's values are released
// with it (put over it, remove, free, the queue's end), as are the buffer's
// when the queue ends. A caller's buffer must hold empty ANY slots (zero
// bytes) when it is handed to the queue.
//
// Keys and sort orders are lists of fields with a direction; a sort string
// "N,-K" names them by label (case ignored, prefix optional), '-' before a
// descending one. Fields compare by their type (compareField). Sorting is
// stable, and adding in key order puts an entry after those with equal keys,
// so equal keys keep the order they came in.
//
// Invariants: position() <= records() while there is a current entry. After
// remove() there is none: the position names the entry that followed the
// removed one (one past the last when it was the last), and put() and
// remove() need a new get(), so nothing else is overwritten or deleted by
// mistake. A failed get() leaves the buffer and the position as they were.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/values/fields.h"

namespace tevo {

struct SortKey {
    int field = 0;              // index in the layout
    bool descending = false;
    friend bool operator==(const SortKey &, const SortKey &) = default;
};
using SortOrder = std::vector<SortKey>;

// A sort or key string that names no field of the queue, or is empty; or a
// SortKey whose field the queue does not have.
class UnknownField : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Queue {
public:
    // A queue with a buffer of its own, cleared (blanks and zeros).
    explicit Queue(RecordLayout layout);
    // A queue working through the caller's buffer of layout.size() bytes,
    // which must outlive it.
    Queue(RecordLayout layout, void *buffer);
    Queue(const Queue &) = delete;
    Queue &operator=(const Queue &) = delete;
    ~Queue();

    const RecordLayout &layout() const { return layout_; }
    void *buffer() { return buf_; }
    const void *buffer() const { return buf_; }

    std::size_t records() const { return entries_.size(); }
    std::size_t position() const { return pos_; }

    // Appends the buffer as a new last entry, which becomes current.
    void add();
    // Inserts the buffer after the last entry whose key is not greater
    // (the queue is taken to be in that order); it becomes current.
    void add(const SortOrder &key);
    void add(std::string_view key);
    // The entry at `position` into the buffer; false when out of range.
    bool get(std::size_t position);
    // The first entry whose key fields equal the buffer's; false when none.
    bool getByKey(const SortOrder &key);
    bool getByKey(std::string_view key);
    // The buffer over the current entry; false when there is none.
    bool put();
    // Deletes the current entry; false when there is none.
    bool remove();
    // Deletes every entry; the buffer is kept.
    void free();
    // Takes over the entries of `from`, a queue of the same layout, in place
    // of this queue's own, and a copy of its buffer (ANY values copied), so a
    // read staged in a scratch queue lands whole or not at all. The entries
    // move without a copy; `from` is left without entries. Throws
    // std::invalid_argument for a queue of another shape.
    void takeEntries(Queue &from);
    // The bytes of the entry at `position` (a record of the layout), to be
    // read without disturbing the buffer or the position; nullptr when out
    // of range. Valid until the queue next changes.
    const void *entry(std::size_t position) const;

    void sort(int field, bool descending = false);
    void sort(const SortOrder &order);
    void sort(std::string_view order);
    // "N,-K" as a SortOrder; throws UnknownField naming what it cannot find.
    SortOrder order(std::string_view orderText) const;

    // Field n (from 1, in declaration order, groups counted) of the buffer;
    // invalid past the last field or outside its array.
    FieldRef what(int n, int element = 0);
    // The label of field n, "" past the last.
    std::string who(int n) const;

private:
    // Releases an entry's ANY values with its bytes.
    struct EntryRelease {
        const std::vector<std::uint32_t> *anySlots;
        void operator()(unsigned char *entry) const;
    };
    using Entry = std::unique_ptr<unsigned char[], EntryRelease>;

    void check(const SortOrder &order) const;    // throws UnknownField
    Entry store() const;
    void load(const Entry &e);
    // The bytes of `src` over `dst`, whose ANY values are released; the
    // slots of `dst` then own copies of the values of `src`.
    void copyRecord(unsigned char *dst, const unsigned char *src) const;
    void insertAt(std::size_t index);
    bool less(const SortOrder &order, const unsigned char *a, const unsigned char *b) const;
    int compareKey(const SortOrder &key, const unsigned char *a, const unsigned char *b) const;
    void noteInsertedBy(const SortOrder &key);

    RecordLayout layout_;
    std::unique_ptr<unsigned char[]> own_;
    unsigned char *buf_ = nullptr;
    std::vector<std::uint32_t> anySlots_;   // offsets of every ANY slot; outlives entries_
    std::vector<Entry> entries_;
    std::size_t pos_ = 0;       // 1-based; 0 for none
    bool current_ = false;      // the entry at pos_ is the one last reached
    SortOrder sortedBy_;        // an order the entries are known to keep; empty for none
};

namespace queue_detail {
template <class T>
struct BufferOf {
    T value{};
};
RecordLayout checkedLayout(RecordLayout layout, std::size_t structSize);
} // namespace queue_detail

// A queue over the packed struct T: its buffer is a T, so code writes
// `q.buffer().NAME = "x"; q.add();`. The layout must describe T.
template <class T>
class TypedQueue : private queue_detail::BufferOf<T>, public Queue {
    static_assert(std::is_trivially_copyable_v<T>, "a queue entry must be plain bytes");

public:
    explicit TypedQueue(RecordLayout layout)
        : Queue(queue_detail::checkedLayout(std::move(layout), sizeof(T)), &this->value)
    {
    }
    T &buffer() { return this->value; }
    const T &buffer() const { return this->value; }
};

} // namespace tevo
