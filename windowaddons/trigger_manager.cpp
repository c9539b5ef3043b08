// TriggerManager: registration, the codes each operation number reaches,
// and the hooks' codes and texts carried back to the file layer.
#include "windowaddons/trigger_manager.h"

#include <charconv>

#include "framework/filemanager.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

// Carries the file layer's callbacks to the virtual hooks and their answers back. Setup ties the
// object to one indexed file and the calling thread; from then on called and done pass through
// relay, which turns the error code into text, lets FunctionCalled or FunctionDone pick the hook
// by kind of operation, and reads the code back from the text. InView is shared by the two
// dispatchers: the call before a view operation sets it, and the matching call afterwards clears
// it.
struct CodeKind {
    long code;
    TriggerManager::Kind kind;
};

// Operation numbers as the file layer gives them (operationNumber), with
// the other numbers triggers have always known for the same kinds.
constexpr CodeKind kCodeKinds[] = {
    {1, TriggerManager::Kind::Insert},  {4, TriggerManager::Kind::Insert},  {51, TriggerManager::Kind::Insert},
    {59, TriggerManager::Kind::Insert}, {30, TriggerManager::Kind::Update}, {54, TriggerManager::Kind::Update},
    {55, TriggerManager::Kind::Update}, {11, TriggerManager::Kind::Delete}, {15, TriggerManager::Kind::Fetch},
    {16, TriggerManager::Kind::Fetch},  {17, TriggerManager::Kind::Fetch},  {24, TriggerManager::Kind::Fetch},
    {31, TriggerManager::Kind::Fetch},  {53, TriggerManager::Kind::Fetch},  {66, TriggerManager::Kind::Fetch},
    {67, TriggerManager::Kind::Fetch},  {10, TriggerManager::Kind::Create},
};

// The code a hook wrote, when it is a number of the error table.
bool codeFromText(const std::string &text, ErrorCode &code)
{
    int n = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole text has to be a number: "", "12x" or " 12" leave the operation's code as it was.
    if (ec != std::errc() || ptr != end)
        return false;
    int count = 0;
    const ErrorCode *all = allErrorCodes(&count);
    // A number that is not in the table is refused, so the caller never gets an ErrorCode the file
    // layer does not list.
    for (int i = 0; i < count; ++i)
        if (int(all[i]) == n) {
            code = all[i];
            return true;
        }
    return false;
}

} // namespace

TriggerManager::Kind TriggerManager::kindOf(long opCode)
{
    for (const CodeKind &c : kCodeKinds)
        if (c.code == opCode)
            return c.kind;
    // Unlisted numbers reach no hook and the operation goes on.
    return Kind::Other;
}

TriggerManager::~TriggerManager()
{
    if (!File || !registeredOn_)
        return;
    ManagedFile *driver = File->Driver();
    // The manager may hold another file by now, so the stored pointer is only compared until it
    // proves to be the current one. The thread noted in Setup is passed, since the destructor may
    // run on a different one.
    if (driver && driver->indexed() == registeredOn_)
        registeredOn_->callbacks().remove(this, thread_);
}

bool TriggerManager::Setup(FileManager &file, void *recordBuffer, std::size_t size)
{
    // File doubles as the mark of a finished set-up. It is assigned only after every check has
    // passed, so a refused call can be tried again.
    if (File || !recordBuffer)
        return false;
    // The buffer must have room for a whole record of the file's layout.
    if (file.UseFile(FileManager::kUseSetUp) != Level::Benign || !file.File() ||
        size < file.File()->layout.size())
        return false;
    ManagedFile *driver = file.Driver();
    RecordFile *indexed = driver ? driver->indexed() : nullptr;
    if (!indexed)
        return false;
    File = &file;
    Buffer = static_cast<std::uint8_t *>(recordBuffer);
    BufferSize = size;
    registeredOn_ = indexed;
    thread_ = THREAD();
    // Added last, when the fields a callback relies on are already filled.
    indexed->callbacks().add(this);
    return true;
}

bool TriggerManager::called(CallbackCall &call) { return relay(call, true); }

bool TriggerManager::done(CallbackCall &call)
{
    // The copy is made before the hook runs, so PostFetch already finds the new record in
    // PreviousBuffer. InView is not asked here: fetches inside a view operation are kept too.
    if (SavePreviousBuffer && call.code == ErrorCode::None && kindOf(operationNumber(call.op)) == Kind::Fetch &&
        call.record)
        PreviousBuffer.assign(call.record, call.record + call.size);
    return relay(call, false);
}

bool TriggerManager::relay(CallbackCall &call, bool before)
{
    std::string code = std::to_string(int(call.code));
    const long op = operationNumber(call.op);
    const std::uint8_t result = before ? FunctionCalled(op, call.params, code, call.errorText)
                                       : FunctionDone(op, call.params, code, call.errorText);
    // Read back whatever the hook answered, so a hook can change the code and still return 1.
    codeFromText(code, call.code);
    return result != 0;
}

std::uint8_t TriggerManager::FunctionCalled(long opCode, CallbackParams &block, std::string &errorCode,
                                            std::string &errorText)
{
    if (InView)
        return 1;
    StopOperation = block.stop ? 1 : 0;
    // Noted after the InView test, so the marked call itself still reaches the hook of its kind;
    // the calls that follow return 1 at once.
    if (block.viewMarker)
        InView = 1;
    std::uint8_t result = 1;
    switch (kindOf(opCode)) {
    case Kind::Insert: result = PreInsert(opCode, block.b, errorCode, errorText); break;
    case Kind::Update: result = PreUpdate(block.a, block.b, errorCode, errorText); break;
    case Kind::Delete: result = PreDelete(errorCode, errorText); break;
    case Kind::Fetch: result = PreFetch(opCode, block.key, block.text, block.a, block.b, errorCode, errorText); break;
    case Kind::Create: result = PreCreate(errorCode, errorText); break;
    case Kind::Other: break;
    }
    // A hook stops the operation by changing StopOperation, which was loaded from the block above
    // and is handed back whatever the result.
    block.stop = StopOperation != 0;
    return result;
}

std::uint8_t TriggerManager::FunctionDone(long opCode, CallbackParams &block, std::string &errorCode,
                                          std::string &errorText)
{
    if (InView) {
        // Only the completion that carries the marker ends the silence, and it then goes on to its
        // own Post hook.
        if (!block.viewMarker)
            return 1;
        InView = 0;
    }
    switch (kindOf(opCode)) {
    case Kind::Insert: return PostInsert(errorCode, errorText);
    case Kind::Update: return PostUpdate(errorCode, errorText);
    case Kind::Delete: return PostDelete(errorCode, errorText);
    case Kind::Fetch: return PostFetch(opCode, block.key, block.text, block.a, block.b, errorCode, errorText);
    case Kind::Create: return PostCreate(errorCode, errorText);
    case Kind::Other: break;
    }
    return 1;
}

} // namespace tevo
