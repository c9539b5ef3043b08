// The query-by-example limits and the filter expression written from them
// (vantry_query.h).
#include "listenhance/vantry_query.h"

#include <algorithm>
#include <cctype>

#include "listenhance/filter_literals.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/trace.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Turns the limits kept per field into one filter expression. AddItem registers the fields,
// SetLimit or SetCellLimit stores a limit in a field's entry, and GetFilter walks the entries in
// registration order and joins their conditions with AND. A typed limit passes through
// typedCondition, which reads its markers and converts its value, while a cell limit skips that
// step; both end in written, which makes the text. Init has to come first: without the field list
// the setters change nothing and the filter is empty. AddItem and find also keep the current entry
// that PtdFieldQ traces.
bool stringPicture(std::string_view picture) { return !picture.empty() && (picture[0] == 'S' || picture[0] == 's'); }

bool comparisonChar(char c) { return c == '=' || c == '<' || c == '>' || c == '~'; }

// The comparison typed before a value combined with the limit's own: "~"
// first, then "<" and ">" in the order they came, then "=" unless both "<"
// and ">" came. Whatever the user typed, a comparison of the language
// results: "<" with ">" is "<>" (negated, "=").
std::string combinedComparison(std::string_view typed, std::string_view own)
{
    // Only the presence of each character counts, not its place or how often it comes: a typed ">"
    // with the limit's own "=" gives ">=", and a typed "<>" with "=" stays "<>".
    const std::string all = std::string(typed) + std::string(own);
    const bool negated = all.find('~') != std::string::npos;
    const std::size_t lt = all.find('<'), gt = all.find('>');
    const bool equal = all.find('=') != std::string::npos;
    if (lt != std::string::npos && gt != std::string::npos)
        return negated ? "=" : "<>";
    std::string op = negated ? "~" : "";
    if (lt != std::string::npos)
        op += '<';
    if (gt != std::string::npos)
        op += '>';
    if (equal)
        op += '=';
    // A lone "~" has nothing to negate, so it counts as no comparison.
    return op == "~" ? std::string() : op;
}

enum class Test { Compare, Contains, Begins };

// One condition on its way to the expression.
struct Condition {
    std::string name;
    std::string comparison;
    std::string value;
    // Cleared by typedCondition once the value is converted or is to be taken as typed. An empty
    // picture counts as not being a string picture, so a plain number is then written without
    // quotes.
    std::string picture;
    bool caseFree = false;
    Test test = Test::Compare;
    bool negated = false;      // a contains or begins test that must fail
    bool cell = false;         // the value as stored: no "^" of it is a marker
};

// Prepares only the value's side of a case-free test; caseFree tells written to put the field's
// side in capitals too.
void inCapitals(Condition &c)
{
    if (!c.cell && c.value.starts_with('^'))
        c.value.erase(0, 1);
    c.value = UPPER(c.value);
    c.caseFree = true;
}

std::string written(Condition c)
{
    const bool numericPicture = !c.picture.empty() && !stringPicture(c.picture);
    // Contains and begins tests work on text, so a field with a non-string picture is tested as it
    // is displayed: under N5 the name QTY becomes FORMAT(QTY,@N5).
    if (c.test != Test::Compare && numericPicture) {
        c.name = "FORMAT(" + c.name + ",@" + c.picture + ")";
        c.caseFree = true;
    }
    // An empty value against a field without a string picture stands for zero here: a cell limit
    // "~=" with no value on QTY gives (QTY ~= 0).
    if (c.test == Test::Compare && (c.comparison == "<>" || c.comparison == "~=") && c.value.empty() &&
        !stringPicture(c.picture))
        c.value = "0";
    if (c.caseFree) {
        inCapitals(c);
        // A name registered with its own UPPER( is already in capitals and is not wrapped a second
        // time.
        if (c.name.find("UPPER(") == std::string::npos)
            c.name = "UPPER(" + c.name + ")";
    }
    const std::string name = std::string(CLIP(c.name));
    switch (c.test) {
    case Test::Contains:
        return "INSTRING(" + quotedFilterText(c.value) + "," + name + ",1,1) " + (c.negated ? "= 0" : "<> 0");
    case Test::Begins:
        // The length is taken after the indicator was removed: "ab*" arrives as "ab", so the
        // field's first 2 characters are compared.
        return "SUB(" + name + ",1," + std::to_string(c.value.size()) + ") " + (c.negated ? "<> " : "= ") +
               quotedFilterText(c.value);
    case Test::Compare: break;
    }
    const bool bare = !stringPicture(c.picture) && plainNumber(c.value);
    return "(" + name + " " + c.comparison + " " + (bare ? c.value : quotedFilterText(c.value)) + ")";
}

// The stored value a display text stands for under the picture; the text
// as it is when the picture cannot read it.
std::string deformatted(const std::string &text, const std::string &picture)
{
    try {
        return DEFORMAT(CLIP(text), "@" + picture).text();
    } catch (const PictureError &) {
        return text;
    }
}

// Which of a field's marks the condition is written for; GetFilter runs Equal only when neither
// Low nor High is set.
enum class Pass { Greater, Less, Equal };

// One condition of a limit typed by the user; nullopt when it adds none.
std::optional<Condition> typedCondition(const VantryQueryClass::Field &f, Pass pass, std::string_view indicator)
{
    Condition c;
    c.name = f.Name;
    c.comparison = pass == Pass::Greater ? ">" : pass == Pass::Less ? "<" : "";
    // Without the Middle mark an Equal pass starts with no value and no comparison, the state the
    // last check drops.
    c.value = pass == Pass::Equal && !f.Middle ? std::string() : f.QueryString;
    // Middle set beside Low or High widens the comparison: Low and Middle with "5" give ">=".
    if (f.Middle)
        c.comparison += '=';
    std::size_t typed = 0;
    // The whole leading run of comparison characters is taken off the value: "~5" as a Middle
    // limit gives "~=" and leaves "5".
    while (typed < c.value.size() && comparisonChar(c.value[typed]))
        ++typed;
    c.comparison = combinedComparison(std::string_view(c.value).substr(0, typed), c.comparison);
    c.value.erase(0, typed);
    if (c.value.starts_with('^') || f.Name.find("UPPER(") != std::string::npos)
        inCapitals(c);
    c.picture = f.Picture;
    // With ForceEditPicture 1 a non-string field takes the value as typed, so the picture goes
    // before the conversion below could use it, and written adds neither FORMAT nor UPPER.
    if (f.ForceEditPicture == 1 && !stringPicture(c.picture)) {
        c.caseFree = false;
        c.picture.clear();
    }
    // The indicator marks an equal (or not equal) test only; typed before
    // "<" or ">" it is a character of the value.
    if (pass == Pass::Equal && !indicator.empty() && (c.comparison == "=" || c.comparison == "~=")) {
        c.negated = c.comparison == "~=";
        // A leading indicator wins over a trailing one: with "*", "*ab" is a contains test and
        // "ab*" a begins test.
        if (c.value.starts_with(indicator)) {
            c.test = Test::Contains;
            c.value.erase(0, indicator.size());
        } else if (c.value.ends_with(indicator)) {
            c.test = Test::Begins;
            c.value.erase(c.value.size() - indicator.size());
        }
        // A "^" typed behind the indicator, as in "*^ab", comes to the front only now, so the
        // earlier check could not see it.
        if (c.value.starts_with('^'))
            inCapitals(c);
    }
    // Contains and begins tests keep their picture, because written needs it to format the field;
    // their value is a piece of display text, not a whole value to convert.
    const bool convert = pass != Pass::Equal || (f.ForceEditPicture == 0 && c.test == Test::Compare);
    if (convert && !c.picture.empty() && !stringPicture(c.picture)) {
        c.value = deformatted(c.value, c.picture);
        c.caseFree = false;
        c.picture.clear();
    }
    if (c.value.empty() && c.comparison.empty())
        return std::nullopt;
    return c;
}

} // namespace

void VantryQueryClass::Init()
{
    // A second call drops the fields registered so far, together with their limits.
    fields_ = std::make_unique<std::vector<Field>>();
    current_ = 0;
    QueryIndicator = "*";
}

void VantryQueryClass::Kill()
{
    fields_.reset();
    current_ = 0;
}

void VantryQueryClass::AddItem(std::string_view Name, std::string_view Title, std::optional<std::string_view> Picture,
                               std::uint8_t ForceEditPicture)
{
    // Before Init and after Kill there is no list to add to, and the call is ignored.
    if (!fields_)
        return;
    Field f;
    f.Title = std::string(Title);
    f.Name = UPPER(Name);
    f.Picture = std::string(CLIP(Picture.value_or("")));
    // The "@" goes first so that the next checks see the type letter: "@s20" is kept as "S20", and
    // "@" alone ends as "S255".
    if (f.Picture.starts_with('@'))
        f.Picture.erase(0, 1);
    if (f.Picture.starts_with('s'))
        f.Picture[0] = 'S';
    if (f.Picture.empty())
        f.Picture = "S255";
    f.ForceEditPicture = ForceEditPicture;
    fields_->push_back(std::move(f));
    current_ = fields_->size();
}

// Compares exactly with the names stored in capitals, so callers pass the name in that form; of
// two equal names the first is found. The pointer holds only until the list grows or is replaced.
VantryQueryClass::Field *VantryQueryClass::find(std::string_view name)
{
    if (!fields_)
        return nullptr;
    for (std::size_t i = 0; i < fields_->size(); ++i)
        if ((*fields_)[i].Name == name) {
            current_ = i + 1;
            return &(*fields_)[i];
        }
    return nullptr;
}

void VantryQueryClass::SetLimit(std::string_view Name, std::string_view Low, std::string_view High,
                                std::string_view Middle)
{
    Ptd("VantryQueryClass.SetLimit(" + std::string(CLIP(Name)) + "," + std::string(Low) + "," + std::string(High) +
        "," + std::string(Middle) + ")");
    Field *f = find(Name);
    if (!f)
        return;
    // A leftover cell comparison would make GetFilter ignore the marks set below.
    f->CellComparison.clear();
    f->CellCaseFree = false;
    f->QueryString.clear();
    // The three marks share one value, and the last non-empty argument in the order Low, High,
    // Middle is the one kept.
    for (auto [value, mark] : {std::pair{Low, &f->Low}, std::pair{High, &f->High}, std::pair{Middle, &f->Middle}}) {
        *mark = !value.empty();
        if (*mark)
            f->QueryString = std::string(value);
    }
}

void VantryQueryClass::SetCellLimit(std::string_view Name, std::string_view comparison, std::string_view value,
                                    bool caseFree)
{
    Field *f = find(Name);
    if (!f)
        return;
    f->Low = f->High = false;
    f->Middle = true;
    f->QueryString = std::string(value);
    // A non-empty comparison is what makes GetFilter treat the entry as a cell limit; with an
    // empty one the value would be read as a typed Middle limit.
    f->CellComparison = std::string(comparison);
    f->CellCaseFree = caseFree;
}

void VantryQueryClass::Reset(std::string_view Name) { SetLimit(Name); }

void VantryQueryClass::Reset()
{
    if (!fields_)
        return;
    // SetLimit changes entries in place and never adds or removes one, so the loop stays valid.
    for (const Field &f : *fields_)
        SetLimit(std::string(f.Name));
}

std::string VantryQueryClass::GetFilter() const
{
    std::string filter;
    if (!fields_)
        return filter;
    const auto append = [&](const std::optional<Condition> &c) {
        if (!c)
            return;
        if (!filter.empty())
            filter += " AND ";
        filter += written(*c);
    };
    for (const Field &f : *fields_) {
        if (!f.CellComparison.empty()) {
            Condition c{.name = f.Name, .comparison = f.CellComparison, .value = f.QueryString, .picture = f.Picture,
                        .cell = true};
            // With the edit picture forced on a non-string field, the request to ignore case is
            // dropped along with the picture.
            if (f.ForceEditPicture == 1 && !stringPicture(c.picture))
                c.picture.clear();
            else if (f.CellCaseFree)
                inCapitals(c);
            append(c);
            continue;
        }
        // Low and High each add their own condition.
        if (f.Low)
            append(typedCondition(f, Pass::Greater, QueryIndicator));
        if (f.High)
            append(typedCondition(f, Pass::Less, QueryIndicator));
        else if (!f.Low)
            append(typedCondition(f, Pass::Equal, QueryIndicator));
    }
    return filter;
}

void VantryQueryClass::SetQIndicator(std::string_view indicator)
{
    // Only the first character is kept, and an empty text leaves the present indicator.
    if (!indicator.empty())
        QueryIndicator = std::string(indicator.substr(0, 1));
}

void VantryQueryClass::Ptd(std::string_view text) const
{
    if (!traceEnabled())
        return;
    const std::string line = FORMAT(Value(CLOCK()), "@T4") + " " + std::string(CLIP(text));
    // The limit of 1024 characters includes the time in front.
    traceLine(line.substr(0, 1024));
}

void VantryQueryClass::PtdFieldQ(std::string_view Message, std::optional<std::string_view> Name) const
{
    // current_ counts from 1, so 0 means that no entry is current.
    if (!fields_ || current_ == 0 || current_ > fields_->size())
        return;
    const Field &f = (*fields_)[current_ - 1];
    // A given name only narrows the trace: it prints when the current entry has that name, and no
    // other entry is looked up.
    if (Name && UPPER(CLIP(*Name)) != UPPER(CLIP(f.Name)))
        return;
    const auto marked = [&](bool mark) { return mark ? f.QueryString : std::string(); };
    Ptd("");
    Ptd("Field Queue (" + std::to_string(current_) + ") " + std::string(Message));
    Ptd("  Name        " + f.Name);
    Ptd("  Title       " + f.Title);
    Ptd("  Picture     " + f.Picture);
    Ptd("  QueryString " + f.QueryString);
    Ptd("  Low         " + marked(f.Low));
    Ptd("  Middle      " + marked(f.Middle));
    Ptd("  High        " + marked(f.High));
    Ptd("  ForceEditP. " + std::to_string(f.ForceEditPicture));
    Ptd("");
}

} // namespace tevo
