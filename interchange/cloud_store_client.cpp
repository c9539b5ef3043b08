// The cloud object-store client over the shared extension binding: the
// store calls, the listings into checked queues, the transfer record and
// its notifications, the regions and the shared binding's life.
#include "interchange/cloud_store_client.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>

#include "framework/criticalsection.h"
#include "runtime/threads/threads.h"
#include "runtime/threads/threads_locks.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Counts transfers between the increment in transfer() and the decrement in finishTransfer(), over
// all clients. The two must stay paired one to one: an extra decrement would take the count to -1,
// and the wait in FreeSharedExtensionObject tests for exactly 0.
std::atomic<int> inFlight{0};

// The shared binding: a slot replaced when the binding is freed, so that a
// use after a shut-down (a fresh start-up) makes a new one.
struct SharedSlot {
    // A once_flag cannot be reset, so the flag lives beside the object it guards: a new slot
    // brings a new flag, and with it a second construction.
    std::once_flag made;
    std::unique_ptr<DazEvaVivClass> object;
};
std::mutex slotMutex;
std::shared_ptr<SharedSlot> slot = std::make_shared<SharedSlot>();

// Compares type, size, places, offset and dimensions but not field names, so a queue with other
// names over the same bytes passes. The listings cast the queue's buffer to an entry struct on the
// strength of this test.
bool sameShape(const RecordLayout &given, const RecordLayout &wanted)
{
    // The field counts must agree before the loop, which indexes both lists by the same i.
    if (given.size() != wanted.size() || given.fields().size() != wanted.fields().size())
        return false;
    for (std::size_t i = 0; i < given.fields().size(); ++i) {
        const FieldDesc &a = given.fields()[i];
        const FieldDesc &b = wanted.fields()[i];
        if (a.type != b.type || a.size != b.size || a.places != b.places || a.offset != b.offset ||
            a.dims != b.dims)
            return false;
    }
    return true;
}

// The text fields here are padded with spaces and carry no terminator, so an empty one is N
// spaces, which CLIP reduces to nothing.
template <std::size_t N>
void blank(char (&field)[N])
{
    std::memset(field, ' ', N);
}

// The view covers all N characters, trailing spaces included; a caller that wants the bare text
// clips it.
template <std::size_t N>
std::string_view text(const char (&field)[N])
{
    return {field, N};
}

// The binding's error fields over two of the client's fields.
template <std::size_t A, std::size_t B>
DazEvaVivErrorFields fields(char (&text)[A], char (&code)[B])
{
    // These are views, not copies: the library writes straight into the two arrays, which must
    // stay alive for as long as it may do so.
    return {textField(text), textField(code)};
}

} // namespace

// Built on the first call and kept for the rest of the program, so the reference can be held. The
// description has to follow S3ContainerEntry field by field, because a queue is checked against
// the layout but filled through the struct.
const RecordLayout &s3ContainerLayout()
{
    static const RecordLayout l = layoutOf<S3ContainerEntry>(
        "S3Container", "",
        {field("NAME", &S3ContainerEntry::NAME), field("CREATED", &S3ContainerEntry::CREATED),
         field("OWNER", &S3ContainerEntry::OWNER)});
    return l;
}

// The two groups mirror the nested structs, so DATE, TIME, LO and HI are described at their places
// inside S3FileEntry.
const RecordLayout &s3FileLayout()
{
    static const RecordLayout l = layoutOf<S3FileEntry>(
        "S3File", "",
        {field("NAME", &S3FileEntry::NAME), field("ISFOLDER", &S3FileEntry::ISFOLDER),
         group("LASTMODIFIED", &S3FileEntry::LASTMODIFIED,
               {field("DATE", &S3FileChanged::DATE), field("TIME", &S3FileChanged::TIME)}),
         group("SIZE", &S3FileEntry::SIZE, {field("LO", &S3FileSize::LO), field("HI", &S3FileSize::HI)})});
    return l;
}

const RecordLayout &s3MetaDataLayout()
{
    static const RecordLayout l = layoutOf<S3MetaDataEntry>(
        "S3MetaData", "", {field("NAME", &S3MetaDataEntry::NAME), field("VALUE", &S3MetaDataEntry::VALUE)});
    return l;
}

const RecordLayout &s3RegionLayout()
{
    static const RecordLayout l = layoutOf<S3RegionEntry>(
        "S3Region", "", {field("CODE", &S3RegionEntry::CODE), field("NAME", &S3RegionEntry::NAME)});
    return l;
}

// The reference is good until FreeSharedExtensionObject runs, so callers here ask again for each
// library call instead of storing it. The local shared_ptr may go at the return because the global
// slot still owns the object.
DazEvaVivClass &sharedExtensionObject()
{
    std::shared_ptr<SharedSlot> s;
    {
        std::lock_guard lock(slotMutex);
        s = slot;
    }
    // Construction happens outside slotMutex, which is held just long enough to copy the pointer.
    // Threads that arrive together wait in call_once for the one construction; if the constructor
    // throws, the flag stays unset and the next caller tries again.
    std::call_once(s->made, [&] { s->object = std::make_unique<DazEvaVivClass>(); });
    return *s->object;
}

void FreeSharedExtensionObject()
{
    // A transfer's last report may still be on its way to its client.
    waitUntil([] { return inFlight.load() == 0; });
    std::shared_ptr<SharedSlot> old;
    {
        std::lock_guard lock(slotMutex);
        // The fresh slot is put in place before the old object is destroyed, so a later caller
        // finds an unused slot. The destruction itself runs outside the mutex, and does nothing if
        // the object was never made.
        old = std::exchange(slot, std::make_shared<SharedSlot>());
    }
    old->object.reset();
}

int cloudTransfersInFlight() { return inFlight.load(); }

namespace {

// Lives on the heap: CONNECTTOS3 creates it and Disconnect deletes it. Its owner's calls and the
// library's reports meet in three places: the error fields under errors_, the transfer record
// under record_, and the atomics. No method here takes one of the two locks while holding the
// other, so no lock order has to be kept.
class CloudStoreClient final : public IAWSS3Client, public IAWSTransfering {
public:
    // The arrays have no initialisers, so they are filled here; GetLastError before any store call
    // then gives 1000 spaces.
    CloudStoreClient()
    {
        blank(LASTERROR);
        blank(LASTERRORCODE);
        blank(transferError_);
        blank(transferErrorCode_);
    }

    // Runs before CONNECTTOS3 hands the client out, so LASTERROR is written without the section.
    // The code the library returns is the connection that every later store call passes back, and
    // 0 means there is none.
    bool connect(std::string_view first, std::string_view second)
    {
        NETCODE = sharedExtensionObject().ConnectToS3(first, second, textField(LASTERROR));
        return NETCODE != 0;
    }

    std::string_view lastError() const { return text(LASTERROR); }

    // The order matters: ending the connection first makes the library end a running transfer, the
    // wait lets that transfer's final report leave, and only then is the memory released. Deleting
    // earlier would leave the library's thread writing into a freed client.
    std::int32_t Disconnect() override
    {
        if (NETCODE != 0)
            sharedExtensionObject().DisconnectFromS3(NETCODE);
        NETCODE = 0;
        // The library has ended the transfer; its last report may still be
        // leaving this client.
        waitUntil([this] { return !transferring_.load(); });
        delete this;
        return 0;
    }

    std::string GetLastError() override
    {
        CriticalProcedure e(errors_);
        return std::string(text(LASTERROR));
    }
    std::string GetLastErrorCode() override
    {
        CriticalProcedure e(errors_);
        return std::string(text(LASTERRORCODE));
    }

    std::int32_t GetContainers(Queue &q) override
    {
        return listing(q, s3ContainerLayout(), "a container listing", [&](DazEvaVivErrorFields err) {
            auto &entry = *static_cast<S3ContainerEntry *>(q.buffer());
            return sharedExtensionObject().GetContainer(NETCODE, textField(entry.NAME.data),
                                                        textField(entry.CREATED.data),
                                                        textField(entry.OWNER.data), err);
        });
    }

    std::int32_t CreateContainer(std::string_view name, std::string_view region) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().CreateContainer(NETCODE, name, region, err); });
    }
    std::int32_t DeleteContainer(std::string_view name) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().DeleteContainer(NETCODE, name, err); });
    }
    std::int32_t CreateFolder(std::string_view container, std::string_view folder) override
    {
        return call(
            [&](DazEvaVivErrorFields err) { return sharedExtensionObject().CreateFolder(NETCODE, container, folder, err); });
    }
    std::int32_t DeleteFolder(std::string_view container, std::string_view folder) override
    {
        return call(
            [&](DazEvaVivErrorFields err) { return sharedExtensionObject().DeleteFolder(NETCODE, container, folder, err); });
    }

    std::int32_t GetFiles(std::string_view container, std::string_view folder, Queue &q) override
    {
        return listing(q, s3FileLayout(), "a file listing", [&](DazEvaVivErrorFields err) {
            auto &entry = *static_cast<S3FileEntry *>(q.buffer());
            std::int32_t isFolder = 0;
            Date date = 0;
            Time time = 0;
            std::uint64_t size = 0;
            // The library's results go into locals of the plain types first and are then copied
            // into the packed entry. The copy also happens when r is 0, but listing() then stops
            // without adding the buffer to the queue.
            const std::int32_t r = sharedExtensionObject().GetNextFile(
                NETCODE, container, folder, textField(entry.NAME.data), isFolder, date, time, size, err);
            entry.ISFOLDER = isFolder;
            entry.LASTMODIFIED = {date, time};
            // Splits the size at 32 bits: 5,000,000,000 gives HI 1 and LO 705,032,704, since 1 *
            // 4,294,967,296 + 705,032,704 is the size again.
            entry.SIZE = {std::uint32_t(size & 0xFFFFFFFFu), std::int32_t(size >> 32)};
            return r;
        });
    }

    std::int32_t FileExists(std::string_view container, std::string_view key) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().FileExists(NETCODE, container, key, err); });
    }

    std::int32_t UploadFile(std::string_view localFile, std::string_view container, std::string_view key,
                            std::int32_t x, std::int32_t y) override
    {
        return transfer(localFile, key, [&](DazEvaVivErrorFields err) {
            return sharedExtensionObject().UploadFile(NETCODE, localFile, container, key, x, y, this, err);
        });
    }

    std::int32_t DownloadFile(std::string_view container, std::string_view key, std::string_view localFile,
                              std::int32_t x) override
    {
        return transfer(localFile, key, [&](DazEvaVivErrorFields err) {
            return sharedExtensionObject().DownloadFile(NETCODE, container, key, localFile, x, this, err);
        });
    }

    std::int32_t DeleteFile(std::string_view container, std::string_view key) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().DeleteFile(NETCODE, container, key, err); });
    }

    // Only asks for the end: the record stays under way until a report with a final status reaches
    // TransferProgress. The section is left before the library is called, so that this report can
    // copy its errors without waiting for the call to return.
    std::int32_t CancelTransfer() override
    {
        {
            CriticalProcedure e(errors_);
            blank(LASTERROR);
            blank(LASTERRORCODE);
        }
        return sharedExtensionObject().CancelTransfer(NETCODE);
    }

    // Both values are read under one lock, so a final state is never paired with the percentage of
    // an earlier report. Before the first transfer both are 0.
    void GetTransferState(std::int32_t &state, std::int32_t &percent) override
    {
        std::lock_guard lock(record_);
        state = TRANSFERSTATE;
        percent = PERCDONE;
    }
    std::string GetTransferingFile() override
    {
        std::lock_guard lock(record_);
        return TRANSFERINGFILE.str();
    }
    std::string GetS3TransferingFile() override
    {
        std::lock_guard lock(record_);
        return S3TRANSFERINGFILE.str();
    }
    // TransferProgress loads the code at each report, so a change during a transfer applies from
    // the next report on.
    void SetNotificationCode(std::int32_t code) override { NOTIFICATIONCODE = code; }

    std::string GetTemporaryURL(std::string_view container, std::string_view key, std::int32_t seconds,
                                std::int32_t forUpload, std::int32_t unused) override
    {
        return call([&](DazEvaVivErrorFields err) {
            return sharedExtensionObject().GetTemporaryURL(NETCODE, container, key, seconds, forUpload, unused, err);
        });
    }
    std::string GetPermanentURL(std::string_view container, std::string_view key) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().GetPermanentURL(NETCODE, container, key, err); });
    }
    std::int32_t AllowPublicAccess(std::string_view container, std::string_view key,
                                   std::int32_t publicRead) override
    {
        return call([&](DazEvaVivErrorFields err) {
            return sharedExtensionObject().AllowPublicAccess(NETCODE, container, key, publicRead, err);
        });
    }
    std::int32_t HasPublicAccess(std::string_view container, std::string_view key) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().HasPublicAccess(NETCODE, container, key, err); });
    }

    std::int32_t GetAllMetaData(std::string_view container, std::string_view key, Queue &q) override
    {
        return listing(q, s3MetaDataLayout(), "a metadata listing", [&](DazEvaVivErrorFields err) {
            auto &entry = *static_cast<S3MetaDataEntry *>(q.buffer());
            return sharedExtensionObject().GetNextMetaData(NETCODE, container, key, textField(entry.NAME.data),
                                                           textField(entry.VALUE.data), err);
        });
    }
    std::string GetMetaData(std::string_view container, std::string_view key, std::string_view name) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().GetMetaData(NETCODE, container, key, name, err); });
    }

    // The entries joined (name, character 2, value; character 2 between
    // entries) go to the library's set-all call, whose result comes back.
    std::int32_t SetAllMetaData(std::string_view container, std::string_view key, Queue &q) override
    {
        // A queue of another shape is turned away before the library is called, so the stored
        // metadata is not touched.
        if (!sameShape(q.layout(), s3MetaDataLayout()))
            return refuse("The queue is not a metadata listing");
        std::string joined;
        // Queue entries count from 1. Two entries a=1 and b=2 become a, 1, b, 2 with character 2
        // between each pair of neighbours and none at the end; an empty queue gives an empty
        // string, which is still sent.
        for (std::size_t i = 1; i <= q.records(); ++i) {
            const auto &entry = *static_cast<const S3MetaDataEntry *>(q.entry(i));
            if (i > 1)
                joined += '\x02';
            joined += CLIP(entry.NAME.view());
            joined += '\x02';
            joined += CLIP(entry.VALUE.view());
        }
        // This overload takes the whole joined set; the one called by SetMetaData below takes a
        // single name and value.
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().SetMetaData(NETCODE, container, key, joined, err); });
    }

    std::int32_t SetMetaData(std::string_view container, std::string_view key, std::string_view name,
                             std::string_view value) override
    {
        return call([&](DazEvaVivErrorFields err) {
            return sharedExtensionObject().SetMetaData(NETCODE, container, key, name, value, err);
        });
    }
    std::int32_t RemoveMetaData(std::string_view container, std::string_view key, std::string_view name) override
    {
        return call([&](DazEvaVivErrorFields err) { return sharedExtensionObject().RemoveMetaData(NETCODE, container, key, name, err); });
    }

    // On the library's thread: the record, then one notification. At the
    // end the client is ready for the next transfer before its owner hears
    // of it, and may be freed from then on: the notification is sent from
    // copies.
    void TransferProgress(std::int32_t percent, std::int32_t status) override
    {
        // Declared first and so destroyed last: it covers the error section taken in
        // finishTransfer as well as the NOTIFY at the end.
        ForeignThread attached;
        std::int32_t thread = 0;
        {
            std::lock_guard lock(record_);
            // Copied before finishTransfer, because the next transfer may store its own thread in
            // THREADID as soon as this one has ended.
            thread = THREADID;
        }
        const std::int32_t code = NOTIFICATIONCODE.load();
        // The cast to the IAWSS3Client base comes first because the class has two bases, whose
        // addresses can differ. The parameter thus equals the pointer CONNECTTOS3 returned, which
        // the receiver can compare or cast back.
        const auto parameter = std::int64_t(reinterpret_cast<std::intptr_t>(static_cast<IAWSS3Client *>(this)));
        // Any status but UnderWay ends the transfer, and its percent is then ignored:
        // finishTransfer shows 100 whatever the outcome.
        if (status != progress_status::UnderWay) {
            finishTransfer(stateOf(status));
        } else {
            std::lock_guard lock(record_);
            PERCDONE = percent;
        }
        if (thread > 0)
            NOTIFY(code, thread, parameter);
    }

private:
    // The two numberings differ: status 1 becomes state 2, status 2 becomes state 3, and 3 or an
    // unknown value becomes state 4. UnderWay must be sorted out by the caller, since here it
    // would count as failed.
    static std::int32_t stateOf(std::int32_t status)
    {
        switch (status) {
        case progress_status::Done: return transfer_state::Done;
        case progress_status::Cancelled: return transfer_state::Cancelled;
        default: return transfer_state::Failed;
        }
    }

    // A store call with LASTERROR and LASTERRORCODE emptied first; the
    // section keeps a transfer's last report from writing them meanwhile.
    template <class F>
    std::invoke_result_t<F, DazEvaVivErrorFields> call(F &&f)
    {
        // Held across the whole library call, so a transfer that ends meanwhile waits in
        // finishTransfer and shows its final state only after this call is over. The result type
        // follows f, which lets the same path serve numbers and the URL strings.
        CriticalProcedure e(errors_);
        blank(LASTERROR);
        blank(LASTERRORCODE);
        return f(fields(LASTERROR, LASTERRORCODE));
    }

    std::int32_t refuse(std::string_view why)
    {
        CriticalProcedure e(errors_);
        blank(LASTERROR);
        blank(LASTERRORCODE);
        // A reason longer than the field is cut at 1000 characters; a shorter one keeps the spaces
        // behind it. The error code stays blank.
        std::memcpy(LASTERROR, why.data(), std::min(why.size(), sizeof LASTERROR));
        return 0;
    }

    // Empties q and appends an entry for each one the library gives; 1 when
    // no error text was left. A queue of another layout is left untouched.
    template <class Next>
    std::int32_t listing(Queue &q, const RecordLayout &wanted, std::string_view what, Next &&next)
    {
        if (!sameShape(q.layout(), wanted))
            return refuse(std::string("The queue is not ") + std::string(what));
        return call([&](DazEvaVivErrorFields err) {
            q.free();
            // next() fills the queue's buffer and add() appends it. A 0 means either the end or a
            // failure, so the error text decides the answer; after a failure the entries already
            // added stay in the queue.
            while (next(err) != 0)
                q.add();
            return CLIP(text(LASTERROR)).empty() ? 1 : 0;
        });
    }

    // A transfer: refused while another runs; the record set before the
    // library is called; one that cannot start ends at state 4 and 100.
    template <class F>
    std::int32_t transfer(std::string_view localFile, std::string_view key, F &&start)
    {
        bool idle = false;
        // The exchange tests and claims in one step, so of two threads starting together exactly
        // one goes on. The loser changes neither the record nor the running transfer's error
        // fields, and answers 2 instead of the 0 from refuse().
        if (!transferring_.compare_exchange_strong(idle, true)) {
            refuse("A transfer is already under way on this connection");
            return kStoreCallFailed;
        }
        {
            std::lock_guard lock(record_);
            TRANSFERINGFILE = localFile;
            S3TRANSFERINGFILE = key;
            TRANSFERSTATE = transfer_state::UnderWay;
            PERCDONE = 0;
            // Notifications go to the logical thread that starts the transfer, not to the one that
            // made the client.
            THREADID = THREAD();
            finalSeen_ = false;
        }
        {
            CriticalProcedure e(errors_);
            blank(LASTERROR);
            blank(LASTERRORCODE);
            // The transfer writes its errors into fields of its own, since other store calls blank
            // LASTERROR while it runs.
            blank(transferError_);
            blank(transferErrorCode_);
        }
        ++inFlight;
        // No lock is held here, unlike in call(): the library may report from its own thread
        // before this returns, and an upload with y 1 returns only after its end. Holding errors_
        // would stop finishTransfer and so that very return.
        const std::int32_t result = start(fields(transferError_, transferErrorCode_));
        bool ended = false;
        {
            std::lock_guard lock(record_);
            // A failing start may already have delivered its final report. With result 2 and
            // finalSeen_ set, ending it again would decrement inFlight twice; with result 2 and no
            // report, the end has to be made here.
            ended = result != 0 && !finalSeen_;   // nothing ran and nothing will report
        }
        if (ended)
            finishTransfer(transfer_state::Failed);
        return result;
    }

    // The end of a transfer: its errors become LASTERROR first, then, in one
    // step under the record's lock, the final state shows and the client
    // takes the next transfer. So an owner that sees the end finds its
    // errors and can start another, and a transfer started next never has
    // its record overwritten by this one's end.
    void finishTransfer(std::int32_t state)
    {
        {
            CriticalProcedure e(errors_);
            std::memcpy(LASTERROR, transferError_, sizeof LASTERROR);
            std::memcpy(LASTERRORCODE, transferErrorCode_, sizeof LASTERRORCODE);
        }
        {
            std::lock_guard lock(record_);
            TRANSFERSTATE = state;
            PERCDONE = 100;
            finalSeen_ = true;
            --inFlight;
            transferring_ = false;
        }
        // The waits in Disconnect and FreeSharedExtensionObject depend on the values just changed,
        // so the scheduler is nudged after the lock is released. There may be no scheduler, hence
        // the test.
        if (Scheduler *s = Scheduler::instance())
            s->nudge();
    }

    char LASTERROR[1000];
    char LASTERRORCODE[50];
    // 0 until connect() succeeds and again once Disconnect has closed the connection.
    std::int32_t NETCODE = 0;
    std::atomic<std::int32_t> NOTIFICATIONCODE{kTransferNotificationCode};
    // The transfer record, under record_.
    std::int32_t PERCDONE = 0;
    std::int32_t TRANSFERSTATE = 0;
    std::int32_t THREADID = 0;
    String<255> TRANSFERINGFILE;
    String<1024> S3TRANSFERINGFILE;
    // Reset as a transfer starts and set by finishTransfer, so transfer() can tell after the
    // library call whether the end has already been handled.
    bool finalSeen_ = false;
    std::mutex record_;

    // LASTERROR and LASTERRORCODE: a logical thread waiting for it yields,
    // the library's thread blocks.
    CriticalSection errors_;
    char transferError_[1000];            // the running transfer's, until its end
    char transferErrorCode_[50];
    // Claimed by transfer() and cleared last in finishTransfer. It is atomic because the claim and
    // the wait in Disconnect both use it without record_.
    std::atomic<bool> transferring_{false};
};

} // namespace

// On success the caller owns the client and gives it up through Disconnect, and errorText is left
// as it was. On failure the unique_ptr frees the client, so the reason has to be copied out before
// the return.
IAWSS3Client *CONNECTTOS3(std::string_view first, std::string_view second, TextField errorText)
{
    auto client = std::make_unique<CloudStoreClient>();
    if (client->connect(first, second))
        return client.release();
    if (!errorText.empty()) {
        const std::string_view why = client->lastError();
        // A 200-character field gets the first 200 characters; one of 1200 gets all 1000 and then
        // 200 spaces.
        const std::size_t n = std::min(why.size(), errorText.size());
        std::memcpy(errorText.data(), why.data(), n);
        std::memset(errorText.data() + n, ' ', errorText.size() - n);
    }
    return nullptr;
}

// Needs no connection, as the region call takes no connection code. The layout is fixed by the
// constructor, so there is no shape check like the one in listing().
std::int32_t RegionList::ListRegions(TextField errorText)
{
    char scratch[1];
    // The library is always given a field to write to; without one from the caller, a single
    // throwaway character serves.
    TextField err = errorText.empty() ? TextField(scratch, 1) : errorText;
    free();
    // The reference is taken once and filled again for each region, so it relies on add() leaving
    // the buffer where it is.
    S3RegionEntry &entry = buffer();
    while (sharedExtensionObject().GetAWSRegion(textField(entry.CODE.data), textField(entry.NAME.data), err) != 0)
        add();
    // Without an error text there is nothing to judge by, so the answer is 1 however the loop
    // ended.
    if (errorText.empty())
        return 1;
    return CLIP(std::string_view(errorText.data(), errorText.size())).empty() ? 1 : 0;
}

} // namespace tevo
