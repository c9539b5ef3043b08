// The per-file managers of a loaded dictionary: their settings and
// set-up, lazy registration of the relations, opening through a relation
// manager (each file of the web once, cycles included), the one restrict
// relation, creation of a missing file under its default name, SYSDATA's
// priming, and the chart-of-accounts import named by GLImportFilename.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "storage/record_file.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

using Managers = DictionarySession;

// Labels of the files open on the calling thread. A set leaves the table's order out of the
// comparison, and it says nothing of how often a file was opened, which is why the tests below
// follow it with a single Close.
std::set<std::string> openFiles()
{
    std::set<std::string> open;
    for (const FileEntry &e : dictionaryFiles())
        if (accessOf(e.id)->IsOpen())
            open.insert(e.label());
    return open;
}

TEST_F(Managers, EachFileHasItsPairSetUpOnFirstUse)
{
    EXPECT_EQ(Access::Trans.get(), accessOf(FileId::Trans));
    EXPECT_EQ(Relate::SubTypes->Me, Access::SubTypes.get());
    // This pass has to finish before the next loop calls UseFile. It shows that loading the
    // dictionary, and asking Access and Relate for managers as above, sets nothing up.
    for (const FileEntry &e : dictionaryFiles())
        EXPECT_FALSE(accessOf(e.id)->Initialized) << e.label();
    for (const FileEntry &e : dictionaryFiles()) {
        SCOPED_TRACE(e.label());
        DictionaryAccess *a = accessOf(e.id);
        DictionaryRelate *r = relateOf(e.id);
        ASSERT_TRUE(a && r);
        EXPECT_EQ(a->FileNameValue, e.label());
        EXPECT_EQ(a->Buffer(), e.buffer());
        EXPECT_EQ(a->Errors, &tevobase::AppErrors);
        EXPECT_FALSE(a->LazyOpen);
        EXPECT_EQ(r->Me, a);
        EXPECT_TRUE(r->UseLogout);

        // What is checked above holds before set-up. Create, LockRecover and the key descriptions
        // are looked at only once this call has run it.
        ASSERT_EQ(a->UseFile(FileManager::kUseSetUp), Level::Benign);
        EXPECT_TRUE(a->Initialized);
        EXPECT_TRUE(a->Create);
        EXPECT_EQ(a->LockRecover, 10);
        for (std::size_t k = 0; k < e.decl.keys.size(); ++k)
            EXPECT_EQ(a->KeyDescription(int(k)), e.decl.keys[k].shownName());

        // Registered once, whatever asks.
        EXPECT_EQ(std::size_t(r->RelationCount()), registrationsOf(e.id).size());
        // The repeated call is the check: a relation manager that registered again on each count
        // would give 12 for Trans here instead of its 6.
        EXPECT_EQ(std::size_t(r->RelationCount()), registrationsOf(e.id).size());
    }
    // The manager's buffer is the thread's own record, so a field written through SDT is what the
    // manager stores, with no copy between them.
    EXPECT_EQ(Access::SYSDATA->Buffer(), reinterpret_cast<std::uint8_t *>(&*SDT));
    EXPECT_EQ(Access::Trans->KeyDescription(TRN->ByPaid.index), "By Amount Paid, Customer (Vendor)");
}

TEST_F(Managers, FiltersKnowTheFieldsAndMemos)
{
    // Each file taken here must declare a memo, since memos.at(0) is asked of it.
    for (FileId f : {FileId::CUSTOMER, FileId::Jobs, FileId::TransDtl}) {
        const FileEntry &e = dictionaryFile(f);
        Bindings names;
        accessOf(f)->BindFields(names);
        EXPECT_NE(names.find(e.decl.memos.at(0).name), nullptr) << e.label();
        EXPECT_NE(names.find(e.decl.layout.field(0).label), nullptr) << e.label();
    }
    Bindings names;
    Access::TransDtl->BindFields(names);
    // Stored after BindFields, so reading 41 through the binding shows that it refers to the live
    // buffer and not to the value at binding time. The mixed case of the name looked up shows that
    // case is ignored.
    TDT->INVOICESYSID = 41;
    const Binding *b = names.find("tdt:InvoiceSysId");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->field.get().number(), 41);
}

TEST_F(Managers, OpeningTransOpensItsRelatedFilesOnce)
{
    // Relations are followed from either side: Trans owns those to TransDtl, Jobs, CUSTOMER, Dept
    // and NOMCOA, Bank owns the one to Trans, and Jobs and NOMCOA bring in the rest. Types and
    // SubTypes relate only to each other, so they stay closed. A new relation touching any of
    // these files may enlarge the set.
    const std::set<std::string> web = {"Trans", "Bank",    "TransDtl", "Jobs",     "CUSTOMER",
                                       "Dept",  "NOMCOA",  "JobType",  "SlPerson", "ARNomTrn",
                                       "GLAnal", "GLGroup", "NOMTRAN"};
    ASSERT_EQ(Relate::Trans->Open(), Level::Benign);
    EXPECT_EQ(openFiles(), web);
    // One close undoes it: every file was opened once.
    ASSERT_EQ(Relate::Trans->Close(), Level::Benign);
    EXPECT_TRUE(openFiles().empty());

    // From the other side of a cycle (CUSTOMER and Trans relate both ways).
    ASSERT_EQ(Relate::CUSTOMER->Open(), Level::Benign);
    EXPECT_EQ(openFiles(), web);
    ASSERT_EQ(Relate::CUSTOMER->Close(), Level::Benign);
    EXPECT_TRUE(openFiles().empty());
}

// Two banks, a document paid through bank 1 and one line of that document. Bank 2 starts with
// nothing referring to it.
struct BankAndDocuments : Managers {
    void SetUp() override
    {
        Managers::SetUp();
        // Opening through the relation manager opens the whole web, so the inserts into Trans and
        // TransDtl below need no Open of their own.
        ASSERT_EQ(Relate::Bank->Open(), Level::Benign);
        for (std::uint8_t code : {1, 2}) {
            Access::Bank->ClearBuffer();
            BNK->CODE = code;
            BNK->DESCRIPTION = code == 1 ? "Current" : "Deposit";
            ASSERT_EQ(Access::Bank->Insert(), Level::Benign);
        }
        Access::Trans->ClearBuffer();
        TRN->SYSID = 7;
        TRN->INVOICENUMBER = 1001;
        TRN->SOURCE = "P";
        TRN->INVOICEORCASH = "C";
        TRN->TYPE = "P";
        TRN->BANKACCOUNT = 1;
        ASSERT_EQ(Access::Trans->Insert(), Level::Benign);
        Access::TransDtl->ClearBuffer();
        TDT->SYSID = 70;
        // The line belongs to document 7 by this value alone; relation 12 links it to the SYSID
        // set above.
        TDT->INVOICESYSID = 7;
        ASSERT_EQ(Access::TransDtl->Insert(), Level::Benign);
    }
    // Leaves the bank found in the thread's buffer, which is the record the relation manager's
    // Delete then works on. The buffer is cleared first so that only the key value steers the
    // fetch.
    int fetchBank(std::uint8_t code)
    {
        Access::Bank->ClearBuffer();
        BNK->CODE = code;
        return Access::Bank->Fetch(BNK->CodeKey.index);
    }
    int fetchDocument()
    {
        Access::Trans->ClearBuffer();
        TRN->SYSID = 7;
        return Access::Trans->Fetch(TRN->SysIdKey.index);
    }
};

TEST_F(BankAndDocuments, ABankInUseCannotBeDeleted)
{
    ASSERT_EQ(fetchBank(1), Level::Benign);
    // The box opens inside Delete, so its answer has to be scripted before the call.
    script->expectMessage("", button::Ok, "Referential Integrity Delete Error");
    EXPECT_EQ(Relate::Bank->Delete(), Level::Notify);
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].message.text,
              "This record is referenced from the file Trans. This record cannot be deleted while these "
              "references exist.");
    EXPECT_EQ(Access::Bank->Records(), 2);
    // The document is read again to show that the refusal left its bank number alone. This fetch
    // also makes it the current record for the Update below.
    ASSERT_EQ(fetchDocument(), Level::Benign);
    EXPECT_EQ(TRN->BANKACCOUNT, 1);

    // Once the document names another bank, the first one goes.
    TRN->BANKACCOUNT = 2;
    ASSERT_EQ(Relate::Trans->Update(), Level::Benign);
    ASSERT_EQ(fetchBank(1), Level::Benign);
    EXPECT_EQ(Relate::Bank->Delete(), Level::Benign);
    EXPECT_EQ(Access::Bank->Records(), 1);
    // Still the one message from the refused attempt: the second Delete went through without a
    // box.
    EXPECT_EQ(script->shown().size(), 1u);
}

TEST_F(BankAndDocuments, DeletingADocumentLeavesItsLines)
{
    ASSERT_EQ(fetchDocument(), Level::Benign);
    EXPECT_EQ(Relate::Trans->Delete(), Level::Benign);
    EXPECT_EQ(Access::Trans->Records(), 0);
    EXPECT_EQ(Access::TransDtl->Records(), 1);
}

TEST_F(Managers, AMissingFileIsCreatedUnderItsDefaultName)
{
    ASSERT_EQ(Access::Dept->Open(), Level::Benign);
    EXPECT_EQ(Access::Dept->Driver()->name(), "DEPT");
    EXPECT_EQ(Access::Dept->Records(), 0);
    Access::Dept->Close();
    // A record file opened directly and forbidden to create can succeed only if the manager's Open
    // above really made the file under this name.
    RecordFile existing(*ds, dictionaryFile(FileId::Dept).decl);
    existing.createWhenMissing(false);
    Status s = existing.open(OpenMode::Shared, "DEPT");
    EXPECT_TRUE(s.ok()) << s.text;
}

TEST_F(Managers, OnlySysdataPrimesItsDocumentLayouts)
{
    ASSERT_EQ(Access::SYSDATA->Open(), Level::Benign);
    ASSERT_EQ(Access::SYSDATA->PrimeRecord(), Level::Benign);
    EXPECT_EQ(SDT->SYSID, 0);
    for (std::uint8_t v : {SDT->CUSTOMERSTATEMENTFORMAT, SDT->INVOICEFORMAT, SDT->SALESORDERFORMAT,
                           SDT->DELIVERYNOTEFORMAT, SDT->QUOTATIONFORMAT, SDT->PURCHASEORDERFORMAT})
        EXPECT_EQ(v, 1);
    ASSERT_EQ(Access::CUSTOMER->Open(), Level::Benign);
    // A 9 is put in first so that the 0 below proves PrimeRecord reset the field. Without it, a
    // call that did nothing would pass as well.
    CUS->INVOICEFORMAT = 9;
    ASSERT_EQ(Access::CUSTOMER->PrimeRecord(), Level::Benign);
    EXPECT_EQ(CUS->INVOICEFORMAT, 0);
    EXPECT_EQ(CUS->PURCHASEORDERFORMAT, 0);
}

struct ImportFile : Managers {
    // Binary mode keeps the line ends as the tests spell them, so both \r\n and a bare \n reach
    // the reader.
    void write(const std::string &name, const std::string &text)
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // Reads one record and shows it as description/account/department, for example
    // "Sales/4000/ADM". The end of the file and a bad line both give "(none)", so a test that must
    // tell them apart calls Next itself or scripts a message.
    std::string nextAccount()
    {
        if (Access::ImpCoa->Next() != Level::Benign)
            return "(none)";
        return IGL->DESCRIPTION.str() + "/" + std::to_string(IGL->ACCOUNTNUMBER) + "/" + IGL->DEPARTMENT.str();
    }
};

TEST_F(ImportFile, OpensUnderTheNameTheGlobalHoldsAtEachOpen)
{
    write("first.csv", "Sales,4,4000,ADM,INC,1,P&L\r\n");
    write("second.csv", "\"Bank, current\",1,1200,ADM,AST,2,BS\n");
    GLImportFilename = path("first.csv");
    ASSERT_EQ(Access::ImpCoa->Open(), Level::Benign);
    EXPECT_EQ(nextAccount(), "Sales/4000/ADM");
    EXPECT_EQ(Access::ImpCoa->Next(), Level::Notify);   // the end, told to nobody
    Access::ImpCoa->Close();

    GLImportFilename = path("second.csv");
    ASSERT_EQ(Access::ImpCoa->Open(), Level::Benign);
    // The comma inside the quotes stays part of the description; split there, the account number
    // would come from the wrong column.
    EXPECT_EQ(nextAccount(), "Bank, current/1200/ADM");
    Access::ImpCoa->Close();
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(ImportFile, AMissingImportFileIsMadeEmpty)
{
    GLImportFilename = path("none yet.csv");
    ASSERT_EQ(Access::ImpCoa->Open(), Level::Benign);
    // A file just made has no lines, so the first Next is already at the end.
    EXPECT_EQ(Access::ImpCoa->Next(), Level::Notify);
    Access::ImpCoa->Close();
    EXPECT_TRUE(std::filesystem::exists(path("none yet.csv")));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(ImportFile, AMalformedLineIsReportedWithItsNumber)
{
    // Only the second line is bad: its account column holds words where a number belongs.
    write("chart.csv", "Sales,4,4000,ADM,INC,1,P&L\nRent,5,five thousand,ADM,EXP,1,P&L\nWages,5,5100,ADM,EXP,1,P&L\n");
    GLImportFilename = path("chart.csv");
    ASSERT_EQ(Access::ImpCoa->Open(), Level::Benign);
    EXPECT_EQ(nextAccount(), "Sales/4000/ADM");
    script->expectMessage("line 2", button::Ok, "File Read Error");
    EXPECT_EQ(nextAccount(), "(none)");
    EXPECT_EQ(IGL->DESCRIPTION, "Sales");   // the bad line changed nothing
    EXPECT_EQ(nextAccount(), "Wages/5100/ADM");
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_NE(script->shown()[0].message.text.find(path("chart.csv")), std::string::npos)
        << script->shown()[0].message.text;
    Access::ImpCoa->Close();
}

} // namespace
} // namespace tevo::testing
