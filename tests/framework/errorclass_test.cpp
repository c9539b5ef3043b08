// The error manager: the subject substituted into the catalogue's texts,
// captions naming the procedure, questions answered, a fatal message that
// asks the program to close in order, and each logical thread's own
// procedure name and last error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/errorclass.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// An ErrorClass is driven against a scripted presenter, which answers a message at once or holds
// it open until the test does. A test announces the messages it expects, sets names or passes them
// to ThrowFile, and then checks the level returned, the text shown and the last error remembered.
// Two tests run the throwing code on logical threads, because a held message and a YIELD both need
// something else to go on meanwhile.
struct ErrorManager : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>([](const std::string &p) {
        ADD_FAILURE() << p;
    });
    ErrorClass errors;

    void SetUp() override
    {
        installDialogPresenter(script);
        errors.Init();
    }
    void TearDown() override
    {
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }
    // Something must have been shown before, as back() on an empty list is not defined. The
    // request is returned as a copy.
    DialogRequest lastShown() { return script->shown().back(); }
};

TEST_F(ErrorManager, TheSubjectIsSubstitutedWhereverItIsNamed)
{
    errors.SetProcedureName("UpdateBank");
    errors.SetFile("Bank");
    errors.SetKey("By Code");
    errors.SetFailure({ErrorCode::RecordHeld, "Record Is Held: by another user"});
    // A name is replaced even when more letters follow, so "%Filename" gives "Bank" and then
    // "name". A percent sign with no known name behind it stays, which is why "%%Key" keeps its
    // first one and becomes "%By Code".
    const struct {
        const char *text, *want;
    } cases[] = {
        {"%File|%Key|%ErrorText|%Procedure", "Bank|By Code|Record Is Held: by another user|UpdateBank"},
        {"100% of %File", "100% of Bank"},
        {"%Filename %%Key", "Bankname %By Code"},
        {"%file stays", "%file stays"},   // names are exact
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errors.SubsString(c.text), c.want) << c.text;
}

TEST_F(ErrorManager, CaptionsNameTheProcedureWhileOneIsSet)
{
    script->expectMessage("There are no records available to process.", button::Ok, "No Records - PrintVendors");
    script->expectMessage("There are no records available to process.", button::Ok);
    errors.SetProcedureName("PrintVendors");
    EXPECT_EQ(errors.Throw(ErrorId::NoRecords), Level::Notify);
    EXPECT_EQ(lastShown().title, "No Records - PrintVendors");
    // Called without a name it clears the one set, and the caption loses its " - PrintVendors"
    // part.
    errors.SetProcedureName();
    EXPECT_EQ(errors.Throw(ErrorId::NoRecords), Level::Notify);
    EXPECT_EQ(lastShown().title, "No Records");
    EXPECT_EQ(errors.Status().lastId, ErrorId::NoRecords);
}

TEST_F(ErrorManager, AQuestionAnswersBenignForYesAndCancelForNo)
{
    // The text given is only the end of the full message, which is compared whole further down.
    // The order counts: Yes answers the first throw and No the second.
    script->expectMessage("Try Again?", button::Yes, "Auto Increment Error");
    script->expectMessage("Try Again?", button::No, "Auto Increment Error");
    const Status busy{ErrorCode::Busy, "Data Set Busy"};
    EXPECT_EQ(errors.ThrowFile(ErrorId::AutoIncrement, "TaxRates", "TAX:SysIdKey", busy), Level::Benign);
    EXPECT_EQ(lastShown().message.text,
              "Attempts to automatically number this record have failed.\nFile: TaxRates\nKey: TAX:SysIdKey\n"
              "Error: Data Set Busy.\nTry Again?");
    EXPECT_EQ(lastShown().message.buttons, button::YesNo);
    EXPECT_EQ(errors.ThrowFile(ErrorId::AutoIncrement, "TaxRates", "TAX:SysIdKey", busy), Level::Cancel);
}

TEST_F(ErrorManager, AFatalMessageEndsTheProgramInOrderAfterItIsAnswered)
{
    ManualClock clock;
    Scheduler sched{&clock};
    script->hold({DialogKind::Message, "Press OK to end this application"});
    // Stays at -1 until ThrowFile returns, which is how the test knows that the thread is still
    // waiting for the user.
    int result = -1;
    START([&] { result = errors.ThrowFile(ErrorId::NotSetUp, "Trans", {}, {ErrorCode::BadRequest, "no buffer"}); });
    sched.runUntilIdle();
    // Nothing ends while the user has not answered.
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(programEndRequested());
    ASSERT_TRUE(script->answerOpen({DialogKind::Message, "Trans"}, pressed(button::Ok)));
    // Answering the message does not run the thread by itself; the scheduler has to go on before
    // result is set.
    ASSERT_TRUE(sched.runUntil([&] { return result != -1; }));
    EXPECT_EQ(result, Level::Fatal);
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(lastShown().message.text, "Trans cannot be used: no buffer.  Press OK to end this application");
    sched.run();
}

TEST_F(ErrorManager, EachLogicalThreadHasItsOwnProcedureAndLastError)
{
    ManualClock clock;
    Scheduler sched{&clock};
    ThreadLocal<ErrorStatusClass> status;
    // The procedure name and the last error now live in status, one set for each logical thread.
    // With a single shared set, the first thread would return from its YIELD to find PrintChecks
    // as its name, and both captions would carry it.
    errors.Init(status);
    script->expectMessage("Error: (Record Not Found) attempting to read a record of Bank.", button::Ok,
                          "Record Not Found - BrowseBanks");
    script->expectMessage("Error: (Access Denied) attempting to open Trans.", button::Ok,
                          "File Open Error - PrintChecks");
    std::vector<std::string> seen;
    auto procedure = [&](std::string name, ErrorId id, std::string file, Status why) {
        // The arguments are captured by value because the body runs after procedure() has
        // returned; errors and seen are taken by reference, as both threads share them.
        return [&, name, id, file, why] {
            errors.SetProcedureName(name);
            YIELD();   // the other thread names itself meanwhile
            errors.ThrowFile(id, file, {}, why);
            seen.push_back(errors.GetProcedureName() + ":" + std::to_string(int(errors.Status().lastId)));
        };
    };
    START(procedure("BrowseBanks", ErrorId::FetchFailed, "Bank", {ErrorCode::NotFound, "Record Not Found"}));
    START(procedure("PrintChecks", ErrorId::OpenFailed, "Trans", {ErrorCode::AccessDenied, "Access Denied"}));
    ASSERT_TRUE(sched.run());
    // The numbers are the ErrorId values, 4 for FetchFailed and 1 for OpenFailed, so renumbering
    // that enumeration changes what is expected here.
    EXPECT_EQ(seen, (std::vector<std::string>{"BrowseBanks:4", "PrintChecks:1"}));
    // Outside both threads nothing was named.
    EXPECT_EQ(errors.GetProcedureName(), "");
}

} // namespace
} // namespace tevo
