// Colour names, the enhancement's colour texts, and the "Column Colors"
// dialog, which edits the four colours of one column in the list itself.
//
// Invariants of the dialog: each colour goes to the list as soon as its
// entry is accepted; "Cancel" puts back the four colours the column had
// when the dialog opened; the column record is never written (the colours
// reach it when the column information is next read from the list).
#include "listenhance/vantry_colours.h"

#include <array>

#include "listenhance/vantry.h"
#include "runtime/dialogs/standard.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

constexpr std::int32_t rgb(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

const struct {
    const char *name;
    std::int32_t value;
} kNames[] = {
    {"None", -1},
    {"Black", rgb(0, 0, 0)},
    {"Maroon", rgb(128, 0, 0)},
    {"Green", rgb(0, 128, 0)},
    {"Olive", rgb(128, 128, 0)},
    {"Navy", rgb(0, 0, 128)},
    {"Purple", rgb(128, 0, 128)},
    {"Teal", rgb(0, 128, 128)},
    {"Gray", rgb(128, 128, 128)},
    {"Silver", rgb(192, 192, 192)},
    {"Red", rgb(255, 0, 0)},
    {"Lime", rgb(0, 255, 0)},
    {"Yellow", rgb(255, 255, 0)},
    {"Blue", rgb(0, 0, 255)},
    {"Fuschia", rgb(255, 0, 255)},
    {"Aqua", rgb(0, 255, 255)},
    {"White", rgb(255, 255, 255)},
};

} // namespace

std::optional<std::int32_t> colourByName(std::string_view name)
{
    name = CLIP(name);
    for (const auto &n : kNames)
        if (name == n.name)
            return n.value;
    return std::nullopt;
}

std::string colourEntryText(std::int32_t colour) { return colour == -1 ? "None" : tevo::ColorToHtml(colour); }

std::int32_t VantryClass::HtmlToColor(std::string_view text) const { return tevo::HtmlToColor(text); }

std::string VantryClass::ColorToHtml(std::int32_t colour) const { return tevo::ColorToHtml(colour); }

void VantryClass::ColorStringToLong(std::string_view name, std::int32_t &colour) const
{
    if (const auto v = colourByName(name))
        colour = *v;
}

namespace {

// The four colours of a column, in the order of the dialog's rows: normal
// background, selected background, normal text, selected text.
struct ColourSlot {
    const char *entry;
    const char *button;
    const char *title;
    Prop prop;
};
constexpr std::array<ColourSlot, 4> kSlots{{
    {"?HNORMALBACKGROUND", "?NORMALBGBUTTON", "Normal Background color", Prop::ColumnBackColor},
    {"?HSELECTEDBACKGROUND", "?SELECTEDBGBUTTON", "Selected Background color", Prop::ColumnSelBackColor},
    {"?HNORMALTEXTCOLOR", "?NORMALTEXTBUTTON", "Normal Text color", Prop::ColumnTextColor},
    {"?HSELECTEDTEXTCOLOR", "?SELECTEDTEXTBUTTON", "Selected Text color", Prop::ColumnSelTextColor},
}};

} // namespace

void VantryClass::ColorColAttribute()
{
    if (!W || !W->list(LB) || !sqAt(CurrentCol))
        return;
    const int column = SQ->buffer().SEQ;
    std::array<std::int32_t, 4> opened{};
    {
        TargetScope to(*W);
        for (std::size_t i = 0; i < kSlots.size(); ++i)
            opened[i] = std::int32_t(W->prop(LB, kSlots[i].prop, column).number().toInt64());
    }
    std::array<std::int32_t, 4> held = opened;     // what each "..." button starts from
    std::array<String<20>, 4> texts;
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        texts[i] = colourEntryText(opened[i]);

    const auto setColour = [&](std::size_t i, std::int32_t colour) {
        TargetScope to(*W);
        W->setProp(LB, kSlots[i].prop, colour, column);
    };

    Window dialog(dialogAtPointer("ColumnColors"), "ColorColAttribute");
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        dialog.bindVariable(std::string(kSlots[i].entry).substr(1), texts[i]);
    dialog.setProp(0, Prop::Text, "Colors for Column: " + std::string(CLIP(SQ->buffer().DESCRIPTION.view())));
    dialog.open();
    while (dialog.accept()) {
        const Event &e = dialog.event();
        if (e.code == event::OpenWindow) {
            dialog.display();
            continue;
        }
        if (e.code != event::Accepted)
            continue;
        const int f = dialog.field();
        if (f == dialog.feq("?B:OK"))
            break;
        if (f == dialog.feq("?CANCELBUTTON")) {
            for (std::size_t i = 0; i < kSlots.size(); ++i)
                setColour(i, opened[i]);
            break;
        }
        if (f == dialog.feq("?B:RESET")) {
            for (std::size_t i = 0; i < kSlots.size(); ++i) {
                texts[i] = "None";
                setColour(i, -1);
            }
            dialog.display();
            continue;
        }
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            const int entry = dialog.feq(kSlots[i].entry);
            if (f == entry) {
                setColour(i, tevo::HtmlToColor(texts[i].view()));
            } else if (f == dialog.feq(kSlots[i].button)) {
                // The dialog shows "no colour" as the white the text of -1 reads.
                long colour = held[i] == -1 ? 0xFFFFFF : held[i];
                if (colourDialog(kSlots[i].title, colour)) {
                    held[i] = std::int32_t(colour & 0xFFFFFF);
                    texts[i] = tevo::ColorToHtml(held[i]);
                    dialog.display(entry);
                    dialog.post(event::Accepted, entry);
                }
            }
        }
    }
    dialog.close();
}

} // namespace tevo
