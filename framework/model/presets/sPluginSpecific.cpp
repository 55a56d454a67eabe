// Plug-in-specific data blocks: construction from a payload, XML form, data and cache files.
#include "framework/model/presets/sPluginSpecific.h"

#include "foundation/codec/ZCBase64.h"
#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/files/system/ZCStCachePath.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/values/ZUXMLVectors.h"

#include <zlib.h>

#include <cstring>
#include <memory>

using namespace zxZefraV9_7;

namespace
{

// Plain decimal text of a value that consists only of digits, commas and points, with each comma a
// point (values written under a comma-decimal locale).
void CommasToPoints(ZCFixedStringBase& value)
{
    // One other character, such as a letter, blank or sign, leaves the value as it is, so commas
    // in ordinary wording survive. "1,5" becomes "1.5". The -1 is what this string class gives
    // when no such character is found.
    if (value.empty() || value.find_first_not_of("0123456789,.") != -1)
        return;
    std::string text(value.c_str());
    for (char& c : text)
        if (c == ',')
            c = '.';
    value = text;
}

template <typename T> void VectorToBytes(const std::vector<T>& values, Utils::ZCStMemObj& block)
{
    // The elements are stored in the machine's own byte order, values.size() * sizeof(T) bytes in
    // all.
    block.Assign(values.data(), static_cast<unsigned long>(values.size() * sizeof(T)));
}

template <typename T> std::vector<T> BytesToVector(const Utils::ZCStConstMemObj& block)
{
    // Whole elements only: 10 bytes read as floats give 2 values, and the last 2 bytes are
    // ignored. An empty block skips the copy, so memcpy is not handed a null pointer.
    std::vector<T> values(block.GetPtrSize() / sizeof(T));
    if (!values.empty())
        std::memcpy(values.data(), block.GetPtr(), values.size() * sizeof(T));
    return values;
}

} // namespace

// The empty state: no tag number (-1), no payload, and m_Load off, with which ReadFromXML takes in
// metadata only. m_XMLData must start as null because the destructor and each replacement delete
// it.
sPluginSpecific::sPluginSpecific()
    : m_Flags(0), m_ID(-1), m_DataType(ePluginSpecific_NoData), m_XMLData(nullptr), m_Load(false),
      m_StorageFlags(0)
{
}

sPluginSpecific::sPluginSpecific(const void* data, unsigned long length, const char* tag, int32_t id,
                                 EPluginSpecificDataTypes type, EEndianityCorrection correction)
    : m_Flags(0), m_TagName(tag), m_MenuItemString(tag), m_ID(id), m_DataType(type), m_XMLData(nullptr),
      m_Load(false), m_StorageFlags(0)
{
    // Without data the block still has its tag, number and type, only no payload.
    if (!data)
        return;
    if (type == ePluginSpecific_CompressedBase64)
    {
        const Bytef* source = static_cast<const Bytef*>(data);
        // Declared outside the branch because source may point into it until compress2 has run.
        std::vector<unsigned char> swapped;
        if (correction == eSwap32BitWords)
        {
            // Whole words swapped; the trailing bytes of a length that is not a multiple of 4 are
            // copied as they are, so that the compressor never reads past the copy.
            swapped.assign(source, source + length);
            Swap32BitWords(swapped.data(), length);
            source = swapped.data();
        }
        // The output buffer gets the larger of two estimates; compress2 needs room for
        // compressBound(length) bytes to be sure of not running out. For a length of 1000 the
        // first formula gives 1000 + 10 + 12 = 1022.
        uLongf capacity = length + length / 100 + 12;
        if (capacity < compressBound(length))
            capacity = compressBound(length);
        Utils::ZCStMemObj compressed(capacity);
        compressed.Memset(0);
        // capacity goes in as the room available and comes back as the bytes written, so only the
        // used part is copied. If compression fails, m_Data stays empty.
        if (compress2(reinterpret_cast<Bytef*>(compressed.GetPtr()), &capacity, source, length, 9) == Z_OK)
            m_Data.Assign(compressed.GetPtr(), static_cast<unsigned long>(capacity));
        return;
    }
    if (type == ePluginSpecific_XMLObject)
    {
        // The block takes over the element itself and not a copy: the destructor deletes it. It
        // must come from new, and the caller must not delete it afterwards. The length plays no
        // part for this kind.
        m_XMLData = static_cast<XML::CXMLElement*>(const_cast<void*>(data));
        return;
    }
    m_Data.Assign(data, length);
}

// The members get their empty values first because CopyContents deletes m_XMLData, which must not
// be an uninitialised pointer at that moment.
sPluginSpecific::sPluginSpecific(const sPluginSpecific& other)
    : CXMLable(other), m_Flags(0), m_ID(-1), m_DataType(ePluginSpecific_NoData), m_XMLData(nullptr),
      m_Load(false), m_StorageFlags(0)
{
    CopyContents(other);
}

sPluginSpecific& sPluginSpecific::operator=(const sPluginSpecific& other)
{
    // Copying an object to itself would delete m_XMLData and then copy from the deleted element.
    if (this != &other)
        CopyContents(other);
    return *this;
}

sPluginSpecific::~sPluginSpecific()
{
    delete m_XMLData;
}

// Copies the identity, the descriptors and the payload, with an element tree of its own for the
// target. The base path, side-file names and storage flags are not carried over: a
// copy-constructed block starts without side files, and an assigned one keeps those it had.
void sPluginSpecific::CopyContents(const sPluginSpecific& other)
{
    m_TagName = other.m_TagName;
    m_MenuItemString = other.m_MenuItemString;
    m_ID = other.m_ID;
    m_Flags = other.m_Flags;
    m_Load = other.m_Load;
    m_DataType = other.m_DataType;
    m_Descriptors = other.m_Descriptors;
    m_Data = other.m_Data;
    delete m_XMLData;
    m_XMLData = other.m_XMLData ? new XML::CXMLElement(*other.m_XMLData) : nullptr;
}

Utils::ZCStMemObj& sPluginSpecific::GetData()
{
    // The null element means that the payload can come only from the cache or the data file. As
    // long as m_Data is empty, each call tries again.
    if ((m_StorageFlags & kStorageLoadOnFirstUse) && m_Data.Empty())
        ReadFromXML_One_Data(nullptr);
    return m_Data;
}

bool sPluginSpecific::SetDataFileName(const char* name)
{
    // A refused name changes nothing: the earlier name and its flag stay in force.
    if (!name || !IsPlainSideFileName(name))
        return false;
    m_FileName = name;
    // From here on the writer sends the payload to the data file, and the reader looks there
    // before the element.
    m_StorageFlags |= kStorageFile;
    return true;
}

bool sPluginSpecific::SetCacheName(const char* name)
{
    if (!name || !IsPlainSideFileName(name))
        return false;
    m_CacheName = name;
    // The cache only speeds up reading. The writer notes its name in the element, while the file
    // itself is written after a successful read.
    m_StorageFlags |= kStorageCache;
    return true;
}

void sPluginSpecific::SetLoadOnFirstUse(bool jit)
{
    // Loading later needs a data file to load from, so SetDataFileName has to come first. Without
    // it, asking for first-use loading clears the flag.
    if (jit && (m_StorageFlags & kStorageFile))
        m_StorageFlags |= kStorageLoadOnFirstUse;
    else
        m_StorageFlags &= ~kStorageLoadOnFirstUse;
}

void sPluginSpecific::AddDescriptor(const char* name, const char* value)
{
    m_Descriptors.push_back(ZCDescriptorPair(name, value));
}

bool sPluginSpecific::GetDescriptor(const char* name, ZCFixedStringBase& out) const
{
    // The first match wins, so of two descriptors with the same name the one added earlier is
    // found. A null name is looked up as an empty one, and out is untouched when nothing matches.
    for (const ZCDescriptorPair& pair : m_Descriptors)
        if (pair.m_name == (name ? name : ""))
        {
            out = pair.m_value;
            return true;
        }
    return false;
}

bool sPluginSpecific::operator==(const sPluginSpecific& other) const
{
    // Compares identity only; two blocks with different payloads can be equal here. IsSameData is
    // the test for contents.
    return m_TagName == other.m_TagName && m_ID == other.m_ID && m_DataType == other.m_DataType;
}

bool sPluginSpecific::IsSameData(const sPluginSpecific& a, const sPluginSpecific& b)
{
    // The inexpensive comparisons come first and settle most differences before any payload is
    // looked at. Flags, load state and side-file names do not count as data.
    if (a.m_TagName != b.m_TagName || a.m_MenuItemString != b.m_MenuItemString || a.m_ID != b.m_ID ||
        a.m_DataType != b.m_DataType || a.m_Data.GetPtrSize() != b.m_Data.GetPtrSize() ||
        a.m_Descriptors.size() != b.m_Descriptors.size())
        return false;
    // Compared pair by pair, so the same descriptors in another order count as different.
    for (size_t i = 0; i < a.m_Descriptors.size(); ++i)
        if (a.m_Descriptors[i].m_name != b.m_Descriptors[i].m_name ||
            a.m_Descriptors[i].m_value != b.m_Descriptors[i].m_value)
            return false;
    switch (a.m_DataType)
    {
    case ePluginSpecific_NoData:
        return true;
    case ePluginSpecific_XMLObject:
        // The payload of this kind is the tree, which the size test above does not cover.
        return CompareXMLTrees(a.m_XMLData, b.m_XMLData);
    default:
        return Utils::ZCStConstMemObj::Compare(a.m_Data, b.m_Data) == 0;
    }
}

// ---------------------------------------------------------------------------------------- writing

void sPluginSpecific::WriteToXML(XML::CXMLElement* parent) const
{
    if (!parent)
        return;
    WriteToXML_MetaData(parent);
    // Apart from making the element, this call writes the data file when one is named, so writing
    // a preset to XML can touch the disk.
    parent->push_back(WriteToXML_Data());
}

void sPluginSpecific::WriteToXML_MetaData(XML::CXMLElement* parent) const
{
    parent->SetAttrib("TagName", m_TagName.c_str());
    parent->SetAttrib("MenuItemString", m_MenuItemString.c_str());
    parent->SetAttrib("TagID", static_cast<int>(m_ID));
    parent->SetAttrib("DataType", SpecificDataTypeToString(m_DataType));
    // Only the set flag is written; the reader looks for a child inside "Flags" and not for its
    // text.
    if (m_Flags & kLoadWithParams)
    {
        XML::CXMLElement* flags = new XML::CXMLElement("Flags");
        flags->push_back(new XML::CXMLElement("load_with_params"));
        parent->push_back(flags);
    }
    if (!m_Descriptors.empty())
    {
        XML::CXMLElement* descriptors = new XML::CXMLElement("Descriptors");
        for (const ZCDescriptorPair& pair : m_Descriptors)
        {
            XML::CXMLElement* descriptor = new XML::CXMLElement("Descriptor", pair.m_value.c_str());
            descriptor->SetAttrib("Name", pair.m_name.c_str());
            descriptors->push_back(descriptor);
        }
        parent->push_back(descriptors);
    }
}

std::string sPluginSpecific::PayloadText() const
{
    const char* bytes = m_Data.GetPtr();
    if (!bytes)
        return std::string();
    // The text ends at the first zero byte: XML holds none.
    return std::string(bytes, strnlen(bytes, m_Data.GetPtrSize()));
}

XML::CXMLElement* sPluginSpecific::WriteToXML_Data() const
{
    XML::CXMLElement* data = new XML::CXMLElement("Data");
    if (m_StorageFlags & kStorageFile)
        data->SetAttrib("file", m_FileName.c_str());
    if (m_StorageFlags & kStorageCache)
        data->SetAttrib("cache", m_CacheName.c_str());
    // With a data file the payload goes there, and the element carries nothing but the file names.
    if (m_StorageFlags & kStorageFile)
    {
        FM::ZCStPath path;
        if (CreatePathToData(path) == eNoErr)
            WriteDataToTextFile(path);
        return data;
    }
    switch (m_DataType)
    {
    case ePluginSpecific_BufferDouble:
        XML::WriteToXML_Float_Vector(BytesToVector<double>(m_Data), data);
        break;
    case ePluginSpecific_BufferFloat:
        XML::WriteToXML_Float_Vector(BytesToVector<float>(m_Data), data);
        break;
    case ePluginSpecific_BufferLong:
        XML::WriteToXML_Int_Vector(BytesToVector<int>(m_Data), data);
        break;
    case ePluginSpecific_BufferString:
        data->SetText(PayloadText());
        break;
    case ePluginSpecific_CompressedBase64:
    {
        std::string text;
        // m_Data already holds the compressed bytes, so they are only turned into text here, not
        // compressed again.
        ZCBase64::Encode(m_Data.GetPtr(), m_Data.GetPtrSize(), text);
        data->SetText(text);
        data->SetCDATA(true);
        break;
    }
    case ePluginSpecific_XMLObject:
        if (m_XMLData)
        {
            std::string text;
            // The tree becomes one string kept as CDATA, so its markup counts as text of this
            // element. The reader parses that string back into a tree.
            XML::AppendXMLToString(text, *m_XMLData, false, true, 0);
            data->SetText(text);
            data->SetCDATA(true);
        }
        break;
    case ePluginSpecific_CharacterData:
        data->SetText(PayloadText());
        data->SetCDATA(true);
        break;
    default:
        break;
    }
    return data;
}

ZTErr sPluginSpecific::WriteDataToTextFile(const FM::ZCStPath& path) const
{
    std::string text;
    switch (m_DataType)
    {
    case ePluginSpecific_BufferDouble:
    case ePluginSpecific_BufferFloat:
    case ePluginSpecific_BufferLong:
        // The file form has one number per line, whereas the element form comes from the XML
        // vector writers.
        ConvertBinaryNumbersInMemObjToString(m_Data, m_DataType, text);
        break;
    case ePluginSpecific_CompressedBase64:
        ZCBase64::Encode(m_Data.GetPtr(), m_Data.GetPtrSize(), text);
        break;
    case ePluginSpecific_XMLObject:
        if (m_XMLData)
            XML::AppendXMLToString(text, *m_XMLData, false, true, 0);
        break;
    default:
        // Takes the whole block by its size, zero bytes included, since a file is not bound by the
        // XML rule that makes PayloadText stop at the first one.
        if (m_Data.GetPtr())
            text.assign(m_Data.GetPtr(), m_Data.GetPtrSize());
        break;
    }
    // The octal mode gives the owner read and write access and everybody else read access.
    return FM::ReplaceFileContents(path.GetPathRef(), text.data(), text.size(), 0644);
}

// ---------------------------------------------------------------------------------------- reading

void sPluginSpecific::ReadFromXML(const XML::CXMLElement* parent)
{
    if (!parent)
        return;
    // The metadata has to come first: it sets the data type and storage flags on which the
    // decision below and the payload reader depend.
    ReadFromXML_MetaData(parent);
    if (!(m_StorageFlags & kStorageLoadOnFirstUse))
        ReadFromXML_Data(parent);
}

void sPluginSpecific::ReadFromXML_MetaData(const XML::CXMLElement* parent)
{
    if (!parent)
        return;
    parent->GetAttrib("TagName", m_TagName);
    // Without a menu text the tag name serves as one.
    if (!parent->GetAttrib("MenuItemString", m_MenuItemString))
        m_MenuItemString = m_TagName;
    int id = m_ID;
    if (parent->GetAttrib("TagID", id))
        m_ID = id;
    ZCFixedString<31> type;
    // An unknown type name gives NoData, and the payload is then not read at all.
    if (parent->GetAttrib("DataType", type))
        m_DataType = StringToSpecificDataType(type.c_str());

    for (const XML::CXMLElement* child : parent->GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Flags")
        {
            // One child of any name sets the flag; an empty "Flags" element does not.
            for (const XML::CXMLElement* flag : child->GetSubElements())
                if (flag)
                    m_Flags |= kLoadWithParams;
        }
        else if (name == "Descriptors" || name == "Ds")
        {
            // Replaced and not added to, because a preset reads the metadata of a block twice, in
            // its header pass and again in its data pass.
            m_Descriptors.clear();
            for (const XML::CXMLElement* descriptor : child->GetSubElements())
            {
                ZCDescriptorPair pair;
                if (!descriptor || descriptor->GetName() != "Descriptor" ||
                    !descriptor->GetAttrib("Name", pair.m_name))
                    continue;
                pair.m_value = descriptor->GetText();
                // A value such as "0,5", written under a comma-decimal locale, is stored as "0.5".
                CommasToPoints(pair.m_value);
                m_Descriptors.push_back(pair);
            }
        }
        else if (name == "Data" && m_BasePath.IsExist())
        {
            // Side files are named after the preset file, so they are known only for a preset
            // read from a file. Only plain names are taken: anything else is ignored and the payload
            // comes from the element.
            std::string value;
            // Everything about side files is reset first, so a second read of an element that no
            // longer names a file does not keep the old one.
            m_StorageFlags &= ~(kStorageFile | kStorageCache | kStorageLoadOnFirstUse);
            m_FileName.clear();
            m_CacheName.clear();
            if (child->GetAttrib("file", value) && IsPlainSideFileName(value))
            {
                m_FileName = value;
                m_StorageFlags |= kStorageFile;
            }
            // The type was read from the attributes above, before any child, so this test sees the
            // type of this element.
            if (IsDataTypeSuitableForCaching(m_DataType) && child->GetAttrib("cache", value) &&
                IsPlainSideFileName(value))
            {
                m_CacheName = value;
                m_StorageFlags |= kStorageCache;
            }
            // The presence of the attribute is enough; its value is not looked at. It counts only
            // with an accepted file name, because a later load has no element to read from.
            if ((m_StorageFlags & kStorageFile) && child->AttribExists("jit"))
                m_StorageFlags |= kStorageLoadOnFirstUse;
        }
    }
}

ZTErr sPluginSpecific::ReadFromXML_Data(const XML::CXMLElement* parent)
{
    // A block that is not marked for loading, or has no readable type, is no error: the call
    // succeeds and leaves the payload alone.
    if (!parent || !m_Load || !IsDataTypeReadableFromTextFile(m_DataType))
        return eNoErr;
    // The first "Data" child decides the result; further ones are not looked at.
    for (const XML::CXMLElement* child : parent->GetSubElements())
        if (child && child->GetName() == "Data")
            return ReadFromXML_One_Data(child);
    return eNoErr;
}

ZTErr sPluginSpecific::ReadFromXML_One_Data(const XML::CXMLElement* data)
{
    FM::ZCStPath cachePath;
    // The sources are tried in a fixed order: a cache file newer than everything it was made from,
    // then the data file, then the element. A name whose path cannot be built counts as if it were
    // not there.
    const bool cache = (m_StorageFlags & kStorageCache) && CreatePathToCache(cachePath) == eNoErr;
    FM::ZCStPath dataPath;
    const bool file = (m_StorageFlags & kStorageFile) && CreatePathToData(dataPath) == eNoErr;

    if (cache && cachePath.IsFile())
    {
        // The cache must be newer than both the preset file and the data file. With the preset at
        // 100 and the data file at 120, newest is 120: a cache from 110 is passed over and one
        // from 130 is used.
        long newest = FM::ZCStPath(m_BasePath).GetFileLastWriteTime();
        if (file && dataPath.IsExist())
        {
            long dataTime = dataPath.GetFileLastWriteTime();
            if (dataTime > newest)
                newest = dataTime;
        }
        // Equal times do not count as newer, so a source changed within the same clock tick is
        // read again.
        if (cachePath.GetFileLastWriteTime() > newest)
        {
            Utils::ZCStMemObj bytes;
            // If the cache file cannot be read, control falls through to the real source instead
            // of failing.
            if (FM::ReadFileToZCStMemObj(cachePath, bytes) == eNoErr)
            {
                m_Data.TakeOver(bytes);
                return eNoErr;
            }
        }
    }

    ZTErr err;
    // A named data file goes before the element, and an error from it is returned without trying
    // the element.
    if (file)
        err = ReadDataFromTextFile(dataPath);
    else if (data)
        err = ReadDataFromXMLElement(data);
    else
        err = eMemNullPointer;

    // The cache mirrors what was read; a failed read leaves the old cache file alone.
    if (err == eNoErr && cache && IsDataTypeSuitableForCaching(m_DataType))
        err = FM::ReplaceFileContents(cachePath.GetPathRef(), m_Data.GetPtr(), m_Data.GetPtrSize(), 0644);
    return err;
}

void sPluginSpecific::SetPayloadText(const std::string& text)
{
    m_Data.Assign(text.data(), static_cast<unsigned long>(text.size()));
}

ZTErr sPluginSpecific::ReadDataFromXMLElement(const XML::CXMLElement* data)
{
    if (!data)
        return eMemNullPointer;
    switch (m_DataType)
    {
    case ePluginSpecific_BufferDouble:
    {
        std::vector<double> values;
        XML::ReadFromXML_Float_Vector(data, values);
        VectorToBytes(values, m_Data);
        return eNoErr;
    }
    case ePluginSpecific_BufferFloat:
    {
        std::vector<float> values;
        XML::ReadFromXML_Float_Vector(data, values);
        VectorToBytes(values, m_Data);
        return eNoErr;
    }
    case ePluginSpecific_BufferLong:
    {
        std::vector<int> values;
        XML::ReadFromXML_Int_Vector(data, values);
        VectorToBytes(values, m_Data);
        return eNoErr;
    }
    case ePluginSpecific_CompressedBase64:
    {
        std::vector<unsigned char> bytes;
        // This undoes the text coding only. The bytes stay compressed in m_Data, in the same form
        // the constructor stores.
        ZCBase64::Decode(data->GetText().c_str(), static_cast<unsigned long>(data->GetText().size()), bytes);
        m_Data.Assign(bytes.data(), static_cast<unsigned long>(bytes.size()));
        return eNoErr;
    }
    case ePluginSpecific_XMLObject:
    {
        // An XML object comes in two forms: as a real child element when there is no text,
        // otherwise as markup held in the text. Of several children only the first that is not
        // null is taken.
        if (data->GetText().empty())
        {
            const XML::CXMLElement* first = nullptr;
            for (const XML::CXMLElement* child : data->GetSubElements())
                if (child)
                {
                    first = child;
                    break;
                }
            // With neither text nor child the call succeeds, and the tree held before stays.
            if (!first)
                return eNoErr;
            // Held by the unique_ptr until it is accepted, so the return for a nameless element
            // frees the copy and leaves the old tree in place.
            std::unique_ptr<XML::CXMLElement> copy(new XML::CXMLElement(*first));
            if (copy->GetName().empty())
                return eXMLElementMissing;
            delete m_XMLData;
            m_XMLData = copy.release();
            return eNoErr;
        }
        // The text is parsed into a fresh root, and the old tree is deleted only after success, so
        // broken markup does not cost the block the tree it had.
        std::unique_ptr<XML::CXMLElement> root(new XML::CXMLElement());
        XML::CXMLTreeBuilder builder(*root);
        const std::string& text = data->GetText();
        ZTErr err = builder.BuildFromSingleBuffer(text.data(), static_cast<unsigned long>(text.size()));
        if (err != eNoErr)
            return err;
        delete m_XMLData;
        m_XMLData = root.release();
        return eNoErr;
    }
    case ePluginSpecific_BufferString:
    case ePluginSpecific_CharacterData:
        SetPayloadText(data->GetText());
        return eNoErr;
    default:
        return eDataFormatNotSupported;
    }
}

ZTErr sPluginSpecific::ReadDataFromTextFile(const FM::ZCStPath& path)
{
    Utils::ZCStMemObj bytes;
    // The file is read completely before the payload is touched, so a failed read leaves the block
    // as it was.
    ZTErr err = FM::ReadFileToZCStMemObj(path, bytes);
    if (err != eNoErr)
        return err;
    // The length comes from the block, which keeps zero bytes in the text. An empty block may have
    // a null pointer, which std::string must not be given.
    std::string text(bytes.GetPtr() ? bytes.GetPtr() : "", bytes.GetPtrSize());
    switch (m_DataType)
    {
    case ePluginSpecific_BufferDouble:
    case ePluginSpecific_BufferFloat:
    case ePluginSpecific_BufferLong:
        // The numbers are parsed under the "C" locale and end at the first piece that is no
        // number.
        ConvertStringWithNumbersToBinaryInMemObj(text, m_DataType, m_Data);
        return eNoErr;
    case ePluginSpecific_BufferString:
    case ePluginSpecific_CharacterData:
        SetPayloadText(text);
        return eNoErr;
    case ePluginSpecific_CompressedBase64:
    {
        std::vector<unsigned char> decoded;
        ZCBase64::Decode(text.data(), static_cast<unsigned long>(text.size()), decoded);
        m_Data.Assign(decoded.data(), static_cast<unsigned long>(decoded.size()));
        return eNoErr;
    }
    case ePluginSpecific_XMLObject:
    {
        // The writer puts the element into the data file, so it is read back from there.
        if (text.empty())
            return eNoErr;
        std::unique_ptr<XML::CXMLElement> root(new XML::CXMLElement());
        XML::CXMLTreeBuilder builder(*root);
        err = builder.BuildFromSingleBuffer(text.data(), static_cast<unsigned long>(text.size()));
        if (err != eNoErr)
            return err;
        // Reached only after a good parse; until then the root belongs to the unique_ptr, and the
        // earlier tree is still valid.
        delete m_XMLData;
        m_XMLData = root.release();
        return eNoErr;
    }
    default:
        return eNoErr;
    }
}

ZTErr sPluginSpecific::ReadDataFromBinaryFile(const FM::ZCStPath& path)
{
    Utils::ZCStMemObj bytes;
    ZTErr err = FM::ReadFileToZCStMemObj(path, bytes);
    // The bytes go in without conversion, so the file must already hold the binary form of the
    // block. After an error the old payload stays.
    if (err == eNoErr)
        m_Data.TakeOver(bytes);
    return err;
}

// ---------------------------------------------------------------------------------------- side files

ZTErr sPluginSpecific::CreateFileNameWithTag(const char* name, const char* extension, FM::ZCStPath& out) const
{
    // Side files are placed beside the preset file, so without a valid base path no name can be
    // formed.
    if (!m_BasePath.IsValidSelf() || m_BasePath.GetLastErr() != eNoErr)
        return eFMIllegalPathRef;
    // Checked again although the setters test their names, because a name that was never set is
    // empty and has to be refused here.
    if (!name || !IsPlainSideFileName(name))
        return eFMWrongParameters;
    ZCFixedString<255> leaf(m_BasePath.GetBase());
    // If the base path gives "Warm", the name "room" with the extension "data" becomes
    // "Warm.room.data".
    leaf << "." << name << "." << extension;
    FM::ZCStPath folder(m_BasePath, "..");
    if (!folder.IsValidSelf() || folder.GetLastErr() != eNoErr)
        return eFMIllegalPathRef;
    out = FM::ZCStPath(folder, leaf.c_str());
    // Success needs both a valid path object and a clear error state, so callers can rely on the
    // code alone.
    return out.IsValidSelf() ? out.GetLastErr() : eFMIllegalPathRef;
}

ZTErr sPluginSpecific::CreatePathToData(FM::ZCStPath& out) const
{
    return CreateFileNameWithTag(m_FileName.c_str(), "data", out);
}

ZTErr sPluginSpecific::CreatePathToCache(FM::ZCStPath& out) const
{
    FM::ZCStPath file;
    // The same naming as for data files is used first; the cache path object then turns that path
    // into the location of the cache.
    ZTErr err = CreateFileNameWithTag(m_CacheName.c_str(), "cache", file);
    if (err != eNoErr)
        return err;
    FM::ZCStCachePath cache(file);
    // An invalid path without an error of its own still gives an error code, so eNoErr comes back
    // only when out has been set.
    if (!cache.IsValidSelf() || cache.GetLastErr() != eNoErr)
        return cache.GetLastErr() != eNoErr ? cache.GetLastErr() : eFMIllegalPathRef;
    out = cache;
    return eNoErr;
}
