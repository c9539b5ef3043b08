// The relation table and the registration order (see relations.h).
#include "dictionary/relations.h"

#include <stdexcept>

#include "dictionary/dictionary.h"

namespace tevo {

namespace {

// Shorthand for the rows below, where two modes stand side by side: the update mode first, then
// the delete mode.
constexpr RiMode kNone = RiMode::None;

// A row's place matters: dictionaryRelation finds relation n at index n - 1, so rows stay in
// number order without gaps. The key belongs to the second file, the related one, and the pairs
// follow its components from the first: relation 6 links two components of GroupAccountKey,
// relation 5 only the leading one. In a row with one pair the second holds null pointers, so the
// closing count must match the pairs written, and readers should go through links().
constexpr RelationDecl kRelations[] = {
    {1, FileId::SlPerson, FileId::Jobs, JobsRecord::SalespersonKey, kNone, kNone,
     {{{"SLP:CODE", "JOB:SALESPERSON"}}}, 1},
    {2, FileId::NOMCOA, FileId::NOMTRAN, NOMTRANRecord::AccountDateKey, kNone, kNone,
     {{{"COA:ACCOUNTNUMBER", "NTN:ACCOUNTNUMBER"}, {"COA:DEPARTMENT", "NTN:DEPARTMENT"}}}, 2},
    {3, FileId::JobType, FileId::Jobs, JobsRecord::TypeKey, kNone, kNone,
     {{{"JTP:CODE", "JOB:JOBTYPE"}}}, 1},
    {4, FileId::GLGroup, FileId::GLAnal, GLAnalRecord::GroupKey, kNone, kNone,
     {{{"GLG:GLGROUP", "GLA:GLGROUP"}}}, 1},
    {5, FileId::GLGroup, FileId::NOMCOA, NOMCOARecord::GroupAccountKey, kNone, kNone,
     {{{"GLG:GLGROUP", "COA:GROUPCODE"}}}, 1},
    {6, FileId::GLAnal, FileId::NOMCOA, NOMCOARecord::GroupAccountKey, kNone, kNone,
     {{{"GLA:GLGROUP", "COA:GROUPCODE"}, {"GLA:GLSUBGROUP", "COA:GROUPSUBCODE"}}}, 2},
    {7, FileId::Dept, FileId::NOMCOA, NOMCOARecord::DepartmentKey, kNone, kNone,
     {{{"DEP:CODE", "COA:DEPARTMENT"}}}, 1},
    {8, FileId::CUSTOMER, FileId::Jobs, JobsRecord::CustomerKey, kNone, kNone,
     {{{"CUS:CODE", "JOB:CUSTOMER"}}}, 1},
    {9, FileId::Bank, FileId::Trans, TransRecord::BankDateKey, kNone, RiMode::Restrict,
     {{{"BNK:CODE", "TRN:BANKACCOUNT"}}}, 1},
    {10, FileId::ARNomTrn, FileId::NOMCOA, NOMCOARecord::AccountNumberKey, kNone, kNone,
     {{{"ARN:ACCOUNTNUMBER", "COA:ACCOUNTNUMBER"}, {"ARN:DEPARTMENT", "COA:DEPARTMENT"}}}, 2},
    {11, FileId::Types, FileId::SubTypes, SubTypesRecord::CodeKey, kNone, kNone,
     {{{"TYP:CODE", "SUB:TYPE"}}}, 1},
    {12, FileId::Trans, FileId::TransDtl, TransDtlRecord::InvoiceKey, kNone, kNone,
     {{{"TRN:SYSID", "TDT:INVOICESYSID"}}}, 1},
    {13, FileId::Trans, FileId::Jobs, JobsRecord::CodeKey, kNone, kNone,
     {{{"TRN:JOBNUMBER", "JOB:JOBNUMBER"}}}, 1},
    {14, FileId::Trans, FileId::CUSTOMER, CUSTOMERRecord::CodeKey, kNone, kNone,
     {{{"TRN:CUSTOMER", "CUS:CODE"}}}, 1},
    {15, FileId::Trans, FileId::Dept, DeptRecord::CodeKey, kNone, kNone,
     {{{"TRN:DEPARTMENT", "DEP:CODE"}}}, 1},
    {16, FileId::Trans, FileId::NOMCOA, NOMCOARecord::AccountNumberKey, kNone, kNone,
     {{{"TRN:GLACCOUNT", "COA:ACCOUNTNUMBER"}, {"TRN:DEPARTMENT", "COA:DEPARTMENT"}}}, 2},
};

// One-letter values for asOwner, so that the table below reads as pairs of number and side.
constexpr bool O = true;    // as owner
constexpr bool R = false;   // as related file

// Each relation stands here twice, once as O under its owner and once as R under its related file:
// relation 9 is O for Bank and R for Trans. A new relation therefore needs one row above and two
// here. The order within a file is kept by registrationsOf, so NOMCOA gets 7, 10, 16, 6, 5, 2, not
// number order.
constexpr RelationRegistration kRegistrations[] = {
    {FileId::SubTypes, 11, R},
    {FileId::SlPerson, 1, O},
    {FileId::NOMTRAN, 2, R},
    {FileId::NOMCOA, 7, R}, {FileId::NOMCOA, 10, R}, {FileId::NOMCOA, 16, R},
    {FileId::NOMCOA, 6, R}, {FileId::NOMCOA, 5, R}, {FileId::NOMCOA, 2, O},
    {FileId::Jobs, 3, R}, {FileId::Jobs, 1, R}, {FileId::Jobs, 8, R}, {FileId::Jobs, 13, R},
    {FileId::JobType, 3, O},
    {FileId::GLGroup, 4, O}, {FileId::GLGroup, 5, O},
    {FileId::GLAnal, 4, R}, {FileId::GLAnal, 6, O},
    {FileId::Dept, 7, O}, {FileId::Dept, 15, R},
    {FileId::CUSTOMER, 8, O}, {FileId::CUSTOMER, 14, R},
    {FileId::Bank, 9, O},
    {FileId::ARNomTrn, 10, O},
    {FileId::Types, 11, O},
    {FileId::TransDtl, 12, R},
    {FileId::Trans, 9, R}, {FileId::Trans, 12, O}, {FileId::Trans, 13, O},
    {FileId::Trans, 14, O}, {FileId::Trans, 15, O}, {FileId::Trans, 16, O},
};

// Guards the number of rows only; a wrong number or a row out of place still compiles.
static_assert(std::size(kRelations) == 16);
// Two registrations for each of the 16 relations.
static_assert(std::size(kRegistrations) == 32);

} // namespace

std::span<const RelationDecl> dictionaryRelations() { return kRelations; }

// The reference points into the constant table, so it stays good for the whole run.
const RelationDecl &dictionaryRelation(int number)
{
    // Numbers start at 1, so 0 is refused as well as 17; without this test either would read
    // outside the table.
    if (number < 1 || number > int(std::size(kRelations)))
        throw std::out_of_range("no relation " + std::to_string(number));
    // Relation 9 is at index 8, the Bank to Trans row.
    return kRelations[number - 1];
}

std::span<const RelationRegistration> relationRegistrations() { return kRegistrations; }

// Returns copies the caller may keep or change. Dept gives 7 as owner, then 15 as related file; a
// file with no relations gives an empty vector.
std::vector<RelationRegistration> registrationsOf(FileId file)
{
    std::vector<RelationRegistration> out;
    for (const RelationRegistration &r : kRegistrations)
        if (r.file == file)
            out.push_back(r);
    return out;
}

} // namespace tevo
