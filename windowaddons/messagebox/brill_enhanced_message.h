// The enhanced message box: the replacement box with settings of its own
// (lasting, or given for the next message only), a step before the window
// that may answer without it, the hyperlink, count-down and don't-show
// lines, the time-out, a wave sound, the message log and the don't-show
// store.
//
// Invariants:
// - Fields follow the class's data model with the runtime's widths; the
//   virtual operations stand in the order of the class's table after the
//   base's, and every call between operations goes through the table, so a
//   further derived class's log or store acts inside these operations.
// - The six-argument Open is a second operation beside the base's; the
//   base's stays in scope, so neither hides the other.
// - A new object already holds the not-given markers in OnlyOnce, so its
//   first message follows the lasting settings.
// - The log line is built per object (LogRecord); only the log file's name
//   is shared by the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/fixedstring.h"
#include "windowaddons/messagebox/brill_standard_message.h"

namespace tevo {

class TextFile;

// The process-wide name of the message log that every object's
// LogFileName refers to.
String<255> &messageLogFileName();

class BrillEnhancedMessageClass : public BrillStandardMessageClass {
public:
    BrillEnhancedMessageClass();

    using BrillStandardMessageClass::Open;

    // --- overridden operations of the base
    void TakeEvent() override;
    void Init(std::int32_t, std::int32_t useDefaultLogFile) override;
    void SetControlProperties() override;
    void SendClose() override;
    std::string GetGlobalSetting(std::string_view name) override;
    void SetGlobalSetting(std::string_view name, std::string_view value) override;

    // --- operations added, in the order of the class's table
    // 0: show the message; otherwise its answer, and no window is shown.
    virtual std::int32_t PreOpen(std::string_view text, std::string_view heading,
                                 std::optional<std::int32_t> answer = std::nullopt);
    virtual void Open(std::string_view text, std::string_view heading, std::string_view icon,
                      std::string_view buttons, std::int32_t defaultButton, std::int32_t style);
    // After the window is closed: the one-message values back to not given.
    virtual void Close();
    virtual void OpenLog(std::optional<std::string_view> extraHeader = std::nullopt);
    virtual void CloseLog();
    virtual std::int32_t GetDontShowSetting(std::string_view key);
    virtual void PutDontShowSetting(std::string_view key, std::int32_t answer);
    virtual void PrimeLog(std::optional<std::string_view> extraColumn = std::nullopt);
    // 0 when written (or the built-in log is off), else the file error's code.
    virtual std::int32_t InsertLog();
    virtual void LimitLog(std::int32_t);
    virtual std::string GetEmail(std::string_view address, std::string_view subject, std::string_view source);
    virtual void ActivateTimeOut();
    virtual std::string GetReg(std::int32_t root, std::string_view subkey, std::string_view valueName);
    // 1 when the value was written, 0 when not.
    virtual std::uint8_t PutReg(std::int32_t root, std::string_view subkey, std::string_view valueName,
                                std::string_view value, std::int32_t type);
    virtual std::string RemoveIllegalIniChars(std::string_view text);
    // The message as a "mailto:" link, every part percent-encoded.
    virtual std::string GetEmailLink(std::string_view address, std::string_view subject, std::string_view source);

    // --- fields, in the data model's order after the base's
    std::int32_t UseDefaultLogFile = 0;
    CString<255> INIFile;
    CString<100> INISection;
    CString<255> RegistryFolder;
    std::int32_t RegistryKey = 0;
    std::int32_t GPFHotKey = 0;
    String<4> DateFormat;
    CString<255> HyperLink;
    CString<255> HyperLinkText;
    std::int32_t TimeOut = 0;
    std::uint8_t ShowTimeOut = 0;
    std::int32_t LogMessages = 0;
    CString<255> PlayWavFile;
    std::int32_t NotAgain = 0;
    String<100> LoggedIn;
    std::uint8_t DontShowWindow = 0;
    CString<255> NotAgainText;
    std::int32_t StaticFeatures = 0;
    std::uint8_t TempLogOff = 0;
    String<255> &LogFileName;
    std::int32_t ResetDontShowSetting = 0;
    std::int32_t DontShowThisAgain = 0;
    String<100> WhoPressed;
    std::int32_t StartTime = 0;
    std::int32_t StartDate = 0;
    std::int32_t HeadingLen = 0;
    std::int32_t MessageLen = 0;
    std::int32_t NotAgainCheckBox = 0;
    std::int32_t LogFileOpen = 0;
    std::int32_t StartTimeOut = 0;
    std::int32_t TimeOutTracker = 0;
    std::int32_t TimeOutPrompt = 0;
    std::int32_t HAControl = 0;
    struct {
        String<255> Message;
        String<255> Heading;
        std::int32_t Count = 0;
    } SkipNextRun;  // SkipNext:Message, SkipNext:Heading, SkipNext:Count
    struct {
        std::int32_t LogMessages = -1;
        std::int32_t NotAgain = -1;
        std::int32_t TimeOut = -1;
        std::int32_t DontShowWindow = -1;
        String<255> HyperLink{"NOLINK"};
        String<255> HyperLinkText;
        String<255> PlayWavFile{"NOFILE"};
    } OnlyOnce;
    std::int32_t SkipNext = 0;
    std::int32_t NotAgainID = 0;
    TextFile *LogFile = nullptr;  // not used: every line goes through TextFile::appendShared

    // The log line of the current message, as PrimeLog built it; its own
    // to every object.
    std::string LogRecord;

protected:
    // "DontShow: " and the id, or the start of the heading and the text.
    std::string dontShowKey(std::string_view heading, std::string_view text) const;
    // The count-down line's text for a time in hundredths.
    std::string countDownText(std::int32_t hundredths);
    void answerUnshown(std::string_view text, std::string_view heading);
    // Places one extra line above the buttons and widens the window for it.
    void placeExtraLine(int feq, bool widen);

private:
    bool logTraced_ = false;    // a failed log write is said once
    std::string pendingHeader_;  // the first line OpenLog asked for, written into an empty file
    std::int32_t repeatAnswer_ = 0;  // the answer of the message that began the run of repeats
};

} // namespace tevo
