// The viewer part of a plug-in object.
#include "hosting/objects/CZefraPluginViewer.h"

#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"

namespace zxZefraV9_7
{

namespace
{

// Shrinks the projection of the current context to one pixel.
long MinimiseProjection(long)
{
    // Takes an unused long and returns one because DoInGraphicContext accepts only functions of
    // that shape.
    zxOGL::Config::AdjustProjectionToView(ZCPoint2D<int>(1, 1), ZCPoint2D<double>(1.0, 1.0),
                                          ZCPoint2D<double>(0.0, 0.0));
    return 0;
}

// The proxy pointer travels through the long argument of DoInGraphicContext, which relies on long
// being as wide as a pointer, as it is on 64-bit Linux.
long DisposeGUIOf(long proxy)
{
    return reinterpret_cast<ZCChainerInstanceProxy*>(proxy)->DisposeGUI();
}

} // namespace

int CZefraPluginViewer::InitGUI()
{
    try
    {
        if (m_Proxy->IsGUICreated())
            return 0;
        // InitGUI is not tried when CreateGUI fails. Either failure is reported as eExceptionErr,
        // so the plug-in's own code does not reach the caller.
        if (m_Proxy->CreateGUI() != 0 || m_Proxy->InitGUI(false) != 0)
            return eExceptionErr;
        return 0;
    }
    catch (...)
    {
        return eExceptionErr;
    }
}

int CZefraPluginViewer::Show(void* parentView, ZCPoint2D<short> position)
{
    if (!m_Proxy->IsInitComplete())
        return eUninitalized;
    // Remembers whether the view is new, so that a failure to create the context removes only a
    // view made by this call and not one that was there before.
    bool madeView = false;
    int err = 0;
    if (!m_Graphica->IsViewCreated())
    {
        if ((err = m_Graphica->CreateView(parentView, position, nullptr)) != 0)
            return err;
        madeView = true;
    }
    // Hide disposes the view but keeps the context, so a Show after a Hide makes a new view and
    // reuses the old context.
    if (!m_Graphica->IsContextCreated() && (err = m_Graphica->CreateContext()) != 0)
    {
        // A view this call made goes again: a failed show leaves nothing behind.
        if (madeView)
            m_Graphica->DisposeView();
        return err;
    }
    m_Graphica->LimitUpdatesPerSecond(true);
    // The view is attached before idling starts, and a failure to attach means idling is not
    // started. The shown flag is set only when both succeed.
    if ((err = m_Graphica->ActivateAndAttachView()) != 0 || (err = m_Graphica->StartIdle()) != 0)
        return err;
    m_Shown = true;
    return 0;
}

int CZefraPluginViewer::Hide()
{
    if (!m_Graphica->IsContextCreated() || !m_Graphica->IsViewCreated())
        return eUninitalized;
    int err = 0;
    // Undoes Show in reverse: idling stops first, then the view is detached, then disposed. The
    // first failure ends the sequence and leaves m_Shown set, so a later Dispose calls Hide again.
    if ((err = m_Graphica->StopIdle()) != 0 || (err = m_Graphica->DeactivateAndDetachView()) != 0 ||
        (err = m_Graphica->DisposeView()) != 0)
        return err;
    // The context has outlived its view, so the projection can still be changed in it.
    m_Graphica->DoInGraphicContext(&MinimiseProjection, 0);
    m_Shown = false;
    return 0;
}

int CZefraPluginViewer::MoveView(ZCPoint2D<short> origin)
{
    return m_Graphica->MoveView(origin);
}

int CZefraPluginViewer::ResizeView(unsigned short width, unsigned short height, bool offsetProjection)
{
    return m_Graphica->ResizeView(width, height, offsetProjection);
}

int CZefraPluginViewer::ScrollView(ZCPoint2D<short> offset)
{
    return m_Graphica->ScrollView(offset);
}

int CZefraPluginViewer::Dispose()
{
    // The result of Hide is not looked at: disposal goes on even when hiding fails.
    if (m_Shown)
        Hide();
    // The GUI can exist without a context, for example when InitGUI ran but Show was never called.
    // A context is then made just for this disposal.
    if (m_Proxy->IsGUICreated())
    {
        // The plug-in's GUI releases OpenGL objects, so it goes inside a current context.
        if (!m_Graphica->IsContextCreated())
            m_Graphica->CreateContext();
        if (m_Graphica->IsContextCreated())
            m_Graphica->DoInGraphicContext(&DisposeGUIOf, reinterpret_cast<long>(m_Proxy));
    }
    return m_Graphica->DisposeContext();
}

int CZefraPluginViewer::GetViewRect(ZURect<short>& rect)
{
    // The rectangle comes from the plug-in through the proxy, while moving, resizing and scrolling
    // go to the GUI host.
    return m_Proxy->GetViewRect(&rect);
}

int CZefraPluginViewer::ResizeToOptimalSize()
{
    return m_Graphica->ResizeToOptimalViewSizeWithoutReactivation();
}

int CZefraPluginViewer::DoInGraphicContext(long (*function)(long), long argument)
{
    return m_Graphica->DoInGraphicContext(function, argument);
}

int CZefraPluginViewer::SetRefresh()
{
    return m_Proxy->DoSetRefresh();
}

int CZefraPluginViewer::Draw()
{
    // Goes to the GUI host's view, whereas SetRefresh addresses the plug-in itself.
    return m_Graphica->SetViewNeedsRedraw(true);
}

void CZefraPluginViewer::SetNumUpdatesPerSecond(int rate)
{
    m_Graphica->SetNumUpdatesPerSecond(rate);
}

} // namespace zxZefraV9_7
