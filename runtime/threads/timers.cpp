// The timers of logical threads.
#include "runtime/threads/timers.h"

#include <algorithm>

namespace tevo {

// Keeps timers in an unsorted list and tells, for a time the caller passes in, which are due and
// when the next one falls. Setting first drops the entry of the same thread and owner, so a pair
// has at most one, and only positive periods are stored, which the division in takeDue relies on.
// Taking a due timer moves it on rather than removing it.
void TimerTable::set(int thread, int owner, Millis period, Millis now)
{
    std::erase_if(entries_, [&](const Entry &e) { return e.thread == thread && e.owner == owner; });
    if (period > Millis(0))
        entries_.push_back({thread, owner, period, now + period, ++armings_});
}

Millis TimerTable::period(int thread, int owner) const
{
    for (const Entry &e : entries_)
        if (e.thread == thread && e.owner == owner)
            return e.period;
    return Millis(0);
}

void TimerTable::removeThread(int thread)
{
    std::erase_if(entries_, [&](const Entry &e) { return e.thread == thread; });
}

std::vector<TimerTable::Due> TimerTable::takeDue(Millis now)
{
    // Pointers, so that the entries themselves advance below; entries_ must not grow or shrink
    // meanwhile.
    std::vector<Entry *> due;
    for (Entry &e : entries_)
        if (e.due <= now)
            due.push_back(&e);
    std::sort(due.begin(), due.end(), [](const Entry *a, const Entry *b) {
        return a->due != b->due ? a->due < b->due : a->armed < b->armed;
    });
    std::vector<Due> out;
    for (Entry *e : due) {
        out.push_back({e->thread, e->owner});
        // With period 10, due 100 and now 135, missed is 3 and due becomes 140; at now 100 it is 0
        // and due becomes 110.
        auto missed = (now - e->due) / e->period;
        e->due += e->period * (missed + 1);
    }
    return out;
}

std::optional<Millis> TimerTable::nextDue() const
{
    std::optional<Millis> next;
    for (const Entry &e : entries_)
        if (!next || e.due < *next)
            next = e.due;
    return next;
}

} // namespace tevo
