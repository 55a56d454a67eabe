// One preset: header, setup blocks and access to their plug-in-specific blocks.
#include "framework/model/presets/CPresetInfo.h"

#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include "foundation/memory/ZCStMemObj.h"

#include <zlib.h>

#include <cstring>
#include <utility>

using namespace zxZefraV9_7;

// These defaults appear again in the constructor below and in MembersDefaults, so a new field
// needs the same start value in all three places and a line in CopyHeader.
CPresetInfo::CPresetInfo()
    : m_Flags(0), m_Index(-1), m_GenericType(kNoGenericType), m_ResType("Presets"), m_ResID(-1)
{
}

CPresetInfo::CPresetInfo(const CPresetsFileInfo& file)
    : CPresetsFileInfo(file), m_Flags(0), m_Index(-1), m_GenericType(kNoGenericType), m_ResType("Presets"),
      m_ResID(-1)
{
}

// The copy shares nothing with the source's block list: the header goes over field by field and
// each setup block is cloned. m_PresetData starts empty here, so the appending CopyPresetData
// yields exactly the source's non-null blocks.
CPresetInfo::CPresetInfo(const CPresetInfo& other) : CPresetsFileInfo(other)
{
    CopyHeader(other);
    CopyPresetData(other.m_PresetData);
}

CPresetInfo& CPresetInfo::operator=(const CPresetInfo& other)
{
    // Without this test a self-assignment would delete the very blocks that are to be copied,
    // because MembersDefaults runs first.
    if (this == &other)
        return *this;
    MembersDefaults();
    // The file record is not touched by MembersDefaults or CopyHeader, so the base assignment has
    // to carry it over.
    CPresetsFileInfo::operator=(other);
    CopyPresetData(other.m_PresetData);
    CopyHeader(other);
    return *this;
}

// Turns the preset into an empty one that belongs to the given file: blocks and header go back to
// their defaults and only the base part is taken.
CPresetInfo& CPresetInfo::operator=(const CPresetsFileInfo& file)
{
    // The argument may be the base part of this same object, so the addresses are compared as base
    // pointers. In that case the preset keeps its blocks and header.
    if (static_cast<const CPresetsFileInfo*>(this) == &file)
        return *this;
    MembersDefaults();
    CPresetsFileInfo::operator=(file);
    return *this;
}

CPresetInfo::~CPresetInfo()
{
    ClearPresetData();
}

// Copies the preset's own fields except m_PresetData. The blocks are owned pointers, so each
// caller handles them separately, by cloning or by swapping.
void CPresetInfo::CopyHeader(const CPresetInfo& other)
{
    m_Name = other.m_Name;
    m_Flags = other.m_Flags;
    m_Version = other.m_Version;
    m_Group = other.m_Group;
    m_PluginName = other.m_PluginName;
    m_PluginVersion = other.m_PluginVersion;
    m_InfoString = other.m_InfoString;
    m_ActiveSetup = other.m_ActiveSetup;
    m_MessageToShell = other.m_MessageToShell;
    m_Index = other.m_Index;
    m_GenericType = other.m_GenericType;
    m_ResType = other.m_ResType;
    m_ResID = other.m_ResID;
}

// Moves the blocks without cloning them, which saves the deep copy when the source is no longer
// needed. File record and header are still copied, so the source keeps those.
void CPresetInfo::TakeOver(CPresetInfo& other)
{
    if (this == &other)
        return;
    MembersDefaults();
    CPresetsFileInfo::operator=(other);
    // The own list was emptied by MembersDefaults, so after the swap the other preset has no
    // blocks and each block still has exactly one owner.
    std::swap(m_PresetData, other.m_PresetData);
    CopyHeader(other);
}

void CPresetInfo::MembersDefaults()
{
    ClearPresetData();
    m_Name.clear();
    m_Flags = 0;
    m_Version.clear();
    m_Group.clear();
    m_PluginName.clear();
    m_PluginVersion.clear();
    m_InfoString.clear();
    m_ActiveSetup.clear();
    m_MessageToShell.clear();
    m_Index = -1;
    m_GenericType = kNoGenericType;
    m_ResType = "Presets";
    m_ResID = -1;
}

// The preset owns its setup blocks through raw pointers. Pointers obtained earlier from
// SetupPresetData are invalid after this call.
void CPresetInfo::ClearPresetData()
{
    for (sPresetData* block : m_PresetData)
        delete block;
    // Emptying the list keeps the destructor or a second call from deleting the same blocks again.
    m_PresetData.clear();
}

// Null entries are left out, so positions can shift: a list of block, null, block arrives as two
// neighbouring blocks. The list passed in must not be this preset's own m_PresetData, since it
// grows while the loop reads it.
void CPresetInfo::CopyPresetData(const sPresetDataPtrVec& blocks)
{
    for (const sPresetData* block : blocks)
        if (block)
            m_PresetData.push_back(new sPresetData(*block));
}

// List order decides, not the better match. With an eActiveSetup block first and an eSetupA block
// second, a request for eSetupA returns the eActiveSetup block. The preset keeps ownership of the
// result.
sPresetData* CPresetInfo::SetupPresetData(EPluginSetup setup)
{
    for (sPresetData* block : m_PresetData)
        if (block && (block->m_Setup == setup || block->m_Setup == eActiveSetup))
            return block;
    return nullptr;
}

const sPresetData* CPresetInfo::GetSetupPresetData(EPluginSetup setup) const
{
    // Casting const away is harmless here because the search changes nothing, and the result is
    // const again for the caller.
    return const_cast<CPresetInfo*>(this)->SetupPresetData(setup);
}

unsigned long CPresetInfo::GetNumPluginSpecificData(EPluginSetup setup) const
{
    const sPresetData* block = GetSetupPresetData(setup);
    // The count includes null entries, so it is the upper bound for positions and not a promise
    // that each position holds a block.
    return block ? static_cast<unsigned long>(block->m_PluginSpecific.size()) : 0;
}

void CPresetInfo::SetAllLoadFlags(bool load)
{
    for (sPresetData* block : m_PresetData)
    {
        if (!block)
            continue;
        block->m_Load = load;
        for (sPluginSpecific* specific : block->m_PluginSpecific)
            if (specific)
                specific->SetLoadFlag(load);
    }
}

bool CPresetInfo::CompareIDs(const CPresetInfo& a, const CPresetInfo& b)
{
    return a.m_ResID < b.m_ResID;
}

// Serves lists of pointers such as CPresetInfoPtrVec. Both pointers are dereferenced untested, so
// the list must not contain null when it is sorted with this.
bool CPresetInfo::CompareIDsPtr(const CPresetInfo* a, const CPresetInfo* b)
{
    return a->m_ResID < b->m_ResID;
}

bool CPresetInfo::IsSamePresetName(const CPresetInfo& a, const CPresetInfo& b)
{
    return a.m_Name == b.m_Name && !a.IsSeperator() && !a.IsDummyTitle();
}

bool CPresetInfo::IsSamePreset(const CPresetInfo& a, const CPresetInfo& b, bool compareData)
{
    // The casts pick the comparison of the file records alone. These cheap tests come first and
    // settle the matter unless the block data is wanted too.
    if (a.m_ResID != b.m_ResID || a.m_ResType != b.m_ResType || a.m_Name != b.m_Name ||
        !(static_cast<const CPresetsFileInfo&>(a) == static_cast<const CPresetsFileInfo&>(b)))
        return false;
    if (!compareData)
        return true;
    // The loop runs over a's blocks, so the argument order matters: if a has one block and b has
    // two with an equal first one, the answer is true, while the swapped call returns false at the
    // second block.
    for (size_t i = 0; i < a.m_PresetData.size(); ++i)
    {
        if (i >= b.m_PresetData.size())
            return false;
        const sPresetData* x = a.m_PresetData[i];
        const sPresetData* y = b.m_PresetData[i];
        // If either pointer is null, the blocks count as equal only when both are null; the
        // contents are compared only when both exist.
        if (!x || !y ? x != y : !sPresetData::IsSameData(*x, *y))
            return false;
    }
    return true;
}

// Asks whether the first plug-in-specific block of b's first setup block occurs in any setup block
// of a. Both presets need the same, non-zero number of setup blocks. The roles differ: b supplies
// the one block to look for, a is searched completely.
bool CPresetInfo::IsSameSpecificPreset(const CPresetInfo& a, const CPresetInfo& b)
{
    if (a.m_PresetData.empty() || a.m_PresetData.size() != b.m_PresetData.size() || !b.m_PresetData[0] ||
        b.m_PresetData[0]->m_PluginSpecific.empty() || !b.m_PresetData[0]->m_PluginSpecific[0])
        return false;
    const sPluginSpecific& first = *b.m_PresetData[0]->m_PluginSpecific[0];
    for (const sPresetData* block : a.m_PresetData)
        if (block)
            for (const sPluginSpecific* specific : block->m_PluginSpecific)
                if (specific && *specific == first)
                    return true;
    return false;
}

// ---------------------------------------------------------------------------------------- finding

sPluginSpecific* CPresetInfo::FindPluginSpecific_Index(long position, EPluginSetup setup)
{
    sPresetData* block = SetupPresetData(setup);
    // Negative positions are refused before the value is cast to an unsigned type. For three
    // blocks the valid positions are 0 to 2. The result can still be null if the entry itself is.
    if (!block || position < 0 || static_cast<unsigned long>(position) >= block->m_PluginSpecific.size())
        return nullptr;
    return block->m_PluginSpecific[static_cast<size_t>(position)];
}

// The loop does not stop at a hit, so a later block with the same id replaces an earlier one in
// the result.
sPluginSpecific* CPresetInfo::FindPluginSpecific_Tag(int32_t id, EPluginSetup setup)
{
    sPresetData* block = SetupPresetData(setup);
    sPluginSpecific* found = nullptr;
    if (block)
        for (sPluginSpecific* specific : block->m_PluginSpecific)
            if (specific && specific->GetID() == id)
                found = specific;
    return found;
}

sPluginSpecific* CPresetInfo::FindPluginSpecific_Tag(const char* tagName, EPluginSetup setup)
{
    sPresetData* block = SetupPresetData(setup);
    if (block)
        for (sPluginSpecific* specific : block->m_PluginSpecific)
            if (specific && specific->GetTagName() == (tagName ? tagName : ""))
                return specific;
    return nullptr;
}

// ---------------------------------------------------------------------------------------- payloads

ZTErr CPresetInfo::GetPluginSpecificData(sPluginSpecific* block, void* buffer, unsigned long size,
                                         EEndianityCorrection correction, unsigned long* produced)
{
    // Cleared before any check, so that a caller who ignores the error code still reads a count of
    // 0 after a failure.
    if (produced)
        *produced = 0;
    if (!block)
        return ePluginSpecifcNotExisting;
    const Utils::ZCStMemObj& data = block->GetData();
    if (block->GetDataType() == ePluginSpecific_CompressedBase64)
    {
        // A null buffer is let through only with size 0. If zlib then reports Z_BUF_ERROR, length
        // cannot be below 0 and the caller gets eBuffSizeToSmall.
        if (!buffer && size)
            return eMemNullPointer;
        // zlib uses this variable both ways: it goes in as the capacity of the buffer and comes
        // back as the number of bytes written.
        uLongf length = size;
        const int result = uncompress(static_cast<Bytef*>(buffer), &length,
                                      reinterpret_cast<const Bytef*>(data.GetPtr()), data.GetPtrSize());
        switch (result)
        {
        case Z_OK:
            break;
        case Z_BUF_ERROR:
            // zlib says the same for a stream that ends early: a buffer that is not full means the
            // data are damaged, not that the buffer is small.
            return length < size ? eDataFormatNotSupported : eBuffSizeToSmall;
        case Z_MEM_ERROR:
            return eMemNewFailed;
        default:
            return eDataFormatNotSupported;
        }
        // The swap works in place and gets the produced length, not the capacity: with a buffer of
        // 64 bytes and 40 bytes expanded, only those 40 are handed over.
        if (correction == eSwap32BitWords)
            Swap32BitWords(buffer, length);
        if (produced)
            *produced = length;
        return eNoErr;
    }
    // From here on the payload is stored uncompressed, so its size is known and is checked before
    // anything is written. The buffer is either filled completely or left alone.
    if (size < data.GetPtrSize())
        return eBuffSizeToSmall;
    // An empty payload is a success with 0 bytes and needs no buffer, so null is accepted then.
    if (data.GetPtrSize())
    {
        if (!buffer)
            return eMemNullPointer;
        std::memcpy(buffer, data.GetPtr(), data.GetPtrSize());
    }
    if (produced)
        *produced = data.GetPtrSize();
    return eNoErr;
}

// Unlike the raw getter, this one refuses types that do not hold text and reports an empty result
// as an error, so eNoErr means that there is at least one character.
ZTErr CPresetInfo::GetPluginSpecificData(sPluginSpecific* block, ZCFixedStringBase& text)
{
    if (!block)
        return ePluginSpecifcNotExisting;
    if (block->GetDataType() != ePluginSpecific_BufferString &&
        block->GetDataType() != ePluginSpecific_CharacterData)
        return eDataFormatNotSupported;
    const Utils::ZCStMemObj& data = block->GetData();
    text.clear();
    // The payload need not end in a zero byte, so the search for the end is limited to its size.
    // Eight bytes holding "Hall", a zero and three more bytes give the four characters "Hall";
    // eight bytes without a zero are all taken.
    if (data.GetPtr())
        text = std::string(data.GetPtr(), strnlen(data.GetPtr(), data.GetPtrSize()));
    return text.empty() ? ePluginSpecifcNotExisting : eNoErr;
}

ZTErr CPresetInfo::GetPluginSpecificData(sPluginSpecific* block, Utils::ZCStMemObj& bytes)
{
    if (!block)
        return ePluginSpecifcNotExisting;
    // Only the listed types are handed out as they are stored. CompressedBase64 falls to the
    // default, as it has to be expanded by the buffer getter, and so does XMLObject, which has its
    // own getter.
    switch (block->GetDataType())
    {
    case ePluginSpecific_BufferDouble:
    case ePluginSpecific_BufferFloat:
    case ePluginSpecific_BufferLong:
    case ePluginSpecific_BufferString:
    case ePluginSpecific_CharacterData:
        bytes = block->GetData();
        return eNoErr;
    default:
        return eDataFormatNotSupported;
    }
}

ZTErr CPresetInfo::GetPluginSpecificData(sPluginSpecific* block, XML::CXMLElement*& element)
{
    if (!block)
        return ePluginSpecifcNotExisting;
    if (block->GetDataType() != ePluginSpecific_XMLObject)
        return eNoErr;
    block->GetData();
    if (!block->GetXMLData())
        return ePluginSpecifcNotExisting;
    // The caller receives the block's own element and not a duplicate, so it must not delete it or
    // use it after the block is gone.
    element = block->GetXMLData();
    return eNoErr;
}

// This and the following getters only combine a search with the matching payload getter. A failed
// search passes null on, which the payload getter turns into ePluginSpecifcNotExisting, so no
// check is needed here.
ZTErr CPresetInfo::GetPluginSpecificData_Index(long position, void* buffer, unsigned long size,
                                               EEndianityCorrection correction, EPluginSetup setup,
                                               unsigned long* produced)
{
    return GetPluginSpecificData(FindPluginSpecific_Index(position, setup), buffer, size, correction,
                                 produced);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(int32_t id, void* buffer, unsigned long size,
                                             EEndianityCorrection correction, EPluginSetup setup,
                                             unsigned long* produced)
{
    return GetPluginSpecificData(FindPluginSpecific_Tag(id, setup), buffer, size, correction, produced);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(const char* tagName, void* buffer, unsigned long size,
                                             EPluginSetup setup, unsigned long* produced)
{
    // Access by tag name offers no correction parameter: expanded data arrives in the byte order
    // in which it was stored.
    return GetPluginSpecificData(FindPluginSpecific_Tag(tagName, setup), buffer, size, eNoEndianityCorrection,
                                 produced);
}

ZTErr CPresetInfo::GetPluginSpecificData_Index(long position, ZCFixedStringBase& text, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Index(position, setup), text);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(int32_t id, ZCFixedStringBase& text, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Tag(id, setup), text);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(const char* tagName, ZCFixedStringBase& text, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Tag(tagName, setup), text);
}

ZTErr CPresetInfo::GetPluginSpecificData_Index(long position, Utils::ZCStMemObj& bytes, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Index(position, setup), bytes);
}

ZTErr CPresetInfo::GetPluginSpecificData_Index(long position, XML::CXMLElement*& element, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Index(position, setup), element);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(int32_t id, XML::CXMLElement*& element, EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Tag(id, setup), element);
}

ZTErr CPresetInfo::GetPluginSpecificData_Tag(const char* tagName, XML::CXMLElement*& element,
                                             EPluginSetup setup)
{
    return GetPluginSpecificData(FindPluginSpecific_Tag(tagName, setup), element);
}

// ---------------------------------------------------------------------------------------- metadata

namespace
{

// A missing block gives an empty string, so the caller cannot tell it from an empty descriptor.
ZCFixedString<255> DescriptorOf(const sPluginSpecific* block, const char* name)
{
    ZCFixedString<255> value;
    if (block)
        block->GetDescriptor(name, value);
    return value;
}

ZTErr AddDescriptorTo(sPluginSpecific* block, const char* name, const char* value)
{
    if (!block)
        return ePluginSpecifcNotExisting;
    block->AddDescriptor(name, value);
    return eNoErr;
}

} // namespace

ZCFixedString<255> CPresetInfo::GetPluginSpecificDescriptor_Index(const char* name, long position,
                                                                  EPluginSetup setup)
{
    return DescriptorOf(FindPluginSpecific_Index(position, setup), name);
}

ZCFixedString<255> CPresetInfo::GetPluginSpecificDescriptor_Tag(const char* name, int32_t id,
                                                                EPluginSetup setup)
{
    return DescriptorOf(FindPluginSpecific_Tag(id, setup), name);
}

ZTErr CPresetInfo::AddPluginSpecifcDescriptor_Index(long position, const char* name, const char* value,
                                                    EPluginSetup setup)
{
    return AddDescriptorTo(FindPluginSpecific_Index(position, setup), name, value);
}

ZTErr CPresetInfo::AddPluginSpecifcDescriptor_Tag(int32_t id, const char* name, const char* value,
                                                  EPluginSetup setup)
{
    return AddDescriptorTo(FindPluginSpecific_Tag(id, setup), name, value);
}

ZTErr CPresetInfo::SetPluginSpecificMenuItemString_Index(long position, const char* text, EPluginSetup setup)
{
    sPluginSpecific* block = FindPluginSpecific_Index(position, setup);
    if (!block)
        return ePluginSpecifcNotExisting;
    block->SetMenuItemString(text);
    return eNoErr;
}

ZCFixedString<255> CPresetInfo::GetPluginSpecificMenuItemString_Index(long position, EPluginSetup setup)
{
    sPluginSpecific* block = FindPluginSpecific_Index(position, setup);
    return block ? ZCFixedString<255>(block->GetMenuItemString()) : ZCFixedString<255>();
}

ZCFixedString<255> CPresetInfo::GetPluginSpecificName_Index(long position, EPluginSetup setup)
{
    sPluginSpecific* block = FindPluginSpecific_Index(position, setup);
    return block ? ZCFixedString<255>(block->GetTagName()) : ZCFixedString<255>();
}

ZCFixedString<255> CPresetInfo::GetPluginSpecificName_Tag(int32_t id, EPluginSetup setup)
{
    sPluginSpecific* block = FindPluginSpecific_Tag(id, setup);
    return block ? ZCFixedString<255>(block->GetTagName()) : ZCFixedString<255>();
}

// Maps tag names to positions for the index functions. If two blocks share a name, the later
// position overwrites the earlier one, whereas the search by tag name returns the first. Positions
// become stale as soon as a block is removed.
ZCPluginSpecificIndexMap CPresetInfo::GetPluginSpecificIndexMap(EPluginSetup setup) const
{
    ZCPluginSpecificIndexMap map;
    if (const sPresetData* block = GetSetupPresetData(setup))
        for (size_t i = 0; i < block->m_PluginSpecific.size(); ++i)
            if (block->m_PluginSpecific[i])
                map[block->m_PluginSpecific[i]->GetTagName()] = static_cast<int>(i);
    return map;
}

ZTErr CPresetInfo::AddPluginSpecifcData(const void* data, unsigned long length, const char* tagName,
                                        int32_t id, EPluginSpecificDataTypes type, EPluginSetup setup,
                                        EEndianityCorrection correction)
{
    sPresetData* block = SetupPresetData(setup);
    if (!block)
        return eNoErr;
    // Ids are kept unique within one setup block. The check comes before the new block is made, so
    // a refusal leaves the list as it was.
    for (const sPluginSpecific* specific : block->m_PluginSpecific)
        if (specific && specific->GetID() == id)
        {
            // The block would own an XML payload: it is dropped with it.
            if (type == ePluginSpecific_XMLObject)
                delete static_cast<XML::CXMLElement*>(const_cast<void*>(data));
            return eDuplicatePluginSpecificTag;
        }
    sPluginSpecific* added = new sPluginSpecific(data, length, tagName, id, type, correction);
    // The new block gets the path from this preset's file record, so m_Path should be set before
    // data is added.
    added->SetBasePath(m_Path);
    block->m_PluginSpecific.push_back(added);
    return eNoErr;
}

// Sets one bit by its number, 0 to 31, and keeps the others: number 2 on flags 0x1 gives 0x5. The
// result is eNoErr in every case, so it does not tell whether a block was found.
ZTErr CPresetInfo::AddPluginSpecifcFlag(const char* tagName, int flagNumber, EPluginSetup setup)
{
    if (flagNumber < 0 || flagNumber > 31)
        return eNoErr;
    // Unlike SetupPresetData, this search goes on to further matching setup blocks if the first
    // does not contain the tag name, and stops at the first hit.
    for (sPresetData* block : m_PresetData)
    {
        if (!block || (block->m_Setup != setup && block->m_Setup != eActiveSetup))
            continue;
        for (sPluginSpecific* specific : block->m_PluginSpecific)
            if (specific && specific->GetTagName() == (tagName ? tagName : ""))
            {
                specific->SetFlags(specific->GetFlags() | (1u << flagNumber));
                return eNoErr;
            }
    }
    return eNoErr;
}

ZTErr CPresetInfo::RemovePluginSpecificData(long position, EPluginSetup setup)
{
    sPresetData* block = SetupPresetData(setup);
    if (!block || position < 0 || static_cast<unsigned long>(position) >= block->m_PluginSpecific.size())
        return eDeletePluginSpecifcFailed;
    // The block is deleted before its entry is erased, while the pointer can still be read from
    // the list. All later blocks move down one position, so a loop that removes must not advance
    // after a removal.
    delete block->m_PluginSpecific[static_cast<size_t>(position)];
    block->m_PluginSpecific.erase(block->m_PluginSpecific.begin() + position);
    return eNoErr;
}

// Meant for lists that own their presets. Other lists or menu items pointing to the same presets
// are left with invalid pointers.
void ClearPresetInfoPtrVec(CPresetInfoPtrVec& presets)
{
    for (CPresetInfo* preset : presets)
        delete preset;
    presets.clear();
}
