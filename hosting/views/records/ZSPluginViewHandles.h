// ZSPluginView and ZSMenu: the opaque handles of one plug-in view and one pop-up menu. What they
// point at belongs to the view manager that made them.
#pragma once

struct ZSPluginView;
struct ZSMenu;
