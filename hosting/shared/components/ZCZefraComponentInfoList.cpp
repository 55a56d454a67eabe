// ZCZefraComponentInfoList: a plain vector; the engine keeps a few dozen components at most.
#include "hosting/shared/components/ZCZefraComponentInfoList.h"

#include "foundation/text/ZUAlphanumeric.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/ZUPluginName.h"

#include <algorithm>

namespace zxZefraV9_7
{

namespace
{
// Keeps component descriptions in one vector whose order matters: the lookups scan from the front
// and give the first match, so among duplicates the earliest entry wins. Indexes they return hold
// only until entries are inserted in front, removed or sorted. Reading XML appends to what is
// already there, so a caller that wants a replacement clears the list first.
const char* const kElementName = "ZefraComponentInfo";
}

ZCZefraComponentInfoList::ZCZefraComponentInfoList() = default;

ZCZefraComponentInfoList::~ZCZefraComponentInfoList() = default;

void ZCZefraComponentInfoList::Add(const ZefraComponentInfo& info)
{
    m_Infos.push_back(info);
}

// With C in this list and A, B in the other, the result is A, B, C, so the lookups now prefer the
// added entries.
void ZCZefraComponentInfoList::Add(const ZCZefraComponentInfoList& other)
{
    // A copy first: the other list may be this one.
    const ZTCompInfoVec front(other.m_Infos);
    m_Infos.insert(m_Infos.begin(), front.begin(), front.end());
}

ZTErr ZCZefraComponentInfoList::GetZefraComponentInfo(const ZCFourCC& type, const ZCFourCC& subType,
                                                      ZefraComponentInfo& out) const
{
    for (const ZefraComponentInfo& info : m_Infos)
    {
        if (info.m_ComponentType == type && info.m_ComponentSubType == subType)
        {
            out = info;
            return eNoErr;
        }
    }
    return ePluginSubComponentNotFound;
}

int ZCZefraComponentInfoList::GetZefraComponentIndex(const ZCFourCC& subType) const
{
    for (size_t i = 0; i < m_Infos.size(); ++i)
        if (m_Infos[i].m_ComponentSubType == subType)
            return static_cast<int>(i);
    return -1;
}

int ZCZefraComponentInfoList::GetZefraComponentIndexByID(const ZCPluginUniqueID& id) const
{
    for (size_t i = 0; i < m_Infos.size(); ++i)
        if (ZCPluginUniqueID(m_Infos[i]) == id)
            return static_cast<int>(i);
    return -1;
}

// Takes out just the first entry with the subtype, whatever its type; later duplicates stay. An
// unknown subtype changes nothing.
void ZCZefraComponentInfoList::RemoveSubComponentInfo(const ZCFourCC& subType)
{
    const int index = GetZefraComponentIndex(subType);
    if (index >= 0)
        m_Infos.erase(m_Infos.begin() + index);
}

void ZCZefraComponentInfoList::RemoveZefraComponentInfo(size_t index)
{
    if (index < m_Infos.size())
        m_Infos.erase(m_Infos.begin() + static_cast<long>(index));
}

size_t ZCZefraComponentInfoList::FilterOut(const ZCFourCC& type)
{
    const size_t before = m_Infos.size();
    m_Infos.erase(std::remove_if(m_Infos.begin(), m_Infos.end(),
                                 [&type](const ZefraComponentInfo& info)
                                 { return info.m_ComponentType == type; }),
                  m_Infos.end());
    return before - m_Infos.size();
}

// Entries with equal short names may end up in any relative order, because std::sort is not
// stable.
void ZCZefraComponentInfoList::Sort()
{
    std::sort(m_Infos.begin(), m_Infos.end(), ZefraComponentInfo::IsNameBefore);
}

void ZCZefraComponentInfoList::AddMonoStereoToNames()
{
    for (ZefraComponentInfo& info : m_Infos)
    {
        const CProcCodeDesc& desc = info.m_ProcCodeDesc;
        // Side-chain inputs don't count towards the format: 3 inputs with 1 side chain are named
        // as 2, Stereo. A negative count becomes 0 before the cast, which would otherwise turn it
        // into a huge unsigned number. Each call appends again, so run this once per list.
        const int mainInputs = desc.fNumInputs - desc.fNumSideChainInputs;
        AddMonoStereoToPluginName(info.m_ShortName, static_cast<unsigned>(mainInputs < 0 ? 0 : mainInputs),
                                  static_cast<unsigned>(desc.fNumOutputs < 0 ? 0 : desc.fNumOutputs));
    }
}

void ZCZefraComponentInfoList::AdjustToNetShell(const ZCFourCC& type, int steps, const char* suffix)
{
    for (ZefraComponentInfo& info : m_Infos)
    {
        if (info.m_ComponentType != type)
            continue;
        // The subtype is replaced in place, so lookups must use the stepped code afterwards, and a
        // second call steps it further.
        info.m_ComponentSubType = OffsetOSTypeAlphanumerically(info.m_ComponentSubType, steps);
        if (suffix != nullptr)
            info.m_ShortName << " " << suffix;
    }
}

void ZCZefraComponentInfoList::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr || child->GetName() != kElementName)
            continue;
        // A fresh description for each child, so elements missing from one child fall back to the
        // defaults and not to the previous child's values.
        ZefraComponentInfo info;
        Read_ZefraComponentInfo_FromXML(child, info);
        m_Infos.push_back(info);
    }
}

void ZCZefraComponentInfoList::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // Written in list order, so reading into an empty list restores that order. The flags are not
    // part of the XML and come back as 0.
    for (const ZefraComponentInfo& info : m_Infos)
    {
        XML::CXMLElement* child = new XML::CXMLElement(kElementName);
        Write_ZefraComponentInfo_ToXML(info, child);
        element->push_back(child);
    }
}

} // namespace zxZefraV9_7
