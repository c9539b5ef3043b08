// IniText: parsing and editing the lines of an INI file in memory. The rules
// and invariants are in ini_text.h.
#include "runtime/system/ini_text.h"

#include "runtime/values/strfuncs.h"

#include <algorithm>

namespace tevo {

namespace {

// Splits INI text into classified lines and edits that list, so that joining texts and endings
// gives the file back byte for byte. Parsing and inserting both go through classify(), which
// records a line's kind, name and value offset; lookups rely on these instead of scanning the text
// again. Sections are not stored: headerOf() and endOf() work out their line range on demand, so
// indexes must be found anew after lines are added or removed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool isControl(char c)
{
    // Where char is signed, Latin-1 letters are negative and would pass for control characters
    // without this conversion.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool validName(std::string_view name)
{
    if (trimmed(name).empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '[' || c == ']' || c == '=' || isControl(c);
    });
}

} // namespace

bool validSectionName(std::string_view name) { return validName(name); }

bool validKeyName(std::string_view name)
{
    // The order matters: validName() has ruled out a blank name before front() looks at its first
    // character.
    return validName(name) && trimmed(name).front() != ';';
}

bool validValue(std::string_view value)
{
    // The explicit length 3 keeps the NUL in the set; taken as a plain C string, the literal would
    // end before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool validEntry(std::string_view key, std::string_view value)
{
    return validKeyName(key) && validValue(value);
}

bool sameIniName(std::string_view a, std::string_view b)
{
    return equalsNoCase(trimmed(a), trimmed(b));
}

void setIniEntry(std::vector<IniEntry> &entries, std::string_view key, std::string_view value)
{
    for (IniEntry &e : entries)
        if (sameIniName(e.key, key)) {
            e.value = value;
            return;
        }
    entries.push_back({std::string(key), std::string(value)});
}

IniText::Line IniText::classify(std::string text, std::string ending)
{
    Line line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    // The view is made after the move and looks into line.text, so the offsets found below fit the
    // stored text.
    std::string_view t = line.text;
    std::size_t first = 0;
    while (first < t.size() && isBlank(t[first])) ++first;
    if (first == t.size() || t[first] == ';') return line;
    if (t[first] == '[') {
        std::size_t close = t.find(']', first + 1);
        // Without a ']' the length is npos, which substr() cuts to the rest of the line: "[Main"
        // is named "Main".
        std::size_t len = close == std::string_view::npos ? std::string_view::npos : close - first - 1;
        line.kind = Kind::Header;
        line.name = trimmed(t.substr(first + 1, len));
        return line;
    }
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    std::string_view key = trimmed(t.substr(0, eq));
    if (key.empty()) return line;
    line.kind = Kind::Key;
    line.name = key;
    // Counted from the start of the untrimmed line: in "  Width = 80" the '=' is at 8, so the
    // value starts at 9 and reads " 80".
    line.valueAt = eq + 1;
    return line;
}

IniText IniText::parse(std::string_view bytes)
{
    IniText ini;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t lf = bytes.find('\n', at);
        if (lf == std::string_view::npos) {
            // Only the last line can get an empty ending here; insertLines() depends on that when
            // it adds after it.
            ini.lines_.push_back(classify(std::string(bytes.substr(at)), ""));
            break;
        }
        // The test against at keeps the look back inside this line. For "A=1\r\nB" the LF is at 4
        // and the CR at 3, so the text is "A=1" and the next line starts at 5.
        bool crlf = lf > at && bytes[lf - 1] == '\r';
        std::size_t end = crlf ? lf - 1 : lf;
        ini.lines_.push_back(classify(std::string(bytes.substr(at, end - at)), crlf ? "\r\n" : "\n"));
        at = lf + 1;
    }
    return ini;
}

std::string IniText::serialize() const
{
    std::string out;
    for (const Line &l : lines_) {
        out += l.text;
        out += l.ending;
    }
    return out;
}

std::size_t IniText::headerOf(std::string_view name) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Header && sameIniName(lines_[i].name, name)) return i;
    return std::string::npos;
}

std::size_t IniText::endOf(std::size_t header) const
{
    // Starts past the header itself, so a header directly followed by another gives an empty
    // range.
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Header) ++i;
    return i;
}

std::string IniText::newline() const
{
    for (const Line &l : lines_)
        if (!l.ending.empty()) return l.ending;
    return "\n";
}

void IniText::insertLines(std::size_t at, const std::vector<std::string> &texts)
{
    if (at == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
        // A CR ending the line would join a LF after it into a CR LF ending;
        // only a CR LF after it keeps the line's text as it reads now.
        Line &last = lines_.back();
        last.ending = last.text.ends_with('\r') ? "\r\n" : newline();
    }
    // Asked for after the last line was given its ending, so that a file of one unended line
    // passes that same ending on to the new lines.
    std::string nl = newline();
    std::vector<Line> added;
    added.reserve(texts.size());
    // Classifying the new lines makes them visible to headerOf() and find() at once, without a new
    // parse.
    for (const std::string &t : texts) added.push_back(classify(t, nl));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

std::size_t IniText::appendSection(std::string_view name)
{
    insertLines(lines_.size(), {"[" + std::string(trimmed(name)) + "]"});
    // The header was added at the very end, so its index is that of the last line.
    return lines_.size() - 1;
}

std::optional<std::string> IniText::find(std::string_view section, std::string_view key) const
{
    std::size_t h = headerOf(section);
    if (h == std::string::npos) return std::nullopt;
    for (std::size_t i = h + 1, end = endOf(h); i < end; ++i) {
        const Line &l = lines_[i];
        // The search ends with the first section of that name; a key that stands only in a second
        // section of the same name is not found.
        if (l.kind == Kind::Key && sameIniName(l.name, key)) return l.text.substr(l.valueAt);
    }
    return std::nullopt;
}

std::vector<IniEntry> IniText::section(std::string_view name) const
{
    std::vector<IniEntry> out;
    std::size_t h = headerOf(name);
    if (h == std::string::npos) return out;
    for (std::size_t i = h + 1, end = endOf(h); i < end; ++i)
        if (lines_[i].kind == Kind::Key)
            out.push_back({lines_[i].name, lines_[i].text.substr(lines_[i].valueAt)});
    return out;
}

std::vector<std::string> IniText::sectionNames() const
{
    std::vector<std::string> out;
    for (const Line &l : lines_) {
        // A header such as "[]" has no name to list, though it still ends the section before it.
        if (l.kind != Kind::Header || l.name.empty()) continue;
        bool seen = std::any_of(out.begin(), out.end(),
                                [&](const std::string &n) { return sameIniName(n, l.name); });
        if (!seen) out.push_back(l.name);
    }
    return out;
}

bool IniText::set(std::string_view section, std::string_view key, std::string_view value)
{
    // Must come before appendSection(), or a refused value would leave a new empty section behind.
    if (!validSectionName(section) || !validEntry(key, value)) return false;
    std::size_t h = headerOf(section);
    if (h == std::string::npos) h = appendSection(section);
    std::size_t insertAt = h + 1;
    for (std::size_t i = h + 1, end = endOf(h); i < end; ++i) {
        Line &l = lines_[i];
        if (l.kind != Kind::Key) continue;
        if (sameIniName(l.name, key)) {
            // An equal value counts as no change, which lets IniFile skip the write.
            if (std::string_view(l.text).substr(l.valueAt) == value) return false;
            // Replaces from the value's offset to the end of the text, so valueAt stays right for
            // the new value.
            l.text.replace(l.valueAt, std::string::npos, value);
            return true;
        }
        insertAt = i + 1;
    }
    insertLines(insertAt, {std::string(trimmed(key)) + "=" + std::string(value)});
    return true;
}

bool IniText::removeKey(std::string_view section, std::string_view key)
{
    std::size_t h = headerOf(section);
    if (h == std::string::npos) return false;
    auto first = lines_.begin() + static_cast<std::ptrdiff_t>(h + 1);
    auto last = lines_.begin() + static_cast<std::ptrdiff_t>(endOf(h));
    // remove_if keeps the remaining lines in order and leaves the surplus at the end of the
    // section's range, where the erase below drops it.
    auto kept = std::remove_if(first, last, [&](const Line &l) {
        return l.kind == Kind::Key && sameIniName(l.name, key);
    });
    if (kept == last) return false;
    lines_.erase(kept, last);
    return true;
}

bool IniText::removeSection(std::string_view name)
{
    bool changed = false;
    // Looks for the header again after each erase because the indexes have shifted; the loop ends
    // when no section of that name remains.
    for (std::size_t h; (h = headerOf(name)) != std::string::npos; changed = true)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(h),
                     lines_.begin() + static_cast<std::ptrdiff_t>(endOf(h)));
    return changed;
}

bool IniText::replaceSection(std::string_view name, const std::vector<IniEntry> &entries)
{
    if (!validSectionName(name)) return false;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const IniEntry &e : entries) {
        // Every entry is checked before any line is touched, so one bad entry leaves the text as
        // it was.
        if (!validEntry(e.key, e.value)) return false;
        texts.push_back(std::string(trimmed(e.key)) + "=" + e.value);
    }
    // Kept for the comparison at the end: putting back the same entries in the same places must
    // count as no change.
    std::string before = serialize();
    std::size_t h = headerOf(name);
    if (h == std::string::npos) h = appendSection(name);
    std::size_t at = h + 1;
    for (std::size_t i = endOf(h); i-- > h + 1;) {
        if (lines_[i].kind != Kind::Key) continue;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        at = i;
    }
    insertLines(at, texts);
    return serialize() != before;
}

} // namespace tevo
