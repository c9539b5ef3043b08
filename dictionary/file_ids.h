// The record files of the dictionary by label, and a key by file and place.
//
// FileId follows the order of the dictionary's file table (dictionaryFiles()
// holds file i at index i). A KeyId is a constant: its index is the key's
// place among its file's keys in declared order and its name is the key's
// "PRE:Name"; the file table is checked against both when it is built.
#pragma once

#include <cstdint>

namespace tevo {

enum class FileId : std::uint8_t {
    SYSDATA, SYSNUMB, Central, Users, TERMS,
    CUSTOMER, Trans, TransDtl, SALLOC, Tag2Prnt, Areas, Types, SubTypes, SlPerson,
    NOMCOA, NOMTRAN, ARNomTrn, PostRun, GLGroup, GLClass, GLAnal, Dept, Bank, ImpCoa,
    Jobs, JobType, JobAnal, TaxRates, TaxDetail, TaxPeriod, TaxTrans,
};

inline constexpr int kFileCount = 31;

struct KeyId {
    FileId file;
    std::uint8_t index;
    const char *name;
};

} // namespace tevo
