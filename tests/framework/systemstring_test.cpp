// The dynamic string: pre-sizing that never shows its padding, appends and
// line ends, handing the content over, Base64 against RFC 4648's vectors,
// JSON escapes both ways, and whole-file reads and writes with their codes.
#include "framework/systemstring.h"

#include <gtest/gtest.h>

#include "runtime/support/scratch_home.h"
#include "runtime/system/paths.h"

namespace tevo {
namespace {

// Checks a growable byte string through its public calls: appending, handing over, encoding,
// escaping and file transfer. Its state is the content plus a switch that decides whether appends
// go to a cursor inside a pre-sized buffer or to the end of the content. Encoding works in place,
// while the escape functions are static and return a new string. File calls answer 0 on success
// and an error code otherwise.
TEST(SystemString, PreSizingNeverShowsItsPadding)
{
    SystemStringClass s;
    s.SetLength(10);
    EXPECT_EQ(s.LENGTH(), 10);                 // with the cursor off the blanks are content
    s.SetAppendOnCursor(true);
    EXPECT_EQ(s.LENGTH(), 0);
    s.APPEND("abc");
    s.AppendLine("de");
    EXPECT_EQ(s.Str(), "abcde\r\n");
    // Seven characters are written so far, counting the line end; eight more make 15, past the 10
    // reserved.
    s.APPEND(std::string(8, 'x'));             // grows past the pre-size
    EXPECT_EQ(s.Str(), "abcde\r\n" + std::string(8, 'x'));
    // Sizing again discards the earlier content and starts the cursor over, so only "q" remains
    // afterwards.
    s.SetLen(20);
    s.APPEND("q");
    s.SetAppendOnCursor(false);                // unwritten padding is dropped
    EXPECT_EQ(s.Str(), "q");
    s.APPEND("r");
    EXPECT_EQ(s.Str(), "qr");

    SystemStringClass pre;
    pre.SetLength(5);
    pre.SetAppendOnCursor(true);
    pre.APPEND("ab");
    // Hands over just the two written characters, not the five reserved, and leaves the object
    // empty.
    EXPECT_EQ(pre.Externalize(), "ab");
    EXPECT_EQ(pre.LENGTH(), 0);
    EXPECT_EQ(pre.Str(), "");
}

TEST(SystemString, AppendsSetsAndTrims)
{
    SystemStringClass s, inner;
    inner.Str("mid");
    s.APPEND("");
    EXPECT_EQ(s.LENGTH(), 0);
    // The flag adds a line end after the text, which gives the "\r\n" behind "a" in the result.
    s.APPEND("a", true);
    s.APPEND(inner);
    s.APPEND("[", inner, "]");
    EXPECT_EQ(s.ToString(), "a\r\nmid[mid]");
    s.APPEND(s);                               // itself: doubled, not corrupted
    EXPECT_EQ(s.Str(), "a\r\nmid[mid]a\r\nmid[mid]");
    s.SetString("  two ends  ");
    s.TrimInContext();
    EXPECT_EQ(s.Str(), "two ends");
    EXPECT_EQ(s.GetStringRef(), "two ends");
    // The length is given because the first byte is zero; built from the bare literal, the string
    // would be empty.
    s.FromBlob(std::string("\0\1\2", 3));
    EXPECT_EQ(s.LENGTH(), 3);
    s.Clean();
    EXPECT_EQ(s.LENGTH(), 0);
}

TEST(SystemString, Base64MatchesRfc4648)
{
    struct Case { const char *in, *out; };
    const Case vectors[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    // The inputs cover each remainder of three bytes. For "f", the bits 011001 10 are filled up to
    // 25 and 32, so "Z" and "g", and two "=" complete the group of four.
    for (const auto &v : vectors) {
        SystemStringClass s;
        s.Str(v.in);
        s.EncodeBase64(false);
        EXPECT_EQ(s.Str(), v.out) << v.in;
        // The content was replaced by its encoding, so the input is set again before the quoted
        // form is tried.
        s.Str(v.in);
        s.EncodeBase64(true);
        EXPECT_EQ(s.Str(), std::string("\"") + v.out + "\"") << v.in;
    }
    // Bytes from 0x80 up must be taken as unsigned and the zero byte must count: FF FE 00 gives
    // 63, 63, 56, 0, which is "//4A".
    EXPECT_EQ(base64Encode(std::string("\xFF\xFE\x00\x80", 4)), "//4AgA==");
}

TEST(SystemString, EscapeAndUnescape)
{
    struct Case { const char *in; bool clip; const char *out; };
    const Case escapes[] = {
        {"a\"b\\c", true, "a\\\"b\\\\c"},
        {"\r\n\t\f\b", true, "\\r\\n\\t\\f\\b"},
        {"x\x01y\x1F", true, "x\\u0001y\\u001F"},
        {"a/b \xE9", true, "a/b \xE9"},
        {"ab  ", true, "ab"},
        {"ab  ", false, "ab  "},
        {"   ", false, ""},
    };
    for (const auto &c : escapes)
        EXPECT_EQ(SystemStringClass::Escape(c.in, c.clip), c.out) << c.in;

    const Case unescapes[] = {
        {"a\\\"b\\\\c", true, "a\"b\\c"},
        {"\\r\\n\\t\\f\\b\\/", true, "\r\n\t\f\b/"},
        {"\\\\n", true, "\\n"},                  // an escaped backslash starts nothing
        {"\\u0041\\x", true, "\\u0041\\x"},     // other sequences stay
        {"ab\\", true, "ab\\"},
        {"ab  ", true, "ab"},
        {"ab  ", false, "ab  "},
        {" ", false, ""},                          // under two characters: clipped anyway
        {"  ", false, "  "},
    };
    for (const auto &c : unescapes)
        EXPECT_EQ(SystemStringClass::Unescape(c.in, c.clip), c.out) << c.in;

    const std::string text = "line \"one\"\r\n\ttab \\ end";
    EXPECT_EQ(SystemStringClass::Unescape(SystemStringClass::Escape(text)), text);
}

TEST(SystemString, FilesReadAndReplacedWhole)
{
    ScratchFolder dir;
    SystemStringClass s;
    EXPECT_EQ(s.FromFile(""), 36);
    EXPECT_EQ(s.ToFile("   "), 36);
    EXPECT_EQ(s.FromFile(dir.at("missing.json")), 2);

    dir.write("empty.json", "");
    // Old content is put in first to show that reading an empty file clears it, even though the
    // call answers 36.
    s.Str("old");
    EXPECT_EQ(s.FromFile(dir.at("empty.json")), 36);
    EXPECT_EQ(s.LENGTH(), 0);

    // Nine bytes with a zero and 0xFF at the end: neither may cut the content short or be altered
    // on the way to disk and back.
    s.Str(std::string("{\"a\":1}\0\xFF", 9));
    EXPECT_EQ(s.ToFile(dir.at("out.json")), 0);
    SystemStringClass back;
    EXPECT_EQ(back.FromFile(dir.at("out.json")), 0);
    EXPECT_EQ(back.Str(), s.Str());

    // an empty content replaces the older file instead of leaving it
    SystemStringClass empty;
    EXPECT_EQ(empty.ToFile(dir.at("out.json")), 0);
    EXPECT_EQ(dir.read("out.json"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.at("out.json")));

    // A missing parent folder is not created; the write answers 2, as reading a missing file does.
    // A path that is itself a folder gives 45 both ways.
    EXPECT_EQ(s.ToFile(dir.at("no/such/folder.json")), 2);
    EXPECT_EQ(s.ToFile(dir.path()), 45);
    EXPECT_EQ(s.FromFile(dir.path()), 45);

    setDataPath(dir.path());                    // relative names resolve against the data path
    EXPECT_EQ(s.ToFile("rel.json"), 0);
    // The data path outlives this test, so it is reset before later code resolves relative names.
    // Reading through the folder then proves where the file went.
    setDataPath("");
    EXPECT_EQ(dir.read("rel.json"), s.Str());
}

} // namespace
} // namespace tevo
