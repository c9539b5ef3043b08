// The file table: every declaration is one the file layer accepts; the keys
// carry the attributes the files are known by (case, uniqueness, primary,
// descending components, auto-numbering, descriptions); memos, scope,
// drivers and the names files are opened under.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"

namespace tevo {
namespace {

// Gathers over the whole table, into a set, so the order of files and keys doesn't matter to the
// comparisons below. The test is a plain function pointer, so a lambda passed here can't capture.
std::set<std::string> keyNamesWhere(bool (*test)(const KeyDecl &))
{
    std::set<std::string> out;
    for (const FileEntry &f : dictionaryFiles())
        for (const KeyDecl &k : f.decl.keys)
            if (test(k))
                out.insert(k.name);
    return out;
}

TEST(FileTable, EveryDeclarationIsAcceptedByTheFileLayer)
{
    for (const FileEntry &f : dictionaryFiles()) {
        Status s = checkDeclaration(f.decl);
        // Expected rather than asserted, so one run names every declaration that is refused, not
        // just the first.
        EXPECT_TRUE(s.ok()) << f.label() << ": " << s.text;
    }
}

TEST(FileTable, FilesSitAtTheirIdsAndAreFoundByLabelIgnoringCase)
{
    // The ids must run from 0 in table order: moving an entry in the table without moving its id
    // in the enum fails here.
    for (std::size_t i = 0; i < dictionaryFiles().size(); ++i)
        EXPECT_EQ(dictionaryFiles()[i].id, FileId(i));
    // Pointers are compared, so the search has to answer the table's own entry and not an equal
    // copy.
    EXPECT_EQ(findDictionaryFile("transdtl"), &dictionaryFile(FileId::TransDtl));
    EXPECT_EQ(findDictionaryFile("TransDetail"), nullptr);
    // A key id leads to its declaration by place: this one is the fourth key of Trans, so putting
    // a key before it in the declaration changes the index expected here.
    EXPECT_EQ(&dictionaryKey(TRN->CustomerOutstandingKey),
              &dictionaryFile(FileId::Trans).decl.keys[3]);
    EXPECT_EQ(dictionaryKey(TDT->SysIdkey).name, "TDT:SysIdkey");
}

TEST(FileTable, KeyAttributes)
{
    // Keys are counted one by one, but primary keys by file: the set holds labels, so a second
    // primary key in one file would not raise its size. Adding a key or a file to the dictionary
    // means changing the totals below.
    std::size_t total = 0;
    std::set<std::string> withPrimary;
    for (const FileEntry &f : dictionaryFiles()) {
        total += f.decl.keys.size();
        for (const KeyDecl &k : f.decl.keys) {
            // Searching backwards from position 0 can match only at the start, so 0 means that the
            // name begins with the prefix and its colon, as "TAX:CodeKey" does with "TAX:".
            EXPECT_EQ(k.name.rfind(f.prefix() + ":", 0), 0u) << k.name;
            if (k.primary) {
                EXPECT_TRUE(k.unique) << k.name;
                withPrimary.insert(f.label());
            }
        }
    }
    EXPECT_EQ(total, 100u);
    EXPECT_EQ(withPrimary.size(), 28u);
    EXPECT_FALSE(withPrimary.count("Bank") || withPrimary.count("SALLOC") || withPrimary.count("ImpCoa"));

    // The exceptions are listed: any key not named here must ignore case, so a new key declared
    // without noCase fails until it is added.
    EXPECT_EQ(keyNamesWhere([](const KeyDecl &k) { return !k.noCase; }),
              (std::set<std::string>{"CUS:AreaTurnoverKey", "CUS:SalesPersonTurnoverKey",
                                     "CUS:TypeTurnoverKey", "TRN:ByPaid", "TRN:PostingKey",
                                     "TAX:CodeKey"}));
    // These are the keys that kNumbered in autonumber_test.cpp exercises; another auto-numbered
    // key needs an entry there too to be tried with threads and processes.
    EXPECT_EQ(keyNamesWhere([](const KeyDecl &k) { return k.autoNumber; }),
              (std::set<std::string>{"TAX:SysIdKey", "T2P:ByTagId", "CUS:SysIdKey"}));
    // Descending components: only the year-to-date sales, last, in the turnover keys.
    for (const FileEntry &f : dictionaryFiles())
        for (const KeyDecl &k : f.decl.keys)
            for (std::size_t i = 0; i < k.parts.size(); ++i)
                if (k.parts[i].descending) {
                    EXPECT_EQ(k.parts[i].field, "CUS:YTDSALES") << k.name;
                    // A descending part must close its key: in the three-part type turnover key it
                    // stands at index 2, and 2 + 1 is the size.
                    EXPECT_EQ(i + 1, k.parts.size()) << k.name;
                }
    const KeyDecl &turnover = dictionaryKey(CUS->TypeTurnoverKey);
    // Asserted, because the next line reads the third part and would run past the end of a shorter
    // key.
    ASSERT_EQ(turnover.parts.size(), 3u);
    EXPECT_TRUE(turnover.parts[2].descending);
    EXPECT_FALSE(turnover.unique);
}

TEST(FileTable, KeysOfTheFilesThatOrderDocuments)
{
    // What a key must look like. The parts are listed from the most significant down, and since
    // they are compared as a vector, the right fields in another order fail as well.
    struct Case {
        KeyId key;
        bool unique, primary;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {CUS->CodeKey, true, false, {"CUS:CODE"}},
        {CUS->SysIdKey, true, true, {"CUS:SYSID"}},
        {CUS->AreaTurnoverKey, false, false, {"CUS:AREA", "CUS:YTDSALES"}},
        {TRN->CustomerOutstandingKey, false, false,
         {"TRN:SOURCE", "TRN:CUSTOMER", "TRN:PAID", "TRN:DATE", "TRN:INVOICENUMBER"}},
        {TRN->PostingKey, true, false,
         {"TRN:POSTINGNUMBER", "TRN:SOURCE", "TRN:INVOICEORCASH", "TRN:TYPE", "TRN:INVOICENUMBER"}},
        {TDT->InvoiceKey, false, false, {"TDT:INVOICESYSID", "TDT:SYSID"}},
        {COA->AccountNumberKey, true, false, {"COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}},
        {JOB->CustomerKey, true, false, {"JOB:CUSTOMER", "JOB:JOBNUMBER"}},
        {SUB_->CodeKey, true, true, {"SUB:TYPE", "SUB:SUBTYPECODE"}},
        {TXD->CodeKey, true, true, {"TXD:YEAR", "TXD:PERIOD", "TXD:TAXCODE"}},
    };
    for (const Case &c : cases) {
        const KeyDecl &k = dictionaryKey(c.key);
        SCOPED_TRACE(k.name);
        // The id carries a name of its own next to its index; both must lead to the same key, or
        // code that opens by one and reports by the other would disagree.
        EXPECT_EQ(k.name, c.key.name);
        EXPECT_EQ(k.unique, c.unique);
        EXPECT_EQ(k.primary, c.primary);
        std::vector<std::string> parts;
        for (const KeyPart &p : k.parts)
            parts.push_back(p.field);
        EXPECT_EQ(parts, c.parts);
    }
    EXPECT_EQ(dictionaryKey(TRN->ByPaid).shownName(), "By Amount Paid, Customer (Vendor)");
    EXPECT_EQ(dictionaryKey(T2P->BySysId).shownName(), "By SysId from TransFile");
    // Unlike the two before it, this key is shown under its own name instead of a description.
    EXPECT_EQ(dictionaryKey(TRN->SysIdKey).shownName(), "TRN:SysIdKey");
}

TEST(FileTable, MemosScopesDriversAndNames)
{
    // Folds count, name and size into one string: a file with exactly one memo gives "CUS:Comments
    // 2048", any other gives just its number of memos, so a failure shows which it was.
    auto memo = [](FileId id) {
        const auto &m = dictionaryFile(id).decl.memos;
        return m.size() == 1 ? m[0].name + " " + std::to_string(m[0].size) : std::to_string(m.size());
    };
    EXPECT_EQ(memo(FileId::CUSTOMER), "CUS:Comments 2048");
    EXPECT_EQ(memo(FileId::Jobs), "JOB:Comments 2048");
    EXPECT_EQ(memo(FileId::TransDtl), "TDT:Comments 250");

    std::set<std::string> shared, withMemo;
    for (const FileEntry &f : dictionaryFiles()) {
        if (f.scope == FileScope::PerProcess)
            shared.insert(f.label());
        if (!f.decl.memos.empty())
            withMemo.insert(f.label());
        // Compares two truths, so it works both ways: ImpCoa must be comma separated and no other
        // file may be.
        EXPECT_EQ(f.driver == FileDriver::CommaSeparated, f.id == FileId::ImpCoa) << f.label();
    }
    EXPECT_EQ(shared, (std::set<std::string>{"SYSDATA", "SYSNUMB", "Central"}));
    EXPECT_EQ(withMemo, (std::set<std::string>{"CUSTOMER", "Jobs", "TransDtl"}));

    // Names are in capitals and stop at eight characters: the nine letters of TaxDetail end as
    // TAXDETAI, while Dept is short enough to stay whole.
    EXPECT_EQ(dictionaryFile(FileId::TaxDetail).nameAtOpen(), "TAXDETAI");
    EXPECT_EQ(dictionaryFile(FileId::TaxPeriod).nameAtOpen(), "TAXPERIO");
    EXPECT_EQ(dictionaryFile(FileId::Dept).nameAtOpen(), "DEPT");
    EXPECT_EQ(dictionaryFile(FileId::Central).nameAtOpen(), "CENTRAL");
    // Read by position, so a field put in or taken out ahead of it in the TERMS layout breaks this
    // line.
    EXPECT_EQ(dictionaryFile(FileId::TERMS).decl.layout.field(5).picture, "@n-9.4");
}

TEST(FileTable, TheManagerGroupsHoldEveryFileOnce)
{
    // Inserting answers false for an id already seen, in the same group or the other one. With no
    // repeats and kFileCount ids in the end, each file is in exactly one group.
    std::set<FileId> seen;
    for (FileId id : kManagerGroupA)
        EXPECT_TRUE(seen.insert(id).second);
    for (FileId id : kManagerGroupB)
        EXPECT_TRUE(seen.insert(id).second);
    EXPECT_EQ(seen.size(), std::size_t(kFileCount));
    EXPECT_EQ(std::size(kManagerGroupA), 20u);
}

TEST(FileTable, TheImportFileIsNamedByTheGlobalAtEachOpen)
{
    const FileEntry &imp = dictionaryFile(FileId::ImpCoa);
    EXPECT_EQ(imp.nameAtOpen(), "");
    // The same entry is asked again after each change of the global, so a name remembered from an
    // earlier call would fail.
    GLImportFilename = "/tmp/first chart.csv";
    EXPECT_EQ(imp.nameAtOpen(), "/tmp/first chart.csv");
    GLImportFilename = "second.csv";
    EXPECT_EQ(imp.nameAtOpen(), "second.csv");
    // The global belongs to the whole process, so what is left in it here is what later tests
    // find.
    GLImportFilename = "";
}

TEST(FileTable, AFilesGroupIsTheThreadsBufferAsDeclared)
{
    const GroupRef g = groupOf(FileId::Trans);
    // The same address, not equal contents: the group is a view of the buffer, which is why the
    // write through TRN further down can be read back through it.
    EXPECT_EQ(g.record, static_cast<void *>(&*TRN));
    EXPECT_EQ(g.count(), dictionaryFile(FileId::Trans).decl.layout.count());
    EXPECT_EQ(g.label(1), "TRN:SYSID");
    TRN->LASTCHANGED.CHANGEDBY = "ANN";
    const int changed = dictionaryFile(FileId::Trans).decl.layout.find("TRN:LASTCHANGED");
    ASSERT_GT(changed, 0);
    // The layout counts its fields from 0 and the group from 1, hence the + 1. The assertion above
    // stops the test before a failed search could be used as a position.
    const GroupRef stamp = g.nested(changed + 1);
    ASSERT_TRUE(stamp.valid());
    EXPECT_EQ(stamp.label(1), "TRN:CHANGEDBY");
    EXPECT_EQ(stamp.field(1).text(), "ANN");
}

} // namespace
} // namespace tevo
