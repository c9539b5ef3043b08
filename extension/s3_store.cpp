// The object store's calls that answer at once: connecting, containers,
// folders, files, listings walked entry by entry, URLs and public access.
// A listing is read whole on its first next-entry call and handed out from
// the connection's cursor; a call for another listing starts afresh.
#include "extension/buffers.h"
#include "extension/s3_connection.h"
#include "extension/s3_listing.h"
#include "extension/xml_tree.h"

#include <functional>

using namespace dazevaviv;

namespace {

// "secret;endpoint=<URL>;region=<name>" into the connection.
bool readConnectionText(const std::string &second, Connection &connection)
{
    // The secret ends at the first semicolon. Without one, at is npos, substr takes the whole text
    // and the loop below is skipped.
    size_t at = second.find(';');
    connection.credentials.secretKey = second.substr(0, at);
    std::string endpoint;
    connection.credentials.region = "us-east-1";
    // at stands on the semicolon before the part being read. In "k;region=eu-west-1;" it is 1 and
    // next is 18, so the part is the 16 characters from 2. The empty part after the last semicolon
    // is accepted.
    while (at != std::string::npos) {
        const size_t next = second.find(';', at + 1);
        const std::string part = second.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        at = next;
        const size_t eq = part.find('=');
        const std::string name = part.substr(0, eq), value = eq == std::string::npos ? "" : part.substr(eq + 1);
        // An unknown name is refused rather than ignored, so a misspelt option does not silently
        // fall back to a default. "region=" without a value is refused as well, while an empty
        // endpoint counts as not given.
        if (name == "endpoint")
            endpoint = value;
        else if (name == "region" && !value.empty())
            connection.credentials.region = value;
        else if (!part.empty())
            return false;
    }
    // Done after the loop because the region, which may stand anywhere in the text, is part of the
    // default endpoint.
    if (endpoint.empty())
        endpoint = "https://s3." + connection.credentials.region + ".amazonaws.com";
    // objectPath begins with a slash, so one left here would be doubled in the URL and differ from
    // the signed path.
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    const size_t scheme = endpoint.find("://");
    // The endpoint may hold no path of its own: perform signs only the container and key, so
    // anything in front of them would break the signature.
    if (scheme == std::string::npos || endpoint.find('/', scheme + 3) != std::string::npos)
        return false;
    connection.endpoint = endpoint;
    connection.host = endpoint.substr(scheme + 3);
    // The Host header leaves out the scheme's own port.
    const std::string usualPort = endpoint.starts_with("https:") ? ":443" : ":80";
    // With https, "store:443" becomes "store" while "store:9000" stays. libcurl drops the usual
    // port in the same way, and the signed host must equal the one sent.
    if (connection.host.ends_with(usualPort))
        connection.host.resize(connection.host.size() - usualPort.size());
    return !connection.host.empty();
}

// A default StoreRequest is a GET without a container, which asks for "/" and so for the list of
// buckets. Connecting uses this too, as its test of the credentials.
bool readContainers(const Connection &connection, std::vector<ListingEntry> &entries, ErrorSink &errors)
{
    StoreAnswer answer;
    if (!perform(connection, StoreRequest{}, answer, errors))
        return false;
    auto xml = parseXml(answer.body);
    const XmlElement *buckets = xml ? xml->child("Buckets") : nullptr;
    if (!xml || xml->name != "ListAllMyBucketsResult")
        return errors.fail("The store's list of containers could not be read"), false;
    // The store names the owner once for the whole list, so each row gets the same one.
    const std::string owner = xml->child("Owner") ? xml->child("Owner")->childText("DisplayName") : "";
    // A valid answer without a Buckets element counts as an empty list, not as a failure.
    if (buckets)
        for (const XmlElement *bucket : buckets->all("Bucket")) {
            ListingEntry entry;
            entry.name = bucket->childText("Name");
            entry.text1 = localTimeText(parseStoreTime(bucket->childText("CreationDate")));
            entry.text2 = owner;
            entries.push_back(std::move(entry));
        }
    return true;
}

// Gives a folder one form as a key prefix: "docs", "docs/" and "docs//" all become "docs/". An
// empty name or "/" becomes "", the top of the container.
std::string folderPrefix(std::string folder)
{
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder.empty() ? folder : folder + "/";
}

// Every page of a listing of keys under a prefix; with a delimiter, the
// sub-folders come as common prefixes.
bool listKeys(const Connection &connection, const std::string &container, const std::string &prefix,
              bool oneLevel, std::vector<ListingEntry> &entries, ErrorSink &errors)
{
    // An empty token asks for the first page. Each later page is asked for with the token of the
    // one before, and the loop ends when none is given.
    std::string token;
    do {
        StoreRequest request;
        request.container = container;
        request.query = {{"list-type", "2"}, {"prefix", prefix}};
        if (oneLevel)
            request.query.emplace_back("delimiter", "/");
        if (!token.empty())
            request.query.emplace_back("continuation-token", token);
        StoreAnswer answer;
        if (!perform(connection, request, answer, errors))
            return false;
        auto xml = parseXml(answer.body);
        if (!xml || xml->name != "ListBucketResult")
            return errors.fail("The store's list of files could not be read"), false;
        for (const XmlElement *item : xml->all("Contents")) {
            ListingEntry entry;
            entry.name = item->childText("Key");
            // DazEvaVivCreateFolder stores a folder as an object whose key is the prefix itself,
            // so that object would otherwise show up as a nameless file in its own folder.
            if (oneLevel && entry.name == prefix)
                continue;    // the folder's own marker
            entry.changed = parseStoreTime(item->childText("LastModified"));
            entry.size = std::strtoull(item->childText("Size").c_str(), nullptr, 10);
            entries.push_back(std::move(entry));
        }
        for (const XmlElement *item : xml->all("CommonPrefixes")) {
            ListingEntry entry;
            entry.name = item->childText("Prefix");
            entry.isFolder = 1;
            entries.push_back(std::move(entry));
        }
        // The token is taken only from an answer marked as truncated, so a complete listing always
        // ends the loop.
        token = xml->childText("IsTruncated") == "true" ? xml->childText("NextContinuationToken") : "";
    } while (!token.empty());
    // Runs once after the last page and over the whole vector, so entries must be empty when the
    // call begins. Under "docs/" the prefix "docs/old/" becomes "old/" and then "old". A listing
    // of all levels keeps its full keys, which DazEvaVivDeleteFolder needs for its requests.
    if (oneLevel)
        for (ListingEntry &entry : entries) {
            entry.name.erase(0, prefix.size());
            if (entry.isFolder && !entry.name.empty() && entry.name.back() == '/')
                entry.name.pop_back();
        }
    return true;
}

// The common course of calls that need only success or failure. Handle and names are checked
// before anything is sent. needsKey is false for calls on a container, whose key is empty by
// design.
int simpleRequest(int handle, StoreRequest request, DazEvaVivErrors *err, bool needsKey = true)
{
    ErrorSink errors(err);
    const auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    if (request.container.empty() || (needsKey && request.key.empty()))
        return errors.badArguments("A container and a file name are needed");
    if (refusedName(request.container, request.key, errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    StoreAnswer answer;
    return perform(*connection, request, answer, errors) ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED;
}

// A URL cut to fit its buffer points nowhere: it is given whole or not at
// all.
int copyUrl(const std::string &url, char *buffer, size_t size, ErrorSink &errors)
{
    // The terminating zero needs room too: a URL of 100 characters takes a buffer of 101, so a
    // size of 100 is refused.
    if (!buffer || url.size() >= size)
        return errors.badArguments("The URL takes " + std::to_string(url.size() + 1) +
                                   " characters, more than the buffer given holds");
    copyOut(url, buffer, size);
    return DAZEVAVIV_DONE;
}

} // namespace

extern "C" {

// Returns the new handle, or 0 with the reason in errors.
int DazEvaVivConnectToS3(const char *first, const char *second, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    auto connection = std::make_shared<Connection>();
    connection->credentials.accessKey = textOf(first);
    const std::string secondText = textOf(second);
    if (connection->credentials.accessKey.empty() || !readConnectionText(secondText, *connection))
        return errors.badArguments("The access key or the connection text is not usable"), 0;
    std::vector<ListingEntry> containers;
    // Listing the containers proves that endpoint, region and keys work together before a handle
    // is given out. The list itself is dropped, and DazEvaVivGetContainer reads it afresh.
    if (!readContainers(*connection, containers, errors))
        return 0;
    return addConnection(std::move(connection));
}

// Answers 1 with a container and 0 at the end or on failure. The cursor is shared with the file
// and metadata walks, so mixing them on one handle starts this list again.
int DazEvaVivGetContainer(int handle, char *name, size_t nameSize, char *created, size_t createdSize, char *owner,
                          size_t ownerSize, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    const auto entry = nextListingEntry(handle, "containers", errors,
                                                 [&](const Connection &c, std::vector<ListingEntry> &entries) {
                                                     return readContainers(c, entries, errors);
                                                 });
    if (!entry)
        return 0;
    copyOut(entry->name, name, nameSize);
    copyOut(entry->text1, created, createdSize);
    copyOut(entry->text2, owner, ownerSize);
    return 1;
}

int DazEvaVivCreateContainer(int handle, const char *name, const char *region, DazEvaVivErrors *err)
{
    StoreRequest request;
    request.method = "PUT";
    request.container = textOf(name);
    // Needed here only for the connection's region as a default. An unknown handle is passed on,
    // and simpleRequest reports it.
    const auto connection = findConnection(handle);
    std::string where = textOf(region);
    if (where.empty() && connection)
        where = connection->credentials.region;
    // us-east-1 is the store's default and is named by no constraint.
    if (!where.empty() && where != "us-east-1")
        request.body = "<CreateBucketConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">"
                       "<LocationConstraint>" + xmlEscape(where) + "</LocationConstraint></CreateBucketConfiguration>";
    return simpleRequest(handle, std::move(request), err, false);
}

int DazEvaVivDeleteContainer(int handle, const char *name, DazEvaVivErrors *err)
{
    StoreRequest request;
    request.method = "DELETE";
    request.container = textOf(name);
    return simpleRequest(handle, std::move(request), err, false);
}

// The store has no folders, so an empty object whose key ends in a slash stands for one. An empty
// folder name gives an empty key, which simpleRequest refuses.
int DazEvaVivCreateFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err)
{
    StoreRequest request;
    request.method = "PUT";
    request.container = textOf(container);
    request.key = folderPrefix(textOf(folder));
    return simpleRequest(handle, std::move(request), err);
}

// Deletes the objects under the prefix one by one. The first failure stops the call and what was
// deleted stays deleted; calling again lists what is left and goes on from there.
int DazEvaVivDeleteFolder(int handle, const char *container, const char *folder, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    const auto connection = findConnection(handle);
    const std::string prefix = folderPrefix(textOf(folder));
    if (!connection)
        return errors.badArguments("No connection has this handle");
    // An empty prefix would match every key in the container, so "" and "/" are refused here.
    if (textOf(container).empty() || prefix.empty())
        return errors.badArguments("A container and a folder name are needed");
    if (refusedName(textOf(container), prefix, errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    std::vector<ListingEntry> keys;
    // Asks for all levels, so objects in sub-folders are included. The slash at the end of the
    // prefix keeps "docs-old/a" out when "docs" is deleted.
    if (!listKeys(*connection, textOf(container), prefix, false, keys, errors))
        return DAZEVAVIV_FAILED;
    // The marker last, so a folder interrupted half-way still shows.
    std::stable_partition(keys.begin(), keys.end(), [&](const ListingEntry &e) { return e.name != prefix; });
    for (const ListingEntry &entry : keys) {
        StoreRequest request;
        request.method = "DELETE";
        request.container = textOf(container);
        request.key = entry.name;
        StoreAnswer answer;
        if (!perform(*connection, request, answer, errors))
            return DAZEVAVIV_FAILED;
    }
    return DAZEVAVIV_DONE;
}

// Answers 1 with an entry and 0 at the end or on failure. The names are relative to the folder,
// and isFolder, changed and size may be null.
int DazEvaVivGetNextFile(int handle, const char *container, const char *folder, char *name, size_t nameSize,
                         int *isFolder, DazEvaVivLocalTime *changed, unsigned long long *size, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    // Built from the normalised prefix, so "docs" and "docs/" continue the same walk instead of
    // starting over.
    const std::string walk = "files\1" + textOf(container) + "\1" + folderPrefix(textOf(folder));
    const auto entry =
        nextListingEntry(handle, walk, errors, [&](const Connection &c, std::vector<ListingEntry> &entries) {
            if (textOf(container).empty())
                return errors.fail("A container name is needed"), false;
            return listKeys(c, textOf(container), folderPrefix(textOf(folder)), true, entries, errors);
        });
    if (!entry)
        return 0;
    copyOut(entry->name, name, nameSize);
    if (isFolder)
        *isFolder = entry->isFolder;
    if (changed)
        *changed = localTime(entry->changed);
    if (size)
        *size = entry->size;
    return 1;
}

// Answers 0 both for a missing file and for a failure, so the caller has to look at the errors to
// tell them apart.
int DazEvaVivFileExists(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    const auto connection = findConnection(handle);
    if (!connection || textOf(container).empty() || textOf(key).empty())
        return errors.fail("A connection, a container and a file name are needed"), 0;
    StoreRequest request;
    request.method = "HEAD";
    request.container = textOf(container);
    request.key = textOf(key);
    StoreAnswer answer;
    if (perform(*connection, request, answer, errors))
        return 1;
    // Not found is an answer; anything else is a failure with its reason.
    if (answer.status == 404)
        errors.clear();
    return 0;
}

int DazEvaVivDeleteFile(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    StoreRequest request;
    request.method = "DELETE";
    request.container = textOf(container);
    request.key = textOf(key);
    return simpleRequest(handle, std::move(request), err);
}

// Sends nothing: the link is computed from the credentials alone, so getting one does not show
// that the object exists.
int DazEvaVivGetTemporaryURL(int handle, const char *container, const char *key, int seconds, int forUpload, int,
                             char *url, size_t urlSize, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    // Clears the buffer first, so that no failure leaves an earlier link in it.
    copyOut({}, url, urlSize);
    const auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    // 604800 seconds are seven days, the longest validity that Signature Version 4 allows for a
    // link.
    if (textOf(container).empty() || textOf(key).empty() || seconds < 1 || seconds > 604800)
        return errors.badArguments("A container, a file name and a validity of 1 to 604800 seconds are needed");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    const std::string path = objectPath(textOf(container), textOf(key));
    // The method is part of what is signed, so an upload link does not serve for reading, nor the
    // reverse. Any forUpload other than 1 gives a reading link.
    const std::string query = presignedQuery(forUpload == 1 ? "PUT" : "GET", path, connection->host,
                                             connection->credentials, amzDate(std::time(nullptr)), seconds);
    return copyUrl(connection->endpoint + uriEncode(path, true) + "?" + query, url, urlSize, errors);
}

// The plain address without a signature, also computed without a request. It opens for others only
// if the object may be read publicly.
int DazEvaVivGetPermanentURL(int handle, const char *container, const char *key, char *url, size_t urlSize,
                             DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    copyOut({}, url, urlSize);
    const auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    if (textOf(container).empty() || textOf(key).empty())
        return errors.badArguments("A container and a file name are needed");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    // Encoded in the same way as in perform, so the link names the same object as the other calls.
    return copyUrl(connection->endpoint + uriEncode(objectPath(textOf(container), textOf(key)), true), url, urlSize,
                   errors);
}

// Any publicRead other than 1 makes the object private. The ready-made setting replaces the
// object's whole access list, including grants made by other means.
int DazEvaVivAllowPublicAccess(int handle, const char *container, const char *key, int publicRead,
                               DazEvaVivErrors *err)
{
    StoreRequest request;
    request.method = "PUT";
    request.container = textOf(container);
    request.key = textOf(key);
    request.query = {{"acl", ""}};
    request.headers = {{"x-amz-acl", publicRead == 1 ? "public-read" : "private"}};
    return simpleRequest(handle, std::move(request), err);
}

// Answers 1 only when everyone may read the object. A 0 can also be a failure, which the errors
// then show.
int DazEvaVivHasPublicAccess(int handle, const char *container, const char *key, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    const auto connection = findConnection(handle);
    if (!connection || textOf(container).empty() || textOf(key).empty())
        return errors.fail("A connection, a container and a file name are needed"), 0;
    StoreRequest request;
    request.container = textOf(container);
    request.key = textOf(key);
    request.query = {{"acl", ""}};
    StoreAnswer answer;
    if (!perform(*connection, request, answer, errors))
        return 0;
    auto xml = parseXml(answer.body);
    const XmlElement *list = xml ? xml->child("AccessControlList") : nullptr;
    if (!list)
        return errors.fail("The store's access list could not be read"), 0;
    // One matching grant is enough. FULL_CONTROL includes reading, so it counts like READ, while a
    // grant to everyone of another permission, such as WRITE, does not.
    for (const XmlElement *grant : list->all("Grant")) {
        const XmlElement *grantee = grant->child("Grantee");
        const std::string permission = grant->childText("Permission");
        if (grantee && grantee->childText("URI") == "http://acs.amazonaws.com/groups/global/AllUsers" &&
            (permission == "READ" || permission == "FULL_CONTROL"))
            return 1;
    }
    return 0;
}

} // extern "C"
