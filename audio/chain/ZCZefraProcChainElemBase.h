// ZCZefraProcChainElemBase: everything around one process-function call as a stage of a sample
// chain: pulls the input block, appends an optional side chain, reorders the output block into the
// element's output stem order, fills the shell information and hands over the MIDI events that
// arrived since the last block. Nothing is allocated per block.
#pragma once

#include "audio/blocks/ZCChainElement.h"
#include "audio/blocks/ZCIOMapping.h"
#include "foundation/midi/ZefraMidiEvent.h"
#include "process/api/ZPProcessAPI.h"

class ZCInputSampleSource;

class ZCZefraProcChainElemBase : public ZCChainElement
{
public:
    // Descriptors of the combined input table: inputs followed by side-chain channels.
    static constexpr int kMaxInputDescriptors = 13;
    // Entries of the MIDI input ring, and the most events handed over per block.
    static constexpr unsigned kMidiRingSize = 1024;
    static constexpr int kMaxMidiEventsPerBlock = 100;

    // Throws (an int error) for a block size of 0, a stem outside 100 to 127, or more inputs and
    // side-chain channels together than the combined input table holds. The ring and the indexes
    // belong to the creator; the ring has kMidiRingSize entries.
    ZCZefraProcChainElemBase(unsigned int blockSize, int sideChainChannels, ZefraInternalStemsType inputStem,
                             ZefraInternalStemsType outputStem, ZCInputSampleSource* sideChainSource,
                             int unitWord, zxZefraV9_7::zxMIDI::ZefraMidiEvent* midiRing,
                             unsigned int* readIndex, unsigned int* writeIndex);
    ~ZCZefraProcChainElemBase() override;

    // Pulls, processes and writes one block into chunk; -1 when its frame count is not the
    // element's block size (the chunk is left as it was), -4 when the process call threw.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override;

    virtual void PreProcess();
    virtual void PostProcess();
    virtual void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* inputs, ZPAPI_1::ZefraSoundBuf* outputs,
                                 int outputCount) = 0;
    virtual void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* buffers, int count) = 0;

    // Stores the side-chain source only.
    void SetSideChainElement(ZCInputSampleSource* source);
    // Replaces the side chain: a buffer and chunk of frames x channels (interleaved) for the
    // source. 0; -1 (nothing changed) when the channels do not fit the combined input table.
    int SideChainElementSource(ZCInputSampleSource* source, int frames, int channels);

    int InputChannelCount() const { return m_InputChannels; }
    int OutputChannelCount() const { return m_OutputRoles->size(); }
    const ZPAPI_1::sNativeShellInfo& ShellInfo() const { return m_ShellInfo; }
    ZCIOMapping* InputRoles() const { return m_InputRoles; }
    ZCIOMapping* OutputRoles() const { return m_OutputRoles; }

protected:
    // Runs PreProcess, the call and PostProcess; PostProcess also follows a call that threw, so the
    // process memory never stays inside a call. False when something threw.
    template <typename Call> bool Bracketed(Call call);

    ZPAPI_1::sNativeShellInfo m_ShellInfo;
    // The input descriptors the current call gets: the inputs, and the side-chain channels when
    // they were appended.
    int m_CallInputCount;

private:
    void DropSideChain();
    void TakeMidiEvents();
    static ZCIOMapping* RolesOfStem(ZefraInternalStemsType stem);

    ZCInputSampleSource* m_SideChainSource; // not owned
    ZUSampleChunk<float*>* m_SideChainChunk;
    float* m_SideChainBuffer;
    ZUSampleChunk<float*>* m_InputChunk;
    float* m_InputBuffer;
    ZPAPI_1::ZefraSoundBuf m_CombinedInputs[kMaxInputDescriptors];
    int m_InputChannels;
    int m_UnitWord;
    ZCIOMapping* m_InputRoles;
    ZCIOMapping* m_OutputRoles;
    ZCIOMapping* m_SideChainRoles;
    zxZefraV9_7::zxMIDI::ZefraMidiEvent* m_MidiRing; // not owned
    unsigned int* m_ReadIndex;                       // not owned
    unsigned int* m_WriteIndex;                      // not owned
    zxZefraV9_7::zxMIDI::ZefraMidiEvent m_Events[kMaxMidiEventsPerBlock];
};

template <typename Call> bool ZCZefraProcChainElemBase::Bracketed(Call call)
{
    bool entered = false;
    bool ok = true;
    try
    {
        PreProcess();
        entered = true;
        call();
    }
    catch (...)
    {
        ok = false;
    }
    if (entered)
    {
        try
        {
            PostProcess();
        }
        catch (...)
        {
            ok = false;
        }
    }
    return ok;
}
