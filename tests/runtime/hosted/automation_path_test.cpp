// The automation host's texts: handles split off a path before the one
// call parser reads the rest, the failure answers in any case, and the
// ProgIDs of objects on the session bus; and automation classes in the
// component registry beside the controls.
#include <gtest/gtest.h>

#include <QObject>

#include <memory>

#include "runtime/hosted/automation_path.h"
#include "runtime/hosted/component_registry.h"

namespace tevo {
namespace {

TEST(AutomationTexts, HandlesAreABackquoteAndANumberOfOneOrMore)
{
    struct Case {
        const char *text;
        long handle;   // 0: none
    } cases[] = {
        {"`1", 1}, {"`42", 42}, {"`", 0}, {"`0", 0}, {"`-1", 0}, {"`+1", 0}, {"`1x", 0}, {"1", 0}, {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(automationHandleOf(c.text).value_or(0), c.handle);
    }
    EXPECT_EQ(automationHandleText(7), "`7");
}

TEST(AutomationTexts, APathMayBeginWithAHandleAndTakesOnlyTextsAndNumbers)
{
    auto p = AutomationPath::parse("`3.Item(\"say \"\"hi\"\"\", -2.5).Name");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->handle, 3);
    EXPECT_EQ(p->call.text(), "Item(\"say \"\"hi\"\"\", -2.5).Name");
    ASSERT_EQ(p->call.members[0].args.size(), 2u);
    EXPECT_EQ(p->call.members[0].args[0].text, "say \"hi\"");

    p = AutomationPath::parse("Text");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->handle, 0);

    // A bare name would be a variable to a control's host; a handle alone
    // names no member; a half path is nothing.
    for (const char *bad : {"Echo(name)", "`3", "`3.", "`x.Name", "`3.`4.Name", "`3.`Name", "Item(\"a\"", "Text.", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AutomationPath::parse(bad));
    }
}

TEST(AutomationTexts, FailureAnswersAreKnownInAnyCaseOnTheirWidth)
{
    EXPECT_TRUE(isAutomationAnswer("no ole", automation::kNoObject, 20));
    EXPECT_TRUE(isAutomationAnswer("No Ole   ", automation::kNoObject, 20));
    EXPECT_TRUE(isAutomationAnswer("GetPropertyFailed", automation::kReadFailed, 19));
    EXPECT_FALSE(isAutomationAnswer("NO OLE here", automation::kNoObject, 20));
    EXPECT_FALSE(isAutomationAnswer("", automation::kNoObject, 20));
    // Only the first `width` characters count.
    EXPECT_TRUE(isAutomationAnswer(std::string("NO OLE") + std::string(14, ' ') + "tail", automation::kNoObject, 20));
}

TEST(AutomationTexts, BusProgIdsNameServicePathAndInterface)
{
    auto a = parseBusProgId("DBus:org.example.Books/org/example/Books#org.example.Ledger  ");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->service, "org.example.Books");
    EXPECT_EQ(a->path, "/org/example/Books");
    EXPECT_EQ(a->interface, "org.example.Ledger");
    a = parseBusProgId("dbus:org.example.Books/");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path, "/");
    EXPECT_EQ(a->interface, "");
    EXPECT_FALSE(parseBusProgId("Tevo.IniFile"));
    EXPECT_FALSE(parseBusProgId("dbus:org.example.Books"));
    EXPECT_FALSE(parseBusProgId("dbus:/org/example"));
}

TEST(AutomationTexts, AutomationClassesFollowTheControlsProgIdRulesApart)
{
    ComponentRegistry &r = ComponentRegistry::instance();
    int made = 0;
    r.addAutomation("Rules.Automation", [&made] {
        ++made;
        return new QObject;
    });
    r.addAutomation("Rules.Refusing", [] { return static_cast<QObject *>(nullptr); });
    std::unique_ptr<QObject> o(r.createAutomation("rules.automation.3"));
    EXPECT_TRUE(o);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(r.createAutomation("Rules.Refusing"));
    // The kinds do not answer for each other.
    EXPECT_FALSE(r.resolve("Rules.Automation"));
    EXPECT_FALSE(r.create("Rules.Automation"));
    r.add("Rules.Both", [] { return std::unique_ptr<HostedControl>(); });
    EXPECT_FALSE(r.createAutomation("Rules.Both"));
    EXPECT_TRUE(r.removeAutomation("RULES.AUTOMATION"));
    EXPECT_FALSE(r.removeAutomation("Rules.Automation"));
    EXPECT_FALSE(r.createAutomation("Rules.Automation"));
    EXPECT_EQ(made, 1);
    r.remove("Rules.Both");
    r.removeAutomation("Rules.Refusing");
}

} // namespace
} // namespace tevo
