// The base sink: a playing flag and a source, no chunk of its own.
#include "audio/blocks/ZCSampleSink.h"

ZCSampleSink::~ZCSampleSink() = default;

void ZCSampleSink::BufferHandedBack() {}

void ZCSampleSink::SetStreamInfo(ZSStreamInfo& info)
{
    m_StreamInfo = info;
}

// The chain's IsPlaying reads this flag through a non-virtual getter, so an override has to keep
// it up to date.
int ZCSampleSink::Play()
{
    m_Playing = true;
    return 0;
}

int ZCSampleSink::Stop()
{
    m_Playing = false;
    return 0;
}

ZUSampleChunk<float*>* ZCSampleSink::GetSampleData(ZSStreamInfo&)
{
    return nullptr;
}

// Reports success without touching the chunk.
int ZCSampleSink::GetSampleData(ZUSampleChunk<float*>&, ZSStreamInfo&)
{
    return 0;
}

ZUSampleChunk<float*>* ZCSampleSink::GetOutChunk()
{
    return nullptr;
}

ZCSampleSource* ZCSampleSink::GetSource()
{
    return m_Source;
}

// Returns the source just set, not the previous one.
ZCSampleSource* ZCSampleSink::SetSource(ZCSampleSource* source)
{
    m_Source = source;
    return m_Source;
}
