// The cloud object-store client: CONNECTTOS3 connects through the
// extension library (the shared DazEvaVivClass binding) and hands back an
// IAWSS3Client for containers, folders, files, transfers with progress
// notifications, URLs, public access and metadata; RegionList lists the
// store's regions.
//
// Invariants:
// - Every store call but Disconnect empties LASTERROR and LASTERRORCODE
//   first; the library's result comes back unchanged.
// - A client runs one transfer at a time: a second one while the first
//   runs is refused (2, LASTERROR saying so) and the record stays the
//   first's. The record (state, per cent, files, the starting thread) is
//   read and written under one lock: the library's thread writes it.
// - Every progress report notifies the starting logical thread once, with
//   the notification code (-198437933 unless set) and the client's
//   IAWSS3Client address as the parameter. A transfer that cannot start
//   returns its failure and leaves state 4 at 100 per cent.
// - Disconnect cancels a running transfer and waits for the library's
//   thread to have let go of the client before the client is freed.
// - The listings fill only queues whose layout is the listing's (field
//   types, sizes and places, the entry's size); any other gets 0, a reason
//   in LASTERROR (the error text for RegionList) and no change.
// - The shared binding object is made once under std::call_once and freed
//   by FreeSharedExtensionObject (tevobase's shut-down), which first waits
//   for the transfers in flight; a use after that makes a fresh one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dazevaviv.h"
#include "runtime/values/datetime.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {

#pragma pack(push, 1)
struct S3ContainerEntry {
    String<260> NAME;
    String<40> CREATED;
    String<40> OWNER;
};
struct S3FileChanged {
    Date DATE;
    Time TIME;
};
struct S3FileSize {   // the 64-bit size as its low and high halves
    std::uint32_t LO;
    std::int32_t HI;
};
struct S3FileEntry {
    String<260> NAME;
    std::int32_t ISFOLDER;
    S3FileChanged LASTMODIFIED;
    S3FileSize SIZE;
};
struct S3MetaDataEntry {
    String<500> NAME;
    String<1000> VALUE;
};
struct S3RegionEntry {
    String<40> CODE;
    String<40> NAME;
};
#pragma pack(pop)

// The layouts a listing's queue must have.
const RecordLayout &s3ContainerLayout();
const RecordLayout &s3FileLayout();
const RecordLayout &s3MetaDataLayout();
const RecordLayout &s3RegionLayout();

inline constexpr std::int32_t kTransferNotificationCode = std::int32_t(0xF42C13D3u);   // -198437933

// What the extension library reports to a transfer's progress.
namespace progress_status {
constexpr std::int32_t UnderWay = 0;   // with its per cent
constexpr std::int32_t Done = 1;
constexpr std::int32_t Cancelled = 2;
constexpr std::int32_t Failed = 3;
} // namespace progress_status
// The library's answer for a call refused or failed (the reason in LASTERROR).
inline constexpr std::int32_t kStoreCallFailed = 2;

// The transfer states of the record.
namespace transfer_state {
constexpr std::int32_t UnderWay = 1;
constexpr std::int32_t Done = 2;
constexpr std::int32_t Cancelled = 3;
constexpr std::int32_t Failed = 4;
} // namespace transfer_state

class IAWSS3Client {
public:
    // Ends the connection and frees the client: the reference is invalid
    // afterwards. Answers 0.
    virtual std::int32_t Disconnect() = 0;
    virtual std::string GetLastError() = 0;       // all 1000 characters
    virtual std::string GetLastErrorCode() = 0;   // all 50 characters
    virtual std::int32_t GetContainers(Queue &q) = 0;
    virtual std::int32_t CreateContainer(std::string_view name, std::string_view region) = 0;
    virtual std::int32_t DeleteContainer(std::string_view name) = 0;
    virtual std::int32_t CreateFolder(std::string_view container, std::string_view folder) = 0;
    virtual std::int32_t DeleteFolder(std::string_view container, std::string_view folder) = 0;
    virtual std::int32_t GetFiles(std::string_view container, std::string_view folder, Queue &q) = 0;
    virtual std::int32_t FileExists(std::string_view container, std::string_view key) = 0;
    // x 1: readable by everyone; y 1: returns when the transfer has ended.
    virtual std::int32_t UploadFile(std::string_view localFile, std::string_view container, std::string_view key,
                                    std::int32_t x, std::int32_t y) = 0;
    virtual std::int32_t DownloadFile(std::string_view container, std::string_view key,
                                      std::string_view localFile, std::int32_t x) = 0;
    virtual std::int32_t DeleteFile(std::string_view container, std::string_view key) = 0;
    virtual std::int32_t CancelTransfer() = 0;
    virtual void GetTransferState(std::int32_t &state, std::int32_t &percent) = 0;
    virtual std::string GetTransferingFile() = 0;
    virtual std::string GetS3TransferingFile() = 0;
    virtual void SetNotificationCode(std::int32_t code) = 0;
    virtual std::string GetTemporaryURL(std::string_view container, std::string_view key, std::int32_t seconds,
                                        std::int32_t forUpload, std::int32_t unused) = 0;
    virtual std::string GetPermanentURL(std::string_view container, std::string_view key) = 0;
    virtual std::int32_t AllowPublicAccess(std::string_view container, std::string_view key,
                                           std::int32_t publicRead) = 0;
    virtual std::int32_t HasPublicAccess(std::string_view container, std::string_view key) = 0;
    virtual std::int32_t GetAllMetaData(std::string_view container, std::string_view key, Queue &q) = 0;
    virtual std::string GetMetaData(std::string_view container, std::string_view key, std::string_view name) = 0;
    // Replaces the whole set by the queue's entries.
    virtual std::int32_t SetAllMetaData(std::string_view container, std::string_view key, Queue &q) = 0;
    virtual std::int32_t SetMetaData(std::string_view container, std::string_view key, std::string_view name,
                                     std::string_view value) = 0;
    virtual std::int32_t RemoveMetaData(std::string_view container, std::string_view key,
                                        std::string_view name) = 0;

protected:
    ~IAWSS3Client() = default;   // freed by Disconnect only
};

// What the extension library calls on its own thread during a transfer.
class IAWSTransfering : public DazEvaVivTransferSink {
public:
    void TransferProgress(std::int32_t percent, std::int32_t status) override = 0;

protected:
    ~IAWSTransfering() = default;
};

// A client over a new connection, or nullptr with the reason in errorText
// (when given).
IAWSS3Client *CONNECTTOS3(std::string_view first, std::string_view second, TextField errorText = {});

// The regions of the store, as the library lists them.
class RegionList : public TypedQueue<S3RegionEntry> {
public:
    RegionList() : TypedQueue<S3RegionEntry>(s3RegionLayout()) {}
    // 1 when the error text is empty afterwards, else 0.
    std::int32_t ListRegions(TextField errorText = {});
};

// The binding every cloud client and RegionList share.
DazEvaVivClass &sharedExtensionObject();
// Frees it when it was made, after the transfers in flight have ended.
void FreeSharedExtensionObject();
// Transfers started and not yet ended, over every client.
int cloudTransfersInFlight();

class AWSS3DummyClass {};

} // namespace tevo
