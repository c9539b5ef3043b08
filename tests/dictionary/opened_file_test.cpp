// Files opened for a scope through the thread's access managers (counted
// opens; a thread without managers is told so), and a Try operation's
// failure reported afterwards as the operation itself reports it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/dialogs/message_box.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

using OpenedFiles = DictionarySession;

TEST_F(OpenedFiles, AScopeClosesOnlyWhatItOpened)
{
    {
        OpenedFile terms(Access::TERMS);
        ASSERT_TRUE(terms.ok());
        EXPECT_EQ(&*terms, Access::TERMS.get());
        EXPECT_TRUE(Access::TERMS->IsOpen());
    }
    EXPECT_FALSE(Access::TERMS->IsOpen());

    ASSERT_EQ(Access::Users->Open(), Level::Benign);   // the caller keeps it open
    {
        OpenedFile users(FileId::Users);
        EXPECT_TRUE(users.ok());
    }
    EXPECT_TRUE(Access::Users->IsOpen());
    Access::Users->Close();
    EXPECT_TRUE(nobodyHasOpen(FileId::Users));
}

TEST_F(OpenedFiles, AThreadWithoutManagersIsToldWhichFile)
{
    DictionaryKill();
    try {
        OpenedFile terms(Access::TERMS);
        ADD_FAILURE() << "opened without managers";
    } catch (const std::logic_error &e) {
        EXPECT_NE(std::string(e.what()).find("TERMS"), std::string::npos) << e.what();
    }
    EXPECT_THROW(OpenedFile(FileId::Bank), std::logic_error);
    DictionaryInit();
}

TEST_F(OpenedFiles, ATryFailureIsReportedAsTheOperationReportsIt)
{
    OpenedFile terms(Access::TERMS);
    ASSERT_TRUE(terms.ok());
    TER->CODE = 7;
    TER->DESCRIPTION = "Net 7";
    ASSERT_EQ(terms->Insert(), Level::Benign);
    ASSERT_NE(terms->TryInsert(), Level::Benign);   // the same code again: nothing shown
    const LastError why = lastError();
    ASSERT_EQ(why.code, ErrorCode::DuplicateKey);
    EXPECT_TRUE(script->shown().empty());

    // The failure names its key; the message is the duplicate key's.
    script->expect(BoxMatch(DialogKind::Message, "Key: TER:CodeKey", "Duplicate Key Error"), pressed(button::Ok));
    EXPECT_EQ(terms->ReportFailure(ErrorId::InsertFailed, -1, why), Level::Notify);
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_NE(script->shown()[0].message.text.find("TERMS"), std::string::npos) << script->shown()[0].message.text;
}

} // namespace
} // namespace tevo::testing
