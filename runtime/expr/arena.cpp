// Scratch memory of expression evaluation: blocks reused from one
// evaluation to the next.
#include "runtime/expr/arena.h"

#include <cstring>

namespace tevo {

// Hands out memory from the front of each block, skipping to the next kept block when the current
// one lacks room and adding a block when none is left; since reset only rewinds the counters,
// later texts overwrite earlier ones.
char *EvalArena::allocate(std::size_t n)
{
    while (block_ < blocks_.size()) {
        Block &b = blocks_[block_];
        // used_ never exceeds the block's size, so this unsigned subtraction cannot wrap.
        if (b.size - used_ >= n) {
            char *p = b.data.get() + used_;
            used_ += n;
            return p;
        }
        ++block_;
        used_ = 0;
    }
    // A request of 5000 characters gets a block of 5000; one of 4096 or fewer gets the standard
    // size.
    const std::size_t size = n > BlockSize ? n : BlockSize;
    blocks_.push_back({std::make_unique<char[]>(size), size});
    block_ = blocks_.size() - 1;
    used_ = n;
    return blocks_.back().data.get();
}

std::string_view EvalArena::copy(std::string_view s)
{
    if (s.empty())
        return {};
    char *p = allocate(s.size());
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
}

} // namespace tevo
