// JSONDataClass's object builder: pairs added one by one, the whole object
// (or array) as text or as a UTF-8 file, and the failure objects.
//
// Invariants: a pair's value text is never empty (an empty value is two
// double quotes); names are kept without trailing blanks, at most 255
// characters, and escaped when written; the file holds exactly the text of
// ToJSON() and is written in one checked whole-file write, so a failure
// leaves the older file.
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"

namespace tevo {

namespace {

constexpr std::size_t kNumberRoom = 99;

std::string quotedBase64(std::string_view bytes)
{
    SystemStringClass s;
    s.FromBlob(bytes);
    s.EncodeBase64(true);
    return s.Externalize();
}

} // namespace

void JSONDataClass::addPair(std::string_view name, std::string value)
{
    if (value.empty())
        value = "\"\"";
    Pair p{std::string(CLIP(name).substr(0, 255)), std::move(value)};
    objectSize_ += std::int32_t(p.name.size() + p.value.size());
    object_.push_back(std::move(p));
}

void JSONDataClass::AddValue(std::string_view name, std::string_view value)
{
    addPair(name, std::string(value));
}

void JSONDataClass::AddString(std::string_view name, std::string_view value)
{
    if (supportNull_ && CLIP(value).empty() && CLIP(GetFormatterPicture(name)) == "@NULL") {
        addPair(name, "null");
        return;
    }
    addPair(name, '"' + EscapeString(CLIP(value)) + '"');
}

void JSONDataClass::AddString(std::string_view name, SystemStringClass &value)
{
    if (supportNull_ && value.LENGTH() == 0 && CLIP(GetFormatterPicture(name)) == "@NULL") {
        addPair(name, "null");
        return;
    }
    if (clipValues_)
        value.TrimInContext();
    addPair(name, value.Str());
}

void JSONDataClass::AddNumber(std::string_view name, std::int32_t value)
{
    addPair(name, std::to_string(value));
}

void JSONDataClass::AddNumber(std::string_view name, std::int32_t value, std::string_view picture)
{
    std::string shown;
    try {
        shown = std::string(CLIP(FORMAT(Value(Decimal(value)), picture)));
    } catch (const std::exception &) {
        shown = std::to_string(value);
    }
    addPair(name, '"' + SystemStringClass::Escape(shown.substr(0, kNumberRoom)) + '"');
}

void JSONDataClass::AddBool(std::string_view name, bool value)
{
    addPair(name, value ? "true" : "false");
}

void JSONDataClass::AddBlob(std::string_view name, std::string_view bytes)
{
    addPair(name, quotedBase64(bytes));
}

void JSONDataClass::AddFile(std::string_view name, std::string_view fileName)
{
    std::string bytes;
    readWholeFile(fileName, bytes);   // an unreadable file gives no bytes
    addPair(name, quotedBase64(bytes));
}

void JSONDataClass::AddArray(std::string_view name, const FieldRef &array)
{
    addPair(name, ToJSON(array));
}

void JSONDataClass::AddGroup(std::string_view name, const GroupRef &group)
{
    addPair(name, ToJSON(group));
}

void JSONDataClass::AddQueue(std::string_view name, Queue *queue)
{
    addPair(name, queue && queue->records() == 0 ? std::string("[]") : ToJSON(queue));
}

std::string JSONDataClass::ToJSON() const
{
    std::string out;
    out.reserve(std::size_t(std::max<std::int32_t>(GetJsonObjectSize(), 0)) + 2);
    out += objectIsArray_ ? '[' : '{';
    bool first = true;
    for (const Pair &p : object_) {
        if (!first)
            out += ", ";
        first = false;
        if (!objectIsArray_) {
            out += '"';
            out += SystemStringClass::Escape(p.name);
            out += "\": ";
        }
        out += CLIP(p.value);
    }
    out += objectIsArray_ ? ']' : '}';
    return out;
}

int JSONDataClass::ToJSONFile(std::string_view fileName) const
{
    return writeFile(fileName, ToJSON());
}

std::string JSONDataClass::ErrorToJSON(std::int32_t code, std::string_view errorMessage,
                                       std::optional<std::string_view> message)
{
    const std::string why(errorMessage);   // may lie in a list the clear drops
    const std::string said(message.value_or(std::string_view()));
    ClearObject();
    AddBool("OK", false);
    if (message)
        AddString("MSG", said);
    AddNumber("ERROR", code);
    AddString("ERRORMSG", why);
    return ToJSON();
}

std::string JSONDataClass::ErrorToJSON(std::optional<std::string_view> message)
{
    const LastError last = lastError();
    return ErrorToJSON(std::int32_t(last.code), last.text, message.value_or(std::string_view()));
}

std::string JSONDataClass::FileErrorToJSON(std::optional<std::string_view> message)
{
    const LastError last = lastError();   // taken before anything here could change it
    const std::string said(message.value_or(std::string_view()));
    ClearObject();
    AddBool("OK", false);
    if (message)
        AddString("MSG", said);
    AddNumber("ERROR", std::int32_t(last.code));
    AddString("ERRORMSG", last.text);
    AddNumber("FILEERROR", last.systemCode);
    AddString("FILEERRORMSG", last.systemText);
    return ToJSON();
}

} // namespace tevo
