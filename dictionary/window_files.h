// The files a window opens through their relation managers for its life:
// opened in order by open() (which stops at the first that fails, reported
// by its manager), closed in reverse order by close(), each exactly once.
#pragma once

#include <span>
#include <vector>

#include "dictionary/managers.h"

namespace tevo {

class WindowFiles {
public:
    bool open(std::span<const FileId> files)
    {
        for (FileId f : files) {
            if (relateOf(f)->Open() != Level::Benign)
                return false;
            opened_.push_back(f);
        }
        return true;
    }
    void close()
    {
        for (auto f = opened_.rbegin(); f != opened_.rend(); ++f)
            relateOf(*f)->Close();
        opened_.clear();
    }

private:
    std::vector<FileId> opened_;
};

} // namespace tevo
