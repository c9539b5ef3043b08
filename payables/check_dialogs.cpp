// The cheque run's dialogs and the cheque-number file they propose from.
#include "payables/check_dialogs.h"

#include <charconv>
#include <string>

#include "dictionary/window_procedure.h"
#include "payables/report_frame.h"
#include "payables/report_layouts.h"
#include "runtime/dialogs/message.h"
#include "runtime/system/ini.h"
#include "runtime/windows/window.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

namespace Resp = tevo::Response;

// A dialog of one window whose answer is set only by its own buttons;
// closing it any other way (Esc, Ctrl+F4, Alt+F4, the close box, the
// program shutting down) leaves the answer at 0.
class AnswerDialog : public WindowProcedure {
public:
    AnswerDialog(std::string procedure, std::string_view module)
        : WindowProcedure(procedure, payablesModule()), window_(windowDef(module, kPlainWindowLabel), procedure)
    {
    }

    // The variables are bound before the window opens, so it can show their starting values. The
    // binding is done here and not in the constructor, where a virtual call would not reach the
    // derived dialog's override.
    int Init() override
    {
        if (const int r = WindowProcedure::Init(); r != Level::Benign)
            return r;
        BindVariables(window_);
        Open(window_);
        return Level::Benign;
    }

    // The dialog's own buttons are tried first. Accepted returning true means the control has been
    // dealt with, even if the dialog stays open; false passes it on to the base class.
    int TakeAccepted() override
    {
        const int f = GetWindow()->field();
        if (f != 0 && Accepted(f))
            return Level::Benign;
        return WindowProcedure::TakeAccepted();
    }

    std::int32_t answer = 0;

protected:
    virtual void BindVariables(Window &) {}
    // A button of the dialog's own; false for anything else.
    virtual bool Accepted(int control) = 0;

    void answerWith(std::int32_t value)
    {
        answer = value;
        SetResponse(Resp::Completed);
    }

    Window window_;
};

class StartCheckNoDialog : public AnswerDialog {
public:
    explicit StartCheckNoDialog(std::int32_t checks)
        : AnswerDialog("GetStartCheckNo", kStartCheckNoModule), checks_(checks)
    {
    }

    std::int32_t STARTCHECKNO = 0;

protected:
    void BindVariables(Window &w) override
    {
        // Without a usable proposal the entry starts at 0, which Ok refuses, so the user has to
        // type a number.
        STARTCHECKNO = proposedCheckNumber().value_or(0);
        w.bindVariable("STARTCHECKNO", STARTCHECKNO);
    }

    bool Accepted(int control) override
    {
        if (control == window_.feq("?Cancel")) {
            answerWith(0);
            return true;
        }
        if (control != window_.feq("?Ok"))
            return false;
        // The entry is brought into STARTCHECKNO before the number is tested.
        Update();
        // The sum is made in 64 bits so that a large entry cannot overflow. Ten checks from 999990
        // end at 999999 and are accepted; eleven would end at 1000000 and are refused. A count of
        // zero or less is treated as one check.
        const std::int64_t last = std::int64_t(STARTCHECKNO) + std::max(checks_, 1) - 1;
        if (STARTCHECKNO < 1 || last > kHighestCheckNumber) {
            MESSAGE("Check numbers go from 1 to 999999: " + std::to_string(checks_) + " checks cannot start at " +
                        std::to_string(STARTCHECKNO) + ".",
                    "Starting Check Number", MessageIcon::Exclamation);
            // No response is set on this path, so the dialog stays open with the entry selected
            // for correction.
            window_.select(window_.feq("?STARTCHECKNO"));
            return true;
        }
        answerWith(STARTCHECKNO);
        return true;
    }

private:
    std::int32_t checks_;
};

class AskPostDialog : public AnswerDialog {
public:
    AskPostDialog() : AnswerDialog("AskPost", kAskPostModule) {}

protected:
    bool Accepted(int control) override
    {
        if (control == window_.feq("?Yes"))
            answerWith(1);
        else if (control == window_.feq("?No"))
            answerWith(0);
        else
            return false;
        return true;
    }
};

} // namespace

std::optional<std::int32_t> proposedCheckNumber()
{
    const IniFile ini(kCheckNumberFile);
    const std::optional<std::string> text = ini.find(kCheckNumberSection, kLastCheckKey);
    // A missing key proposes 1, while a key that is present but blank proposes nothing.
    if (!text)
        return 1;
    // Only the digits of a cheque number, blanks around allowed: a value
    // another program wrote as "12abc" or "-5" is no number to print.
    const std::size_t begin = text->find_first_not_of(' ');
    const std::size_t end = text->find_last_not_of(' ');
    // This test must precede the pointer arithmetic below, which would leave the text if no
    // character had been found.
    if (begin == std::string::npos)
        return std::nullopt;
    std::int32_t n = 0;
    const char *first = text->data() + begin, *last = text->data() + end + 1;
    const auto [ptr, ec] = std::from_chars(first, last, n);
    // The whole trimmed text must be one number in range. " 1200 " gives 1200; "12abc" stops at
    // the "a" and "12 34" at the inner blank, so ptr falls short of last; a figure too big for 32
    // bits sets ec.
    if (ec != std::errc() || ptr != last || *first == '-' || n < 1 || n > kHighestCheckNumber)
        return std::nullopt;
    return n;
}

// Despite the key's name, the stored value is the next number to use: proposedCheckNumber returns
// it without adding one. No range is tested here; the reader does that.
bool storeNextCheckNumber(std::int32_t next)
{
    IniFile ini(kCheckNumberFile);
    return ini.write(kCheckNumberSection, kLastCheckKey, std::to_string(next));
}

// Run returns once the dialog has ended, and only then is the answer read. Since check numbers
// start at 1, a 0 can only mean that none was chosen.
std::int32_t GetStartCheckNo(std::int32_t checks)
{
    StartCheckNoDialog dialog(checks);
    dialog.Run();
    return dialog.answer;
}

std::int32_t AskPost()
{
    AskPostDialog dialog;
    dialog.Run();
    return dialog.answer;
}

} // namespace tevo::tevopays
