// ZCSkinsData: the skins of a plug-in GUI, found in its "Skin" resources: listed and sorted by name,
// their XML loaded on first use, their view rectangles inherited along the fathers and the chain of
// fathers' elements handed out for applying a skin.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/records/ZCResKey.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

class ZCSkinsData : public RM::ZCResContainerUser
{
public:
    // The resource type of skins, and the name of the skin that is the GUI's own tree.
    static const char* const kSkinResType;     // "Skin"
    static const char* const kDefaultSkinName; // "Default"

    // One skin: its name, its father's name (empty: none), the resource that holds its element, the
    // element once loaded and its view rectangle (all zero: inherited from the father).
    class ZCSkinDetails
    {
    public:
        // A null name gives an empty one; a key given without arguments is ("????", 0).
        explicit ZCSkinDetails(const char* name,
                               const RM::ZCResKey& key = RM::ZCResKey(ZCFixedString<31>("????"), 0),
                               XML::CXMLElement* element = nullptr);
        ZCSkinDetails(const ZCSkinDetails&) = delete;
        ZCSkinDetails& operator=(const ZCSkinDetails&) = delete;
        // Deletes the element.
        ~ZCSkinDetails();

        ZCFixedString<31> m_Name;
        ZCFixedString<31> m_FatherName;
        RM::ZCResKey m_ResKey;
        XML::CXMLElement* m_Element;
        ZURect<short> m_ViewRect;
    };
    typedef std::vector<XML::CXMLElement*> ZTElementVec;

    explicit ZCSkinsData(RM::ZTResContainerType& container);
    ZCSkinsData(const ZCSkinsData&) = delete;
    ZCSkinsData& operator=(const ZCSkinsData&) = delete;
    ~ZCSkinsData() override;

    // Lists the skins of every "Skin" resource (read through the component's filter), adds "Default"
    // for the GUI tree when skins exist and none has that name, and sorts them by name. The first
    // failure of listing or reading ends the listing and is returned; the skins found before stay.
    ZTErr InitSkins(const RM::ZCResKey& guiTreeKey, const ZefraComponentInfo& component,
                    ZURect<short> guiRect);
    size_t GetNumSkins() const { return m_Skins.size(); }
    const ZCSkinDetails* GetSkinDetails(size_t index) const
    {
        return index < m_Skins.size() ? m_Skins[index] : nullptr;
    }
    // The first skin of that name (cut to 31 characters); null for none or a null or empty name.
    ZCSkinDetails* FindSkinDetailsByName(const char* name) const;
    // The skin's element, read on first use (one read fills every skin of the same resource); null
    // when there is no such skin or it cannot be read. An element handed out stays valid as long as
    // this object lives, even when a later read replaces it.
    XML::CXMLElement* GetSkinXML(const char* name);
    // The skin's view rectangle, inherited along its fathers: 0, or eGUISkinNotFound for an unknown
    // name or when no skin of the chain has one. A chain that comes back to one of its skins ends there.
    ZTErr GetSkinViewRect(const char* name, ZURect<short>& rect);
    ZCFixedString<31> GetSkinFatherName(const char* name) const;
    // Appends the elements of the skin, its father, grandfather and so on: eGUISkinNotFound (nothing
    // appended) when the skin's own element cannot be had; an unknown or unreadable father, or one met
    // before in the chain, ends it.
    ZTErr GetGenerationsSkinXMLs(const char* name, ZTElementVec& elements);

    ZCFixedString<31> m_CurrentSkinName;   // written by the GUI
    ZCFixedString<31> m_RequestedSkinName; // written by the GUI

private:
    void DeleteSkins();
    // Keeps an element that its skin gives up until this object is destroyed.
    void Retire(XML::CXMLElement* element);

    std::vector<ZCSkinDetails*> m_Skins;
    ZefraComponentInfo m_ComponentInfo;
    ZTElementVec m_Retired;
};

} // namespace zxZefraV9_7
