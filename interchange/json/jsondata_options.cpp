// JSONDataClass's own state: its options, the lists it owns (external
// names, number formatters, hidden fields, the registries) and the measures
// with which the writers pre-size their output.
//
// Lookups in every list ignore letter case and trailing blanks; labels,
// names and the lost-array-data label are kept without trailing blanks and
// cut to 255 characters.
#include "interchange/json/jsondata.h"

#include <algorithm>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Holds one object's options and lists, which decide how a field is named, formatted, hidden or
// tied to a caller's queue or string. The setters that add to a list do nothing between DisposeIt
// and the next Construct, while lookups then simply find nothing. A name is settled in
// GetFieldName: external name first, then prefix removal, then letter case. ClearObject drops
// external names and formatters along with the pairs, so they have to be set after it. The group
// measures draw on the same lists, and their result is an estimate rather than an exact length.
constexpr std::size_t kLabelRoom = 255;

std::string kept(std::string_view label)
{
    return std::string(CLIP(label).substr(0, kLabelRoom));
}

// Serves const and non-const lists alike, so setters can change the entry found. Entries need a
// name member; hidden_ holds plain strings and is searched separately.
template <class List>
auto findIn(List &list, std::string_view label)
{
    // Cut like the stored label, so a 300-character label still meets the 255 characters kept for
    // it.
    const std::string_view wanted = CLIP(label).substr(0, kLabelRoom);
    return std::find_if(list.begin(), list.end(), [&](const auto &e) { return equalsNoCase(e.name, wanted); });
}

constexpr std::string_view kMarkers[] = {"@BOOL", "@NULL", "@STRING", "@JSON"};

// Only a whole match counts: "@bool " is a marker, while a picture that merely begins like one is
// not.
bool isMarker(std::string_view picture)
{
    const std::string p = UPPER(CLIP(picture));
    return std::find(std::begin(kMarkers), std::end(kMarkers), p) != std::end(kMarkers);
}

} // namespace

JSONDataClass::JSONDataClass()
{
    Construct();
}

JSONDataClass::~JSONDataClass()
{
    DisposeIt();
}

void JSONDataClass::Construct()
{
    // Must come before the flag is set, because DisposeIt turns constructed_ off again.
    DisposeIt();
    constructed_ = true;
    escapeStrings_ = true;
    emptyGroupsUnused_ = true;
    clipValues_ = true;
    namesCase_ = 0;
    supportNull_ = removePrefix_ = objectIsArray_ = false;
    objectSize_ = 0;
    SetLostArrayDataField({});
}

// Only the pointers to queues and strings are dropped; the objects stay with the caller. Options
// keep their values until Construct resets them.
void JSONDataClass::DisposeIt()
{
    object_.clear();
    formatters_.clear();
    externalNames_.clear();
    hidden_.clear();
    subQueues_.clear();
    sysStrings_.clear();
    objectSize_ = 0;
    constructed_ = false;
}

void JSONDataClass::SetLostArrayDataField(std::string_view label)
{
    lostArrayDataField_ = kept(label);
    // A blank label therefore switches the feature off; the flag and the label change together.
    lostArrayData_ = !lostArrayDataField_.empty();
}

// Hidden fields, both registries and the other options survive. ErrorToJSON passes through here
// too, so a failure object also costs the caller's external names and formatters.
void JSONDataClass::ClearObject()
{
    SetLostArrayDataField({});
    object_.clear();
    objectSize_ = 0;
    formatters_.clear();
    externalNames_.clear();
    objectIsArray_ = false;
}

void JSONDataClass::ClearObjectArray()
{
    ClearObject();
    // Set after ClearObject, which resets it to false.
    objectIsArray_ = true;
}

// Adds two characters for each separator and, in an object, two more per pair. One pair OK with
// value false gives 2 + 5 + 0 + 2 = 9. With no pairs the result is -2, which ToJSON raises to 0
// before it reserves room.
std::int32_t JSONDataClass::GetJsonObjectSize() const
{
    const std::int32_t n = std::int32_t(object_.size());
    return objectSize_ + 2 * (n - 1) + (objectIsArray_ ? 0 : 2 * n);
}

void JSONDataClass::SetExternalName(std::string_view label, std::string_view externalName)
{
    if (!constructed_)
        return;
    const auto at = findIn(externalNames_, label);
    // A blank external name removes the mapping, and does nothing where there was none.
    const bool blank = CLIP(externalName).empty();
    if (at != externalNames_.end()) {
        if (blank)
            externalNames_.erase(at);
        else
            at->text = std::string(externalName);
    } else if (!blank) {
        externalNames_.push_back({kept(label), std::string(externalName)});
    }
}

// A mapping wins over prefix removal. With removal on, CUS:Name without a mapping gives Name, cut
// at the first colon; otherwise an empty string means that no mapping exists.
std::string JSONDataClass::GetExternalName(std::string_view label) const
{
    const auto at = findIn(externalNames_, label);
    if (at != externalNames_.end())
        return std::string(CLIP(at->text));
    const std::string_view l = CLIP(label);
    if (const std::size_t colon = l.find(':'); removePrefix_ && colon != std::string_view::npos)
        return std::string(l.substr(colon + 1));
    return {};
}

bool JSONDataClass::FindExternalName(std::string_view label) const
{
    return findIn(externalNames_, label) != externalNames_.end();
}

void JSONDataClass::DeleteExternalName(std::string_view label)
{
    if (const auto at = findIn(externalNames_, label); at != externalNames_.end())
        externalNames_.erase(at);
}

void JSONDataClass::DeleteAllExternalNames()
{
    externalNames_.clear();
}

std::string JSONDataClass::GetFieldName(std::string_view label) const
{
    // Tested first because GetExternalName's empty result would otherwise pass for a name. Names
    // found this way are returned without the letter case option being applied.
    if (FindExternalName(label) || (removePrefix_ && CLIP(label).find(':') != std::string_view::npos))
        return GetExternalName(label);
    const std::string_view l = CLIP(label);
    switch (namesCase_) {
    case 1: return UPPER(l);
    case 2: return LOWER(l);
    default: return std::string(l);
    }
}

void JSONDataClass::SetNumberFormatter(std::string_view label, std::string_view picture)
{
    if (!constructed_)
        return;
    // Markers are stored in upper case without trailing blanks because they are later compared
    // exactly, as with "@NULL" in AddString. Other pictures are kept just as given.
    const std::string stored = isMarker(picture) ? UPPER(CLIP(picture)) : std::string(picture);
    // DeleteNumberFormatter relies on this: it passes an empty picture to erase the entry.
    const bool blank = CLIP(stored).empty();
    const auto at = findIn(formatters_, label);
    if (at != formatters_.end()) {
        if (blank)
            formatters_.erase(at);
        else
            at->text = stored;
    } else if (!blank) {
        formatters_.push_back({UPPER(kept(label)), stored});
    }
}

void JSONDataClass::DeleteAllNumberFormatters()
{
    formatters_.clear();
}

bool JSONDataClass::FindNumberFormatter(std::string_view label) const
{
    return findIn(formatters_, label) != formatters_.end();
}

std::string JSONDataClass::GetFormatterPicture(std::string_view label) const
{
    const auto at = findIn(formatters_, label);
    return at == formatters_.end() ? std::string() : at->text;
}

bool JSONDataClass::TryGetFormatterPicture(std::string_view label, std::string &picture) const
{
    // Cleared first, so a caller's old picture does not survive a failed lookup.
    picture.clear();
    const auto at = findIn(formatters_, label);
    if (at == formatters_.end())
        return false;
    picture = at->text;
    return true;
}

void JSONDataClass::HideGroupField(std::string_view label)
{
    // The check keeps a label from being listed twice, so UnhideGroupField need erase only one
    // entry.
    if (constructed_ && !IsHiddenGroupField(label))
        hidden_.push_back(std::string(label));
}

void JSONDataClass::UnhideGroupField(std::string_view label)
{
    const std::string_view wanted = CLIP(label);
    const auto at = std::find_if(hidden_.begin(), hidden_.end(),
                                 [&](const std::string &h) { return equalsNoCase(h, wanted); });
    if (at != hidden_.end())
        hidden_.erase(at);
}

void JSONDataClass::HideAllGroupFields(const GroupRef &group)
{
    for (int p = 1; p <= group.count(); ++p)
        HideGroupField(group.label(p));
}

// The argument has no effect: the whole list is emptied whatever is passed.
void JSONDataClass::UnhideAllGroupFields(std::string_view)
{
    hidden_.clear();
}

bool JSONDataClass::IsHiddenGroupField(std::string_view label) const
{
    const std::string_view wanted = CLIP(label);
    return std::any_of(hidden_.begin(), hidden_.end(), [&](const std::string &h) { return equalsNoCase(h, wanted); });
}

void JSONDataClass::SetIsSubQueue(std::string_view label, Queue *queue)
{
    if (!constructed_)
        return;
    // Registering a label again replaces its pointer. A null pointer stays listed, but IsSubQueue
    // then answers false, just as for an unknown label.
    if (const auto at = findIn(subQueues_, label); at != subQueues_.end())
        at->queue = queue;
    else
        subQueues_.push_back({kept(label), queue});
}

Queue *JSONDataClass::GetSubQueue(std::string_view label) const
{
    const auto at = findIn(subQueues_, label);
    return at == subQueues_.end() ? nullptr : at->queue;
}

void JSONDataClass::ClearSubQueues()
{
    subQueues_.clear();
}

void JSONDataClass::SetIsSysStr(std::string_view label, SystemStringClass *string)
{
    if (!constructed_)
        return;
    // A registered label takes the new object: the old one may be gone.
    if (const auto at = findIn(sysStrings_, label); at != sysStrings_.end())
        at->string = string;
    else
        sysStrings_.push_back({kept(label), string});
}

SystemStringClass *JSONDataClass::GetSysStr(std::string_view label) const
{
    const auto at = findIn(sysStrings_, label);
    return at == sysStrings_.end() ? nullptr : at->string;
}

void JSONDataClass::ClearSysStr()
{
    sysStrings_.clear();
}

std::string JSONDataClass::EscapeString(std::string_view text) const
{
    // With escaping off, the text passes through unchanged except for the clipping of trailing
    // blanks.
    if (!escapeStrings_)
        return std::string(clipValues_ ? CLIP(text) : text);
    return SystemStringClass::Escape(text, clipValues_);
}

std::string JSONDataClass::UnescapeString(std::string_view text) const
{
    return SystemStringClass::Unescape(text, clipValues_);
}

int JSONDataClass::GetStringType(std::string_view text) const
{
    const std::string_view t = CLIP(text);
    return GetValueType(t, 1, std::int32_t(t.size()));
}

std::int32_t JSONDataClass::GetGroupNumberOfFields(const GroupRef &group) const
{
    return group.count() + 1;
}

std::int32_t JSONDataClass::GetGroupSize(const GroupRef &group) const
{
    return groupEstimate(group, false);
}

std::int32_t JSONDataClass::GetGroupMaxSize(const GroupRef &group) const
{
    return groupEstimate(group, true);
}

// With declared set, strings count at their declared size, otherwise at their present text. A lone
// 20-character string field written as Name gives 4 + 4 for the name, 20 + 6 for the value and 2
// for the separator: 36.
std::int32_t JSONDataClass::groupEstimate(const GroupRef &group, bool declared) const
{
    // Summed in 64 bits so that large arrays and queues cannot overflow before the cap at the end.
    long long total = 0;
    for (int p = 1; p <= group.count(); ++p) {
        const FieldDesc &d = *group.desc(p);
        const std::int32_t n = std::int32_t(d.elements());
        total += std::int32_t(GetFieldName(d.label).size()) + 4;
        if (n == 1) {
            if (d.type == FieldType::Group) {
                total += groupEstimate(group.nested(p), declared) + (declared ? 0 : 2);
            } else if (isStringType(d.type)) {
                if (declared) {
                    total += d.size + 6;
                } else {
                    const std::string picture = GetFormatterPicture(d.label);
                    const std::string value = group.field(p).text();
                    std::size_t len = value.size();
                    if (!picture.empty() && picture != "@STRING" && picture != "@BOOL" && picture != "@NULL") {
                        // If FORMAT throws, the length of the unformatted text stands, so
                        // measuring goes on.
                        try {
                            len = CLIP(FORMAT(Value(value), picture)).size();
                        } catch (const std::exception &) {
                        }
                    }
                    total += std::int32_t(len) + 6;
                }
            } else if (Queue *q = GetSubQueue(d.label)) {
                // Only non-string fields get here. The record now in the queue's buffer stands for
                // all of them: 50 characters and 3 records give 50 * 3 + 2 = 152. The registered
                // queue must still exist.
                total += groupEstimate(GroupRef{&q->layout(), q->buffer(), -1}, declared)
                             * static_cast<long long>(q->records())
                         + 2;
            } else {
                total += 20;
            }
        } else {
            total += 2;
            if (d.type == FieldType::Group) {
                const std::int32_t one = groupEstimate(group.nested(p, 0), declared);
                total += declared ? one : static_cast<long long>(one) * n + 2LL * n;
            } else if (isStringType(d.type)) {
                for (std::int32_t e = 0; e < n; ++e)
                    total += (declared ? d.size : group.field(p, e).text().size()) + 8;
            } else {
                total += 22LL * n;
            }
        }
        total += 2;
    }
    // A group without positions still gets room for a pair of brackets.
    if (total <= 0)
        return 2;
    return std::int32_t(std::min<long long>(total, 0x7FFFFFFF));
}

// With the option off, no group counts as empty, even when all its fields are blank.
bool JSONDataClass::IsGroupEmpty(std::string_view, const GroupRef &group)
{
    return emptyGroupsUnused_ && groupEmpty(group);
}

// Stops at the first visible value that is not blank or zero, looking at each array element. A
// string holding "0" counts as used, since only numeric fields are compared with zero. A group
// whose fields are all hidden counts as empty.
bool JSONDataClass::groupEmpty(const GroupRef &group) const
{
    const int count = group.count();   // a nested group's members are counted by a walk
    for (int p = 1; p <= count; ++p) {
        const FieldDesc &d = *group.desc(p);
        if (d.type == FieldType::Group || IsHiddenGroupField(d.label))
            continue;
        for (std::uint32_t e = 0; e < d.elements(); ++e) {
            const FieldRef f = group.field(p, int(e));
            if (isNumericType(d.type) ? !f.number().isZero() : !CLIP(f.text()).empty())
                return false;
        }
    }
    return true;
}

} // namespace tevo
