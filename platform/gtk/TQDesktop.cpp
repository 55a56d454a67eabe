// The current desktop: a replacement when one is installed, else GTK.
#include "platform/gtk/TQDesktop.h"

#include "platform/gtk/TQGtkDesktop.h"

#include <atomic>

namespace tqdesktop
{

namespace
{
std::atomic<TQDesktop*> sReplacement{nullptr};
}

TQDesktop::~TQDesktop() = default;

TQDesktop& TQDesktop::Current()
{
    TQDesktop* replacement = sReplacement.load();
    return replacement != nullptr ? *replacement : TQGtkDesktop::Instance();
}

TQDesktop* TQDesktop::Install(TQDesktop* replacement)
{
    return sReplacement.exchange(replacement);
}

} // namespace tqdesktop
