// Raw blocks and the owned memory objects: growth without shrinking, ownership hand-overs, copies of
// empty blocks, and the comparison order.
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/base/ZTErr.h"
#include "foundation/memory/ZTPtrSTLAllocator.h"
#include "foundation/memory/ZUMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::Utils;

// These tests cover memory from the raw allocation functions up to the objects that own a block.
// The raw functions change the caller's pointer, so it is null after disposal and may differ after
// a resize. The owning objects keep a used size and an allocated size, and many checks compare the
// two, or compare pointers, to tell a reused block from a new one. Blocks handed out by an object
// must be released by whoever receives them.
TEST(RawBlocks, ZeroSizesGiveNullAndNullIsLeftAlone)
{
    EXPECT_EQ(nullptr, NewZTPtr(0));
    EXPECT_EQ(nullptr, NewZTPtrClear(0));
    void* none = nullptr;
    DisposeZTPtr(none);
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(0, ResizeZTPtr(none, 0));
    EXPECT_EQ(nullptr, none);
}

TEST(RawBlocks, ClearResizeAndDispose)
{
    char* block = static_cast<char*>(NewZTPtrClear(64));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(0, block[i]);
    std::memcpy(block, "abcdef", 6);
    void* raw = block;
    // ResizeZTPtr updates only the pointer it is given. The block may have moved, so "block" must
    // not be used after this call.
    ASSERT_EQ(0, ResizeZTPtr(raw, 4096));
    EXPECT_EQ(0, std::memcmp(raw, "abcdef", 6)); // contents kept across the move
    DisposeZTPtr(raw);
    EXPECT_EQ(nullptr, raw);

    void* fresh = nullptr; // a null block is allocated by resizing
    ASSERT_EQ(0, ResizeZTPtr(fresh, 10));
    EXPECT_NE(nullptr, fresh);
    char* typed = static_cast<char*>(fresh);
    // Disposal also accepts a typed pointer and sets it to null like an untyped one.
    DisposeZTPtr(typed);
    EXPECT_EQ(nullptr, typed);
}

TEST(RawBlocks, AllocatorServesStandardContainers)
{
    // A thousand single insertions make the vector grow repeatedly, so blocks are allocated,
    // copied and released through the allocator. The sum 999 * 1000 / 2 = 499500 shows that no
    // value was lost on the way.
    std::vector<int, ZTPtrSTLAllocator<int>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    long sum = 0;
    for (int v : values)
        sum += v;
    EXPECT_EQ(499500, sum);
}

TEST(ConstMemObj, ConstructionCopiesAndEmptiness)
{
    ZCStConstMemObj empty;
    EXPECT_EQ(nullptr, empty.GetPtr());
    EXPECT_EQ(0u, empty.GetPtrSize());
    EXPECT_TRUE(empty.Empty());

    // Copying an empty object must give another empty one with a null pointer, not an allocated
    // block of size zero.
    ZCStConstMemObj copyOfEmpty(empty);
    EXPECT_EQ(nullptr, copyOfEmpty.GetPtr());
    EXPECT_EQ(0u, copyOfEmpty.GetPtrSize());
    EXPECT_TRUE(copyOfEmpty.Empty());

    ZCStConstMemObj fromNull(nullptr, 8); // never a size without bytes behind it
    EXPECT_TRUE(fromNull.Empty());
    EXPECT_EQ(0u, fromNull.GetPtrSize());

    const char text[] = "hello";
    ZCStConstMemObj bytes(text, 5);
    ASSERT_EQ(5u, bytes.GetPtrSize());
    EXPECT_NE(text, bytes.GetPtr()); // a copy, not the caller's storage
    ZCStConstMemObj copy(bytes);
    EXPECT_NE(bytes.GetPtr(), copy.GetPtr());
    EXPECT_EQ(0, std::memcmp(copy.GetPtr(), "hello", 5));

    ZCStConstMemObj sized(16);
    // The bytes are filled before they are read, so the test does not depend on what the size
    // constructor leaves in them.
    sized.Memset('x');
    EXPECT_EQ(std::string(16, 'x'), std::string(sized.GetPtr(), 16));
}

TEST(ConstMemObj, CompareOrdersBySizeThenBytes)
{
    ZCStConstMemObj three("zzz", 3), five("aaaaa", 5);
    // By bytes alone "zzz" would come after "aaaaa"; the smaller size decides first. For equal
    // sizes the checks below rely only on the sign.
    EXPECT_EQ(-2, ZCStConstMemObj::Compare(three, five));
    EXPECT_EQ(2, ZCStConstMemObj::Compare(five, three));
    ZCStConstMemObj abc("abc", 3), abd("abd", 3);
    EXPECT_LT(ZCStConstMemObj::Compare(abc, abd), 0);
    EXPECT_GT(ZCStConstMemObj::Compare(abd, abc), 0);
    EXPECT_EQ(0, ZCStConstMemObj::Compare(abc, ZCStConstMemObj("abc", 3)));
    EXPECT_EQ(0, ZCStConstMemObj::Compare(ZCStConstMemObj(), ZCStConstMemObj()));
}

TEST(MemObj, ShrinkingKeepsTheAllocationAndGrowingBackKeepsTheBytes)
{
    ZCStMemObj block(100);
    for (unsigned i = 0; i < 100; ++i)
        block.GetPtr()[i] = static_cast<char>(i);
    // Kept to prove that the block stays in place while the size moves within the 100 allocated
    // bytes.
    char* before = block.GetPtr();

    ASSERT_EQ(0, block.ResizePtr(10));
    EXPECT_EQ(10u, block.GetPtrSize());
    EXPECT_EQ(100u, block.GetAllocatedPtrSize());

    ASSERT_EQ(0, block.ResizePtr(50));
    EXPECT_EQ(before, block.GetPtr()); // no reallocation inside the allocation
    EXPECT_EQ(50u, block.GetPtrSize());
    // Only the first 10 bytes are compared, because the shrink to 10 gave up the rest.
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<char>(i), block.GetPtr()[i]);

    ASSERT_EQ(0, block.ResizePtr(150)); // growth is to exactly the size asked for
    EXPECT_EQ(150u, block.GetAllocatedPtrSize());
    EXPECT_EQ(150u, block.GetPtrSize());

    // Reserving changes the allocation alone: 300 bytes are held while 150 remain in use.
    ASSERT_EQ(0, block.ReservePtr(300));
    EXPECT_EQ(300u, block.GetAllocatedPtrSize());
    EXPECT_EQ(150u, block.GetPtrSize());
}

TEST(MemObj, AppendAndAssign)
{
    ZCStMemObj block;
    ASSERT_EQ(0, block.Append("abc", 3));
    ASSERT_EQ(0, block.Append(ZCStConstMemObj("de", 2)));
    EXPECT_EQ("abcde", std::string(block.GetPtr(), block.GetPtrSize()));
    // 3 + 2 bytes give an allocation of exactly 5, so the next append has to grow the block.
    EXPECT_EQ(5u, block.GetAllocatedPtrSize());

    // The source lies inside the block that is being enlarged, so its bytes must still be readable
    // when they are copied. The result is 5 + 5 = 10 bytes.
    ASSERT_EQ(0, block.Append(block.GetPtr(), block.GetPtrSize())); // its own bytes, across a move
    EXPECT_EQ("abcdeabcde", std::string(block.GetPtr(), block.GetPtrSize()));

    ASSERT_EQ(0, block.Assign("xy", 2));
    EXPECT_EQ("xy", std::string(block.GetPtr(), block.GetPtrSize()));
    EXPECT_EQ(10u, block.GetAllocatedPtrSize());

    const char range[] = "0123456789";
    // The end pointer is exclusive: offsets 2, 3 and 4 give "234".
    ASSERT_EQ(0, block.Assign(range + 2, range + 5));
    EXPECT_EQ("234", std::string(block.GetPtr(), block.GetPtrSize()));

    char* kept = block.GetPtr();
    // With a null source the size of 40 is ignored, so the allocation stays at 10 and does not
    // grow.
    ASSERT_EQ(0, block.Assign(nullptr, 40)); // empties without freeing
    EXPECT_EQ(0u, block.GetPtrSize());
    EXPECT_EQ(kept, block.GetPtr());
    EXPECT_EQ(10u, block.GetAllocatedPtrSize());
    EXPECT_TRUE(block.Empty());
}

TEST(MemObj, CopiesAndAssignment)
{
    ZCStMemObj source("payload", 7);
    ZCStMemObj copy(source);
    EXPECT_NE(source.GetPtr(), copy.GetPtr());
    // A copy allocates what it needs for its 7 bytes.
    EXPECT_EQ(7u, copy.GetAllocatedPtrSize());

    ZCStConstMemObj constant("constant!", 9);
    ZCStMemObj fromConst(constant);
    EXPECT_EQ("constant!", std::string(fromConst.GetPtr(), fromConst.GetPtrSize()));

    ZCStMemObj target(100);
    char* kept = target.GetPtr();
    target = source; // fits in the allocation: no new block
    EXPECT_EQ(kept, target.GetPtr());
    EXPECT_EQ("payload", std::string(target.GetPtr(), target.GetPtrSize()));
    target = constant;
    EXPECT_EQ("constant!", std::string(target.GetPtr(), target.GetPtrSize()));

    ZCStMemObj& self = target;
    // Assigning an object to itself must not release or overwrite the bytes before they have been
    // read.
    target = self;
    EXPECT_EQ("constant!", std::string(target.GetPtr(), target.GetPtrSize()));
}

TEST(MemObj, OwnershipMovesThroughGiveAwayTakeOverAndSwap)
{
    ZCStMemObj block("abcd", 4);
    void* data = nullptr;
    unsigned long size = 0;
    // The object forgets the block completely, both sizes included, so the caller now owns it and
    // has to dispose of it.
    block.GiveAway(data, size);
    EXPECT_EQ(nullptr, block.GetPtr());
    EXPECT_EQ(0u, block.GetPtrSize());
    EXPECT_EQ(0u, block.GetAllocatedPtrSize());
    ASSERT_EQ(4u, size);
    EXPECT_EQ(0, std::memcmp(data, "abcd", 4));
    DisposeZTPtr(data);

    ZCStMemObj a("first", 5), b("second!", 7);
    char* bData = b.GetPtr();
    // The pointer itself changes hands without a copy. The giver ends up empty, so the block is
    // not released twice.
    a.TakeOver(b);
    EXPECT_EQ(bData, a.GetPtr());
    EXPECT_EQ(7u, a.GetPtrSize());
    EXPECT_EQ(nullptr, b.GetPtr());
    EXPECT_EQ(0u, b.GetPtrSize());
    EXPECT_EQ(0u, b.GetAllocatedPtrSize());

    ZCStMemObj c("xyz", 3);
    ZCStMemObj::Swap(a, c);
    EXPECT_EQ("xyz", std::string(a.GetPtr(), a.GetPtrSize()));
    EXPECT_EQ("second!", std::string(c.GetPtr(), c.GetPtrSize()));

    // Unlike assigning nothing, this gives up the allocation as well.
    c.DisposePtr();
    EXPECT_EQ(nullptr, c.GetPtr());
    EXPECT_EQ(0u, c.GetAllocatedPtrSize());
}
