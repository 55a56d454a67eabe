// ZCGraphDataBase: graph data of a parameter (points, lines, texts, or only a colour) that knows how
// to draw itself in a rectangle: its type name, font, colour, rectangle and scratch vertex arrays.
// It is the toolkit's side of the model's graph-data interface.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/drawables/CDrawable.h"
#include "framework/gui/ogl/ZCOGLArrays.h"
#include "framework/gui/text/ZCTextDraw.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

class ZCGraphDataBase : public CDrawable,
                        public zxOGL::Draw::ZCNonSharedTexturesClientOwner,
                        public ZCParamGraphDataInterface
{
public:
    ZCGraphDataBase(zxZefraV9_7::ZTResContainerType& container,
                    zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCGraphDataBase(const ZCGraphDataBase& other);
    ~ZCGraphDataBase() override;

    // "Type" (taken only when the element has a child), "Font", "GraphColor", "PositionRect".
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;
    ZCGraphDataBase* Clone() const override = 0;
    virtual void DrawSelf() = 0;
    void ReleaseTextures() override {}
    int ResizeGraph(size_t) override { return 0; }
    void* GetGraphData() override { return nullptr; }
    size_t GetGraphSize() const override { return 0; }
    size_t GetGraphSizeInBytes() const override { return 0; }
    virtual zxZefraV9_7::ZCRGBAColor GetColor() const { return m_Color; }
    virtual void GetDrawInstructions(zxOGL::Utils::ZCDrawNode&) {}
    virtual void FinishCreateSelf() {}

    int FinishCreate() override
    {
        FinishCreateSelf();
        return 0;
    }
    void Draw()
    {
        if (!IsHidden())
            DrawSelf();
    }
    const zxZefraV9_7::ZCFixedString<127>& GetTypeName() const { return m_TypeName; }
    zxOGL::Draw::ZCTextDraw& TextDraw() { return m_TextDraw; }

    // A new T on the container and registry; the caller owns it.
    template <class T>
    static ZCParamGraphDataInterface* factory(zxZefraV9_7::ZTResContainerType& container,
                                              zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    {
        return new T(container, master);
    }

protected:
    zxOGL::Draw::ZCTextDraw m_TextDraw;
    zxZefraV9_7::ZCFixedString<127> m_TypeName;
    zxZefraV9_7::ZCRGBAColor m_Color;
    zxOGL::Draw::ZCOGLArrays m_Arrays;
};
