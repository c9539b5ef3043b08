// FieldPairsClass: pairs of fields ("left" and "right", for example a
// list row's fields and the variables an editor works on) copied and
// compared as one.
//
// Values go through each field's own type (FieldRef::set), so a pair may
// join fields of different types: a number into a text is written as
// text, a text into a number read as one. Two fields are equal when both
// hold numbers of the same value, or texts equal once trailing blanks are
// left off. The fields (and the descriptions of plain variables, kept
// here) must outlive the pairs.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "runtime/values/fields.h"
#include "runtime/values/reflect.h"

namespace tevo {

class FieldPairsClass {
public:
    void Init() { Kill(); }
    void Kill();

    void AddPair(FieldRef left, FieldRef right);
    // Plain variables of a procedure (String<N>, whole numbers, decimals...).
    template <class L, class R>
    void AddPair(L &left, R &right)
    {
        AddPair(Describe(left), Describe(right));
    }
    // A plain variable as a field, its description kept with the pairs.
    template <class T>
    FieldRef Describe(T &variable)
    {
        using S = reflect_detail::Scalar<T>;
        FieldDesc &d = descs_.emplace_back();
        d.type = S::type;
        d.size = S::size;
        d.places = S::places;
        return FieldRef{&d, &variable, nullptr};
    }

    void AssignLeftToRight();
    void AssignRightToLeft();
    // Every left equal to its right.
    bool Equal() const;
    std::size_t Count() const { return pairs_.size(); }
    // The right field paired with the left field stored at `left`; invalid
    // when no pair's left is there.
    FieldRef RightOf(const void *left) const;

    // Whether two fields hold the same value, as Equal compares them.
    static bool SameValue(const FieldRef &a, const FieldRef &b);

private:
    struct Pair {
        FieldRef left, right;
    };
    std::vector<Pair> pairs_;
    std::deque<FieldDesc> descs_;
};

} // namespace tevo
