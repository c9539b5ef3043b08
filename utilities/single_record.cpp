// Loading and saving the one record of a settings file.
#include "utilities/single_record.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/files.h"
#include "storage/errors.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

struct Watch {
    FileId file;
    std::function<void()> stored;
};

// Process-wide, as the settings records are.
std::map<int, Watch> &watches()
{
    static std::map<int, Watch> all;
    return all;
}

// A watcher may stop watching (or start) while it is told: each is told
// from a copy of the list.
void tellStored(FileId file)
{
    std::vector<std::function<void()>> told;
    for (const auto &[id, w] : watches())
        if (w.file == file)
            told.push_back(w.stored);
    for (const auto &f : told)
        f();
}

bool emptyFile(ErrorCode c) { return c == ErrorCode::EndOfFile || c == ErrorCode::NoRecord; }

// Where each named field lies in the record: offset and bytes.
std::vector<std::pair<std::uint32_t, std::uint32_t>> fieldBytes(FileId file, std::span<const std::string_view> fields)
{
    const RecordLayout &layout = dictionaryFile(file).decl.layout;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::string_view name : fields) {
        const int i = layout.find(name);
        if (i < 0)
            throw std::logic_error("no field " + std::string(name) + " in " + layout.name());
        const FieldDesc &d = layout.field(i);
        out.emplace_back(d.offset, d.size * d.elements());
    }
    return out;
}

} // namespace

int loadSingleRecord(DictionaryAccess &file, bool createWhenEmpty)
{
    if (int r = file.Set(); r != Level::Benign)
        return r;
    if (file.TryNext() == Level::Benign)
        return Level::Benign;
    const LastError why = lastError();
    if (!emptyFile(why.code))
        return file.ReportFailure(ErrorId::ReadFailed, -1, why);
    if (!createWhenEmpty)
        return Level::Notify;
    // A new record starts from the file's defaults, as any record added
    // does (a settings record's layouts and aging periods).
    if (int r = file.PrimeRecord(true); r != Level::Benign)
        return r;
    if (file.TryInsert() != Level::Benign) {
        const LastError refused = lastError();
        if (refused.code != ErrorCode::DuplicateKey)   // else another made it first
            return file.ReportFailure(ErrorId::InsertFailed, -1, refused);
    }
    if (int r = file.Set(); r != Level::Benign)
        return r;
    return file.Next();
}

int saveSingleRecord(DictionaryAccess &file, const void *edited)
{
    std::uint8_t *shared = file.Buffer();
    const std::vector<std::uint8_t> kept(shared, shared + file.BufferSize());
    std::memcpy(shared, edited, file.BufferSize());
    const int r = file.Update();
    if (r != Level::Benign)
        std::memcpy(shared, kept.data(), kept.size());
    else
        tellStored(file.file());
    return r;
}

int saveSingleRecordFields(DictionaryAccess &file, const void *edited, std::span<const std::string_view> fields,
                           long holdSeconds)
{
    const auto bytes = fieldBytes(file.file(), fields);
    std::uint8_t *shared = file.Buffer();
    const std::vector<std::uint8_t> kept(shared, shared + file.BufferSize());
    if (int r = file.Set(); r != Level::Benign)   // reported by the manager
        return r;
    const RecordFile *indexed = file.Driver() ? file.Driver()->indexed() : nullptr;
    const DataSet *ownFrame = indexed && !inFrame(indexed->dataSet()) ? &indexed->dataSet() : nullptr;
    if (ownFrame) {
        if (Status s = logout(*ownFrame, 0); !s.ok())
            return file.ReportFailure(ErrorId::TransactionFailed, -1, {s.code, s.text, {}});
    }
    // Read, change and write under the hold; any failure is told only once
    // the frame is given up, so no message waits while the database is ours.
    ErrorId failed = ErrorId::ReadFailed;
    LastError why;
    file.Hold(holdSeconds);
    bool reported = false;   // by the manager
    if (int r = file.Set(); r != Level::Benign) {
        reported = true;
        why = lastError();
    } else if (file.TryNext() != Level::Benign) {
        why = lastError();
    } else {
        for (const auto &[offset, size] : bytes)
            std::memcpy(shared + offset, static_cast<const std::uint8_t *>(edited) + offset, size);
        if (file.TryUpdate() != Level::Benign) {
            failed = ErrorId::UpdateFailed;
            why = lastError();
        } else if (ownFrame) {
            if (Status s = commit(*ownFrame); !s.ok()) {
                failed = ErrorId::CommitFailed;
                why = {s.code, s.text, {}};
            }
        }
    }
    if (!reported && why.code == ErrorCode::None) {
        tellStored(file.file());
        return Level::Benign;
    }
    file.ReleaseHold();
    if (ownFrame)
        rollback(*ownFrame);
    std::memcpy(shared, kept.data(), kept.size());
    if (reported)
        return Level::Notify;
    return file.ReportFailure(failed, -1, why);
}

int watchSingleRecord(FileId file, std::function<void()> stored)
{
    static int last = 0;
    watches().emplace(++last, Watch{file, std::move(stored)});
    return last;
}

void unwatchSingleRecord(int watch) { watches().erase(watch); }

} // namespace tevo
