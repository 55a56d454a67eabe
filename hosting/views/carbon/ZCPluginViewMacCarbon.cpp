/*
 * Looks the view object up from the stored native view on each call, caching nothing.
 */
#include "hosting/views/carbon/ZCPluginViewMacCarbon.h"

#include "hosting/views/carbon/ZCHIPluginView.h"

namespace zxZefraV9_7
{
namespace PVM
{

ZCHIPluginView* ZCPluginViewMacCarbon::View() const
{
    return dynamic_cast<ZCHIPluginView*>(TView::FromNative(view));
}

} // namespace PVM
} // namespace zxZefraV9_7
