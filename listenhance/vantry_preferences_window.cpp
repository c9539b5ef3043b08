// The "Vantry Preferences" window (Preferences): the graph's sixteen colours
// put in order and the font of its texts chosen, kept in the section
// "VantryPreferences" of the list's INI file; and ToggleBar, which switches
// the list's selection bar between the whole row and the first column.
//
// Invariants: the colour list holds one row per position, in SEQ order, SEQ
// equal to the row, each swatch in its name's colours; a move that would
// leave the list beeps and changes nothing; a new order of colours reaches
// the settings only through OK, while the font and a Reset are written
// however the window closes, and every close writes all twenty keys.
#include "listenhance/vantry.h"
#include "listenhance/vantry_preferences.h"
#include "listenhance/vantry_windows.h"
#include "runtime/dialogs/standard.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

constexpr const char *kFontDialogTitle = "Select a Font for Vertical Legend on Graphs";
constexpr int kTabRegular = 400;
constexpr int kTabBold = 700;

void fillColourList(VantryColourQueue &list, const GraphPreferences &prefs)
{
    list.free();
    for (std::size_t i = 0; i < kGraphColourCount; ++i) {
        list.buffer() = colourEntry(prefs.colours[i], int(i + 1));
        list.add();
    }
}

} // namespace

void VantryClass::Preferences()
{
    // The right click that opened the caller's popup is not a key for this window.
    if (W)
        if (const int k = W->takeKey(); k != key::MouseRight)
            W->setPendingKey(k);

    GraphPreferences prefs = readGraphPreferences(IniFileName);
    std::string styleName;            // blank until a style value names one
    VantryColourQueue colours(vantryColourEntryLayout());
    fillColourList(colours, prefs);

    Window win(windowDef(kVantryWindows, "VantryPreferences"), "Preferences");
    win.bindQueue("VantryColours", colours);
    const int list = win.feq("?LIST");
    const int sheet = win.feq("?SHEET");
    const int sample = win.feq("?S:VFONT");

    const auto showSample = [&] {
        if (const auto name = fontStyleName(prefs.fontStyle))
            styleName = *name;
        win.setProp(sample, Prop::Text, fontSampleText(prefs.fontName, prefs.fontSize, styleName));
        win.setProp(sample, Prop::FontName, prefs.fontName);
        win.setProp(sample, Prop::FontSize, prefs.fontSize);
        win.setProp(sample, Prop::FontColor, prefs.fontColour);
        win.setProp(sample, Prop::FontStyle, prefs.fontStyle);
    };
    const auto move = [&](int step) {
        const int row = win.list(list)->selected();
        const int to = row + step;
        if (row < 1 || to < 1 || to > int(colours.records())) {
            beep(BeepKind::Exclamation);
            return;
        }
        colours.get(std::size_t(to));
        const VantryColourEntry other = colours.buffer();
        colours.get(std::size_t(row));
        const VantryColourEntry moved = colours.buffer();
        colours.buffer() = colourEntry(other.COLOR.view(), row);
        colours.put();
        colours.get(std::size_t(to));
        colours.buffer() = colourEntry(moved.COLOR.view(), to);
        colours.put();
        win.display(list);
        win.setProp(list, Prop::Selected, to);
    };

    win.open();
    showSample();
    int tabShown = int(win.prop(sheet, Prop::Selected).number().toInt64());
    win.setProp(tabShown, Prop::FontStyle, kTabBold);

    while (win.accept()) {
        const Event &e = win.event();
        const int f = win.field();
        if (e.code == event::OpenWindow) {
            win.setProp(list, Prop::Selected, 1);
            continue;
        }
        if (e.code == event::NewSelection && f == sheet) {
            const int chosen = int(win.prop(sheet, Prop::Selected).number().toInt64());
            if (chosen != tabShown) {
                win.setProp(tabShown, Prop::FontStyle, kTabRegular);
                win.setProp(chosen, Prop::FontStyle, kTabBold);
                tabShown = chosen;
            }
            continue;
        }
        if (e.code != event::Accepted)
            continue;
        if (f == win.feq("?B:UP")) {
            move(-1);
        } else if (f == win.feq("?B:DOWN")) {
            move(+1);
        } else if (f == win.feq("?B:RESET")) {
            for (std::size_t i = 0; i < kGraphColourCount; ++i)
                prefs.colours[i] = defaultGraphColours()[i];
            fillColourList(colours, prefs);
            win.display(list);
        } else if (f == win.feq("?B:FONT")) {
            FontSpec font{prefs.fontName, int(prefs.fontSize), prefs.fontColour, int(prefs.fontStyle)};
            if (fontDialog(kFontDialogTitle, font)) {
                prefs.fontName = font.face;
                prefs.fontSize = font.size;
                prefs.fontColour = font.colour;
                prefs.fontStyle = font.style;
            }
            showSample();
        } else if (f == win.feq("?OK")) {
            for (std::size_t k = 1; k <= kGraphColourCount && colours.get(k); ++k)
                prefs.colours[k - 1] = CLIP(colours.buffer().COLOR.view());
            break;
        }
    }
    win.close();
    writeGraphPreferences(IniFileName, prefs);
}

void VantryClass::ToggleBar()
{
    if (!W || !W->list(LB))
        return;
    TargetScope to(*W);
    const bool wholeRow = W->prop(LB, Prop::HighlightColumn).number().toInt64() == 0;
    W->setProp(LB, Prop::HighlightColumn, wholeRow ? 1 : 0);
}

} // namespace tevo
