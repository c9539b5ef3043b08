// UTF-8 from outside read as Latin-1: each character Latin-1 lacks, and
// each byte that is not UTF-8, becomes one '?'.
#include <gtest/gtest.h>

#include <string>

#include "storage/latin1_text.h"

namespace tevo {
namespace {

TEST(Latin1Replacing, KeepsLatin1AndMarksEverythingElseOnce)
{
    struct Case {
        std::string utf8, latin1;
    } cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xC3\xA9 \xC2\xA0\xC3\xBF", "caf\xE9 \xA0\xFF"},
        {"\xE2\x82\xAC 5", "? 5"},                       // the euro sign: three bytes, one '?'
        {"\xF0\x9F\x98\x80!", "?!"},                     // four bytes
        {"\xC4\x80", "?"},                               // the first character past Latin-1
        {"a\x80" "b\xFF" "c", "a?b?c"},                   // stray bytes
        {"\xC3", "?"},                                   // cut inside a character
        {"\xE2\x82", "?"},
        {"\xC0\xAF", "??"},                               // an overlong form is no character
    };
    for (const Case &c : cases) {
        std::string out = "<";
        utf8ToLatin1Replacing(c.utf8, out);
        EXPECT_EQ(out, "<" + c.latin1) << c.utf8;
    }
}

} // namespace
} // namespace tevo
