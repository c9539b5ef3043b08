// Loading and saving the one record of a settings file.
#include "utilities/single_record.h"

#include <vector>

#include "storage/errors.h"

namespace tevo {

namespace {

bool emptyFile(ErrorCode c) { return c == ErrorCode::EndOfFile || c == ErrorCode::NoRecord; }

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
    return r;
}

} // namespace tevo
