// The AppKit stand-in on wxWidgets: the application environment and its event loop, the one-button
// alert panel, autorelease pools and window controllers loading window descriptions from bundles.
#pragma once

#include <AppKit/NSApplication.h>
#include <AppKit/NSAutoreleasePool.h>
#include <AppKit/NSPanel.h>
#include <AppKit/NSWindowController.h>
