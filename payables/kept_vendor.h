// The thread's vendor kept across a call of another procedure: the
// CUSTOMER buffer and its memo as they were when the scope began are put
// back when it ends, whatever the called procedure (a vendor lookup, a
// posting) left there. A window that shows or writes "its" vendor holds
// one of these around every call it makes.
#pragma once

#include "dictionary/managers.h"

namespace tevo::tevopays {

class KeptVendor {
public:
    KeptVendor() : kept_(Access::CUSTOMER->SaveBuffer()) {}
    ~KeptVendor() { Access::CUSTOMER->RestoreBuffer(kept_); }
    KeptVendor(const KeptVendor &) = delete;
    KeptVendor &operator=(const KeptVendor &) = delete;

private:
    FileManager::Snapshot kept_;
};

} // namespace tevo::tevopays
