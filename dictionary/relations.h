// The relations between the record files, as data for the relation
// managers: sixteen relations, numbered 1 to 16, each with its owner, its
// related file, the related file's key that finds the related records of
// one owner record, its update and delete modes and its link pairs in the
// order of that key's components; and the 32 registrations, file by file,
// in the order in which each file's relation manager makes them (as owner
// with key, modes and links; as related file with the owner alone).
//
// Only relation 9 (Bank to Trans) acts: a Bank record that a Trans record
// still names cannot be deleted, and the refusal is reported with the title
// and text below (%File: the referring file).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/file_ids.h"

namespace tevo {

enum class RiMode : std::uint8_t { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

struct RelationLink {
    const char *owner;     // "PRE:NAME" of the owner's field
    const char *related;   // the related file's field that must equal it
};

struct RelationDecl {
    int number;
    FileId owner;
    FileId related;
    KeyId key;
    RiMode onUpdate;
    RiMode onDelete;
    std::array<RelationLink, 2> linkPairs;
    int linkCount;

    std::span<const RelationLink> links() const { return {linkPairs.data(), std::size_t(linkCount)}; }
};

struct RelationRegistration {
    FileId file;
    int relation;    // its number
    bool asOwner;
};

inline constexpr std::string_view kRestrictDeleteTitle = "Referential Integrity Delete Error";
inline constexpr std::string_view kRestrictDeleteText =
    "This record is referenced from the file %File. This record cannot be deleted while these "
    "references exist.";

// The sixteen, in number order.
std::span<const RelationDecl> dictionaryRelations();
const RelationDecl &dictionaryRelation(int number);
// All 32 registrations, file by file.
std::span<const RelationRegistration> relationRegistrations();
// The registrations one file's relation manager makes, in its order.
std::vector<RelationRegistration> registrationsOf(FileId file);

} // namespace tevo
