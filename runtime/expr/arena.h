// Scratch memory for the texts an expression makes while it is evaluated
// (UPPER of a field, a concatenation, a number written as text).
//
// Texts live until the next reset(). Blocks are kept across resets, so once
// an expression has been evaluated a few times its evaluations allocate
// nothing. A block never moves, so a view into it stays valid until reset.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tevo {

class EvalArena {
public:
    static constexpr std::size_t BlockSize = 4096;

    // Room for n characters, valid until reset().
    char *allocate(std::size_t n);
    // A copy of s, valid until reset().
    std::string_view copy(std::string_view s);
    void reset() { block_ = 0; used_ = 0; }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t block_ = 0;     // the block being filled
    std::size_t used_ = 0;      // characters used in it
};

} // namespace tevo
