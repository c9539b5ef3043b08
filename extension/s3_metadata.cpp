// The user metadata of an object: read from a HEAD answer's x-amz-meta-
// headers, changed by copying the object onto itself with the new set and
// the content type it had. Headers carry ASCII only, so a value outside it
// travels as RFC 2047 encoded words and is decoded on reading.
#include "extension/ascii_case.h"
#include "extension/buffers.h"
#include "extension/encoded_words.h"
#include "extension/s3_connection.h"
#include "extension/s3_listing.h"

#include <algorithm>
#include <cctype>

using namespace dazevaviv;

namespace {

// Reads and edits the x-amz-meta- headers of one object. The three changing calls hand a small
// edit function to changeMetadata, which reads the present set, applies the edit to a copy in
// memory and writes the whole set back in one request. An edit that fails therefore leaves the
// object as it was. Both reading calls go through readHead, one by way of the connection's listing
// cursor. Names are handled in lower case throughout, as that is how the answer's headers are
// stored.
constexpr std::string_view kMetaPrefix = "x-amz-meta-";

// A name the store keeps as a header name: letters, digits and - _ . only.
bool usableName(const std::string &name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

// What has to survive the rewrite of an object: names without their prefix, values decoded, and
// the content type.
struct ObjectHead {
    TextPairs metadata;
    std::string contentType;
};

// Appends to head.metadata, so head should come in empty. On failure the reason is already in
// errors.
bool readHead(const Connection &connection, const std::string &container, const std::string &key, ObjectHead &head,
              ErrorSink &errors)
{
    if (container.empty() || key.empty())
        return errors.fail("A container and a file name are needed"), false;
    StoreRequest request;
    request.method = "HEAD";
    request.container = container;
    request.key = key;
    StoreAnswer answer;
    if (!perform(connection, request, answer, errors))
        return false;
    head.contentType = answer.header("content-type");
    for (const auto &[name, value] : answer.headers)
        if (name.starts_with(kMetaPrefix))
            head.metadata.emplace_back(name.substr(kMetaPrefix.size()), decodeWords(value));
    return true;
}

// Sends the full set, not a difference: an entry missing from head.metadata is gone from the
// object afterwards.
int writeMetadata(const Connection &connection, const std::string &container, const std::string &key,
                  const ObjectHead &head, ErrorSink &errors)
{
    StoreRequest request;
    request.method = "PUT";
    request.container = container;
    request.key = key;
    // REPLACE makes the store take the metadata from this request instead of from the source. S3
    // also refuses to copy an object onto itself when nothing is changed.
    request.headers = {{"x-amz-copy-source", uriEncode(objectPath(container, key), true)},
                       {"x-amz-metadata-directive", "REPLACE"}};
    // REPLACE covers the content type as well, so leaving it out would reset the object to the
    // store's default type.
    if (!head.contentType.empty())
        request.headers.emplace_back("content-type", head.contentType);
    for (const auto &[name, value] : head.metadata)
        request.headers.emplace_back(std::string(kMetaPrefix) + name, encodeWords(value, "UTF-8", 0));
    StoreAnswer answer;
    return perform(connection, request, answer, errors) ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED;
}

// Reads the head, lets change() alter its metadata, writes it back.
int changeMetadata(int handle, const char *container, const char *key, DazEvaVivErrors *err,
                   const std::function<bool(TextPairs &, ErrorSink &)> &change)
{
    ErrorSink errors(err);
    const auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    // The names are checked before the first request, so bad arguments are answered as such and
    // not as a failed transfer.
    if (textOf(container).empty() || textOf(key).empty())
        return errors.badArguments("A container and a file name are needed");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    ObjectHead head;
    if (!readHead(*connection, textOf(container), textOf(key), head, errors))
        return DAZEVAVIV_FAILED;
    // change() puts its own reason in errors. Returning here skips the write, so a half-made edit
    // is dropped with head.
    if (!change(head.metadata, errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    return writeMetadata(*connection, textOf(container), textOf(key), head, errors);
}

// Keeps names unique: an existing entry gets the new value in its old place, so of two equal names
// the later value wins. Names are compared exactly, so callers pass them in lower case.
void setEntry(TextPairs &metadata, const std::string &name, const std::string &value)
{
    for (auto &[n, v] : metadata)
        if (n == name) {
            v = value;
            return;
        }
    metadata.emplace_back(name, value);
}

} // namespace

extern "C" {

// Answers 1 with an entry and 0 both at the end and on failure; the errors tell the two apart.
int DazEvaVivGetNextMetaData(int handle, const char *container, const char *key, char *name, size_t nameSize,
                             char *value, size_t valueSize, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    // The \1 separators keep the parts distinct: container "ab" with key "c" and container "a"
    // with key "bc" give different walks. The leading word keeps this walk apart from a file
    // listing on the same cursor.
    const std::string walk = "metadata\1" + textOf(container) + "\1" + textOf(key);
    const auto entry =
        nextListingEntry(handle, walk, errors, [&](const Connection &c, std::vector<ListingEntry> &entries) {
            ObjectHead head;
            if (!readHead(c, textOf(container), textOf(key), head, errors))
                return false;
            // The value travels in text1; the remaining fields have no meaning for metadata.
            for (const auto &[n, v] : head.metadata)
                entries.push_back(ListingEntry{n, v, {}, 0, 0, 0});
            return true;
        });
    if (!entry)
        return 0;
    copyOut(entry->name, name, nameSize);
    copyOut(entry->text1, value, valueSize);
    return 1;
}

// A name the object does not have is no error: the call answers DAZEVAVIV_DONE and value stays
// empty.
int DazEvaVivGetMetaData(int handle, const char *container, const char *key, const char *name, char *value,
                         size_t valueSize, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    // Emptied before the checks, so no early return leaves an older value in the caller's buffer.
    copyOut({}, value, valueSize);
    const auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    if (!usableName(textOf(name)))
        return errors.badArguments("The metadata name is not usable");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    ObjectHead head;
    if (!readHead(*connection, textOf(container), textOf(key), head, errors))
        return DAZEVAVIV_FAILED;
    for (const auto &[n, v] : head.metadata)
        if (n == lowerAscii(textOf(name)))
            copyOut(v, value, valueSize);
    return DAZEVAVIV_DONE;
}

// Adds the entry or replaces its value; the object's other entries are read and sent back with it.
int DazEvaVivSetMetaData(int handle, const char *container, const char *key, const char *name, const char *value,
                         DazEvaVivErrors *err)
{
    return changeMetadata(handle, container, key, err, [&](TextPairs &metadata, ErrorSink &errors) {
        if (!usableName(textOf(name)))
            return errors.badArguments("The metadata name is not usable"), false;
        setEntry(metadata, lowerAscii(textOf(name)), textOf(value));
        return true;
    });
}

// Replaces the whole set with names and values joined by \2. An empty text yields no parts, which
// removes all the metadata.
int DazEvaVivSetAllMetaData(int handle, const char *container, const char *key, const char *joined,
                            DazEvaVivErrors *err)
{
    return changeMetadata(handle, container, key, err, [&](TextPairs &metadata, ErrorSink &errors) {
        std::vector<std::string> parts;
        const std::string all = textOf(joined);
        // "color", "red", "size" and "" joined by \2 give four parts. The last is empty but still
        // counted, so a value may be empty at the end of the text.
        for (size_t at = 0; !all.empty();) {
            const size_t next = all.find('\2', at);
            parts.push_back(all.substr(at, next == std::string::npos ? next : next - at));
            if (next == std::string::npos)
                break;
            at = next + 1;
        }
        // An odd count means a name without a value, and pairing on regardless would read past the
        // last part.
        if (parts.size() % 2 != 0)
            return errors.badArguments("The joined metadata text does not pair names with values"), false;
        // Clears only the copy in memory, so an unusable name found below still leaves the object
        // untouched.
        metadata.clear();
        for (size_t i = 0; i < parts.size(); i += 2) {
            if (!usableName(parts[i]))
                return errors.badArguments("The metadata name is not usable"), false;
            setEntry(metadata, lowerAscii(parts[i]), parts[i + 1]);
        }
        return true;
    });
}

// Removing a name that is not there succeeds too, and the object is still rewritten with the set
// it had.
int DazEvaVivRemoveMetaData(int handle, const char *container, const char *key, const char *name,
                            DazEvaVivErrors *err)
{
    return changeMetadata(handle, container, key, err, [&](TextPairs &metadata, ErrorSink &errors) {
        if (!usableName(textOf(name)))
            return errors.badArguments("The metadata name is not usable"), false;
        std::erase_if(metadata, [&](const auto &entry) { return entry.first == lowerAscii(textOf(name)); });
        return true;
    });
}

} // extern "C"
