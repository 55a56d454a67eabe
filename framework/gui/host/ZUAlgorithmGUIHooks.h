// ZUAlgorithmGUIHooks: the algorithm's GUI hooks (its own adjustments when its GUI is built and
// finished), which it keeps protected for its subclasses, called by the GUI at their fixed points.
#pragma once

class cALGORITHM;
class ZCAlgorithmGUIInterface;

namespace GUIHooks
{

int InitDefaultGUISelf(cALGORITHM& algorithm, ZCAlgorithmGUIInterface* gui);
int DefaultGUIFinishCreateSelf(cALGORITHM& algorithm, ZCAlgorithmGUIInterface* gui);
int UpdateLinksFromParamsSelf(cALGORITHM& algorithm, bool buffersProduced, ZCAlgorithmGUIInterface* gui);

} // namespace GUIHooks
