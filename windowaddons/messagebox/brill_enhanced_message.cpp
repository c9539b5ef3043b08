// The enhanced message box's settings by name, the step before the window,
// the extra lines, the time-out and the end of a message.
//
// Invariants: every read of a setting goes through the virtual
// GetGlobalSetting, so a one-message value in OnlyOnce wins over its
// lasting field wherever it is read; the time-out presses the default
// button once at most, and only a button that can answer the message; an
// extra line whose control number is 0 is left out, so the window itself
// (control 0) never gets a count-down or a check box's caption.
#include "windowaddons/messagebox/brill_enhanced_message.h"

#include <span>

#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/cmdline.h"
#include "runtime/system/sound.h"
#include "runtime/threads/event.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "windowaddons/messagebox/message_settings.h"
#include "windowaddons/messagebox/translation_text.h"

namespace tevo {

namespace {

using Self = BrillEnhancedMessageClass;

// Takes one message from request to answer: PreOpen may answer it without a window, Open starts
// its clocks, SetControlProperties stacks the extra lines, TakeEvent counts the time-out down,
// SendClose stores and logs the answer, and Close drops what was meant for one message. The steps
// share the object's fields, so PreOpen must come first: it sets the lengths from which SendClose
// builds its key. Settings go by name through one table, and a name missing there goes to the base
// class. Clock values are hundredths of a second: a day is 24 * 360,000 = 8,640,000.
constexpr std::int32_t kOneDay = 8'640'000;
constexpr int kLineGap = 5;
constexpr int kMargin = 14;
constexpr std::string_view kCheckBoxUse = "BrillMsg:NotAgainCheckBox";

// A lasting number that a one-message value overrides unless it is -1.
template <auto Lasting, auto Once>
SettingRow<Self> onceNumber(std::string_view name)
{
    // Only -1 means "no one-message value", so a one-message 0 wins too: lasting 3000 with once 0
    // reads "0". Setting by name writes the lasting field and leaves OnlyOnce alone.
    return {name, [](Self &s, std::string_view v) { assignSetting(s.*Lasting, v); },
            [](Self &s) { return std::to_string(s.OnlyOnce.*Once != -1 ? s.OnlyOnce.*Once : s.*Lasting); }};
}

// The getter of settings that can be set by name but read back as empty text.
std::string ignoredText(Self &) { return {}; }

// Both accessors look here before they ask the base class, so a row here hides a base setting of
// the same name. Getters give text whatever the field's type; numberOf turns it back into a
// number.
const SettingRow<Self> kSettings[] = {
    settingRow<Self, &Self::INIFile>("INIFile"),
    settingRow<Self, &Self::INISection>("INISection"),
    settingRow<Self, &Self::RegistryFolder>("RegistryFolder"),
    settingRow<Self, &Self::RegistryKey>("RegistryKey"),
    settingRow<Self, &Self::GPFHotKey>("GPFHotKey"),
    settingRow<Self, &Self::DateFormat>("DateFormat"),
    {"HyperLink", [](Self &s, std::string_view v) { s.HyperLink = v; },
     [](Self &s) { return s.OnlyOnce.HyperLink.str() == "NOLINK" ? s.HyperLink.str() : s.OnlyOnce.HyperLink.str(); }},
    {"HyperLinkText", [](Self &, std::string_view) {},
     [](Self &s) {
         // The first that applies wins: the one-message text, the one-message link, the lasting
         // link. A link without a text of its own is thus shown as itself.
         if (!s.OnlyOnce.HyperLinkText.str().empty())
             return s.OnlyOnce.HyperLinkText.str();
         const std::string once = s.OnlyOnce.HyperLink.str();
         return once != "NOLINK" && !once.empty() ? once : s.HyperLink.str();
     }},
    onceNumber<&Self::TimeOut, &decltype(Self::OnlyOnce)::TimeOut>("TimeOut"),
    settingRow<Self, &Self::ShowTimeOut>("ShowTimeOut"),
    onceNumber<&Self::LogMessages, &decltype(Self::OnlyOnce)::LogMessages>("LogMessages"),
    {"PlayWavFile", [](Self &s, std::string_view v) { s.PlayWavFile = v; },
     [](Self &s) {
         // "NOFILE" marks the absence of a one-message sound. An empty one-message name is a
         // value, and it silences the lasting sound for this message.
         return s.OnlyOnce.PlayWavFile.str() == "NOFILE" ? s.PlayWavFile.str() : s.OnlyOnce.PlayWavFile.str();
     }},
    onceNumber<&Self::NotAgain, &decltype(Self::OnlyOnce)::NotAgain>("NotAgain"),
    settingRow<Self, &Self::LoggedIn>("LoggedIn"),
    {"DontShowWindow", [](Self &s, std::string_view v) { assignSetting(s.DontShowWindow, v); },
     [](Self &s) {
         // A one-message 0 shows the window even while the lasting flag is 1.
         return std::to_string(s.OnlyOnce.DontShowWindow != -1 ? s.OnlyOnce.DontShowWindow
                                                               : std::int32_t(s.DontShowWindow));
     }},
    settingRow<Self, &Self::NotAgainText>("NotAgainText"),
    {"LogFileName", [](Self &s, std::string_view v) { s.LogFileName = v; }, ignoredText},
    settingRow<Self, &Self::UseDefaultLogFile>("UseDefaultLogFile"),
    settingRow<Self, &Self::ResetDontShowSetting>("ResetDontShowSetting"),
    {"LogTimer", [](Self &s, std::string_view v) { s.LogTimer = v; }, ignoredText},
    {"TimeOutPrompt", [](Self &s, std::string_view v) { assignSetting(s.TimeOutPrompt, v); }, ignoredText},
};

std::int32_t numberOf(const std::string &text) { return std::int32_t(settingNumber(text)); }

} // namespace

String<255> &messageLogFileName()
{
    // Made at the first call, so it is ready even for an object constructed during start-up; one
    // name serves the process.
    static String<255> name;
    return name;
}

BrillEnhancedMessageClass::BrillEnhancedMessageClass() : LogFileName(messageLogFileName()) {}

void BrillEnhancedMessageClass::Init(std::int32_t, std::int32_t useDefaultLogFile)
{
    // The base class gets zeros whatever the caller passed; the log choice is set by name
    // afterwards.
    BrillStandardMessageClass::Init(0, 0);
    SetGlobalSetting("UseDefaultLogFile", std::to_string(useDefaultLogFile));
}

std::string BrillEnhancedMessageClass::GetGlobalSetting(std::string_view name)
{
    if (const SettingRow<Self> *row = findSetting<Self>(kSettings, name))
        return row->get(*this);
    return BrillStandardMessageClass::GetGlobalSetting(name);
}

void BrillEnhancedMessageClass::SetGlobalSetting(std::string_view name, std::string_view value)
{
    if (const SettingRow<Self> *row = findSetting<Self>(kSettings, name))
        row->set(*this, value);
    else
        BrillStandardMessageClass::SetGlobalSetting(name, value);
}

std::string BrillEnhancedMessageClass::dontShowKey(std::string_view heading, std::string_view text) const
{
    // A message with an ID keeps its stored answer when its wording changes: ID 12 gives
    // "DontShow: 12". Without one, heading "Delete" and text "Sure?" give "DontShow: DeleteSure?".
    if (NotAgainID != 0)
        return "DontShow: " + std::to_string(NotAgainID);
    return "DontShow: " + std::string(heading.substr(0, std::size_t(HeadingLen))) +
           std::string(text.substr(0, std::size_t(MessageLen)));
}

void BrillEnhancedMessageClass::answerUnshown(std::string_view text, std::string_view heading)
{
    // Logs a message no window was opened for. The caller sets ReturnValue first, because PrimeLog
    // writes it as the button.
    if (numberOf(GetGlobalSetting("LogMessages")) > 0 && TempLogOff == 0) {
        OpenLog();
        Message1 = text;
        Heading = heading;
        StartDate = TODAY();
        StartTime = CLOCK();
        // PrimeLog keeps "Auto" and "Timer" as the user; any other name it replaces with the
        // LoggedIn setting.
        WhoPressed = "Auto";
        PrimeLog();
        InsertLog();
        CloseLog();
    } else if (TempLogOff != 0) {
        // TempLogOff holds back the log of one message, and this message has used it up.
        TempLogOff = 0;
    }
    OnlyOnce.LogMessages = -1;
}

std::int32_t BrillEnhancedMessageClass::PreOpen(std::string_view text, std::string_view heading,
                                                std::optional<std::int32_t> answer)
{
    WhoPressed.clear();
    ButtonPressed = 0;
    // Trailing blanks do not count, and at most 255 characters do: a text of 300 gives MessageLen
    // 255. Both lengths are needed before dontShowKey runs, here and in SendClose, or the two keys
    // would differ.
    HeadingLen = std::int32_t(std::min<std::size_t>(CLIP(heading).size(), 255));
    MessageLen = std::int32_t(std::min<std::size_t>(CLIP(text).size(), 255));

    if (numberOf(GetGlobalSetting("NotAgain")) == 1) {
        // A stored 0 means no answer is kept, and the message goes on to the next checks.
        if (std::int32_t a = GetDontShowSetting(dontShowKey(heading, text)); a != 0) {
            ReturnValue = a;
            answerUnshown(text, heading);
            return a;
        }
    }
    if (numberOf(GetGlobalSetting("DontShowWindow")) == 1) {
        // The result is never 0 here, since 0 is what PreOpen returns for a message that is to be
        // shown.
        ReturnValue = answer && *answer != 0 ? *answer : 1;
        answerUnshown(text, heading);
        // Without bit 64 the suppression lasts for one message, so the lasting and the one-message
        // flag both go.
        if ((StaticFeatures & 64) == 0) {
            DontShowWindow = 0;
            OnlyOnce.DontShowWindow = -1;
        }
        return ReturnValue;
    }
    if (SkipNext != 0) {
        const std::string_view h = heading.substr(0, std::size_t(HeadingLen));
        const std::string_view t = text.substr(0, std::size_t(MessageLen));
        if (SkipNextRun.Heading.str() == CLIP(h) && SkipNextRun.Message.str() == CLIP(t)) {
            // With SkipNext 2, the first showing sets Count to 1. The next two repeats make it 2,
            // then 3, which wraps to 0, and both are skipped; the third repeat makes it 1 and is
            // shown again.
            if (++SkipNextRun.Count > SkipNext)
                SkipNextRun.Count = 0;
            // A repeat gets the answer the message at the start of its run
            // got: OK would be a button a Yes/No message does not have.
            if (SkipNextRun.Count != 1 && SkipNext > 0)
                return repeatAnswer_ != 0 ? repeatAnswer_ : 1;
        } else {
            // Another message starts a new run and is shown. Its answer is not known yet;
            // SendClose stores it while Count is 1.
            SkipNextRun.Heading = h;
            SkipNextRun.Message = t;
            SkipNextRun.Count = 1;
            repeatAnswer_ = 0;
        }
    }
    // Reached only when the message will be shown, so an unshown one makes no sound. It plays
    // asynchronously, so the window does not wait for its end.
    if (const std::string wav = GetGlobalSetting("PlayWavFile"); !CLIP(wav).empty())
        playSound(CLIP(wav).substr(0, 253), soundAsync);
    return 0;
}

void BrillEnhancedMessageClass::Open(std::string_view text, std::string_view heading, std::string_view icon,
                                     std::string_view buttons, std::int32_t defaultButton, std::int32_t style)
{
    Window *w = messageWindow();
    if (numberOf(GetGlobalSetting("NotAgain")) == 1 && w && DontShowThisAgain != 0) {
        w->unhide(DontShowThisAgain);
        // Cleared before it is bound, so a tick left from an earlier message cannot store an
        // answer for this one.
        NotAgainCheckBox = 0;
        w->bindVariable(kCheckBoxUse, NotAgainCheckBox);
        w->setProp(DontShowThisAgain, Prop::Use, Value(kCheckBoxUse));
    }
    if (std::int32_t t = numberOf(GetGlobalSetting("TimeOut")); t > 0) {
        // The tracker starts at the full time-out, so the first count-down text shows all of it:
        // 500 is five seconds.
        TimeOutTracker = t;
        StartTimeOut = CLOCK();
    }
    // PrimeLog measures the message's duration from this moment.
    StartTime = CLOCK();
    StartDate = TODAY();
    BrillStandardMessageClass::Open(text, heading, icon, buttons, defaultButton, style);
    // Alerting the key makes it arrive as an AlertKey event, which TakeEvent looks for.
    if (std::int32_t key = numberOf(GetGlobalSetting("GPFHotKey")); key != 0 && w)
        w->alert(key);
}

std::string BrillEnhancedMessageClass::countDownText(std::int32_t hundredths)
{
    // The prompt comes from the translation file if one is set, else from the TimeOutPrompt
    // setting, else from the built-in text.
    const std::string t = FORMAT(Value(hundredths), "@t4");
    if (const std::string file = GetGlobalSetting("TranslationFile"); !CLIP(file).empty())
        return translatedText(file, "MessageBox_Text", "TimeOutPrompt", "Time Out:") + " " + t;
    if (const std::string prompt = GetGlobalSetting("TimeOutPrompt"); !CLIP(prompt).empty())
        return std::string(CLIP(prompt)) + " " + t;
    return "Time Out: " + t;
}

void BrillEnhancedMessageClass::placeExtraLine(int feq, bool widen)
{
    // The caller makes sure that there is a window; it is not tested here.
    Window *w = messageWindow();
    w->setProp(feq, Prop::Ypos, Value(ButtonYPos));
    // ButtonYPos moves below the line just placed, so the next one cannot cover it: at 60 with a
    // height of 10 it becomes 60 + 10 + 5 = 75.
    ButtonYPos = numberOf(w->prop(feq, Prop::Height).text()) + ButtonYPos + kLineGap;
    if (!widen)
        return;
    const std::int32_t width = numberOf(w->prop(feq, Prop::Width).text());
    if (width + kMargin > WinWidth) {
        WinWidth = std::max(width + kMargin, MinWinWidth);
        w->setProp(0, Prop::Width, Value(WinWidth));
    }
}

void BrillEnhancedMessageClass::SetControlProperties()
{
    Window *w = messageWindow();
    if (!w) {
        BrillStandardMessageClass::SetControlProperties();
        return;
    }
    const bool link = !CLIP(GetGlobalSetting("HyperLink")).empty() && HAControl != 0;
    if (link) {
        w->setProp(HAControl, Prop::Text, Value(GetGlobalSetting("HyperLinkText")));
        w->unhide(HAControl);
        w->setProp(HAControl, "Transparent", Value(std::int32_t(TrnStrings)));
        placeExtraLine(HAControl, true);
    }
    const bool timed = numberOf(GetGlobalSetting("TimeOut")) > 0;
    // The count-down appears only where the time-out may press a button: there is just one, or a
    // default was named. TakeEvent makes the same test before it presses.
    const bool countDown = numberOf(GetGlobalSetting("ShowTimeOut")) == 1 && (NoOfButtons == 1 || Defaults != 0) && timed;
    if (countDown && TimeOutPrompt != 0) {
        w->setProp(TimeOutPrompt, Prop::Text, Value(countDownText(TimeOutTracker)));
        w->unhide(TimeOutPrompt);
        // The count-down line takes its height but never widens the window.
        placeExtraLine(TimeOutPrompt, false);
        if (TrnStrings != 0)
            w->setProp(TimeOutPrompt, "Transparent", Value(1));
    }
    if (hasSwitch("/MR"))
        STOP("1.ShowTimeOut: " + std::string(CLIP(GetGlobalSetting("ShowTimeOut"))) + "\r\nNoOfButtons: " +
             std::to_string(NoOfButtons) + " Defaults: " + std::to_string(Defaults) + "\r\nTimeOut: " +
             std::string(CLIP(GetGlobalSetting("TimeOut"))) + "\r\nPrompt Properties: H:" +
             w->prop(TimeOutPrompt, Prop::Hide).text() + " Y:" + w->prop(TimeOutPrompt, Prop::Ypos).text() +
             " T:" + w->prop(TimeOutPrompt, Prop::Text).text());
    const bool notAgain = numberOf(GetGlobalSetting("NotAgain")) == 1 && DontShowThisAgain != 0;
    if (notAgain) {
        std::string caption;
        const std::string own = std::string(CLIP(GetGlobalSetting("NotAgainText")));
        // The caller's own caption is both the entry looked up in the translation file and the
        // fallback, so an untranslated caption still appears as written.
        if (const std::string file = GetGlobalSetting("TranslationFile"); !CLIP(file).empty())
            caption = own.empty() ? translatedText(file, "MessageBox_Text", "DontShowThisAgain", "Don't Show This Again")
                                  : translatedText(file, "MessageBox_Text", own, own);
        else
            caption = own.empty() ? "Don't Show this again" : own;
        w->setProp(DontShowThisAgain, Prop::Text, Value(caption));
        placeExtraLine(DontShowThisAgain, true);
    }
    // The extra lines have changed ButtonYPos and WinWidth by now, so the base class works with
    // the new values. Centring waits until after it, to use the width it leaves.
    BrillStandardMessageClass::SetControlProperties();

    auto centre = [&](int feq) {
        const std::int32_t width = numberOf(w->prop(feq, Prop::Width).text());
        w->setProp(feq, Prop::Xpos, Value((WinWidth - width) / 2));
    };
    if (notAgain && !w->prop(DontShowThisAgain, Prop::Hide).truth())
        centre(DontShowThisAgain);
    if (numberOf(GetGlobalSetting("ShowTimeOut")) == 1 && timed && TimeOutPrompt != 0)
        centre(TimeOutPrompt);
    if (hasSwitch("/MR"))
        STOP("2.ShowTimeOut: " + std::string(CLIP(GetGlobalSetting("ShowTimeOut"))) + "\r\nTimeOut: " +
             GetGlobalSetting("TimeOut"));
    if (link)
        centre(HAControl);
}

void BrillEnhancedMessageClass::TakeEvent()
{
    Window *w = messageWindow();
    if (w && w->event().code == event::Timer) {
        if (std::int32_t t = numberOf(GetGlobalSetting("TimeOut")); t > 0) {
            const std::int32_t now = CLOCK();
            // The clock starts again at midnight. A start at 8,639,900 seen at 200 becomes -100,
            // which gives the true 300 elapsed; the shifted start is kept, so later ticks need no
            // second correction.
            if (StartTimeOut > now)
                StartTimeOut -= kOneDay;
            // The extra 100 keeps the display one second ahead, so the time is up at 100, not 0.
            // With a time-out of 500, 300 elapsed gives 300 and 500 elapsed gives 100.
            TimeOutTracker = t + StartTimeOut - now + 100;
            if (TimeOutTracker > 100) {
                if (TimeOutPrompt != 0)
                    w->setProp(TimeOutPrompt, Prop::Text, Value(countDownText(TimeOutTracker)));
            } else {
                // If the default control is no button, or several buttons have no named default,
                // nothing is pressed and the message stays open.
                const Control *c = w->control(DefaultButton);
                if (c && c->type == ControlType::Button && (NoOfButtons == 1 || Defaults != 0)) {
                    // The timer stops before the press is posted, so another tick cannot post a
                    // second one.
                    w->setTimer(0);
                    WhoPressed = "Timer";
                    ActivateTimeOut();
                }
            }
        }
    }
    if (w && w->event().code == event::AlertKey) {
        if (std::int32_t key = numberOf(GetGlobalSetting("GPFHotKey")); key != 0 && w->keyCode() == key)
            Trace("Fault hot key pressed; no fault is raised");
    }
    BrillStandardMessageClass::TakeEvent();
}

void BrillEnhancedMessageClass::ActivateTimeOut()
{
    // Posted, not handled on the spot: the press arrives as an Accepted event of the default
    // button, as a user's click would.
    if (Window *w = messageWindow())
        w->post(event::Accepted, DefaultButton);
}

void BrillEnhancedMessageClass::SendClose()
{
    // The answer is stored under the key PreOpen will look for, so it needs ReturnValue set and
    // NotAgainID not yet cleared by Close.
    if (numberOf(GetGlobalSetting("NotAgain")) == 1 && NotAgainCheckBox != 0)
        PutDontShowSetting(dontShowKey(Heading.view(), Message1.view()), ReturnValue);
    // InsertLog's result is not used: a log that cannot be written does not keep the message from
    // closing.
    if (numberOf(GetGlobalSetting("LogMessages")) > 0 && TempLogOff == 0) {
        OpenLog();
        PrimeLog();
        InsertLog();
        CloseLog();
    }
    // The answer the repeats of this message will get.
    if (SkipNext != 0 && SkipNextRun.Count == 1)
        repeatAnswer_ = ReturnValue;
    BrillStandardMessageClass::SendClose();
}

void BrillEnhancedMessageClass::Close()
{
    // Each bit of StaticFeatures keeps one setting for later messages: 2 the log, 4 the check box,
    // 16 the time-out, 32 the link. With 6, logging and the check box stay while the time-out and
    // link are cleared.
    if ((StaticFeatures & 2) == 0)
        LogMessages = 0;
    if ((StaticFeatures & 4) == 0)
        NotAgain = 0;
    if ((StaticFeatures & 16) == 0)
        TimeOut = 0;
    if ((StaticFeatures & 32) == 0) {
        HyperLink.clear();
        HyperLinkText.clear();
    }
    TempLogOff = 0;
    OnlyOnce = {};
    // The next message builds its key from its own heading and text unless it is given an ID
    // again.
    NotAgainID = 0;
}

void BrillEnhancedMessageClass::LimitLog(std::int32_t)
{
    GetGlobalSetting("UseDefaultLogFile");
}

} // namespace tevo
