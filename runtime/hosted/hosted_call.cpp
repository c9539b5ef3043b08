// The one parser of call texts (hosted_call.h): a small recursive-descent
// reader over the text with nothing left unread.
#include "runtime/hosted/hosted_call.h"
#include "runtime/hosted/hosted_control.h"

#include <cctype>

namespace tevo {

namespace {

// Reads left to right by moving p_ over s_. A helper that matches moves past what it took; a false
// from arg() or member() ends the whole parse, because the position is not wound back for another
// rule to try.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    std::optional<HostedCall> call()
    {
        HostedCall c;
        do {
            HostedMember m;
            // The members list is empty only on the first pass, so a back-quote is accepted at the
            // start of the text but refused after a dot.
            if (!member(m, c.members.empty()))
                return std::nullopt;
            c.members.push_back(std::move(m));
        } while (take('.'));
        // Blanks are skipped here but not around dots: "A.B " parses, while "A .B" stops at the
        // blank and is refused because "." is left unread.
        blanks();
        if (p_ != s_.size())
            return std::nullopt;
        return c;
    }

private:
    // The cast matters where char is signed: the <cctype> functions are undefined for negative
    // values other than EOF.
    static bool nameStart(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_'; }
    static bool nameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }
    static bool digit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }
    bool at(char ch) const { return p_ < s_.size() && s_[p_] == ch; }
    bool take(char ch)
    {
        if (!at(ch))
            return false;
        ++p_;
        return true;
    }
    void blanks()
    {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t'))
            ++p_;
    }

    bool name(std::string &out, bool marked = false)
    {
        // Taken before the mark, so the copied name includes the back-quote, and a lone back-quote
        // is given back on failure.
        const std::size_t start = p_;
        if (marked)
            take('`');
        if (p_ >= s_.size() || !nameStart(s_[p_])) {
            p_ = start;
            return false;
        }
        while (p_ < s_.size() && nameChar(s_[p_]))
            ++p_;
        out.assign(s_.substr(start, p_ - start));
        return true;
    }

    // The first member may carry the back-quote mark.
    bool member(HostedMember &m, bool first)
    {
        if (!name(m.name, first))
            return false;
        if (!take('('))
            return true;
        m.called = true;
        blanks();
        // An empty list has to be caught before the loop, since arg() needs at least one
        // character. For the same reason "m(1,)" and "m(,)" are refused.
        if (take(')'))
            return true;
        do {
            HostedArg a;
            blanks();
            if (!arg(a))
                return false;
            blanks();
            m.args.push_back(std::move(a));
        } while (take(','));
        return take(')');
    }

    // The first character decides the kind: a quote starts a text, a letter or underscore a name,
    // and everything else must read as a number.
    bool arg(HostedArg &a)
    {
        if (take('"')) {
            a.kind = HostedArg::Kind::Text;
            for (;;) {
                if (p_ >= s_.size())
                    return false;
                const char ch = s_[p_++];
                if (ch != '"') {
                    a.text += ch;
                    continue;
                }
                // One quote has just been consumed; a second directly behind it means a literal
                // quote, otherwise the text ends. For "a""b" in the source this collects a, then a
                // quote, then b. Running out of input before the closing quote fails above.
                if (!take('"'))
                    return true;
                a.text += '"';
            }
        }
        if (p_ < s_.size() && nameStart(s_[p_])) {
            a.kind = HostedArg::Kind::Name;
            return name(a.text);
        }
        return number(a);
    }

    // [+-] digits [. digits] | [+-] . digits
    bool number(HostedArg &a)
    {
        const std::size_t start = p_;
        if (at('+') || at('-'))
            ++p_;
        std::size_t digits = 0;
        while (p_ < s_.size() && digit(s_[p_]))
            ++p_, ++digits;
        if (take('.'))
            while (p_ < s_.size() && digit(s_[p_]))
                ++p_, ++digits;
        // Digits are counted on both sides of the point, so "5." and "-.5" pass while "-" and "."
        // fail. The number is kept as written, never converted, so its length cannot overflow
        // anything.
        if (digits == 0)
            return false;
        a.kind = HostedArg::Kind::Number;
        a.text.assign(s_.substr(start, p_ - start));
        return true;
    }

    // A view, not a copy: the caller's text must outlive the reader. The parsed call holds its own
    // strings.
    std::string_view s_;
    std::size_t p_ = 0;
};

} // namespace

// The key functions of the interfaces, so their type identity lives here.
HostedSite::~HostedSite() = default;
HostedControl::~HostedControl() = default;

std::optional<HostedCall> HostedCall::parse(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Leading blanks must go here, because call() begins directly with a member name and skips
    // none before it.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return Reader(text).call();
}

std::string HostedCall::path() const
{
    std::string out;
    for (const auto &m : members) {
        if (!out.empty())
            out += '.';
        out += m.name;
    }
    return out;
}

std::string HostedCall::text() const
{
    std::string out;
    for (const auto &m : members) {
        if (!out.empty())
            out += '.';
        out += m.name;
        // The flag, not the argument count, decides on parentheses, so "m()" and "m" stay distinct
        // when written back.
        if (!m.called)
            continue;
        out += '(';
        for (std::size_t i = 0; i < m.args.size(); ++i) {
            if (i > 0)
                out += ", ";
            const HostedArg &a = m.args[i];
            if (a.kind != HostedArg::Kind::Text) {
                out += a.text;
                continue;
            }
            out += '"';
            for (char ch : a.text) {
                out += ch;
                if (ch == '"')
                    out += '"';
            }
            out += '"';
        }
        out += ')';
    }
    return out;
}

// A resolved argument becomes a Text, so its value is not looked up again even if it looks like a
// name, and text() then writes it quoted. Names the lookup does not know stay as they are.
void HostedCall::resolveNames(const std::function<std::optional<std::string>(std::string_view)> &lookup)
{
    for (auto &m : members)
        for (auto &a : m.args)
            if (a.kind == HostedArg::Kind::Name)
                if (auto v = lookup(a.text)) {
                    a.kind = HostedArg::Kind::Text;
                    a.text = std::move(*v);
                }
}

} // namespace tevo
