// The automation host's bridge to the session bus, against a books object
// this program exports on a private bus it starts: methods and properties
// by name, object paths as handles, D-Bus errors as failed calls.
//
// The bus is started before the application object, so that nothing of Qt
// connects to another session bus first. ./test.sh installs dbus-daemon,
// so a bus that cannot be started fails the tests, saying why.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "runtime/hosted/automation_path.h"
#include "runtime/qt/qt_automation_host.h"
#include "runtime/threads/scheduler.h"
#include "support/automation/bus_books.h"
#include "support/needed_service.h"

namespace tevo {
namespace {

using namespace tevo::testing;

// One private session bus and one QCoreApplication serve the whole program, while each test gets
// its own BooksService at that bus's address. The tests join the service, path and interface
// constants into a ProgID, open an AutomationHost on it, wait for it, and take object(0) as the
// root handle for get, set and call. If no bus runs, the fixture reports the reason and leaves
// SetUp before it touches the bus pointer.
class BusEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (PrivateSessionBus::daemonInstalled())
            bus = std::make_unique<PrivateSessionBus>();
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the application object goes while the bus still runs.
        app_.reset();
        bus.reset();
    }
    std::unique_ptr<PrivateSessionBus> bus;

    // Why no bus runs; empty when it does.
    std::string busStartFailure() const
    {
        if (!bus)
            return "dbus-daemon is not installed, so no private session bus can be started: "
                   "install the dbus-daemon package (./test.sh does)";
        return bus->ok() ? std::string() : "the private session bus did not start: " + bus->why();
    }

private:
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these
    // members must outlive app_. Declared before it, they are destroyed after it.
    int argc_ = 1;
    char name_[10] = "tevo_test";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// googletest owns the environment and deletes it, so this pointer is only for reading. Registering
// during static initialization puts it in place before the tests run.
BusEnvironment *const busEnvironment =
    static_cast<BusEnvironment *>(::testing::AddGlobalTestEnvironment(new BusEnvironment));

struct AutomationBus : ::testing::Test {
    std::unique_ptr<BooksService> books;
    void SetUp() override
    {
        // With no daemon installed bus is null, so returning here keeps the next lines from
        // dereferencing it.
        if (!test::needService(test::startFailed(busEnvironment->busStartFailure())))
            return;
        books = std::make_unique<BooksService>(busEnvironment->bus->address());
        ASSERT_TRUE(books->ok()) << books->why();
    }
    static std::string progId(const char *interface = kBooksInterface)
    {
        return std::string("dbus:") + kBooksService + kBooksPath + (*interface ? "#" : "") + interface;
    }
};

TEST_F(AutomationBus, MethodsAndPropertiesByName)
{
    for (const std::string &id : {progId(), progId("")}) {
        SCOPED_TRACE(id);
        AutomationHost host({id}, false);
        ASSERT_TRUE(host.waitReady(kWaitForever));
        ASSERT_TRUE(host.ready());
        const long o = host.object(0);
        EXPECT_EQ(host.get(o, "Title"), "Ledger");
        EXPECT_TRUE(host.set(o, "Pages", "30"));
        EXPECT_EQ(host.get(o, "Pages"), "30");
        EXPECT_FALSE(host.set(o, "Pages", "thirty"));
        EXPECT_EQ(host.get(o, "Add(2, 3)"), "5");
        // A quoted number is converted to the parameter's type, so this adds 2 and 3 as the line
        // before does.
        EXPECT_EQ(host.get(o, "Add(\"2\", 3)"), "5");
        EXPECT_EQ(host.get(o, "Echo(\"a \"\"b\"\"\")"), "a \"b\"");
        EXPECT_TRUE(host.call(o, "Echo(\"x\")"));
        // Leaves Pages at something other than 30, so the second ProgID's pass proves its own
        // write and not the first one's.
        EXPECT_TRUE(host.set(o, "Pages", "12"));
    }
}

TEST_F(AutomationBus, ObjectPathsBecomeHandlesOnTheSameService)
{
    AutomationHost host({progId()}, false);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    const long o = host.object(0);
    const std::string chapter = host.get(o, "Chapter(4)");
    ASSERT_TRUE(automationHandleOf(chapter)) << chapter;
    // The second read answers the same handle but adds a reference, which is why two releases are
    // needed before the handle is unknown.
    EXPECT_EQ(host.get(o, "Chapter(4)"), chapter);
    EXPECT_EQ(host.get(o, chapter + ".Heading"), "Chapter 4");
    EXPECT_EQ(host.get(o, chapter + ".Number()"), "4");
    EXPECT_EQ(host.get(o, "Chapter(5).Heading"), "Chapter 5");
    EXPECT_TRUE(host.release(chapter));
    EXPECT_TRUE(host.release(chapter));
    EXPECT_EQ(host.get(o, chapter + ".Heading"), automation::kNoObject);
}

TEST_F(AutomationBus, ADBusErrorIsAFailedCall)
{
    AutomationHost host({progId()}, false);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    const long o = host.object(0);
    EXPECT_EQ(host.get(o, "Refuse()"), automation::kReadFailed);
    EXPECT_FALSE(host.call(o, "Refuse()"));
    EXPECT_EQ(host.get(o, "NoSuchProperty"), automation::kReadFailed);
    EXPECT_FALSE(host.call(o, "NoSuchMethod()"));
    EXPECT_FALSE(host.set(o, "NoSuchProperty", "1"));
}

TEST_F(AutomationBus, AServiceNotOnTheBusIsNotMade)
{
    AutomationHost host({"dbus:org.tevo.Nobody/org/tevo/Nobody"}, false);
    // The host's thread ends when its object cannot be made, so the test waits for the end and not
    // for readiness.
    ASSERT_TRUE(host.waitEnded(kWaitForever));
    EXPECT_TRUE(host.failed());
}

} // namespace
} // namespace tevo
