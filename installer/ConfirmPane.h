// ConfirmPane's inside: the entry points its interface table holds, the call-back of its window,
// and the identifier by which it finds its own bundle.
#pragma once

#include <CoreFoundation/CFPlugInCOM.h>
#include <VISE/XCodPlugIn.h>

namespace confirm_pane
{

// The bundle identifier of the plug-in.
extern const char* const pluginSignature;

HRESULT myQueryInterface(void* instance, REFIID iid, LPVOID* out);
ULONG myAddRef(void* instance);
ULONG myRelease(void* instance);
// Asks for confirmation; the outcome is the block's abort flag, set on cancel or when the plug-in
// cannot run, the other flags left as they were.
void XCodMain(XCodParamBlock* block);
// The window's call-back: command 2 (cancel) sets the abort flag of the block given as context;
// either command ends the application loop and closes the shared controller's window. Returns 0.
int handleCommand(int command, void* context);

} // namespace confirm_pane

// The factory the installer runtime finds through the plug-in's information dictionary: a new
// instance for the external-code plug-in type, else null.
extern "C" __attribute__((visibility("default"))) void* MyFactory(CFAllocatorRef allocator, CFUUIDRef typeID);
