// Sample chunks, channel roles and stems, and the wiring of sample chains.
#include "audio/blocks/ZCChainElement.h"
#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCInputSampleSource.h"
#include "audio/blocks/ZCSampleIOChain.h"
#include "audio/blocks/ZCSampleSink.h"
#include "audio/blocks/ZCSimpleAudioChain.h"
#include "audio/blocks/ZTDynamicSampleChunk.h"
#include "audio/blocks/ZUSampleChunk.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ZPAPI_1::ZefraSoundBuf;

// fData is compared by address, so two descriptors match when they point at the same memory, not
// when the samples are equal.
bool SameDescriptor(const ZefraSoundBuf& a, const ZefraSoundBuf& b)
{
    return a.fData == b.fData && a.fStride == b.fStride && a.fCount == b.fCount &&
           a.fReserved1 == b.fReserved1 && a.fReserved2 == b.fReserved2;
}

// Shuffle rewrites the chunk's table in place, so the tests need a copy by value. n may not exceed
// the slots the chunk has.
std::vector<ZefraSoundBuf> Copy(const ZUSampleChunk<float*>& chunk, unsigned n)
{
    return std::vector<ZefraSoundBuf>(chunk.Descriptors(), chunk.Descriptors() + n);
}

// Both chunks describe the same 32 floats. For channel 3, frame 2, the planar chunk leads to index
// 3 * 8 + 2 = 26 and the interleaved one to 3 + 2 * 4 = 11, so code that walks a channel must step
// by fStride.
TEST(SampleChunk, DescribesPlanarAndInterleavedBuffers)
{
    std::vector<float> data(4 * 8);
    ZUSampleChunk<float*> planar(data.data(), 4, 8, 1);
    ZUSampleChunk<float*> interleaved(data.data(), 4, 8, 4);
    for (unsigned j = 0; j < 4; ++j)
    {
        EXPECT_EQ(data.data() + j * 8, planar.Descriptors()[j].fData);
        EXPECT_EQ(1, planar.Descriptors()[j].fStride);
        EXPECT_EQ(data.data() + j, interleaved.Descriptors()[j].fData);
        EXPECT_EQ(4, interleaved.Descriptors()[j].fStride);
        EXPECT_EQ(1, interleaved.Descriptors()[j].fCount);
        EXPECT_EQ(0, interleaved.Descriptors()[j].fReserved1);
    }
    // Slot 4 is the first one past the four channels. Its null pointer and zero count mark it as
    // unused.
    EXPECT_EQ(nullptr, interleaved.Descriptors()[4].fData);
    EXPECT_EQ(0, interleaved.Descriptors()[4].fCount);

    // Channel numbers 1 to 3 of a five-argument chunk; a null buffer leaves the pointers null.
    ZUSampleChunk<float*> numbered(nullptr, 3, 8, 3, 1);
    // The count and stride are filled in even without a buffer, so an fCount of 1 doesn't prove
    // that fData can be read.
    EXPECT_EQ(3u, numbered.Channels());
    EXPECT_EQ(nullptr, numbered.Descriptors()[2].fData);
    EXPECT_EQ(3, numbered.Descriptors()[2].fStride);
    EXPECT_EQ(1, numbered.Descriptors()[2].fCount);
}

TEST(SampleChunk, FixedChunkOfMoreThan256ChannelsDescribesNoneAndDynamicDescribesAll)
{
    std::vector<float> data(300 * 4);
    ZUSampleChunk<float*> fixed(data.data(), 300, 4, 300);
    // The channel count is kept as given although no slot describes a channel. A loop over
    // descriptors therefore has to stop at the table's size as well as at Channels().
    EXPECT_EQ(300u, fixed.Channels());
    for (unsigned j = 0; j < ZUSampleChunk<float*>::kMaxChannels; ++j)
        EXPECT_EQ(0, fixed.Descriptors()[j].fCount) << j;

    ZTDynamicSampleChunk dynamic(data.data(), 300, 4, 300);
    ASSERT_EQ(300u, dynamic.Capacity());
    for (unsigned j = 0; j < 300; ++j)
    {
        EXPECT_EQ(data.data() + j, dynamic.Descriptors()[j].fData) << j;
        EXPECT_EQ(300, dynamic.Descriptors()[j].fStride) << j;
    }
}

// Shuffle finds the slot of each role in the current mapping and in the target and moves the
// descriptor between them; the samples stay where they are. Stem 105 orders the roles 0, 4, 1, 2,
// 3 and stem 111 orders them 0, 1, 4, 2, 3, so slots 1 and 2 change places and the others keep
// theirs.
TEST(SampleChunk, ShuffleMovesDescriptorsByRoleAndBack)
{
    std::unique_ptr<ZCIOMapping> five(
        ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType(105)));
    std::unique_ptr<ZCIOMapping> other(
        ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType(111)));
    ASSERT_TRUE(five && other);
    std::vector<float> data(5 * 16);
    ZUSampleChunk<float*> chunk(data.data(), 5, 16, 5);
    chunk.Descriptors()[4].fReserved2 = 77; // stays with its slot
    // The chunk keeps the bare pointer and the unique_ptr stays the owner, so the mappings have to
    // live as long as the chunk uses them.
    chunk.SetMapping(five.get());
    const std::vector<ZefraSoundBuf> before = Copy(chunk, 5);

    ZCIOMapping* previous = nullptr;
    EXPECT_EQ(1, chunk.Shuffle(other.get(), &previous));
    EXPECT_EQ(five.get(), previous);
    EXPECT_EQ(other.get(), chunk.Mapping());
    // Role 4 moves from channel 2 to channel 3, role 1 from channel 3 to channel 2.
    EXPECT_EQ(before[1].fData, chunk.Descriptors()[2].fData);
    EXPECT_EQ(before[2].fData, chunk.Descriptors()[1].fData);
    EXPECT_EQ(before[0].fData, chunk.Descriptors()[0].fData);
    EXPECT_EQ(77, chunk.Descriptors()[4].fReserved2);

    // Passing the mapping handed out by the first call as the new target is how a caller restores
    // its own order.
    chunk.Shuffle(previous, nullptr);
    for (unsigned k = 0; k < 5; ++k)
        EXPECT_TRUE(SameDescriptor(before[k], chunk.Descriptors()[k])) << k;
}

TEST(SampleChunk, ShuffleOfAWideDynamicChunkStaysInsideItsTables)
{
    // 300 channels, roles in reverse order and back: the scratch table must hold all of them.
    const int n = 300;
    ZCIOMapping forward(n, false), reverse(n, false);
    for (int k = 1; k <= n; ++k)
    {
        // AssignIOMappingType counts channels from 1, while descriptor slots count from 0. Role 0
        // sits in channel 1 (slot 0) forward and in channel 300 (slot 299) in reverse, so the
        // whole table turns round.
        forward.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(k - 1), k);
        reverse.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(n - k), k);
    }
    std::vector<float> data(n * 2);
    ZTDynamicSampleChunk chunk(data.data(), n, 2, n);
    chunk.SetMapping(&forward);
    const std::vector<ZefraSoundBuf> before = Copy(chunk, n);
    ZCIOMapping* previous = nullptr;
    chunk.Shuffle(&reverse, &previous);
    EXPECT_EQ(before[n - 1].fData, chunk.Descriptors()[0].fData);
    EXPECT_EQ(before[0].fData, chunk.Descriptors()[n - 1].fData);
    chunk.Shuffle(previous, nullptr);
    for (int k = 0; k < n; ++k)
        ASSERT_TRUE(SameDescriptor(before[k], chunk.Descriptors()[k])) << k;

    // A fixed chunk of 300 channels has only 256 slots: shuffling it touches nothing beyond them.
    ZUSampleChunk<float*> fixed(data.data(), n, 2, n);
    fixed.SetMapping(&forward);
    fixed.Shuffle(&reverse, nullptr);
    EXPECT_EQ(&reverse, fixed.Mapping());
}

// Without a current mapping there is no role to move from, so the target isn't adopted either. The
// result is still 1 and can't be used to tell whether a shuffle took place.
TEST(SampleChunk, ShuffleWithoutAMappingChangesNothing)
{
    std::vector<float> data(2 * 4);
    ZUSampleChunk<float*> chunk(data.data(), 2, 4, 2);
    const std::vector<ZefraSoundBuf> before = Copy(chunk, 2);
    ZCIOMapping target(2, true);
    // The chunk's address serves as a recognisable non-null marker and isn't dereferenced.
    // Starting from null would hide a call that wrote null.
    ZCIOMapping* previous = reinterpret_cast<ZCIOMapping*>(&chunk); // must stay untouched
    EXPECT_EQ(1, chunk.Shuffle(&target, &previous));
    EXPECT_EQ(reinterpret_cast<ZCIOMapping*>(&chunk), previous);
    EXPECT_EQ(nullptr, chunk.Mapping());
    for (unsigned k = 0; k < 2; ++k)
        EXPECT_TRUE(SameDescriptor(before[k], chunk.Descriptors()[k]));
}

TEST(IOMapping, RolesAndLookups)
{
    // The flag gives roles 0 and 1 to the first two channels; a third channel starts with none.
    ZCIOMapping stereo(3, true);
    EXPECT_EQ(3, stereo.size());
    EXPECT_EQ(0, stereo.GetTypeForChannel(0));
    EXPECT_EQ(1, stereo.GetTypeForChannel(1));
    EXPECT_EQ(ZCIOMapping::eNoRole, stereo.GetTypeForChannel(2));
    EXPECT_EQ(ZCIOMapping::eNoRole, stereo.GetTypeForChannel(3));
    EXPECT_EQ(ZCIOMapping::eNoRole, stereo.GetTypeForChannel(-1));
    EXPECT_EQ(1, stereo.GetMappedIOForType(static_cast<ZCIOMapping::ChannelType>(1)));
    EXPECT_EQ(-1, stereo.GetMappedIOForType(static_cast<ZCIOMapping::ChannelType>(5)));
    // Channels count from 1 here, so 3 is the last one and is found again as index 2 below. The
    // range is 1 to 3, which puts 0 and 4 outside it.
    stereo.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(5), 3);
    stereo.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(4), 0); // ignored
    stereo.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(4), 4); // ignored
    EXPECT_EQ(2, stereo.GetMappedIOForType(static_cast<ZCIOMapping::ChannelType>(5)));
    EXPECT_EQ(-1, stereo.GetMappedIOForType(static_cast<ZCIOMapping::ChannelType>(4)));

    ZCIOMapping copy(stereo);
    EXPECT_EQ(5, copy.GetTypeForChannel(2));
    ZCIOMapping one(1, true);
    EXPECT_EQ(0, one.GetTypeForChannel(0));
}

TEST(IOMapping, StemChannelCounts)
{
    // Indexed by stem - 100: stem 105 reads entry 5, which is 5 channels, and stem 110 reads entry
    // 10, which is 8.
    const int expected[28] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 5, 6, 6,
                              7, 7, 8, 6, 7, 7, 8, 5, 6, 4, 5, 5, 3, 2};
    for (int stem = 100; stem <= 127; ++stem)
    {
        int count = -5;
        EXPECT_EQ(0, ZCIOMapping::NumChannelsInStemFormat(ZefraInternalStemsType(stem), count)) << stem;
        EXPECT_EQ(expected[stem - 100], count) << stem;
    }
    for (int stem : {99, 128, -1, 0})
    {
        // Starting from -5 shows that a refused stem really sets the count to 0, so a caller that
        // ignores the result doesn't go on with an old count.
        int count = -5;
        EXPECT_EQ(-1, ZCIOMapping::NumChannelsInStemFormat(ZefraInternalStemsType(stem), count)) << stem;
        EXPECT_EQ(0, count) << stem;
    }
}

TEST(IOMapping, DefaultRoleOrders)
{
    const struct
    {
        int stem;
        std::vector<int> roles;
    } cases[] = {
        {100, {0}},
        {101, {0, 1}},
        {105, {0, 4, 1, 2, 3}},
        {106, {0, 4, 1, 2, 3, 5}},
        {111, {0, 1, 4, 2, 3}},
        {112, {0, 1, 4, 2, 3, 5}},
        {121, {0, 1, 2, 3, 4}},
        {122, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<ZCIOMapping> m(
            ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType(c.stem)));
        ASSERT_TRUE(m) << c.stem;
        ASSERT_EQ(static_cast<int>(c.roles.size()), m->size()) << c.stem;
        for (int k = 0; k < m->size(); ++k)
            EXPECT_EQ(c.roles[k], m->GetTypeForChannel(k)) << c.stem << " channel " << k;
    }
    // Stems 102, 110 and 127 have channel counts of 3, 8 and 2 yet no default order, so null
    // doesn't mean an invalid stem. Callers need their own fallback.
    for (int stem : {102, 99, 110, 127, 128})
        EXPECT_EQ(nullptr, ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType(stem)))
            << stem;
}

// Pieces that report their own deletion, to see what a chain owns.
struct Deletions
{
    int sources = 0;
    int sinks = 0;
    int elements = 0;
};

class CountedSource : public ZCInputSampleSource
{
public:
    explicit CountedSource(Deletions* d) : m_d(d) {}
    ~CountedSource() override { ++m_d->sources; }
    int GetSampleData(ZUSampleChunk<float*>&, ZSStreamInfo&) override { return 0; }

private:
    Deletions* m_d;
};

class CountedElement : public ZCChainElement
{
public:
    explicit CountedElement(Deletions* d) : m_d(d) {}
    ~CountedElement() override { ++m_d->elements; }
    int GetSampleData(ZUSampleChunk<float*>&, ZSStreamInfo&) override { return 0; }

private:
    Deletions* m_d;
};

class CountedSink : public ZCSampleSink
{
public:
    explicit CountedSink(Deletions* d) : m_d(d) {}
    ~CountedSink() override { ++m_d->sinks; }

private:
    Deletions* m_d;
};

// Connect gives each piece the one before it as its source, so the sink asks b, b asks a and a
// asks the source. It fails here without a source, and again with elements but no sink.
TEST(SampleIOChain, ConnectWiresSourceElementsAndSink)
{
    Deletions d;
    {
        // Declared before the chain and on the stack, so it outlives the chain and would be
        // destroyed twice if the chain took it over.
        CountedElement stray(&d);
        ZCSampleIOChain chain;
        EXPECT_EQ(-1, chain.Connect()); // no source
        EXPECT_FALSE(chain.IsConnected());
        CountedSource* source = new CountedSource(&d);
        CountedElement* a = new CountedElement(&d);
        CountedElement* b = new CountedElement(&d);
        chain.SetSource(source);
        chain.AddChainElement(a);
        chain.AddChainElement(b);
        EXPECT_EQ(-1, chain.Connect()); // elements, no sink
        EXPECT_FALSE(chain.IsConnected());

        CountedSink* sink = new CountedSink(&d);
        chain.SetSink(sink);
        EXPECT_EQ(0, chain.Connect());
        EXPECT_EQ(source, a->GetSource());
        EXPECT_EQ(a, b->GetSource());
        EXPECT_EQ(b, sink->GetSource());

        chain.Play();
        EXPECT_TRUE(chain.IsPlaying());
        // A new sink while playing: the old one goes, the new one is wired and plays.
        CountedSink* second = new CountedSink(&d);
        // No second Connect or Play is needed. The old sink pointer is dangling from here on.
        chain.SetSink(second);
        EXPECT_EQ(1, d.sinks);
        EXPECT_EQ(b, second->GetSource());
        EXPECT_TRUE(second->IsPlaying());

        EXPECT_EQ(-1, chain.ChainElement(5, &stray)); // beyond the list: nothing changes
        EXPECT_EQ(2u, chain.Elements().size());
        EXPECT_EQ(0, d.elements);

        // Removing an element deletes it and rewires the rest.
        EXPECT_EQ(0, chain.ChainElement(0, nullptr));
        EXPECT_EQ(1, d.elements);
        EXPECT_EQ(source, b->GetSource());
        EXPECT_TRUE(second->IsPlaying());

        // Emptying the list hands the elements back to the caller, which is why b is deleted by
        // hand. The sink is wired straight to the source in the same step.
        chain.RemoveAllChainElement(); // not deleted
        EXPECT_EQ(1, d.elements);
        EXPECT_EQ(source, second->GetSource());
        delete b;
    }
    EXPECT_EQ(1, d.sources);
    EXPECT_EQ(2, d.sinks);
    // The three are a, deleted by the chain, b, deleted by hand, and stray, which left its scope.
    EXPECT_EQ(3, d.elements);
}

TEST(SampleIOChain, IndexZeroOfAnEmptyChainAppendsAndSideChainSourcesAreReplaced)
{
    Deletions d;
    {
        ZCSampleIOChain chain;
        CountedElement* element = new CountedElement(&d);
        EXPECT_EQ(0, chain.ChainElement(0, element));
        ASSERT_EQ(1u, chain.Elements().size());
        EXPECT_EQ(element, chain.Elements()[0]);

        CountedSource* first = new CountedSource(&d);
        EXPECT_EQ(first, chain.SideChainElementSource(first));
        EXPECT_EQ(first, chain.SideChainElementSource(nullptr));
        // Setting the source it already has must not delete it, or the returned pointer would
        // dangle.
        EXPECT_EQ(first, chain.SideChainElementSource(first));
        EXPECT_EQ(0, d.sources);
        CountedSource* second = new CountedSource(&d);
        EXPECT_EQ(second, chain.SideChainElementSource(second));
        EXPECT_EQ(1, d.sources);
    }
    EXPECT_EQ(2, d.sources); // the chain's side-chain source goes with the chain
    EXPECT_EQ(1, d.elements);
}

TEST(SimpleAudioChain, OwnsSourceAndSinkButNotElements)
{
    Deletions d;
    CountedElement element(&d);
    {
        ZCSimpleAudioChain chain;
        CountedSink* sink = new CountedSink(&d);
        // The flag asks for wiring at once. With false the sink is accepted alone; the later calls
        // pass true, and the sink ends up fed by the element without another successful Connect.
        EXPECT_EQ(0, chain.SetSink(sink, false));
        EXPECT_EQ(-1, chain.Connect());
        EXPECT_EQ(0, chain.SetSource(new CountedSource(&d), true));
        EXPECT_EQ(0, chain.AddChainElement(&element, true));
        EXPECT_EQ(&element, sink->GetSource());

        chain.Mute();
        EXPECT_EQ(ZSStreamInfo::kFlagBit3 | ZSStreamInfo::kMuted, sink->StreamInfo().fFlags);
        chain.Unmute();
        EXPECT_EQ(ZSStreamInfo::kFlagBit3, sink->StreamInfo().fFlags);

        chain.InitChannelsArrangement();
        // The input has a role on its first channel but none on its second, yet GetInputChannels
        // gives 2, so the channel count isn't the number of roles.
        EXPECT_EQ(0, chain.InputArrangement()->GetTypeForChannel(0));
        EXPECT_EQ(ZCIOMapping::eNoRole, chain.InputArrangement()->GetTypeForChannel(1));
        EXPECT_EQ(1, chain.OutputArrangement()->GetTypeForChannel(1));
        EXPECT_EQ(2, chain.GetInputChannels());
        EXPECT_EQ(kZefraStem_Stereo, chain.GetSpeakerArrangement(ZCIOMapping::eOutputStem));
    }
    EXPECT_EQ(1, d.sources);
    EXPECT_EQ(1, d.sinks);
    EXPECT_EQ(0, d.elements);
}

} // namespace
