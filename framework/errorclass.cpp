// The error manager's showing of messages, its substitutions and the
// orderly end after a fatal message.
#include "framework/errorclass.h"

#include "runtime/dialogs/message.h"

namespace tevo {

namespace {

// Turns a catalogue entry into a shown message. The setters store a subject in the calling
// thread's status, Throw substitutes it into the entry's text, shows the result through MESSAGE
// and maps the answer to a level. The subject must be set before Throw and is not cleared by it,
// so a later Throw that sets nothing new reuses the old values.
MessageIcon iconOf(int level)
{
    switch (level) {
    case Level::Fatal: return MessageIcon::Stop;
    case Level::User: return MessageIcon::Question;
    default: return MessageIcon::Exclamation;
    }
}

} // namespace

void ErrorClass::Init(ThreadLocal<ErrorStatusClass> &status) { status_ = &status; }

void ErrorClass::Init() { status_ = &own_; }

// Falls back to the manager's own slot instead of null, because Status() dereferences status_
// unchecked and must still work after Kill.
void ErrorClass::Kill() { status_ = &own_; }

ErrorStatusClass &ErrorClass::Status() { return status_->get(); }

void ErrorClass::SetProcedureName(std::string_view name) { Status().procedure = std::string(name); }

void ErrorClass::SetProcedureName() { Status().procedure.clear(); }

std::string ErrorClass::GetProcedureName() { return Status().procedure; }

void ErrorClass::SetFile(std::string_view file) { Status().file = std::string(file); }

void ErrorClass::SetKey(std::string_view keyDescription) { Status().key = std::string(keyDescription); }

void ErrorClass::SetFailure(const tevo::Status &failure) { SetFailure(failure.number(), failure.text); }

// Code and text are replaced together so that they describe one failure. Only the text can reach a
// message, as SubsString has no token for the code.
void ErrorClass::SetFailure(int code, std::string_view text)
{
    ErrorStatusClass &s = Status();
    s.errorCode = code;
    s.errorText = std::string(text);
}

std::string ErrorClass::SubsString(std::string_view text)
{
    const ErrorStatusClass &s = Status();
    const struct {
        std::string_view token;
        const std::string &value;
    } subs[] = {{"%ErrorText", s.errorText}, {"%Procedure", s.procedure}, {"%File", s.file}, {"%Key", s.key}};
    std::string out;
    out.reserve(text.size());
    // One pass from left to right: an inserted value is not scanned again, so a file named "%Key"
    // appears literally. An unknown "%" is copied as it stands, and with file "Orders" the text
    // "%Filename" becomes "Ordersname".
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '%') {
            for (const auto &sub : subs) {
                if (text.substr(i, sub.token.size()) == sub.token) {
                    out += sub.value;
                    i += sub.token.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

int ErrorClass::Throw(ErrorId id)
{
    const ErrorEntry &e = errorEntry(id);
    ErrorStatusClass &s = Status();
    std::string text = SubsString(e.text);
    if (e.level == Level::Fatal)
        text += kFatalSuffix;
    std::string caption(e.title);
    if (!s.procedure.empty())
        caption += " - " + s.procedure;
    s.lastId = id;
    s.lastTitle = std::string(e.title);
    s.lastText = text;

    // Only a User entry asks a question, so the answer is read for that level alone.
    const int buttons = e.level == Level::User ? button::YesNo : button::Ok;
    const int answer = MESSAGE(text, caption, iconOf(e.level), buttons);
    switch (e.level) {
    case Level::User: return answer == button::Yes ? Level::Benign : Level::Cancel;
    case Level::Fatal: requestProgramEnd(); return Level::Fatal;
    default: return e.level;
    }
}

int ErrorClass::ThrowFile(ErrorId id, std::string_view file, std::string_view keyDescription,
                          const tevo::Status &failure)
{
    SetFile(file);
    SetKey(keyDescription);
    SetFailure(failure);
    return Throw(id);
}

} // namespace tevo
