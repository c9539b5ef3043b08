// Bindings: the names an expression may use, and what each stands for.
//
// A name is found without regard to case. It stands for a field (of a
// record buffer or a queue entry, or a variable described by a field
// descriptor), a std::string or Decimal variable, or a constant. Fields and
// variables are read when the expression is evaluated, so a buffer bound
// once and refilled for every record is seen with its current content.
// The bound memory, and the layout of a bound record, must outlive every
// expression compiled against them; the Bindings object itself need not.
//
// Scopes: pushScope() starts a scope and popScope() drops every name bound
// since; a name bound again hides the earlier binding until it is unbound or
// its scope is popped. A Bindings may have an outer one (process-wide
// constants, say) whose names are found when it has none of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/value.h"

namespace tevo {

struct Binding {
    enum class Kind : std::uint8_t { Field, StdString, DecimalVar, Constant };

    Kind kind = Kind::Constant;
    FieldRef field;                                  // Field
    std::shared_ptr<const FieldDesc> ownedDesc;      // Field of a plain variable
    const void *variable = nullptr;                  // StdString, DecimalVar
    Value constant;                                  // Constant
};

class Bindings {
public:
    Bindings() = default;
    explicit Bindings(const Bindings *outer) : outer_(outer) {}

    void bind(std::string_view name, FieldRef field);
    void bind(std::string_view name, std::string &variable);
    void bind(std::string_view name, Decimal &variable);
    void bind(std::string_view name, std::int32_t &variable);
    void bind(std::string_view name, double &variable);
    template <std::size_t N>
    void bind(std::string_view name, String<N> &variable)
    {
        bindVariable(name, FieldType::String, N, 0, variable.data);
    }
    template <std::size_t N>
    void bind(std::string_view name, CString<N> &variable)
    {
        bindVariable(name, FieldType::CString, N, 0, variable.data);
    }
    template <int W, int P>
    void bind(std::string_view name, DecimalField<W, P> &variable)
    {
        bindVariable(name, FieldType::Decimal, W, P, variable.bytes);
    }
    // Any variable laid out as a field of the given type and size.
    void bindVariable(std::string_view name, FieldType type, std::uint32_t size,
                      std::uint8_t places, void *address);
    void bindConstant(std::string_view name, const Value &value);

    // Every field of the record under its upper-case label, except arrays
    // (an element needs a subscript the language does not have).
    void bindRecord(const RecordLayout &layout, void *buffer);

    // Removes the latest binding of the name; false when there is none.
    bool unbind(std::string_view name);

    void pushScope();
    // Drops the bindings made since the matching pushScope(); an unmatched
    // pop drops nothing.
    void popScope();

    // The binding the name stands for now, or nullptr.
    const Binding *find(std::string_view name) const;

private:
    struct Entry {
        std::string name;       // upper case
        Binding binding;
    };
    void add(std::string_view name, Binding binding);

    const Bindings *outer_ = nullptr;
    std::vector<Entry> entries_;          // in binding order
    std::vector<std::size_t> scopes_;     // entries_ size at each pushScope
};

} // namespace tevo
