// The declarations on the file layer: every indexed file is created in an
// empty data set with a table that matches its declaration, and each of its
// keys walks; case-free unique keys, the descending turnover key, the open
// documents first, and vendors numbered by the file since nothing else
// fills their id.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "runtime/values/packed.h"
#include "storage/record_file.h"
#include "support/test_backend.h"

namespace tevo {
namespace {

// Nothing checks that R is the record of the file's declaration; the caller has to name the right
// one. The reference points into the file's own buffer, so the next clearRecord or next changes
// what it shows.
template <class R>
R &recordOf(RecordFile &f)
{
    return *reinterpret_cast<R *>(f.record());
}

// Each test gets a data folder of its own, so ids start from 1 and no record of another test is
// met.
struct DictionaryFiles : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tevo-dictionary-XXXXXX";
        folder = mkdtemp(tmpl);
        if (!test::needService(test::prepareDataFolder(folder)))
            return;
        ds = std::make_unique<DataSet>(folder);
    }
    void TearDown() override
    {
        // Connections are closed while the folder still exists, and only then is it removed.
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }

    // Returns a value, so it can't use ASSERT: after a failed open the test goes on with the file
    // handed back. The file refers to *ds and must not outlive the fixture.
    std::unique_ptr<RecordFile> opened(FileId id)
    {
        auto f = std::make_unique<RecordFile>(*ds, dictionaryFile(id).decl);
        Status s = f->open();
        EXPECT_TRUE(s.ok()) << s.text;
        return f;
    }

    // SYSID is left clear for the file to number. The sales must be a well-formed number, as the
    // parsed result is used unchecked, and a failed assertion leaves only this helper, not the
    // test.
    void addCustomer(RecordFile &f, const char *code, const char *area, const char *ytdSales)
    {
        f.clearRecord();
        auto &c = recordOf<CUSTOMERRecord>(f);
        c.CODE = code;
        c.AREA = area;
        c.CLASS = "V";
        c.YTDSALES = *Decimal::parse(ytdSales);
        Status s = f.add();
        ASSERT_TRUE(s.ok()) << code << ": " << s.text;
    }

    std::vector<std::string> codesBy(RecordFile &f, const KeyId &key)
    {
        std::vector<std::string> codes;
        EXPECT_TRUE(f.setStart(key.index).ok());
        // Any status but ok ends the walk, so a read error shows up as a list that is too short.
        while (f.next().ok())
            codes.push_back(recordOf<CUSTOMERRecord>(f).CODE.str());
        return codes;
    }
};

TEST_F(DictionaryFiles, EveryIndexedFileIsCreatedUnderItsNameAndWalksByEveryKey)
{
    for (const FileEntry &e : dictionaryFiles()) {
        if (e.driver != FileDriver::Indexed)
            continue;
        SCOPED_TRACE(e.label());
        {
            // The block ends this RecordFile before the second one opens the table, so the second
            // look can't lean on the first one's state.
            RecordFile f(*ds, e.decl);
            Status s = f.open();
            ASSERT_TRUE(s.ok()) << s.text;
            EXPECT_EQ(f.name(), e.defaultName);
            // A clear record is enough, even for unique keys, because the table is new and holds
            // nothing to clash with.
            f.clearRecord();
            s = f.add();
            ASSERT_TRUE(s.ok()) << s.text;
        }
        RecordFile again(*ds, e.decl);
        // Without this a missing table would simply be created again, and the open below would
        // prove nothing about the first one.
        again.createWhenMissing(false);
        Status s = again.open();
        ASSERT_TRUE(s.ok()) << s.text;
        for (std::size_t k = 0; k < e.decl.keys.size(); ++k) {
            // With one record in the table, every key has to reach it on the first step.
            ASSERT_TRUE(again.setStart(int(k)).ok()) << e.decl.keys[k].name;
            s = again.next();
            EXPECT_TRUE(s.ok()) << e.decl.keys[k].name << ": " << s.text;
        }
    }
}

TEST_F(DictionaryFiles, CodesIgnoreCaseAndVendorsGetTheirOwnIds)
{
    auto f = opened(FileId::CUSTOMER);
    addCustomer(*f, "AB", "N", "10");
    addCustomer(*f, "CD", "N", "20");
    // Only the code is filled, and it differs from "AB" in case alone, so the refusal can come
    // from no other value; the text must name the key that refused.
    f->clearRecord();
    recordOf<CUSTOMERRecord>(*f).CODE = "ab";
    Status s = f->add();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    EXPECT_NE(s.text.find("CUS:CodeKey"), std::string::npos) << s.text;

    std::vector<std::int32_t> ids;
    ASSERT_TRUE(f->setStart(CUS->SysIdKey.index).ok());
    while (f->next().ok())
        ids.push_back(byValue(recordOf<CUSTOMERRecord>(*f).SYSID));
    // Nobody set these ids, and the refused "ab" left no third record behind.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(DictionaryFiles, TurnoverKeysListAnAreaFromTheHighestSales)
{
    auto f = opened(FileId::CUSTOMER);
    addCustomer(*f, "LOW", "N", "5.50");
    addCustomer(*f, "SOUTH", "S", "900");
    addCustomer(*f, "HIGH", "N", "1200.25");
    addCustomer(*f, "MID", "N", "300");
    addCustomer(*f, "OWED", "N", "-40");
    // Area comes first, so SOUTH with 900 follows even OWED with -40. Within N the sales fall as
    // numbers, 1200.25, 300, 5.50, -40; compared as text, 5.50 would have led.
    EXPECT_EQ(codesBy(*f, CUS->AreaTurnoverKey),
              (std::vector<std::string>{"HIGH", "MID", "LOW", "OWED", "SOUTH"}));
}

TEST_F(DictionaryFiles, OutstandingDocumentsComeBeforeSettledOnes)
{
    auto f = opened(FileId::Trans);
    struct Doc {
        std::int32_t sysid, number, date;
        std::uint8_t paid;
    };
    // Source and customer are the same for all four, so paid and then date decide the order. The
    // numbers must differ: they alone keep the unique TRN:PostingKey from refusing the later
    // documents.
    for (Doc d : {Doc{1, 101, 80010, 1}, Doc{2, 102, 80020, 0}, Doc{3, 103, 80005, 1}, Doc{4, 104, 80030, 0}}) {
        f->clearRecord();
        auto &t = recordOf<TransRecord>(*f);
        t.SYSID = d.sysid;
        t.INVOICENUMBER = d.number;
        t.DATE = d.date;
        t.PAID = d.paid;
        t.SOURCE = "P";
        t.CUSTOMER = "ACME";
        Status s = f->add();
        ASSERT_TRUE(s.ok()) << s.text;
    }
    std::vector<std::int32_t> numbers;
    ASSERT_TRUE(f->setStart(TRN->CustomerOutstandingKey.index).ok());
    while (f->next().ok())
        numbers.push_back(recordOf<TransRecord>(*f).INVOICENUMBER);
    // Unpaid first, by date: 102 (80020), 104 (80030); then the paid 103 (80005) and 101 (80010).
    // 103 has the earliest date of all and still comes third.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{102, 104, 103, 101}));
}

} // namespace
} // namespace tevo
