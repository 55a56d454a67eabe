// The AGL stand-in on GLX: the display is GTK's X11 display, the drawable of a context bound to a
// view is the view window's X window, and of any other context a hidden window of its format.
#include <AGL/agl.h>

#include <Carbon/HIViewLayer.h>

#include "TQGLVisual.h"

#include <wx/glcanvas.h>

#include <GL/glx.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <X11/Xlib.h>

namespace
{

const int kVisualAttributes[] = {GLX_X_RENDERABLE,
                                 True,
                                 GLX_DRAWABLE_TYPE,
                                 GLX_WINDOW_BIT,
                                 GLX_RENDER_TYPE,
                                 GLX_RGBA_BIT,
                                 GLX_RED_SIZE,
                                 8,
                                 GLX_GREEN_SIZE,
                                 8,
                                 GLX_BLUE_SIZE,
                                 8,
                                 GLX_DOUBLEBUFFER,
                                 True,
                                 GLX_DEPTH_SIZE,
                                 16,
                                 GLX_STENCIL_SIZE,
                                 1,
                                 None};

GdkDisplay* XDisplayOfGdk()
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return display;
}

// X errors of the calls below are caught, not fatal: a failed call answers false. Asking for the
// result waits for the server only when it has requests of the trap left to answer.
class ErrorTrap
{
public:
    explicit ErrorTrap(GdkDisplay* display) : m_Display(display) { gdk_x11_display_error_trap_push(display); }
    // For a call that answers nothing: its errors are dropped when they come, without a wait here.
    void Ignore()
    {
        if (m_Done)
            return;
        m_Done = true;
        gdk_x11_display_error_trap_pop_ignored(m_Display);
    }
    bool Failed()
    {
        if (m_Done)
            return m_Failed;
        m_Done = true;
        m_Failed = gdk_x11_display_error_trap_pop(m_Display) != 0;
        return m_Failed;
    }
    ~ErrorTrap() { Failed(); }

private:
    GdkDisplay* m_Display;
    bool m_Done = false;
    bool m_Failed = false;
};

thread_local AGLContext tCurrent = nullptr;

} // namespace

struct TQAGLPixelFormatRec
{
    GdkDisplay* gdk = nullptr;
    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    Window hidden = 0;
    Colormap colormap = 0;
    int users = 1;
};

struct TQAGLContextRec
{
    TQAGLPixelFormatRec* format = nullptr;
    GLXContext context = nullptr;
    HIViewRef view = nullptr;
    Window window = 0;
    void* wrapper = nullptr;
    unsigned long swaps = 0;
    unsigned long updates = 0;
};

namespace
{

void Release(TQAGLPixelFormatRec* format)
{
    if (--format->users > 0)
        return;
    ErrorTrap trap(format->gdk);
    if (format->hidden)
        XDestroyWindow(format->display, format->hidden);
    if (format->colormap)
        XFreeColormap(format->display, format->colormap);
    XSync(format->display, False);
    delete format;
}

// The X window of a live view window of the view layer; 0 until the toolkit has realised it.
Window WindowOfView(HIViewRef view)
{
    if (view == nullptr || TView::FromNative(view) == nullptr)
        return 0;
    return static_cast<Window>(static_cast<wxGLCanvas*>(static_cast<wxWindow*>(view))->GetXWindow());
}

// A bound view's window is looked up again until the toolkit has made it.
Window DrawableOf(AGLContext context)
{
    if (context->view != nullptr && context->window == 0)
        context->window = WindowOfView(context->view);
    return context->window ? context->window : context->format->hidden;
}

} // namespace

const int* TQGLVisualAttributes()
{
    return kVisualAttributes;
}

void TQAGLSetWrapper(AGLContext context, void* wrapper)
{
    if (context)
        context->wrapper = wrapper;
}

void* TQAGLGetWrapper(AGLContext context)
{
    return context ? context->wrapper : nullptr;
}

AGLPixelFormat aglChoosePixelFormat(const AGLDevice*, GLint, const GLint* attributes)
{
    GdkDisplay* gdk = XDisplayOfGdk();
    if (gdk == nullptr || attributes == nullptr)
        return nullptr;
    // The list asks at most what the views' visual has; larger sizes than it has find nothing.
    for (const GLint* a = attributes; *a != AGL_NONE; ++a)
        if (*a == AGL_DEPTH_SIZE || *a == AGL_STENCIL_SIZE)
        {
            const GLint size = *++a;
            if ((*(a - 1) == AGL_DEPTH_SIZE && size > 24) || (*(a - 1) == AGL_STENCIL_SIZE && size > 8))
                return nullptr;
        }
    Display* display = gdk_x11_display_get_xdisplay(gdk);
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), kVisualAttributes, &count);
    if (configs == nullptr || count == 0)
    {
        if (configs)
            XFree(configs);
        return nullptr;
    }
    auto* format = new TQAGLPixelFormatRec;
    format->gdk = gdk;
    format->display = display;
    format->config = configs[0];
    XFree(configs);
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, format->config);
    if (visual == nullptr)
    {
        delete format;
        return nullptr;
    }
    ErrorTrap trap(gdk);
    const Window root = RootWindow(display, visual->screen);
    format->colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes set = {};
    set.colormap = format->colormap;
    set.border_pixel = 0;
    format->hidden = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                   CWColormap | CWBorderPixel, &set);
    XFree(visual);
    XSync(display, False);
    if (trap.Failed())
    {
        format->hidden = 0;
        Release(format);
        return nullptr;
    }
    return format;
}

void aglDestroyPixelFormat(AGLPixelFormat format)
{
    if (format)
        Release(format);
}

AGLContext aglCreateContext(AGLPixelFormat format, AGLContext share)
{
    if (format == nullptr)
        return nullptr;
    ErrorTrap trap(format->gdk);
    GLXContext context = glXCreateNewContext(format->display, format->config, GLX_RGBA_TYPE,
                                             share ? share->context : nullptr, True);
    XSync(format->display, False);
    if (trap.Failed() || context == nullptr)
    {
        if (context)
            glXDestroyContext(format->display, context);
        return nullptr;
    }
    auto* rec = new TQAGLContextRec;
    rec->format = format;
    rec->context = context;
    ++format->users;
    return rec;
}

GLboolean aglDestroyContext(AGLContext context)
{
    if (context == nullptr)
        return GL_FALSE;
    TQAGLPixelFormatRec* format = context->format;
    {
        ErrorTrap trap(format->gdk);
        if (glXGetCurrentContext() == context->context)
            glXMakeContextCurrent(format->display, None, None, nullptr);
        glXDestroyContext(format->display, context->context);
        XSync(format->display, False);
    }
    if (tCurrent == context)
        tCurrent = nullptr;
    delete context;
    Release(format);
    return GL_TRUE;
}

GLboolean aglSetCurrentContext(AGLContext context)
{
    if (context == nullptr)
    {
        if (tCurrent)
        {
            ErrorTrap trap(tCurrent->format->gdk);
            glXMakeContextCurrent(tCurrent->format->display, None, None, nullptr);
        }
        tCurrent = nullptr;
        return GL_TRUE;
    }
    ErrorTrap trap(context->format->gdk);
    const Window drawable = DrawableOf(context);
    const Bool made = glXMakeContextCurrent(context->format->display, drawable, drawable, context->context);
    if (trap.Failed() || !made)
        return GL_FALSE;
    tCurrent = context;
    return GL_TRUE;
}

AGLContext aglGetCurrentContext()
{
    if (tCurrent && glXGetCurrentContext() != tCurrent->context)
        tCurrent = nullptr;
    return tCurrent;
}

GLboolean aglSetHIViewRef(AGLContext context, HIViewRef view)
{
    if (context == nullptr)
        return GL_FALSE;
    // Only a live view window of the view layer can be drawn into.
    if (view != nullptr && TView::FromNative(view) == nullptr)
        return GL_FALSE;
    context->view = view;
    context->window = WindowOfView(view);
    // A current context follows its new drawable at once.
    if (aglGetCurrentContext() == context)
        return aglSetCurrentContext(context);
    return GL_TRUE;
}

HIViewRef aglGetHIViewRef(AGLContext context)
{
    return context ? context->view : nullptr;
}

GLboolean aglUpdateContext(AGLContext context)
{
    if (context == nullptr)
        return GL_FALSE;
    ++context->updates;
    // GLX drawables follow their window's size; a view that went leaves the context unbound.
    if (context->view != nullptr && TView::FromNative(context->view) == nullptr)
    {
        context->view = nullptr;
        context->window = 0;
        return GL_FALSE;
    }
    return GL_TRUE;
}

void aglSwapBuffers(AGLContext context)
{
    if (context == nullptr)
        return;
    // The swap answers nothing, so nothing waits for the server to have shown the frame.
    ErrorTrap trap(context->format->gdk);
    glXSwapBuffers(context->format->display, DrawableOf(context));
    XFlush(context->format->display);
    trap.Ignore();
    ++context->swaps;
}

unsigned long TQAGLSwapCount(AGLContext context)
{
    return context ? context->swaps : 0;
}

unsigned long TQAGLUpdateCount(AGLContext context)
{
    return context ? context->updates : 0;
}
