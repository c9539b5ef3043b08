// HtmlEditorClass's life cycle: construction, preparation, set-up (the
// control's file and ProgID names, its support files, themes and keys),
// tear-down, the window's events and the hooks left to derived classes.
#include "windowaddons/htmleditor/html_editor_class.h"

#include "runtime/dialogs/cursor.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// The nine keys the editor takes over, in the order they are registered:
// Ctrl+A, C, V, X, Y, Z, Enter, Tab, Shift+Tab.
constexpr std::int32_t kShortcutKeys[] = {577, 579, 598, 600, 601, 602, 13, 9, 265};

} // namespace

HtmlEditorClass::HtmlEditorClass() : FtpFilesQ(htmlFtpFileLayout()), UrlQ(htmlUrlLayout()) {}

HtmlEditorClass::~HtmlEditorClass()
{
    FtpFilesQ.free();
    UrlQ.free();
}

void HtmlEditorClass::InitPrepare(std::int32_t control)
{
    AppType = Decimal(20);
    InitPrepareCommon(control);
}

void HtmlEditorClass::Init()
{
    // The common set-up runs even when DisableAtRuntime is set; the return below then skips the
    // names, the resource control, the registration and the keys.
    InitCommon();
    if (DisableAtRuntime)
        return;
    FtpFilesQ.buffer() = HtmlFtpFile{};
    UrlQ.buffer() = HtmlUrl{};

    // A blank CtrlHotfix adds nothing, not even the dot. With CtrlHotfix "5", CtrlUnicode 1 and
    // CtrlX64 1 the file is "rmpHTML.Unicode.x64.5.ocx" and the ProgID "rmpHTML.HTMLed.5": the
    // ProgID follows the hotfix but not the other two flags.
    const std::string hotfix = CLIP(CtrlHotfix.view()).empty() ? "" : "." + std::string(CLIP(CtrlHotfix.view()));
    AppFile = std::string("rmpHTML") + (CtrlUnicode == 1 ? ".Unicode" : "") + (CtrlX64 == 1 ? ".x64" : "") + hotfix
              + ".ocx";
    AppName = "rmpHTML.HTMLed" + hotfix;
    AppGlobal = "";
    AppSupport1 = "comct332.ocx";
    AppSupport2 = "mscomctl.ocx";
    AppSupport3 = "richtx32.ocx";

    {
        // The target in force before is put back once the resource control is created, so the
        // caller's later calls don't act on the wrong window. Without a target window OcxRscCtrl
        // is 0.
        const std::int32_t previous = TargetThreadOcx();
        Window *t = target();
        OcxRscCtrl = t ? t->create(0, ControlType::Ole) : 0;
        TargetThreadRestore(previous);
    }

    ResourceTheme = -1;
    Theme = {};
    Theme.Resource = Theme.Office2007 = Theme.Office2010 = Theme.Office2013 = Theme.VisualStudio2012 =
        Theme.VisualStudio2012Light = Theme.VisualStudio2012Dark = Theme.Win7 = -1;

    InitOcx();
    // With RegCtrl 1, a registration that answers 0 raises the error and leaves before the loop,
    // so no shortcut key is taken over.
    if (RegCtrl == 1 && RegisterOcx() == 0) {
        RaiseError(1, "");
        return;
    }
    for (std::int32_t key : kShortcutKeys)
        AddShortcutKey(key);
}

void HtmlEditorClass::Kill()
{
    if (!DisableAtRuntime) {
        // RestorePageSetup writes nothing unless BackupPageSetup ran before it on this object.
        if (PageSetupOverride == 1)
            RestorePageSetup();
        normalCursor();
    }
    KillCommon();
}

void HtmlEditorClass::TakeWindowEvent(Window &window)
{
    // The hook runs before the common handling of the same event.
    if (!DisableAtRuntime && window.event().code == event::AfterOpen)
        AfterWindowOpen();
    TakeWindowEventCommon(window);
}

void HtmlEditorClass::PropChange(std::int32_t control, std::string_view property)
{
    if (property != "BaseURL")
        return;
    // The hook gets an empty address when the window no longer exists.
    const Window *w = OcxWindow.get();
    BaseUrlChanged(w ? w->oleGet(control, "BaseURL") : std::string());
}

void HtmlEditorClass::AfterWindowOpen() {}
void HtmlEditorClass::BaseUrlChanged(std::string_view) {}
void HtmlEditorClass::WebNavigate(std::string_view, std::string_view) {}

void HtmlEditorClass::ApplyLanguageRsc(std::string_view file)
{
    // A blank name leaves the control's LocalizationFile as it is.
    if (!CLIP(file).empty())
        SetProperty("LocalizationFile", CLIP(file));
}

} // namespace tevo
