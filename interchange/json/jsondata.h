// JSONDataClass: JSON text to and from groups (records), queues, arrays,
// blobs and files, with an object built pair by pair and a schema printer.
//
// Text in memory (what ToJSON gives, what FromJSON takes) is Latin-1; files
// are UTF-8 (json_text.h converts at that edge). Positions are 1-based and
// inclusive, as the system counts characters; the scanners never read
// outside 1..length and always end.
//
// Invariants:
// - Every entry point that stores (FromJSON, FromJSONFile) checks the whole
//   text, or the range given, as exactly one JSON value before anything is
//   stored; a refused read (malformed text: 64; a value too large for its field: 54) changes
//   nothing: the group, queue, registered sub-queues and dynamic strings
//   receive the result only when the whole read succeeded.
// - Everything written is valid JSON, whatever the record holds (NaN and
//   infinities as null, the one value that does not come back).
// - The registries hold the caller's queues and strings without owning them.
// One object is used by one thread at a time; it takes no lock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/systemstring.h"
#include "interchange/json/json_array.h"
#include "runtime/values/fields.h"
#include "runtime/values/queue.h"
#include "runtime/values/value.h"
#include "storage/errors.h"

namespace tevo {

// The message a malformed document gives.
inline constexpr std::string_view kJsonInvalidMessage = "Json string invalid";

class JSONDataClass {
public:
    JSONDataClass();
    virtual ~JSONDataClass();
    JSONDataClass(const JSONDataClass &) = delete;
    JSONDataClass &operator=(const JSONDataClass &) = delete;

    // Life cycle: the lists made empty and the options at their defaults;
    // DisposeIt drops the lists (a second call is harmless).
    void Construct();
    void Destruct() { DisposeIt(); }
    void DisposeIt();

    // Options. The flag setters store 1 for any nonzero value.
    bool GetEscapeString() const { return escapeStrings_; }
    void SetEscapeString(int on) { escapeStrings_ = on != 0; }
    bool GetClipValues() const { return clipValues_; }
    void SetClipValues(int on) { clipValues_ = on != 0; }
    bool GetEmptyArrayGroupAreNotUsed() const { return emptyGroupsUnused_; }
    void SetEmptyArrayGroupAreNotUsed(int on) { emptyGroupsUnused_ = on != 0; }
    bool GetSupportNullString() const { return supportNull_; }
    void SetSupportNullString(int on) { supportNull_ = on != 0; }
    bool GetRemoveFieldPrefix() const { return removePrefix_; }
    void SetRemoveFieldPrefix(int on) { removePrefix_ = on != 0; }
    int GetNamesCase() const { return namesCase_; }
    void SetNamesCase(int namesCase) { namesCase_ = namesCase >= 0 && namesCase <= 2 ? namesCase : 0; }
    bool GetObjectIsArray() const { return objectIsArray_; }
    bool GetLostArrayData() const { return lostArrayData_; }
    const std::string &GetLostArrayDataField() const { return lostArrayDataField_; }
    void SetLostArrayDataField(std::string_view label);

    // The object being built.
    void ClearObject();
    void ClearObjectArray();
    std::int32_t GetJsonObjectSize() const;

    // Field-name mapping.
    void SetExternalName(std::string_view label, std::string_view externalName);
    std::string GetExternalName(std::string_view label) const;
    bool FindExternalName(std::string_view label) const;
    void DeleteExternalName(std::string_view label);
    void DeleteAllExternalNames();
    std::string GetFieldName(std::string_view label) const;

    // Number formatters and their markers "@BOOL", "@NULL", "@STRING", "@JSON".
    void SetNumberFormatter(std::string_view label, std::string_view picture);
    void DeleteNumberFormatter(std::string_view label) { SetNumberFormatter(label, {}); }
    void DeleteAllNumberFormatters();
    bool FindNumberFormatter(std::string_view label) const;
    std::string GetFormatterPicture(std::string_view label) const;
    bool TryGetFormatterPicture(std::string_view label, std::string &picture) const;

    // Hidden fields.
    void HideGroupField(std::string_view label);
    void UnhideGroupField(std::string_view label);
    void HideAllGroupFields(const GroupRef &group);
    void UnhideAllGroupFields(std::string_view ignored = {});
    bool IsHiddenGroupField(std::string_view label) const;

    // Registries: fields that stand for a caller's queue or dynamic string.
    void SetIsSubQueue(std::string_view label, Queue *queue);
    bool IsSubQueue(std::string_view label) const { return GetSubQueue(label) != nullptr; }
    Queue *GetSubQueue(std::string_view label) const;
    void ClearSubQueues();
    void SetIsSysStr(std::string_view label, SystemStringClass *string);
    bool IsSysStr(std::string_view label) const { return GetSysStr(label) != nullptr; }
    SystemStringClass *GetSysStr(std::string_view label) const;
    void ClearSysStr();

    // Strings and measures.
    std::string EscapeString(std::string_view text) const;
    std::string UnescapeString(std::string_view text) const;
    int GetStringType(std::string_view text) const;
    std::int32_t GetGroupNumberOfFields(const GroupRef &group) const;
    std::int32_t GetGroupSize(const GroupRef &group) const;
    std::int32_t GetGroupMaxSize(const GroupRef &group) const;
    // Whether a group array element counts as unused: every field blank or
    // zero (hidden ones and a nested group's own position passed over).
    virtual bool IsGroupEmpty(std::string_view name, const GroupRef &group);

    // Value kinds of json[start..end] (1-based, inclusive) and their names.
    static int GetValueType(std::string_view json, std::int32_t start, std::int32_t end);
    static std::string GetValueTypeString(int kind);

    // Writing values, groups, queues and arrays. A blank name gives the
    // value's JSON text alone; any other a pair "name": value.
    std::string PairToJSON(std::string_view name, const FieldRef &value, std::string_view picture);
    std::string PairToJSON(std::string_view name, const FieldRef &value);
    std::string PairToJSON(std::string_view name, const Value &value, std::string_view picture);
    std::string PairToJSON(std::string_view name, const Value &value);
    std::string StringToJSON(std::string_view name, std::string_view value);
    std::string NumberToJSON(std::string_view name, const Value &value, std::string_view picture);
    std::string NumberToJSON(std::string_view name, std::int32_t value);
    std::string DecimalToJSON(std::string_view name, const Decimal &value);
    std::string BoolToJSON(std::string_view name, bool value);
    // An array field, given by its first element (all its elements are written), of
    // STRING, of whole numbers, or of BYTE (as true and false).
    std::string StringArrToJSON(const FieldRef &array);
    std::string LongArrToJSON(const FieldRef &array);
    std::string ToJSON(const FieldRef &array);
    // The same of a span of a struct's member, or of the member itself.
    std::string StringArrToJSON(const ArraySpan &array) { return StringArrToJSON(array.field()); }
    std::string LongArrToJSON(const ArraySpan &array) { return LongArrToJSON(array.field()); }
    std::string ToJSON(const ArraySpan &array) { return ToJSON(array.field()); }
    bool GroupToJSON(const GroupRef &group, SystemStringClass &output);
    bool QueueToJSON(std::string_view name, Queue *queue, std::int32_t first, std::int32_t last,
                     SystemStringClass &output);
    std::string ToJSON(const GroupRef &group);
    std::string ToJSON(std::string_view name, Queue *queue, std::int32_t first, std::int32_t last);
    std::string ToJSON(Queue *queue, std::int32_t first, std::int32_t last) { return ToJSON({}, queue, first, last); }
    std::string ToJSON(std::string_view name, Queue *queue) { return ToJSON(name, queue, 0, 0); }
    std::string ToJSON(Queue *queue) { return ToJSON({}, queue, 0, 0); }
    // UTF-8 files replaced whole; 63 for a null group or queue, nothing written.
    int ToJSONFile(std::string_view fileName, const GroupRef &group);
    int ToJSONFile(std::string_view fileName, std::string_view name, Queue *queue);

    // The object builder.
    void AddValue(std::string_view name, std::string_view value);
    void AddString(std::string_view name, std::string_view value);
    void AddString(std::string_view name, SystemStringClass &value);
    void AddNumber(std::string_view name, std::int32_t value);
    void AddNumber(std::string_view name, std::int32_t value, std::string_view picture);
    void AddBool(std::string_view name, bool value);
    void AddBlob(std::string_view name, std::string_view bytes);
    void AddFile(std::string_view name, std::string_view fileName);
    void AddArray(std::string_view name, const FieldRef &array);
    void AddArray(std::string_view name, const ArraySpan &array) { AddArray(name, array.field()); }
    void AddGroup(std::string_view name, const GroupRef &group);
    void AddGroup(const GroupRef &group) { AddGroup({}, group); }
    void AddQueue(std::string_view name, Queue *queue);
    std::string ToJSON() const;
    int ToJSONFile(std::string_view fileName) const;
    std::string FileErrorToJSON(std::optional<std::string_view> message = std::nullopt);
    std::string ErrorToJSON(std::int32_t code, std::string_view errorMessage,
                            std::optional<std::string_view> message = std::nullopt);
    std::string ErrorToJSON(std::optional<std::string_view> message = std::nullopt);

    // Scanners over any text from any start.
    bool TryGetNextPairPositions(std::string_view json, std::int32_t length, std::int32_t &start,
                                 std::int32_t &end, std::int32_t &nameStart, std::int32_t &nameEnd,
                                 std::int32_t &valueStart, std::int32_t &valueEnd);
    bool TryGetNextPairPositions(std::string_view json, std::int32_t &start, std::int32_t &end,
                                 std::int32_t &nameStart, std::int32_t &nameEnd, std::int32_t &valueStart,
                                 std::int32_t &valueEnd);
    bool TryGetNameValuePositions(std::string_view json, std::int32_t &nameStart, std::int32_t &nameEnd,
                                  std::int32_t &valueStart, std::int32_t &valueEnd);
    bool TryGetNameValue(std::string_view json, std::string &name, std::string &value);
    bool TryGetName(std::string_view json, std::string &name);
    bool TryGetValue(std::string_view json, std::string &value);
    bool TryGetNextArrayItemPositions(std::string_view json, std::int32_t &arrayStart, std::int32_t &arrayEnd,
                                      std::int32_t &itemStart, std::int32_t &itemEnd) const;

    // Building blocks of the readers, on the positions given, without the
    // document check or staging; a value that does not fit leaves its field
    // as it was and sets the last error 54.
    void JSONToGroup(std::string_view json, std::int32_t start, std::int32_t end, const GroupRef &group);
    void AssignGroupField(std::string_view json, const GroupRef &group, std::int32_t nameStart,
                          std::int32_t nameEnd, std::int32_t valueStart, std::int32_t valueEnd);
    void AssignGroupFieldIdx(std::string_view json, const GroupRef &group, std::string_view picture,
                             std::int32_t fieldIndex, std::int32_t valueStart, std::int32_t valueEnd);
    void AssignAny(std::string_view json, const FieldRef &target, int kind, std::string_view picture,
                   std::int32_t start, std::int32_t end);
    void AssignAny(std::string_view json, const FieldRef &target, std::string_view picture,
                   std::int32_t start, std::int32_t end);

    // Reading: the whole text (or the range) checked, then stored whole or
    // not at all. A text passed by reference and one passed by value take
    // one form here, as a string_view serves both.
    void FromJSON(std::string_view json, const GroupRef &group);
    void FromJSON(std::string_view json, const GroupRef &group, std::int32_t start, std::int32_t end);
    void FromJSON(std::string_view json, Queue *queue, std::string_view name, std::int32_t start,
                  std::int32_t end);
    void FromJSON(std::string_view json, Queue *queue, std::int32_t start, std::int32_t end);
    void FromJSON(std::string_view json, Queue *queue, std::string_view name) { FromJSON(json, queue, name, 0, 0); }
    void FromJSON(std::string_view json, Queue *queue) { FromJSON(json, queue, {}, 0, 0); }
    // 0 when read and stored; 64 malformed, 54 a value too large, else the
    // file read's code. The group or queue is untouched unless 0.
    int FromJSONFile(std::string_view fileName, const GroupRef &group);
    int FromJSONFile(std::string_view fileName, Queue *queue);

    // The schema: a declaration text of the JSON's shape, lines ended CR LF.
    std::string GetSchema(std::string_view json);
    void ShowSchema(std::string_view json);
    std::string GetSchemaFromJsonFile(std::string_view fileName);
    int ShowSchemaFromJsonFile(std::string_view fileName);
    void GetSchemaPair(std::string_view json, std::int32_t level, SystemStringClass &text, std::int32_t start,
                       std::int32_t end);
    void GetSchemaValue(std::string_view json, std::int32_t level, SystemStringClass &text,
                        std::int32_t nameStart, std::int32_t nameEnd, std::int32_t valueStart,
                        std::int32_t valueEnd);

private:
    struct Pair {
        std::string name;
        std::string value;
    };
    struct Named {
        std::string name;
        std::string text;
    };
    struct QueueReg {
        std::string name;
        Queue *queue;
    };
    struct StringReg {
        std::string name;
        SystemStringClass *string;
    };
    struct ReadRun;   // one read: its staging and its refusal (json_read_run.h)
    struct ReadTarget;   // a field found by its JSON name (json_read_run.h)
    struct ReadLevel;    // a group level's fields by their JSON names (json_read_run.h)
    struct EventRead; // a read over the library's tokens (jsondata_read_events.cpp)
    // What one pass over the library's tokens came to: read (staged, to be
    // committed), refused (54 recorded), malformed (64 recorded and told), or
    // declined, for a shape that only the scanners' walk reads as it should.
    enum class Walk { Read, Refused, Malformed, Declined };
    // What a write needs of one position of a group, found once per write.
    struct FieldPlan {
        std::string prefix;    // "name": 
        std::string picture;   // the label's formatter
        bool hidden = false;
        Queue *queue = nullptr;
        SystemStringClass *string = nullptr;
    };
    class Writing;    // a write in progress: its plans live as long as it does

    // Latin-1 text written over a file as UTF-8, in one checked whole-file
    // write; the file layer's code.
    static int writeFile(std::string_view fileName, std::string_view text);
    std::string pairPrefix(std::string_view name) const;
    std::string withName(std::string_view name, std::string_view valueText) const;
    std::string numberText(const FieldRef &value) const;
    std::string bareOrQuoted(std::string_view text, int kind, bool clipBare);
    void writeGroupArray(const GroupRef &group, int position, const FieldPlan &plan, SystemStringClass &output);
    void writeSimpleArray(const GroupRef &group, int position, const FieldPlan &plan, SystemStringClass &output);
    void writeField(const FieldRef &field, const FieldPlan &plan, SystemStringClass &output);
    const std::vector<FieldPlan> &planOf(const GroupRef &group);
    void addPair(std::string_view name, std::string value);
    std::int32_t groupEstimate(const GroupRef &group, bool declared) const;
    bool groupEmpty(const GroupRef &group) const;

    // The scanners' walk, which may be told not to show the message.
    bool nextPair(std::string_view json, std::int32_t length, std::int32_t &start, std::int32_t &end,
                  std::int32_t &nameStart, std::int32_t &nameEnd, std::int32_t &valueStart,
                  std::int32_t &valueEnd, bool tell);
    // The readers' steps; false when the read is refused. readPairs reads a
    // level's pairs into a group as it stands, readGroup clears it first.
    bool readPairs(ReadRun &run, std::string_view json, std::int32_t start, std::int32_t end,
                   const GroupRef &group);
    bool readGroup(ReadRun &run, std::string_view json, std::int32_t start, std::int32_t end,
                   const GroupRef &group);
    bool readField(ReadRun &run, std::string_view json, const GroupRef &group, std::int32_t nameStart,
                   std::int32_t nameEnd, std::int32_t valueStart, std::int32_t valueEnd);
    bool readTarget(ReadRun &run, std::string_view json, const GroupRef &group, const ReadTarget &target,
                    std::int32_t valueStart, std::int32_t valueEnd);
    // A group level's fields by their JSON names, made once per read.
    ReadLevel &nameTable(ReadRun &run, const GroupRef &group);
    bool readFieldIdx(ReadRun &run, std::string_view json, const GroupRef &group, std::string_view picture,
                      std::int32_t position, std::int32_t valueStart, std::int32_t valueEnd);
    bool readValue(ReadRun &run, std::string_view json, FieldRef target, int kind,
                   std::string_view picture, std::int32_t start, std::int32_t end);
    bool readQueue(ReadRun &run, std::string_view json, Queue *queue, std::int32_t start, std::int32_t end);
    bool readGroupArray(ReadRun &run, std::string_view json, const GroupRef &group, int position,
                        std::int32_t valueStart, std::int32_t valueEnd);
    bool refuse(ReadRun &run, const FieldRef &target, std::string_view value);
    bool storeText(ReadRun &run, FieldRef target, std::string_view text);
    bool storeNumber(ReadRun &run, FieldRef target, std::string_view number);
    bool storeValue(ReadRun &run, FieldRef target, const Value &value);
    Walk walkGroup(ReadRun &run, std::string_view json, std::int32_t start, std::int32_t end,
                   const GroupRef &group);
    Walk walkQueue(ReadRun &run, std::string_view json, Queue *queue, std::int32_t start, std::int32_t end);
    int readGroupDocument(std::string_view json, const GroupRef &group, std::int32_t start, std::int32_t end);
    int readQueueDocument(std::string_view json, Queue *queue, std::int32_t start, std::int32_t end);
    void schemaLabel(std::string_view json, std::int32_t level, SystemStringClass &text,
                     std::int32_t nameStart, std::int32_t nameEnd, std::string &line) const;

    std::vector<Pair> object_;
    std::vector<Named> formatters_, externalNames_;
    std::vector<std::string> hidden_;
    std::vector<QueueReg> subQueues_;
    std::vector<StringReg> sysStrings_;
    bool constructed_ = false;
    bool escapeStrings_ = true;
    bool clipValues_ = true;
    bool emptyGroupsUnused_ = true;
    bool supportNull_ = false;
    bool removePrefix_ = false;
    bool objectIsArray_ = false;
    int namesCase_ = 0;
    std::int32_t objectSize_ = 0;
    bool lostArrayData_ = false;
    std::string lostArrayDataField_;
    std::int32_t schemaStart_ = 0, schemaEnd_ = 0;   // the range the schema walk scans now
    // Plans of the groups met by the write in progress; options and lists
    // cannot change during one, and the layouts outlive it.
    std::map<std::pair<const RecordLayout *, int>, std::vector<FieldPlan>> plans_;
    int writing_ = 0;
};

} // namespace tevo
