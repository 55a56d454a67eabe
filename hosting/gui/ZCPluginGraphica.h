// ZCPluginGraphica: hosts the GUI of one plug-in instance in a host window: the plug-in view it draws
// in, the OpenGL context that draws there, the idle timer that has it redrawn, the meter reads, the
// events forwarded to the plug-in, and moving, resizing, scrolling and tearing down.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/types/ZCPoint2D.h"
#include "hosting/gui/ZCOGLContext.h"
#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstdint>

struct ZSPluginView;

namespace zxZefraV9_7
{

class ZCPluginInstanceProxy;
namespace PVM
{
class ZCEventData;
}

class ZCPluginGraphica : public ZUValidatable
{
public:
    typedef bool (*ZTEventCallback)(void*, ZPAPI_1_Enums::ZEEventTypes, PVM::ZCEventData*, void*);
    typedef long (*ZTGraphicFunction)(long);

    // The idle and redraw interval of a plug-in GUI that asks for nothing faster: 25 frames a second.
    static constexpr uint32_t kDefaultIdleInterval = 40;

    ZCPluginGraphica();
    // Disposes the context and the view, and stops the idle timer when one still runs.
    ~ZCPluginGraphica() override;
    ZCPluginGraphica(const ZCPluginGraphica&) = delete;
    ZCPluginGraphica& operator=(const ZCPluginGraphica&) = delete;

    // -4003 without a proxy. The share flag fixes the context mode for the host's life.
    ZTErr Init(ZCPluginInstanceProxy* proxy, bool shareContexts);
    bool IsValidSelf() const override;

    virtual ZTErr InitGUI();
    virtual ZTErr CreateGUI();
    // CreateOpenGLView and then CreateOSView; the latter's result (also the last error).
    virtual ZTErr CreateView(void* parentView, ZCPoint2D<short> origin,
                             ZTEventCallback eventCallback = nullptr);
    virtual ZTErr CreateOSView(void* parentView, ZCPoint2D<short> origin, ZTEventCallback eventCallback);
    // Non-shared mode: the view's own context.
    virtual ZTErr CreateOpenGLView(void* parentView, ZCPoint2D<short> origin, ZTEventCallback eventCallback);
    virtual ZTErr DisposeView();
    virtual ZTErr DisposeOSView();
    virtual ZTErr DisposeOpenGLView();
    virtual ZTErr MoveView(ZCPoint2D<short> origin);
    virtual ZTErr ResizeView(uint16_t width, uint16_t height, bool offsetProjection);
    virtual ZTErr ScrollView(ZCPoint2D<short> offset);
    virtual ZTErr ChangeSkinWithoutResize();
    virtual ZTErr ActivateAndAttachView();
    virtual ZTErr DeactivateAndDetachView();
    virtual ZTErr DeactivateAndDetachOSView();
    virtual ZTErr DeactivateAndDetachOpenGLView();
    virtual ZTErr ResizeToOptimalViewSize();
    virtual ZTErr ResizeToOptimalOSViewSize();
    virtual ZTErr ResizeToOptimalOpenGLViewSize();
    virtual ZTErr ResizeToOptimalViewSizeWithoutReactivation();
    virtual ZTErr ActivateView();
    virtual ZTErr DeactivateView();
    virtual ZTErr AttachContextToView();
    virtual ZTErr DetachContextFromView();
    // Shared mode: the context, sharing the master's objects (-3514 when one exists).
    virtual ZTErr CreateContext();
    virtual ZTErr DisposeContext();
    virtual ZTErr SetCurrentContext(ZCOGLContext* context);
    virtual ZTErr SetCurrentContext();
    // Runs fn(arg) with the own context current and restores the context that was current; 0.
    virtual ZTErr DoInGraphicContext(ZTGraphicFunction fn, long arg);
    // One frame: drawable update, projection, meter read, the plug-in's drawing, presentation.
    virtual ZTErr Draw();
    virtual ZTErr DrawIfNotInThread();
    virtual ZTErr StopIdle();
    // A repeating timer of the update interval that invalidates the view; a running one is stopped
    // first. Nothing with an interval of 0.
    virtual ZTErr StartIdle();
    virtual bool IsIdleActive() const { return m_IdleActive; }
    virtual ZTErr LockViewFromThread() { return 0; }
    virtual ZTErr UnlockViewFromThread() { return 0; }

    bool IsViewCreated() const { return m_View != nullptr; }
    bool IsContextCreated() const { return m_Context != nullptr; }
    void LimitUpdatesPerSecond(bool limit) { m_LimitMeterReads = limit; }
    // -1: kDefaultIdleInterval, or faster when the plug-in asks ('Orrt' above 25); 0: no idle
    // timer; n: 1000 / n.
    void SetNumUpdatesPerSecond(int rate);
    // Invalidates the whole view; with now, draws it at once.
    ZTErr SetViewNeedsRedraw(bool now);

    ZTErr ReleaseTextures();
    ZTErr GetOptimalViewSize(ZURect<short>& rect);
    void SetUserData(void* data) { m_UserData = data; }
    void* GetUserData() const { return m_UserData; }
    ZTErr DoInGraphicContextCore(ZTGraphicFunction fn, long arg);

    ZTErr DoMouseDown(PVM::ZCEventData* event);
    ZTErr DoMouseUp(PVM::ZCEventData* event);
    ZTErr DoMouseMove(PVM::ZCEventData* event);
    ZTErr DoMouseWheel(PVM::ZCEventData* event);

    // Whether "no_context_sharing.txt" lies in the local domain's maker application-support folder.
    static bool ShouldAvoidContextSharing();
    static void DrawCallback(void* host);
    static void TimerCallback(long host);
    static bool PluginViewRefCallBack(void* view, ZPAPI_1_Enums::ZEEventTypes type, PVM::ZCEventData* event,
                                      void* host);
    static void LockCallback(void* host, bool lock);

    // For the owner and tests.
    ZSPluginView* GetView() const { return m_View; }
    ZCOGLContext* GetContext() const { return m_Context; }
    uint32_t GetUpdateInterval() const { return m_UpdateInterval; }
    bool IsAttached() const { return m_Attached; }
    bool IsActivated() const { return m_Activated; }
    bool SharesContexts() const { return m_ShareContexts; }
    ZCPoint2D<short> GetScrollOffset() const { return m_ScrollOffset; }

private:
    ZTErr AttachContextToViewInternal(ZSPluginView* view);
    void TranslateToPlugin(PVM::ZCEventData* event) const;

    ZSPluginView* m_View = nullptr;
    ZCOGLContext* m_Context = nullptr;
    ZCPluginInstanceProxy* m_Proxy = nullptr;
    ZURect<int> m_LastBounds;
    long m_IdleTimer = 0;
    uint32_t m_UpdateInterval = 0;
    bool m_LimitMeterReads = false;
    double m_NextMeterReadTime = 0;
    bool m_Attached = false;
    bool m_Activated = false;
    bool m_OffsetProjection = false;
    ZCPoint2D<short> m_ScrollOffset;
    void* m_UserData = nullptr;
    bool m_ShareContexts = true;
    void* m_EventHandlers[2] = {nullptr, nullptr};
    bool m_IdleActive = false;
};

} // namespace zxZefraV9_7
