// Laying one message out on the current window: Open, the buttons
// (CreateButtons), the text lines (CreateStrings) and the button row
// (SetControlProperties).
//
// Invariants:
// - Sizes are the window model's dialog units; every text is measured with
//   the view's measurer (FixedMeasurer headless), never by writing it into a
//   control and reading the control back.
// - Nothing is done to control 0 in place of a missing prompt or icon
//   control: the heading stays the window's caption.
// - At most eight buttons are captioned; no ButtonText, ButtonArray entry or
//   control past the eighth button is written.
// - Divisions keep the whole part.
#include "windowaddons/messagebox/brill_standard_message.h"

#include <algorithm>
#include <array>

#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/message.h"
#include "runtime/system/cmdline.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"
#include "windowaddons/messagebox/message_settings.h"
#include "windowaddons/messagebox/message_translation.h"

namespace tevo {

namespace {

// Turns a message's text, icon and buttons into positioned controls on the current window. Open
// resets the per-message state and then runs three steps whose order matters: CreateButtons finds
// the button count and widest caption, CreateStrings derives the window width and the row's
// vertical position from the text, and SetControlProperties places the row from both results.
// StringArray serves first for a list of captions and then for the message lines, so each step
// clears it before splitting text. Open finishes by fitting the height, alerting keys and starting
// the timer.
constexpr int kStandardButtons = 8;
// The order is the order of the mask bits: entry i belongs to the button of value 1 << i, so
// "NoIcon" at index 2 goes with mask value 4. DefaultButtonText and translatedButtonCaption are
// indexed by the same i.
constexpr std::array<std::string_view, kStandardButtons> kIconSettings{
    "OKIcon", "YesIcon", "NoIcon", "AbortIcon", "RetryIcon", "IgnoreIcon", "CancelIcon", "HelpIcon"};
constexpr std::string_view kFixedPitchFace = "Courier New";
// These are bits of the style and can be combined: a style of 6 asks for both the copy key and the
// fixed-pitch face.
constexpr int kStyleCopyKey = 2;
constexpr int kStyleFixedPitch = 4;
constexpr int kNoBreakSpace = 160;
constexpr int kLastButtonSearched = 500;

int number(const Window &w, int feq, Prop p) { return int(settingNumber(w.prop(feq, p).text())); }

// What a caption shows: each "&" that marks a shortcut is no character of
// it, and "&&" shows one "&".
std::string shownText(std::string_view caption)
{
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after "&" is copied without being examined, which is what makes a pair
        // show once: "&Yes" gives "Yes" and "A&&B" gives "A&B". A single "&" at the very end is
        // dropped.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        shown += caption[i];
    }
    return shown;
}

// The font the prompt's lines and the captions are measured in.
Font promptFont(const Window &w, int prompt)
{
    // Control 0 is the window itself, so a prompt of 0 means there is no prompt and the window's
    // font is used, as it is for a control that does not exist.
    const Control *p = prompt ? w.control(prompt) : nullptr;
    return p ? resolveFont(p->font, windowFont(w)) : windowFont(w);
}

int measure(const Window &w, int prompt, std::string_view caption)
{
    return textWidthDlu(shownText(caption), windowView().measurer(), promptFont(w, prompt));
}

int textHeightDlu(const Window &w, int prompt)
{
    const Font f = promptFont(w, prompt);
    const TextMeasurer &m = windowView().measurer();
    return pixelsToDluY(m.height(f), m, f);
}

int countOf(std::string_view s, char c) { return int(std::count(s.begin(), s.end(), c)); }

} // namespace

void BrillStandardMessageClass::Open(std::string_view text, std::string_view heading, std::string_view icon,
                                     std::string_view buttons, std::int32_t defaultButton,
                                     std::optional<std::int32_t> style)
{
    ButtonPressed = 0;
    ReturnValue = 0;           // no answer survives from an earlier message
    Message1 = text;
    Heading = heading;
    Icon1 = icon;
    Buttons = CLIP(buttons);
    const bool buttonsGiven = !CLIP(Buttons.view()).empty();
    // ButtonsSent is 0 for no buttons given and 1 for captions; CreateButtons raises it to 2 for a
    // numeric mask. TakeEvent reads it to choose between answering with a position and answering
    // with a bit.
    ButtonsSent = buttonsGiven ? 1 : 0;
    // Defaults keeps the caller's value, while DefaultButton starts as a copy and later becomes a
    // control number. CloseNow needs both to be nonzero before it presses the default.
    Defaults = buttonsGiven ? defaultButton : 0;
    ButtonYPos = 15;
    IconWidth = 0;
    WinWidth = 0;
    MaxLen = 75;
    Window *w = messageWindow();
    if (!w)
        return;
    const std::string_view caption = CLIP(Heading.view());
    w->setProp(0, Prop::Text, caption.empty() ? std::string(1, char(kNoBreakSpace)) : std::string(caption));
    DefaultButton = Defaults;
    // CreateStrings reads this height back for its first estimate of the button row: a window that
    // takes 64 gives 64 - 14 - 5 = 45.
    w->setProp(0, Prop::Height, 64);
    FirstButton = 0;
    // The lowest-numbered button control starts the row. The other buttons are addressed as
    // FirstButton + 1, + 2 and so on, so the window's button controls have to be numbered
    // consecutively.
    for (int feq = 0; feq <= kLastButtonSearched; ++feq)
        if (const Control *c = w->control(feq); c && c->type == ControlType::Button) {
            FirstButton = feq;
            break;
        }
    MsgMode = style.value_or(0);

    if (CLIP(Icon1.view()).empty() || IconControl == 0) {
        IconControl = 0;       // an icon without its control is not shown
    } else {
        w->setProp(IconControl, Prop::Text, Icon1.str());
        // The icon name has to be set first, because this asks whether that icon is actually
        // shown. If not, clearing IconControl makes the later steps lay out the text without it.
        if (!w->prop(IconControl, Prop::IconShown).truth()) {
            IconControl = 0;
        } else {
            w->setProp(IconControl, Prop::Xpos, 5);
            w->setProp(IconControl, Prop::Ypos, 16);
            w->unhide(IconControl);
            IconWidth = number(*w, IconControl, Prop::Width);
        }
    }

    CreateButtons();
    CreateStrings();
    SetControlProperties();

    // The height now follows from where the first button really ended up, replacing the estimates
    // made while the text was laid out. The 5 is the margin below the row.
    w->setProp(0, Prop::Height, number(*w, FirstButton, Prop::Ypos) + number(*w, FirstButton, Prop::Height) + 5);
    if (number(*w, 0, Prop::Width) != WinWidth)
        w->setProp(0, Prop::Width, WinWidth);
    w->setProp(0, Prop::Center, 1);
    normalCursor();
    // The first Selected event then moves the focus from the first button to DefaultButton, and
    // TakeEvent clears the flag so that later selections are left alone.
    FirstSelectEvent = 1;
    for (int key : {key::Left, key::Right, key::Esc, key::AltF4})
        w->alert(key);
    const std::int64_t copyKey = settingNumber(GetGlobalSetting("CopyKey"));
    // A nonzero CopyKey setting wins over the style bit. With neither, the value stays 0, which
    // TakeEvent takes as no copying.
    CopyKeyTemp = copyKey != 0 ? std::int32_t(copyKey) : (MsgMode & kStyleCopyKey) ? key::Ctrl | 'C' : 0;
    if (CopyKeyTemp != 0)
        w->alert(CopyKeyTemp);
    // A close-all request may already be pending from an earlier message. This has to follow
    // SetControlProperties, because CloseNow posts DefaultButton or FirstButton as the control
    // pressed.
    if (_CloseAllWindows)
        CloseNow(1);
    // Timer events are where TakeEvent notices a close-all request raised while this message is
    // open.
    w->setTimer(10);
}

void BrillStandardMessageClass::CreateButtons()
{
    Window *w = messageWindow();
    if (!w)
        return;
    ButtonTextMaxWidth = 0;
    NoOfButtons = 0;
    int chosenDefault = 0;
    std::array<std::string, kStandardButtons> captions;
    bool iniChecked = false;

    const auto widest = [&](std::string_view caption) {
        ButtonTextMaxWidth = std::max(ButtonTextMaxWidth, measure(*w, PromptControl, caption));
    };
    // Standard button i on the next control of the row.
    const auto standard = [&](int i) {
        const int control = FirstButton + NoOfButtons;
        std::string caption = DefaultButtonText[std::size_t(i)].str();
        // A nonblank DefaultButtonText entry is used as it stands: the translation file is not
        // consulted and no icon setting is applied.
        const bool locale = !CLIP(caption).empty();
        if (!locale) {
            const std::string file = GetGlobalSetting("TranslationFile");
            caption = translatedButtonCaption(file, i);
            // The file is checked once a message; a later check would find
            // nothing missing and only read the file again.
            if (!CLIP(file).empty() && !iniChecked) {
                CheckIniEntries();
                iniChecked = true;
            }
            const std::string icon(CLIP(GetGlobalSetting(kIconSettings[std::size_t(i)])));
            if (!icon.empty()) {
                w->setProp(control, Prop::Icon, icon);
                w->setProp(control, Prop::IconRight, settingNumber(GetGlobalSetting("DefaultIconsOnRight")) == 1);
            }
        }
        widest(caption);
        // DefaultButton still holds the caller's mask here. With mask 6, default 4 and FirstButton
        // 10, Yes takes control 10 and No control 11; ButtonArray becomes 2, 4 and the default
        // becomes 11. Pressing 11 is position 2, which answers 4.
        if (DefaultButton & (1 << i))
            chosenDefault = control;
        ButtonArray[std::size_t(NoOfButtons)] = 1 << i;
        captions[std::size_t(NoOfButtons)] = std::move(caption);
        ++NoOfButtons;
    };
    // A button captioned from a text, which may name an icon in brackets.
    const auto captioned = [&](std::string_view text) {
        const int control = FirstButton + NoOfButtons;
        std::string caption(text);
        const std::size_t open = text.find('['), doubled = text.find("[[");
        const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
        // "Save[disk.ico]" gives the caption "Save" with the icon on the right, and
        // "[disk.ico]Save" the same caption with it on the left. Text after the closing bracket is
        // dropped unless the bracket came first. A "[[" anywhere turns icon reading off and shows
        // one bracket, so "A[[1]" reads "A[1]".
        if (close != std::string_view::npos && doubled == std::string_view::npos) {
            w->setProp(control, Prop::Icon, std::string(text.substr(open + 1, close - open - 1)));
            w->setProp(control, Prop::IconRight, open != 0);
            caption = open == 0 ? std::string(text.substr(close + 1)) : std::string(text.substr(0, open));
        } else if (doubled != std::string_view::npos) {
            caption.clear();
            for (std::size_t i = 0; i < text.size(); ++i) {
                caption += text[i];
                if (text[i] == '[' && i + 1 < text.size() && text[i + 1] == '[')
                    ++i;
            }
        }
        caption = CString<101>(caption).str();      // a caption keeps 100 characters
        widest(caption);
        captions[std::size_t(NoOfButtons)] = std::move(caption);
        ++NoOfButtons;
    };

    if (ButtonsSent == 0) {
        standard(0);
    } else {
        ButtonArray.fill(0);
        const std::string_view list = CLIP(Buttons.view());
        if (NUMERIC(list)) {
            const int mask = int(settingNumber(list));
            for (int i = 0; i < kStandardButtons; ++i)
                if (mask & (1 << i))
                    standard(i);
            // A mask with none of the eight low bits, such as 256, still gets the first standard
            // button, so there is something to press.
            if (NoOfButtons == 0)
                standard(0);
            ButtonsSent = 2;
        } else if (list.find('|') != std::string_view::npos) {
            NoOfStrings = 0;
            for (String<255> &s : StringArray)
                s.clear();
            // Seven separators give at most eight captions, and the rest after the seventh stays
            // in the last one, further bars included.
            ExtractStringToQueue(list, 7, 0);
            const int shown = std::min<int>(NoOfStrings, kStandardButtons);
            for (int n = 1; n <= shown; ++n) {
                // For a caption list the default is a position counted from 1, not a mask: 2
                // chooses FirstButton + 1.
                if (DefaultButton == n)
                    chosenDefault = FirstButton + n - 1;
                captioned(StringArray[std::size_t(n - 1)].str());
            }
        } else {
            StringArray[0] = list;
            captioned(list);
        }
    }
    ButtonHeight = textHeightDlu(*w, PromptControl) * 12 / 10;
    if (PromptControl != 0)
        w->setProp(PromptControl, Prop::Text, std::string());
    // From here on DefaultButton is a control number, or 0 when no button matched. The change
    // waits until the captions are done because they are compared with the caller's value.
    DefaultButton = chosenDefault;
    for (int n = 0; n < kStandardButtons; ++n) {
        // All eight entries are written, so captions left by a message with more buttons are
        // cleared.
        ButtonText[std::size_t(n)] = n < NoOfButtons ? std::string_view(captions[std::size_t(n)]) : std::string_view();
        if (n < NoOfButtons)
            w->setProp(FirstButton + n, Prop::Text, ButtonText[std::size_t(n)].str());
    }
}

void BrillStandardMessageClass::CreateStrings()
{
    Window *w = messageWindow();
    if (!w)
        return;
    const std::int64_t topMargin = settingNumber(GetGlobalSetting("TextYPos"));
    int y = topMargin > 0 ? int(topMargin) : 5;
    NoOfStrings = 0;
    for (String<255> &s : StringArray)
        s.clear();
    const std::string_view message = Message1.view();
    // Text holding a separator is cut there first, and only its long pieces are wrapped; other
    // text goes straight to word-wrapping.
    if (message.find('|') != std::string_view::npos || message.find('\n') != std::string_view::npos)
        ExtractStringToQueue(message, 120, 0);
    else
        BreakStringToQueue(message);

    const auto widen = [this](int width) {
        // The width only grows here, and any growth reaches at least MinWinWidth. Open starts it
        // at 0, so the first line with a width applies that minimum.
        if (width > WinWidth)
            WinWidth = std::max(width, MinWinWidth);
    };
    int x = 6;
    if (IconControl != 0) {
        const int iconX = number(*w, IconControl, Prop::Xpos), iconWidth = number(*w, IconControl, Prop::Width);
        // Text starts 6 units right of the icon: an icon 20 wide at position 5 puts it at 31.
        x = iconX + 6 + iconWidth;
        WinWidth = std::max(iconX + WinWidth + iconWidth, MinWinWidth);
    }
    ButtonYPos = number(*w, 0, Prop::Height) - 14 - 5;
    const bool fixedPitch = (MsgMode & kStyleFixedPitch) != 0;

    if (PromptControl == 0) {
        const int h = textHeightDlu(*w, 0);
        for (int i = 1; i <= NoOfStrings; ++i) {
            const std::string line = StringArray[std::size_t(i - 1)].str();
            // Without a prompt control each line becomes its own string control, the first
            // numbered 400. A result of 0 leaves that line out and the loop goes on.
            const int feq = w->create(399 + i, ControlType::String);
            if (feq == 0)
                continue;
            w->setProp(feq, Prop::Text, line);
            if (fixedPitch)
                w->setProp(feq, Prop::FontName, kFixedPitchFace);
            // The face is set before this, because measure uses the font of the control it is
            // given.
            const int width = measure(*w, feq, line);
            w->setProp(feq, Prop::Width, width);
            w->setProp(feq, Prop::Xpos, x);
            // Up to three lines are centred above the provisional button row. With the row at 45,
            // a text height of 8 and two lines, y is (45 - 12 - 2) / 2 = 15, and the second line
            // stands at 21. Longer messages start at the top margin.
            if (NoOfStrings < 4 && i == 1)
                y = (ButtonYPos - (h - 2) * NoOfStrings - 2) / 2;
            w->setProp(feq, Prop::Ypos, y);
            y += h - 2;
            w->setProp(feq, Prop::Transparent, TrnStrings != 0);
            w->unhide(feq);
            widen(width + x + 6);
        }
        PromptControl = 400;
    } else {
        const int p = PromptControl;
        if (TrnStrings)
            w->setProp(p, Prop::Transparent, 1);
        w->setProp(p, Prop::Height, NoOfStrings < 4 ? 40 : NoOfStrings * 10);
        if (fixedPitch)
            w->setProp(p, Prop::FontName, kFixedPitchFace);
        Log("SetPromptProperties. " + std::to_string(number(*w, p, Prop::Width)) + ";"
                + std::to_string(number(*w, p, Prop::Height)) + " NoOfStrings: " + std::to_string(NoOfStrings)
                + " First text: " + StringArray[0].str(),
            3);
        const bool ampersandStops = hasSwitch("/MesAmp"), lineStops = hasSwitch("/Mesdbg");
        std::vector<std::string> lines;
        lines.reserve(std::size_t(NoOfStrings));
        for (int i = 1; i <= NoOfStrings; ++i) {
            const std::string raw = StringArray[std::size_t(i - 1)].str();
            std::string line = escapeAmpersands(raw);
            if (ampersandStops)
                for (std::size_t at = 0; at < raw.size(); ++at) {
                    if (raw[at] != '&')
                        continue;
                    if (at + 1 < raw.size() && raw[at + 1] == '&') {
                        ++at;          // a pair already, left as it is
                        continue;
                    }
                    STOP("(" + std::to_string(at + 1) + ") String: " + raw + "\r\nLoc:Count: " + std::to_string(i)
                         + " Records: " + std::to_string(NoOfStrings));
                }
            const int width = measure(*w, p, line);
            // The first line replaces the width unconditionally, so a wide earlier message does
            // not widen this one.
            if (i == 1 || width > PromptControlWidth)
                PromptControlWidth = width;
            // Each tab is allowed 25 extra units: a line measured at 60 with two tabs needs 110.
            if (const int tabs = countOf(line, '\t'); tabs > 0 && width + 25 * tabs > PromptControlWidth)
                PromptControlWidth = width + 25 * tabs;
            if (lineStops) {
                std::string codes;
                for (unsigned char c : raw)
                    codes += std::to_string(int(c)) + ",";
                STOP("Row: " + std::to_string(i) + " Text: " + line + "\r\nDimensions: " + std::to_string(width) + ";"
                     + std::to_string(number(*w, p, Prop::Height)) + " MaxW: " + std::to_string(PromptControlWidth)
                     + "\r\nASCII:" + codes);
            }
            lines.push_back(std::move(line));
        }
        PromptControlHeight = windowFont(*w).size;
        // With web support on, the lines are joined by blanks into one running text; otherwise
        // each keeps its own row.
        const std::string separator = settingNumber(GetGlobalSetting("WebSupportHere")) > 0 ? " " : "\r\n";
        std::string shown;
        w->setProp(p, Prop::Xpos, x);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 0) {
                w->setProp(p, Prop::Ypos, y);
                shown = lines[0];
            } else {
                shown += separator + lines[i];
            }
            y += PromptControlHeight;
            if (EnableDebugLogging >= 3)
                Log("Setting prompt " + std::to_string(PromptControlWidth) + ";" + std::to_string(number(*w, p, Prop::Height))
                        + " text:\r\n" + shown,
                    3);
        }
        w->setProp(p, Prop::Text, shown);
        w->setProp(p, Prop::Width, PromptControlWidth);
        widen(PromptControlWidth + x + 6);
        // The prompt never fills the window here, so its switch stays off.
        Log("Using runtime 9, so set prompt control to not full. DontCreateFix 1 prop:full: 0 Width: Win: "
                + std::to_string(WinWidth) + " MinWin: " + std::to_string(MinWinWidth) + " Prompt:"
                + std::to_string(PromptControlWidth) + ";" + std::to_string(number(*w, p, Prop::Height)),
            3);
        if (NoOfStrings > 4) {
            // Past four lines the row's position grows with the count, with one row to spare.
            // Prompt fonts under 12 get 0.8 more per row: height 8 and five lines give 8.8 * 6,
            // cut to 52, while height 12 with a size 12 prompt gives 72.
            y = promptFont(*w, p).size < 12 ? int((PromptControlHeight + 0.8) * (NoOfStrings + 1))
                                         : PromptControlHeight * (NoOfStrings + 1);
        } else {
            // The whole-number division moves short texts down by full rows: two rows for one
            // line, one for two or three, none for four. At a row height of 8, one line starts at
            // 16 and the buttons at 40.
            w->setProp(p, Prop::Ypos, (5 - NoOfStrings) / 2 * PromptControlHeight);
            y = PromptControlHeight * 5;
        }
        ButtonYPos = y;
    }
    if (NoOfStrings >= 4)
        ButtonYPos = number(*w, PromptControl, Prop::Ypos) + y;
    w->setProp(0, Prop::Height, ButtonYPos + 19);
    if (IconControl != 0)
        w->setProp(IconControl, Prop::Ypos, (ButtonYPos - number(*w, IconControl, Prop::Height)) / 2);
}

void BrillStandardMessageClass::SetControlProperties()
{
    Window *w = messageWindow();
    if (!w)
        return;
    const int n = NoOfButtons;
    int gap = 5;
    int width = std::max(50, ButtonTextMaxWidth * 127 / 100);
    const int height = std::max(14, ButtonHeight * 105 / 100);
    // The row is centred with a gap on both ends. In a window 200 wide, two buttons of 50 give x =
    // (200 - 110 - 5) / 2 = 42, and the loop below puts them at 47 and 102.
    int x = n > 0 ? (WinWidth - n * (width + gap) - gap) / 2 : 0;
    // A negative or very small x means the row does not fit beside the icon's share. Three buttons
    // of 50 in a width of 100 give -35, so without an icon the window is asked for at least 170.
    if (n > 0 && x < (gap + IconWidth) / 2) {
        WinWidth = std::max(n * (gap + width) + gap + IconWidth, MinWinWidth);
        w->setProp(0, Prop::Width, WinWidth);
        if (const int granted = number(*w, 0, Prop::Width); granted != WinWidth) {
            // The window could not become that wide: narrower buttons, then
            // narrower gaps, then no room kept for the icon.
            WinWidth = granted;
            IconWidth /= 2;
            // If only 150 is granted for three buttons without an icon, each becomes (150 - 20) /
            // 3 = 43 wide. Should MinButtonWidth be 45, the gap shrinks to (150 - 135) / 4 = 3
            // instead.
            width = (WinWidth - IconWidth - (n + 1) * gap) / n;
            if (width < MinButtonWidth) {
                width = MinButtonWidth;
                gap = (WinWidth - n * width - IconWidth) / (n + 1);
                if (gap < 2) {
                    gap = 2;
                    IconWidth = 0;
                }
            }
            // Once the minimum width and gap are both reached, this sum can exceed the granted
            // width; Open then compares it with the window and asks again.
            WinWidth = n * (gap + width) + gap + IconWidth;
        }
        x = (WinWidth - n * (width + gap) - gap) / 2;
    }
    for (int k = 0; k < n; ++k) {
        const int b = FirstButton + k;
        w->setProp(b, Prop::Xpos, x + k * width + (k + 1) * gap);
        w->setProp(b, Prop::Ypos, ButtonYPos);
        w->setProp(b, Prop::Width, width);
        w->setProp(b, Prop::Height, height);
        w->unhide(b);
        w->setProp(b, Prop::Flat, FlatButtons != 0);
        if (TrnButtons)
            w->setProp(b, Prop::Transparent, 1);
    }
    // With no matching default the first button takes the role, so TakeEvent has a control to
    // select.
    if (DefaultButton == 0)
        DefaultButton = FirstButton;
    w->setProp(DefaultButton, Prop::Default, 1);
    if (CenterPrompt && PromptControl != 0) {
        const int promptWidth = number(*w, PromptControl, Prop::Width);
        const int iconWidth = IconControl != 0 ? number(*w, IconControl, Prop::Width) : 0;
        // Half the icon's width is added so that the text centres in the space beside it: a prompt
        // of 100 in 200 with an icon of 20 starts at 60 rather than 50.
        w->setProp(PromptControl, Prop::Xpos, (WinWidth - promptWidth + iconWidth) / 2);
        w->setProp(PromptControl, Prop::Center, 1);
    }
}

} // namespace tevo
