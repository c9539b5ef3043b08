// The outside-control host's registration of its control's component
// libraries (the ComponentRegistry's registerFile, which stands for a
// library's "DllRegisterServer") and its error messages.
//
// Invariants: registration stops at the first file that fails, after its
// message when RegError is 1; a container that already holds a control
// registers nothing; the message texts are exactly the class's own, shown
// with the information icon after the exclamation beep.
#include "windowaddons/activexhost/pelmor_common.h"

#include <string>

#include "runtime/dialogs/message.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

constexpr std::size_t kPathWidth = 400;

void errorBox(std::string_view text, std::string_view caption)
{
    beep(BeepKind::Exclamation);
    MESSAGE(text, caption, MessageIcon::Asterisk);
}

} // namespace

std::uint8_t PelmorCommonClass::RegisterOcx()
{
    if (DisableAtRuntime == 1)
        return 0;
    {
        const std::int32_t previous = TargetThreadOcx();
        const Window *t = target();
        const bool holds = t && t->control(OcxCtrl)
                           && (t->propNumber(OcxCtrl, 0x7CDB).number().toInt64() != 0
                               || !CLIP(t->propNumber(OcxCtrl, 0x7CF5).text()).empty());
        TargetThreadRestore(previous);
        if (holds)
            return 1;
    }
    std::uint8_t result = 1;
    const CString<101> *files[] = {&AppFile, &AppSupport1, &AppSupport2, &AppSupport3, &AppSupport4};
    for (const CString<101> *file : files) {
        const std::string_view name = CLIP(file->view());
        if (file != &AppFile && name.empty())
            continue;
        const std::string path = (std::string(CLIP(RegPath.view())) + "\\" + std::string(name)).substr(0, kPathWidth);
        const int code = ComponentRegistry::instance().registerFile(path);
        if (code == 0)
            continue;   // the library stays loaded: its factories live in it
        if (RegError == 1)
            errorBox(std::string(CLIP(RegMsg.view())) + "||(" + std::to_string(code) + ") - " + path,
                     CLIP(RegTitle.view()));
        result = 0;
        break;
    }
    InitOcx();
    return result;
}

void PelmorCommonClass::RaiseError(std::int32_t code, std::string_view text)
{
    if (DisplayErrors != 1)
        return;
    errorBox(code == 1 ? std::string("Unable to Register ActiveX control")
                       : "Errorcode: " + std::to_string(code) + "|ID:" + std::string(CLIP(text)),
             "Error");
}

} // namespace tevo
