// The outside-control host's control commands: properties read and set and
// methods called by call text through the container on OcxThread's window,
// text tokens, bound names, and the quoting rules of runtime/textedits.h.
//
// Invariants:
// - Every request reaches the control through the container OcxCtrl with
//   the object's own window targeted, and the target the caller had is
//   given back before the operation returns.
// - SetProperty only ever sets: an empty or blank value sets the property
//   to "" (the text of the single character 0), never calls the name as a
//   method; it touches no locale, so numbers always go with ".".
// - TokenQ holds each token once, in the order added; its ANY texts are
//   released with their entries.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The value that makes OcxDirectCommand set a property to "".
constexpr std::string_view kEmptyValue{"\0", 1};

// A token entry's text (an ANY slot of TokenQ).
std::string slotText(const AnySlot &slot)
{
    const AnyValue *v = anyIn(&slot);
    const std::string *t = v ? v->text() : nullptr;
    return t ? *t : std::string();
}

// The buffer of TokenQ emptied, its ANY texts released.
void clearTokenBuffer(TypedQueue<PelmorToken> &q)
{
    anyRelease(&q.buffer().Token);
    anyRelease(&q.buffer().ReplacementValue);
}

// The target a request to the control goes to: none once the object's
// window has gone, so a container number of the closed host window never
// reaches a control of whatever window is targeted instead.
Window *ocxTarget(const PelmorCommonClass &o) { return o.OcxWindow ? target() : nullptr; }

std::size_t tokenEntry(const TypedQueue<PelmorToken> &q, std::string_view token)
{
    for (std::size_t i = 1; i <= q.records(); ++i)
        if (slotText(static_cast<const PelmorToken *>(q.entry(i))->Token) == token)
            return i;
    return 0;
}

} // namespace

std::string PelmorCommonClass::OcxDirectValue(std::string_view expression)
{
    if (DisableAtRuntime == 1)
        return {};
    const std::int32_t previous = TargetThreadOcx();
    const Window *t = ocxTarget(*this);
    std::string value = t ? t->oleGet(OcxCtrl, CLIP(expression)) : std::string();
    TargetThreadRestore(previous);
    return value;
}

void PelmorCommonClass::OcxDirectCommand(std::string_view command, std::string_view value)
{
    if (DisableAtRuntime == 1)
        return;
    const std::int32_t previous = TargetThreadOcx();
    if (Window *t = ocxTarget(*this)) {
        const std::string_view name = CLIP(command);
        if (CLIP(value).empty())
            t->oleCall(OcxCtrl, name);
        else if (value == kEmptyValue)
            t->oleSet(OcxCtrl, name, "");
        else
            t->oleSet(OcxCtrl, name, value);
    }
    TargetThreadRestore(previous);
}

std::string PelmorCommonClass::GetProperty(std::string_view name)
{
    const std::string_view clipped = CLIP(name);
    return clipped.empty() ? std::string() : OcxDirectValue(clipped);
}

std::string PelmorCommonClass::GetPropertyValue(std::string_view name) { return GetProperty(name); }

void PelmorCommonClass::SetProperty(std::string_view name, std::string_view value)
{
    const std::string_view clipped = CLIP(name);
    if (clipped.empty())
        return;
    // SwitchLocaleForDecPoint is honoured by never leaving "." whatever it
    // says: the texts are the control's, not the machine's locale.
    const std::string v = Performance.UseGlobalTokens == 1 ? ProcessTokens(value) : std::string(value);
    // A value that tokens left blank still sets: a blank command text would
    // call the property's name as a method.
    const std::string_view sent = CLIP(v);
    OcxDirectCommand(clipped, CLIP(value).empty() || sent.empty() ? kEmptyValue : sent);
}

void PelmorCommonClass::SetPropertyValue(std::string_view name, std::string_view value) { SetProperty(name, value); }

void PelmorCommonClass::OcxBind(std::string_view name, FieldRef variable, std::uint8_t)
{
    const std::int32_t previous = TargetThreadOcx();
    hostedBindings().bind(CLIP(name), variable);
    TargetThreadRestore(previous);
}

void PelmorCommonClass::OcxUnbind(std::string_view name)
{
    const std::int32_t previous = TargetThreadOcx();
    hostedBindings().unbind(CLIP(name));
    TargetThreadRestore(previous);
}

// --- tokens

void PelmorCommonClass::AddToken(std::string_view token, std::string_view replacement)
{
    if (tokenEntry(TokenQ, token) != 0)
        return;
    clearTokenBuffer(TokenQ);
    anyStore(&TokenQ.buffer().Token, AnyValue(std::string(token)));
    anyStore(&TokenQ.buffer().ReplacementValue, AnyValue(std::string(replacement)));
    TokenQ.add();
    clearTokenBuffer(TokenQ);
}

void PelmorCommonClass::DeleteToken(std::string_view token)
{
    if (const std::size_t at = tokenEntry(TokenQ, token); at != 0 && TokenQ.get(at))
        TokenQ.remove();
    clearTokenBuffer(TokenQ);
}

void PelmorCommonClass::ClearTokens()
{
    TokenQ.free();
    clearTokenBuffer(TokenQ);
}

std::string PelmorCommonClass::ProcessTokens(std::string_view text)
{
    std::string s(text);
    for (std::size_t i = 1; i <= TokenQ.records(); ++i) {
        const auto *e = static_cast<const PelmorToken *>(TokenQ.entry(i));
        s = FindReplace(s, slotText(e->Token), slotText(e->ReplacementValue));
    }
    return s;
}

std::string PelmorCommonClass::FindReplace(std::string_view text, std::string_view find, std::string_view replace)
{
    return tevo::FindReplace(text, find, replace);
}

std::string PelmorCommonClass::ExpandSpecialChrs(std::string_view text, std::uint8_t leading)
{
    return tevo::ExpandSpecialChrs(text, leading);
}

} // namespace tevo
