// HtmlEditorClass's page setup: the six texts the control's printing reads
// from the current user's registry key, saved, replaced and written back.
//
// Invariants: the six fields pair with the six value names in the order
// of the table; RestorePageSetup writes only what a BackupPageSetup read,
// so an object that never saved leaves the user's settings as they are
// (a value the user did not have is saved as "", which the control's
// printing reads as it reads a missing one).
#include "windowaddons/htmleditor/html_editor_class.h"

#include <array>
#include <string>

#include "runtime/values/strfuncs.h"
#include "windowaddons/htmleditor/component/html_print.h"

namespace tevo {

namespace {

struct PageSetupValue {
    CString<101> HtmlEditorClass::*field;
    const char *name;
};

constexpr std::array<PageSetupValue, 6> kPageSetupValues{{
    {&HtmlEditorClass::PageSetupHeader, "header"},
    {&HtmlEditorClass::PageSetupFooter, "footer"},
    {&HtmlEditorClass::PageSetupMarginTop, "margin_top"},
    {&HtmlEditorClass::PageSetupMarginBottom, "margin_bottom"},
    {&HtmlEditorClass::PageSetupMarginLeft, "margin_left"},
    {&HtmlEditorClass::PageSetupMarginRight, "margin_right"},
}};

} // namespace

void HtmlEditorClass::BackupPageSetup()
{
    for (const PageSetupValue &v : kPageSetupValues)
        this->*v.field = GetRegistryEntry(html::kPageSetupKey, v.name);
    pageSetupSaved_ = true;
}

void HtmlEditorClass::RestorePageSetup()
{
    if (!pageSetupSaved_)
        return;
    for (const PageSetupValue &v : kPageSetupValues)
        SetRegistryEntry(html::kPageSetupKey, v.name, (this->*v.field).str());
}

void HtmlEditorClass::ApplyPageSetup(std::string_view header, std::string_view footer, std::string_view marginTop,
                                     std::string_view marginBottom, std::string_view marginLeft,
                                     std::string_view marginRight)
{
    const std::array<std::string_view, 6> values{header, footer, marginTop, marginBottom, marginLeft, marginRight};
    for (std::size_t i = 0; i < kPageSetupValues.size(); ++i)
        SetRegistryEntry(html::kPageSetupKey, kPageSetupValues[i].name, CLIP(values[i]));
}

} // namespace tevo
