// A browse whose read fails as a file's read fails (Fatal) after a given
// number of rows, for the tests of the list tools' long reads.
#pragma once

#include "framework/browse.h"

namespace tevo::testing {

struct FailingBrowse : BrowseClass {
    int failAfter = -1;   // rows read before the failure; -1 never
    int read = 0;
    int Reset() override
    {
        read = 0;
        return BrowseClass::Reset();
    }
    using BrowseClass::Reset;
    int Next() override
    {
        if (failAfter >= 0 && read >= failAfter)
            return Level::Fatal;
        ++read;
        return BrowseClass::Next();
    }
};

} // namespace tevo::testing
