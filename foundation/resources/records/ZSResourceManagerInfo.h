// ZSResourceManagerInfo: counts reported by GetResourceManagerInfo; the query adds to them, so the
// caller zeroes them first.
#pragma once

namespace zxZefraV9_7
{
namespace RM
{

struct ZSResourceManagerInfo
{
    long m_NumContainers;
    long m_SumRetainCounts;
    long m_SumLoadedResources;
};

} // namespace RM
} // namespace zxZefraV9_7
