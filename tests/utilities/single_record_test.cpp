// The one record of a settings file: an empty data set gets it when the
// form creates it and not otherwise, a saved edit reaches the buffer and
// the file, and a failed save leaves the shared buffer as it was. A form
// that writes chosen fields writes them over the record as stored then,
// keeping what was stored meanwhile, and a record held by another program
// past the time-out is told and written not at all.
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
    // Every module flag 0; the layouts and the aging periods a report
    // needs from its first day.
    EXPECT_TRUE(sameRecord(all[0], freshSettingsRecord()));
    EXPECT_TRUE(sameRecord(*SDT, freshSettingsRecord()));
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

constexpr std::string_view kPromptFields[] = {"SDT:VENDORFIELD1", "SDT:VENDORPICTURE1"};

TEST_F(SingleRecord, ChosenFieldsAreWrittenOverTheRecordAsStoredThen)
{
    SYSDATARecord first;
    first.CURRENTAPPERIOD = 3;
    first.VENDORFIELD2 = "Kept";
    store(FileId::SYSDATA, first);
    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, false), Level::Benign);
    SYSDATARecord edit = *SDT;   // a form's copy, taken before the change below
    edit.VENDORFIELD1 = "Region";
    edit.VENDORPICTURE1 = "@n3";
    edit.VENDORFIELD2 = "Not chosen";
    edit.CURRENTAPPERIOD = 1;

    const SYSDATARecord stale = *SDT;   // meanwhile another window moves the period on
    SDT->CURRENTAPPERIOD = 7;
    ASSERT_EQ(f->Update(), Level::Benign);
    *SDT = stale;

    ASSERT_EQ(saveSingleRecordFields(*f, &edit, kPromptFields, 1), Level::Benign);
    for (const SYSDATARecord &r : {stored<SYSDATARecord>(FileId::SYSDATA).at(0), *SDT}) {
        EXPECT_EQ(byValue(r.CURRENTAPPERIOD), 7);
        EXPECT_EQ(r.VENDORFIELD1.str(), "Region");
        EXPECT_EQ(r.VENDORPICTURE1.str(), "@n3");
        EXPECT_EQ(r.VENDORFIELD2.str(), "Kept");
    }
    const std::string_view unknown[] = {"SDT:NOSUCHFIELD"};
    EXPECT_THROW(saveSingleRecordFields(*f, &edit, unknown, 1), std::logic_error);
}

TEST_F(SingleRecord, ARecordHeldByAnotherProgramIsToldAndNothingIsWritten)
{
    SYSDATARecord first;
    first.VENDORFIELD1 = "Area";
    store(FileId::SYSDATA, first);
    SettingsHeldElsewhere other(*this);

    OpenedFile f(Access::SYSDATA);
    ASSERT_EQ(loadSingleRecord(*f, false), Level::Benign);
    SYSDATARecord edit = *SDT;
    edit.VENDORFIELD1 = "Region";
    script->expectMessage("in use", button::Ok);
    EXPECT_NE(saveSingleRecordFields(*f, &edit, kPromptFields, 1), Level::Benign);
    EXPECT_EQ(SDT->VENDORFIELD1.str(), "Area");

    EXPECT_EQ(other.letGo(), 0);
    EXPECT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).at(0).VENDORFIELD1.str(), "Area");
    ASSERT_EQ(saveSingleRecordFields(*f, &edit, kPromptFields, 1), Level::Benign);   // let go: written
    EXPECT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).at(0).VENDORFIELD1.str(), "Region");
}

} // namespace
} // namespace tevo::testing
