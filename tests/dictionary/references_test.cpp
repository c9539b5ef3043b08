// A record's references found through the referring file's key or through
// the whole file: the delete refused naming the file, or let through when
// nothing refers to it, the referring file's buffer as it was either way.
#include "dictionary/references.h"
#include "runtime/dialogs/message_box.h"
#include "session_fixture.h"

namespace tevo::testing {
namespace {

constexpr ReferenceLink kLines[] = {{"COA:ACCOUNTNUMBER", "NTN:ACCOUNTNUMBER"}, {"COA:DEPARTMENT", "NTN:DEPARTMENT"}};
constexpr ReferenceLink kBanks[] = {{"COA:ACCOUNTNUMBER", "BNK:GLACCOUNT"}, {"COA:DEPARTMENT", "BNK:DEPARTMENT"}};
const Reference kAccountUse[] = {{FileId::NOMTRAN, NOMTRANRecord::AccountDateKey.index, kLines},
                                 {FileId::Bank, Reference::kFileOrder, kBanks}};

using References = DictionarySession;

TEST_F(References, ARecordInUseIsFoundThroughTheKeyOrTheFile)
{
    OpenedFile lines(Access::NOMTRAN), banks(Access::Bank), chart(Access::NOMCOA);
    NTN->SYSID = 1;
    NTN->ACCOUNTNUMBER = 4000;
    NTN->DEPARTMENT = "001";
    ASSERT_EQ(lines->Insert(), Level::Benign);
    BNK->CODE = 1;
    BNK->GLACCOUNT = 1200;
    BNK->DEPARTMENT = "O'B";
    ASSERT_EQ(banks->Insert(), Level::Benign);
    NTN->DESCRIPTION = "the caller's";
    BNK->DESCRIPTION = "the caller's";

    struct Case {
        std::int32_t account;
        const char *department;
        const char *referredFrom;   // nullptr: in use nowhere
    };
    for (const Case &c : {Case{4000, "001", "NOMTRAN"}, Case{4000, "002", nullptr}, Case{1200, "O'B", "Bank"},
                          Case{1200, "", nullptr}, Case{1200, "o'b", nullptr}}) {
        SCOPED_TRACE(std::to_string(c.account) + "/" + c.department);
        COA->ACCOUNTNUMBER = c.account;
        COA->DEPARTMENT = c.department;
        if (c.referredFrom)
            script->expectMessage(std::string("referenced from the file ") + c.referredFrom, button::Ok,
                                  "Referential Integrity Delete Error");
        EXPECT_EQ(refuseIfReferenced(*chart, kAccountUse), c.referredFrom != nullptr);
        EXPECT_EQ(NTN->DESCRIPTION.str(), "the caller's");
        EXPECT_EQ(BNK->DESCRIPTION.str(), "the caller's");
    }
}

} // namespace
} // namespace tevo::testing
