// Uploads and downloads on a thread of the library, one at a time per
// connection. The file streams through libcurl (an upload signed
// UNSIGNED-PAYLOAD, so nothing reads it twice); progress goes to the
// caller's callback when the percentage changes, at most ten times a
// second, then exactly once at the end. A download writes a temporary file
// beside the target and renames it over the target only when complete, so
// a failed or cancelled one leaves any older file. Cancelling is a flag
// libcurl's progress call reads many times a second. The store keeps
// nothing of an interrupted PUT (its body falls short of its length), so a
// cancelled upload leaves the key as it was.
//
// A file above the single PUT's limit goes up in parts (initiate, the
// parts in order, complete); a failed or cancelled one is aborted, so the
// store keeps none of its parts and the key stays as it was. Progress
// counts the bytes of the whole file across the parts.
#include "extension/buffers.h"
#include "extension/s3_connection.h"
#include "extension/xml_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace dazevaviv;

namespace {

// An object larger than this cannot be sent in one PUT.
constexpr unsigned long long kSinglePutLimit = 5ULL << 30;
// The parts of a large file, and the most the store takes of them.
constexpr unsigned long long kDefaultPartSize = 64ULL << 20;
constexpr unsigned long long kMostParts = 10000;

// Files above this size go up in parts of at least this size: the single
// PUT's limit, unless TEVO_EXTENSION_PART_SIZE names a smaller number of
// bytes (the tests' way to reach parts without gigabytes).
unsigned long long partThreshold()
{
    if (const char *text = std::getenv("TEVO_EXTENSION_PART_SIZE")) {
        char *end = nullptr;
        const unsigned long long bytes = std::strtoull(text, &end, 10);
        if (end != text && *end == '\0' && bytes > 0 && bytes < kSinglePutLimit)
            return bytes;
    }
    return kSinglePutLimit;
}

unsigned long long partSize(unsigned long long total, unsigned long long threshold)
{
    const unsigned long long wanted = threshold == kSinglePutLimit ? kDefaultPartSize : threshold;
    return std::max(wanted, (total + kMostParts - 1) / kMostParts);
}

class ProgressReport {
public:
    ProgressReport(DazEvaVivProgress callback, void *context) : callback_(callback), context_(context) {}

    void update(unsigned long long done, unsigned long long total)
    {
        if (!callback_ || total == 0)
            return;
        const int percent = static_cast<int>(done * 100 / total);
        const auto now = std::chrono::steady_clock::now();
        if (percent == last_ || (last_ >= 0 && now - lastTime_ < std::chrono::milliseconds(100)))
            return;
        last_ = percent;
        lastTime_ = now;
        callback_(context_, percent, DAZEVAVIV_PROGRESS_UNDER_WAY);
    }

    void end(int status)
    {
        if (callback_)
            callback_(context_, 100, status);
    }

private:
    DazEvaVivProgress callback_;
    void *context_;
    int last_ = -1;
    std::chrono::steady_clock::time_point lastTime_;
};

// What the transfer thread needs once the call has returned.
struct Transfer {
    std::shared_ptr<Connection> connection;
    StoreRequest request;
    DazEvaVivErrors buffers{};
    ProgressReport report;
    std::FILE *file = nullptr;        // the upload's source or the download's temporary file
    std::string temporary, target;    // a download's files
    int outcome = DAZEVAVIV_FAILED;
    unsigned long long partBytes = 0; // above 0: an upload in parts of this size
};

// A request on the upload's key within its upload in parts.
StoreRequest partRequest(const Transfer &t, const char *method, TextPairs query)
{
    StoreRequest r;
    r.method = method;
    r.container = t.request.container;
    r.key = t.request.key;
    r.query = std::move(query);
    return r;
}

bool uploadInParts(Transfer &t, StoreAnswer &answer, ErrorSink &errors)
{
    const Connection &connection = *t.connection;
    StoreRequest initiate = partRequest(t, "POST", {{"uploads", ""}});
    initiate.headers = t.request.headers;    // the canned ACL goes with the initiation
    // The type a single PUT leaves to the store's default, not the form
    // type libcurl gives a POST.
    initiate.headers.emplace_back("content-type", "binary/octet-stream");
    StoreAnswer started;
    if (!perform(connection, initiate, started, errors))
        return false;
    const auto xml = parseXml(started.body);
    const std::string uploadId = xml ? xml->childText("UploadId") : std::string();
    if (uploadId.empty())
        return errors.fail("The store began no upload in parts"), false;

    const unsigned long long total = t.request.uploadSize;
    std::string parts;
    bool ok = true;
    unsigned long long offset = 0;
    for (int number = 1; ok && offset < total; ++number) {
        StoreRequest part = partRequest(t, "PUT", {{"partNumber", std::to_string(number)}, {"uploadId", uploadId}});
        part.upload = t.file;
        part.uploadSize = std::min(t.partBytes, total - offset);
        part.progress = [&t, offset, total](unsigned long long done, unsigned long long) {
            return t.request.progress(offset + done, total);
        };
        StoreAnswer sent;
        ok = perform(connection, part, sent, errors);
        answer.cancelled = sent.cancelled;
        const std::string etag = sent.header("etag");
        if (ok && etag.empty())
            ok = errors.fail("The store gave no tag for part " + std::to_string(number)) == DAZEVAVIV_DONE;
        parts += "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><ETag>" + xmlEscape(etag) +
                 "</ETag></Part>";
        offset += part.uploadSize;
    }
    if (ok) {
        StoreRequest complete = partRequest(t, "POST", {{"uploadId", uploadId}});
        complete.body = "<CompleteMultipartUpload>" + parts + "</CompleteMultipartUpload>";
        complete.headers.emplace_back("content-type", "application/xml");
        StoreAnswer done;
        ok = perform(connection, complete, done, errors);
        // The store may refuse the completion inside a 200 answer.
        if (const auto result = ok ? parseXml(done.body) : nullptr; result && result->name == "Error")
            ok = errors.fail("The store refused the upload's completion: " + result->childText("Message"),
                             result->childText("Code")) == DAZEVAVIV_DONE;
    }
    if (!ok) {
        // The first failure's reason stays: the abort's own goes nowhere.
        ErrorSink quiet(nullptr);
        StoreAnswer aborted;
        perform(connection, partRequest(t, "DELETE", {{"uploadId", uploadId}}), aborted, quiet);
    }
    return ok;
}

void finishDownload(Transfer &t, bool ok, ErrorSink &errors)
{
    if (!t.file)
        return;
    if (ok && (std::fflush(t.file) != 0 || fsync(fileno(t.file)) != 0))
        ok = errors.fail("The downloaded file could not be written") == DAZEVAVIV_DONE;
    std::fclose(t.file);
    t.file = nullptr;
    if (ok && std::rename(t.temporary.c_str(), t.target.c_str()) != 0)
        ok = errors.fail("The downloaded file could not replace " + t.target) == DAZEVAVIV_DONE;
    if (!ok)
        std::remove(t.temporary.c_str());
    t.outcome = ok ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED;
}

void run(Transfer &t)
{
    ErrorSink errors(&t.buffers);
    StoreAnswer answer;
    const bool ok = t.partBytes > 0 ? uploadInParts(t, answer, errors) : perform(*t.connection, t.request, answer, errors);
    if (t.request.upload) {
        std::fclose(t.file);
        t.file = nullptr;
        t.outcome = ok ? DAZEVAVIV_DONE : DAZEVAVIV_FAILED;
    } else {
        finishDownload(t, ok, errors);
    }
    {
        std::lock_guard guard(t.connection->transferLock);
        t.connection->transferEnding = true;
    }
    t.report.end(t.outcome == DAZEVAVIV_DONE ? DAZEVAVIV_PROGRESS_DONE
                 : answer.cancelled          ? DAZEVAVIV_PROGRESS_CANCELLED
                                             : DAZEVAVIV_PROGRESS_FAILED);
}

// Starts the transfer on the connection's thread; with wait, returns its
// outcome, else DAZEVAVIV_DONE once it runs.
int start(std::unique_ptr<Transfer> transfer, bool wait, ErrorSink &errors)
{
    Connection &connection = *transfer->connection;
    std::unique_lock guard(connection.transferLock);
    // A transfer giving its final report has ended: the next one waits the
    // moment it takes to return, unless it is started from that report.
    if (connection.transferEnding && std::this_thread::get_id() != connection.transferThreadId)
        connection.transferEnded.wait(guard, [&] { return !connection.transferRunning; });
    if (connection.transferRunning) {
        if (transfer->file)
            std::fclose(transfer->file);
        if (!transfer->temporary.empty())
            std::remove(transfer->temporary.c_str());
        return errors.fail("A transfer is already under way on this connection");
    }
    if (connection.transferThread.joinable())
        connection.transferThread.join();
    connection.transferRunning = true;
    connection.cancelRequested = false;
    transfer->request.progress = [t = transfer.get()](unsigned long long done, unsigned long long total) {
        t->report.update(done, total);
        return !t->connection->cancelRequested.load();
    };
    Transfer *raw = transfer.release();
    connection.transferThread = std::thread([raw] {
        std::unique_ptr<Transfer> owned(raw);
        run(*owned);
        std::lock_guard done(owned->connection->transferLock);
        owned->connection->lastOutcome = owned->outcome;
        owned->connection->transferRunning = false;
        owned->connection->transferEnding = false;
        owned->connection->transferEnded.notify_all();
    });
    connection.transferThreadId = connection.transferThread.get_id();
    if (!wait)
        return DAZEVAVIV_DONE;
    connection.transferEnded.wait(guard, [&] { return !connection.transferRunning; });
    return connection.lastOutcome;
}

} // namespace

extern "C" {

int DazEvaVivUploadFile(int handle, const char *localFile, const char *container, const char *key, int publicRead,
                        int wait, DazEvaVivProgress progress, void *context, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    if (textOf(container).empty() || textOf(key).empty() || textOf(localFile).empty())
        return errors.badArguments("A local file, a container and a file name are needed");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    // Non-blocking, so a FIFO at the name is refused below, not waited on.
    const int fd = open(localFile, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::FILE *file = fd < 0 ? nullptr : fdopen(fd, "rb");
    if (fd >= 0 && !file)
        close(fd);
    struct stat info {};
    if (!file || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (file)
            std::fclose(file);
        return errors.badArguments("The local file " + textOf(localFile) + " cannot be read");
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    auto transfer = std::unique_ptr<Transfer>(new Transfer{connection, {}, err ? *err : DazEvaVivErrors{},
                                                           ProgressReport(progress, context), file, {}, {}});
    if (const unsigned long long threshold = partThreshold(); size > threshold)
        transfer->partBytes = partSize(size, threshold);
    StoreRequest &request = transfer->request;
    request.method = "PUT";
    request.container = textOf(container);
    request.key = textOf(key);
    request.upload = file;
    request.uploadSize = static_cast<unsigned long long>(info.st_size);
    if (publicRead == 1)
        request.headers.emplace_back("x-amz-acl", "public-read");
    return start(std::move(transfer), wait == 1, errors);
}

int DazEvaVivDownloadFile(int handle, const char *container, const char *key, const char *localFile, int wait,
                          DazEvaVivProgress progress, void *context, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    auto connection = findConnection(handle);
    if (!connection)
        return errors.badArguments("No connection has this handle");
    const std::string target = textOf(localFile);
    if (textOf(container).empty() || textOf(key).empty() || target.empty() || target.back() == '/')
        return errors.badArguments("A container, a file name and a local file are needed");
    if (refusedName(textOf(container), textOf(key), errors))
        return DAZEVAVIV_BAD_ARGUMENTS;
    const size_t slash = target.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                            target.substr(slash == std::string::npos ? 0 : slash + 1) + ".part-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return errors.badArguments("No file can be written beside " + target);
    // A new file is the owner's alone (mkstemp's 0600); one it replaces keeps
    // the mode its owner gave it.
    struct stat older {};
    if (stat(target.c_str(), &older) == 0)
        fchmod(fd, older.st_mode & 07777);
    std::FILE *file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        std::remove(temporary.c_str());
        return errors.fail("No file can be written beside " + target);
    }
    auto transfer = std::unique_ptr<Transfer>(new Transfer{connection, {}, err ? *err : DazEvaVivErrors{},
                                                           ProgressReport(progress, context), file, temporary,
                                                           target});
    StoreRequest &request = transfer->request;
    request.container = textOf(container);
    request.key = textOf(key);
    request.sink = [file](const char *data, size_t size) { return std::fwrite(data, 1, size, file) == size; };
    return start(std::move(transfer), wait == 1, errors);
}

int DazEvaVivCancelTransfer(int handle)
{
    const auto connection = findConnection(handle);
    if (!connection)
        return DAZEVAVIV_FAILED;
    std::unique_lock guard(connection->transferLock);
    if (!connection->transferRunning || connection->transferEnding)
        return DAZEVAVIV_FAILED;
    connection->cancelRequested = true;
    // From the progress callback itself, waiting would never end.
    if (std::this_thread::get_id() != connection->transferThreadId)
        connection->transferEnded.wait(guard, [&] { return !connection->transferRunning; });
    return DAZEVAVIV_DONE;
}

int DazEvaVivDisconnectFromS3(int handle)
{
    const auto connection = removeConnection(handle);
    if (!connection)
        return DAZEVAVIV_BAD_ARGUMENTS;
    connection->cancelRequested = true;
    if (connection->transferThread.joinable() && std::this_thread::get_id() != connection->transferThreadId)
        connection->transferThread.join();
    else if (connection->transferThread.joinable())
        connection->transferThread.detach();
    return DAZEVAVIV_DONE;
}

} // extern "C"
