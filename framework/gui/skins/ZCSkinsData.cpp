// ZCSkinsData: listing the skins, loading their elements and walking their fathers.
#include "framework/gui/skins/ZCSkinsData.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <algorithm>
#include <set>

namespace zxZefraV9_7
{

// Builds a name-sorted list of skins from resources and serves their elements, rectangles and
// father chains by name. InitSkins comes first: it records names, fathers and rectangles, and
// stores the component info by which later reads are filtered. GetSkinXML reads an element when it
// is first asked for, and the two chain walks climb from father to father by name, stopping at a
// repeat. Elements that a skin gives up move to m_Retired and are deleted with the object, which
// keeps pointers handed out earlier usable.
const char* const ZCSkinsData::kSkinResType = "Skin";
const char* const ZCSkinsData::kDefaultSkinName = "Default";

namespace
{

const char* const kSkinsRootName = "Skins";
const char* const kGUITreeName = "GUITree";

bool IsZero(const ZURect<short>& rect)
{
    return rect == ZURect<short>();
}

// The first "ViewRect_List/Rect" under the skin's element; all zero when there is none.
ZURect<short> ViewRectOf(const XML::CXMLElement& skin)
{
    ZURect<short> rect;
    for (const XML::CXMLElement* list : skin.GetSubElements())
    {
        // A list without a Rect does not end the search; the next ViewRect_List is tried.
        if (list == nullptr || list->GetName() != "ViewRect_List")
            continue;
        for (const XML::CXMLElement* child : list->GetSubElements())
            if (child != nullptr && child->GetName() == "Rect")
            {
                XML::ReadFromXML_ZURect(child, rect);
                return rect;
            }
    }
    return rect;
}

// The "Skin" children of a "Skins" root.
std::vector<XML::CXMLElement*> SkinElements(XML::CXMLElement& root)
{
    std::vector<XML::CXMLElement*> skins;
    // A root of another name, such as a GUI tree, simply yields no skins.
    if (root.GetName() != kSkinsRootName)
        return skins;
    // The pointers collected are still children of root, so a caller that wants to keep one must
    // first take it out of root.
    for (XML::CXMLElement* child : root.GetSubElements())
        if (child != nullptr && child->GetName() == "Skin")
            skins.push_back(child);
    return skins;
}

} // namespace

ZCSkinsData::ZCSkinDetails::ZCSkinDetails(const char* name, const RM::ZCResKey& key,
                                          XML::CXMLElement* element)
    : m_Name(name != nullptr ? name : ""), m_ResKey(key), m_Element(element)
{
}

ZCSkinsData::ZCSkinDetails::~ZCSkinDetails()
{
    delete m_Element;
}

ZCSkinsData::ZCSkinsData(RM::ZTResContainerType& container) : RM::ZCResContainerUser(container) {}

ZCSkinsData::~ZCSkinsData()
{
    // This must come before the loop, because it moves the loaded elements into m_Retired, where
    // the loop deletes them.
    DeleteSkins();
    for (XML::CXMLElement* element : m_Retired)
        delete element;
}

void ZCSkinsData::DeleteSkins()
{
    for (ZCSkinDetails* skin : m_Skins)
    {
        // Elements handed out before a second listing stay valid.
        Retire(skin->m_Element);
        // The destructor of ZCSkinDetails deletes m_Element; without this line it would destroy
        // the element just retired, and m_Retired would delete it a second time.
        skin->m_Element = nullptr;
        delete skin;
    }
    m_Skins.clear();
}

void ZCSkinsData::Retire(XML::CXMLElement* element)
{
    if (element != nullptr)
        m_Retired.push_back(element);
}

ZTErr ZCSkinsData::InitSkins(const RM::ZCResKey& guiTreeKey, const ZefraComponentInfo& component,
                             ZURect<short> guiRect)
{
    // Listing again starts from nothing, so ZCSkinDetails pointers obtained earlier become
    // invalid, though their elements live on.
    DeleteSkins();
    // Kept because GetSkinXML reads the resources again later and must filter them in the same
    // way.
    m_ComponentInfo = component;
    const ZCFixedString<31> type(kSkinResType);
    std::vector<short> ids;
    ZTErr result = RM::GetResIDList(ResourceContainer(), type, ids);
    for (size_t i = 0; i < ids.size() && result == eNoErr; ++i)
    {
        // This tree lasts for one pass only; names and rectangles are copied out of it, and the
        // elements are left for GetSkinXML to read.
        XML::CXMLElement root;
        result =
            GetAndFilterXMLResourceByComponentInfo(ResourceContainer(), type, ids[i], m_ComponentInfo, root);
        if (result != eNoErr)
            break;
        for (XML::CXMLElement* element : SkinElements(root))
        {
            ZCFixedString<31> name, father;
            // An element lacking either attribute is not listed, even if it has a name.
            if (!element->GetAttrib("Name", name) || !element->GetAttrib("FatherName", father))
                continue;
            ZCSkinDetails* skin = new ZCSkinDetails(name.c_str(), RM::ZCResKey(type, ids[i]));
            skin->m_FatherName = father;
            skin->m_ViewRect = ViewRectOf(*element);
            m_Skins.push_back(skin);
        }
    }
    // The added skin points at the GUI tree's resource and has no father, so a chain that reaches
    // it ends there. It is added even after a failed read, provided some skin was found.
    if (!m_Skins.empty() && FindSkinDetailsByName(kDefaultSkinName) == nullptr)
    {
        ZCSkinDetails* skin = new ZCSkinDetails(kDefaultSkinName, guiTreeKey);
        skin->m_ViewRect = guiRect;
        m_Skins.push_back(skin);
    }
    // Names compare byte by byte as signed characters.
    std::stable_sort(m_Skins.begin(), m_Skins.end(),
                     [](const ZCSkinDetails* a, const ZCSkinDetails* b) { return a->m_Name < b->m_Name; });
    return result;
}

ZCSkinsData::ZCSkinDetails* ZCSkinsData::FindSkinDetailsByName(const char* name) const
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    const ZCFixedString<31> wanted(name);
    // The stable sort keeps skins of equal name in listing order, so the one listed first is
    // found.
    for (ZCSkinDetails* skin : m_Skins)
        if (skin->m_Name == wanted)
            return skin;
    return nullptr;
}

XML::CXMLElement* ZCSkinsData::GetSkinXML(const char* name)
{
    ZCSkinDetails* skin = FindSkinDetailsByName(name);
    if (skin == nullptr)
        return nullptr;
    if (skin->m_Element != nullptr)
        return skin->m_Element;
    // A failed read stores nothing, so the next request for this skin tries again.
    XML::CXMLElement root;
    if (GetAndFilterXMLResourceByComponentInfo(ResourceContainer(), skin->m_ResKey.GetType(),
                                               skin->m_ResKey.GetID(), m_ComponentInfo, root) != eNoErr)
        return skin->m_Element;
    if (root.GetName() == kGUITreeName)
    {
        // The GUI tree's children under a new element; the root's attributes are not kept.
        XML::CXMLElement* tree = new XML::CXMLElement(kGUITreeName);
        for (XML::CXMLElement* child : root.GetSubElements())
            if (child != nullptr)
            {
                // The child still points at the local root, which is gone when this method
                // returns.
                child->SetParent(tree);
                tree->push_back(child);
            }
        // Without this, root would go out of scope still listing children that now belong to tree.
        root.GetSubElements().clear();
        skin->m_Element = tree;
        return skin->m_Element;
    }
    // Every skin of this resource takes its element from the one read.
    XML::ElementVec& children = root.GetSubElements();
    // SkinElements returns a separate vector, so erasing from children inside the loop does not
    // disturb the iteration.
    for (XML::CXMLElement* element : SkinElements(root))
    {
        ZCFixedString<31> skinName;
        if (!element->GetAttrib("Name", skinName))
            continue;
        ZCSkinDetails* owner = FindSkinDetailsByName(skinName.c_str());
        // Names can repeat across resources; comparing keys keeps this element from going to a
        // skin of the same name that was listed from another one.
        if (owner == nullptr || !(owner->m_ResKey == skin->m_ResKey))
            continue;
        // Taken out of the local root so that the element can outlive it under its new owner.
        children.erase(std::find(children.begin(), children.end(), element));
        element->SetParent(nullptr);
        // If one resource names a skin twice, the second element replaces the first, which may
        // already be in use and is therefore kept.
        Retire(owner->m_Element);
        owner->m_Element = element;
    }
    // Still null if the resource holds no element of that name.
    return skin->m_Element;
}

ZTErr ZCSkinsData::GetSkinViewRect(const char* name, ZURect<short>& rect)
{
    ZCSkinDetails* skin = FindSkinDetailsByName(name);
    if (skin == nullptr)
        return eGUISkinNotFound;
    // The chain of skins without a rectangle, each stopping at the first repeat.
    std::vector<ZCSkinDetails*> chain;
    std::set<const ZCSkinDetails*> visited;
    ZCSkinDetails* at = skin;
    // The order of the tests matters: a skin with a rectangle ends the walk before it is marked as
    // visited. If A and B have none and C does, the chain is A, B and both receive C's. If B's
    // father is A again, the second insert of A fails and nothing is found.
    while (at != nullptr && IsZero(at->m_ViewRect) && visited.insert(at).second)
    {
        chain.push_back(at);
        at = FindSkinDetailsByName(at->m_FatherName.c_str());
    }
    // The rectangle found (zero when the chain closed or ended without one) is kept by every skin of
    // the chain, so later calls have it directly.
    const ZURect<short> found = (at != nullptr && !IsZero(at->m_ViewRect)) ? at->m_ViewRect : ZURect<short>();
    for (ZCSkinDetails* s : chain)
        s->m_ViewRect = found;
    // On failure the caller's rect is left untouched.
    if (IsZero(skin->m_ViewRect))
        return eGUISkinNotFound;
    rect = skin->m_ViewRect;
    return eNoErr;
}

ZCFixedString<31> ZCSkinsData::GetSkinFatherName(const char* name) const
{
    const ZCSkinDetails* skin = FindSkinDetailsByName(name);
    // An unknown skin and one without a father both give an empty name.
    return skin != nullptr ? skin->m_FatherName : ZCFixedString<31>();
}

ZTErr ZCSkinsData::GetGenerationsSkinXMLs(const char* name, ZTElementVec& elements)
{
    ZCSkinDetails* skin = FindSkinDetailsByName(name);
    XML::CXMLElement* element = GetSkinXML(name);
    if (skin == nullptr || element == nullptr)
        return eGUISkinNotFound;
    elements.push_back(element);
    std::set<const ZCSkinDetails*> visited;
    // The starting skin counts as visited, so A with father B, whose father is A, yields the
    // elements of A and B once each.
    visited.insert(skin);
    while (!skin->m_FatherName.empty())
    {
        ZCSkinDetails* father = FindSkinDetailsByName(skin->m_FatherName.c_str());
        if (father == nullptr || !visited.insert(father).second)
            break;
        // Loading by name fills the father's element on demand. The order stays from child to
        // eldest, and a father that cannot be loaded shortens the result without an error.
        XML::CXMLElement* fatherElement = GetSkinXML(father->m_Name.c_str());
        if (fatherElement == nullptr)
            break;
        elements.push_back(fatherElement);
        skin = father;
    }
    return eNoErr;
}

} // namespace zxZefraV9_7
