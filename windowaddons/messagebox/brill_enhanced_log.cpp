// The enhanced message box's log operations and the e-mail of a message.
//
// Invariants: every line reaches the file through TextFile::appendShared,
// so lines of several objects or processes never mix and the header is
// written once; the record is the object's own; a failed write changes
// nothing for the message and is traced once per object.
#include "windowaddons/messagebox/brill_enhanced_message.h"

#include "runtime/pictures/picture.h"
#include "runtime/system/paths.h"
#include "runtime/system/trace.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "storage/textfile.h"
#include "windowaddons/messagebox/message_log.h"
#include "windowaddons/messagebox/message_settings.h"
#include "windowaddons/messagebox/translation_text.h"

namespace tevo {

namespace {

constexpr std::string_view kDefaultLogName = "MessageBox.Log";

bool builtInLog(BrillEnhancedMessageClass &m) { return settingNumber(m.GetGlobalSetting("UseDefaultLogFile")) == 1; }

// The log's path: a name set with "\" separators reads as a path here; no
// name at all is the data folder's log.
std::string logPath(const String<255> &name)
{
    std::string path(CLIP(name.view()));
    if (path.empty())
        return resolveDataPath(kDefaultLogName);
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

void ensureDateFormat(BrillEnhancedMessageClass &m)
{
    if (CLIP(m.GetGlobalSetting("DateFormat")).empty())
        m.SetGlobalSetting("DateFormat", "@d17");
}

} // namespace

void BrillEnhancedMessageClass::OpenLog(std::optional<std::string_view> extraHeader)
{
    if (builtInLog(*this)) {
        // The header goes in with the first line appended to an empty
        // file, under the same lock, so two writers never both write it.
        pendingHeader_ = std::string(kMessageLogHeader);
        if (extraHeader)
            pendingHeader_ += "," + std::string(*extraHeader);
    }
    ++LogFileOpen;
}

void BrillEnhancedMessageClass::CloseLog()
{
    if (LogFileOpen > 0)
        --LogFileOpen;
}

void BrillEnhancedMessageClass::PrimeLog(std::optional<std::string_view> extraColumn)
{
    if (!builtInLog(*this))
        return;
    const std::int32_t d = messageDuration(StartDate, StartTime, TODAY(), CLOCK());
    const std::string who(CLIP(WhoPressed.view()));
    if (who != "Timer" && who != "Auto")
        WhoPressed = GetGlobalSetting("LoggedIn");
    ensureDateFormat(*this);
    MessageLogFields f;
    f.date = std::string(CLIP(FORMAT(Value(StartDate), CLIP(GetGlobalSetting("DateFormat")))));
    f.time = FORMAT(Value(StartTime), "@t8");
    f.duration = FORMAT(Value(messageDurationClock(d)), "@t4");
    f.user = std::string(CLIP(WhoPressed.view()));
    f.button = std::to_string(ReturnValue);
    f.heading = std::string(CLIP(Heading.view()));
    f.text = std::string(CLIP(Message1.view()));
    f.procedure = std::string(CLIP(FromProcedure.view()));
    f.exe = std::string(CLIP(FromExe.view()));
    if (extraColumn)
        f.extra = std::string(*extraColumn);
    LogRecord = messageLogRecord(std::move(f));
}

std::int32_t BrillEnhancedMessageClass::InsertLog()
{
    if (!builtInLog(*this))
        return 0;
    const std::string path = logPath(LogFileName);
    Status s = TextFile::appendShared(path, LogRecord, pendingHeader_);
    if (s.ok())
        return 0;
    if (!logTraced_) {
        logTraced_ = true;
        traceLine("[msb] The message log " + path + " could not be written: " + s.text);
    }
    return std::int32_t(s.code);
}

std::string BrillEnhancedMessageClass::GetEmail(std::string_view address, std::string_view subject,
                                                std::string_view source)
{
    ensureDateFormat(*this);
    const std::string file = GetGlobalSetting("TranslationFile");
    auto tr = [&](std::string_view entry, std::string_view fallback) {
        return CLIP(file).empty() ? std::string(fallback) : translatedText(file, "MessageBox_Email", entry, fallback);
    };
    // One blank between the date's text and the date: the built-in " on"
    // gets it; a translated text that already ends in one does not.
    std::string on = tr("Date", " on");
    if (on.empty() || on.back() != ' ')
        on += ' ';
    return std::string(CLIP(address)) + "?subject=" + std::string(CLIP(subject)) + "&Body=" +
           tr("Body", "MessageBox routine called for ") + std::string(CLIP(source)) + ":\r\n" + tr("Time", "Time") +
           ":" + FORMAT(Value(StartTime), "@t8") + on +
           std::string(CLIP(FORMAT(Value(StartDate), CLIP(GetGlobalSetting("DateFormat"))))) + "\r\n" +
           tr("Heading", "Heading") + ": " + std::string(CLIP(Heading.view())) + "\r\n" + tr("Text", "Text") +
           ": " + std::string(CLIP(Message1.view()));
}

std::string BrillEnhancedMessageClass::GetEmailLink(std::string_view address, std::string_view subject,
                                                    std::string_view source)
{
    const std::string mail = GetEmail({}, {}, source);
    const std::string body = mail.substr(mail.find("&Body=") + 6);
    // An address keeps its "@" and the commas between several mailboxes.
    const std::string encodedTo = percentEncoded(CLIP(address), "@,");
    return "mailto:" + encodedTo + "?subject=" + percentEncoded(CLIP(subject)) + "&body=" + percentEncoded(body);
}

} // namespace tevo
