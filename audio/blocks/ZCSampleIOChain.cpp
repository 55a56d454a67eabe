// Wiring a pull chain.
#include "audio/blocks/ZCSampleIOChain.h"

#include "audio/blocks/ZCChainElement.h"
#include "audio/blocks/ZCInputSampleSource.h"
#include "audio/blocks/ZCSampleSink.h"

// A scope guard: each changing method declares one after its early returns, so an ignored call
// does not interrupt playback, and before touching the members. Its destructor runs once the
// change is complete and therefore wires and starts the new objects.
class ZCSampleIOChain::Rewiring
{
public:
    // The playing state is read before Stop, which would clear it.
    explicit Rewiring(ZCSampleIOChain& chain)
        : m_Chain(chain), m_WasPlaying(chain.IsPlaying()), m_WasConnected(chain.m_Connected)
    {
        if (m_WasPlaying)
            m_Chain.Stop();
    }
    ~Rewiring()
    {
        // Connect has to come first, because Play does nothing while m_Connected is false.
        if (m_WasConnected)
            m_Chain.Connect();
        if (m_WasPlaying)
            m_Chain.Play();
    }
    Rewiring(const Rewiring&) = delete;
    Rewiring& operator=(const Rewiring&) = delete;

private:
    ZCSampleIOChain& m_Chain;
    const bool m_WasPlaying;
    const bool m_WasConnected;
};

ZCSampleIOChain::ZCSampleIOChain()
    : m_Source(nullptr), m_SideChainSource(nullptr), m_Sink(nullptr), m_Connected(false)
{
}

// The sink is stopped while it still exists, then deleted before the elements and sources it pulls
// from.
ZCSampleIOChain::~ZCSampleIOChain()
{
    Stop();
    delete m_Sink;
    for (ZCChainElement* element : m_Elements)
        delete element;
    delete m_Source;
    delete m_SideChainSource;
}

bool ZCSampleIOChain::IsPlaying() const
{
    return m_Connected && m_Sink != nullptr && m_Sink->IsPlaying();
}

void ZCSampleIOChain::Play()
{
    if (m_Connected && m_Sink != nullptr)
        m_Sink->Play();
}

void ZCSampleIOChain::Stop()
{
    if (m_Connected && m_Sink != nullptr)
        m_Sink->Stop();
}

int ZCSampleIOChain::Connect()
{
    // Cleared first, so that either early return leaves the chain unconnected.
    m_Connected = false;
    if (m_Source == nullptr)
        return -1;
    ZCSampleSource* last = m_Source;
    // With elements A and B, A pulls from the source, B from A and the sink from B; without
    // elements the sink pulls straight from the source.
    for (ZCChainElement* element : m_Elements)
    {
        element->SetSource(last);
        last = element;
    }
    if (m_Sink == nullptr)
        return -1;
    m_Sink->SetSource(last);
    m_Connected = true;
    return 0;
}

void ZCSampleIOChain::SetSink(ZCSampleSink* sink)
{
    if (sink == nullptr)
        return;
    // Stops the old sink before it is deleted; the new one is connected and played on return.
    Rewiring rewiring(*this);
    delete m_Sink;
    m_Sink = sink;
}

void ZCSampleIOChain::SetSource(ZCInputSampleSource* source)
{
    if (source == nullptr)
        return;
    Rewiring rewiring(*this);
    m_Source = source;
}

ZCInputSampleSource* ZCSampleIOChain::SideChainElementSource(ZCInputSampleSource* source)
{
    // Handing in the current source must return early, or it would be deleted and then kept.
    // Connect does not link this source into the chain.
    if (source == nullptr || source == m_SideChainSource)
        return m_SideChainSource;
    Rewiring rewiring(*this);
    delete m_SideChainSource;
    m_SideChainSource = source;
    return m_SideChainSource;
}

void ZCSampleIOChain::AddChainElement(ZCChainElement* element)
{
    if (element == nullptr)
        return;
    Rewiring rewiring(*this);
    m_Elements.push_back(element);
}

int ZCSampleIOChain::ChainElement(unsigned int index, ZCChainElement* element)
{
    if (index < m_Elements.size())
    {
        // Setting the same element again neither deletes it nor stops the sink.
        if (element == m_Elements[index])
            return 0;
        Rewiring rewiring(*this);
        delete m_Elements[index];
        // Removing index 1 of three moves the third element down to index 1, and the reconnect
        // closes the gap.
        if (element != nullptr)
            m_Elements[index] = element;
        else
            m_Elements.erase(m_Elements.begin() + index);
        return 0;
    }
    // Only an empty list can grow here; index 1 of a one-element list gives -1.
    if (index == 0 && m_Elements.empty())
    {
        if (element != nullptr)
        {
            Rewiring rewiring(*this);
            m_Elements.push_back(element);
        }
        return 0;
    }
    return -1;
}

void ZCSampleIOChain::RemoveAllChainElement()
{
    // The elements must be freed by someone else; a connected chain is rewired so the sink pulls
    // directly from the source.
    Rewiring rewiring(*this);
    m_Elements.clear();
}
