// ZCParamExtension: base of the behaviours a parameter may carry beyond its record (meters, pop-up
// menus, dynamic markers, matrices). One extension serves both setups of a parameter; what differs
// per setup lives in a Data object that the record keeps per setup and points the extension at.
#pragma once

#include "foundation/resources/scope/ZCResContainerUser.h"
#include "engineshared/utils/CXMLable.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

namespace zxZefraV9_7
{

class ZCParamExtension : public CXMLable,
                         public RM::ZCResContainerUser,
                         public zxOGL::Draw::ZCNonSharedTexturesClientOwner
{
public:
    // Per-setup state of an extension.
    class Data
    {
    public:
        virtual ~Data();
        virtual Data* CreateCopy() const = 0;
        // Copies this data into the target when it is of the same kind; another kind is left alone.
        virtual void CopyContent(Data* target) const = 0;
    };

    ZCParamExtension(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCParamExtension(const ZCParamExtension& other) = default;
    ~ZCParamExtension() override;

    // The base reads and writes nothing.
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;

    // A new object of the same kind with the same fields; it shares the data pointer.
    virtual ZCParamExtension* CreateCopy() const = 0;
    virtual void SetDataPtr(Data* data) { m_Data = data; }
    virtual Data* GetDataPtr() const { return m_Data; }
    // New per-setup data, or null for kinds without any.
    virtual Data* CreateData() const;

    // The factory registered for each kind in the extension-class name table.
    template <class T>
    static ZCParamExtension* factory(ZTResContainerType& container,
                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    {
        return new T(container, master);
    }

private:
    Data* m_Data; // not owned
};

} // namespace zxZefraV9_7
