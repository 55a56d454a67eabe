// ZCSampleIOChain: wires a source, chain elements and a sink into one pull chain, and owns them.
#pragma once

#include <vector>

class ZCChainElement;
class ZCInputSampleSource;
class ZCSampleSink;

class ZCSampleIOChain
{
public:
    ZCSampleIOChain();
    // Stops playing and deletes the sink, every element, the source and the side-chain source.
    virtual ~ZCSampleIOChain();
    ZCSampleIOChain(const ZCSampleIOChain&) = delete;
    ZCSampleIOChain& operator=(const ZCSampleIOChain&) = delete;

    bool IsPlaying() const;
    void Play();
    void Stop();
    // Source -> elements -> sink; -1 (unconnected) without a source or a sink.
    int Connect();
    bool IsConnected() const { return m_Connected; }

    // The operations that change the wiring stop a playing sink, reconnect a connected chain and
    // play again what was playing.
    // Null is ignored; the previous sink is deleted.
    void SetSink(ZCSampleSink* sink);
    // Null is ignored; the previous source is not deleted.
    void SetSource(ZCInputSampleSource* source);
    // Null or the current one answers the current one; a new one replaces (and deletes) the previous.
    ZCInputSampleSource* SideChainElementSource(ZCInputSampleSource* source);
    void AddChainElement(ZCChainElement* element);
    // Replaces (deleting) the element at index, or removes the slot for null; index 0 of an empty
    // chain appends. -1 for an index beyond the list.
    int ChainElement(unsigned int index, ZCChainElement* element);
    // Empties the list without deleting the elements.
    void RemoveAllChainElement();

    ZCInputSampleSource* GetSource() const { return m_Source; }
    ZCSampleSink* GetSink() const { return m_Sink; }
    const std::vector<ZCChainElement*>& Elements() const { return m_Elements; }

private:
    // Undoes the wiring before a change and restores it afterwards.
    class Rewiring;

    ZCInputSampleSource* m_Source;
    std::vector<ZCChainElement*> m_Elements;
    ZCInputSampleSource* m_SideChainSource;
    ZCSampleSink* m_Sink;
    bool m_Connected;
};
