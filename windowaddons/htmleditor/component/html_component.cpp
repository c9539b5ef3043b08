// The component library rmpHTML.so: registers the HTML editor control
// "rmpHTML.HTMLed", the windows it asks its questions in, and the support
// names the control's older form needed ("comct332.ocx", "mscomctl.ocx",
// "richtx32.ocx"), which Qt's widgets provide here.
#include "runtime/hosted/component_registry.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_dialogs.h"

namespace {

constexpr const char *kSupport[] = {"comct332.ocx", "mscomctl.ocx", "richtx32.ocx"};

} // namespace

extern "C" __attribute__((visibility("default"))) int tevoRegisterComponents(tevo::ComponentRegistry &r, int abi)
{
    if (abi != tevo::ComponentRegistry::kAbiVersion)
        return 1;
    tevo::html::registerHtmlDialogs();
    r.add(tevo::html::HtmlControl::kProgId, [] { return std::make_unique<tevo::html::HtmlControl>(); });
    for (const char *name : kSupport)
        r.declareSupport(name);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int tevoUnregisterComponents(tevo::ComponentRegistry &r, int)
{
    r.remove(tevo::html::HtmlControl::kProgId);
    for (const char *name : kSupport)
        r.withdrawSupport(name);
    return 0;
}
