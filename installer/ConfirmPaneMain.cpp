// ConfirmPane's entry point: the compatibility check, then the confirmation window run modally
// through the application loop until one of its buttons answers.
#include "installer/ConfirmPane.h"
#include "installer/ConfirmPaneText.h"
#include "installer/ZefraConfirmationDialogController.h"

#include <AppKit/AppKit.h>

namespace confirm_pane
{

const char* const pluginSignature = "com.zefra.ConfirmPane";

namespace
{

// One entry's texts; the strings live in the entry's pool.
CFStringRef PooledText(CFBundleRef bundle, const char* key)
{
    std::string text = ConfigurationText(bundle, key);
    return static_cast<CFStringRef>(NSAutoreleasePool::autorelease(
        CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8)));
}

void Refuse(XCodParamBlock* block, CFBundleRef bundle, const char* messageKey)
{
    NSRunAlertPanel(PooledText(bundle, "installerErrorTitle"), PooledText(bundle, messageKey), CFSTR("Quit"));
    block->flags |= kXCodFlagAbort;
}

// Shows the window and runs the loop until the call-back ends it; false when the window could not
// be brought up.
bool RunConfirmation(XCodParamBlock* block)
{
    if (!NSApplicationLoad())
        return false;
    auto* controller = new ZefraConfirmationDialogController;
    bool shown = controller->initWithWindowNibName("ConfirmationWindow");
    if (shown)
    {
        controller->setCallBack(handleCommand, block);
        controller->showWindow();
        NSApplication::sharedApplication()->run();
    }
    delete controller;
    return shown;
}

} // namespace

void XCodMain(XCodParamBlock* block)
{
    if (block == nullptr)
        return;
    NSAutoreleasePool pool;
    CFStringRef signature = static_cast<CFStringRef>(NSAutoreleasePool::autorelease(
        CFStringCreateWithCString(nullptr, pluginSignature, kCFStringEncodingUTF8)));
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(signature);
    if (block->interfaceVersion != kXCodInterfaceVersion)
    {
        Refuse(block, bundle, "pluginCompatibilityMessage");
        return;
    }
    if (block->selector == kXCodSelectorNothing)
        return;
    if (!RunConfirmation(block))
        Refuse(block, bundle, "internalErrorMessage");
}

int handleCommand(int command, void* context)
{
    if (command == ZefraConfirmationDialogController::kCancelCommand && context != nullptr)
        static_cast<XCodParamBlock*>(context)->flags |= kXCodFlagAbort;
    NSApplication::sharedApplication()->stop();
    if (ZefraConfirmationDialogController* controller = ZefraConfirmationDialogController::sharedController())
        controller->close();
    return 0;
}

} // namespace confirm_pane
