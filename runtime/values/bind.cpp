// Bindings of names to fields, variables and constants (see bind.h).
#include "runtime/values/bind.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {
// Keeps names bound to fields, variables and constants in one list that works as a stack. Adding
// never replaces an entry; searches run from the back, so the newest binding of a name hides older
// ones, and find then goes on to outer_. A scope is just the list's length when it was pushed, and
// popping cuts the list back to it.
std::string keyOf(std::string_view name) { return UPPER(trimBoth(name)); }
} // namespace

void Bindings::add(std::string_view name, Binding binding)
{
    entries_.push_back({keyOf(name), std::move(binding)});
}

void Bindings::bind(std::string_view name, FieldRef field)
{
    // Here addr points at a std::string, not at field bytes, so the name is bound to that string.
    if (field.heldInString) {
        bind(name, *static_cast<std::string *>(field.addr));
        return;
    }
    Binding b;
    b.kind = Binding::Kind::Field;
    b.field = field;
    add(name, std::move(b));
}

void Bindings::bindVariable(std::string_view name, FieldType type, std::uint32_t size,
                            std::uint8_t places, void *address)
{
    // A plain variable has no layout to describe it, so the binding makes its own descriptor and
    // shares ownership, keeping the raw pointer in field valid when the binding is moved or
    // copied.
    auto desc = std::make_shared<FieldDesc>();
    desc->label = keyOf(name);
    desc->type = type;
    desc->size = size;
    desc->places = places;
    Binding b;
    b.kind = Binding::Kind::Field;
    b.field = FieldRef{desc.get(), address};
    b.ownedDesc = std::move(desc);
    add(name, std::move(b));
}

void Bindings::bind(std::string_view name, std::int32_t &variable)
{
    bindVariable(name, FieldType::Long, sizeof variable, 0, &variable);
}

void Bindings::bind(std::string_view name, double &variable)
{
    bindVariable(name, FieldType::Real, sizeof variable, 0, &variable);
}

void Bindings::bind(std::string_view name, std::string &variable)
{
    Binding b;
    b.kind = Binding::Kind::StdString;
    b.variable = &variable;
    add(name, std::move(b));
}

void Bindings::bind(std::string_view name, Decimal &variable)
{
    Binding b;
    b.kind = Binding::Kind::DecimalVar;
    b.variable = &variable;
    add(name, std::move(b));
}

void Bindings::bindConstant(std::string_view name, const Value &value)
{
    Binding b;
    b.kind = Binding::Kind::Constant;
    b.constant = value;
    add(name, std::move(b));
}

void Bindings::bindRecord(const RecordLayout &layout, void *buffer)
{
    for (int i = 0; i < layout.count(); ++i) {
        const FieldDesc &f = layout.field(i);
        if (!f.dims.empty())
            continue;
        // The binding points into both layout and buffer, so both must outlive it.
        bind(f.label, FieldRef{&f, static_cast<char *>(buffer) + f.offset});
    }
}

bool Bindings::unbind(std::string_view name)
{
    const std::string key = keyOf(name);
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].name != key)
            continue;
        // Only the newest entry of the name goes, so an older one shows again; outer_ is not
        // touched.
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
        for (std::size_t &mark : scopes_)
            if (mark > i)
                --mark;
        return true;
    }
    return false;
}

void Bindings::pushScope()
{
    scopes_.push_back(entries_.size());
}

void Bindings::popScope()
{
    if (scopes_.empty())
        return;
    // The smaller of the two lengths, so the resize can only drop entries and never adds blank
    // ones.
    entries_.resize(std::min(entries_.size(), scopes_.back()));
    scopes_.pop_back();
}

const Binding *Bindings::find(std::string_view name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (equalsNoCase(it->name, name))
            return &it->binding;
    return outer_ ? outer_->find(name) : nullptr;
}

} // namespace tevo
