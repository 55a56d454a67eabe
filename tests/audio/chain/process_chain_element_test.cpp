// Process chain elements, run with a process library built here that records its arguments, and
// the sine source.
#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCInputSampleSource.h"
#include "audio/chain/ZCSinSampleSource.h"
#include "audio/chain/ZCZefraProcessChainElement.h"
#include "foundation/midi/ZefraMidiEvent.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "tests/audio/TQProcessUnit.h"
#include "hosting/process/ZCNativeProcessFunc.h"
#include "tests/audio/testlib/TQRecordedCall.h"

#include <math.h>
#include <string.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using zxZefraV9_7::ZCNativeProcessFunc;
using zxZefraV9_7::ZCProcessMemoryBackEnd;
using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

// Writes one value to every sample of every described channel.
class ConstantSource : public ZCInputSampleSource
{
public:
    explicit ConstantSource(float value) : m_value(value) {}
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override
    {
        lastFlags = info.fFlags;
        ++pulls;
        // Both limits matter: a fixed chunk may report more channels than it has slots, and
        // Descriptors() ends at the slots.
        for (unsigned c = 0; c < chunk.Channels() && c < chunk.Capacity(); ++c)
        {
            for (unsigned k = 0; k < chunk.Frames(); ++k)
                chunk.Descriptors()[c].fData[k * chunk.Descriptors()[c].fStride] = m_value;
        }
        // An unusual result, so a test can tell that the element passed it on instead of returning
        // its own 0.
        return 7;
    }
    int pulls = 0;
    uint32_t lastFlags = 0;

private:
    float m_value;
};

class RecordingLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(zxZefraV9_7::eNoErr,
                  library.LoadProcessFunc(TQ_AUDIO_RECORDING_PROCESS, "RecordingProcess"));
        record = reinterpret_cast<TQRecordedCallFunc>(library.GetAFuncIfExists("RecordingProcess_Record"))();
        reinterpret_cast<TQResetRecordFunc>(library.GetAFuncIfExists("RecordingProcess_Reset"))();
        ring.resize(ZCZefraProcChainElemBase::kMidiRingSize);
        // Each event carries its own index as its time stamp, so a test can tell which events were
        // handed over and in what order.
        for (unsigned i = 0; i < ring.size(); ++i)
            ring[i].m_timeStamp = i;
    }

    // A stereo element of block frames with the MIDI ring.
    std::unique_ptr<ZCZefraProcessChainElement> Element(unsigned frames, int sideChannels = 0,
                                                        ZefraInternalStemsType in = kZefraStem_Stereo,
                                                        ZefraInternalStemsType out = kZefraStem_Stereo,
                                                        ZCProcessMemoryBackEnd* memory = nullptr)
    {
        // The element gets the addresses of both indices, so a test can queue events between
        // blocks by changing writeIndex and watch readIndex move. 42 is the element ID that turns
        // up in the shell information.
        return std::unique_ptr<ZCZefraProcessChainElement>(
            new ZCZefraProcessChainElement(frames, library.GetMainProcessFunc(), memory, sideChannels, in,
                                           out, nullptr, 42, ring.data(), &readIndex, &writeIndex));
    }

    ZCNativeProcessFunc library;
    TQRecordedCall* record = nullptr;
    std::vector<ZefraMidiEvent> ring;
    // readIndex names the last event taken and writeIndex the next free slot, so (writeIndex -
    // readIndex - 1) modulo the ring size events wait. The last index together with 0 therefore
    // means an empty ring.
    unsigned readIndex = ZCZefraProcChainElemBase::kMidiRingSize - 1;
    unsigned writeIndex = 0;
};

// A caller's block: stereo, interleaved, with the stereo roles.
struct Block
{
    // Filled with -1, a value none of the sources here writes, so a block that was left alone can
    // be recognised. The stride equals the channel count, which makes the samples interleaved.
    explicit Block(unsigned frames, unsigned channels = 2)
        : data(frames * channels, -1.0f), roles(static_cast<int>(channels), true),
          chunk(data.data(), channels, frames, static_cast<int>(channels))
    {
        // The flag covers the first two channels; the rest get role k - 1, so channel 8 has role
        // 7. A stereo block skips the loop.
        for (unsigned k = 3; k <= channels; ++k)
            roles.AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(k - 1), static_cast<int>(k));
        chunk.SetMapping(&roles);
    }
    // Members are initialised in this order: the chunk takes data's address, so data comes first.
    // The chunk also points at roles, so a Block is not to be copied.
    std::vector<float> data;
    ZCIOMapping roles;
    ZUSampleChunk<float*> chunk;
};

// The length is checked before the source is pulled: both pulls and calls stay 0, so a refused
// block costs the source no samples.
TEST_F(RecordingLibrary, ABlockOfAnotherLengthIsRefusedAndLeftAlone)
{
    auto element = Element(256);
    ConstantSource source(0.5f);
    element->SetSource(&source);
    Block block(128);
    ZSStreamInfo info;
    EXPECT_EQ(-1, element->GetSampleData(block.chunk, info));
    EXPECT_EQ(0, record->calls);
    EXPECT_EQ(0, source.pulls);
    for (float v : block.data)
        EXPECT_EQ(-1.0f, v);
    EXPECT_EQ(&block.roles, block.chunk.Mapping());
}

TEST_F(RecordingLibrary, ABlockRunsTheFunctionOverTheSourceAndKeepsTheCallersOrder)
{
    auto element = Element(64);
    Block block(64);
    ZSStreamInfo info;
    EXPECT_EQ(0, element->GetSampleData(block.chunk, info)); // no source: nothing happens
    EXPECT_EQ(0, record->calls);

    ConstantSource source(0.25f);
    element->SetSource(&source);
    EXPECT_EQ(7, element->GetSampleData(block.chunk, info)); // the source's result
    ASSERT_EQ(1, record->calls);
    EXPECT_EQ(2, record->numInputs);
    EXPECT_EQ(64, record->numSamples);
    EXPECT_EQ(2, record->numOutputs);
    EXPECT_EQ(block.data.data(), record->outputData[0]);
    EXPECT_EQ(block.data.data() + 1, record->outputData[1]);
    for (float v : block.data)
        ASSERT_EQ(0.25f, v);
    EXPECT_EQ(&block.roles, block.chunk.Mapping());
    EXPECT_EQ(42, record->shell.fElementID);
    EXPECT_EQ(-1, record->shell.fWord3);
    EXPECT_EQ(64, record->shell.fBlockSize);
    EXPECT_EQ(nullptr, record->coefficients); // no process memory
}

TEST_F(RecordingLibrary, ShellInformationFollowsTheStreamFlags)
{
    auto element = Element(32);
    ConstantSource source(0.0f);
    element->SetSource(&source);
    Block block(32);

    ZSStreamInfo positioned(1000, 9); // position valid, bit 3
    element->GetSampleData(block.chunk, positioned);
    EXPECT_EQ(1000, record->shell.fStreamTimeWords[0]);
    EXPECT_EQ(1000, record->shell.fStreamTimeWords[1]);
    EXPECT_EQ(1000, record->shell.fSampleTime);
    EXPECT_EQ(3, record->shell.fStreamMode);
    EXPECT_EQ(0, record->shell.fStreamFlagBit1);

    // The flags are 6, without the bit for a valid position, so the time words become -1 and the
    // sample time 0 although 1000 is given. Using the same element shows that nothing of the block
    // before is left over.
    ZSStreamInfo muted(1000, 4 | 2);
    element->GetSampleData(block.chunk, muted);
    EXPECT_EQ(-1, record->shell.fStreamTimeWords[0]);
    EXPECT_EQ(-1, record->shell.fStreamTimeWords[1]);
    EXPECT_EQ(0, record->shell.fSampleTime);
    EXPECT_EQ(1, record->shell.fStreamMode);
    EXPECT_EQ(1, record->shell.fStreamFlagBit1);
    EXPECT_EQ(6u, source.lastFlags); // the caller's stream information reaches the source
}

TEST_F(RecordingLibrary, AtMostAHundredMidiEventsABlockOldestFirst)
{
    auto element = Element(16);
    ConstantSource source(0.0f);
    element->SetSource(&source);
    Block block(16);
    ZSStreamInfo info;

    // With readIndex at the last slot, 150 events wait. The element takes the first 100 and moves
    // readIndex by as many, so the other 50 stay for the next block instead of being lost.
    writeIndex = 150; // events 0 to 149 wait
    element->GetSampleData(block.chunk, info);
    ASSERT_EQ(100, record->shell.fNumMIDIEvents);
    const ZefraMidiEvent* events = static_cast<const ZefraMidiEvent*>(record->shell.fMIDIEvents);
    EXPECT_EQ(0u, events[0].m_timeStamp);
    EXPECT_EQ(99u, events[99].m_timeStamp);
    EXPECT_EQ(99u, readIndex);

    element->GetSampleData(block.chunk, info);
    ASSERT_EQ(50, record->shell.fNumMIDIEvents);
    events = static_cast<const ZefraMidiEvent*>(record->shell.fMIDIEvents);
    EXPECT_EQ(100u, events[0].m_timeStamp);
    EXPECT_EQ(149u, events[49].m_timeStamp);
    EXPECT_EQ(149u, readIndex);

    // Read index one behind the write index: nothing waits, but the list is still given.
    element->GetSampleData(block.chunk, info);
    EXPECT_EQ(0, record->shell.fNumMIDIEvents);
    EXPECT_NE(nullptr, record->shell.fMIDIEvents);

    // Across the end of the ring.
    readIndex = 1000;
    writeIndex = 50;
    // Slots 1001 to 1023 give 23 events and slots 0 to 49 give 50, together 73. Entry 23 of the
    // list is thus the first after the wrap, and readIndex ends one behind writeIndex.
    element->GetSampleData(block.chunk, info);
    ASSERT_EQ(73, record->shell.fNumMIDIEvents);
    events = static_cast<const ZefraMidiEvent*>(record->shell.fMIDIEvents);
    EXPECT_EQ(1001u, events[0].m_timeStamp);
    EXPECT_EQ(0u, events[23].m_timeStamp);
    EXPECT_EQ(49u, readIndex);
}

TEST_F(RecordingLibrary, WithoutARingNoEventIsHandedOver)
{
    // The last argument, the address of the write index, is null. Without it the element can't
    // know what waits, so it takes nothing and leaves readIndex alone even though writeIndex says
    // 10.
    std::unique_ptr<ZCZefraProcessChainElement> element(
        new ZCZefraProcessChainElement(16, library.GetMainProcessFunc(), nullptr, 0, kZefraStem_Stereo,
                                       kZefraStem_Stereo, nullptr, 0, ring.data(), &readIndex, nullptr));
    ConstantSource source(0.0f);
    element->SetSource(&source);
    Block block(16);
    ZSStreamInfo info;
    writeIndex = 10;
    element->GetSampleData(block.chunk, info);
    EXPECT_EQ(0, record->shell.fNumMIDIEvents);
    EXPECT_NE(nullptr, record->shell.fMIDIEvents);
    EXPECT_EQ(ZCZefraProcChainElemBase::kMidiRingSize - 1, readIndex);
}

TEST_F(RecordingLibrary, TheSideChainFollowsTheInputs)
{
    auto element = Element(32);
    ConstantSource source(1.0f), side(2.0f);
    element->SetSource(&source);
    // The arguments are the source, its block length and its channel count. The count reaches the
    // shell information at once, before a block is run.
    ASSERT_EQ(0, element->SideChainElementSource(&side, 32, 2));
    EXPECT_EQ(2, element->ShellInfo().fSideChainChannels);
    Block block(32);
    ZSStreamInfo info(5, 1);
    element->GetSampleData(block.chunk, info);
    ASSERT_EQ(4, record->numInputs);
    // The main source writes 1.0 and the side chain 2.0, which shows the order in the table:
    // inputs 0 and 1 from the source, 2 and 3 from the side chain.
    EXPECT_EQ(1.0f, record->firstInputSample[0]);
    EXPECT_EQ(1.0f, record->firstInputSample[1]);
    EXPECT_EQ(2.0f, record->firstInputSample[2]);
    EXPECT_EQ(2.0f, record->firstInputSample[3]);
    EXPECT_EQ(2, record->shell.fSideChainChannels);
    EXPECT_EQ(ZSStreamInfo::kFlagBit3, side.lastFlags); // the side chain gets a fresh stream information

    // Removing the side chain takes the count back to 0.
    EXPECT_EQ(0, element->SideChainElementSource(nullptr, 0, 0));
    EXPECT_EQ(0, element->ShellInfo().fSideChainChannels);
    element->GetSampleData(block.chunk, info);
    EXPECT_EQ(2, record->numInputs);
}

TEST_F(RecordingLibrary, TheCombinedInputTableIsNeverOverrun)
{
    // 8 inputs and 6 side-chain channels would need 14 descriptors.
    EXPECT_ANY_THROW(Element(32, 6, ZefraInternalStemsType(110)));
    // Stem 110 has 8 channels: 8 + 5 = 13 fits the table, 8 + 6 = 14 doesn't. The constructor
    // throws on the excess, while the setter below returns -1.
    EXPECT_NO_THROW(Element(32, 5, ZefraInternalStemsType(110)));

    auto element = Element(32, 0, ZefraInternalStemsType(110));
    ConstantSource side(2.0f);
    EXPECT_EQ(-1, element->SideChainElementSource(&side, 32, 6));
    EXPECT_EQ(0, element->ShellInfo().fSideChainChannels);
    EXPECT_EQ(-1, element->SideChainElementSource(&side, 16, 2)); // shorter than a block
    EXPECT_EQ(-1, element->SideChainElementSource(&side, 32, -1));
    EXPECT_EQ(0, element->SideChainElementSource(&side, 32, 5));
    EXPECT_EQ(5, element->ShellInfo().fSideChainChannels);
    // A refused replacement keeps the side chain there was.
    EXPECT_EQ(-1, element->SideChainElementSource(&side, 32, 9));
    EXPECT_EQ(5, element->ShellInfo().fSideChainChannels);

    ConstantSource source(1.0f);
    element->SetSource(&source);
    Block block(32, 8);
    ZSStreamInfo info;
    element->GetSampleData(block.chunk, info);
    EXPECT_EQ(13, record->numInputs);
}

TEST_F(RecordingLibrary, BadStemsAreRefused)
{
    EXPECT_ANY_THROW(Element(32, 0, ZefraInternalStemsType(99)));
    EXPECT_ANY_THROW(Element(32, 0, kZefraStem_Stereo, ZefraInternalStemsType(128)));
    EXPECT_ANY_THROW(Element(0));
    // A stem without a default order keeps its channels in order.
    auto element = Element(32, 0, ZefraInternalStemsType(102), ZefraInternalStemsType(102));
    EXPECT_EQ(3, element->InputChannelCount());
    EXPECT_EQ(2, element->InputRoles()->GetTypeForChannel(2));
}

// For the call the chunk is shuffled to the element's output order and afterwards back. Stem 105
// has role 4 in slot 1, the caller's stem 111 has it in slot 2, so output 1 of the function is
// data + 2.
TEST_F(RecordingLibrary, TheOutputBlockIsReorderedForTheCallAndBack)
{
    // Element outputs in stem-105 order, the caller's block in stem-111 order.
    auto element = Element(8, 0, ZefraInternalStemsType(105), ZefraInternalStemsType(105));
    std::unique_ptr<ZCIOMapping> callerRoles(
        ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType(111)));
    std::vector<float> data(8 * 5);
    ZUSampleChunk<float*> chunk(data.data(), 5, 8, 5);
    // Needed for the reordering: a chunk without a mapping isn't shuffled and would reach the
    // function in the caller's order.
    chunk.SetMapping(callerRoles.get());
    ConstantSource source(0.0f);
    element->SetSource(&source);
    ZSStreamInfo info;
    element->GetSampleData(chunk, info);
    ASSERT_EQ(5, record->numOutputs);
    // Role 4 is the caller's channel 3 and the element's channel 2.
    EXPECT_EQ(data.data() + 2, record->outputData[1]);
    EXPECT_EQ(data.data() + 1, record->outputData[2]);
    EXPECT_EQ(data.data() + 1, chunk.Descriptors()[1].fData);
    EXPECT_EQ(callerRoles.get(), chunk.Mapping());

    // An output stem wider than the caller's block reaches only the channels the block has.
    auto wide = Element(8, 0, kZefraStem_Stereo, ZefraInternalStemsType(110));
    wide->SetSource(&source);
    Block stereo(8);
    wide->GetSampleData(stereo.chunk, info);
    EXPECT_EQ(2, record->numOutputs);
}

TEST_F(RecordingLibrary, ProcessMemoryBracketsEveryCall)
{
    ZCProcessMemoryBackEnd memory;
    ASSERT_EQ(0, TQAllocateProcessUnit(memory, 4, 4));
    auto element = Element(16, 0, kZefraStem_Stereo, kZefraStem_Stereo, &memory);
    ConstantSource source(0.0f);
    element->SetSource(&source);
    Block block(16);
    ZSStreamInfo info;
    element->GetSampleData(block.chunk, info);
    EXPECT_EQ(memory.GetActiveCoefsPtr(), record->coefficients);
    EXPECT_EQ(memory.GetStatesPtr(), record->states);
    // IsProcessRunning is back to false, so the element has ended the bracket it opened around the
    // call. A bracket left open would still show as running.
    EXPECT_FALSE(memory.IsProcessRunning());

    // In place over someone else's buffers, without shell information.
    std::vector<float> external(16, 3.0f);
    ZPAPI_1::ZefraSoundBuf table[1] = {{external.data(), 1, 1, 0, 0}};
    // This path needs no chunk and no source: the function works on the given table. It runs
    // without shell information, so a process function has to cope with none, but the memory
    // bracket is still closed.
    element->ProcessExternalSource(table, 1, 16);
    EXPECT_FALSE(record->hadShell);
    EXPECT_EQ(16, record->numSamples);
    EXPECT_FALSE(memory.IsProcessRunning());
}

TEST_F(RecordingLibrary, AMissingLibraryOrFunctionGivesNoProcessFunction)
{
    // The constructor loads at once and reports failure by a stored error, not by throwing.
    // Callers have to check GetMainProcessFunc() for null before they build an element with it.
    ZCNativeProcessFunc missing("/nonexistent/RecordingProcess.so", "RecordingProcess");
    EXPECT_EQ(nullptr, missing.GetMainProcessFunc());
    EXPECT_NE(zxZefraV9_7::eNoErr, missing.GetLastErr());
    ZCNativeProcessFunc unnamed(TQ_AUDIO_RECORDING_PROCESS, "NoSuchProcess");
    EXPECT_EQ(nullptr, unnamed.GetMainProcessFunc());
    EXPECT_NE(zxZefraV9_7::eNoErr, unnamed.GetLastErr());
}

TEST(SinSampleSource, StartsOneStepInAndKeepsCountingWhenMuted)
{
    ZCSinSampleSource sine(48000.0, 1000.0);
    std::vector<float> data(2 * 64);
    ZUSampleChunk<float*> chunk(data.data(), 2, 64, 2);
    ZSStreamInfo info;
    EXPECT_EQ(0, sine.GetSampleData(chunk, info));
    // The phase step is 2 pi * 1000 / 48000 = 2 pi / 48. Frame n uses n + 1 steps, so the first
    // sample is sin(step) and not 0, and index 126, frame 63 of the first channel, uses 64.
    EXPECT_EQ(static_cast<float>(sin(2.0 * M_PI / 48.0)), data[0]);
    EXPECT_EQ(data[0], data[1]);
    EXPECT_EQ(static_cast<float>(sin(64 * 1000.0 * 6.283185307179586 / 48000.0)), data[126]);
    EXPECT_EQ(64, sine.SampleCount());

    // Muting writes zeros but the count goes on, so the tone resumes at the phase it would have
    // had without the break.
    ZSStreamInfo muted(0, ZSStreamInfo::kMuted);
    EXPECT_EQ(0, sine.GetSampleData(chunk, muted));
    for (float v : data)
        ASSERT_EQ(0.0f, v);
    EXPECT_EQ(128, sine.SampleCount());

    EXPECT_EQ(-1, sine.SetFrequency(0.0));
    EXPECT_EQ(-1, sine.ChangeSampleRate(-48000.0));
    EXPECT_EQ(0, sine.ChangeSampleRate(96000.0));
    // A new rate keeps the frequency and recomputes the step; a new frequency in turn uses the
    // current rate, here 96000. The refused values above left no trace.
    EXPECT_DOUBLE_EQ(1000.0 * 6.283185307179586 / 96000.0, sine.PhaseStep());
    EXPECT_EQ(0, sine.SetFrequency(2000.0));
    EXPECT_DOUBLE_EQ(2000.0 * 6.283185307179586 / 96000.0, sine.PhaseStep());

    // A block of 65536 frames is refused.
    ZUSampleChunk<float*> huge(nullptr, 1, 65536, 1);
    // The length is checked before anything is written, which the null buffer depends on, and the
    // count stays at 128.
    EXPECT_EQ(-1, sine.GetSampleData(huge, info));
    EXPECT_EQ(128, sine.SampleCount());
}

} // namespace
