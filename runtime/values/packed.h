// Members of packed structs (the dictionary's records, #pragma pack(1)).
//
// A member of a packed struct may lie at an offset its type's alignment does
// not divide: SDT:CURRENTGLPERIOD, a 4-byte whole number, is at byte 15. The
// compiler reads and writes such a member byte-wise when the code names it
// (r.CURRENTGLPERIOD, r.PERIODENDDATE[i]), but a reference or pointer of the
// member's type (std::int32_t &, std::int32_t *, a span of the array) and a
// pointer to member (r.*field) have lost that knowledge: reading through them
// is undefined behaviour, which the sanitizer build reports and an optimiser
// may turn into a wrong or trapping access.
//
// So code that picks a member by data (tables of fields) holds a
// PackedMember, never a bare pointer to member: it reads and writes by value,
// and hands out a reference only to a member whose alignment is 1 (text,
// DECIMAL, bytes), which is aligned wherever it lies; for any other member
// ref() does not compile. An element of a packed array picked by an index
// from data is reached by value through packedElement/setPackedElement, and
// a member handed to anything that takes a const reference is passed
// byValue(r.FIELD).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace tevo {

// The byte offset of a data member. Under the Itanium C++ ABI (g++ and clang
// on Linux) a pointer to data member holds exactly that offset; reading it
// this way forms no reference to the member.
template <class C, class M>
std::size_t memberOffset(M C::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "pointer to member is not an offset");
    return std::size_t(std::bit_cast<std::ptrdiff_t>(member));
}

// A member's value as a temporary: for handing a packed member to what takes
// a const reference (EXPECT_EQ, std::set::insert, std::max), which would
// otherwise bind to the member where it lies.
template <class T>
    requires std::is_trivially_copyable_v<T>
constexpr T byValue(T v)
{
    return v;
}

// True when a T& or T* may point at any member of type T of a packed struct.
template <class T>
concept AlignedAnywhere = alignof(T) == 1;

template <class C, class M>
    requires std::is_trivially_copyable_v<M>
class PackedMember {
public:
    // Implicit, so that tables keep reading {"name", &Record::FIELD}.
    constexpr PackedMember(M C::*member) : member_(member) {}

    M get(const C &record) const
    {
        M v;
        std::memcpy(&v, address(record), sizeof v);
        return v;
    }
    void set(C &record, const M &v) const { std::memcpy(address(record), &v, sizeof v); }

    // The member itself, only where its alignment is 1.
    M &ref(C &record) const
        requires AlignedAnywhere<M>
    {
        return record.*member_;
    }

    // The member's address, untyped: to compare with a binding's address.
    void *address(C &record) const { return reinterpret_cast<unsigned char *>(&record) + offset(); }
    const void *address(const C &record) const
    {
        return reinterpret_cast<const unsigned char *>(&record) + offset();
    }
    std::size_t offset() const { return memberOffset(member_); }

    friend constexpr bool operator==(const PackedMember &, const PackedMember &) = default;

private:
    M C::*member_;
};

// Element `index` (0-based, from data) of the packed array member `array`,
// by value; nullopt outside the array.
template <class C, class M, std::size_t N>
    requires std::is_trivially_copyable_v<M>
std::optional<M> packedElement(const C &record, M (C::*array)[N], long long index)
{
    if (index < 0 || std::uint64_t(index) >= N)
        return std::nullopt;
    M v;
    std::memcpy(&v, reinterpret_cast<const unsigned char *>(&record) + memberOffset(array) + std::size_t(index) * sizeof(M),
                sizeof v);
    return v;
}

// Writes element `index` of the packed array member; false (nothing
// written) outside the array.
template <class C, class M, std::size_t N>
    requires std::is_trivially_copyable_v<M>
[[nodiscard]] bool setPackedElement(C &record, M (C::*array)[N], long long index, const M &v)
{
    if (index < 0 || std::uint64_t(index) >= N)
        return false;
    std::memcpy(reinterpret_cast<unsigned char *>(&record) + memberOffset(array) + std::size_t(index) * sizeof(M), &v,
                sizeof v);
    return true;
}

} // namespace tevo
