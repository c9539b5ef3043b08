// The message laid out on the headless window model with fixed metrics
// (FixedMeasurer: 4 dialog units across and 8 down a character at 8
// points; a screen of 1280 x 1024 pixels, 853 units wide): every button's
// place, size, caption and default mark, the prompt's place and text,
// ButtonYPos and the window's size, for a table of Open calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/windows/window.h"
#include "windowaddons/messagebox/brill_standard_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace msgbase_layout {

// Reads one numeric property as a plain int. Number 0 stands for the window itself, which is how
// layoutOf gets the window's own width and height from the same call.
int whole(const Window &w, int feq, Prop p) { return int(w.prop(feq, p).number().toInt64()); }

// "window WxH | prompt X,Y 'text' | row Y | icon W | X,Y,WxH 'caption'* ..."
// ('*' marks the default button; the prompt's line breaks read "/"; the
// icon's width is IconWidth, the room kept for it).
std::string layoutOf(Window &w, const BrillStandardMessageClass &m)
{
    // A copy is taken because the line breaks are replaced in it; the window's own text stays as
    // Open left it. PromptControl is read after Open, which may have changed it: a row that sets
    // it to 0 finds it at 400 here.
    std::string prompt = w.at(m.PromptControl).text;
    // The search restarts from the beginning after each replacement. It ends because "/" brings in
    // no new CR LF, and a lone CR or LF would stay visible in the result.
    for (std::size_t at; (at = prompt.find("\r\n")) != std::string::npos;)
        prompt.replace(at, 2, "/");
    // Positions and sizes are dialog units, not pixels. The row is taken from ButtonYPos while
    // each button's own y is printed further down, so a button placed off its row shows up as a
    // difference within one string.
    std::string s = "window " + std::to_string(whole(w, 0, Prop::Width)) + "x"
        + std::to_string(whole(w, 0, Prop::Height)) + " | prompt " + std::to_string(whole(w, m.PromptControl, Prop::Xpos))
        + "," + std::to_string(whole(w, m.PromptControl, Prop::Ypos)) + " '" + prompt + "' | row "
        + std::to_string(m.ButtonYPos) + " | icon " + std::to_string(m.IconWidth) + " |";
    // Buttons are numbered consecutively from FirstButton, and NoOfButtons says how many are in
    // use. Hidden or spare buttons beyond that count are not looked at.
    for (int n = 0; n < m.NoOfButtons; ++n) {
        const int b = m.FirstButton + n;
        const std::string icon = w.at(b).icon.empty() ? "" : "[" + w.at(b).icon + "]";
        const bool right = w.prop(b, Prop::IconRight).truth();
        // An icon's name is put on the side of the caption where the button shows it:
        // "[ok.ico]Save" gives [ok.ico]'Save', and "Discard[no.ico]" gives 'Discard'[no.ico].
        s += " " + std::to_string(whole(w, b, Prop::Xpos)) + "," + std::to_string(whole(w, b, Prop::Ypos)) + ","
            + std::to_string(whole(w, b, Prop::Width)) + "x" + std::to_string(whole(w, b, Prop::Height)) + " "
            + (right ? "" : icon) + "'" + w.at(b).text + "'" + (right ? icon : "")
            + (w.prop(b, Prop::Default).truth() ? "*" : "");
    }
    // IconControl is read after Open as well. A row without an icon, or with one that cannot be
    // shown, expects no "icon at" part although the test handed over a control, so Open has to
    // leave 0 here in those cases.
    if (m.IconControl != 0)
        s += " | icon at " + std::to_string(whole(w, m.IconControl, Prop::Xpos)) + ","
            + std::to_string(whole(w, m.IconControl, Prop::Ypos));
    // Lines made as text controls of their own, without a prompt.
    for (int feq = m.PromptControl + 1; m.PromptControl == 400 && w.control(feq); ++feq)
        s += " | " + std::to_string(whole(w, feq, Prop::Xpos)) + "," + std::to_string(whole(w, feq, Prop::Ypos)) + " '"
            + w.at(feq).text + "'";
    return s;
}

std::string linesOf(int count)
{
    std::string s;
    for (int i = 1; i <= count; ++i)
        s += (i > 1 ? "|" : "") + std::string("Line ") + std::to_string(i);
    return s;
}

// One Open call and the layout it must give. The width arithmetic can be checked by hand: n
// buttons of 50 with 5 between and beside them make 50n + 5(n + 1), so 2 buttons give 115, 3 give
// 170 and 8 give 445. The height is the row plus 14 for the button and 5 below, 40 + 14 + 5 = 59.
struct Row {
    const char *name;
    std::string text;
    std::string icon;
    std::string buttons;
    // Counts as a mask value or as a position, depending on the buttons text: with mask "7" a 4
    // means No, the third button, while in a list of captions 3 means the third. With 0 the first
    // button gets the mark.
    int defaultButton;
    int style;
    // May be empty, so it is tested before it is called. It runs after the controls are assigned
    // and before Open, and can therefore take a control away again.
    std::function<void(BrillStandardMessageClass &)> setup;
    std::string expected;
};

const std::string kLong(100, 'W');

// At 4 units a character this needs 1200 units, more than the 853 of the screen. Both buttons
// share one width, so "Yes" becomes as wide as its neighbour: (853 - 3 * 5) / 2 = 419.
const std::string kCaption300(300, 'c');

// With no prompt to fill, Open makes a text control for each line, numbered from 400; layoutOf
// lists those after the first at the end of its string.
void noPrompt(BrillStandardMessageClass &m) { m.PromptControl = 0; }
// Without a control for the icon no room is kept for it either: IconWidth is 0 and the prompt
// starts at 6 instead of 32.
void noIconControl(BrillStandardMessageClass &m) { m.IconControl = 0; }
// Wider than the buttons need, so the row is centred: two buttons and their gap take 105, and (300
// - 105) / 2 is 97 in whole units.
void wide(BrillStandardMessageClass &m) { m.MinWinWidth = 300; }
// "Hello" is 20 units wide, so in a window of 115 it starts at (115 - 20) / 2 = 47. With an icon
// it is centred in what the icon leaves: (136 + 21 - 20) / 2 = 68.
void centred(BrillStandardMessageClass &m) { m.CenterPrompt = 1; }
// The buttons may not go below 100, so the gaps give way, from 5 to 4: 8 * 100 + 7 * 4 = 828, and
// 9 on either side makes the window 846.
void minButton100(BrillStandardMessageClass &m) { m.MinButtonWidth = 100; }
// Here the gaps go down to 2 (the buttons start at 2, 109, 216) and IconWidth drops to 0, though
// the icon itself is still placed at 5,10.
void minButton105(BrillStandardMessageClass &m) { m.MinButtonWidth = 105; }

// Eight captions of 30 letters, 'B' to 'I', a different letter for each so that a swapped button
// is seen. Each is 120 units of text, together 960, which cannot fit in 853 and forces the
// narrowing.
std::string eightLong()
{
    std::string s;
    for (int i = 1; i <= 8; ++i)
        s += (i > 1 ? "|" : "") + std::string(30, char('A' + i));
    return s;
}

// The expected strings are compared whole, so a change to layoutOf's format means changing every
// row. The narrowed row adds up as 10 + 8 * 99 + 7 * 5 + 10 = 847.
const Row kRows[] = {
    {"empty buttons text", "Hello", "", "", 0, 0, {},
     "window 60x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 'OK'*"},
    {"mask of OK, Yes and No, No default", "Hello", "", "7", 4, 0, {},
     "window 170x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 'OK' 60,40,50x14 '&Yes' 115,40,50x14 '&No'*"},
    {"mask of Yes, No and Cancel", "Hello", "", "70", 0, 0, {},
     "window 170x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No' 115,40,50x14 'Cancel'"},
    {"a list with icons and [[", "Hello", "", "[ok.ico]Save|Discard[no.ico]|Keep [[x", 3, 0, {},
     "window 170x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 [ok.ico]'Save' 60,40,50x14 'Discard'[no.ico] 115,40,50x14 'Keep [x'*"},
    {"one caption", "Hello", "", "Proceed", 0, 0, {},
     "window 60x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 'Proceed'*"},
    {"ten captions", "Hello", "", "A|B|C|D|E|F|G|H|I|J", 0, 0, {},
     "window 445x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 'A'* 60,40,50x14 'B' 115,40,50x14 'C' 170,40,50x14 'D' 225,40,50x14 'E' 280,40,50x14 'F' 335,40,50x14 'G' 390,40,50x14 'H|I|J'"},
    {"a 300-character caption", "Hello", "", "Yes|" + kCaption300, 0, 0, {},
     "window 853x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,419x14 'Yes'* 429,40,419x14 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc'"},
    {"1 line", linesOf(1), "", "6", 0, 0, {},
     "window 115x59 | prompt 6,16 'Line 1' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"3 lines", linesOf(3), "", "6", 0, 0, {},
     "window 115x59 | prompt 6,8 'Line 1/Line 2/Line 3' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"5 lines", linesOf(5), "", "6", 0, 0, {},
     "window 115x76 | prompt 6,5 'Line 1/Line 2/Line 3/Line 4/Line 5' | row 57 | icon 0 | 5,57,50x14 '&Yes'* 60,57,50x14 '&No'"},
    {"50 lines", linesOf(50), "", "6", 0, 0, {},
     "window 115x472 | prompt 6,5 'Line 1/Line 2/Line 3/Line 4/Line 5/Line 6/Line 7/Line 8/Line 9/Line 10/Line 11/Line 12/Line 13/Line 14/Line 15/Line 16/Line 17/Line 18/Line 19/Line 20/Line 21/Line 22/Line 23/Line 24/Line 25/Line 26/Line 27/Line 28/Line 29/Line 30/Line 31/Line 32/Line 33/Line 34/Line 35/Line 36/Line 37/Line 38/Line 39/Line 40/Line 41/Line 42/Line 43/Line 44/Line 45/Line 46/Line 47/Line 48/Line 49/Line 50' | row 453 | icon 0 | 5,453,50x14 '&Yes'* 60,453,50x14 '&No'"},
    {"1 line with an icon", linesOf(1), "stop", "6", 0, 0, {},
     "window 136x59 | prompt 32,16 'Line 1' | row 40 | icon 21 | 15,40,50x14 '&Yes'* 70,40,50x14 '&No' | icon at 5,10"},
    {"3 lines with an icon", linesOf(3), "stop", "6", 0, 0, {},
     "window 136x59 | prompt 32,8 'Line 1/Line 2/Line 3' | row 40 | icon 21 | 15,40,50x14 '&Yes'* 70,40,50x14 '&No' | icon at 5,10"},
    {"5 lines with an icon", linesOf(5), "question", "6", 0, 0, {},
     "window 136x76 | prompt 32,5 'Line 1/Line 2/Line 3/Line 4/Line 5' | row 57 | icon 21 | 15,57,50x14 '&Yes'* 70,57,50x14 '&No' | icon at 5,18"},
    {"an icon that cannot be shown", linesOf(1), "nosuch.ico", "6", 0, 0, {},
     "window 115x59 | prompt 6,16 'Line 1' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"an icon without its control", "Hello", "stop", "6", 0, 0, noIconControl,
     "window 115x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"MinWinWidth", "Hello", "", "6", 0, 0, wide,
     "window 300x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 97,40,50x14 '&Yes'* 152,40,50x14 '&No'"},
    {"CenterPrompt", "Hello", "", "6", 0, 0, centred,
     "window 115x59 | prompt 47,16 'Hello' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"CenterPrompt with an icon", "Hello", "stop", "6", 0, 0, centred,
     "window 136x59 | prompt 68,16 'Hello' | row 40 | icon 21 | 15,40,50x14 '&Yes'* 70,40,50x14 '&No' | icon at 5,10"},
    {"style 2", "Hello", "", "6", 0, 2, {},
     "window 115x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No'"},
    {"style 4", "Hello", "", "6", 0, 4, {},
     "window 115x59 | prompt 6,16 'Hello' | row 40 | icon 0 | 5,40,50x14 '&Yes'* 60,40,50x14 '&No' | font Courier New"},
    {"without a prompt", "One|Two", "", "6", 0, 0, noPrompt,
     "window 115x64 | prompt 6,15 'One' | row 45 | icon 0 | 5,45,50x14 '&Yes'* 60,45,50x14 '&No' | 6,21 'Two'"},
    {"narrowed buttons", "Hello", "stop", eightLong(), 0, 0, {},
     "window 847x59 | prompt 32,16 'Hello' | row 40 | icon 10 | 10,40,99x14 'BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB'* 114,40,99x14 'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC' 218,40,99x14 'DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD' 322,40,99x14 'EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE' 426,40,99x14 'FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF' 530,40,99x14 'GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG' 634,40,99x14 'HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH' 738,40,99x14 'IIIIIIIIIIIIIIIIIIIIIIIIIIIIII' | icon at 5,10"},
    {"shrunk to MinButtonWidth", "Hello", "stop", eightLong(), 0, 0, minButton100,
     "window 846x59 | prompt 32,16 'Hello' | row 40 | icon 10 | 9,40,100x14 'BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB'* 113,40,100x14 'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC' 217,40,100x14 'DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD' 321,40,100x14 'EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE' 425,40,100x14 'FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF' 529,40,100x14 'GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG' 633,40,100x14 'HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH' 737,40,100x14 'IIIIIIIIIIIIIIIIIIIIIIIIIIIIII' | icon at 5,10"},
    {"shrunk to gaps of 2, no icon", "Hello", "stop", eightLong(), 0, 0, minButton105,
     "window 853x59 | prompt 32,16 'Hello' | row 40 | icon 0 | 2,40,105x14 'BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB'* 109,40,105x14 'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC' 216,40,105x14 'DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD' 323,40,105x14 'EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE' 430,40,105x14 'FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF' 537,40,105x14 'GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG' 644,40,105x14 'HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH' 751,40,105x14 'IIIIIIIIIIIIIIIIIIIIIIIIIIIIII' | icon at 5,10"},
};

// Window and message object are made anew for each row, so a MinWinWidth or a control number set
// by one row's setup cannot reach the next.
TEST(MessageLayout, OpenPlacesEveryControl)
{
    for (const Row &r : kRows) {
        MessageWindow w;
        BrillStandardMessageClass m;
        m.Init(0, 0);
        m.IconControl = w.icon();
        m.PromptControl = w.prompt();
        if (r.setup)
            r.setup(m);
        // The controls and the setup's fields have to be in place by now, because Open does the
        // whole layout in this one call; no event loop runs in this test.
        m.Open(r.text, "Heading", r.icon, r.buttons, r.defaultButton, r.style);
        // The font is added only when the prompt has a face of its own. Rows without a "font" part
        // thus also check that no font was set; only style 4 expects one.
        const std::string got = layoutOf(w.window(), m)
            + (w.window().at(m.PromptControl).font.face.empty() ? "" : " | font " + w.window().at(m.PromptControl).font.face);
        EXPECT_EQ(got, r.expected) << r.name;
        // Nothing is done to the window in place of a missing control.
        EXPECT_EQ(w.window().at(0).text, "Heading") << r.name;
    }
}

// Three blanks count as an empty heading. The expected caption is the single byte A0, not its
// two-byte UTF-8 form.
TEST(MessageLayout, AnEmptyHeadingIsANoBreakSpace)
{
    MessageWindow w;
    BrillStandardMessageClass m;
    m.Init(0, 0);
    m.PromptControl = w.prompt();
    m.Open("Text", "   ", "", "", 0);
    EXPECT_EQ(w.window().at(0).text, "\xA0");
}

} // namespace msgbase_layout
} // namespace tevo
