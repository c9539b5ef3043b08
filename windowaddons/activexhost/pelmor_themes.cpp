// The outside-control host's themes, paint manager, fonts, icons and language.
//
// Every text goes to the control as the rules of pelmor_control_texts.h
// write it. The theme and resource files chosen are kept per kind of
// control in the process-wide ThemeFileQ, which is read and changed only
// inside ModuleLock, whatever the object's state; the lock is never held
// while the resource control loads (a call into a control).
//
// Invariants: a file is loaded into the resource control only when the
// choice for the kind of control changed (or its library always reloads);
// IconQ gets an entry only for an icon whose load command was sent, and
// "~Name.ico" is sent as the process-wide icon handle of the file found.
#include "windowaddons/activexhost/pelmor_common.h"

#include <optional>

#include "runtime/system/icon_handles.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_control_texts.h"

namespace tevo {

namespace {

// The position of the ThemeFileQ entry of a kind of control and resource
// type; 0 when none. Inside ModuleLock.
std::size_t themeEntry(TypedQueue<PelmorThemeFile> &q, const Decimal &appType, std::uint8_t rscType)
{
    // Queue positions run from 1, so 0 is free to mean that no entry fits. Both the resource type
    // and the kind of control must match, since one kind can have an entry for each resource type.
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const auto *e = static_cast<const PelmorThemeFile *>(q.entry(i));
        if (e->RscType == rscType && e->AppType.value() == appType)
            return i;
    }
    return 0;
}

// These are the RscType values of ThemeFileQ. Only the kStyleLibrary entry has its Theme set and
// read here; the other two kinds just remember a file name.
constexpr std::uint8_t kLanguage = 1, kOffice2007 = 2, kStyleLibrary = 3;

// File names are remembered and compared in this form, so a change of letter case or of trailing
// spaces alone does not count as a new choice.
std::string upperClipped(std::string_view s) { return UPPER(CLIP(s)); }

} // namespace

// Keeps the theme number in the style library entry of this kind of control, so objects of the
// same kind share it. An entry made here has empty file names, which ApplyResourceThemeFile takes
// as no library chosen.
void PelmorCommonClass::SetCurrentTheme(std::int32_t theme)
{
    CriticalLock_Apply(1);
    auto &q = pelmorModule().ThemeFileQ;
    if (const std::size_t at = themeEntry(q, appType(), kStyleLibrary)) {
        // The whole entry is read into the buffer first, so that put() changes the theme and
        // leaves the remembered library and ini names as they were.
        q.get(at);
        q.buffer().Theme = theme;
        q.put();
    } else {
        // The buffer may still hold another entry's values, so it is reset before the fields of
        // the new one are set.
        q.buffer() = PelmorThemeFile{};
        q.buffer().AppType = appType();
        q.buffer().RscType = kStyleLibrary;
        q.buffer().Theme = theme;
        q.add();
    }
    CriticalLock_Clear(1);
}

// Gives -1 when this kind of control has no style library entry, which ApplyTheme takes as nothing
// to apply. An entry created by rememberResource holds theme 0 until SetCurrentTheme changes it.
std::int32_t PelmorCommonClass::GetCurrentTheme()
{
    CriticalLock_Apply(1);
    auto &q = pelmorModule().ThemeFileQ;
    const std::size_t at = themeEntry(q, appType(), kStyleLibrary);
    const std::int32_t theme = at ? static_cast<const PelmorThemeFile *>(q.entry(at))->Theme : -1;
    CriticalLock_Clear(1);
    return theme;
}

// Remembers the theme, then sends its reduced form to the property that suits the kind and version
// of the control. Without an argument it applies the theme last remembered for the kind; a
// negative number, given or remembered, changes nothing.
void PelmorCommonClass::ApplyTheme(std::optional<std::int32_t> given)
{
    if (ShuttingDown)
        return;
    std::int32_t theme = given ? *given : GetCurrentTheme();
    if (theme < 0)
        return;
    // OcxTheme and the queue take the number as it was given; only the control is sent the reduced
    // one.
    OcxTheme = theme;
    SetCurrentTheme(theme);
    long t = pelmor::reducedTheme(theme);
    const int kind = pelmor::appTypeTenths(appType());
    const bool before16 = pelmor::versionBelow(CtrlVersion.view(), "16");
    if (kind == 30) {
        // Below version 16 this kind gets at most 3, and the queue entry is lowered with it. A
        // reduced theme of 5 is sent as 3, GetCurrentTheme then answers 3, and OcxTheme keeps the
        // number asked for.
        if (before16 && t > 3) {
            t = 3;
            SetCurrentTheme(3);
        }
        SetProperty("VisualTheme", std::to_string(t));
        if (t > 2)
            OcxDirectCommand("BeforeDrawThemeObjectFlags.SetFlag(-1)");
    } else if (kind == 20 || kind == 90) {
        // These controls take their look from the resource control alone.
    } else if (kind == 70 && before16) {
        // From version 16 on, this kind takes the VisualTheme branch below instead.
        SetProperty("PaintManager.ColumnStyle", std::to_string(t));
    } else {
        SetProperty("VisualTheme", std::to_string(t));
    }
}

// Stores the choice and tells the caller whether it differs from the one before; a first choice
// counts as changed. Callers pass the names already clipped and in upper case, because they are
// compared here as they come.
bool PelmorCommonClass::rememberResource(std::uint8_t rscType, std::string_view file, std::string_view ini)
{
    CriticalLock_Apply(1);
    auto &q = pelmorModule().ThemeFileQ;
    bool changed = true;
    if (const std::size_t at = themeEntry(q, appType(), rscType)) {
        q.get(at);
        changed = CLIP(q.buffer().FileName.view()) != file || q.buffer().IniName.view() != ini;
        if (changed) {
            // The entry was read whole by get(), so its Theme survives the change of files.
            q.buffer().FileName = file;
            q.buffer().IniName = ini;
            q.put();
        }
    } else {
        q.buffer() = PelmorThemeFile{};
        q.buffer().AppType = appType();
        q.buffer().RscType = rscType;
        q.buffer().FileName = file;
        q.buffer().IniName = ini;
        q.add();
    }
    CriticalLock_Clear(1);
    return changed;
}

// Settles which library and ini file to use, remembers them, loads them into the resource control
// if needed and then applies the theme that belongs to them. Called with empty names, it works
// from the remembered pair.
void PelmorCommonClass::ApplyResourceThemeFile(std::string_view library, std::string_view ini)
{
    if (ShuttingDown || !pelmor::versionAbove(CtrlVersion.view(), "14"))
        return;
    // The values are copied out under the lock because the entry pointer must not be used after
    // it. They are also read before rememberResource and ApplyTheme change the entry.
    std::string rememberedLibrary, rememberedIni;
    std::int32_t rememberedTheme = -1;
    CriticalLock_Apply(1);
    {
        auto &q = pelmorModule().ThemeFileQ;
        if (const std::size_t at = themeEntry(q, appType(), kStyleLibrary)) {
            const auto *e = static_cast<const PelmorThemeFile *>(q.entry(at));
            rememberedLibrary = e->FileName.str();
            rememberedIni = e->IniName.str();
            rememberedTheme = e->Theme;
        }
    }
    CriticalLock_Clear(1);
    // The two names count only as a pair: with just one of them given, both are ignored and the
    // remembered pair is used.
    const bool given = !CLIP(library).empty() && !CLIP(ini).empty();
    const std::string lib = given ? upperClipped(library) : std::string(CLIP(rememberedLibrary));
    const std::string iniName = given ? upperClipped(ini) : std::string(CLIP(rememberedIni));
    if (lib.empty() || iniName.empty())
        return;
    // When the remembered pair is used, it is compared with itself and comes out unchanged, so
    // only reloadAlways can then cause a load.
    bool changed = rememberResource(kStyleLibrary, lib, iniName);

    const pelmor::StyleLibraryLook look = pelmor::styleLibraryLook(lib, iniName);
    BgColour = std::int32_t(look.bgColour);
    changed = changed || look.reloadAlways;
    std::int32_t member = 0;
    switch (look.theme) {
    case pelmor::ThemeSource::Resource: member = Theme.Resource; break;
    case pelmor::ThemeSource::Office2013: member = Theme.Office2013; break;
    case pelmor::ThemeSource::VisualStudio2012: member = Theme.VisualStudio2012; break;
    case pelmor::ThemeSource::VisualStudio2012Light: member = Theme.VisualStudio2012Light; break;
    case pelmor::ThemeSource::VisualStudio2012Dark: member = Theme.VisualStudio2012Dark; break;
    case pelmor::ThemeSource::Remembered: member = rememberedTheme; break;   // -1 (none) gives 255
    }
    // Only the low byte is kept, so 300 would become 44. The result is never negative, so
    // ApplyTheme does not turn it away as it would -1.
    const std::int32_t theme = member & 0xFF;

    if (changed) {
        // The control's events are not handed on while its resources load.
        const std::uint8_t events = ProcessCallbackEvents;
        ProcessCallbackEvents = 0;
        InitOcxRsc();
        if (Window *w = OcxWindow.get()) {
            w->oleCall(OcxRscCtrl, pelmor::resourceImagesLoad("", ""));
            w->oleCall(OcxRscCtrl, pelmor::resourceImagesLoad(lib, iniName));
            w->setProp(OcxRscCtrl, Prop::OleUpdate, Value(1));
        }
        ProcessCallbackEvents = events;
    }
    // The theme is applied even when no file was loaded, and only after the resources are in and
    // event handling is back to its earlier state. It is stored in the entry rememberResource has
    // just written.
    ApplyTheme(theme);
}

// The name is remembered in upper case, but the control gets it in the caller's own spelling. The
// file is loaded only on a change, while ResourceTheme is applied on each call that gets past the
// shut-down test.
void PelmorCommonClass::ApplyOffice2007ThemeFile(std::string_view imagesFile)
{
    if (ShuttingDown)
        return;
    if (rememberResource(kOffice2007, upperClipped(imagesFile), "")) {
        BgColour = std::int32_t(pelmor::office2007BgColour(imagesFile));
        InitOcxRsc();
        if (Window *w = OcxWindow.get()) {
            w->oleSet(OcxRscCtrl, "Office2007Images", CLIP(imagesFile));
            w->setProp(OcxRscCtrl, Prop::OleUpdate, Value(1));
        }
    }
    ApplyTheme(ResourceTheme);
}

void PelmorCommonClass::ApplyLanguageRsc(std::string_view resourceFile)
{
    // The order of the tests matters: during shut-down rememberResource is not reached, so the
    // queue does not record a file that was never loaded.
    if (ShuttingDown || !rememberResource(kLanguage, upperClipped(resourceFile), ""))
        return;
    // The earlier value is put back at the end, not a fixed 1, so handling that was already off
    // stays off.
    const std::uint8_t events = ProcessCallbackEvents;
    ProcessCallbackEvents = 0;
    InitOcxRsc();
    if (Window *w = OcxWindow.get()) {
        // The quotes are part of the text sent. The name is clipped first, or its trailing spaces
        // would end up inside them.
        w->oleSet(OcxRscCtrl, "ResourceFile", "\"" + std::string(CLIP(resourceFile)) + "\"");
        const int kind = pelmor::appTypeTenths(appType());
        if (kind == 30 || kind == 70)
            w->oleSet(OcxRscCtrl, "UseResourceFileLocale", "1");
        w->setProp(OcxRscCtrl, Prop::OleUpdate, Value(1));
    }
    ProcessCallbackEvents = events;
}

// ---- paint manager, tool tips, fonts ---------------------------------------

void PelmorCommonClass::SetPaintManagerProperty(std::string_view name, std::string_view value)
{
    // Each property set this way is followed by a refresh of the metrics, so EnableGdiPlus(1)
    // sends "PaintManager.EnableGdiPlus" with "1" and then the refresh command. Setting several
    // properties refreshes after each one.
    SetProperty("PaintManager." + std::string(CLIP(name)), value);
    PaintManagerRefresh();
}

std::string PelmorCommonClass::GetPaintManagerProperty(std::string_view name)
{
    return GetProperty("PaintManager." + std::string(name));
}

void PelmorCommonClass::PaintManagerRefresh() { OcxDirectCommand("PaintManager.RefreshMetrics"); }

void PelmorCommonClass::SetToolTipStyle(std::uint8_t style)
{
    ToolTipStyle = style;
    SetProperty("ToolTipContext.Style", std::to_string(style));
}

void PelmorCommonClass::EnableGdiPlus(std::uint8_t on) { SetPaintManagerProperty("EnableGdiPlus", std::to_string(on)); }

// Sets only the attributes that are given; an absent one is left alone, while a given 0 is sent
// and switches the attribute off. Returns 0, with nothing sent, unless the object text starts with
// a backquote, and 1 otherwise, even if no attribute was given.
std::uint8_t PelmorCommonClass::SetFontAttribs(std::string_view fontObject, std::optional<std::string_view> name,
                                               std::optional<std::string_view> size, std::optional<std::uint8_t> bold,
                                               std::optional<std::uint8_t> italic,
                                               std::optional<std::uint8_t> underline,
                                               std::optional<std::uint8_t> strikethrough)
{
    if (fontObject.empty() || fontObject.front() != '`')
        return 0;
    const std::string font(CLIP(fontObject));
    if (name)
        SetProperty(font + ".Name", CLIP(*name));
    if (size)
        SetProperty(font + ".Size", CLIP(*size));
    const std::pair<const char *, std::optional<std::uint8_t>> flags[] = {
        {".Bold", bold}, {".Italic", italic}, {".Underline", underline}, {".Strikethrough", strikethrough}};
    for (const auto &[member, value] : flags)
        if (value)
            SetProperty(font + member, std::to_string(*value));
    return 1;
}

// ---- icons --------------------------------------------------------------------

std::int32_t PelmorCommonClass::AddIcon(std::string_view file, std::int32_t number, std::int32_t width,
                                        std::int32_t height)
{
    const int kind = pelmor::appTypeTenths(appType());
    if (kind == 20)
        OcxDirectCommand("Options.UseSharedImageList", "0");
    const std::string name = upperClipped(file);
    // An entry is added only when a load command was sent, so an icon that fails does not use up a
    // number: with three entries it gets 4, and so does the next automatic request.
    const auto next = std::int32_t(IconQ.records()) + 1;
    std::int32_t n = number;
    bool loaded = false;
    // -1 loads the file again under a new number, 0 reuses the number of a file already loaded,
    // and any other value loads it under that very number without looking for an earlier entry.
    if (number == -1) {
        n = next;
    } else if (number == 0) {
        n = next;
        for (std::size_t i = 1; i <= IconQ.records(); ++i)
            if (const auto *e = static_cast<const PelmorIcon *>(IconQ.entry(i)); e->FileName.view() == name) {
                n = e->IconNo;
                loaded = true;
                break;
            }
    }
    if (!loaded) {
        std::string command, arguments;
        // The file is passed as the caller wrote it, not as the upper-case name, which serves only
        // for the lookup in IconQ. Both strings go in empty, so they stay empty if no command is
        // chosen.
        AddIconCalcLoadCmd(file, command, arguments, width, height);
        const std::string text = pelmor::iconLoadText(kind, command.substr(0, 20), arguments.substr(0, 100), n);
        if (!text.empty()) {
            OcxDirectCommand(text);
            IconQ.buffer() = PelmorIcon{};
            IconQ.buffer().FileName = name;
            IconQ.buffer().IconNo = n;
            IconQ.add();
        }
    }
    // A number even for an icon that did not load: the caller's list of
    // numbers stays in step with what it asked for.
    return n;
}

// Chooses the load command from the last three letters, the first character and the kind of
// control. "Save.ico" gives LoadIcon with the quoted name, "~Save.ico" gives AddIcon with a handle
// in digits, and "Save.bmp" gives LoadBitmap with the quoted name, or LoadFromFile without quotes
// for kind 130.
void PelmorCommonClass::AddIconCalcLoadCmd(std::string_view file, std::string &command, std::string &arguments,
                                           std::int32_t, std::int32_t)
{
    const std::string_view clipped = CLIP(file);
    // The length test comes first because size() - 3 would wrap round for a shorter name. It also
    // ensures that front() below has a character to read.
    if (clipped.size() >= 3 && UPPER(clipped.substr(clipped.size() - 3)) == "ICO") {
        if (clipped.front() == '~') {
            // A program resource: the file the image lookup finds, by the
            // handle every control turns back into it. None found: the
            // command stays as it was, so nothing is loaded.
            if (const long long handle = iconHandle(clipped)) {
                command = "AddIcon";
                arguments = std::to_string(handle);
            }
        } else {
            command = "LoadIcon";
            arguments = "\"" + std::string(clipped) + "\"";
        }
    } else if (pelmor::appTypeTenths(appType()) == 130) {
        command = "LoadFromFile";
        arguments = std::string(clipped);
    } else {
        command = "LoadBitmap";
        arguments = "\"" + std::string(clipped) + "\"";
    }
}

// Returns the name as AddIcon stored it, in upper case, or an empty string when no entry has the
// number.
std::string PelmorCommonClass::GetIconName(std::int32_t number)
{
    // The search goes by IconNo because a caller may pick its own numbers, so an icon's number
    // need not be its position in the queue.
    for (std::size_t i = 1; i <= IconQ.records(); ++i)
        if (const auto *e = static_cast<const PelmorIcon *>(IconQ.entry(i)); e->IconNo == number)
            return std::string(CLIP(e->FileName.view()));
    return {};
}

} // namespace tevo
