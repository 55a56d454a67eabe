// ZCChainElement: a stage of a chain; pulls its own source first, then transforms the block.
#pragma once

#include "audio/blocks/ZCSampleSource.h"

class ZCChainElement : public ZCSampleSource
{
public:
    ZCChainElement() : m_Source(nullptr) {}
    ~ZCChainElement() override;

    // Set by the chain when it connects; not owned.
    void SetSource(ZCSampleSource* source) { m_Source = source; }
    ZCSampleSource* GetSource() const { return m_Source; }

protected:
    ZCSampleSource* m_Source;
};
