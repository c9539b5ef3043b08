// FileManager: set-up, opening with create and lock recovery, reads, writes,
// priming, and the reporting of failures.
#include "framework/filemanager.h"

#include <cstring>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Reports of managers that were given no error manager still reach the user.
ErrorClass &fallbackErrors()
{
    static ErrorClass errors;
    return errors;
}

// A failure the user can act on, or the plain absence of a record.
bool userLevelFailure(ErrorCode c)
{
    // Codes listed here come back from levelOf as Notify, the rest as Fatal. EndOfFile is among
    // them because running out of records is an ordinary result; BadRequest is not, so an
    // operation that a driver refuses counts as Fatal.
    switch (c) {
    case ErrorCode::NotFound:
    case ErrorCode::EndOfFile:
    case ErrorCode::NoRecord:
    case ErrorCode::DuplicateKey:
    case ErrorCode::RecordHeld:
    case ErrorCode::RefusedByCallback:
    case ErrorCode::Busy: return true;
    default: return false;
    }
}

// Some failures have a message of their own whatever the operation.
ErrorId messageFor(ErrorId op, ErrorCode c)
{
    if (c == ErrorCode::DuplicateKey)
        return ErrorId::DuplicateKey;
    if (c == ErrorCode::RecordHeld)
        return ErrorId::RecordHeld;
    return op;
}

} // namespace

FileManager::~FileManager() = default;

ErrorClass &FileManager::ErrorManager() const { return Errors ? *Errors : fallbackErrors(); }

void FileManager::SetBuffer(void *record, std::size_t size)
{
    // The address is kept, not the bytes, so the record must outlive the manager's use of it. The
    // size is checked later, in UseFile.
    buffer_ = record;
    size_ = size;
}

void FileManager::SetFile(const FileDecl &decl, ManagedDriver driver)
{
    file_ = &decl;
    driverKind_ = driver;
}

void FileManager::Init() { Initialized = false; }

void FileManager::Init(const FileDecl &file, ErrorClass *errors)
{
    file_ = &file;
    Errors = errors;
    // Set-up puts Create and LockRecover back to their defaults, so a caller's own values must be
    // assigned after it. Mode, LazyOpen and the kept driver options are left alone.
    Create = true;
    LockRecover = 10;
    if (FileNameValue.empty())
        FileNameValue = file.label;
    // The data set and driver kind are read at this moment; changing either later has no effect
    // until the next set-up.
    driver_ = makeManagedFile(driverKind_, FileDataSet(), file);
    keys_.clear();
    Initialized = true;
}

void FileManager::Kill()
{
    if (driver_ && driver_->isOpen())
        driver_->close();
    opens_ = 0;
    openPending_ = false;
    driver_.reset();
    Initialized = false;
}

void FileManager::SetUp()
{
    Init(*file_, Errors);
    for (std::size_t k = 0; k < file_->keys.size(); ++k)
        AddKey(int(k), file_->keys[k].shownName(), file_->keys[k].autoNumber);
}

int FileManager::UseFile(int kind)
{
    if (!Initialized && !settingUp_) {
        // Copies to and from the driver move layout.size() bytes, so a smaller buffer would be
        // overrun; a larger one is accepted. The test on file_ comes first because the size test
        // reads through it.
        if (!file_ || !buffer_ || size_ < file_->layout.size())
            return report(ErrorId::NotSetUp, -1,
                          {ErrorCode::BadRequest, !file_ ? "no file was given to its manager"
                                                         : "its record buffer is missing or too small"});
        // SetUp is virtual, and an override may call something like SetDriverOption, which comes
        // back to UseFile; the flag stops that call from starting set-up again.
        settingUp_ = true;
        SetUp();
        settingUp_ = false;
    }
    if (kind == kUseSetUp)
        return Level::Benign;
    // The flag is cleared before the attempt, so the next operation does not retry a failed lazy
    // open. The count drops to 0 however many Opens were made, and a new Open is needed. With
    // nothing pending the file is not opened here, even if Open was never called.
    if (openPending_) {
        openPending_ = false;
        if (int r = realOpen(); r != Level::Benign) {
            opens_ = 0;
            return r;
        }
    }
    return Level::Benign;
}

int FileManager::ready() { return UseFile(kUseAccess); }

void FileManager::AddKey(int key, std::string_view description, bool autoNumber)
{
    for (KeyInfo &k : keys_)
        if (k.key == key) {
            k.description = std::string(description);
            k.autoNumber = autoNumber;
            return;
        }
    keys_.push_back({key, std::string(description), autoNumber});
}

std::string FileManager::KeyDescription(int key) const
{
    for (const KeyInfo &k : keys_)
        if (k.key == key)
            return k.description;
    if (file_ && key >= 0 && std::size_t(key) < file_->keys.size())
        return file_->keys[std::size_t(key)].shownName();
    return {};
}

std::string FileManager::nameAtOpen() const
{
    if (!nameVariable_)
        return {};
    // The variable is a fixed run of bytes, so its length comes from nameVariableSize_, not from a
    // terminator. A value of blanks clips to nothing, and ShownName then falls back to the label.
    return std::string(CLIP(std::string_view(nameVariable_, nameVariableSize_)));
}

std::string FileManager::ShownName() const
{
    std::string n = nameAtOpen();
    return n.empty() ? FileNameValue : n;
}

// The key a driver's failure names at the end of its text ("...: By Code"),
// for failures that come without one; -1 when none does.
int FileManager::keyNamedBy(const Status &s) const
{
    // The last ": " is taken, since the text before the key's name may hold others: "Code: 12: By
    // Code" gives "By Code". That must then equal a key's shown or declared name exactly.
    const std::size_t colon = s.text.rfind(": ");
    if (!file_ || colon == std::string::npos)
        return -1;
    const std::string_view named = std::string_view(s.text).substr(colon + 2);
    for (std::size_t k = 0; k < file_->keys.size(); ++k)
        if (named == file_->keys[k].shownName() || named == file_->keys[k].name)
            return int(k);
    return -1;
}

int FileManager::report(ErrorId id, int key, const Status &s)
{
    if (key < 0)
        key = keyNamedBy(s);
    ErrorClass &e = ErrorManager();
    const int answer = e.ThrowFile(messageFor(id, s.code), ShownName(), KeyDescription(key), s);
    // An answer of Fatal overrides the status; any other answer is ignored, and the failure's code
    // decides the level.
    if (answer == Level::Fatal)
        return Level::Fatal;
    return levelOf(s);
}

int FileManager::levelOf(const Status &s)
{
    if (s.ok())
        return Level::Benign;
    return userLevelFailure(s.code) ? Level::Notify : Level::Fatal;
}

// --- opening

int FileManager::Open()
{
    if (int r = UseFile(kUseSetUp); r != Level::Benign)
        return r;
    if (opens_ > 0) {
        ++opens_;
        return Level::Benign;
    }
    // Success here says nothing about the file: a missing or locked one shows up at the first
    // operation, when ready() runs the real open.
    if (LazyOpen) {
        opens_ = 1;
        openPending_ = true;
        return Level::Benign;
    }
    if (int r = realOpen(); r != Level::Benign)
        return r;
    opens_ = 1;
    return Level::Benign;
}

int FileManager::realOpen()
{
    const std::string name = nameAtOpen();
    Status s = driver_->open(Mode, name);
    if (s.code == ErrorCode::FileNotFound && Create) {
        if (Status c = driver_->create(name); !c.ok())
            return report(ErrorId::CreateFailed, -1, c);
        s = driver_->open(Mode, name);
    }
    // The option's own status is ignored, because the single retry after it decides the outcome.
    // With LockRecover 10 the driver is sent "Recover=10"; 0 or less skips the step.
    if (s.code == ErrorCode::AccessDenied && LockRecover > 0) {
        driver_->option("Recover=" + std::to_string(LockRecover));
        s = driver_->open(Mode, name);
    }
    if (!s.ok())
        return report(ErrorId::OpenFailed, -1, s);
    // On a refusal the file is closed again, so that a failed open does not leave the driver open
    // while opens_ is 0.
    for (const std::string &o : options_)
        if (Status o2 = driver_->option(o); !o2.ok()) {
            driver_->close();
            return report(ErrorId::OptionRefused, -1, o2);
        }
    return Level::Benign;
}

int FileManager::Close()
{
    if (opens_ == 0)
        return Level::Benign;
    if (--opens_ > 0)
        return Level::Benign;
    // The file was never really opened, so the driver has nothing to close; clearing the flag
    // keeps a later operation from opening it.
    if (openPending_) {
        openPending_ = false;
        return Level::Benign;
    }
    if (Status s = driver_->close(); !s.ok())
        return report(ErrorId::CloseFailed, -1, s);
    return Level::Benign;
}

int FileManager::SetDriverOption(std::string_view option)
{
    if (int r = UseFile(kUseSetUp); r != Level::Benign)
        return r;
    // Sent at once, so a bad option is refused now, not at a later open.
    if (Status s = driver_->option(option); !s.ok())
        return report(ErrorId::OptionRefused, -1, s);
    options_.emplace_back(option);
    return Level::Benign;
}

void FileManager::SetQuickScan(bool on) { SetDriverOption(on ? "QUICKSCAN=on" : "QUICKSCAN=off"); }

void FileManager::SetReadMemos(bool on)
{
    if (UseFile(kUseSetUp) == Level::Benign)
        driver_->readMemos(on);
}

// --- the buffer

void FileManager::toDriver() { std::memcpy(driver_->record(), buffer_, file_->layout.size()); }

void FileManager::fromDriver()
{
    std::memcpy(buffer_, driver_->record(), file_->layout.size());
    // saved_ gets the same bytes as the buffer, so comparing the two later shows whether the
    // caller has changed the record.
    saved_.assign(driver_->record(), driver_->record() + file_->layout.size());
}

void FileManager::ClearBuffer()
{
    if (UseFile(kUseSetUp) != Level::Benign)
        return;
    driver_->clear();
    // Copied directly, not through fromDriver, because a cleared record was not read and must not
    // replace saved_.
    std::memcpy(buffer_, driver_->record(), file_->layout.size());
}

std::string &FileManager::Memo(int i) { return driver_->memo(i); }

FileManager::Snapshot FileManager::SaveBuffer()
{
    // The bytes come from the caller's buffer but the memos from the driver, where they live.
    // driver_ is used without a UseFile call, so the manager must be set up already.
    Snapshot s;
    s.bytes.assign(Buffer(), Buffer() + file_->layout.size());
    for (int i = 0; i < driver_->memoCount(); ++i)
        s.memos.push_back(driver_->memo(i));
    return s;
}

void FileManager::RestoreBuffer(const Snapshot &s)
{
    std::memcpy(buffer_, s.bytes.data(), s.bytes.size());
    for (std::size_t i = 0; i < s.memos.size(); ++i)
        driver_->memo(int(i)) = s.memos[i];
}

// --- reading

int FileManager::readInto(Status s)
{
    if (s.ok())
        fromDriver();
    return levelOf(s);
}

int FileManager::TryFetch(int key)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    // The driver looks up the record by the key values in its own buffer, so the caller's go there
    // first.
    toDriver();
    return readInto(driver_->get(key));
}

int FileManager::Fetch(int key)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    toDriver();
    Status s = driver_->get(key);
    if (s.ok())
        return readInto(s);
    // Reported before clearing, so the buffer still holds the sought values while the message is
    // shown. After a failure other than NotFound the caller's values stay.
    int r = report(ErrorId::FetchFailed, key, s);
    if (s.code == ErrorCode::NotFound)
        ClearBuffer();
    return r;
}

int FileManager::Set(int key)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    Status s = driver_->setStart(key);
    return s.ok() ? Level::Benign : report(ErrorId::ReadFailed, key, s);
}

int FileManager::SetAt(int key, int parts)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    toDriver();
    Status s = driver_->setAt(key, parts);
    return s.ok() ? Level::Benign : report(ErrorId::ReadFailed, key, s);
}

int FileManager::walk(Status (ManagedFile::*step)(), bool silent)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    Status s = (driver_.get()->*step)();
    // End of file passes through readInto even for Next and Previous: nothing is copied and
    // levelOf gives Notify, so a loop ends without a message.
    if (s.ok() || silent || s.code == ErrorCode::EndOfFile)
        return readInto(s);
    return report(ErrorId::ReadFailed, -1, s);
}

int FileManager::Next() { return walk(&ManagedFile::next, false); }
int FileManager::Previous() { return walk(&ManagedFile::previous, false); }
int FileManager::TryNext() { return walk(&ManagedFile::next, true); }
int FileManager::TryPrevious() { return walk(&ManagedFile::previous, true); }

std::int64_t FileManager::Records()
{
    if (ready() != Level::Benign)
        return -1;
    std::int64_t n = 0;
    if (Status s = driver_->records(n); !s.ok()) {
        report(ErrorId::ReadFailed, -1, s);
        return -1;
    }
    return n;
}

void FileManager::Hold(long seconds)
{
    if (UseFile(kUseSetUp) == Level::Benign)
        driver_->hold(seconds);
}

int FileManager::ReleaseHold()
{
    if (int r = UseFile(kUseSetUp); r != Level::Benign)
        return r;
    return levelOf(driver_->release());
}

// --- writing

int FileManager::write(Status (ManagedFile::*op)(), ErrorId id, bool silent, bool toDriverFirst)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    if (toDriverFirst)
        toDriver();
    Status s = (driver_.get()->*op)();
    // After an insert or update the driver's record is copied back, so whatever it holds now
    // reaches the buffer and saved_. After a delete there is no stored record to compare with, so
    // saved_ is emptied while the buffer keeps its bytes. A failure leaves both as they were.
    if (s.ok()) {
        if (toDriverFirst)
            fromDriver();
        else
            saved_.clear();
        return Level::Benign;
    }
    return silent ? levelOf(s) : report(id, -1, s);
}

int FileManager::Insert() { return write(&ManagedFile::add, ErrorId::InsertFailed, false, true); }
int FileManager::TryInsert() { return write(&ManagedFile::add, ErrorId::InsertFailed, true, true); }
int FileManager::Update() { return write(&ManagedFile::put, ErrorId::UpdateFailed, false, true); }
int FileManager::TryUpdate() { return write(&ManagedFile::put, ErrorId::UpdateFailed, true, true); }
int FileManager::Delete() { return write(&ManagedFile::remove, ErrorId::DeleteFailed, false, false); }
int FileManager::TryDelete() { return write(&ManagedFile::remove, ErrorId::DeleteFailed, true, false); }

int FileManager::Empty()
{
    if (int r = ready(); r != Level::Benign)
        return r;
    Status s = driver_->empty();
    if (!s.ok())
        return report(ErrorId::EmptyFailed, -1, s);
    saved_.clear();
    return Level::Benign;
}

// --- new records

int FileManager::autoNumberKey() const
{
    for (const KeyInfo &k : keys_)
        if (k.autoNumber)
            return k.key;
    return -1;
}

int FileManager::primeDriver(int autoKey)
{
    for (;;) {
        Status s;
        // The work is in the condition: prime runs until it succeeds or has failed three times.
        // Success on the second call means the empty body was passed once.
        for (int attempt = 0; attempt < kAutoIncAttempts && !(s = driver_->prime()).ok(); ++attempt) {
        }
        if (s.ok())
            return Level::Benign;
        // A Benign answer starts three more attempts; any other gives up with Notify, and
        // PrimeRecord then returns before touching the caller's buffer.
        if (ErrorManager().ThrowFile(ErrorId::AutoIncrement, ShownName(), KeyDescription(autoKey), s) != Level::Benign)
            return Level::Notify;
    }
}

int FileManager::PrimeRecord(bool suppressClear)
{
    if (int r = ready(); r != Level::Benign)
        return r;
    const int autoKey = autoNumberKey();
    // Taken before the driver is primed or cleared, since the memos live in the driver and could
    // be lost there.
    const Snapshot kept = suppressClear ? SaveBuffer() : Snapshot{};
    if (autoKey < 0) {
        driver_->clear();
    } else if (int r = primeDriver(autoKey); r != Level::Benign) {
        return r;
    }
    if (!suppressClear) {
        std::memcpy(buffer_, driver_->record(), file_->layout.size());
    } else {
        // Only the number joins what the caller has filled in, memos included.
        RestoreBuffer(kept);
        if (autoKey >= 0) {
            // autoKey indexes the declaration, so AddKey must be given declaration positions. The
            // numbered field is the key's first component; if it lies at offset 4 with size 4,
            // bytes 4 to 7 are overwritten and the rest stays the caller's.
            const KeyDecl &k = file_->keys[std::size_t(autoKey)];
            const FieldDesc &f = file_->layout.field(file_->layout.find(k.parts.at(0).field));
            std::memcpy(Buffer() + f.offset, driver_->record() + f.offset, f.size);
        }
    }
    // Runs last, so an override sees the number and its values are not overwritten by the copies
    // above.
    PrimeFields();
    return Level::Benign;
}

void FileManager::CancelAutoInc()
{
    if (driver_)
        driver_->cancelAutoNumber();
}

void FileManager::BindFields(Bindings &names)
{
    if (UseFile(kUseSetUp) != Level::Benign)
        return;
    names.bindRecord(file_->layout, buffer_);
    for (int i = 0; i < driver_->memoCount(); ++i)
        names.bind(file_->memos[std::size_t(i)].name, driver_->memo(i));
}

} // namespace tevo
