// ZCTamselMixerGUIInterface: what the automixer's algorithm asks of its GUI: the view switch between
// top-level sub-views and the window-state answer. The automixer GUI implements it.
#pragma once

#include <vector>

class ZCTamselMixerGUIInterface
{
public:
    virtual ~ZCTamselMixerGUIInterface() = default;

    // Takes the sub-view at the path "from" out of the view and puts the one at "to" in; a path that
    // names no sub-view (index -1) takes nothing out. 0, or the first failing step's code.
    virtual int ReplaceSubView(const std::vector<unsigned long>& from,
                               const std::vector<unsigned long>& to) = 0;
    // The host's requested window state ('twsc').
    virtual void ShowMaximizeButton(int state) = 0;
};
