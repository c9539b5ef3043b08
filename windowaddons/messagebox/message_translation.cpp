// The translation file's defaults, CheckIniEntries, and the standard
// buttons' captions read from the file.
//
// Invariants: CheckIniEntries writes an entry only where the file holds none
// or a blank one ("Button:OK" aside, whose absence rewrites the buttons'
// and texts' blanks); "Subject" is never written; the file's name is asked
// of the virtual GetGlobalSetting, so a derived class's answer counts.
#include "windowaddons/messagebox/message_translation.h"

#include <array>

#include "runtime/dialogs/message_box.h"
#include "runtime/system/ini.h"
#include "runtime/values/strfuncs.h"
#include "windowaddons/messagebox/brill_standard_message.h"

namespace tevo {

namespace {

constexpr std::string_view kButtons = "MessageBox_Buttons";
constexpr std::string_view kTexts = "MessageBox_Text";
constexpr std::string_view kEmail = "MessageBox_Email";
constexpr std::string_view kLogging = "MessageBox_Logging";

constexpr std::array<TranslationEntry, 20> kDefaults{{
    {kButtons, "Button:OK", "OK"},
    {kButtons, "Button:Yes", "&Yes"},
    {kButtons, "Button:No", "&No"},
    {kButtons, "Button:Abort", "&Abort"},
    {kButtons, "Button:Retry", "&Retry"},
    {kButtons, "Button:Ignore", "&Ignore"},
    {kButtons, "Button:Cancel", "Cancel"},
    {kButtons, "Button:Help", "&Help"},
    {kTexts, "StopHeader", "Stop"},
    {kTexts, "StopDefault", "Exit?"},
    {kTexts, "HaltHeader", "Halt"},
    {kTexts, "TimeOutPrompt", "Time Out:"},
    {kTexts, "DontShowThisAgain", "Don't Show This Again"},
    {kTexts, "LogTimer", "Timer"},
    {kEmail, "Body", "MessageBox routine called for "},
    {kEmail, "Time", "Time"},
    {kEmail, "Date", " on "},
    {kEmail, "Heading", "Heading"},
    {kEmail, "Text", "Text"},
    {kLogging, "Default Header", "Date,Time,Duration,UserName,Button,Heading,Message Text"},
}};

bool blankEntry(const IniFile &file, std::string_view section, std::string_view key)
{
    const std::optional<std::string> value = file.find(section, key);
    return !value || CLIP(*value).empty();
}

} // namespace

std::span<const TranslationEntry> translationDefaults() { return kDefaults; }

std::string_view buttonTranslationKey(int i) { return kDefaults.at(std::size_t(i)).key; }

std::string translatedButtonCaption(std::string_view file, int i)
{
    const std::string_view builtIn = buttonCaption(1 << i);
    if (CLIP(file).empty())
        return std::string(builtIn);
    return IniFile(CLIP(file)).read(kButtons, buttonTranslationKey(i), builtIn);
}

void BrillStandardMessageClass::CheckIniEntries()
{
    const std::string name(CLIP(GetGlobalSetting("TranslationFile")));
    if (name.empty())
        return;
    // One object for the whole check: it reads the file once and again only
    // when the file changes, and each write re-reads it under the lock.
    IniFile file(name);
    // Writes the default of each entry of `section` that is blank or missing.
    const auto fill = [&](std::string_view section, std::string_view skip) {
        for (const TranslationEntry &e : kDefaults)
            if (e.section == section && e.key != skip && blankEntry(file, e.section, e.key))
                file.write(e.section, e.key, e.value);
    };
    if (blankEntry(file, kButtons, "Button:OK")) {
        file.write(kButtons, "Button:OK", "OK");
        fill(kButtons, "Button:OK");
        fill(kTexts, {});
    }
    if (blankEntry(file, kEmail, "Subject"))
        fill(kEmail, {});
    fill(kLogging, {});
}

} // namespace tevo
