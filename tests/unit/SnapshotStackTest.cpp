#include "world/SnapshotStack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A pointer that names the region and the slot, so that a slot overwritten by another region
// reads wrong.
mv::Object* mark(std::size_t region, std::size_t slot) {
    return reinterpret_cast<mv::Object*>(static_cast<std::uintptr_t>((region << 32) | (slot + 1)));
}

} // namespace

// Regions taken one inside another, of every size around a block's, filled, then read back as
// they are given back innermost first; twice, so that the second round runs on kept blocks.
TEST(SnapshotStackTest, NestedRegionsKeepTheirContentsWhateverTheirSizes) {
    struct Case {
        const char* name;
        std::vector<std::size_t> rooms;
        // How much of each region is kept for those within it; the whole room when 0.
        std::size_t kept;
    };
    const Case cases[] = {
        {"small ones in one block", {3, 0, 1, 7, 2}, 0},
        {"crossing into new blocks", {2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001}, 0},
        {"larger than a block", {10, 40000, 5, 70000, 1}, 0},
        {"contacts kept short", {2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001, 2001}, 3},
        {"growing", {1, 100, 10000, 20000, 30000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mv::SnapshotStack stack;
        for (int round = 0; round < 2; ++round) {
            std::vector<mv::Object**> regions;
            std::vector<std::size_t> filled;
            for (std::size_t r = 0; r < c.rooms.size(); ++r) {
                mv::Object** region = stack.take(c.rooms[r]);
                const std::size_t used = c.kept ? c.kept : c.rooms[r];
                for (std::size_t slot = 0; slot < c.rooms[r]; ++slot)
                    region[slot] = mark(r, slot);
                stack.keep(region, used);
                regions.push_back(region);
                filled.push_back(used);
            }
            for (std::size_t r = regions.size(); r-- > 0;) {
                for (std::size_t slot = 0; slot < filled[r]; ++slot)
                    ASSERT_EQ(regions[r][slot], mark(r, slot)) << "round " << round << ", region " << r;
                stack.giveBack(regions[r]);
            }
        }
    }
}

// A region given back with regions still taken above it gives those back too.
TEST(SnapshotStackTest, GivingBackARegionGivesBackThoseTakenSince) {
    mv::SnapshotStack stack;
    mv::Object** outer = stack.take(4);
    stack.take(20000);
    stack.take(8);
    stack.giveBack(outer);
    EXPECT_EQ(stack.take(4), outer) << "the room is free again from the outer region on";
}
