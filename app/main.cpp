// The Trelliq program: the application object of app/shell under the toolkit's entry point.
#include <wx/app.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Plug-in views draw with GLX, and tool windows place themselves: both need X11 under GTK.
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
