// The controller of ConfirmPane's confirmation window: its icon and texts, read from the plug-in's
// bundle, shown in the window loaded from "ConfirmationWindow", and the call-back its two buttons
// call with their command (1 confirm, 2 cancel).
#pragma once

#include <AppKit/NSWindowController.h>

#include <memory>
#include <string>

class wxImage;

class ZefraConfirmationDialogController : public NSWindowController
{
public:
    typedef int (*CallBack)(int command, void* context);

    enum
    {
        kConfirmCommand = 1,
        kCancelCommand = 2
    };

    // The controller initialised last; null when there is none, or it is gone.
    static ZefraConfirmationDialogController* sharedController();

    ZefraConfirmationDialogController();
    ~ZefraConfirmationDialogController() override;

    // Reads the icon ("AlertIcon.png") and the four texts of the "Configuration" table from the
    // bundle of this class, and becomes the shared controller. A missing icon or text is left empty.
    bool init() override;

    const std::shared_ptr<const wxImage>& alertIcon() const { return alertIcon_; }
    const std::string& alertTitle() const { return alertTitle_; }
    const std::string& alertMessage() const { return alertMessage_; }
    const std::string& confirmButtonText() const { return confirmButtonText_; }
    const std::string& cancelButtonText() const { return cancelButtonText_; }
    // Each setter shows the new value in the window when it is loaded. An icon that is not a valid
    // image shows none.
    void setAlertIcon(std::shared_ptr<const wxImage> icon);
    void setAlertTitle(const std::string& text);
    void setAlertMessage(const std::string& text);
    void setConfirmButtonText(const std::string& text);
    void setCancelButtonText(const std::string& text);

    CallBack callBack() const { return _callBack; }
    void* callBackContext() const { return _callBackContext; }
    // Sets the call-back and clears its context.
    void setCallBack(CallBack callBack);
    void setCallBack(CallBack callBack, void* context);

    // The buttons' actions: the call-back, when set, with the command and the context.
    void confirmButtonPressed(void* sender);
    void cancelButtonPressed(void* sender);

protected:
    // Binds the window's controls (named after the properties, the buttons "confirmButton" and
    // "cancelButton") and gives it no way to close but its buttons; Escape presses Cancel.
    void windowDidLoad() override;

private:
    void showValues();

    std::shared_ptr<const wxImage> alertIcon_;
    std::string alertTitle_;
    std::string alertMessage_;
    std::string confirmButtonText_;
    std::string cancelButtonText_;
    CallBack _callBack = nullptr;
    void* _callBackContext = nullptr;
};
