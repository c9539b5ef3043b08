// The list's layout kept in an INI file: read at open (GetBBSize, which
// also takes the design-time layout into DEF), written at close (PutIniX),
// and the working copy the reformat window edits (PrepareVars).
//
// Keys are a fixed prefix followed by the list id without trailing blanks
// (the format keys then by the slot's number). Invariants: a saved layout
// is applied only to the design it was saved with; a saved format the list
// refuses counts as never saved (the user is told once, naming the file and
// key); a saved number that is not a whole number leaves the design's
// value; DEF.OrigFormatString is the list's format at open whenever the
// saved design differs from it; no saved format carries the sort marker.
#include <charconv>
#include <optional>

#include "listenhance/vantry.h"
#include "runtime/dialogs/message.h"
#include "runtime/system/ini.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

std::optional<long long> wholeNumber(std::string_view text)
{
    text = CLIP(text);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// The list attributes the layout keeps beside the formats, in the order
// they are written, with where DEF keeps each.
struct Attribute {
    const char *prefix;
    Prop prop;
    bool placement;                   // position and size: applied only when resizing is allowed
};
constexpr Attribute kAttributes[] = {
    {"VantryXpos-", Prop::Xpos, true},        {"VantryYpos-", Prop::Ypos, true},
    {"VantryHeight-", Prop::Height, true},    {"VantryWidth-", Prop::Width, true},
    {"VantryHscroll-", Prop::HScroll, false}, {"VantryVscroll-", Prop::VScroll, false},
    {"VantryLineHeight-", Prop::LineHeight, false}, {"VantryFont-", Prop::FontName, false},
    {"VantryPoint-", Prop::FontSize, false},  {"VantryColor-", Prop::FontColor, false},
    {"VantryStyle-", Prop::FontStyle, false},
};

std::string id(std::string_view listId) { return std::string(CLIP(listId)); }

} // namespace

std::string VantryRootClass::VantryGetIni(std::string_view section, std::string_view key, std::string_view fallback,
                                          std::string_view file)
{
    IniFile ini(CLIP(file));
    return ini.read(CLIP(section), CLIP(key), CLIP(fallback));
}

void VantryRootClass::VantryPutIni(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view file)
{
    IniFile ini(CLIP(file));
    ini.write(CLIP(section), CLIP(key), CLIP(value));
}

// DEF's field of a kept attribute, as text and set from text.
std::string VantryRootClass::designValue(Prop p) const
{
    switch (p) {
    case Prop::Xpos: return std::to_string(DEF.XPos);
    case Prop::Ypos: return std::to_string(DEF.YPos);
    case Prop::Height: return std::to_string(DEF.Height);
    case Prop::Width: return std::to_string(DEF.Width);
    case Prop::HScroll: return std::to_string(DEF.HScroll);
    case Prop::VScroll: return std::to_string(DEF.VScroll);
    case Prop::LineHeight: return std::to_string(DEF.LineHeight);
    case Prop::FontName: return DEF.Font;
    case Prop::FontSize: return std::to_string(DEF.Point);
    case Prop::FontColor: return std::to_string(DEF.Color);
    case Prop::FontStyle: return std::to_string(DEF.Style);
    default: return {};
    }
}

void VantryRootClass::GetCurrentBBSize()
{
    if (!W)
        return;
    TargetScope to(*W);
    auto whole = [this](Prop p) { return std::int16_t(W->prop(LB, p).number().toInt64()); };
    DEF.XPos = whole(Prop::Xpos);
    DEF.YPos = whole(Prop::Ypos);
    DEF.Height = whole(Prop::Height);
    DEF.Width = whole(Prop::Width);
}

void VantryRootClass::readListLayout(VantryListLayout &into) const
{
    TargetScope to(*W);
    auto whole = [this](Prop p) { return W->prop(LB, p).number().toInt64(); };
    into.LineHeight = std::uint8_t(whole(Prop::LineHeight));
    into.Font = std::string(CLIP(W->prop(LB, Prop::FontName).text()));
    into.Point = std::uint8_t(whole(Prop::FontSize));
    into.Color = std::int32_t(whole(Prop::FontColor));
    into.Style = std::int32_t(whole(Prop::FontStyle));
    into.HScroll = std::uint8_t(whole(Prop::HScroll));
    into.VScroll = std::uint8_t(whole(Prop::VScroll));
    into.XPos = std::int16_t(whole(Prop::Xpos));
    into.YPos = std::int16_t(whole(Prop::Ypos));
    into.Height = std::int16_t(whole(Prop::Height));
    into.Width = std::int16_t(whole(Prop::Width));
}

void VantryRootClass::GetBBSize(std::string_view section, std::string_view listId, std::uint8_t saveRestore)
{
    if (!W || !FORQ)
        return;
    const std::string key = id(listId);
    SaveRestoreSettings = saveRestore;
    sortColumnSaved_ = false;
    const std::string atStart = listFormat();
    std::string saved = VantryGetIni(section, "VantryOrigFormatString-" + key, atStart, IniFileName);
    if (CLIP(saved) == "0")
        saved = atStart;
    const bool designChanged = std::string(CLIP(saved)) != atStart;
    // The design is always the list's own: a layout saved for another
    // design must never come back through "Default" nor be written again.
    DEF.OrigFormatString = atStart;
    readListLayout(DEF);
    if (SaveRestoreSettings != 0) {
        if (designChanged) {
            setSequenceNbr(1);
            for (std::size_t k = 1; FORQ->get(k); ++k) {
                FORQ->buffer().FORMAT = DEF.OrigFormatString;
                FORQ->put();
            }
            slot_ = 1;
            slotKnown_ = FORQ->records() > 0;
        } else {
            applySavedLayout(section, key);
        }
    }
    SetupButton();
}

void VantryRootClass::applySavedLayout(std::string_view section, std::string_view key)
{
    std::string refusedKey;
    for (std::size_t k = 1; FORQ->get(k); ++k) {
        const std::string name = "VantryFormatString-" + std::string(key) + std::to_string(k);
        std::string format(CLIP(VantryGetIni(section, name, DEF.OrigFormatString, IniFileName)));
        if (format != "0" && !ListFormat::parse(format)) {
            if (refusedKey.empty())
                refusedKey = name;
            format = DEF.OrigFormatString;
        }
        FORQ->buffer().FORMAT = format;
        FORQ->put();
    }
    slot_ = 1;
    slotKnown_ = FORQ->records() > 0;
    if (slotKnown_ && FORQ->get(1) && FORQ->buffer().FORMAT.str() != "0") {
        if (setListFormat(FORQ->buffer().FORMAT.str())) {
            EquateColToQField();
        } else {
            if (refusedKey.empty())
                refusedKey = "VantryFormatString-" + std::string(key) + "1";
            FORQ->buffer().FORMAT = DEF.OrigFormatString;
            FORQ->put();
        }
    }
    if (!refusedKey.empty() && !toldBadLayout_) {
        toldBadLayout_ = true;
        MESSAGE("The list layout saved under \"" + refusedKey + "\" in " + IniFileName +
                    " cannot be shown; the list shows its design.",
                "List Layout", MessageIcon::Exclamation);
    }

    IniFile ini(IniFileName);
    auto number = [&](const char *prefix, long long fallback) {
        const auto v = wholeNumber(ini.read(section, std::string(prefix) + std::string(key), std::to_string(fallback)));
        return v.value_or(fallback);
    };
    TargetScope to(*W);
    for (const Attribute &a : kAttributes) {
        if (a.placement && DEF.AllowBBResize == 0)
            continue;
        const std::string fallback = designValue(a.prop);
        if (a.prop == Prop::FontName) {
            W->setProp(LB, a.prop, ini.read(section, std::string(a.prefix) + std::string(key), fallback));
            continue;
        }
        W->setProp(LB, a.prop, number(a.prefix, wholeNumber(fallback).value_or(0)));
    }
    // Placement is applied in its order (x, y, height, width) above; the
    // sort column and direction come last.
    setSequenceNbr(std::uint8_t(number("VantryPrevCol-", 1)));
    sortColumnSaved_ = !CLIP(ini.read(section, "VantryPrevCol-" + std::string(key))).empty();
    AscDesc = std::uint8_t(number("VantryAscDesc-", 0));
}

void VantryRootClass::PutIniX(std::string_view section, std::string_view listId, std::uint8_t prevCol,
                              std::uint8_t ascDesc)
{
    if (!W || !FORQ)
        return;
    const std::string key = id(listId);
    if (ListType == 3)
        EraseVisual();
    keepFormatInSlot();
    if (SaveRestoreSettings != 0)
        for (std::size_t k = 1; FORQ->get(k); ++k)
            VantryPutIni(section, "VantryFormatString-" + key + std::to_string(k), FORQ->buffer().FORMAT.str(),
                         IniFileName);
    VantryPutIni(section, "VantryOrigFormatString-" + key, DEF.OrigFormatString, IniFileName);
    IniFile ini(IniFileName);
    TargetScope to(*W);
    for (const Attribute &a : kAttributes)
        ini.write(section, std::string(a.prefix) + key, std::string(CLIP(W->prop(LB, a.prop).text())));
    ini.write(section, "VantryPrevCol-" + key, std::to_string(prevCol));
    ini.write(section, "VantryAscDesc-" + key, std::to_string(ascDesc));
}

void VantryRootClass::PrepareVars()
{
    if (!W || !SQ || !FQ)
        return;
    readListLayout(PARS);
    for (std::size_t k = 1; FQ->get(k); ++k) {
        bool shown = false;
        for (std::size_t s = 1; s <= SQ->records(); ++s)
            shown = shown || static_cast<const VantryGQ *>(SQ->entry(s))->QNOS == FQ->buffer().QNOS;
        FQ->buffer().ICON = shown ? 1 : 0;
        FQ->put();
    }
}

} // namespace tevo
