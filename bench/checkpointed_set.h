// The benchmarks' move of a freshly written set's write-ahead log into its
// database, so a run reads and writes the files as an office's books stand
// (whose log the automatic checkpoint keeps short), not beside a log of the
// whole build. A checkpoint that fails or is held back stops the run: its
// figures would describe books no office has.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "storage/dataset.h"

namespace tevo::bench {

// `ds` may have connections of this process open, as long as none of them
// is reading.
inline void checkpointOrStop(const DataSet &ds)
{
    if (const Status s = checkpoint(ds); !s.ok()) {
        std::fprintf(stderr, "the data set in %s was not checkpointed: %s\n", ds.folder().c_str(), s.text.c_str());
        std::exit(1);
    }
}

// The set in `folder`, while no connection of the process is open on it.
inline void checkpointDataSet(const std::string &folder) { checkpointOrStop(DataSet(folder)); }

} // namespace tevo::bench
