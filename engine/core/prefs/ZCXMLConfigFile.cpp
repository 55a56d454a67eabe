/*
 * Keeps a map from names to child elements beside the XML tree, so that a key is found without
 * walking the tree. The map points at elements the tree holds, so it must be rebuilt whenever the
 * tree is read anew, which Read does through Index. Keys pass through StoredName before a lookup
 * or an insertion, to match the names as elements hold them. SetConfigValue and AppendElement set
 * the dirty flag, without which Write leaves the file alone.
 */
#include "engine/core/prefs/ZCXMLConfigFile.h"

#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"

using namespace zxZefraV9_7;

ZCXMLConfigFile::ZCXMLConfigFile(const FM::ZCStPath& path) : ZCXMLFile(path), m_Dirty(false) {}

ZCXMLConfigFile::~ZCXMLConfigFile() = default;

ZTErr ZCXMLConfigFile::Read()
{
    // Dropped before the tree is read again, as the pointers belong to the old one; after a failed
    // read the map stays empty.
    m_Names.clear();
    const ZTErr err = ZCXMLFile::Read();
    if (err == eNoErr)
        Index();
    m_Dirty = false;
    return err;
}

void ZCXMLConfigFile::Index()
{
    m_Names.clear();
    for (XML::CXMLElement* child : GetRoot().GetSubElements())
        m_Names.emplace(child->GetName().c_str(), child); // the first of a repeated name wins
}

ZTErr ZCXMLConfigFile::Write()
{
    if (GetState() != eNoErr || !m_Dirty)
        return GetState();
    const FM::ZCStPath& path = GetPath();
    if (!path.IsValidSelf() || path.GetLastErr() != eNoErr)
    {
        SetLastErr(path.GetLastErr() != eNoErr ? path.GetLastErr() : eFMIllegalPathRef);
        return GetLastErr();
    }
    Utils::ZCStMemObj block;
    XML::CXMLTreeBuilder builder(GetRoot());
    ZTErr err = builder.WriteToZCStMemObj(block);
    if (err == eNoErr)
        err = FM::WriteFileFromZCStMemObj(path, block);
    // A failed write keeps the flag, so the changes still count as unsaved.
    if (err == eNoErr)
        m_Dirty = false;
    SetLastErr(err);
    return err;
}

bool ZCXMLConfigFile::GetConfigValue(const char* key, std::string& text) const
{
    if (key == nullptr)
        return false;
    const auto found = m_Names.find(XML::CXMLElement::StoredName(key).c_str());
    if (found == m_Names.end())
        return false;
    text = found->second->GetText();
    return true;
}

void ZCXMLConfigFile::SetConfigValue(const char* key, const std::string& text)
{
    if (key == nullptr)
        return;
    const std::string name = XML::CXMLElement::StoredName(key).c_str();
    const auto found = m_Names.find(name);
    if (found != m_Names.end())
    {
        // Setting the same text again leaves the file clean, so it causes no write.
        if (found->second->GetText() == text)
            return;
        found->second->SetText(text);
        m_Dirty = true;
        return;
    }
    XML::CXMLElement* element = new XML::CXMLElement(name.c_str(), text);
    GetRoot().push_back(element);
    m_Names.emplace(name, element);
    m_Dirty = true;
}

void ZCXMLConfigFile::GetNameList(std::vector<ZCFixedString<31>>& names) const
{
    names.clear();
    for (const auto& entry : m_Names)
        names.emplace_back(entry.first.c_str());
}

void ZCXMLConfigFile::SetRootName(const char* name)
{
    GetRoot().SetName(name);
}

void ZCXMLConfigFile::AppendElement(XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Only the tree gets the element: m_Names is not changed, so GetConfigValue does not find it.
    GetRoot().push_back(element);
    m_Dirty = true;
}
