// The plug-in GUI host.
#include "hosting/gui/ZCPluginGraphica.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/system/ZUTimers.h"
#include "foundation/text/time/UMicroseconds.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/instances/ZCPluginInstanceProxy.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"

namespace zxZefraV9_7
{

namespace
{

// Ties together one plug-in view, one OpenGL context and the proxy through which the plug-in is
// reached. Init has to come first, because it stores the proxy and fixes the context mode.
// CreateOSView hands the view a set of static callbacks with the host as owner data, and drawing,
// events and locking come back through them. While the idle timer runs, its ticks invalidate the
// view, and the draw callback then leads to Draw. m_Attached keeps attaching and detaching paired,
// and m_LastBounds tells Draw when the context must be updated to the view.
const ZTGetPluginInfo_selector<unsigned int> kGetPluginInfoType_OptimalRefreshRate{
    ZPAPI_1::MakeFourCC('O', 'r', 'r', 't')};
const char* const kNoContextSharingFile = "no_context_sharing.txt";

// Runs the step; an integer it throws becomes the last error unless one is set, any other exception
// eExceptionErr on the same terms. False when the step threw.
template <typename Step> bool KeepExceptions(ZTErr& lastErr, Step step)
{
    try
    {
        step();
        return true;
    }
    catch (int thrown)
    {
        if (lastErr == 0)
            lastErr = thrown;
    }
    catch (...)
    {
        if (lastErr == 0)
            lastErr = eExceptionErr;
    }
    return false;
}

// Dividing by 1000.0 instead of 1000 keeps the fraction, so a reading of 1500 gives 1.5.
double NowMilliseconds()
{
    UMicroseconds now;
    now.ReadTime();
    return static_cast<double>(now.GetValue()) / 1000.0;
}

} // namespace

ZCPluginGraphica::ZCPluginGraphica()
{
    // The host starts out in an error state; Init with a proxy replaces it with 0.
    m_LastErr = eUninitalized;
}

ZCPluginGraphica::~ZCPluginGraphica()
{
    // A timer left running would fire on a freed host.
    if (m_IdleTimer != 0)
        StopIdle();
    // The context goes before the view, since DisposeContext detaches it and needs the view to
    // exist still. It is called here directly because DisposeOpenGLView leaves a shared context
    // alone.
    if (m_Context != nullptr)
        DisposeContext();
    if (m_View != nullptr)
    {
        // The context is already null here, so DisposeOpenGLView has nothing left to release and
        // returns 0 in both modes.
        DisposeOSView();
        DisposeOpenGLView();
    }
}

// The proxy is borrowed: the host does not delete it, so it must stay alive as long as the host
// uses it.
ZTErr ZCPluginGraphica::Init(ZCPluginInstanceProxy* proxy, bool shareContexts)
{
    m_ShareContexts = shareContexts;
    if (proxy == nullptr)
    {
        m_LastErr = eMemNullPointer;
        return eMemNullPointer;
    }
    m_Proxy = proxy;
    m_LastErr = 0;
    return 0;
}

// Validity rests on the proxy alone; the host's own last error is not consulted.
bool ZCPluginGraphica::IsValidSelf() const
{
    return m_Proxy != nullptr && m_Proxy->IsValidSelf() && m_Proxy->GetLastErr() == 0;
}

ZTErr ZCPluginGraphica::InitGUI()
{
    return m_Proxy ? m_Proxy->InitGUI(false) : eMemNullPointer;
}

ZTErr ZCPluginGraphica::CreateGUI()
{
    return m_Proxy ? m_Proxy->CreateGUI() : eMemNullPointer;
}

ZTErr ZCPluginGraphica::ChangeSkinWithoutResize()
{
    return m_Proxy ? m_Proxy->SetSkin() : eMemNullPointer;
}

ZTErr ZCPluginGraphica::ReleaseTextures()
{
    return m_Proxy ? m_Proxy->ReleaseTextures() : eMemNullPointer;
}

ZTErr ZCPluginGraphica::GetOptimalViewSize(ZURect<short>& rect)
{
    if (m_Proxy == nullptr)
        return eMemNullPointer;
    // The query fills a local rectangle, so the caller's one keeps its value when the query fails.
    ZURect<short> plugin;
    const ZTErr err = m_Proxy->GetViewRect(&plugin);
    if (err == 0)
        rect = plugin;
    return err;
}

// Only stores the interval. An idle timer that is already running keeps its period until StartIdle
// is called again, while Draw uses the new value for its meter reads at once.
void ZCPluginGraphica::SetNumUpdatesPerSecond(int rate)
{
    if (rate == -1)
    {
        m_UpdateInterval = kDefaultIdleInterval;
        // Preset to 25, so a query that writes nothing leaves the default of 40 ms in place.
        unsigned int value = 25;
        if (m_Proxy)
            m_Proxy->GetPluginInfo(kGetPluginInfoType_OptimalRefreshRate, value, 0);
        // The division is whole-number: 25 keeps the 40 ms, 26 gives 38 ms and 60 gives 16 ms.
        if (value >= 26)
            m_UpdateInterval = 1000u / value;
    }
    else if (rate == 0)
        m_UpdateInterval = 0;
    else
        m_UpdateInterval = static_cast<uint32_t>(1000 / rate);
}

// Only the presence of the file counts, its content is not read. A path that cannot be built is
// treated like a missing file, so sharing stays allowed.
bool ZCPluginGraphica::ShouldAvoidContextSharing()
{
    FM::ZCStPath path(eLocalDomain, eZefraAppDataFolder);
    if (path.Append(kNoContextSharingFile) != 0)
        return false;
    return path.IsFile();
}

ZTErr ZCPluginGraphica::CreateView(void* parentView, ZCPoint2D<short> origin, ZTEventCallback eventCallback)
{
    // Neither step attaches the context to the view; that is left to AttachContextToViewInternal,
    // reached from the lock callback or the activating and resizing methods.
    m_LastErr = CreateOpenGLView(parentView, origin, eventCallback);
    m_LastErr = CreateOSView(parentView, origin, eventCallback);
    return m_LastErr;
}

ZTErr ZCPluginGraphica::CreateOSView(void* parentView, ZCPoint2D<short> origin, ZTEventCallback eventCallback)
{
    ZTErr result = 0;
    const bool completed =
        KeepExceptions(m_LastErr,
                       [&]
                       {
                           PVM::ZCPluginViewCreateOptions options;
                           options.parent = parentView;
                           options.origin = origin;
                           ZURect<short> plugin;
                           // Without a proxy, or when the query fails, the rectangle is reset to
                           // an empty one, so the view is created with size 0 by 0 and not from
                           // half-filled values.
                           if (m_Proxy == nullptr || m_Proxy->GetViewRect(&plugin) != 0)
                               plugin = ZURect<short>();
                           options.size = ZCPoint2D<short>(static_cast<short>(plugin.right - plugin.left),
                                                           static_cast<short>(plugin.bottom - plugin.top));
                           options.eventCallback = eventCallback ? eventCallback : &PluginViewRefCallBack;
                           options.drawCallback = &DrawCallback;
                           options.lockCallback = &LockCallback;
                           // The static callbacks cast this pointer back to the host, so the host
                           // must stay at its address while the view exists. That is one reason
                           // the class cannot be copied.
                           options.ownerData = this;
                           options.flags.ClearBits(PVM::kPluginViewPrivateLockFocus);
                           // A local pointer receives the new view, and m_View takes it over only
                           // on success, so a failed creation leaves m_View as it was.
                           ZSPluginView* view = nullptr;
                           result = PVM::CreatePluginView(options, view);
                           if (result != 0)
                               m_LastErr = result;
                           else
                               m_View = view;
                       });
    // After an exception result may still be 0, so the last error is returned in its place.
    return completed ? result : m_LastErr;
}

// In shared mode nothing is created and the last error comes back unchanged; the context is then
// made by CreateContext or by the first attach.
ZTErr ZCPluginGraphica::CreateOpenGLView(void*, ZCPoint2D<short>, ZTEventCallback)
{
    KeepExceptions(m_LastErr,
                   [&]
                   {
                       if (!m_ShareContexts)
                           m_LastErr = zxOGL::Config::CreateContext(m_Context, false);
                   });
    return m_LastErr;
}

// Does nothing in non-shared mode, where CreateOpenGLView makes the context.
ZTErr ZCPluginGraphica::CreateContext()
{
    if (!m_ShareContexts)
        return 0;
    return zxOGL::Config::CreateContext(m_Context, true);
}

ZTErr ZCPluginGraphica::AttachContextToView()
{
    return AttachContextToViewInternal(m_View);
}

// Repeated calls return 0 while the context is attached. A missing context is created on the way,
// in the host's own mode, so callers need not have called CreateContext before.
ZTErr ZCPluginGraphica::AttachContextToViewInternal(ZSPluginView* view)
{
    if (m_Attached)
        return 0;
    if (m_Context == nullptr)
    {
        const ZTErr err = zxOGL::Config::CreateContext(m_Context, m_ShareContexts);
        if (err != 0)
            return err;
    }
    const ZTErr err = zxOGL::Config::AttachToView(m_Context, view);
    // A null view does not count as attached, so a later call, once the view exists, goes through
    // the whole attach again.
    if (err == 0 && view == m_View && view != nullptr)
        m_Attached = true;
    return err;
}

ZTErr ZCPluginGraphica::DetachContextFromView()
{
    ZTErr err = 0;
    if (m_Attached)
        err = zxOGL::Config::DetachFromView(m_Context);
    // Cleared even when detaching failed, so the next attach is not skipped.
    m_Attached = false;
    return err;
}

ZTErr ZCPluginGraphica::SetCurrentContext(ZCOGLContext* context)
{
    return zxOGL::Config::SetCurrentContext(context);
}

ZTErr ZCPluginGraphica::SetCurrentContext()
{
    return zxOGL::Config::SetCurrentContext(m_Context);
}

// fn runs only if the host has a context and it could be made current; otherwise the result is 0.
// The earlier context, which may be null, is set again in either case. The long that fn returns is
// narrowed to ZTErr.
ZTErr ZCPluginGraphica::DoInGraphicContextCore(ZTGraphicFunction fn, long arg)
{
    ZCOGLContext* previous = zxOGL::Config::GetCurrentContext();
    long result = 0;
    if (zxOGL::Config::SetCurrentContext(m_Context) == 0 && m_Context != nullptr && fn != nullptr)
        result = fn(arg);
    zxOGL::Config::SetCurrentContext(previous);
    return static_cast<ZTErr>(result);
}

// Drops what fn returned; callers that need it use DoInGraphicContextCore.
ZTErr ZCPluginGraphica::DoInGraphicContext(ZTGraphicFunction fn, long arg)
{
    DoInGraphicContextCore(fn, arg);
    return 0;
}

ZTErr ZCPluginGraphica::DisposeContext()
{
    if (m_Context == nullptr)
        return 0;
    // Detaching needs a live context, so it comes before the disposal.
    if (m_Attached)
        DetachContextFromView();
    const ZTErr err = zxOGL::Config::DisposeContext(m_Context);
    // Cleared whatever the disposal returned, so a second call finds nothing to do and returns 0.
    m_Context = nullptr;
    return err;
}

ZTErr ZCPluginGraphica::DisposeOSView()
{
    const ZTErr err = PVM::DisposePluginView(m_View);
    m_View = nullptr;
    return err;
}

// In shared mode the context stays until DisposeContext or the destructor releases it.
ZTErr ZCPluginGraphica::DisposeOpenGLView()
{
    return m_ShareContexts ? 0 : DisposeContext();
}

ZTErr ZCPluginGraphica::DisposeView()
{
    DisposeOSView();
    return DisposeOpenGLView();
}

ZTErr ZCPluginGraphica::ActivateView()
{
    if (m_View != nullptr)
    {
        // The plug-in is told of its window before the view is shown.
        if (m_Proxy)
            m_Proxy->ActivateWindow(m_View);
        PVM::ShowPluginView(m_View);
        m_Activated = true;
    }
    // The same two handler slots go to StopEvents in DeactivateView, under the same environment
    // test, so the two calls form a pair.
    if (PVM::GetRuntimeEnviron() == 1)
        PVM::StartEvents(m_View, &m_EventHandlers[0], &m_EventHandlers[1]);
    return 0;
}

// Undoes ActivateView in reverse: events stop first, then the view is hidden, then the plug-in is
// told.
ZTErr ZCPluginGraphica::DeactivateView()
{
    if (PVM::GetRuntimeEnviron() == 1)
        PVM::StopEvents(m_View, &m_EventHandlers[0], &m_EventHandlers[1]);
    PVM::HidePluginView(m_View);
    if (m_Proxy)
        m_Proxy->DeactivateWindow();
    m_Activated = false;
    // OpenGL deletes textures in the current context, so a host with its own context makes it
    // current before the plug-in releases them. In shared mode the textures are kept.
    if (!m_ShareContexts)
    {
        SetCurrentContext();
        ReleaseTextures();
    }
    return 0;
}

// The context is attached and current before the view is shown. The results of the steps are
// dropped and 0 is returned.
ZTErr ZCPluginGraphica::ActivateAndAttachView()
{
    AttachContextToViewInternal(m_View);
    zxOGL::Config::SetCurrentContext(m_Context);
    ActivateView();
    return 0;
}

ZTErr ZCPluginGraphica::DeactivateAndDetachView()
{
    // Deactivating comes first, so that any textures are released while the context is still
    // attached.
    DeactivateView();
    DetachContextFromView();
    return 0;
}

ZTErr ZCPluginGraphica::DeactivateAndDetachOSView()
{
    DeactivateView();
    return 0;
}

ZTErr ZCPluginGraphica::DeactivateAndDetachOpenGLView()
{
    DetachContextFromView();
    return 0;
}

ZTErr ZCPluginGraphica::MoveView(ZCPoint2D<short> origin)
{
    const ZTErr err = PVM::RepositionView(m_View, origin, false, false, true);
    // An empty rectangle does not match the bounds of a view that has a size, so the next Draw
    // updates the context to the moved view.
    m_LastBounds = ZURect<int>();
    return err;
}

ZTErr ZCPluginGraphica::ResizeView(uint16_t width, uint16_t height, bool offsetProjection)
{
    // Draw reads this flag to choose between the view's size and the plug-in's own size for the
    // viewport.
    m_OffsetProjection = offsetProjection;
    const ZTErr err = PVM::ResizeView(m_View, width, height, true);
    m_LastBounds = ZURect<int>();
    return err;
}

// Does not ask for a redraw. Draw applies the offset only when m_OffsetProjection is set, whereas
// mouse events are shifted by it in both cases.
ZTErr ZCPluginGraphica::ScrollView(ZCPoint2D<short> offset)
{
    if (offset != m_ScrollOffset)
        m_ScrollOffset = offset;
    return 0;
}

ZTErr ZCPluginGraphica::ResizeToOptimalOSViewSize()
{
    // With no view there is nothing to resize, so only the skin is changed.
    if (m_View == nullptr)
        return ChangeSkinWithoutResize();
    ZURect<short> rect;
    const ZTErr err = GetOptimalViewSize(rect);
    if (err != 0)
        return err;
    return PVM::ResizeView(m_View, static_cast<uint16_t>(rect.right - rect.left),
                           static_cast<uint16_t>(rect.bottom - rect.top), true);
}

ZTErr ZCPluginGraphica::ResizeToOptimalViewSizeWithoutReactivation()
{
    if (m_View == nullptr)
        return m_Proxy ? m_Proxy->SetSkin() : eMemNullPointer;
    ZURect<short> rect;
    const ZTErr err = GetOptimalViewSize(rect);
    if (err != 0)
        return err;
    return PVM::ResizeView(m_View, static_cast<uint16_t>(rect.right - rect.left),
                           static_cast<uint16_t>(rect.bottom - rect.top), false);
}

ZTErr ZCPluginGraphica::ResizeToOptimalOpenGLViewSize()
{
    if (m_View == nullptr)
        return 0;
    if (!m_Attached)
        AttachContextToViewInternal(m_View);
    // The skin change runs with the host's context current, and none is left current afterwards.
    // The null test is needed because making a null context current can succeed too.
    if (SetCurrentContext() == 0 && m_Context != nullptr)
    {
        ChangeSkinWithoutResize();
        zxOGL::Config::SetCurrentContext(nullptr);
    }
    return zxOGL::Config::UpdateAttachedView(m_Context);
}

// The view is resized before the context, so that the context is updated to the final size, and it
// is shown again only after both.
ZTErr ZCPluginGraphica::ResizeToOptimalViewSize()
{
    if (m_View != nullptr)
        DeactivateView();
    ResizeToOptimalOSViewSize();
    ResizeToOptimalOpenGLViewSize();
    ActivateView();
    return 0;
}

ZTErr ZCPluginGraphica::Draw()
{
    ZURect<int> bounds;
    PVM::GetViewBounds(m_View, bounds);
    if (bounds.top != m_LastBounds.top || bounds.left != m_LastBounds.left ||
        bounds.bottom != m_LastBounds.bottom || bounds.right != m_LastBounds.right)
    {
        zxOGL::Config::UpdateAttachedView(m_Context);
        m_LastBounds = bounds;
    }
    // Must come before the projection is set, which acts on the current context.
    zxOGL::Config::BeginDraw(m_Context);
    const ZCPoint2D<int> viewSize(m_LastBounds.right - m_LastBounds.left,
                                  m_LastBounds.bottom - m_LastBounds.top);
    ZURect<short> plugin;
    if (m_Proxy == nullptr || m_Proxy->GetViewRect(&plugin) != 0)
        plugin = ZURect<short>();
    const short width = static_cast<short>(plugin.right - plugin.left);
    const short height = static_cast<short>(plugin.bottom - plugin.top);
    const ZCPoint2D<double> size(width, height);
    ZCPoint2D<int> viewport = viewSize;
    ZCPoint2D<double> offset(0.0, 0.0);
    // With the offset projection the viewport takes the plug-in's own size, not the view's, and
    // the picture is moved by the scroll offset.
    if (m_OffsetProjection)
    {
        viewport = ZCPoint2D<int>(width, height);
        // A plug-in 600 high in a view 400 high gives 200, so a vertical scroll of 50 becomes an
        // offset of 250. A view at least as tall as the plug-in adds 0.
        const int adjustment = height > viewSize.v ? height - viewSize.v : 0;
        offset = ZCPoint2D<double>(m_ScrollOffset.h, m_ScrollOffset.v + adjustment);
    }
    const ZTErr err = zxOGL::Config::AdjustProjectionToView(viewport, size, offset);
    if (err != 0)
    {
        // The frame was already begun, so it is ended here before the error is returned.
        zxOGL::Config::EndDraw(m_Context);
        return err;
    }
    const double now = NowMilliseconds();
    // With the limit on and an interval of 40, a read at 1000 ms sets the next to 1040: a draw at
    // 1016 skips it and one at 1041 reads again. With the limit off each draw reads the meters.
    if (m_Proxy && (now >= m_NextMeterReadTime || !m_LimitMeterReads))
    {
        m_Proxy->MetersReadFromDSP();
        m_NextMeterReadTime = now + m_UpdateInterval;
    }
    // A frame the plug-in failed to draw is not presented.
    if (m_Proxy && m_Proxy->DoIdle() == 0)
        zxOGL::Config::EndDraw(m_Context);
    return 0;
}

ZTErr ZCPluginGraphica::DrawIfNotInThread()
{
    return Draw();
}

void ZCPluginGraphica::DrawCallback(void* host)
{
    if (host != nullptr)
        static_cast<ZCPluginGraphica*>(host)->Draw();
}

ZTErr ZCPluginGraphica::SetViewNeedsRedraw(bool now)
{
    ZURect<int> bounds;
    ZTErr err = PVM::GetViewBounds(m_View, bounds);
    if (err != 0)
        return err;
    // The rectangle is relative to the view: bounds with top 20, left 10, bottom 220 and right 310
    // become 0, 0, 200, 300.
    err = PVM::InvalidateRect(m_View,
                              ZURect<int>(0, 0, bounds.bottom - bounds.top, bounds.right - bounds.left));
    // The result of RenderNow replaces that of InvalidateRect, and the drawing is requested even
    // if the latter failed.
    if (now)
        return PVM::RenderNow(m_View);
    return err;
}

ZTErr ZCPluginGraphica::StartIdle()
{
    if (m_UpdateInterval == 0)
        return 0;
    // At most one timer per host: a running one is stopped before its handle is replaced.
    if (m_IdleTimer != 0)
        StopIdle();
    m_IdleActive = true;
    // The timer takes seconds, so 40 ms is passed as 0.04. It carries the host's address, which is
    // why the destructor stops it.
    Utils::StartTimer(m_UpdateInterval / 1000.0, &TimerCallback, reinterpret_cast<long>(this), m_IdleTimer);
    return 0;
}

ZTErr ZCPluginGraphica::StopIdle()
{
    Utils::StopTimer(m_IdleTimer);
    m_IdleActive = false;
    return 0;
}

// Only invalidates, so the drawing is left to the view and not done from the timer call.
void ZCPluginGraphica::TimerCallback(long host)
{
    if (host != 0)
        reinterpret_cast<ZCPluginGraphica*>(host)->SetViewNeedsRedraw(false);
}

// Changes the event in place, so it must run once per event. A scroll offset of (10, 20) is passed
// on as (-10, -20); the casts are needed because negating a short yields an int.
void ZCPluginGraphica::TranslateToPlugin(PVM::ZCEventData* event) const
{
    event->Translate(
        ZCPoint2D<short>(static_cast<short>(-m_ScrollOffset.h), static_cast<short>(-m_ScrollOffset.v)));
}

ZTErr ZCPluginGraphica::DoMouseDown(PVM::ZCEventData* event)
{
    // Returning 0 here makes PluginViewRefCallBack report the event as handled.
    if (m_Proxy == nullptr || event == nullptr)
        return 0;
    TranslateToPlugin(event);
    event->viewOffset =
        ZCPoint2D<short>(static_cast<short>(-m_ScrollOffset.h), static_cast<short>(-m_ScrollOffset.v));
    const ZTErr err = m_Proxy->DoMouseDown(event);
    // The view offset holds only during the plug-in's call, but the translated position stays in
    // the event.
    event->viewOffset = ZCPoint2D<short>(0, 0);
    return err;
}

ZTErr ZCPluginGraphica::DoMouseUp(PVM::ZCEventData* event)
{
    if (m_Proxy == nullptr || event == nullptr)
        return 0;
    TranslateToPlugin(event);
    return m_Proxy->DoMouseUp(event);
}

ZTErr ZCPluginGraphica::DoMouseMove(PVM::ZCEventData* event)
{
    if (m_Proxy == nullptr || event == nullptr)
        return 0;
    TranslateToPlugin(event);
    return m_Proxy->DoMouseMove(event);
}

ZTErr ZCPluginGraphica::DoMouseWheel(PVM::ZCEventData* event)
{
    if (m_Proxy == nullptr || event == nullptr)
        return 0;
    TranslateToPlugin(event);
    return m_Proxy->DoMouseWheel(event);
}

// A mouse event counts as handled when the call returns 0; keys and touches also need the plug-in
// to set its handled flag.
bool ZCPluginGraphica::PluginViewRefCallBack(void*, ZPAPI_1_Enums::ZEEventTypes type, PVM::ZCEventData* event,
                                             void* host)
{
    auto* self = static_cast<ZCPluginGraphica*>(host);
    if (self == nullptr)
        return false;
    bool handled = false;
    switch (type)
    {
    case ZPAPI_1_Enums::eMouseDown:
        return self->DoMouseDown(event) == 0;
    case ZPAPI_1_Enums::eMouseUp:
        return self->DoMouseUp(event) == 0;
    case ZPAPI_1_Enums::eMouseMoved:
        return self->DoMouseMove(event) == 0;
    case ZPAPI_1_Enums::eMouseWheel:
        return self->DoMouseWheel(event) == 0;
    case ZPAPI_1_Enums::eKeyDown:
        // Keys are held back until the plug-in reports its GUI as created.
        if (self->m_Proxy == nullptr || !self->m_Proxy->IsGUICreated2())
            return false;
        return self->m_Proxy->DoKeyDown(event, handled) == 0 && handled;
    case ZPAPI_1_Enums::eDraw:
        return self->DrawIfNotInThread() == 0;
    case ZPAPI_1_Enums::eTouch:
        if (self->m_Proxy == nullptr)
            return false;
        // For a touch the event pointer is taken as a ZCTouchEventData, so the sender must pass
        // one with this type.
        return self->m_Proxy->DoTouch(reinterpret_cast<ZPAPI_1::ZCTouchEventData*>(event), handled) == 0 &&
               handled;
    default:
        return false;
    }
}

// Locks are not counted: a second lock finds the context attached and does nothing, and the first
// unlock detaches it.
void ZCPluginGraphica::LockCallback(void* host, bool lock)
{
    auto* self = static_cast<ZCPluginGraphica*>(host);
    if (self == nullptr)
        return;
    if (lock)
        self->AttachContextToViewInternal(self->m_View);
    else
        self->DetachContextFromView();
}

} // namespace zxZefraV9_7
