// ZCZefraComponentInfoList: an ordered list of component descriptions (duplicates allowed), looked up
// by type and subtype or identity, and kept in XML as "ZefraComponentInfo" elements.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "hosting/shared/components/ZCPluginUniqueID.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <vector>

namespace zxZefraV9_7
{

class ZCZefraComponentInfoList : public CXMLable
{
public:
    typedef std::vector<ZefraComponentInfo> ZTCompInfoVec;

    ZCZefraComponentInfoList();
    ~ZCZefraComponentInfoList() override;

    // Appends a copy.
    void Add(const ZefraComponentInfo& info);
    // Inserts copies of the other list's entries in front, in their order.
    void Add(const ZCZefraComponentInfoList& other);
    void Clear() { m_Infos.clear(); }
    bool Empty() const { return m_Infos.empty(); }
    size_t GetNumComponents() const { return m_Infos.size(); }
    ZTCompInfoVec::iterator begin() { return m_Infos.begin(); }
    ZTCompInfoVec::iterator end() { return m_Infos.end(); }
    ZTCompInfoVec::const_iterator begin() const { return m_Infos.begin(); }
    ZTCompInfoVec::const_iterator end() const { return m_Infos.end(); }
    const ZTCompInfoVec& GetCompInfoVec() const { return m_Infos; }

    // The entry at the index, which the caller keeps below the count.
    ZefraComponentInfo* GetZefraComponentInfoPtr(size_t index) { return &m_Infos[index]; }
    const ZefraComponentInfo& GetZefraComponentInfo(size_t index) const { return m_Infos[index]; }
    // A copy of the first entry of that type and subtype; ePluginSubComponentNotFound (out untouched)
    // when there is none.
    ZTErr GetZefraComponentInfo(const ZCFourCC& type, const ZCFourCC& subType, ZefraComponentInfo& out) const;
    // The first entry with the subtype (the type is not looked at); -1 when none.
    int GetZefraComponentIndex(const ZCFourCC& subType) const;
    // The first entry with that identity; -1 when none.
    int GetZefraComponentIndexByID(const ZCPluginUniqueID& id) const;
    void RemoveSubComponentInfo(const ZCFourCC& subType);
    void RemoveZefraComponentInfo(size_t index);
    // Removes every entry of the type, keeping the order of the rest; how many were removed.
    size_t FilterOut(const ZCFourCC& type);
    // By short name, byte-wise ascending.
    void Sort();
    // Appends each entry's channel format to its short name (main inputs, outputs).
    void AddMonoStereoToNames();
    // For each entry of the type: the subtype's characters stepped through the letters and digits,
    // and " " and the suffix appended to the short name when a suffix is given.
    void AdjustToNetShell(const ZCFourCC& type, int steps, const char* suffix);

    // Appends a description (from the defaults) for each direct "ZefraComponentInfo" child.
    void ReadFromXML(const XML::CXMLElement* element) override;
    // Appends one "ZefraComponentInfo" child per entry.
    void WriteToXML(XML::CXMLElement* element) const override;

private:
    ZTCompInfoVec m_Infos;
};

} // namespace zxZefraV9_7
