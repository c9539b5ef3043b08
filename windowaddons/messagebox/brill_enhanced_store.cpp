// The enhanced message box's don't-show-again store and its registry
// operations.
//
// Invariants: a ticked answer is never lost: when the registry refuses it
// (a machine root the user may not write) it goes to the INI place, which
// every look-up reads. Registry value names are fitted by hash, INI keys
// by "_" (dont_show_store.h), the same way for writing and reading.
#include "windowaddons/messagebox/brill_enhanced_message.h"

#include "runtime/system/ini.h"
#include "runtime/system/registry_values.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "windowaddons/messagebox/dont_show_store.h"
#include "windowaddons/messagebox/message_settings.h"

namespace tevo {

namespace {

void defaultIniPlace(BrillEnhancedMessageClass &m)
{
    if (CLIP(m.GetGlobalSetting("INIFile")).empty())
        m.SetGlobalSetting("INIFile", kDontShowDefaultIni);
    if (CLIP(m.GetGlobalSetting("INISection")).empty())
        m.SetGlobalSetting("INISection", kDontShowDefaultIni);
}

// A root setting of 0 or 1 becomes the handle it stands for, the first
// time the store uses it.
std::int32_t registryRoot(BrillEnhancedMessageClass &m)
{
    const std::int32_t root = std::int32_t(settingNumber(m.GetGlobalSetting("RegistryKey")));
    const std::int32_t handle = registryRootHandle(root);
    if (handle != root)
        m.SetGlobalSetting("RegistryKey", std::to_string(handle));
    return handle;
}

} // namespace

std::string BrillEnhancedMessageClass::RemoveIllegalIniChars(std::string_view text)
{
    return ::tevo::RemoveIllegalIniChars(text);
}

std::uint8_t BrillEnhancedMessageClass::PutReg(std::int32_t root, std::string_view subkey,
                                               std::string_view valueName, std::string_view value,
                                               std::int32_t type)
{
    return putReg(root, subkey, dontShowRegistryName(valueName), value, std::uint32_t(type)) ? 1 : 0;
}

std::string BrillEnhancedMessageClass::GetReg(std::int32_t root, std::string_view subkey,
                                              std::string_view valueName)
{
    return getReg(root, subkey, dontShowRegistryName(valueName));
}

void BrillEnhancedMessageClass::PutDontShowSetting(std::string_view key, std::int32_t answer)
{
    const std::string k = RemoveIllegalIniChars(key);
    const std::string value = std::to_string(answer);
    const std::string folder = GetGlobalSetting("RegistryFolder");
    if (!CLIP(folder).empty() && PutReg(registryRoot(*this), dontShowSubkey(folder), k, value, 1) == 1)
        return;
    defaultIniPlace(*this);
    IniFile(CLIP(GetGlobalSetting("INIFile"))).write(GetGlobalSetting("INISection"), dontShowIniKey(k), value);
}

std::int32_t BrillEnhancedMessageClass::GetDontShowSetting(std::string_view key)
{
    defaultIniPlace(*this);
    const std::string k = RemoveIllegalIniChars(key);
    std::string r;
    const std::string folder = GetGlobalSetting("RegistryFolder");
    const bool reset = settingNumber(GetGlobalSetting("ResetDontShowSetting")) != 0;
    if (!CLIP(folder).empty()) {
        const std::int32_t root = registryRoot(*this);
        const std::string earlier = dontShowEarlierSubkey(folder);
        const std::string current = dontShowSubkey(folder);
        if (settingNumber(GetGlobalSetting("ResetDontShowSetting")) == 1) {
            PutReg(root, earlier, k, "", 1);
            PutReg(root, current, k, "", 1);
        }
        r = GetReg(root, earlier, k);
        if (CLIP(r).empty()) {
            r = GetReg(root, current, k);
        } else {
            PutReg(root, earlier, k, "", 1);
            PutReg(root, current, k, r, 1);
        }
    }
    if (CLIP(r).empty()) {
        if (!reset)
            r = IniFile(CLIP(GetGlobalSetting("INIFile"))).read(GetGlobalSetting("INISection"), dontShowIniKey(k), "0");
        PutDontShowSetting(k, dontShowAnswer(r));
    }
    return dontShowAnswer(r);
}

} // namespace tevo
