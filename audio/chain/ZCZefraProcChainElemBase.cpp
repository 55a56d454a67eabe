// One block of a process chain element, and its side chain.
#include "audio/chain/ZCZefraProcChainElemBase.h"

#include "audio/blocks/ZCInputSampleSource.h"

#include <memory>

namespace
{

// Runs one stage of a pull chain: GetSampleData has the source fill the element's own input block,
// adds side-chain descriptors if there are any, puts the caller's chunk into output role order and
// makes the process call between PreProcess and PostProcess. Afterwards the caller's channel order
// is restored. Only descriptors are rearranged, so the process function writes straight into the
// caller's memory. The buffers come from the constructor and SideChainElementSource, and the shell
// information is refilled for each processed block.
unsigned int Smallest(unsigned int a, unsigned int b)
{
    return a < b ? a : b;
}

} // namespace

// The caller owns the returned mapping; the constructor keeps both results and the destructor
// deletes them.
ZCIOMapping* ZCZefraProcChainElemBase::RolesOfStem(ZefraInternalStemsType stem)
{
    ZCIOMapping* roles = ZCIOMapping::InitSpeakerArrangementFromStemFormat(stem);
    if (roles != nullptr)
        return roles;
    // A stem without a default order keeps its channels in role order 0, 1, 2 ...
    int count = 0;
    if (ZCIOMapping::NumChannelsInStemFormat(stem, count) != 0)
        throw -1;
    // Channels count from 1 but roles from 0, so three channels give channel 1 role 0, channel 2
    // role 1 and channel 3 role 2.
    roles = new ZCIOMapping(count, false);
    for (int k = 1; k <= count; ++k)
        roles->AssignIOMappingType(static_cast<ZCIOMapping::ChannelType>(k - 1), k);
    return roles;
}

ZCZefraProcChainElemBase::ZCZefraProcChainElemBase(unsigned int blockSize, int sideChainChannels,
                                                   ZefraInternalStemsType inputStem,
                                                   ZefraInternalStemsType outputStem,
                                                   ZCInputSampleSource* sideChainSource, int unitWord,
                                                   zxZefraV9_7::zxMIDI::ZefraMidiEvent* midiRing,
                                                   unsigned int* readIndex, unsigned int* writeIndex)
    : m_CallInputCount(0), m_SideChainSource(sideChainSource), m_SideChainChunk(nullptr),
      m_SideChainBuffer(nullptr), m_InputChunk(nullptr), m_InputBuffer(nullptr), m_CombinedInputs(),
      m_InputChannels(0), m_UnitWord(unitWord), m_InputRoles(nullptr), m_OutputRoles(nullptr),
      m_SideChainRoles(nullptr), m_MidiRing(midiRing), m_ReadIndex(readIndex), m_WriteIndex(writeIndex)
{
    if (blockSize == 0 || sideChainChannels < 0)
        throw -1;
    // The destructor does not run when a constructor throws, so local owners hold each allocation
    // until nothing more can fail.
    std::unique_ptr<ZCIOMapping> inputRoles(RolesOfStem(inputStem));
    std::unique_ptr<ZCIOMapping> outputRoles(RolesOfStem(outputStem));
    const int inputs = inputRoles->size();
    // The combined input table holds the inputs and the side chain together.
    if (inputs + sideChainChannels > kMaxInputDescriptors)
        throw -1;
    std::unique_ptr<float[]> buffer(new float[static_cast<size_t>(blockSize) * inputs]());
    // A step equal to the channel count makes the block interleaved. With one input the step is 1
    // and Describe takes its planar branch, which gives the same layout for a single channel.
    std::unique_ptr<ZUSampleChunk<float*>> chunk(
        new ZUSampleChunk<float*>(buffer.get(), static_cast<unsigned long>(inputs), blockSize, inputs));
    chunk->SetMapping(inputRoles.get());

    m_ShellInfo.fBlockSize = static_cast<int32_t>(blockSize);
    // Only the count is stored here. GetSampleData appends side-chain channels once
    // SideChainElementSource has made a chunk for them.
    m_ShellInfo.fSideChainChannels = sideChainChannels;
    m_ShellInfo.fWords1To2[0] = m_ShellInfo.fWords1To2[1] = 0;
    m_ShellInfo.fWords8To9[0] = m_ShellInfo.fWords8To9[1] = 0;
    m_ShellInfo.fMIDIEvents = nullptr;
    m_ShellInfo.fNumMIDIEvents = 0;
    m_InputChannels = inputs;
    m_CallInputCount = inputs + sideChainChannels;
    // From here on the members own the objects; nothing below this point throws.
    m_InputRoles = inputRoles.release();
    m_OutputRoles = outputRoles.release();
    m_InputBuffer = buffer.release();
    m_InputChunk = chunk.release();
}

ZCZefraProcChainElemBase::~ZCZefraProcChainElemBase()
{
    DropSideChain();
    delete m_InputChunk;
    delete[] m_InputBuffer;
    delete m_InputRoles;
    delete m_OutputRoles;
}

void ZCZefraProcChainElemBase::PreProcess() {}

void ZCZefraProcChainElemBase::PostProcess() {}

void ZCZefraProcChainElemBase::SetSideChainElement(ZCInputSampleSource* source)
{
    m_SideChainSource = source;
}

// Also clears the source and the channel count, so GetSampleData's side-chain test fails until a
// new side chain is set up.
void ZCZefraProcChainElemBase::DropSideChain()
{
    delete m_SideChainChunk;
    m_SideChainChunk = nullptr;
    delete[] m_SideChainBuffer;
    m_SideChainBuffer = nullptr;
    delete m_SideChainRoles;
    m_SideChainRoles = nullptr;
    m_SideChainSource = nullptr;
    m_ShellInfo.fSideChainChannels = 0;
}

int ZCZefraProcChainElemBase::SideChainElementSource(ZCInputSampleSource* source, int frames, int channels)
{
    // The process call reads a whole block from every input, side chain included.
    if (source != nullptr && (channels < 0 || m_InputChannels + channels > kMaxInputDescriptors ||
                              frames < m_ShellInfo.fBlockSize))
    {
        return -1;
    }
    DropSideChain();
    // A null source is the way to remove the side chain, and counts as success.
    if (source == nullptr)
        return 0;
    m_SideChainBuffer = new float[static_cast<size_t>(frames) * channels]();
    m_SideChainChunk = new ZUSampleChunk<float*>(m_SideChainBuffer, static_cast<unsigned long>(channels),
                                                 static_cast<unsigned int>(frames), channels);
    m_SideChainRoles = new ZCIOMapping(channels, true);
    m_SideChainChunk->SetMapping(m_SideChainRoles);
    m_ShellInfo.fSideChainChannels = channels;
    m_SideChainSource = source;
    return 0;
}

void ZCZefraProcChainElemBase::TakeMidiEvents()
{
    // The read index names the last entry taken, the write index the next one to be filled. With
    // read 1023 and write 2, entries 0 and 1 are taken and read becomes 1. The ring is empty when
    // write is one past read; equal indexes mean 1023 waiting events.
    int count = 0;
    if (m_MidiRing != nullptr && m_ReadIndex != nullptr && m_WriteIndex != nullptr)
    {
        // The creator moves the write index, this element the read index.
        const unsigned int write = __atomic_load_n(m_WriteIndex, __ATOMIC_ACQUIRE) % kMidiRingSize;
        unsigned int next = (__atomic_load_n(m_ReadIndex, __ATOMIC_RELAXED) + 1) % kMidiRingSize;
        // Events beyond the limit of 100 stay in the ring for the next block.
        while (next != write && count < kMaxMidiEventsPerBlock)
        {
            m_Events[count++] = m_MidiRing[next];
            // Stored after the copy, with release order, so the creator sees an entry as free only
            // when its event is already in m_Events.
            __atomic_store_n(m_ReadIndex, next, __ATOMIC_RELEASE);
            next = (next + 1) % kMidiRingSize;
        }
    }
    m_ShellInfo.fMIDIEvents = m_Events;
    m_ShellInfo.fNumMIDIEvents = count;
}

int ZCZefraProcChainElemBase::GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info)
{
    if (chunk.Frames() != m_InputChunk->Frames())
        return -1;
    // Without a source the chunk is not written and no MIDI events are taken from the ring.
    if (m_Source == nullptr)
        return 0;
    // An error from the source does not stop the block: processing goes on and the code is
    // returned at the end, unless a throwing call replaces it with -4.
    int result = m_Source->GetSampleData(*m_InputChunk, info);

    ZPAPI_1::ZefraSoundBuf* inputs = m_InputChunk->Descriptors();
    // Reset for each block, since an earlier one may have counted side-chain channels that are
    // gone now.
    m_CallInputCount = m_InputChannels;
    const int sideChannels = m_ShellInfo.fSideChainChannels;
    if (m_SideChainSource != nullptr && sideChannels != 0 && m_SideChainChunk != nullptr &&
        m_SideChainChunk->Descriptors()[0].fData != nullptr)
    {
        for (int k = 0; k < m_InputChannels; ++k)
            m_CombinedInputs[k] = inputs[k];
        // The side chain is pulled with its own stream information, so its source cannot change
        // the caller's info.
        ZSStreamInfo sideInfo(0, ZSStreamInfo::kFlagBit3);
        m_SideChainSource->GetSampleData(*m_SideChainChunk, sideInfo);
        for (int k = 0; k < sideChannels; ++k)
            m_CombinedInputs[m_InputChannels + k] = m_SideChainChunk->Descriptors()[k];
        inputs = m_CombinedInputs;
        m_CallInputCount = m_InputChannels + sideChannels;
    }

    ZCIOMapping* previous = nullptr;
    // previous stays null when the chunk has no mapping; nothing was reordered then and nothing is
    // undone below.
    chunk.Shuffle(m_OutputRoles, &previous);

    const uint32_t flags = info.fFlags;
    const int32_t position = static_cast<int32_t>(info.fPosition);
    const bool positionValid = (flags & ZSStreamInfo::kPositionValid) != 0;
    m_ShellInfo.fBlockSize = static_cast<int32_t>(chunk.Frames());
    m_ShellInfo.fStreamFlagBit1 = (flags & ZSStreamInfo::kFlagBit1) != 0 ? 1 : 0;
    // Gives 2 for a plain block, 3 with bit 3 set, and 1 for a muted block whether or not bit 3 is
    // set.
    m_ShellInfo.fStreamMode =
        ((flags & ZSStreamInfo::kMuted) != 0 ? 1 : 2) | ((flags & ZSStreamInfo::kFlagBit3) != 0 ? 1 : 0);
    m_ShellInfo.fStreamTimeWords[0] = positionValid ? position : -1;
    m_ShellInfo.fStreamTimeWords[1] = positionValid ? position : -1;
    m_ShellInfo.fSampleTime = positionValid ? position : 0;
    m_ShellInfo.fWord3 = -1;
    m_ShellInfo.fElementID = m_UnitWord;
    TakeMidiEvents();

    // The process function writes only the channels the caller's chunk describes.
    const int outputs = static_cast<int>(Smallest(
        Smallest(static_cast<unsigned int>(m_OutputRoles->size()), chunk.Channels()), chunk.Capacity()));
    ZPAPI_1::ZefraSoundBuf* outputTable = chunk.Descriptors();
    // The descriptors are captured before the call, and inputs is either the plain or the combined
    // table, matching m_CallInputCount.
    if (!Bracketed([&] { CallProcessFunc(inputs, outputTable, outputs); }))
        result = -4;

    // Done after a failed call as well, so the caller gets its chunk back in the order it passed
    // in. The samples stay where they were written.
    if (previous != nullptr)
        chunk.Shuffle(previous, nullptr);
    return result;
}
