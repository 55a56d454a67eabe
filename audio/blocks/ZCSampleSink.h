// ZCSampleSink: the end of a chain; pulls blocks from its source into an output chunk.
#pragma once

#include "audio/blocks/ZSStreamInfo.h"
#include "audio/blocks/ZUSampleChunk.h"

#include <vector>

class ZCSampleSource;

class ZCSampleSink
{
public:
    ZCSampleSink() : m_Source(nullptr), m_Playing(false) {}
    virtual ~ZCSampleSink();
    ZCSampleSink(const ZCSampleSink&) = delete;
    ZCSampleSink& operator=(const ZCSampleSink&) = delete;

    virtual void SetStreamInfo(ZSStreamInfo& info);
    virtual int Play();
    virtual int Stop();
    // Pulls a block into the sink's own chunk and returns it (null in the base).
    virtual ZUSampleChunk<float*>* GetSampleData(ZSStreamInfo& info);
    // Pulls a block into the caller's chunk; 0 or an error.
    virtual int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info);
    // The chunk of the last pull into the sink's own chunk (null in the base).
    virtual ZUSampleChunk<float*>* GetOutChunk();
    // The device has handed on the buffer of the last pull; the next pull comes a period later.
    // Nothing in the base.
    virtual void BufferHandedBack();
    virtual ZCSampleSource* GetSource();
    virtual ZCSampleSource* SetSource(ZCSampleSource* source);

    bool IsPlaying() const { return m_Playing; }
    ZSStreamInfo& StreamInfo() { return m_StreamInfo; }
    const std::vector<int>& Channels() const { return m_Channels; }

protected:
    ZSStreamInfo m_StreamInfo;
    ZCSampleSource* m_Source; // not owned
    bool m_Playing;
    std::vector<int> m_Channels;
};
