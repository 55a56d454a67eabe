// CZefraPluginViewer: the viewer part of a plug-in object: creates the plug-in's GUI and shows, hides,
// moves, resizes, scrolls, redraws and disposes it through the loader's GUI host.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCChainerInstanceProxy;
class ZCPluginGraphica;

class CZefraPluginViewer : public CPluginInterface::CViewer
{
public:
    CZefraPluginViewer(ZCChainerInstanceProxy* proxy, ZCPluginGraphica* graphica)
        : m_Proxy(proxy), m_Graphica(graphica)
    {
    }

    int Init(void*) override { return InitGUI(); }
    // Creates and initialises the plug-in's GUI once; -4 for any failure.
    int InitGUI() override;
    // -9 before the instance's initialisation completed; otherwise the first failing step's code.
    int Show(void* parentView, ZCPoint2D<short> position) override;
    // -9 without a context or a view.
    int Hide() override;
    int MoveView(ZCPoint2D<short> origin) override;
    int ResizeView(unsigned short width, unsigned short height, bool offsetProjection) override;
    int ScrollView(ZCPoint2D<short> offset) override;
    // Hides a shown view, disposes the plug-in's GUI inside a current context, then the context.
    int Dispose() override;
    int GetViewRect(ZURect<short>& rect) override;
    int ResizeToOptimalSize() override;
    int DoInGraphicContext(long (*function)(long), long argument) override;
    int SetRefresh() override;
    int Draw() override;
    void SetNumUpdatesPerSecond(int rate) override;

    bool IsShown() const { return m_Shown; }

private:
    ZCChainerInstanceProxy* m_Proxy;
    ZCPluginGraphica* m_Graphica;
    bool m_Shown = false;
};

} // namespace zxZefraV9_7
