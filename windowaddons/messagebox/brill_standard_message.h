// The replacement message box's base class and its settings record.
//
// BrillStandardMessageClass lays one message (text, heading, icon, buttons,
// default, style) out on a window its caller opened and made the current
// one (target()), answers the window's events, and leaves the answer in
// ReturnValue. BrillThreadSafeMessageClass is the record of every setting
// of both message classes; the library keeps no such record of its own.
//
// Invariants:
// - Fields are declared in the order of the class's data model, with the
//   runtime's widths: a STRING(n) is String<n>, a CSTRING(n) CString<n>, so
//   a text set into a field is cut to it. Arrays of the model are counted
//   from 1 there and from 0 here (ButtonText[0] is the first button's).
// - The virtual operations stand in the order of the class's table, and
//   every call one operation makes to another goes through the table, so an
//   override (GetGlobalSetting above all) acts inside the base's operations.
// - At most eight buttons are ever made or captioned; StringArray holds at
//   most 255 lines of 255 characters, and no character of a message is lost
//   by splitting or wrapping it.
// - Every object keeps its own settings: AssignGlobalClass, _Wait and
//   _Release do nothing, and nothing is shared between objects or threads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/fixedstring.h"

namespace tevo {

class Window;

class BrillThreadSafeMessageClass {
public:
    virtual ~BrillThreadSafeMessageClass() = default;

    std::uint8_t WebSupportHere = 0;
    std::uint8_t ShowRepeatBar = 0;
    String<255> OKIcon;
    String<255> YesIcon;
    String<255> NoIcon;
    String<255> AbortIcon;
    String<255> RetryIcon;
    String<255> IgnoreIcon;
    String<255> CancelIcon;
    String<255> HelpIcon;
    std::uint8_t DefaultIconsOnRight = 0;
    std::int32_t TextYPos = 0;
    CString<256> TranslationFile;
    std::int32_t CopyKey = 0;
    CString<255> INIFile;
    CString<100> INISection;
    CString<255> RegistryFolder;
    std::int32_t RegistryKey = 0;
    std::int32_t GPFHotKey = 0;
    String<4> DateFormat;
    std::uint8_t ShowTimeOut = 0;
    CString<255> NotAgainText;
    String<100> LoggedIn;
    String<252> LogFileName;
    std::int32_t UseDefaultLogFile = 0;
    std::int32_t ResetDontShowSetting = 0;
    std::array<CString<50>, 8> DefaultButtonText;
    CString<50> TimeOutPrompt;
    CString<50> LogTimer;
    CString<50> HaltHeader;
    CString<50> StopDefault;
    CString<50> StopHeader;
    std::int32_t LogMessages = 0;
    std::int32_t NotAgain = 0;
    std::int32_t TimeOut = 0;
    std::uint8_t DontShowWindow = 0;
    CString<255> HyperLink;
    CString<255> HyperLinkText;
    CString<255> PlayWavFile;
};

class BrillStandardMessageClass {
public:
    // Reads "MessageBoxDebugLevel" from the command line and logs it.
    BrillStandardMessageClass();
    virtual ~BrillStandardMessageClass();
    BrillStandardMessageClass(const BrillStandardMessageClass &) = delete;
    BrillStandardMessageClass &operator=(const BrillStandardMessageClass &) = delete;

    // --- the virtual operations, in the order of the class's table
    // The current event of the current window: a press answers, the arrow
    // keys move along the row, the copy key copies, Esc and Alt+F4 do nothing.
    virtual void TakeEvent();
    // MinButtonWidth := 45; both arguments are unused here.
    virtual void Init(std::int32_t, std::int32_t);
    // The message text into lines, placed in the prompt (or created text
    // controls when PromptControl is 0), the window widened to them.
    virtual void CreateStrings();
    // Captions the buttons and finds the default button.
    virtual void CreateButtons();
    // Places the button row, marks the default, centres the prompt.
    virtual void SetControlProperties();
    // Appends the word-wrapped lines of text to StringArray.
    virtual void BreakStringToQueue(std::string_view text);
    // Appends the pieces of text between separators to StringArray; the
    // last argument is unused here.
    virtual void ExtractStringToQueue(std::string_view text, std::int32_t maxPieces, std::uint8_t);
    // Destroys CreatedRegion when it is a control.
    virtual void Kill();
    // Lays one message out on the current window.
    virtual void Open(std::string_view text, std::string_view heading, std::string_view icon,
                      std::string_view buttons, std::int32_t defaultButton,
                      std::optional<std::int32_t> style = std::nullopt);
    // Posts the close-window event to the current window.
    virtual void SendClose();
    // Writes the translation file's missing default entries.
    virtual void CheckIniEntries();
    // Sets (captions given) or clears (omitted) the eight locale captions.
    virtual void BrillLocale(std::string_view kind, std::optional<std::string_view> captions = std::nullopt);
    // Answers the open message at once with its default (or, closeAll
    // given, its first button, and every later message too).
    virtual void CloseNow(std::int32_t closeAll);
    virtual void Log(std::string_view text, std::int32_t level);
    virtual void Trace(std::string_view text);
    // One setting by name as text, whole; "" for a name not in the table.
    virtual std::string GetGlobalSetting(std::string_view name);
    // Stores one setting by name (case counted); other names are ignored.
    virtual void SetGlobalSetting(std::string_view name, std::string_view value);
    virtual void AssignGlobalClass();
    // The text without trailing blanks, each "|" a line break (CR LF).
    virtual std::string ForClipboard(std::string_view text);
    virtual void _Wait(std::int32_t);
    virtual void _Release(std::int32_t);

    // --- fields, in the data model's order
    std::int32_t ButtonPressed = 0;
    std::int32_t ReturnValue = 0;
    std::uint8_t ButtonsSent = 0;
    std::int32_t ButtonYPos = 0;
    std::int32_t IconWidth = 0;
    std::int32_t NoOfButtons = 0;
    std::int32_t DefaultButton = 0;
    std::int32_t WinWidth = 0;
    std::int32_t MinWinWidth = 0;
    std::int32_t Defaults = 0;
    std::int32_t MaxLen = 0;
    std::uint8_t FlatButtons = 0;
    std::uint8_t TrnStrings = 0;
    std::int32_t FirstButton = 0;
    std::int32_t PromptControlHeight = 0;
    std::uint8_t CenterPrompt = 0;
    std::uint8_t FirstSelectEvent = 0;
    std::int32_t MessagesUsed = 0;
    std::int32_t ButtonTextMaxWidth = 0;
    std::int32_t ButtonHeight = 0;
    std::array<CString<101>, 8> ButtonText;
    std::int32_t SavedResponse = 0;
    std::uint8_t TrnButtons = 0;
    String<255> FromProcedure;
    String<255> FromExe;
    std::uint8_t WebSupportHere = 0;
    std::uint8_t ShowRepeatBar = 0;
    String<255> OKIcon;
    String<255> YesIcon;
    String<255> NoIcon;
    String<255> AbortIcon;
    String<255> RetryIcon;
    String<255> IgnoreIcon;
    String<255> CancelIcon;
    String<255> HelpIcon;
    std::uint8_t DefaultIconsOnRight = 0;
    std::int32_t TextYPos = 0;
    CString<256> TranslationFile;
    std::int32_t CopyKey = 0;
    std::array<CString<50>, 8> DefaultButtonText;
    CString<50> LogTimer;
    CString<50> HaltHeader;
    CString<50> StopDefault;
    CString<50> StopHeader;
    std::int32_t CopyKeyTemp = 0;
    std::array<std::int32_t, 8> ButtonArray{};
    std::array<String<255>, 255> StringArray;
    std::int32_t NoOfStrings = 0;
    std::int32_t DebugOn = 0;
    std::int32_t DebugSet = 0;
    String<4096> Message1;
    String<1024> Heading;
    String<255> Icon1;
    String<255> Buttons;
    std::int32_t IconControl = 0;
    std::int32_t PromptControl = 0;
    std::int32_t CreatedRegion = 0;
    std::int32_t PromptControlWidth = 0;
    std::uint8_t _CloseAllWindows = 0;
    std::int32_t MinButtonWidth = 0;
    std::int32_t EnableDebugLogging = 0;
    std::int32_t Constructed = 0;
    std::int32_t MsgMode = 0;

protected:
    // The window the message is laid out on: the current one (target()).
    static Window *messageWindow();
};

} // namespace tevo
