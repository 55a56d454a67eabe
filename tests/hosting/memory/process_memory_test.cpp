// Process memory of a unit: block layout, header pool, header execution and bounds, child units.
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

using namespace zxZefraV9_7;
using ZPAPI_1::BUFFER_HEADER;
using ZPAPI_1::sEXT_BUFF;

namespace
{
sEXT_BUFF Extern(uint32_t space, int32_t count)
{
    sEXT_BUFF e;
    std::memset(&e, 0, sizeof e);
    e.MemSpace = space;
    e.Count = count;
    e.Offset = 99;
    e.refCon = 77;
    return e;
}

ZSProcessMemoryRequest Request(long coefs, long states, std::vector<sEXT_BUFF>& externs, long id = 1)
{
    ZSProcessMemoryRequest r;
    std::memset(&r, 0, sizeof r);
    r.fCoefficientWords = coefs;
    r.fStateWords = states;
    r.fExternalRequests = externs.empty() ? nullptr : externs.data();
    r.fNumExternalRequests = long(externs.size());
    std::strcpy(r.fOwnerName, "Unit");
    r.fAllocationID = id;
    return r;
}

BUFFER_HEADER Pattern(int32_t space, int32_t mode, int32_t offset, int32_t count, long id = 1, int32_t sw = 0,
                      long externIndex = 0)
{
    BUFFER_HEADER h;
    std::memset(&h, 0, sizeof h);
    h.memorySpace = space;
    h.accessMode = mode;
    h.switchFlag = sw;
    h.allocationID = id;
    h.externalIndex = externIndex;
    h.offset = offset;
    h.count = count;
    return h;
}

struct Unit : ::testing::Test
{
    ZCProcessMemoryNative unit;
    std::vector<sEXT_BUFF> externs;

    void Allocate(long coefs, long states)
    {
        unit.SetProcessMemoryRequest(Request(coefs, states, externs));
        ASSERT_EQ(0, unit.AllocateProcessMemory());
    }
    int32_t* Words(char* p) { return reinterpret_cast<int32_t*>(p); }
};
} // namespace

TEST_F(Unit, LayoutPlacesAlignedPartsAndExternalBuffers)
{
    // 3 coefficient words, 2 state words, one 'LMEM' external of 8 words: 24-byte table entries here.
    externs = {Extern(ZPAPI_1::L_SPACE_4CC, 8)};
    Allocate(3, 2);
    const ZSProcessMemoryAllocationResult& r = unit.GetProcessMemoryAllocationResult();
    EXPECT_EQ(512, r.fTotalSize);
    EXPECT_EQ(512ul, unit.GetAllocatedSize());
    EXPECT_EQ(12, r.fCoefficientBytes);
    EXPECT_EQ(8, r.fStateBytes);
    EXPECT_EQ(24 + 64, r.fExternalBytes);
    const char* parts[] = {r.fCoefficientBanks[0],
                           r.fCoefficientBanks[1],
                           r.fStates,
                           r.fSavedStates,
                           reinterpret_cast<char*>(r.fExternTable),
                           static_cast<char*>(r.fExternTable[0].pData)};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(parts[i]) % 64) << i;
        if (i > 0)
        {
            EXPECT_EQ(64, parts[i] - parts[i - 1]) << i;
        }
    }
    EXPECT_EQ(64, r.fExternTable[0].size);
    ASSERT_EQ(1, r.fNumExternalBuffers);
    EXPECT_EQ(0, r.fExternalBuffers[0].Offset);
    EXPECT_EQ(0, r.fExternalBuffers[0].refCon);
    EXPECT_EQ(64, r.fExternalBuffers[0].localOfs);
    EXPECT_EQ(1, r.fAllocationID);
    EXPECT_STREQ("Unit", r.fOwnerName);
    EXPECT_EQ(0, *r.fActiveBankIndex);
    // Nothing of the heap's old contents shows through.
    for (const char* part : {r.fCoefficientBanks[0], r.fCoefficientBanks[1], r.fStates, r.fSavedStates})
        EXPECT_EQ(0, part[0] | part[7]);
    EXPECT_EQ(0, static_cast<char*>(r.fExternTable[0].pData)[63]);
    // The block ends within the allocation.
    EXPECT_LE(static_cast<char*>(r.fExternTable[0].pData) + 64, r.fCoefficientBanks[0] + 512);

    unit.DisposeProcessMemory();
    const ZSProcessMemoryAllocationResult& gone = unit.GetProcessMemoryAllocationResult();
    EXPECT_EQ(0, gone.fTotalSize);
    EXPECT_EQ(nullptr, gone.fStates);
    EXPECT_EQ(0, gone.fAllocationID);
    EXPECT_EQ(0, gone.fNumExternalBuffers);
}

TEST_F(Unit, EmptyExternalHasNoDataAndNoOffset)
{
    externs = {Extern(ZPAPI_1::X_SPACE_4CC, 0), Extern(ZPAPI_1::Y_SPACE_4CC, 4)};
    Allocate(1, 1);
    const ZSProcessMemoryAllocationResult& r = unit.GetProcessMemoryAllocationResult();
    EXPECT_EQ(nullptr, r.fExternTable[0].pData);
    EXPECT_EQ(-1, r.fExternalBuffers[0].localOfs);
    EXPECT_NE(nullptr, r.fExternTable[1].pData);
    EXPECT_EQ(1, r.fExternalBuffers[1].refCon);
    EXPECT_EQ(nullptr, unit.GetExternsPtr(2));
}

TEST_F(Unit, FillAndExchangeWorkOnTheirTargets)
{
    Allocate(4, 8);
    BUFFER_HEADER fill = Pattern(0, 4, 1, 5);
    BUFFER_HEADER* f = unit.CreateNewBuffer(&fill);
    ASSERT_NE(nullptr, f);
    f->data[0] = 7;
    int32_t* states = Words(unit.GetStatesPtr());
    std::memset(states, 0, 32);
    unit.ExecuteDontSwitchCoefs(f);
    EXPECT_EQ((std::vector<int32_t>{0, 7, 7, 7, 7, 7, 0, 0}), std::vector<int32_t>(states, states + 8));

    int32_t* passive = Words(unit.GetPassiveCoefsPtr());
    for (int i = 0; i < 4; ++i)
        passive[i] = 100 + i;
    BUFFER_HEADER exchange = Pattern(1, 2, 1, 2);
    BUFFER_HEADER* x = unit.CreateNewBuffer(&exchange);
    x->data[0] = 5;
    x->data[1] = 6;
    unit.ExecuteDontSwitchCoefs(x);
    EXPECT_EQ(101, x->data[0]);
    EXPECT_EQ(102, x->data[1]);
    EXPECT_EQ((std::vector<int32_t>{100, 5, 6, 103}), std::vector<int32_t>(passive, passive + 4));
    unit.DisposeBufferChain(unit.ChainBuffers(f, x));
}

TEST_F(Unit, SwitchWithNoCallRunningLeavesBothBanksNew)
{
    Allocate(3, 0);
    BUFFER_HEADER write = Pattern(1, 0, 0, 3, 1, 1);
    BUFFER_HEADER* w = unit.CreateNewBuffer(&write);
    ASSERT_EQ(unit.GetPassiveCoefsPtr(), reinterpret_cast<char*>(w->data));
    for (int i = 0; i < 3; ++i)
        w->data[i] = 40 + i;
    unit.ExecuteAndSwitchCoefs(w);
    EXPECT_EQ(1, unit.GetActiveBankIndex());
    const ZSProcessMemoryAllocationResult& r = unit.GetProcessMemoryAllocationResult();
    for (int bank = 0; bank < 2; ++bank)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(40 + i, Words(r.fCoefficientBanks[bank])[i]);
    unit.DisposeBufferSingle(w);

    // A write without the switch flag leaves the banks as they are.
    BUFFER_HEADER quiet = Pattern(1, 0, 0, 1);
    BUFFER_HEADER* q = unit.CreateNewBuffer(&quiet);
    q->data[0] = 1;
    unit.ExecuteAndSwitchCoefs(q);
    EXPECT_EQ(1, unit.GetActiveBankIndex());
    unit.DisposeBufferSingle(q);
}

TEST_F(Unit, HeadersWithoutTargetAreCreatedEmptyAndSkipped)
{
    externs = {Extern(ZPAPI_1::L_SPACE_4CC, 4), Extern(ZPAPI_1::X_SPACE_4CC, 4)};
    Allocate(4, 4);
    const ZSProcessMemoryAllocationResult& r = unit.GetProcessMemoryAllocationResult();
    std::vector<char> before(r.fCoefficientBanks[0], r.fCoefficientBanks[0] + r.fTotalSize - 64);
    struct Case
    {
        BUFFER_HEADER pattern;
        bool hasTarget;
    } cases[] = {
        {Pattern(2, 0, 0, 1), false},            // program code: not served here
        {Pattern(7, 0, 0, 1), false},            // unknown space
        {Pattern(100, 0, 0, 1, 1, 0, 2), false}, // external index outside the table
        {Pattern(100, 0, 0, 1, 1, 0, -1), false},
        {Pattern(0, 0, 3, 2), false},   // past the states
        {Pattern(1, 0, -1, 1), false},  // before the bank
        {Pattern(1, 0, 0, 5), false},   // past one bank
        {Pattern(100, 0, 0, 4), true},  // first half of 'LMEM'
        {Pattern(100, 0, 1, 4), false}, // runs into the second half
        {Pattern(500, 0, 0, 4), true},  // second half
        {Pattern(500, 0, 1, 4), false}, // past the second half
        {Pattern(101, 0, 0, 4, 1, 0, 1), true},
        {Pattern(101, 0, 0, 5, 1, 0, 1), false},
    };
    for (const Case& c : cases)
    {
        BUFFER_HEADER* h = unit.CreateNewBuffer(&c.pattern);
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(c.hasTarget, h->data != nullptr) << c.pattern.memorySpace << " " << c.pattern.offset;
        unit.DisposeBufferSingle(h);
        // Fills and exchanges write through the host: out-of-range ones must be skipped.
        BUFFER_HEADER fill = c.pattern;
        fill.accessMode = 4;
        BUFFER_HEADER* f = unit.CreateNewBuffer(&fill);
        f->data[0] = 0x55;
        BUFFER_HEADER exchange = c.pattern;
        exchange.accessMode = 2;
        BUFFER_HEADER* x = unit.CreateNewBuffer(&exchange);
        x->data[0] = 0x66;
        unit.ExecuteDontSwitchCoefs(unit.ChainBuffers(f, x));
        unit.DisposeBufferChain(f);
        if (!c.hasTarget)
        {
            EXPECT_EQ(before,
                      std::vector<char>(r.fCoefficientBanks[0], r.fCoefficientBanks[0] + r.fTotalSize - 64));
        }
        else
        {
            before.assign(r.fCoefficientBanks[0], r.fCoefficientBanks[0] + r.fTotalSize - 64);
        }
    }
    // The in-range fill and exchange reached the 'LMEM' buffer's first half.
    EXPECT_EQ(0x66, static_cast<int32_t*>(r.fExternTable[0].pData)[0]);
}

TEST_F(Unit, PoolHolds1024HeadersAndReusesDisposedSlots)
{
    Allocate(1, 1);
    BUFFER_HEADER p = Pattern(0, 0, 0, 1);
    std::vector<BUFFER_HEADER*> taken;
    for (int i = 0; i < 1024; ++i)
    {
        taken.push_back(unit.CreateNewBuffer(&p));
        ASSERT_NE(nullptr, taken.back()) << i;
    }
    EXPECT_EQ(nullptr, unit.CreateNewBuffer(&p));
    unit.DisposeBufferSingle(taken[500]);
    EXPECT_EQ(taken[500], unit.CreateNewBuffer(&p));
    // Foreign headers and null are ignored.
    BUFFER_HEADER foreign = p;
    unit.DisposeBufferSingle(&foreign);
    unit.DisposeBufferSingle(nullptr);
    EXPECT_EQ(nullptr, unit.CreateNewBuffer(&p));

    // A big exchange header has a heap area of its own, freed on disposal.
    unit.DisposeBufferSingle(taken[0]);
    BUFFER_HEADER big = Pattern(1, 2, 0, 1);
    big.count = 64;
    BUFFER_HEADER* b = unit.CreateNewBuffer(&big);
    ASSERT_NE(nullptr, b->data);
    b->data[63] = 1;
    unit.DisposeBufferSingle(b);
    EXPECT_EQ(-1, b->memorySpace);
    EXPECT_EQ(nullptr, b->data);

    // Wherever the search for a free slot starts, every slot given back is found again.
    unit.DisposeBufferSingle(taken[700]);
    unit.DisposeBufferSingle(taken[10]);
    const std::set<BUFFER_HEADER*> again = {unit.CreateNewBuffer(&p), unit.CreateNewBuffer(&p),
                                            unit.CreateNewBuffer(&p)};
    EXPECT_EQ(again, (std::set<BUFFER_HEADER*>{taken[0], taken[10], taken[700]}));
    EXPECT_EQ(nullptr, unit.CreateNewBuffer(&p));
}

TEST_F(Unit, ChildUnits)
{
    Allocate(2, 2);
    std::vector<sEXT_BUFF> none;
    ZSProcessMemoryRequest noUnit = Request(4, 4, none, 0);
    ZSProcessMemoryAllocationResult result;
    std::memset(&result, 0, sizeof result);
    EXPECT_EQ(0, unit.AllocateProcessMemoryForChild(&noUnit, &result));
    EXPECT_TRUE(unit.GetActiveChildrenVec().empty());

    ZSProcessMemoryRequest child = Request(4, 4, none, 42);
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &result));
    ASSERT_EQ(1u, unit.GetActiveChildrenVec().size());
    EXPECT_EQ(unit.GetActiveChildrenVec(), unit.GetPassiveChildrenVec());
    EXPECT_EQ(42, result.fAllocationID);
    char* firstStates = result.fStates;
    ZSProcessMemoryAllocationResult again;
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &again));
    EXPECT_EQ(firstStates, again.fStates);
    EXPECT_EQ(1u, unit.GetActiveChildrenVec().size());

    // The child's headers go through the parent.
    BUFFER_HEADER w = Pattern(1, 0, 0, 4, 42, 1);
    BUFFER_HEADER* h = unit.CreateNewBufferForChild(42, &w);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nullptr, unit.CreateNewBufferForChild(43, &w));
    for (int i = 0; i < 4; ++i)
        h->data[i] = 9;
    unit.ExecuteAndSwitchCoefs(h);
    ZCProcessMemoryBackEnd* c = unit.FindChildByAllocationID(42);
    EXPECT_EQ(1, c->GetActiveBankIndex());
    EXPECT_EQ(9, reinterpret_cast<int32_t*>(c->GetActiveCoefsPtr())[3]);
    EXPECT_EQ(9, reinterpret_cast<int32_t*>(c->GetPassiveCoefsPtr())[3]);
    unit.DisposeBufferChainForChild(42, h);

    EXPECT_EQ(0, unit.DeallocateProcessMemoryForChild(7));
    EXPECT_EQ(1u, unit.GetActiveChildrenVec().size());
    EXPECT_EQ(0, unit.DeallocateProcessMemoryForChild(42));
    EXPECT_TRUE(unit.GetActiveChildrenVec().empty());
    EXPECT_TRUE(unit.GetPassiveChildrenVec().empty());
}

// A child's headers are taken from its parent's pool and go back to it: many more than the pool
// holds, one after another, lose nothing; the pool full of the parent's own leaves none for the
// child; a header taken for a child that is gone since still goes back.
TEST_F(Unit, ChildHeadersComeFromTheParentsPoolAndGoBackToIt)
{
    Allocate(2, 2);
    std::vector<sEXT_BUFF> none;
    ZSProcessMemoryRequest child = Request(4, 4, none, 42);
    ZSProcessMemoryAllocationResult result;
    std::memset(&result, 0, sizeof result);
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &result));
    ZCProcessMemoryBackEnd* c = unit.FindChildByAllocationID(42);
    BUFFER_HEADER w = Pattern(1, 0, 0, 4, 42, 1);
    for (int i = 0; i < 3 * ZCProcessMemoryNative::kPoolSize; ++i)
    {
        BUFFER_HEADER* h = unit.CreateNewBufferForChild(42, &w);
        ASSERT_NE(nullptr, h) << i;
        for (int k = 0; k < 4; ++k)
            h->data[k] = i;
        unit.ExecuteAndSwitchCoefsForChild(42, h);
        unit.DisposeBufferChainForChild(42, h);
    }
    EXPECT_EQ(3 * ZCProcessMemoryNative::kPoolSize - 1, Words(c->GetActiveCoefsPtr())[3]);

    BUFFER_HEADER own = Pattern(0, 0, 0, 1);
    std::vector<BUFFER_HEADER*> taken;
    while (BUFFER_HEADER* h = unit.CreateNewBuffer(&own))
        taken.push_back(h);
    EXPECT_EQ(size_t(ZCProcessMemoryNative::kPoolSize), taken.size());
    EXPECT_EQ(nullptr, unit.CreateNewBufferForChild(42, &w));
    unit.DisposeBufferSingle(taken.back());
    taken.pop_back();
    BUFFER_HEADER* last = unit.CreateNewBufferForChild(42, &w);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(0, unit.DeallocateProcessMemoryForChild(42));
    unit.DisposeBufferChainForChild(42, last);
    EXPECT_NE(nullptr, unit.CreateNewBuffer(&own));
}

// A parent's call reads its children's active bank indexes (a chainer's table names them as bank
// selectors): the first children's lie side by side, and each keeps following its own switches
// when children come and go, when there are more than fit side by side, and when the parent goes
// before a child.
TEST_F(Unit, ChildBankIndexesFollowTheirSwitchesWhereverTheyLie)
{
    Allocate(2, 2);
    std::vector<sEXT_BUFF> none;
    const int kChildren = 40;
    std::vector<int*> indexes;
    for (int k = 0; k < kChildren; ++k)
    {
        ZSProcessMemoryRequest child = Request(4, 0, none, 100 + k);
        ZSProcessMemoryAllocationResult result;
        ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&child, &result));
        ASSERT_NE(nullptr, result.fActiveBankIndex);
        EXPECT_EQ(0, *result.fActiveBankIndex);
        indexes.push_back(result.fActiveBankIndex);
    }
    const char* first = reinterpret_cast<const char*>(indexes[0]);
    for (int k = 1; k < 10; ++k)
        EXPECT_LT(std::abs(reinterpret_cast<const char*>(indexes[size_t(k)]) - first), 64) << k;
    EXPECT_EQ(size_t(kChildren), std::set<int*>(indexes.begin(), indexes.end()).size());

    // A switch of one child shows in its index only; a child past the gathered ones switches too.
    const auto switchChild = [&](long id)
    {
        BUFFER_HEADER w = Pattern(1, 0, 0, 4, id, 1);
        BUFFER_HEADER* h = unit.CreateNewBufferForChild(id, &w);
        ASSERT_NE(nullptr, h);
        for (int i = 0; i < 4; ++i)
            h->data[i] = int32_t(id);
        unit.ExecuteAndSwitchCoefs(h);
        unit.DisposeBufferChainForChild(id, h);
    };
    for (long id : {103L, 100L + kChildren - 1})
    {
        switchChild(id);
        ZCProcessMemoryBackEnd* c = unit.FindChildByAllocationID(id);
        EXPECT_EQ(1, *indexes[size_t(id - 100)]);
        EXPECT_EQ(1, c->GetActiveBankIndex());
        EXPECT_EQ(int32_t(id), Words(c->GetActiveCoefsPtr())[3]);
    }
    for (int k = 0; k < kChildren; ++k)
    {
        if (k != 3 && k != kChildren - 1)
        {
            EXPECT_EQ(0, *indexes[size_t(k)]) << k;
        }
    }

    // The switched child leaves; the next child starts on bank 0 whatever word it is given.
    ASSERT_EQ(0, unit.DeallocateProcessMemoryForChild(103));
    ZSProcessMemoryRequest next = Request(4, 0, none, 500);
    ZSProcessMemoryAllocationResult result;
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&next, &result));
    EXPECT_EQ(0, *result.fActiveBankIndex);
    EXPECT_EQ(0, unit.FindChildByAllocationID(500)->GetActiveBankIndex());

    // A child that outlives its parent keeps its bank.
    ZCProcessMemoryBackEnd* orphan = nullptr;
    {
        ZCProcessMemoryNative parent;
        parent.SetProcessMemoryRequest(Request(2, 2, none, 600));
        ASSERT_EQ(0, parent.AllocateProcessMemory());
        ZSProcessMemoryRequest child = Request(4, 0, none, 601);
        ASSERT_EQ(0, parent.AllocateProcessMemoryForChild(&child, &result));
        BUFFER_HEADER w = Pattern(1, 0, 0, 4, 601, 1);
        BUFFER_HEADER* h = parent.CreateNewBufferForChild(601, &w);
        ASSERT_NE(nullptr, h);
        parent.ExecuteAndSwitchCoefs(h);
        parent.DisposeBufferChainForChild(601, h);
        orphan = parent.FindChildByAllocationID(601);
    }
    EXPECT_EQ(1, orphan->GetActiveBankIndex());
    EXPECT_EQ(1, *orphan->GetProcessMemoryAllocationResult().fActiveBankIndex);
    delete orphan;
}

namespace
{
// A process call of the unit that leaves `value` in every state word.
void Call(ZCProcessMemoryBackEnd& unit, int32_t value)
{
    unit.PreProcess();
    const ZSProcessMemoryAllocationResult& r = unit.GetProcessMemoryAllocationResult();
    int32_t* states = reinterpret_cast<int32_t*>(unit.GetStatesPtr());
    std::fill(states, states + r.fStateBytes / 4, value);
    unit.PostProcess();
}
} // namespace

TEST_F(Unit, SavedStatesKeepTheLastCallForTheWordsReadersHold)
{
    // A long delay line of which a reader reads two words: only what readers were given is copied
    // after each call, and what they were given is always the last call's.
    Allocate(1, 16384);
    const int32_t* saved = Words(unit.GetProcessMemoryAllocationResult().fSavedStates);
    Call(unit, 1);
    EXPECT_GE(unit.SavedStatesFirstWord(), unit.SavedStatesEndWord()) << "no reader, nothing copied";

    BUFFER_HEADER read = Pattern(0, 1, 100, 2);
    BUFFER_HEADER* r = unit.CreateNewBuffer(&read);
    ASSERT_NE(nullptr, r);
    ASSERT_EQ(saved + 100, r->data);
    EXPECT_EQ((std::vector<int32_t>{1, 1}), std::vector<int32_t>(r->data, r->data + 2)) << "given current";
    Call(unit, 2);
    EXPECT_EQ((std::vector<int32_t>{2, 2}), std::vector<int32_t>(r->data, r->data + 2));
    EXPECT_EQ(100, unit.SavedStatesFirstWord());
    EXPECT_EQ(102, unit.SavedStatesEndWord());
    EXPECT_EQ(0, saved[5000]) << "a word no reader holds is not copied";

    // An exchange reads the saved words of its range: they too are the last call's.
    Call(unit, 3);
    BUFFER_HEADER exchange = Pattern(0, 2, 10, 2);
    BUFFER_HEADER* x = unit.CreateNewBuffer(&exchange);
    ASSERT_NE(nullptr, x);
    x->data[0] = x->data[1] = 9;
    unit.ExecuteDontSwitchCoefs(x);
    EXPECT_EQ((std::vector<int32_t>{3, 3}), std::vector<int32_t>(x->data, x->data + 2));
    EXPECT_EQ(10, unit.SavedStatesFirstWord());
    unit.DisposeBufferChain(unit.ChainBuffers(r, x));

    // Asking for the whole saved block keeps every word from then on; so does the copy made when
    // the plug-in's memory is first set up.
    const int32_t* all = Words(unit.GetReadStatesPtr());
    EXPECT_EQ(3, all[16383]);
    Call(unit, 4);
    EXPECT_EQ(4, all[0]);
    EXPECT_EQ(4, all[16383]);

    // A child runs inside its parent's calls: once a reader holds its saved states, the parent's
    // calls keep them; a child nobody reads is not copied.
    std::vector<sEXT_BUFF> none;
    ZSProcessMemoryRequest read0 = Request(1, 4, none, 7), unread0 = Request(1, 4, none, 8);
    ZSProcessMemoryAllocationResult childResult;
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&read0, &childResult));
    ASSERT_EQ(0, unit.AllocateProcessMemoryForChild(&unread0, &childResult));
    ZCProcessMemoryBackEnd* readChild = unit.FindChildByAllocationID(7);
    ZCProcessMemoryBackEnd* unreadChild = unit.FindChildByAllocationID(8);
    ASSERT_TRUE(readChild != nullptr && unreadChild != nullptr);
    const auto callWithChildren = [&](int32_t value)
    {
        unit.PreProcess();
        EXPECT_TRUE(readChild->IsProcessRunning()) << "the parent's call is the child's";
        for (ZCProcessMemoryBackEnd* c : {readChild, unreadChild})
            std::fill(Words(c->GetStatesPtr()), Words(c->GetStatesPtr()) + 4, value);
        unit.PostProcess();
        EXPECT_FALSE(readChild->IsProcessRunning());
    };
    callWithChildren(5);
    const int32_t* childSaved = Words(readChild->GetReadStatesPtr());
    EXPECT_EQ(5, childSaved[3]) << "given current";
    callWithChildren(6);
    EXPECT_EQ(6, childSaved[0]);
    EXPECT_EQ(6, childSaved[3]);
    EXPECT_EQ(0, Words(unreadChild->GetProcessMemoryAllocationResult().fSavedStates)[0]);

    ZCProcessMemoryNative fresh;
    fresh.SetProcessMemoryRequest(Request(1, 8, externs));
    ASSERT_EQ(0, fresh.AllocateProcessMemory());
    Words(fresh.GetStatesPtr())[7] = 5;
    fresh.CopyStatesSaved();
    EXPECT_EQ(5, Words(fresh.GetProcessMemoryAllocationResult().fSavedStates)[7]);
}
