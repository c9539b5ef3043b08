// FileManager: a procedure's way to one record file on its logical thread:
// opening, reading, writing, priming new records, and telling the user of
// every failure through the error manager.
//
// The manager works on the record buffer it is pointed at (the thread's
// buffer of the file, or a process-wide one) and moves its bytes to and
// from the driver's buffer around each operation, so a read that fails
// leaves the buffer as it was. Invariants:
//   - results are Level::Benign (done), Level::Notify (the record is not
//     there, or the operation was refused for a reason the user can act on:
//     duplicate key, record in use) or Level::Fatal (the file failed);
//   - every failure of Open, Close, Fetch, Next, Previous, Insert, Update,
//     Delete, Empty and Records is reported through the error manager, naming the
//     file and key; TryFetch, TryInsert, TryNext, TryUpdate and TryDelete
//     report nothing; Next and Previous report nothing at the end of file;
//   - the manager is set up (UseFile with kUseSetUp) once, on its first use;
//   - opens are counted: the file closes when the last Open is matched by
//     a Close;
//   - the bytes of the record as last read or written are kept (Saved), so
//     a change can be told from what is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/errorclass.h"
#include "framework/filemanager_driver.h"
#include "runtime/values/bind.h"
#include "runtime/values/fixedstring.h"
#include "storage/declaration.h"

namespace tevo {

class FileManager {
public:
    static constexpr int kUseSetUp = 5;   // UseFile kind that only sets the manager up
    static constexpr int kUseAccess = 2;  // the kind every operation uses
    static constexpr int kAutoIncAttempts = 3;

    FileManager() = default;
    virtual ~FileManager();
    FileManager(const FileManager &) = delete;
    FileManager &operator=(const FileManager &) = delete;

    // --- what the per-file class points the manager at
    void SetBuffer(void *record, std::size_t size);
    template <class R>
    void SetBuffer(R &record)
    {
        SetBuffer(&record, sizeof(R));
    }
    void SetFile(const FileDecl &decl, ManagedDriver driver = ManagedDriver::Indexed);
    // A variable whose value (without trailing blanks) names the file at
    // each open.
    template <std::size_t N>
    void SetFileNameVariable(const String<N> &variable)
    {
        nameVariable_ = variable.data;
        nameVariableSize_ = N;
    }
    void SetErrors(ErrorClass *errors) { Errors = errors; }
    // The error manager reports go to: the one set, else a process-wide one.
    ErrorClass &ErrorManager() const;

    // --- settings
    std::string FileNameValue;    // the file's label, as errors name it
    ErrorClass *Errors = nullptr;
    bool Create = true;           // an open that finds the file missing creates it
    int LockRecover = 10;         // sent as "Recover=n" before an open is retried once
    bool LazyOpen = false;        // open on first use instead of at Open
    OpenMode Mode = OpenMode::Shared;
    bool Initialized = false;

    // --- life
    // Marks the manager not yet set up; the per-file class calls it last.
    virtual void Init();
    // The set-up: the file and error manager, create on, lock recovery 10.
    void Init(const FileDecl &file, ErrorClass *errors);
    virtual void Kill();
    // kUseSetUp sets the manager up when it is not; any other kind sets it
    // up first and then makes the file ready for use (a lazy open).
    virtual int UseFile(int kind = kUseAccess);
    // The set-up UseFile runs once: Init(file, errors) and every declared
    // key with its description and auto-number flag.
    virtual void SetUp();
    // Declares a key (its place in the declaration): its description (how
    // errors name it) and whether new records are numbered by it.
    void AddKey(int key, std::string_view description, bool autoNumber);

    // --- opening
    int Open();
    int Close();
    bool IsOpen() const { return opens_ > 0; }
    // A driver option ("Recover=10", "QUICKSCAN=on"), sent now and again at
    // every later open; one the driver refuses is reported and not kept.
    int SetDriverOption(std::string_view option);
    void SetQuickScan(bool on);
    // Whether reads bring memos (on unless turned off).
    void SetReadMemos(bool on);

    // --- reading; key: its place in the declaration, -1 for file order
    int Fetch(int key);
    int TryFetch(int key);
    // To the start of the key's order, or to the buffer's values of its
    // first `parts` components.
    int Set(int key = -1);
    int SetAt(int key, int parts = -1);
    int Next();
    int Previous();
    int TryNext();
    int TryPrevious();
    // The number of records; -1 after a reported failure.
    std::int64_t Records();

    // --- holds: the next read holds its record, waiting at most this long
    void Hold(long seconds);
    int ReleaseHold();

    // --- writing
    int Insert();
    int TryInsert();
    int Update();
    int TryUpdate();
    int Delete();
    int TryDelete();
    // Removes every record of the file, which this manager must hold open
    // exclusively (Mode OpenMode::Exclusive before Open); anything else is
    // refused and reported, and the file keeps its records.
    int Empty();

    // --- new records
    // Clears the buffer, primes its fields and gives the auto-numbered key
    // its number; the insert keeps the number unless cancelled.
    int PrimeRecord(bool suppressClear = false);
    virtual void PrimeFields() {}
    void CancelAutoInc();
    void ClearBuffer();

    // Every field under its upper-case name, and every memo.
    virtual void BindFields(Bindings &names);

    // --- what others need of the buffer
    const FileDecl *File() const { return file_; }
    std::uint8_t *Buffer() const { return static_cast<std::uint8_t *>(buffer_); }
    std::size_t BufferSize() const { return size_; }
    const std::vector<std::uint8_t> &Saved() const { return saved_; }
    std::string &Memo(int i);
    // The buffer and memos as they are now, to be put back after a walk.
    struct Snapshot {
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> memos;
    };
    Snapshot SaveBuffer();
    // For readers that go to the driver directly (views): the buffer into
    // the driver's record, and the driver's record (as read) back.
    void PutToDriver() { toDriver(); }
    void TakeFromDriver() { fromDriver(); }
    void RestoreBuffer(const Snapshot &s);
    std::string KeyDescription(int key) const;
    // The name errors give the file: the name variable's value, else the label.
    std::string ShownName() const;
    // The data set the file lives in (dataSetInUse() when none was given).
    void SetDataSet(const DataSet *ds) { dataSet_ = ds; }
    const DataSet &FileDataSet() const { return dataSet_ ? *dataSet_ : dataSetInUse(); }
    ManagedFile *Driver() { return driver_.get(); }

protected:
    // Reports a failure of the operation `id` on key `key` and answers the
    // result: Notify or Fatal by the failure, Fatal when the message ended
    // the program.
    int report(ErrorId id, int key, const Status &s);
    static int levelOf(const Status &s);
    int keyNamedBy(const Status &s) const;
    int autoNumberKey() const;
    // The driver's prime, tried kAutoIncAttempts times for as long as the
    // user asks to try again.
    int primeDriver(int autoKey);

private:
    struct KeyInfo {
        int key;
        std::string description;
        bool autoNumber;
    };

    int ready();
    int realOpen();
    int readInto(Status s);
    int walk(Status (ManagedFile::*step)(), bool silent);
    int write(Status (ManagedFile::*op)(), ErrorId id, bool silent, bool toDriverFirst);
    std::string nameAtOpen() const;
    void toDriver();
    void fromDriver();

    void *buffer_ = nullptr;
    std::size_t size_ = 0;
    const FileDecl *file_ = nullptr;
    ManagedDriver driverKind_ = ManagedDriver::Indexed;
    const DataSet *dataSet_ = nullptr;
    std::unique_ptr<ManagedFile> driver_;
    const char *nameVariable_ = nullptr;
    std::size_t nameVariableSize_ = 0;
    std::vector<KeyInfo> keys_;
    std::vector<std::string> options_;
    std::vector<std::uint8_t> saved_;
    int opens_ = 0;
    bool openPending_ = false;
    bool settingUp_ = false;
};

} // namespace tevo
