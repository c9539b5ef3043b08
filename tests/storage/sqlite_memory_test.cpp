// SQLite's memory from the threads' free lists: a block holds what was
// written into it whatever its size, however it was resized, and whichever
// thread frees it, also after the thread that took it has ended.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "storage/sqlite/sqlite_memory.h"

namespace tevo::testing {
namespace {

struct Block {
    unsigned char *p;
    int size;
    unsigned char fill;
};

Block takeFilled(int size, unsigned char fill)
{
    auto *p = static_cast<unsigned char *>(sqlite3_malloc(size));
    if (p)
        std::memset(p, fill, std::size_t(size));
    return {p, size, fill};
}

bool holds(const Block &b, int upTo)
{
    for (int i = 0; i < upTo; ++i)
        if (b.p[i] != b.fill)
            return false;
    return true;
}

// Sizes at and about the edges of the classes, and past the largest.
constexpr int kSizes[] = {1, 8, 16, 17, 100, 511, 512, 513, 1000, 1100, 2047, 2048, 2049, 70000};

TEST(SqliteMemory, BlocksKeepTheirBytesAcrossSizesResizesAndThreads)
{
    configureSqlite();
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    // Many of each size at once, freed in turn and taken again: a block
    // handed out twice, or one that overlaps another, spoils a fill.
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 400; ++i) {
            const int size = kSizes[std::size_t(i) % std::size(kSizes)];
            blocks.push_back(takeFilled(size, static_cast<unsigned char>(blocks.size())));
            ASSERT_NE(blocks.back().p, nullptr) << size;
            EXPECT_GE(sqlite3_msize(blocks.back().p), sqlite3_uint64(size));
        }
        for (std::size_t i = 0; i < blocks.size(); ++i)
            ASSERT_TRUE(holds(blocks[i], blocks[i].size)) << "block " << i << " of " << blocks[i].size;
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            sqlite3_free(blocks[i].p);
            blocks[i] = takeFilled(blocks[i].size, static_cast<unsigned char>(i + 7));
        }
    }
    // Grown and shrunk through every size, a block keeps what it held.
    for (int from : kSizes)
        for (int to : kSizes) {
            Block b = takeFilled(from, 0x5A);
            auto *q = static_cast<unsigned char *>(sqlite3_realloc(b.p, to));
            ASSERT_NE(q, nullptr);
            b.p = q;
            EXPECT_TRUE(holds(b, std::min(from, to))) << from << " to " << to;
            EXPECT_GE(sqlite3_msize(q), sqlite3_uint64(to));
            sqlite3_free(q);
        }
    // Freed on threads that then end, and taken on threads that end before
    // the blocks are freed here.
    std::atomic<int> spoiled{0};
    std::vector<std::thread> freers;
    for (int t = 0; t < 4; ++t) {
        std::vector<Block> share(blocks.begin() + t * 300, blocks.begin() + (t + 1) * 300);
        freers.emplace_back([share, &spoiled] {
            for (const Block &b : share) {
                spoiled += holds(b, b.size) ? 0 : 1;
                sqlite3_free(b.p);
            }
            for (int i = 0; i < 1000; ++i)
                sqlite3_free(takeFilled(kSizes[std::size_t(i) % std::size(kSizes)], 1).p);
        });
    }
    for (std::thread &t : freers)
        t.join();
    EXPECT_EQ(spoiled.load(), 0);
    std::vector<Block> fromEnded;
    std::thread([&] {
        for (int i = 0; i < 200; ++i)
            fromEnded.push_back(takeFilled(kSizes[std::size_t(i) % std::size(kSizes)], static_cast<unsigned char>(i)));
    }).join();
    std::vector<Block> again;
    for (int i = 0; i < 200; ++i)
        again.push_back(takeFilled(kSizes[std::size_t(i) % std::size(kSizes)], 0xEE));
    for (const Block &b : fromEnded) {
        ASSERT_TRUE(holds(b, b.size));
        sqlite3_free(b.p);
    }
    for (const Block &b : again) {
        ASSERT_TRUE(holds(b, b.size));
        sqlite3_free(b.p);
    }
}

} // namespace
} // namespace tevo::testing
