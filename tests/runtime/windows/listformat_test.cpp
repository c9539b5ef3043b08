// List format strings: reading, writing back, the queue field of each
// column, malformed text, and what may not be written.
#include "runtime/windows/listformat.h"

#include <string>

#include <gtest/gtest.h>

namespace tevo {
namespace {

// A failed parse is recorded but does not stop the test: the caller gets an empty format.
// ASSERT_TRUE cannot be used here because it returns without a value, so callers that index
// columns check the count first where a failure is likely to matter.
ListFormat parsed(const std::string &text)
{
    auto r = ListFormat::parse(text);
    EXPECT_TRUE(r) << text << ": " << r.error.position << " " << r.error.message;
    return r ? *r.value : ListFormat{};
}

std::string written(const ListFormat &f)
{
    auto r = f.toString();
    EXPECT_TRUE(r) << r.error.position << " " << r.error.message;
    return r ? *r.value : std::string{};
}

std::string repeated(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Formats in use, each with what it is written back as: the same text, or
// the normal form (flags in writing order, header justification written,
// zero indents and all-default colours left out, "#n#" after the picture).
const std::pair<std::string, std::string> kFormats[] = {
    {"60L(1)M|~Customer~L(1)@s20@#2#", ""},
    {"60L(1)M|~Customer~L(1)@s20@#2#E(255,,,)", ""},
    {"60L|~A~L@s10@#1#", ""},
    {"60L|~A~L@s10@#1#E(,0,,)", ""},
    {"-5R(3)*JYPF_M|~H~C(4)@n-15.2b@#7#E(1,-2,0,2147483647)", ""},
    {"10D~~D@d17b@", ""},
    {"12L", ""},
    {"30L~Caf\xE9 & Co ~R@s5@", ""},
    {"", ""},
    {"21R(1)|M~Code~@n3@120L(1)~Description~@s30@", "21R(1)M|~Code~L@n3@120L(1)~Description~L@s30@"},
    {"53L(2)~Graph Colors~@s20@80L(2)*@s20@", "53L(2)~Graph Colors~L@s20@80L(2)*@s20@"},
    {"120L(1)I#2#@s30@", "120L(1)I@s30@#2#"},
    {"120L(1)#2#@s30@", "120L(1)@s30@#2#"},
    {"100L(2)|M~Operator~@s25@", "100L(2)M|~Operator~L@s25@"},
    {"50L(2)|M~Query Name~@s50@", "50L(2)M|~Query Name~L@s50@"},
    {"28L(1)|M~Job#~L(2)@s6@101L(2)|M~Description~@s30@44L(2)|M~Customer~@s10@38R(1)|M~Start Date~R(2)"
     "@d17b@40R(2)|M~Completion~@d17b@39C(1)|M~Completed~C(0)@s1@48L(2)|M~Salesperson~@s5@36L(2)|M~Job "
     "Type~@s3@",
     "28L(1)M|~Job#~L(2)@s6@101L(2)M|~Description~L@s30@44L(2)M|~Customer~L@s10@38R(1)M|~Start Date~R(2)"
     "@d17b@40R(2)M|~Completion~L@d17b@39C(1)M|~Completed~C@s1@48L(2)M|~Salesperson~L@s5@36L(2)M|~Job "
     "Type~L@s3@"},
    {"35L(2)|M~Code~@s3@80L(2)|M~Description~@s30@", "35L(2)M|~Code~L@s3@80L(2)M|~Description~L@s30@"},
    {"24L(2)|M~Code~L(2)@s5@80L(2)|M~Description~L(2)@s30@", "24L(2)M|~Code~L(2)@s5@80L(2)M|~Description~L(2)@s30@"},
    {"26L(2)|M~Code~@s3@126L(2)|M~Description~@s30@80L(2)~Income, Labor Or Materials~@s1@",
     "26L(2)M|~Code~L@s3@126L(2)M|~Description~L@s30@80L(2)~Income, Labor Or Materials~L@s1@"},
    {"44L(2)|M~Job Number~@s6@125L(2)|M~Description~@s30@39L(1)|M~Start Date~@d17b@57L(1)|M~Completion "
     "Date~L(0)@d17b@36L(2)|M~Job Type~@s3@36R(2)|M~Complete~C(0)@n3@48L(2)|M~Salesperson~@s5@",
     "44L(2)M|~Job Number~L@s6@125L(2)M|~Description~L@s30@39L(1)M|~Start Date~L@d17b@57L(1)M|~Completion "
     "Date~L@d17b@36L(2)M|~Job Type~L@s3@36R(2)M|~Complete~C@n3@48L(2)M|~Salesperson~L@s5@"},
    {"31L(1)|M~Analysis~@s3@39L(1)|M~Tran Date~@d17b@124L(2)|M~Description~@s30@37L(1)|M~Tran Type~L(0)"
     "@s3@55R(1)|M~Amount~@n-15.2b@35R(1)|M~Invoice~@n_8b@43L(1)|M~Customer~L(0)@s10@58R(2)|M~Account "
     "Number~C(0)@n_8B@44L(2)|M~Department~@s3@45R(2)|M~Posting Date~C(0)@d17b@",
     "31L(1)M|~Analysis~L@s3@39L(1)M|~Tran Date~L@d17b@124L(2)M|~Description~L@s30@37L(1)M|~Tran Type~L"
     "@s3@55R(1)M|~Amount~L@n-15.2b@35R(1)M|~Invoice~L@n_8b@43L(1)M|~Customer~L@s10@58R(2)M|~Account "
     "Number~C@n_8B@44L(2)M|~Department~L@s3@45R(2)M|~Posting Date~C@d17b@"},
    // Attributes this layer does not keep are read over, the columns kept.
    {"[60L~A~L@s10@S(2)Z(1)T(R)]40R/?~B~R@n3@]~Group~L*", "60L~A~L@s10@40R~B~R@n3@"},
    {"60L~A~L@s10@E(-1,-1,-1,-1)   ", "60L~A~L@s10@"},
};

TEST(ListFormat, ReadsAndWritesBackEveryFormatInUse)
{
    // An empty second member means the format is already in normal form and comes back unchanged
    // apart from trailing blanks. For the empty format find_last_not_of gives npos, and adding 1
    // wraps to 0, so the expected text is empty too.
    for (const auto &[text, normal] : kFormats) {
        const ListFormat f = parsed(text);
        const std::string out = written(f);
        EXPECT_EQ(out, normal.empty() ? text.substr(0, text.find_last_not_of(' ') + 1) : normal) << text;
        // Normalising may change the text but not the meaning, so the written form has to parse to
        // an equal format.
        EXPECT_EQ(parsed(out), f) << text;
    }
}

TEST(ListFormat, ReadsEveryAttributeOfAColumn)
{
    // The third colour is left blank and reads as -1, the same value that marks a default colour.
    // The fourth is the largest 32-bit signed number, the top of the range.
    const ListFormat all = parsed("-5R(3)*JYPF_M|~H~C(4)@n-15.2b@#7#E(1,-2,,2147483647)");
    ASSERT_EQ(all.columns.size(), 1u);
    const ListColumn &c = all.columns[0];
    EXPECT_EQ(c.width, -5);
    EXPECT_EQ(c.justify, Justify::Right);
    EXPECT_EQ(c.indent, 3);
    EXPECT_TRUE(c.cellColours && c.cellStyle && c.cellTip && c.fixed && c.underline && c.resizable && c.rightBorder);
    EXPECT_EQ(c.icon, ColumnIcon::Transparent);
    EXPECT_EQ(c.header, "H");
    EXPECT_EQ(c.headerJustify, Justify::Center);
    EXPECT_EQ(c.headerIndent, 4);
    EXPECT_EQ(c.picture, "@n-15.2b");
    EXPECT_EQ(c.field, 7);
    EXPECT_EQ(c.colours, (ColumnColours{1, -2, -1, 2147483647}));

    const ListFormat two = parsed("53L(2)~Graph Colors~@s20@80L(2)*@s20@");
    ASSERT_EQ(two.columns.size(), 2u);
    EXPECT_EQ(two.columns[0].header, "Graph Colors");
    // The default is Left whatever the column's own justification: in the table above,
    // "55R(1)|M~Amount~" is written back with "~Amount~L".
    EXPECT_EQ(two.columns[0].headerJustify, Justify::Left);   // none given
    EXPECT_EQ(two.columns[1].header, std::nullopt);
    EXPECT_TRUE(two.columns[1].cellColours);
    EXPECT_EQ(two.columns[1].icon, ColumnIcon::None);
    // Zero means that no "#n#" was given. The actual queue field is then worked out from the
    // columns before it, as the next test shows.
    EXPECT_EQ(two.columns[1].field, 0);
    EXPECT_EQ(two.columns[1].colours, ColumnColours{});

    // An empty header still makes a header row; no header does not.
    EXPECT_EQ(parsed("10D~~D@d17b@").columns[0].header, "");
}

TEST(ListFormat, MapsEachColumnToItsQueueField)
{
    // A column without a number starts right after the fields its predecessor takes: one for the
    // text, four for colours, and one each for icon, style and tip. In "10LIYP10L10LJ*10L" the
    // first column takes 4, so the second is at 5 and the third at 6. The third takes 1+1+4, which
    // puts the last at 12. A given number also moves the columns after it: field 5 with colours is
    // followed by 10 and 11.
    const std::pair<const char *, std::vector<int>> cases[] = {
        {"", {}},
        {"10L10L", {1, 2}},
        {"10L*10L", {1, 6}},                         // four colour fields follow the first
        {"10LIYP10L10LJ*10L", {1, 5, 6, 12}},
        {"10L*#2#10LI#7#", {2, 7}},                  // given numbers win over the extras
        {"10L#5#*10L10L", {5, 10, 11}},
        {"120L(1)I#2#@s30@", {2}},
        {"[10LT(x)]10L]~G~*10L", {1, 2, 3}},         // skipped parts take no field
    };
    for (const auto &[text, fields] : cases) EXPECT_EQ(parsed(text).queueFields(), fields) << text;

    ListColumn c;
    EXPECT_EQ(c.queueFieldsTaken(), 1);
    c.cellColours = c.cellStyle = c.cellTip = true;
    c.icon = ColumnIcon::Plain;
    // The text, four colours, style, tip and icon add up to 8.
    EXPECT_EQ(c.queueFieldsTaken(), 8);
}

TEST(ListFormat, MalformedTextStopsWithItsPosition)
{
    // Positions count from 1, and text that ends too soon is reported one past its end, as "60" is
    // at 3. A part never closed is reported where it opens, so "60L~abc" gives 4, while a bad
    // number in brackets is reported where the number starts. The last case is 4097 characters
    // long. Its missing letter would be at 4098, so 4097 shows that the length limit is met first.
    const std::pair<std::string, std::size_t> cases[] = {
        {"60", 3},          {"60X", 3},         {"L", 1},          {"*60L", 1},
        {"-L", 1},          {"99999L", 1},      {"60L(", 4},       {"60L()", 5},
        {"60L(256)", 5},    {"60L(x)", 5},      {"60L(1)(2)", 7},  {"60L~abc", 4},
        {"60L~A~R(300)", 9}, {"60L@s20", 4},     {"60L@@", 4},      {"60L@x9@", 4},
        {"60L#2", 4},       {"60L##", 5},       {"60L#0#", 5},     {"60L#-3#", 5},
        {"60L#a#", 5},      {"60L#99999#", 5},  {"60LE(1,2,3)", 11},
        {"60LE(1,2,3,4,5)", 13},                {"60LE(,,,x)", 9}, {"60LE(,,,9999999999)", 9},
        {"60LE1", 5},       {"60LE(", 5},       {"60LS", 5},       {"60LS(1", 4},
        {"60LT(R)", 4},     {"60L**", 5},       {"60LIJ", 5},      {"60L~A~~B~", 7},
        {"60L@s1@@s2@", 8}, {"60L#1##2#", 7},   {"60LE(,,,)E(,,,)", 10},
        {"60L%", 4},        {"60L 60L", 4},     {"60L~A~L@s10@60", 15},
        {repeated("10L", 1365) + "10", 4097},
    };
    for (const auto &[text, position] : cases) {
        const auto r = ListFormat::parse(text);
        EXPECT_FALSE(r) << text;
        EXPECT_EQ(r.error.position, position) << text << ": " << r.error.message;
        EXPECT_FALSE(r.error.message.empty()) << text;
    }
}

// Whatever an edited INI file holds, reading ends, and what it reads is
// written back to a text that reads the same.
TEST(ListFormat, AnyTextEndsReadingAndWhatIsReadWritesBack)
{
    const std::string marks = "~@#()E,-*IJ]T[S0L ";
    int read = 0;
    for (const auto &[format, normal] : kFormats) {
        for (std::size_t i = 0; i <= format.size(); ++i) {
            // Each prefix length i is tried with every mark put in place of character i, dropping
            // nothing after it: "12L" with i at 1 and '~' becomes "1~L". The extra pass, where k
            // equals marks.size(), tries the bare prefix instead, which covers text cut off at any
            // point.
            for (std::size_t k = 0; k <= marks.size(); ++k) {
                std::string text = format.substr(0, i);
                if (k < marks.size() && i < format.size())
                    text = format.substr(0, i) + marks[k] + format.substr(i + 1);
                const auto r = ListFormat::parse(text);
                if (!r) {
                    EXPECT_GE(r.error.position, 1u) << text;
                    // One past the end is allowed, since that is where text that stops too soon is
                    // reported.
                    EXPECT_LE(r.error.position, text.size() + 1) << text;
                    continue;
                }
                ++read;
                const auto out = r.value->toString();
                // This has to be an ASSERT, because the next line dereferences the value.
                ASSERT_TRUE(out) << text << ": " << out.error.message;
                EXPECT_EQ(parsed(*out.value), *r.value) << text;
            }
        }
    }
    // Without this count the test would also pass if parse refused every text.
    EXPECT_GT(read, 0);
}

TEST(ListFormat, LongestFormatIsKeptWholeAndLongerRefused)
{
    // 1364 columns of three characters make 4092, and the last column's four bring it to the limit
    // of 4096.
    const std::string longest = repeated("10L", 1364) + "100L";
    ASSERT_EQ(longest.size(), kListFormatMaxLength);
    // The two blanks make the text 4098 characters long, yet it is read: trailing blanks do not
    // count towards the limit.
    const ListFormat f = parsed(longest + "  ");
    EXPECT_EQ(f.columns.size(), 1365u);
    EXPECT_EQ(written(f), longest);

    ListFormat longer = f;
    // One more "10L" would make 4099 characters. The error names the first character over the
    // limit, not the end of the text.
    longer.columns.push_back(f.columns[0]);
    const auto r = longer.toString();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.position, kListFormatMaxLength + 1);
}

TEST(ListFormat, WritesOnlyWhatReadsBack)
{
    ListColumn c;
    c.width = 10;
    c.header = "A";
    c.headerJustify = *justifyFromLetter(' ');   // a stored blank is written "L"
    c.picture = "s20";                            // the leading '@' is written for it
    EXPECT_EQ(written(ListFormat{{c}}), "10L~A~L@s20@");
    EXPECT_EQ(justifyFromLetter('D'), Justify::Decimal);
    EXPECT_EQ(justifyFromLetter('x'), std::nullopt);

    struct Refusal {
        const char *what;
        void (*spoil)(ListColumn &);
        std::size_t position;
    };
    // Each position counts within the spoilt column alone. In "10L~A~B~" the stray '~' is the
    // sixth character. A bad picture is reported at 8, where its text starts after "10L~A~L", and
    // a bad field at 13, right after the closing '@'.
    const Refusal refusals[] = {
        {"'~' in a header", [](ListColumn &x) { x.header = "A~B"; }, 6},
        {"'@' in a picture", [](ListColumn &x) { x.picture = "@K@@K"; }, 8},
        {"not a picture", [](ListColumn &x) { x.picture = "@x9"; }, 8},
        {"negative field", [](ListColumn &x) { x.field = -1; }, 13},
    };
    for (const Refusal &bad : refusals) {
        // Every case starts from a fresh copy of the good column, so one fault cannot carry over
        // into the next case.
        ListColumn spoilt = c;
        bad.spoil(spoilt);
        const auto r = ListFormat{{c, spoilt}}.toString();
        EXPECT_FALSE(r) << bad.what;
        // The good column comes first and is written as the 12 characters "10L~A~L@s20@", so a
        // stray '~' at 6 is reported at 18. This shows that positions run through the whole text
        // and do not restart with each column.
        EXPECT_EQ(r.error.position, 12 + bad.position) << bad.what << ": " << r.error.message;
    }
}

} // namespace
} // namespace tevo
