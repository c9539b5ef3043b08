// QuickWindowTranslator: which texts of which controls are translated, and
// the reads and writes of the translation file.
#include "windowaddons/window_translator.h"

#include <algorithm>

#include "runtime/system/ini.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// How much of a control may be replaced: nothing, tooltip and message only, or these and its own
// text.
enum class Texts : std::uint8_t { None, TipAndMsg, All };

struct TypeTexts {
    ControlType type;
    Texts texts;
};

// Controls whose text is a value (what the user typed or chose, what a
// variable holds) keep it; containers and outside controls keep all three.
// Every type not listed gets all three. A string bound to a variable is
// told apart in textsOf.
constexpr TypeTexts kTypeTexts[] = {
    {ControlType::Combo, Texts::None},       {ControlType::Ole, Texts::None},
    {ControlType::Progress, Texts::None},    {ControlType::Sheet, Texts::None},
    {ControlType::Panel, Texts::None},       {ControlType::Image, Texts::TipAndMsg},
    {ControlType::Entry, Texts::TipAndMsg},  {ControlType::List, Texts::TipAndMsg},
    {ControlType::Text, Texts::TipAndMsg},   {ControlType::DropList, Texts::TipAndMsg},
};

// The variable test has to come before the table search: String is not in the table, so a String
// showing a variable would otherwise fall through to All and have its value overwritten.
Texts textsOf(const Control &c)
{
    if (c.type == ControlType::String && !c.use.empty())
        return Texts::None;
    for (const TypeTexts &t : kTypeTexts)
        if (t.type == c.type)
            return t.texts;
    return Texts::All;
}

// Builds the file's section name: "Main" and "TIP" give "Main_TIP".
std::string sectionName(std::string_view section, std::string_view suffix)
{
    std::string s(section);
    s += '_';
    s += suffix;
    return s;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares IniFile,
// and unique_ptr needs the complete type to delete it.
QuickWindowTranslator::QuickWindowTranslator() = default;
QuickWindowTranslator::~QuickWindowTranslator() = default;

void QuickWindowTranslator::Init(std::string_view iniFile)
{
    IniFileName = std::string(CLIP(iniFile));
    // Dropped before the test below, so a second Init with a blank name really turns translation
    // off instead of leaving the earlier file in use.
    ini_.reset();
    if (!IniFileName.empty())
        ini_ = std::make_unique<IniFile>(IniFileName);
}

std::string QuickWindowTranslator::lookUp(std::string_view section, std::string_view suffix,
                                          std::string_view key) const
{
    // No file and no entry both come back as an empty string, so callers need only one test for a
    // missing translation.
    return ini_ ? ini_->read(sectionName(section, suffix), key, {}) : std::string();
}

void QuickWindowTranslator::store(std::string_view section, std::string_view suffix, std::string_view key,
                                  std::string_view value)
{
    if (ini_)
        ini_->write(sectionName(section, suffix), key, value);
}

void QuickWindowTranslator::TranslateWindow(Window &window, std::string_view section)
{
    if (!ini_)
        return;
    // Control number 0 stands for the window itself here, so its text is the caption.
    const std::string caption = window.prop(0, Prop::Text).text();
    if (!caption.empty()) {
        const std::string translated = lookUp(section, "WIN", "TEXT");
        if (!translated.empty())
            window.setProp(0, Prop::Text, translated);
        else if (CreateDefault)
            store(section, "WIN", "TEXT", caption);
    }
    // TranslateControl and the methods it calls work on the thread's target window, not on a
    // parameter, so the window passed in must be the target while the loop runs.
    TargetScope scope(window);
    for (int feq = window.nextControl(0); feq != 0; feq = window.nextControl(feq))
        TranslateControl(section, feq);
}

void QuickWindowTranslator::TranslateWindow(std::string_view section)
{
    if (Window *w = target())
        TranslateWindow(*w, section);
}

void QuickWindowTranslator::TranslateControl(std::string_view section, long feq)
{
    Window *w = target();
    const Control *c = w ? w->control(int(feq)) : nullptr;
    if (!c || !ini_)
        return;
    const Texts texts = textsOf(*c);
    if (texts == Texts::None)
        return;
    // An empty name means an exception or a control without a label; stopping here also keeps
    // entries with an empty key out of the file.
    const std::string name = GetControlName(feq);
    if (name.empty())
        return;
    if (texts == Texts::All)
        TranslateProperty(section, feq, name, Prop::Text, "TEXT");
    TranslateProperty(section, feq, name, Prop::Tip, "TIP");
    TranslateProperty(section, feq, name, Prop::Msg, "MSG");
}

void QuickWindowTranslator::TranslateProperty(std::string_view section, long feq, std::string_view controlName,
                                              Prop property, std::string_view suffix)
{
    Window *w = target();
    if (!w || !w->control(int(feq)))
        return;
    // Read before the lookup: a property that is empty now stays empty even if the file has an
    // entry for it. This is also the value stored as the default, so it is whatever the control
    // shows at this moment.
    const std::string current = w->prop(int(feq), property).text();
    if (current.empty())
        return;
    // The suffix picks the section and the control name is the key: section "Main", suffix "TIP"
    // and name "OkButton" read key "OkButton" in "Main_TIP".
    const std::string translated = lookUp(section, suffix, controlName);
    if (!translated.empty())
        w->setProp(int(feq), property, translated);
    else if (CreateDefault && !ControlAliasExists(feq))
        store(section, suffix, controlName, current);
}

// Works without a file too: the lookup gives nothing, the store does nothing, and the clipped
// fallback is returned. An empty fallback returns empty before any lookup, even if the key has a
// translation.
std::string QuickWindowTranslator::TranslateString(std::string_view section, std::string_view key,
                                                   std::string_view fallback)
{
    const std::string_view text = CLIP(fallback);
    if (text.empty())
        return {};
    const std::string translated = lookUp(section, "STR", key);
    if (!translated.empty())
        return translated;
    if (CreateDefault)
        store(section, "STR", key, text);
    return std::string(text);
}

std::string QuickWindowTranslator::GetControlName(long feq)
{
    // The alias is tested first and returned even when empty, which is how an exception reaches
    // TranslateControl as an empty name.
    if (const ControlAlias *a = aliasOf(feq))
        return a->Alias;
    Window *w = target();
    const Control *c = w ? w->control(int(feq)) : nullptr;
    if (!c)
        return {};
    // One leading "?" goes before the cut, so "?OkButton" becomes "OkButton" and the length limit
    // does not count the mark.
    std::string_view name = c->label;
    if (!name.empty() && name.front() == '?')
        name.remove_prefix(1);
    return std::string(name.substr(0, kNameSize));
}

// The pointer leads into Aliases, so it must not be kept across adding or removing an alias.
const QuickWindowTranslator::ControlAlias *QuickWindowTranslator::aliasOf(long feq) const
{
    const auto it = std::find_if(Aliases.begin(), Aliases.end(), [feq](const ControlAlias &a) { return a.Feq == feq; });
    return it == Aliases.end() ? nullptr : &*it;
}

std::uint8_t QuickWindowTranslator::ControlAliasExists(long feq) const { return aliasOf(feq) ? 1 : 0; }

// Entries are keyed by control number alone, so an alias applies to that number in whichever
// window is the target.
void QuickWindowTranslator::AddControlAlias(long feq, std::string_view alias)
{
    std::string name(CLIP(alias).substr(0, 255));
    // Replacing an existing entry keeps one per control, so a later call can turn an exception
    // into an alias or back.
    for (ControlAlias &a : Aliases)
        if (a.Feq == feq) {
            a.Alias = std::move(name);
            return;
        }
    Aliases.push_back({feq, std::move(name)});
}

// Without its entry the control goes by its label again, and its texts can again be written as
// defaults.
void QuickWindowTranslator::RemoveControlAlias(long feq)
{
    std::erase_if(Aliases, [feq](const ControlAlias &a) { return a.Feq == feq; });
}

} // namespace tevo
