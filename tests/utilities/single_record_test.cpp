// The one record of a settings file: an empty data set gets it when the
// form creates it and not otherwise, a saved edit reaches the buffer and
// the file, and a failed save leaves the shared buffer as it was.
#include "data_fixture.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/packed.h"
#include "utilities/single_record.h"

namespace tevo::testing {
namespace {

struct SingleRecord : DataFixture {
    void SetUp() override
    {
        DataFixture::SetUp();
        *SDT = SYSDATARecord{};
    }
    void TearDown() override
    {
        *SDT = SYSDATARecord{};
        DataFixture::TearDown();
    }
};

TEST_F(SingleRecord, AnEmptyDataSetGetsItsSettingsRecordWhenTheFormCreatesIt)
{
    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, false), Level::Notify);
    EXPECT_TRUE(stored<SYSDATARecord>(FileId::SYSDATA).empty());
    ASSERT_EQ(loadSingleRecord(*f, true), Level::Benign);
    const auto all = stored<SYSDATARecord>(FileId::SYSDATA);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(sameRecord(all[0], SYSDATARecord{}));   // every module flag 0
    ASSERT_EQ(loadSingleRecord(*f, true), Level::Benign);   // once only
    EXPECT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).size(), 1u);
}

TEST_F(SingleRecord, ASavedEditReachesTheSharedBufferAndTheFile)
{
    SYSDATARecord first;
    first.CURRENTAPPERIOD = 3;
    store(FileId::SYSDATA, first);
    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, true), Level::Benign);
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 3);

    SYSDATARecord edit = *SDT;
    edit.CURRENTAPPERIOD = 4;
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 3);   // nobody sees the edit before it is saved
    ASSERT_EQ(saveSingleRecord(*f, edit), Level::Benign);
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 4);
    EXPECT_EQ(byValue(stored<SYSDATARecord>(FileId::SYSDATA).at(0).CURRENTAPPERIOD), 4);
}

TEST_F(SingleRecord, AFailedSaveIsReportedAndLeavesTheSharedBufferAsItWas)
{
    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, false), Level::Notify);   // nothing read: nothing to write over
    SDT->CURRENTGLPERIOD = 2;
    SYSDATARecord edit = *SDT;
    edit.CURRENTGLPERIOD = 9;
    script->expect(BoxMatch(DialogKind::Message, "SYSDATA"), pressed(button::Ok));
    EXPECT_NE(saveSingleRecord(*f, edit), Level::Benign);
    EXPECT_EQ(byValue(SDT->CURRENTGLPERIOD), 2);
    EXPECT_TRUE(stored<SYSDATARecord>(FileId::SYSDATA).empty());
}

} // namespace
} // namespace tevo::testing
