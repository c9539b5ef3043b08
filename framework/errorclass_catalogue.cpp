// The catalogue's entries. The quoted texts of the file layer (creation,
// referential integrity, auto-numbering, no records) are the system's own
// and stay exactly as they are; the others say what failed, on which file
// and why, in the same manner.
#include "framework/errorclass_catalogue.h"

#include <stdexcept>

namespace tevo {

namespace {

// Holds the message table and offers it whole as a span or one entry at a time by number. Lookup
// compares ids and does not use them as positions, because the numbers jump from 18 to 28:
// PrintFailed is 29 but stands twentieth. Rows may therefore be in any order. NotSetUp is the only
// Fatal entry and AutoIncrement the only User one; the others are Notify. Tokens in the texts must
// be spelled exactly as SubsString matches them, case included.
const ErrorEntry kCatalogue[] = {
    {ErrorId::OpenFailed, Level::Notify, "File Open Error", "Error: (%ErrorText) attempting to open %File."},
    {ErrorId::CreateFailed, Level::Notify, "File Creation Error", "Error: (%ErrorText) creating %File."},
    {ErrorId::CloseFailed, Level::Notify, "File Close Error", "Error: (%ErrorText) closing %File."},
    {ErrorId::FetchFailed, Level::Notify, "Record Not Found",
     "Error: (%ErrorText) attempting to read a record of %File.|Key: %Key"},
    {ErrorId::ReadFailed, Level::Notify, "File Read Error", "Error: (%ErrorText) reading %File."},
    {ErrorId::InsertFailed, Level::Notify, "Record Not Added",
     "Error: (%ErrorText) adding a record to %File.|The record was not added."},
    {ErrorId::DuplicateKey, Level::Notify, "Duplicate Key Error",
     "Adding this record to %File would duplicate a value of a unique key.|Key: %Key|Error: %ErrorText."},
    {ErrorId::UpdateFailed, Level::Notify, "Record Not Changed",
     "Error: (%ErrorText) changing a record of %File.|The record was not changed."},
    {ErrorId::DeleteFailed, Level::Notify, "Record Not Deleted",
     "Error: (%ErrorText) deleting a record of %File.|The record was not deleted."},
    {ErrorId::RecordHeld, Level::Notify, "Record In Use",
     "A record of %File is in use by another user or window.|Error: %ErrorText."},
    {ErrorId::NotSetUp, Level::Fatal, "Program Error", "%File cannot be used: %ErrorText."},
    {ErrorId::RestrictDelete, Level::Notify, "Referential Integrity Delete Error",
     "This record is referenced from the file %File. This record cannot be deleted while these references "
     "exist."},
    {ErrorId::RestrictUpdate, Level::Notify, "Referential Integrity Update Error",
     "This record is referenced from the file %File. Its linking fields cannot be changed while these "
     "references exist."},
    {ErrorId::AutoIncrement, Level::User, "Auto Increment Error",
     "Attempts to automatically number this record have failed.|File: %File|Key: %Key|Error: %ErrorText.|Try "
     "Again?"},
    {ErrorId::TransactionFailed, Level::Notify, "Transaction Error",
     "Error: (%ErrorText) starting a transaction on %File.|Nothing was changed."},
    {ErrorId::CommitFailed, Level::Notify, "Transaction Error",
     "Error: (%ErrorText) completing the changes to %File.|Nothing was changed."},
    {ErrorId::OptionRefused, Level::Notify, "File Option Error", "Error: (%ErrorText) setting an option of %File."},
    {ErrorId::EmptyFailed, Level::Notify, "File Not Emptied",
     "Error: (%ErrorText) emptying %File.|No record was removed."},
    {ErrorId::NoRecords, Level::Notify, "No Records", "There are no records available to process."},
    {ErrorId::PrintFailed, Level::Notify, "Print Error", "Error: (%ErrorText) printing %File."},
};

} // namespace

// The span looks at the table itself, not at a copy; the table is static, so the view stays valid
// as long as the program runs.
std::span<const ErrorEntry> errorCatalogue() { return kCatalogue; }

// Returns a reference into the static table, which callers may keep. The scan stops at the first
// row with the id, so a second row with the same number would never be found.
const ErrorEntry &errorEntry(ErrorId id)
{
    for (const ErrorEntry &e : kCatalogue)
        if (e.id == id)
            return e;
    // A new ErrorId without a row still compiles and ends up here when first looked up, so add
    // both together. Throw looks the entry up before it touches the thread's status, so the last
    // error recorded is unchanged.
    throw std::logic_error("no catalogue entry for error " + std::to_string(int(id)));
}

} // namespace tevo
