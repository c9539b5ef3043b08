// The data dictionary: the 31 record files, their record buffers, keys,
// relations and the shared globals. Include this header to reach any of them.
//
// Naming rule (kept everywhere, so that a name in the system's text can be
// found in the code):
//   field   PRE:NAME       PRE->NAME         the current logical thread's
//                                            record buffer of the file (the
//                                            one process-wide buffer for
//                                            SYSDATA, SYSNUMB and Central)
//   array   PRE:NAME[i]    PRE->NAME[i - 1]  elements count from 0 in code
//   group   PRE:G, member  PRE->G.MEMBER     TRN->LASTCHANGED.CHANGEDBY
//   record  PRE:RECORD     *PRE              the whole packed record
//   key     PRE:CodeKey    PRE->CodeKey      a KeyId (also Record::CodeKey,
//                                            e.g. TransRecord::SysIdKey,
//                                            where a constant is needed)
//   memo    PRE:Comments   the memo "PRE:Comments" of the file's declaration
//   file    Label          FileId::Label     its entry: dictionaryFile(id)
//   record type            <Label>Record     TransRecord, CUSTOMERRecord
//   managers Access:FILE   Access::FILE      this thread's access manager,
//            Relate:FILE   Relate::FILE      and relation manager, reached
//                                            with ->: Relate::Trans->Open()
//   library  tevobase:INIT tevobase::INIT    a library's exports and module
//                                            data: tevobase::ErrorsInUse;
//                                            the module: tevobase::Library
// Field members are the upper-case names after the colon, keys keep their
// mixed case as declared (TDT->SysIdkey, NTN->SysidKey). A prefix that is
// also the name of a runtime function takes a trailing underscore: SubTypes'
// SUB (the string function SUB) is SUB_, so SUB:TYPE is SUB_->TYPE. The accessors
// (TRN, CUS, SDT, ...) are empty constants; the buffer behind a per-thread
// accessor is made clear on the thread's first use and destroyed at the
// thread's end. Globals keep their names (GlobalRequest, GLImportFilename).
#pragma once

#include "dictionary/buffers.h"
#include "dictionary/file_ids.h"
#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "dictionary/opened_file.h"
#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "dictionary/relations.h"
