// The call-text parser as a table of well-formed texts (with what they
// mean) and malformed ones (which parse to nothing), and the ProgID and
// file-name rules of the component registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/hosted/hosted_call.h"

namespace tevo {
namespace {

using K = HostedArg::Kind;

// Call texts go through HostedCall::parse, which yields a chain of members with typed arguments or
// nothing at all, and text() writes the chain back in one plain form. Names among the arguments
// can then be replaced by values through a callback. The last test covers the component registry's
// name matching: ProgIDs, library file names and declared support. That registry is a single
// shared instance, so the test removes what it adds.
struct WellFormed {
    const char *text;
    // The flag after each name says whether parentheses were written: Insert_Image() has it true
    // with no arguments, AboutBox has it false.
    std::vector<HostedMember> members;
    const char *plain;   // text() of the parse
};

TEST(HostedCallParse, WellFormedTextsMeanWhatTheySay)
{
    const std::vector<WellFormed> cases = {
        {"AboutBox", {{"AboutBox", false, {}}}, "AboutBox"},
        {"PaintManager.RefreshMetrics", {{"PaintManager", false, {}}, {"RefreshMetrics", false, {}}},
         "PaintManager.RefreshMetrics"},
        {"Open_document(\"a.htm\", 1)",
         {{"Open_document", true, {{K::Text, "a.htm"}, {K::Number, "1"}}}}, "Open_document(\"a.htm\", 1)"},
        {"FTPLIST1.Item(3).Filename",
         {{"FTPLIST1", false, {}}, {"Item", true, {{K::Number, "3"}}}, {"Filename", false, {}}},
         "FTPLIST1.Item(3).Filename"},
        {"Insert_Image()", {{"Insert_Image", true, {}}}, "Insert_Image()"},
        {"Insert_Image(\"\")", {{"Insert_Image", true, {{K::Text, ""}}}}, "Insert_Image(\"\")"},
        {"Say(\"He said \"\"hi\"\"\")", {{"Say", true, {{K::Text, "He said \"hi\""}}}},
         "Say(\"He said \"\"hi\"\"\")"},
        {"Zoom( -1.5 , .25,Percent )  ",
         {{"Zoom", true, {{K::Number, "-1.5"}, {K::Number, ".25"}, {K::Name, "Percent"}}}},
         "Zoom(-1.5, .25, Percent)"},
        {"Find(\"a,b)c\", \"\")", {{"Find", true, {{K::Text, "a,b)c"}, {K::Text, ""}}}}, "Find(\"a,b)c\", \"\")"},
        {"_x1.y_2", {{"_x1", false, {}}, {"y_2", false, {}}}, "_x1.y_2"},
        // A control's font object: the back-quote is part of the first name.
        {"`Item.Font.Name", {{"`Item", false, {}}, {"Font", false, {}}, {"Name", false, {}}}, "`Item.Font.Name"},
        {"`Column(2).Font", {{"`Column", true, {{K::Number, "2"}}}, {"Font", false, {}}}, "`Column(2).Font"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto call = HostedCall::parse(c.text);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->members, c.members);
        // Spacing is normalized but numbers keep their spelling: "Zoom( -1.5 , .25,Percent )  "
        // becomes "Zoom(-1.5, .25, Percent)".
        EXPECT_EQ(call->text(), c.plain);
        EXPECT_EQ(HostedCall::parse(call->text()), call);   // the plain form reads back the same
    }
}

TEST(HostedCallParse, MalformedTextsParseToNothing)
{
    // Nothing may be left over after a complete call, as in Open(1)x. A back-quote may only open
    // the first name and needs a letter or underscore style name after it, so `1Item and
    // Item.`Font both fail.
    for (const char *text : {"", "   ", ".Open", "Open.", "Open..Close", "Open(", "Open(1", "Open)",
                             "Open(1 2)", "Open(1,)", "Open(,1)", "Open(\"abc)", "Open(\"a\"\"\")x",
                             "Open()()", "Open(1)x", "1Open", "Open(+)", "Open(.)", "Op en", "Open(\"a\" 1)",
                             "Open(a.b)", "Item(3)..Name", "Open(\"a\";1)", "Open(-)", "Open(1.2.3)", "Zoom(LOC:Name)",
                             "`", "``Item", "`1Item", "` Item", "Item.`Font", "Open(`a)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HostedCall::parse(text));
    }
}

TEST(HostedCallParse, BoundNamesBecomeTheirValuesOthersStayNames)
{
    auto call = HostedCall::parse("Open(Doc, Other, \"Doc\")");
    ASSERT_TRUE(call);
    // The callback is asked about bare names only, so the quoted "Doc" stays as it is. A value
    // found turns the argument into a text, and its inner quotes are doubled again when written
    // out; nullopt keeps the name.
    call->resolveNames([](std::string_view n) -> std::optional<std::string> {
        if (n == "Doc")
            return "say \"x\"";
        return std::nullopt;
    });
    EXPECT_EQ(call->text(), "Open(\"say \"\"x\"\"\", Other, \"Doc\")");
}

TEST(ComponentRegistryRules, ProgIdsFallBackToTwoPartsAndFileNamesToTheirStem)
{
    ComponentRegistry &r = ComponentRegistry::instance();
    r.add("Rules.Control", [] { return std::unique_ptr<HostedControl>(); });
    EXPECT_EQ(r.resolve("Rules.Control"), "Rules.Control");
    // The answer is the registered spelling, not the one asked for. Case is ignored and parts
    // after the second are dropped, while a single part such as Rules is too short to match.
    EXPECT_EQ(r.resolve("rules.control.2"), "Rules.Control");
    EXPECT_EQ(r.resolve("Rules.Control.Unicode.x64.2"), "Rules.Control");
    EXPECT_FALSE(r.resolve("Rules"));
    EXPECT_FALSE(r.resolve("Rules.Other.2"));
    EXPECT_TRUE(r.remove("RULES.CONTROL"));
    EXPECT_FALSE(r.resolve("Rules.Control.2"));

    // Backslashes become slashes, the directory is kept, and the file name is cut at its first
    // dot: rmpHTML.Unicode.x64.2.ocx gives rmpHTML, then .so is added.
    EXPECT_EQ(ComponentRegistry::libraryFor("C:\\ocx\\rmpHTML.Unicode.x64.2.ocx"), "C:/ocx/rmpHTML.so");
    EXPECT_EQ(ComponentRegistry::libraryFor("/opt/c/comct332.ocx"), "/opt/c/comct332.so");
    EXPECT_EQ(ComponentRegistry::libraryFor("plain"), "plain.so");
    EXPECT_EQ(ComponentRegistry::libraryFor("a/b\\c.d.ocx"), "a/b/c.so");

    r.declareSupport("Mscomctl.OCX");
    // Support is matched on the file name alone, without directory or case.
    EXPECT_TRUE(r.supports("x\\mscomctl.ocx"));
    EXPECT_EQ(r.registerFile("/nowhere/mscomctl.ocx"), componentresult::Registered);   // declared: not loaded
    r.withdrawSupport("mscomctl.ocx");
    // With the declaration withdrawn the file itself is needed, and it does not exist.
    EXPECT_EQ(r.registerFile("/nowhere/mscomctl.ocx"), componentresult::NoSuchFile);
}

} // namespace
} // namespace tevo
