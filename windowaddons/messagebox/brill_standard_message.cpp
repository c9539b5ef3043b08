// The replacement message box's construction, settings by name, debug
// output, locale captions, clipboard text and closing on request.
//
// Invariants: settings are read and written only through the one table
// below; every read of a setting inside the class goes through the virtual
// GetGlobalSetting, so a derived class's settings act here too.
#include "windowaddons/messagebox/brill_standard_message.h"

#include <span>

#include "runtime/system/cmdline.h"
#include "runtime/system/trace.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/window.h"
#include "windowaddons/messagebox/message_settings.h"

namespace tevo {

namespace {

using Self = BrillStandardMessageClass;

// Sets up a message box object and gives access to its settings by name. A name is looked up in
// this table, whose row ties it to one member and moves the value between that member and text.
// The debug level read at construction decides which lines Log hands on to Trace. The locale
// captions stay outside the table and change only through BrillLocale here.
constexpr SettingRow<Self> kSettings[] = {
    settingRow<Self, &Self::WebSupportHere>("WebSupportHere"),
    settingRow<Self, &Self::ShowRepeatBar>("ShowRepeatBar"),
    settingRow<Self, &Self::OKIcon>("OKIcon"),
    settingRow<Self, &Self::YesIcon>("YesIcon"),
    settingRow<Self, &Self::NoIcon>("NoIcon"),
    settingRow<Self, &Self::AbortIcon>("AbortIcon"),
    settingRow<Self, &Self::RetryIcon>("RetryIcon"),
    settingRow<Self, &Self::IgnoreIcon>("IgnoreIcon"),
    settingRow<Self, &Self::CancelIcon>("CancelIcon"),
    settingRow<Self, &Self::HelpIcon>("HelpIcon"),
    settingRow<Self, &Self::DefaultIconsOnRight>("DefaultIconsOnRight"),
    settingRow<Self, &Self::TextYPos>("TextYPos"),
    settingRow<Self, &Self::TranslationFile>("TranslationFile"),
    settingRow<Self, &Self::CopyKey>("CopyKey"),
};

} // namespace

BrillStandardMessageClass::BrillStandardMessageClass()
{
    // The level must be stored before the Log call below, which compares against it; that line
    // therefore appears only at level 3 or higher. While this constructor runs, virtual calls
    // reach this class's own Log, even when a derived object is being built.
    EnableDebugLogging = static_cast<std::int32_t>(settingNumber(namedParameter("MessageBoxDebugLevel")));
    Log("BrillStandardMessageClass.Construct. EnableDebugLogging: " + std::to_string(EnableDebugLogging), 3);
    Constructed = 1;
}

BrillStandardMessageClass::~BrillStandardMessageClass()
{
    Constructed = 0;
}

void BrillStandardMessageClass::Init(std::int32_t, std::int32_t)
{
    // The constructor does not call Init, so the width stays 0 until a caller does.
    MinButtonWidth = 45;
}



void BrillStandardMessageClass::BrillLocale(std::string_view kind, std::optional<std::string_view> captions)
{
    // An empty kind, or one containing "button" in any letter case, goes on; any other kind leaves
    // the captions as they were.
    if (!CLIP(kind).empty() && LOWER(kind).find("button") == std::string::npos)
        return;
    if (!captions) {
        for (CString<50> &c : DefaultButtonText)
            c.clear();
        return;
    }
    std::string_view rest = *captions;
    // Captions are matched by position: "Yes,,Stop" sets the first, empties the second, sets the
    // third and leaves the other five unchanged. Text after an eighth comma is ignored.
    for (CString<50> &entry : DefaultButtonText) {
        const std::size_t comma = rest.find(',');
        entry = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

void BrillStandardMessageClass::Log(std::string_view text, std::int32_t level)
{
    // With the level at 0, lines logged at level 0 still pass.
    if (EnableDebugLogging >= level)
        Trace("MessageBox Debug: " + std::string(CLIP(text)));
}

void BrillStandardMessageClass::Trace(std::string_view text)
{
    traceLine("[msb] " + std::string(text));
}

std::string BrillStandardMessageClass::GetGlobalSetting(std::string_view name)
{
    const SettingRow<Self> *row = findSetting<Self>(kSettings, name);
    // An unknown name gives the same empty text as an empty text setting, so a caller cannot tell
    // them apart.
    return row ? row->get(*this) : std::string();
}

void BrillStandardMessageClass::SetGlobalSetting(std::string_view name, std::string_view value)
{
    if (const SettingRow<Self> *row = findSetting<Self>(kSettings, name))
        row->set(*this, value);
}

void BrillStandardMessageClass::AssignGlobalClass() {}

std::string BrillStandardMessageClass::ForClipboard(std::string_view text)
{
    return ::tevo::ForClipboard(text);
}

void BrillStandardMessageClass::_Wait(std::int32_t) {}
void BrillStandardMessageClass::_Release(std::int32_t) {}

Window *BrillStandardMessageClass::messageWindow()
{
    return target();
}

} // namespace tevo
