// An ANY member of a class: it holds a value of any type (a text or a
// number), or refers to a variable of the caller, whose value is read each
// time the member is used.
//
// Invariants: a reference never owns the variable; the caller keeps it
// alive as long as the member refers to it. An empty member reads as "".
#pragma once

#include <string>
#include <variant>

#include "runtime/values/fields.h"
#include "runtime/values/value.h"

namespace tevo {

class AnyField {
public:
    AnyField() = default;
    AnyField(Value v) : v_(std::move(v)) {}               // NOLINT: holds a value
    AnyField &operator=(Value v)
    {
        v_ = std::move(v);
        return *this;
    }
    // Refers to the caller's variable; an invalid reference holds "".
    void refer(FieldRef variable);
    bool refers() const { return std::holds_alternative<FieldRef>(v_); }

    // The value now: the one held, or the variable's.
    Value value() const;
    // The value's text, clipped of trailing blanks.
    std::string text() const;

private:
    std::variant<Value, FieldRef> v_;
};

} // namespace tevo
