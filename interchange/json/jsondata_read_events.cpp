// JSONDataClass's reader in one pass over the library's tokens: a document
// checked as it is read, its pairs handed to the same field reader the
// scanners' walk uses (readField), with the positions the scanners would
// have found, so both walks store exactly the same.
//
// Invariants: the pass reads a group's object and a queue's array of
// objects; any shape where the scanners' positions could differ from the
// tokens' (a line break or tab between a colon and its value, an item that
// is no object, a one-field queue, a text around an object named by no
// bracket) is declined, and the caller reads it with the scanners instead.
// It writes only into the run's staging. After a refused value it stores
// nothing more, but goes on checking: a malformed document is told as
// malformed, whatever else it holds.
#include "interchange/json/json_positions.h"
#include "interchange/json/json_read_run.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"

namespace tevo {

using json::isWhite;
using json::Token;

struct JSONDataClass::EventRead final : json::TokenSink {
    EventRead(JSONDataClass &reader, ReadRun &readRun, std::string_view document, std::int32_t first,
              std::int32_t last)
        : self(reader), run(readRun), json(document), text(json::part(document, first, last)), base(first - 1)
    {
    }

    JSONDataClass &self;
    ReadRun &run;
    std::string_view json;   // the whole text, which the positions count in
    std::string_view text;   // the part walked, from json's position base + 1
    std::int32_t base;

    // What the walk reads: a group, or a queue's entries.
    GroupRef top{};
    Queue *queue = nullptr;
    bool objectForm = false;   // a queue's entries are the first member's array

    // An object whose pairs are read into a group, and its depth.
    struct Frame {
        GroupRef group;
        int depth;
        ReadLevel *names;
    };
    std::vector<Frame> frames;   // the outermost first

    int depth = 0;
    int itemsDepth = 0;          // inside the array of a queue's entries, when > 0
    bool awaitingArray = false;  // the first member's value must open the entries
    bool inValue = false;        // passing over an object or array given to a field
    bool done = false;           // nothing more is stored; the text is only checked
    bool refused = false;
    bool declined = false;
    std::size_t cursor = 0;      // just past the last token of the pairs' level
    std::size_t valueBegin = 0;
    std::int32_t nameStart = 0, nameEnd = 0;
    const ReadTarget *target = nullptr;   // the field the pending value goes to
    std::size_t entries = 0;

    bool decline()
    {
        declined = true;
        return false;
    }

    // The name of the key ending at `end` and where its value begins: after
    // the colon and any spaces, as the scanners find it. False for a shape
    // the scanners would see otherwise.
    bool key(std::size_t end)
    {
        std::size_t q = cursor;
        while (q < end && (isWhite(text[q]) || text[q] == ','))
            ++q;
        if (q + 2 > end || text[q] != '"' || text[end - 1] != '"')
            return false;
        nameStart = base + std::int32_t(q) + 2;
        nameEnd = base + std::int32_t(end) - 1;
        std::size_t p = end;
        while (p < text.size() && isWhite(text[p]))
            ++p;
        if (p >= text.size() || text[p] != ':')
            return false;
        ++p;
        while (p < text.size() && text[p] == ' ')
            ++p;
        if (p < text.size() && isWhite(text[p]))
            return false;   // the scanners would take the value from the line break
        valueBegin = p;
        return true;
    }

    // Whether a value of this kind opens where the key said it would.
    bool opensAtValue(Token kind, std::size_t end) const
    {
        if (valueBegin >= end)
            return false;
        const char c = text[valueBegin];
        switch (kind) {
        case Token::StartObject:
            return valueBegin + 1 == end && c == '{';
        case Token::StartArray:
            return valueBegin + 1 == end && c == '[';
        case Token::String:
            return c == '"';
        case Token::Number:
            return c == '-' || (c >= '0' && c <= '9');
        case Token::Literal:
            return c == 't' || c == 'f' || c == 'n';
        default:
            return false;
        }
    }

    void stored(bool ok)
    {
        if (!ok || run.refused) {
            refused = true;
            done = true;
        }
    }

    // The pending value, json[valueBegin..end), through the field reader.
    void store(std::size_t end)
    {
        cursor = end;
        const std::int32_t vs = base + std::int32_t(valueBegin) + 1, ve = base + std::int32_t(end);
        const GroupRef &group = frames.back().group;
        if (nameStart > nameEnd)
            stored(self.readField(run, json, group, nameStart, nameEnd, vs, ve));
        else if (target)
            stored(self.readTarget(run, json, group, *target, vs, ve));
    }

    // A scalar for a field that takes values as they stand: stored as the
    // field reader stores it, from the token the library already decoded.
    void storePlain(Token kind, std::size_t end, std::string_view decoded)
    {
        cursor = end;
        const GroupRef &group = frames.back().group;
        const FieldRef field{target->desc, static_cast<unsigned char *>(group.record) + target->desc->offset,
                             group.layout};
        switch (kind) {
        case Token::String:
            stored(self.storeText(run, field, decoded));
            break;
        case Token::Number:
            stored(self.storeNumber(run, field, decoded));
            break;
        default: {
            const std::string_view literal = text.substr(valueBegin, end - valueBegin);
            stored(self.storeText(run, field, literal == "null" ? std::string() : self.UnescapeString(literal)));
            break;
        }
        }
    }

    // A token inside the object whose pairs are read (`depth` counts it).
    bool pairToken(Token kind, std::size_t end, std::string_view decoded)
    {
        const int level = frames.back().depth;
        if (inValue) {
            if (depth == level && (kind == Token::EndObject || kind == Token::EndArray)) {
                inValue = false;
                store(end);
            }
            return true;
        }
        switch (kind) {
        case Token::Key:
            if (!key(end))
                return decline();
            target = nameStart > nameEnd ? nullptr : run.find(*frames.back().names, json::part(json, nameStart, nameEnd));
            return true;
        case Token::String:
        case Token::Number:
        case Token::Literal:
            if (!opensAtValue(kind, end))
                return decline();
            if (target && target->plain && nameStart <= nameEnd)
                storePlain(kind, end, decoded);
            else
                store(end);
            return true;
        case Token::StartObject:
            if (!opensAtValue(kind, end))
                return decline();
            if (target && nameStart <= nameEnd && target->desc->type == FieldType::Group
                && target->desc->elements() == 1) {
                // A nested group's object: its pairs read in turn, as the
                // field reader reads them, into the group cleared first.
                const GroupRef nested = frames.back().group.nested(target->position);
                run.clear(nested);
                frames.push_back({nested, depth, &self.nameTable(run, nested)});
                cursor = end;
                return true;
            }
            inValue = true;
            return true;
        case Token::StartArray:
            if (!opensAtValue(kind, end))
                return decline();
            inValue = true;
            return true;
        case Token::EndObject:
            frames.pop_back();
            cursor = end;
            if (frames.empty() && queue) {
                queue->add();
                ++entries;
            }
            return true;
        default:
            return decline();
        }
    }

    // A token of a queue's array of entries (`depth` counts it).
    bool itemToken(Token kind, std::size_t end)
    {
        if (kind == Token::EndArray) {
            if (entries == 0)
                run.clear(*queue);   // as the scanners leave the buffer of an empty array
            itemsDepth = 0;
            done = true;             // in the object form, the other members are not read
            return true;
        }
        if (kind != Token::StartObject)
            return decline();
        run.clear(*queue);
        frames.push_back({top, depth, &self.nameTable(run, top)});
        cursor = end;
        return true;
    }

    // The first token: the group's object, or the queue's array or the
    // object whose first member holds it.
    bool topToken(Token kind, std::size_t end)
    {
        if (!queue) {
            if (kind != Token::StartObject)
                return decline();
            top.clear();
            frames.push_back({top, depth, &self.nameTable(run, top)});
            cursor = end;
            return true;
        }
        if (kind == Token::StartArray) {
            itemsDepth = depth;
            return true;
        }
        if (kind != Token::StartObject || !objectForm || end != 1)
            return decline();
        awaitingArray = true;
        cursor = end;
        return true;
    }

    bool token(Token kind, std::size_t end, std::string_view decoded) override
    {
        const int before = depth;
        if (kind == Token::StartObject || kind == Token::StartArray)
            ++depth;
        else if (kind == Token::EndObject || kind == Token::EndArray)
            --depth;
        if (done)
            return true;
        if (!frames.empty())
            return pairToken(kind, end, decoded);
        if (itemsDepth > 0)
            return itemToken(kind, end);
        if (awaitingArray) {
            // The first member's name, then its value, which must be the array.
            if (kind == Token::Key)
                return key(end) || decline();
            if (kind != Token::StartArray || !opensAtValue(kind, end))
                return decline();
            awaitingArray = false;
            itemsDepth = depth;
            return true;
        }
        if (before == 0)
            return topToken(kind, end);
        return decline();
    }

    // Walks the text; the result as JSONDataClass::Walk says.
    Walk walk()
    {
        bool stopped = false;
        const json::DocumentCheck check = json::walkDocument(text, *this, stopped);
        if (declined || stopped)
            return Walk::Declined;
        if (!check.ok) {
            json::refuseDocument(check, base + 1);
            return Walk::Malformed;
        }
        return refused ? Walk::Refused : Walk::Read;
    }
};

JSONDataClass::Walk JSONDataClass::walkGroup(ReadRun &run, std::string_view json, std::int32_t start,
                                             std::int32_t end, const GroupRef &group)
{
    EventRead read(*this, run, json, start, end);
    read.top = group;
    return read.walk();
}

JSONDataClass::Walk JSONDataClass::walkQueue(ReadRun &run, std::string_view json, Queue *queue,
                                             std::int32_t start, std::int32_t end)
{
    const bool whole = start == 0 && end == 0;
    if (queue->layout().count() == 1)
        return Walk::Declined;   // its items are read by their own rules
    if (!whole) {
        // A range is the array itself, bracket to bracket.
        const std::string_view range = json::part(json, start, end);
        if (range.size() < 2 || range.front() != '[' || range.back() != ']')
            return Walk::Declined;
    }
    EventRead read(*this, run, json, whole ? 1 : start, whole ? json::sizeOf(json) : end);
    read.queue = queue;
    read.top = GroupRef{&queue->layout(), queue->buffer(), -1};
    read.objectForm = whole;
    SetLostArrayDataField({});
    queue->free();
    return read.walk();
}

} // namespace tevo
