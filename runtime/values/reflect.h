// A RecordLayout described from a packed C++ struct: each field names its
// member, and type, size, places, offset and array dimensions are deduced
// from the member's C++ type, so the table cannot drift from the struct.
//
//   RecordLayout l = layoutOf<Rec>("Rec", "REC", {
//       field("REC:NAME", &Rec::NAME),
//       field("REC:DATE", &Rec::DATE, "@d17"),
//       group("REC:CHANGED", &Rec::CHANGED, {
//           field("REC:WHO", &Rec::Changed::WHO),
//       }),
//   });
//
// Member types: String<N>, CString<N>, DecimalField<W,P>, std::uint8_t,
// std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, double, arrays
// of these (any number of dimensions), and through group() a nested struct
// or an array of one. Anything else does not compile. Offsets are measured
// on a real object of the struct, so they are right for packed members;
// members of a group get offsets from the start of the record. A field of
// one struct cannot be listed in another's table (the owner type is checked
// at compile time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/packed.h"

namespace tevo {

namespace reflect_detail {

template <class M>
struct Scalar {
    static_assert(sizeof(M) == 0, "no field type for this member; use group() for a nested struct");
};
template <FieldType T, std::uint32_t Size, std::uint8_t Places = 0>
struct ScalarOf {
    static constexpr FieldType type = T;
    static constexpr std::uint32_t size = Size;
    static constexpr std::uint8_t places = Places;
};
template <std::size_t N> struct Scalar<String<N>> : ScalarOf<FieldType::String, N> {};
template <std::size_t N> struct Scalar<CString<N>> : ScalarOf<FieldType::CString, N> {};
template <int W, int P> struct Scalar<DecimalField<W, P>> : ScalarOf<FieldType::Decimal, W, P> {};
template <> struct Scalar<std::uint8_t> : ScalarOf<FieldType::Byte, 1> {};
template <> struct Scalar<std::int16_t> : ScalarOf<FieldType::Short, 2> {};
template <> struct Scalar<std::uint16_t> : ScalarOf<FieldType::UShort, 2> {};
template <> struct Scalar<std::int32_t> : ScalarOf<FieldType::Long, 4> {};
template <> struct Scalar<std::uint32_t> : ScalarOf<FieldType::ULong, 4> {};
template <> struct Scalar<double> : ScalarOf<FieldType::Real, 8> {};

// The element type of a member and its array dimensions, outermost first.
template <class M>
struct Peel {
    using Element = M;
    static void dims(std::vector<std::uint32_t> &) {}
};
template <class M, std::size_t N>
struct Peel<M[N]> {
    using Element = typename Peel<M>::Element;
    static void dims(std::vector<std::uint32_t> &out)
    {
        out.push_back(std::uint32_t(N));
        Peel<M>::dims(out);
    }
};

// The byte offset of a data member, read without forming a reference to a
// packed, misaligned member (runtime/values/packed.h).
template <class C, class M>
std::uint32_t offsetOf(M C::*member)
{
    return std::uint32_t(memberOffset(member));
}

template <class C, class M>
FieldDesc describe(std::string label, M C::*member, FieldType type, std::uint32_t size,
                   std::uint8_t places, std::string picture)
{
    FieldDesc d;
    d.label = std::move(label);
    d.type = type;
    d.size = size;
    d.places = places;
    d.offset = offsetOf(member);
    Peel<M>::dims(d.dims);
    d.picture = std::move(picture);
    return d;
}

} // namespace reflect_detail

// One entry of a field table of struct C: the field, and for a group its
// members after it. Parents index this list; -1 is C itself.
template <class C>
struct FieldDecl {
    std::vector<FieldDesc> descs;
};

// Appends `in` to `out`: offsets moved by `shift`, parents of -1 made
// `owner`, the others moved to where `in` now starts.
void appendFields(std::vector<FieldDesc> &out, const std::vector<FieldDesc> &in, int owner,
                  std::uint32_t shift);

template <class C, class M>
FieldDecl<C> field(std::string label, M C::*member, std::string picture = {})
{
    using S = reflect_detail::Scalar<typename reflect_detail::Peel<M>::Element>;
    return {{reflect_detail::describe(std::move(label), member, S::type, S::size, S::places,
                                      std::move(picture))}};
}

template <class G>
using GroupElement = typename reflect_detail::Peel<G>::Element;

template <class C, class G>
FieldDecl<C> group(std::string label, G C::*member,
                   std::initializer_list<FieldDecl<GroupElement<G>>> members)
{
    using E = GroupElement<G>;
    static_assert(std::is_class_v<E>, "group() needs a struct member");
    FieldDecl<C> out{{reflect_detail::describe(std::move(label), member, FieldType::Group,
                                               sizeof(E), 0, {})}};
    for (const auto &m : members)
        appendFields(out.descs, m.descs, 0, out.descs.front().offset);
    return out;
}

template <class T>
RecordLayout layoutOf(std::string name, std::string prefix,
                      std::initializer_list<FieldDecl<T>> fields)
{
    static_assert(std::is_trivially_copyable_v<T>, "a record must be plain bytes");
    std::vector<FieldDesc> all;
    for (const auto &f : fields)
        appendFields(all, f.descs, -1, 0);
    return RecordLayout(std::move(name), std::move(prefix), std::uint32_t(sizeof(T)), std::move(all));
}

} // namespace tevo
