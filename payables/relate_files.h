// Opening a report's or a window's files as one: each through its relation
// manager in the order given, and, when one refuses, the ones already open
// closed again in reverse, so the caller holds all of them or none.
#pragma once

#include <initializer_list>

#include "framework/relationmanager.h"

namespace tevo {

// Level::Benign when every file opened; otherwise the refusal.
inline int openEach(std::initializer_list<RelationManager *> files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (const int r = (*it)->Open(); r != Level::Benign) {
            while (it != files.begin())
                (*--it)->Close();
            return r;
        }
    }
    return Level::Benign;
}

// Closes them in the reverse of the order given.
inline void closeEach(std::initializer_list<RelationManager *> files)
{
    for (auto it = files.end(); it != files.begin();)
        (*--it)->Close();
}

} // namespace tevo
