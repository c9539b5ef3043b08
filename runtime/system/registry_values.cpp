// Text to typed registry bytes and back.
//
// Invariant: what putReg writes for a type, getReg reads back as the same
// text (trailing blanks aside, and numbers in their plain decimal form).
#include "runtime/system/registry_values.h"

#include <limits>

#include "runtime/values/decimal.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Turns texts into typed registry bytes and back for callers that name a root by number. putReg
// encodes by type and getReg undoes it with the matching helpers, while setRegistryEntry and
// getRegistryEntry handle plain text under the current user. Paths and names pass through cutName
// both ways, so an over-long name is found again under the same cut.
constexpr std::size_t valueBuffer = 255;     // bytes a read takes
constexpr std::size_t valueTextLimit = 256;  // characters a written text counts

std::string_view cutName(std::string_view s)
{
    return CLIP(s).substr(0, registryNameLimit);
}

bool isTextType(std::uint32_t type)
{
    return type == regText || type == regExpandText || type == regMultiText;
}

// The four bytes of `n`, least significant first unless bigEndian.
std::string fourBytes(std::uint32_t n, bool bigEndian)
{
    std::string out(4, '\0');
    // For 258 (hex 102) the bytes are 02 01 00 00, or 00 00 01 02 with bigEndian.
    for (int i = 0; i < 4; ++i)
        out[std::size_t(bigEndian ? 3 - i : i)] = char((n >> (8 * i)) & 0xFF);
    return out;
}

std::int32_t fromFourBytes(std::string_view b, bool bigEndian)
{
    std::uint32_t n = 0;
    // Each char goes through unsigned char first; a byte above 127 could otherwise widen with its
    // sign and set the higher bits too.
    for (int i = 0; i < 4; ++i)
        n |= std::uint32_t(static_cast<unsigned char>(b[std::size_t(bigEndian ? 3 - i : i)])) << (8 * i);
    return std::int32_t(n);
}

// A text as 32 bits: signed or unsigned range; nothing when it fits neither.
std::optional<std::uint32_t> thirtyTwoBits(std::string_view text)
{
    const std::optional<Decimal> parsed = Decimal::parse(trimBoth(text));
    // A failed parse has two causes: a number that is too long is refused here, while text that is
    // no number goes on as 0.
    if (!parsed && NUMERIC(text))
        return std::nullopt;   // a number too long for any 32 bits
    const Decimal n = parsed.value_or(Decimal()).truncated(0);
    if (n < Decimal(std::numeric_limits<std::int32_t>::min())
        || n > Decimal(std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    // Negative values wrap modulo 2 to the 32nd: -1 becomes 4294967295, which fromFourBytes turns
    // back into -1.
    return std::uint32_t(n.toInt64());
}

std::optional<RegistryValue> readValue(std::int32_t root, std::string_view subkey, std::string_view name)
{
    const std::optional<RegistryRoot> r = registryRootOf(root);
    if (!r)
        return std::nullopt;
    std::optional<RegistryValue> v = registryGetValue(*r, cutName(subkey), cutName(name));
    if (!v || v->data.size() > valueBuffer)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<RegistryRoot> registryRootOf(std::int32_t root)
{
    if (root == 0 || root == registryMachineHandle)
        return RegistryRoot::LocalMachine;
    if (root == 1 || root == registryUserHandle)
        return RegistryRoot::CurrentUser;
    return std::nullopt;
}

std::int32_t registryRootHandle(std::int32_t root)
{
    return root == 0 ? registryMachineHandle : root == 1 ? registryUserHandle : root;
}

bool putReg(std::int32_t root, std::string_view subkey, std::string_view valueName,
            std::string_view value, std::uint32_t type)
{
    const std::optional<RegistryRoot> r = registryRootOf(root);
    if (!r)
        return false;
    // The cut comes before CLIP, so blanks left at the end by the cut go too: "A", 300 blanks and
    // "B" are stored as "A".
    const std::string_view text = CLIP(value.substr(0, valueTextLimit));
    RegistryValue v{type, {}};
    if (isTextType(type)) {
        v.data.assign(text);
        v.data += '\0';
    } else if (type == regBinary) {
        v.data.assign(text);
    } else if (type == regLong || type == regLongBigEndian) {
        const std::optional<std::uint32_t> n = thirtyTwoBits(text);
        if (!n)
            return false;
        v.data = fourBytes(*n, type == regLongBigEndian);
    }
    return registrySetValue(*r, cutName(subkey), cutName(valueName), v);
}

std::string getReg(std::int32_t root, std::string_view subkey, std::string_view valueName)
{
    const std::optional<RegistryValue> v = readValue(root, subkey, valueName);
    if (!v || v->data.empty())
        return {};
    // back() relies on the empty check above. Just one zero is dropped, so zeros inside a
    // multi-text value stay.
    if (isTextType(v->type))
        return v->data.back() == '\0' ? v->data.substr(0, v->data.size() - 1) : v->data;
    if (v->type == regBinary)
        return v->data;
    // The size test guards fromFourBytes, which reads four bytes unchecked.
    if ((v->type == regLong || v->type == regLongBigEndian) && v->data.size() == 4)
        return std::to_string(fromFourBytes(v->data, v->type == regLongBigEndian));
    return {};
}

bool setRegistryEntry(std::string_view key, std::string_view name, std::string_view value)
{
    // Cut to the 255 bytes that readValue still accepts, so the longest stored entry can be read
    // back.
    return registrySetValue(RegistryRoot::CurrentUser, cutName(key), cutName(name),
                            {regText, std::string(CLIP(value).substr(0, valueBuffer))});
}

std::string getRegistryEntry(std::string_view key, std::string_view name)
{
    const std::optional<RegistryValue> v = readValue(1, key, name);
    if (!v || (v->type != regText && v->type != regExpandText))
        return {};
    const std::string_view data(v->data);
    // Without a zero byte find answers npos and substr keeps the whole value.
    return std::string(CLIP(data.substr(0, data.find('\0'))));
}

} // namespace tevo
