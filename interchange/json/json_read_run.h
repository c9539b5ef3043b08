// One read of JSON text into groups and queues: the staging that lets a
// refused read change nothing, and the lookup of fields by their JSON
// names. Shared by the reader's two walks (jsondata_read.cpp over the
// scanners' positions, jsondata_read_events.cpp over the library's tokens).
//
// Invariants: a staged read writes only into copies (a group's bytes, a
// scratch queue per queue, the dynamic strings' texts) until commit(); an
// uncommitted stage releases the ANY values it copied.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace json {

// A copy of a group's bytes to read into, its ANY values copies of their
// own; commit() hands it over to the group, else it is released.
class GroupStage {
public:
    explicit GroupStage(const GroupRef &group)
        : original_(group), base_(group.group < 0 ? 0 : group.layout->field(group.group).offset),
          anys_(anySlotOffsets(*group.layout, group.group))
    {
        bytes_.assign(group.layout->size(), 0);
        std::memcpy(bytes_.data() + base_, group.bytes(), group.size());
        for (std::uint32_t at : anys_) {
            std::memset(mine() + at, 0, sizeof(AnySlot));
            if (const AnyValue *v = anyIn(group.bytes() + at))
                anyStore(mine() + at, *v);
        }
    }
    GroupStage(const GroupStage &) = delete;
    GroupStage &operator=(const GroupStage &) = delete;
    ~GroupStage()
    {
        if (!committed_)
            for (std::uint32_t at : anys_)
                anyRelease(mine() + at);
    }
    GroupRef ref() { return {original_.layout, bytes_.data(), original_.group}; }
    void commit()
    {
        for (std::uint32_t at : anys_)
            anyRelease(original_.bytes() + at);
        std::memcpy(original_.bytes(), mine(), original_.size());
        committed_ = true;
    }

private:
    unsigned char *mine() { return bytes_.data() + base_; }

    GroupRef original_;
    std::uint32_t base_;
    std::vector<std::uint32_t> anys_;
    std::vector<unsigned char> bytes_;
    bool committed_ = false;
};

// A document that is no JSON value refused: the user told once, and the
// thread's last error (64) giving the library's reason and the character
// where it found the fault (`start` the position the text checked began).
inline int refuseDocument(const DocumentCheck &check, std::int32_t start)
{
    MESSAGE(kJsonInvalidMessage);
    return fail(ErrorCode::InvalidJson, {},
                check.reason + " (at character " + std::to_string(std::size_t(start) + check.offset) + ")")
        .number();
}

} // namespace json

// A field of a group level as a read finds it by its JSON name, with what
// the reading of it needs.
struct JSONDataClass::ReadTarget {
    int position;
    std::string name;      // the JSON name as written
    bool first;            // no field before it has the same name
    std::string picture;
    Queue *queue;
    SystemStringClass *string;
    const FieldDesc *desc;
    // One value stored as it stands: no group, array or registration,
    // and no picture but a marker that reads values as they are.
    bool plain;
};
// A group level's fields by their JSON names; made once per read. Names
// are found ignoring case; a text written by this class names the fields
// exactly and in their order, so the field after the last one found is
// tried first, then the names as written, and only then the upper-cased
// ones.
struct JSONDataClass::ReadLevel {
    std::vector<ReadTarget> targets;                       // in position order
    std::unordered_map<std::string, std::size_t> exact, upper;
    std::size_t next = 0;                              // the target expected next
    bool made = false;
};

// One read. Staged, it collects what the registered queues and strings
// receive and hands it over at commit(); on its own (a building block
// called directly) it writes through at once.
struct JSONDataClass::ReadRun {
    explicit ReadRun(bool stagedRead) : staged(stagedRead) {}

    bool staged;
    bool refused = false;
    std::map<Queue *, std::unique_ptr<Queue>> queues;
    std::vector<std::pair<SystemStringClass *, std::string>> strings;
    using Target = ReadTarget;
    using Level = ReadLevel;
    std::map<std::pair<const RecordLayout *, int>, Level> levels;
    const RecordLayout *lastLayout = nullptr;
    int lastGroup = 0;
    Level *lastLevel = nullptr;
    std::string key;     // the name being looked up
    std::string decoded; // a string value decoded
    std::map<const RecordLayout *, std::vector<unsigned char>> blanks;   // a cleared record of each queue

    Level &levelOf(const GroupRef &group)
    {
        if (lastLevel && lastLayout == group.layout && lastGroup == group.group)
            return *lastLevel;
        lastLayout = group.layout;
        lastGroup = group.group;
        lastLevel = &levels[{group.layout, group.group}];
        return *lastLevel;
    }
    // The target named json[name], or nullptr.
    const Target *find(Level &level, std::string_view name)
    {
        if (level.next < level.targets.size() && level.targets[level.next].first
            && level.targets[level.next].name == name)
            return &level.targets[level.next++];
        key.assign(name);
        auto at = level.exact.find(key);
        if (at == level.exact.end()) {
            for (char &c : key)
                c = upperChar(c);
            at = level.upper.find(key);
            if (at == level.upper.end())
                return nullptr;
        }
        level.next = at->second + 1;
        return &level.targets[at->second];
    }
    // A cleared record of the layout, or nothing where the record holds an
    // ANY field (whose values a copy would not release).
    const std::vector<unsigned char> &blankOf(const RecordLayout &layout)
    {
        auto [at, made] = blanks.try_emplace(&layout);
        if (made && anySlotOffsets(layout).empty()) {
            at->second.assign(layout.size(), 0);
            clearGroup(layout, at->second.data(), -1);
        }
        return at->second;
    }
    // Clears a queue's buffer, by a copy of a cleared record where it can.
    void clear(Queue &queue)
    {
        const std::vector<unsigned char> &blank = blankOf(queue.layout());
        if (blank.empty())
            clearGroup(queue.layout(), queue.buffer(), -1);
        else
            std::memcpy(queue.buffer(), blank.data(), blank.size());
    }
    // Clears a group, as GroupRef::clear does, by a copy where it can: a
    // group's members lie at the same offsets in every cleared record.
    void clear(const GroupRef &group)
    {
        const std::vector<unsigned char> &blank = blankOf(*group.layout);
        if (blank.empty() || group.group < 0) {
            group.clear();
            return;
        }
        std::memcpy(group.bytes(), blank.data() + group.layout->field(group.group).offset, group.size());
    }

    Queue *queueFor(Queue *registered)
    {
        if (!staged)
            return registered;
        std::unique_ptr<Queue> &scratch = queues[registered];
        if (!scratch)
            scratch = std::make_unique<Queue>(registered->layout());
        return scratch.get();
    }
    void setString(SystemStringClass *s, std::string text)
    {
        if (staged) {
            strings.emplace_back(s, std::move(text));
            return;
        }
        s->Clean();
        s->SetAppendOnCursor(false);
        s->SetString(text);
    }
    void commit()
    {
        for (auto &[real, scratch] : queues)
            real->takeEntries(*scratch);
        for (auto &[s, text] : strings) {
            s->Clean();
            s->SetAppendOnCursor(false);
            s->SetString(text);
        }
    }
};


} // namespace tevo
