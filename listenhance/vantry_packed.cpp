// Reading and writing the packed column and sort definition strings
// (vantry_packed.h): one reader that never passes the text's end, one
// writer of the same layout.
#include "listenhance/vantry_packed.h"

#include <algorithm>

namespace tevo {

namespace {

// Keeps a view, not a copy, so the packed text must outlive the reader. The position may run past
// the end, because skip does not check it; atEnd and text allow for that.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool atEnd() const { return p_ >= s_.size(); }

    std::uint8_t byte()
    {
        if (atEnd())
            return 0;
        return std::uint8_t(s_[p_++]);
    }
    std::uint16_t word()
    {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation. Bytes 0x2C 0x01 give 0x012C, which is 300.
        const std::uint16_t low = byte();
        return std::uint16_t(low | (std::uint16_t(byte()) << 8));
    }
    std::string text()
    {
        // The length is cut to what is left: a length byte of 10 with 4 characters remaining gives
        // those 4. The inner min keeps the subtraction from wrapping and substr from throwing when
        // the position is already past the end.
        const std::size_t n = std::min<std::size_t>(byte(), s_.size() - std::min(p_, s_.size()));
        std::string out(s_.substr(std::min(p_, s_.size()), n));
        p_ += n;
        return out;
    }
    void skip(std::size_t n) { p_ += n; }

private:
    std::string_view s_;
    std::size_t p_ = 0;
};

class Writer {
public:
    void byte(std::uint8_t b) { out_ += char(b); }
    void word(std::uint16_t w)
    {
        byte(std::uint8_t(w & 0xFF));
        byte(std::uint8_t(w >> 8));
    }
    void text(std::string_view t)
    {
        // Cut before the length is written; a size of 256 would wrap to a length byte of 0, and
        // the reader would take the characters for the next fields.
        t = t.substr(0, 255);
        byte(std::uint8_t(t.size()));
        out_ += t;
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

VantrySortComponent readComponent(Reader &r)
{
    VantrySortComponent c;
    c.field = r.text();
    c.descending = r.byte();
    c.picture = r.text();
    return c;
}

void writeComponent(Writer &w, const VantrySortComponent &c)
{
    w.text(c.field);
    w.byte(c.descending);
    w.text(c.picture);
}

std::vector<VantrySortComponent> readComponents(Reader &r)
{
    std::vector<VantrySortComponent> out;
    // Stopping at the end keeps a count larger than the data from adding blank components: a count
    // of 5 followed by two components gives two.
    for (int n = r.word(); n > 0 && !r.atEnd(); --n)
        out.push_back(readComponent(r));
    return out;
}

void writeComponents(Writer &w, const std::vector<VantrySortComponent> &cs)
{
    w.word(std::uint16_t(cs.size()));
    for (const VantrySortComponent &c : cs)
        writeComponent(w, c);
}

} // namespace

// The order of these writes is the format itself, and readColumnDefinitions must mirror it step by
// step. No number of definitions is stored, so the caller has to pass it to the reader separately.
std::string packColumnDefinitions(const std::vector<VantryColumnDef> &defs)
{
    Writer w;
    for (const VantryColumnDef &d : defs) {
        w.text(d.field);
        w.word(std::uint16_t(d.width));
        w.text(d.header);
        w.text(d.picture);
        w.text(d.description);
        w.byte(std::uint8_t(d.justify));
        for (std::uint8_t flag : {d.displayed, d.colours, d.icon, d.style, d.tip, d.viewField})
            w.byte(flag);
        w.word(std::uint16_t(d.tabControl));
        // The upper half of the four-byte tab control, which the reader skips.
        w.word(0);
        for (std::uint8_t b : {d.totals, d.graph, d.graphType, d.sortField})
            w.byte(b);
        w.byte(std::uint8_t(d.locator));
    }
    return w.take();
}

std::vector<VantryColumnDef> readColumnDefinitions(std::string_view packed, int count)
{
    Reader r(packed);
    std::vector<VantryColumnDef> out;
    // The end is tested only between definitions. One that breaks off midway is still added, with
    // its remaining members read as zeros instead of the struct's defaults, so justify becomes
    // '\0' and not 'L'.
    for (int i = 0; i < count && !r.atEnd(); ++i) {
        VantryColumnDef d;
        d.field = r.text();
        // Going through int16_t restores the sign: a width of -1 is packed as 65535 and read back
        // as -1.
        d.width = std::int16_t(r.word());
        d.header = r.text();
        d.picture = r.text();
        d.description = r.text();
        d.justify = char(r.byte());
        for (std::uint8_t *flag : {&d.displayed, &d.colours, &d.icon, &d.style, &d.tip, &d.viewField})
            *flag = r.byte();
        d.tabControl = std::int16_t(r.word());
        r.skip(2);
        for (std::uint8_t *b : {&d.totals, &d.graph, &d.graphType, &d.sortField})
            *b = r.byte();
        d.locator = char(r.byte());
        out.push_back(std::move(d));
    }
    return out;
}

// A group without components still takes its name and a zero count, so the groups after it stay
// aligned.
std::string packSortDefinitions(const std::vector<VantrySortGroup> &groups)
{
    Writer w;
    for (const VantrySortGroup &g : groups) {
        w.text(g.column);
        writeComponents(w, g.components);
    }
    return w.take();
}

std::vector<VantrySortGroup> readSortDefinitions(std::string_view packed, int count)
{
    Reader r(packed);
    std::vector<VantrySortGroup> out;
    for (int i = 0; i < count && !r.atEnd(); ++i) {
        VantrySortGroup g;
        g.column = r.text();
        g.components = readComponents(r);
        out.push_back(std::move(g));
    }
    return out;
}

std::string packCommonSort(const VantryCommonSort &common)
{
    Writer w;
    w.byte(common.applyAll);
    writeComponents(w, common.components);
    return w.take();
}

VantryCommonSort readCommonSort(std::string_view packed)
{
    Reader r(packed);
    VantryCommonSort out;
    out.applyAll = r.byte();
    // The apply-to-all byte and the count take three characters, so a component needs at least a
    // fourth. Without this test the blanks padding a short string would be read as a count, two of
    // them giving 0x2020, or 8224.
    const std::size_t used = packed.find_last_not_of(' ');
    if (used == std::string_view::npos || used + 1 < 4)
        return out;
    out.components = readComponents(r);
    return out;
}

} // namespace tevo
