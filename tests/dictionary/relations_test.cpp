// The relation table: the sixteen relations in their order, each link a
// pair of fields of the two files of equal type and width that covers the
// related key's leading components in order; the registrations file by file
// (each relation once by its owner, once by its related file); the one
// restrict relation and its message.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"

namespace tevo {
namespace {

// Finds a field by its label. An unknown label gives a negative index, which is turned into an
// exception naming label and file, so a wrong link fails the test with its cause and never indexes
// the layout.
const FieldDesc &fieldOf(FileId file, const std::string &label)
{
    const RecordLayout &l = dictionaryFile(file).decl.layout;
    int i = l.find(label);
    if (i < 0)
        throw std::runtime_error(label + " is no field of " + dictionaryFile(file).label());
    return l.field(i);
}

TEST(Relations, TheSixteenInOrder)
{
    const std::vector<std::string> want = {
        "SlPerson>Jobs",   "NOMCOA>NOMTRAN", "JobType>Jobs",   "GLGroup>GLAnal",
        "GLGroup>NOMCOA",  "GLAnal>NOMCOA",  "Dept>NOMCOA",    "CUSTOMER>Jobs",
        "Bank>Trans",      "ARNomTrn>NOMCOA", "Types>SubTypes", "Trans>TransDtl",
        "Trans>Jobs",      "Trans>CUSTOMER", "Trans>Dept",     "Trans>NOMCOA"};
    std::vector<std::string> got;
    for (const RelationDecl &r : dictionaryRelations()) {
        // The number is the position counted from 1, checked before the entry is added. Thus
        // Bank>Trans, the ninth, is element 8 of the table.
        EXPECT_EQ(r.number, int(got.size()) + 1);
        got.push_back(dictionaryFile(r.owner).label() + ">" + dictionaryFile(r.related).label());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(&dictionaryRelation(9), &dictionaryRelations()[8]);
}

TEST(Relations, LinksMatchTheRelatedKey)
{
    for (const RelationDecl &r : dictionaryRelations()) {
        SCOPED_TRACE("relation " + std::to_string(r.number));
        ASSERT_EQ(r.key.file, r.related);
        const KeyDecl &key = dictionaryKey(r.key);
        // Links may be fewer than the key's parts but never more. This must be an ASSERT, because
        // the loop below uses the link's index on the parts.
        ASSERT_LE(r.links().size(), key.parts.size());
        for (std::size_t i = 0; i < r.links().size(); ++i) {
            const RelationLink &link = r.links()[i];
            // Link i has to name part i. Two links on a three-part key pass if they name its first
            // two parts in order, but not if they name the first and the third.
            EXPECT_EQ(key.parts[i].field, link.related);
            const FieldDesc &a = fieldOf(r.owner, link.owner);
            const FieldDesc &b = fieldOf(r.related, link.related);
            EXPECT_EQ(a.type, b.type) << link.owner;
            EXPECT_EQ(a.size, b.size) << link.owner;
        }
    }
    EXPECT_EQ(fieldOf(FileId::Bank, dictionaryRelation(9).links()[0].owner).type, FieldType::Byte);
}

TEST(Relations, OnlyBankRestrictsDeletesOfItsDocuments)
{
    for (const RelationDecl &r : dictionaryRelations()) {
        EXPECT_EQ(r.onUpdate, RiMode::None);
        // Number 9 is Bank>Trans, so a bank is the only record whose deletion the relations can
        // refuse.
        EXPECT_EQ(r.onDelete, r.number == 9 ? RiMode::Restrict : RiMode::None);
    }
    // %File stands for the label of the referring file; the message for a bank in use says "the
    // file Trans".
    EXPECT_EQ(kRestrictDeleteTitle, "Referential Integrity Delete Error");
    EXPECT_EQ(kRestrictDeleteText, "This record is referenced from the file %File. This record "
                                   "cannot be deleted while these references exist.");
}

TEST(Relations, RegistrationsFileByFile)
{
    // Writes a file's registrations as O for owner or R for related, followed by the relation's
    // number. Trans starts with R9 because Bank owns that relation.
    auto order = [](FileId f) {
        std::string s;
        for (const RelationRegistration &r : registrationsOf(f))
            s += (s.empty() ? "" : " ") + std::string(r.asOwner ? "O" : "R") + std::to_string(r.relation);
        return s;
    };
    // The order is the table's own and not ascending, so sorting the registrations would break
    // this check.
    EXPECT_EQ(order(FileId::NOMCOA), "R7 R10 R16 R6 R5 O2");
    EXPECT_EQ(order(FileId::Jobs), "R3 R1 R8 R13");
    EXPECT_EQ(order(FileId::Trans), "R9 O12 O13 O14 O15 O16");
    EXPECT_EQ(order(FileId::GLAnal), "R4 O6");
    EXPECT_EQ(order(FileId::Dept), "O7 R15");
    EXPECT_EQ(order(FileId::CUSTOMER), "O8 R14");
    EXPECT_EQ(order(FileId::SubTypes), "R11");

    // Sixteen relations with two sides each. The ASSERT also guards the read of the first element
    // below.
    ASSERT_EQ(relationRegistrations().size(), 32u);
    std::map<int, std::set<std::string>> sides;
    std::set<FileId> withRelations;
    FileId previous = relationRegistrations()[0].file;
    std::set<FileId> finished;
    for (const RelationRegistration &reg : relationRegistrations()) {
        const RelationDecl &r = dictionaryRelation(reg.relation);
        EXPECT_EQ(reg.file, reg.asOwner ? r.owner : r.related) << reg.relation;
        // The insert fails if a relation has the same side twice. With 32 entries over 16
        // relations, each must then have one owner and one related entry.
        EXPECT_TRUE(sides[reg.relation].insert(reg.asOwner ? "owner" : "related").second);
        if (reg.file != previous) {   // one run of registrations per file
            // A file is put in the set when its run ends, so a file whose run ends a second time
            // makes the insert return false.
            EXPECT_TRUE(finished.insert(previous).second);
            previous = reg.file;
        }
        withRelations.insert(reg.file);
    }
    EXPECT_EQ(sides.size(), 16u);
    // The thirteen files joined to Trans, and Types with SubTypes.
    EXPECT_EQ(withRelations.size(), 15u);
    // A file without relations gives an empty list, not an error.
    for (FileId none : {FileId::SYSDATA, FileId::TERMS, FileId::Tag2Prnt, FileId::ImpCoa, FileId::TaxRates})
        EXPECT_TRUE(registrationsOf(none).empty());
}

} // namespace
} // namespace tevo
