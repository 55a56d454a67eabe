// The confirmation window's controller: properties read from the bundle, bound to the window by name.
#include "installer/ZefraConfirmationDialogController.h"

#include "installer/ConfirmPaneText.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace
{

// Keeps the confirmation window in step with a set of values: init() reads the icon and texts from
// the bundle, windowDidLoad() wires the named controls, and showValues() copies the values into
// them. The value setters store first and then call showValues(), which does nothing without a
// window, so values may be set before or after loading. A button press reaches the stored
// call-back with its command and context, so that context must stay valid while presses can come.
// The shared pointer owns nothing: a successful init() sets it, and the destructor of the same
// object clears it.
ZefraConfirmationDialogController* g_Shared = nullptr;

// The room the window gives at least, so that its buttons sit where users expect them.
const wxSize kLeastClientSize(460, 180);
const int kIconSide = 64;
const int kMessageWidth = 340;

// The image of a PNG file: the file read into memory, then decoded; null when it is missing or is
// no image.
std::shared_ptr<const wxImage> ReadIcon(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. A file that
    // cannot be opened yields no bytes and leaves by the empty test below.
    std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.empty())
        return nullptr;
    // Looked for first so that repeated calls add the handler once; wxImage owns it from then on.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet; // a damaged icon is no icon, not an error window
    // The stream reads straight from the vector without a copy, so data must outlive it.
    wxMemoryInputStream in(data.data(), data.size());
    auto image = std::make_shared<wxImage>();
    if (!image->LoadFile(in, wxBITMAP_TYPE_PNG) || !image->IsOk())
        return nullptr;
    return image;
}

template <typename T> T* Control(wxWindow* window, const char* name)
{
    // The cast turns a control of another kind into null as well, so callers have a single case to
    // test.
    return window != nullptr ? dynamic_cast<T*>(window->FindWindow(name)) : nullptr;
}

} // namespace

ZefraConfirmationDialogController* ZefraConfirmationDialogController::sharedController()
{
    return g_Shared;
}

ZefraConfirmationDialogController::ZefraConfirmationDialogController() = default;

ZefraConfirmationDialogController::~ZefraConfirmationDialogController()
{
    // When a second controller has been initialised since, deleting the first must leave the
    // second one shared.
    if (g_Shared == this)
        g_Shared = nullptr;
}

bool ZefraConfirmationDialogController::init()
{
    if (!NSWindowController::init())
        return false;
    CFBundleRef bundle = bundleOfClass();
    alertIcon_ = ReadIcon(pathForResource("AlertIcon", "png"));
    alertTitle_ = confirm_pane::ConfigurationText(bundle, "confirmationDialogTitle");
    alertMessage_ = confirm_pane::ConfigurationText(bundle, "confirmationDialogMessage");
    confirmButtonText_ = confirm_pane::ConfigurationText(bundle, "confirmButtonText");
    cancelButtonText_ = confirm_pane::ConfigurationText(bundle, "cancelButtonText");
    // Registered last, so a controller whose base init() failed is never handed out.
    g_Shared = this;
    return true;
}

void ZefraConfirmationDialogController::setAlertIcon(std::shared_ptr<const wxImage> icon)
{
    alertIcon_ = std::move(icon);
    showValues();
}

void ZefraConfirmationDialogController::setAlertTitle(const std::string& text)
{
    alertTitle_ = text;
    showValues();
}

void ZefraConfirmationDialogController::setAlertMessage(const std::string& text)
{
    alertMessage_ = text;
    showValues();
}

void ZefraConfirmationDialogController::setConfirmButtonText(const std::string& text)
{
    confirmButtonText_ = text;
    showValues();
}

void ZefraConfirmationDialogController::setCancelButtonText(const std::string& text)
{
    cancelButtonText_ = text;
    showValues();
}

void ZefraConfirmationDialogController::setCallBack(CallBack callBack)
{
    // Clearing the context keeps a new function from being given the pointer meant for the
    // previous one.
    setCallBack(callBack, nullptr);
}

void ZefraConfirmationDialogController::setCallBack(CallBack callBack, void* context)
{
    _callBack = callBack;
    _callBackContext = context;
}

void ZefraConfirmationDialogController::confirmButtonPressed(void*)
{
    if (_callBack != nullptr)
        _callBack(kConfirmCommand, _callBackContext);
}

void ZefraConfirmationDialogController::cancelButtonPressed(void*)
{
    if (_callBack != nullptr)
        _callBack(kCancelCommand, _callBackContext);
}

void ZefraConfirmationDialogController::windowDidLoad()
{
    // Used below without a null test, so this may run only once the window is there.
    wxTopLevelWindow* w = window();
    // Only the buttons end the window: the loop that runs it waits for their call-back.
    w->Bind(wxEVT_CLOSE_WINDOW,
            [](wxCloseEvent& event)
            {
                // A close that cannot be vetoed is passed on to the default handling instead of
                // being swallowed.
                if (event.CanVeto())
                    event.Veto();
                else
                    event.Skip();
            });
    auto* confirm = Control<wxButton>(w, "confirmButton");
    auto* cancel = Control<wxButton>(w, "cancelButton");
    // The handlers capture this, so the controller has to outlive any press of its buttons.
    if (confirm != nullptr)
        confirm->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent& event) { confirmButtonPressed(event.GetEventObject()); });
    if (cancel != nullptr)
        cancel->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent& event) { cancelButtonPressed(event.GetEventObject()); });
    // Confirm is the default: it takes the focus first, so Return presses it whatever the order of
    // the buttons on screen.
    if (confirm != nullptr)
    {
        if (cancel != nullptr)
            cancel->MoveAfterInTabOrder(confirm);
        confirm->SetDefault();
        confirm->SetFocus();
    }
    if (auto* dialog = dynamic_cast<wxDialog*>(w))
    {
        // With no cancel button, wxID_NONE makes Escape do nothing instead of letting wxWidgets
        // pick a button itself.
        dialog->SetEscapeId(cancel != nullptr ? cancel->GetId() : wxID_NONE);
        if (confirm != nullptr)
            dialog->SetAffirmativeId(confirm->GetId());
    }
    showValues();
}

void ZefraConfirmationDialogController::showValues()
{
    wxTopLevelWindow* w = window();
    if (w == nullptr)
        return;
    w->SetTitle(wxString::FromUTF8(alertTitle_));
    if (auto* icon = Control<wxStaticBitmap>(w, "alertIcon"))
    {
        if (alertIcon_ != nullptr && alertIcon_->IsOk())
        {
            // Scaling works on a copy, which leaves the stored icon at full size for the next
            // call.
            wxImage shown = *alertIcon_;
            // A 128 x 128 image is brought down to 64 x 64, while one of 48 x 48 is shown as it
            // is.
            if (shown.GetWidth() > kIconSide || shown.GetHeight() > kIconSide)
                shown.Rescale(kIconSide, kIconSide, wxIMAGE_QUALITY_HIGH);
            icon->SetBitmap(wxBitmap(shown));
            icon->Show();
        }
        else
        {
            icon->SetBitmap(wxNullBitmap);
            icon->Hide();
        }
    }
    // SetLabelText shows an ampersand in the text as itself, where SetLabel would take it for a
    // shortcut mark.
    if (auto* title = Control<wxStaticText>(w, "alertTitle"))
        title->SetLabelText(wxString::FromUTF8(alertTitle_));
    if (auto* message = Control<wxStaticText>(w, "alertMessage"))
    {
        // Wrap puts line breaks into the label, so the whole text is set anew before each
        // wrapping.
        message->SetLabelText(wxString::FromUTF8(alertMessage_));
        message->Wrap(kMessageWidth);
    }
    if (auto* confirm = Control<wxButton>(w, "confirmButton"))
        confirm->SetLabelText(wxString::FromUTF8(confirmButtonText_));
    if (auto* cancel = Control<wxButton>(w, "cancelButton"))
        cancel->SetLabelText(wxString::FromUTF8(cancelButtonText_));
    if (w->GetSizer() != nullptr)
    {
        // Lifts the earlier minimum, so that the window can shrink again after a shorter text.
        w->SetMinClientSize(wxDefaultSize);
        wxSize size = w->GetSizer()->GetMinSize();
        // Takes the larger value in each direction: a sizer minimum of 400 x 220 becomes 460 x
        // 220.
        size.IncTo(kLeastClientSize);
        w->SetClientSize(size);
        w->Layout();
    }
}
