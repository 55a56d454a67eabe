// The editor's window: construction, the controls, MIDI set-up and its pump, port selection, moving
// the skin and destruction.
#include "rceditor/dialog/TQRCEditorDlg.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "foundation/memory/ZCRefManager.h"
#include "foundation/threads/ZUThread.h"
#include "rceditor/attach/ZCTQPipe.h"
#include "rceditor/controls/CActionButton.h"
#include "rceditor/controls/CBitmapButton.h"
#include "rceditor/controls/TQRCCustomButton.h"
#include "rceditor/controls/TQRCCustomEvents.h"
#include "rceditor/resources/ZCAboutTQRC.h"
#include "remote/midi/ZCTQMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"

// Builds the editor's skinned window from named pictures, opens the MIDI inputs and connects both
// to handlers through a static event table and some run-time bindings. The constructor opens the
// ports before it makes the controls, because the port selector's width and menu come from the
// port names. A one-shot timer polls the port manager and rearms itself after each pass. Command
// buttons lie in an array indexed by slot, and the port menu decides which inputs are active. The
// destructor stops the timers and joins the pipe thread before it frees the pipe and the manager.
wxDEFINE_EVENT(wxEVT_EDITOR_ACTION, wxCommandEvent);

namespace
{

const char* const RES_IMG_TQRC_BACKGROUND = "TQRCBackground";
const char* const RES_IMG_TQRC_LOGO = "TQRCLogo";
const char* const RES_IMD_MIDI_DISPLAY_BG = "MidiDisplayBG";
const char* const RES_IMG_MINIMIZE = "Minimize";
const char* const RES_IMG_MINIMIZE_PRESSED = "MinimizePressed";
const char* const RES_IMG_CLOSE = "Close";
const char* const RES_IMG_CLOSE_PRESSED = "ClosePressed";
const char* const RES_IMG_MIDIPORT_BACKGROUND = "MIDIPortBackground";
const char* const RES_IMG_MIDIPORT_ARROW = "MIDIPortArrow";
const char* const RES_IMG_MIDIPORT_ARROW_PRESSED = "MIDIPortArrowPressed";
const char* const RES_IMG_ALL_EVENT_BG_LEFT = "allEventBgLeft";
const char* const RES_IMG_ALL_EVENT_BG_CENTER = "allEventBgCenter";
const char* const RES_IMG_ALL_EVENT_BG_RIGHT = "allEventBgRight";
const char* const RES_IMG_EDIT_EVENT_BG_LEFT = "editEventBgLeft";
const char* const RES_IMG_EDIT_EVENT_BG_RIGHT = "editEventBgRight";
const char* const RES_IMG_ROUND_EVENT_BG_LEFT = "roundEventBgLeft";
const char* const RES_IMG_ROUND_EVENT_BG_RIGHT = "roundEventBgRight";
const char* const RES_IMG_ALL_EVENT_BG_LEFT_FOCUS = "allEventBgLeftFocus";
const char* const RES_IMG_ALL_EVENT_BG_RIGHT_FOCUS = "allEventBgRightFocus";
const char* const RES_IMG_ENABLE_14BIT_ON = "Enable14BitMidi_1";
const char* const RES_IMG_ENABLE_14BIT_OFF = "Enable14BitMidi_2";
const char* const RES_IMG_NEW = "new";
const char* const RES_IMG_NEW_FOCUS = "newFocus";
const char* const RES_IMG_OPEN = "open";
const char* const RES_IMG_OPEN_FOCUS = "openFocus";
const char* const RES_IMG_SAVE = "save";
const char* const RES_IMG_SAVE_FOCUS = "saveFocus";
const char* const RES_IMG_SAVE_AS = "saveAs";
const char* const RES_IMG_SAVE_AS_FOCUS = "saveAsFocus";
const char* const RES_IMG_EXIT = "exit";
const char* const RES_IMG_EXIT_FOCUS = "exitFocus";
const char* const APP_ICON = "ZEFRALogo";
const wxColour MIDIPORT_TEXTFG_COLOR(68, 68, 68);
const wxColour kBackgroundColour(98, 106, 109);

const int kPortSelectorMaxWidth = 160;
const int kFileButtonGap = 4;

// A catalogue picture; an invalid bitmap (and no message) when the catalogue has none of the name.
wxBitmap Skin(const char* name)
{
    wxLogNull quiet;
    return wxXmlResource::Get()->LoadBitmap(name);
}

// Lets the layout stand when a picture is missing: callers pass a fallback size, such as 254 by 15
// for the logo.
wxSize SizeOf(const wxBitmap& bitmap, const wxSize& otherwise)
{
    return bitmap.IsOk() ? wxSize(bitmap.GetWidth(), bitmap.GetHeight()) : otherwise;
}

// Menu labels read '&' as a mnemonic: a port's name is shown as it is.
wxString MenuLabelOf(const std::string& name)
{
    wxString label = wxString::FromUTF8(name.c_str());
    // A port called "In & Out" becomes "In && Out", which the menu draws with a single ampersand.
    label.Replace("&", "&&");
    return label;
}

} // namespace

// Command events from child controls travel up to the dialog and are matched here by id and type.
// New, Open and Save share their handlers between button and menu command, and the Exit and Close
// buttons share one too. The action-button entries take any id, so their handlers serve the whole
// set of command buttons and have to tell them apart by the event's id.
wxBEGIN_EVENT_TABLE(TQRCEditorDlg, wxDialog) EVT_CHAR(TQRCEditorDlg::OnChar) EVT_CLOSE(
    TQRCEditorDlg::OnClose) EVT_MOVE(TQRCEditorDlg::OnMove) EVT_COMMAND(TQRCEditorDlg::ID_NEW,
                                                                        wxEVT_CUSTOMBUTTON_CLICKED,
                                                                        TQRCEditorDlg::OnNewButtonClick)
    EVT_COMMAND(TQRCEditorDlg::ID_OPEN, wxEVT_CUSTOMBUTTON_CLICKED,
                TQRCEditorDlg::OnOpenButtonClick) EVT_COMMAND(TQRCEditorDlg::ID_SAVE,
                                                              wxEVT_CUSTOMBUTTON_CLICKED,
                                                              TQRCEditorDlg::OnSaveButtonClick)
        EVT_COMMAND(TQRCEditorDlg::ID_SAVE_AS, wxEVT_CUSTOMBUTTON_CLICKED,
                    TQRCEditorDlg::OnSaveAsButtonClick) EVT_COMMAND(TQRCEditorDlg::ID_EXIT,
                                                                    wxEVT_CUSTOMBUTTON_CLICKED,
                                                                    TQRCEditorDlg::OnCloseButtonClick)
            EVT_COMMAND(TQRCEditorDlg::ID_CLOSE, wxEVT_CUSTOMBUTTON_CLICKED,
                        TQRCEditorDlg::OnCloseButtonClick) EVT_MENU(TQRCEditorDlg::ID_NEW,
                                                                    TQRCEditorDlg::OnNewButtonClick)
                EVT_MENU(TQRCEditorDlg::ID_OPEN,
                         TQRCEditorDlg::OnOpenButtonClick) EVT_MENU(TQRCEditorDlg::ID_SAVE,
                                                                    TQRCEditorDlg::OnSaveButtonClick)
                    EVT_MENU(TQRCEditorDlg::ID_CLOSE, TQRCEditorDlg::OnCloseButtonClick) EVT_COMMAND(
                        TQRCEditorDlg::ID_MINIMIZE, wxEVT_CUSTOMBUTTON_CLICKED,
                        TQRCEditorDlg::OnMinimizeButtonClick) EVT_COMMAND(TQRCEditorDlg::ID_PORT_SELECTOR,
                                                                          wxEVT_CUSTOMBUTTON_CLICKED,
                                                                          TQRCEditorDlg::OnMidiPortClicked)
                        EVT_MENU(TQRCEditorDlg::ID_DELETE_ASSIGNMENT, TQRCEditorDlg::MnuDeleteAssignmentClick)
                            EVT_TIMER(TQRCEditorDlg::ID_IGNORE_TIMER, TQRCEditorDlg::OnIgnoreMIDIEventTimer)
                                EVT_TIMER(TQRCEditorDlg::ID_MIDI_IDLE_TIMER, TQRCEditorDlg::OnMIDIIdleTimer)
                                    EVT_TIMER(TQRCEditorDlg::ID_ERASE_TIMER,
                                              TQRCEditorDlg::OnEraseCurrentEventTimer)
                                        EVT_COMMAND(wxID_ANY, wxEVT_ACTIONBUTTON_KILLFOCUS,
                                                    TQRCEditorDlg::OnActionButtonKillFocus)
                                            EVT_COMMAND(wxID_ANY, wxEVT_ACTIONBUTTON_CLICKED,
                                                        TQRCEditorDlg::OnActionButtonSetFocus)
                                                EVT_COMMAND(wxID_ANY, wxEVT_ACTIONBUTTON_RIGHT_DOWN,
                                                            TQRCEditorDlg::OnActionButtonRightDown)
                                                    EVT_PAINT(TQRCEditorDlg::OnPaint) EVT_ERASE_BACKGROUND(
                                                        TQRCEditorDlg::OnEraseBackground)
                                                        EVT_LEFT_DOWN(TQRCEditorDlg::OnLeftDown)
                                                            EVT_LEFT_UP(TQRCEditorDlg::OnLeftUp)
                                                                EVT_MOTION(TQRCEditorDlg::OnMouseMove)
                                                                    EVT_COMMAND(wxID_ANY, wxEVT_EDITOR_ACTION,
                                                                                TQRCEditorDlg::OnEditorAction)
                                                                        EVT_COMMAND(
                                                                            TQRCEditorDlg::ID_ENABLE_14BIT,
                                                                            wxEVT_CUSTOMBUTTON_TOGGLECHANGED,
                                                                            TQRCEditorDlg::
                                                                                OnEnable14BitMIDIButtonClick)
                                                                            wxEND_EVENT_TABLE()

                                                                                TQRCEditorDlg::TQRCEditorDlg(
                                                                                    wxWindow* parent,
                                                                                    wxWindowID id,
                                                                                    const wxString& title,
                                                                                    const wxPoint& pos,
                                                                                    const wxSize& size,
                                                                                    long style)
    : m_LastLearnedSlot(-1), m_SkinBitmap(nullptr), m_PortSelector(nullptr),
      m_PortLabelMargin(kPortLabelMargin), m_CommandButtons{}, m_TitleLabel(nullptr), m_EventDisplay(nullptr),
      m_PathField(nullptr), m_SaveButton(nullptr), m_PortMenu(nullptr), m_DeleteMenu(nullptr),
      m_Enable14Bit(nullptr), m_PortManager(nullptr), m_MSBTable{}, m_Pipe(nullptr), m_Closing(false),
      m_PipeFedPort(nullptr), m_CurrentSlot(-1), m_RightClickedSlot(-1), m_Dirty(false), m_Selected(false),
      m_PortMenuCount(0), m_AssignedValue(0), m_MIDIDumpLines(0)
{
    // The skin paints the whole background.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base class was default-constructed, so the native window comes into being here, after
    // the background style was chosen.
    Create(parent, id, title, pos, size, style, "dialog");
    // A char hook reaches the dialog before the focused child gets the key, so keys that a button
    // or the path field would take are seen here first.
    Bind(wxEVT_CHAR_HOOK, &TQRCEditorDlg::OnCharHook, this);
    m_IgnoreTimer.SetOwner(this, ID_IGNORE_TIMER);
    const wxBitmap skin = Skin(RES_IMG_TQRC_BACKGROUND);
    if (skin.IsOk())
    {
        m_SkinBitmap = new wxBitmap(skin);
        // The window takes its client size from the skin; without one it keeps the size given to
        // Create.
        SetClientSize(skin.GetWidth(), skin.GetHeight());
    }
    SetBackgroundColour(kBackgroundColour);
    m_EraseTimer.SetOwner(this, ID_ERASE_TIMER);
    m_MIDIIdleTimer.SetOwner(this, ID_MIDI_IDLE_TIMER);
    // Failure is assumed until the set-up returns, so an exception ends in the same message as a
    // returned error, and the dialog is still built without MIDI.
    int midi = -1;
    try
    {
        midi = InitializeMIDIPorts();
    }
    catch (...)
    {
        midi = -1;
    }
    // A machine without MIDI inputs also returns 0, so the message appears when inputs exist but
    // none opened, or when the set-up threw. The polling timer starts only on success.
    if (midi != 0)
        wxMessageBox(
            "Failed to initialize MIDI Ports. Editor application will be unable to receive MIDI events.",
            kCaption, wxOK | wxICON_ERROR, nullptr);
    else
        m_MIDIIdleTimer.StartOnce(kMIDIIdleIntervalMs);
    InitializeCommandName(m_Slots);
    InitializeDataStructures();
    CreateGUIControls();
    // A new document counts as unchanged, so Save stays disabled until SetDirtyStatus(true), for
    // instance through DoAssign.
    m_Dirty = false;
    if (m_SaveButton != nullptr)
        m_SaveButton->Disable();
    UpdateApplicationTitle();
}

TQRCEditorDlg::~TQRCEditorDlg()
{
    // The idle timer's handler uses the port manager, so the timers are stopped before anything
    // they touch goes away.
    m_MIDIIdleTimer.Stop();
    m_EraseTimer.Stop();
    m_IgnoreTimer.Stop();
    // Raised before the pipe is shut down, so code that comes back from the pipe because of the
    // shutdown can already see the flag.
    m_Closing.store(true, std::memory_order_release);
    if (m_Pipe != nullptr)
        m_Pipe->Uninitialize();
    if (m_PipeThread != nullptr)
    {
        // The pipe object has to outlive its thread: Uninitialize shuts it down first, the join
        // waits for the thread to end, and only then is the object deleted.
        zxZefraV9_7::zxThread::JoinThread(m_PipeThread, nullptr);
        zxZefraV9_7::zxThread::Close(m_PipeThread);
        m_PipeThread = nullptr;
    }
    delete m_Pipe;
    m_Pipe = nullptr;
    // Cleared but not deleted, as this destructor does not treat the port as its own.
    m_PipeFedPort = nullptr;
    ZUReleaseRef(m_PortManager);
    delete m_SkinBitmap;
    m_SkinBitmap = nullptr;
    // The loop variable is a reference, so setting it to null clears the array entry itself, and
    // OnMove passes over null entries.
    for (CActionButton*& button : m_CommandButtons)
    {
        delete button;
        button = nullptr;
    }
    // PopupMenu does not take ownership of a menu, so both are deleted here. The remaining child
    // controls are destroyed with the dialog by the toolkit.
    delete m_PortMenu;
    delete m_DeleteMenu;
}

int TQRCEditorDlg::InitializeMIDIPorts()
{
    // If this throws, m_PortManager stays null and the constructor catches the exception; the
    // selector, the menu, the idle timer and the port switch all test for null.
    m_PortManager = new ZCTQMIDIInPortManager(this, ZCTQMIDIInPortManager::eNotifyQueued, false, 0);
    const std::vector<ZCTQMIDIInPort*> ports = m_PortManager->InPorts();
    if (ports.empty())
        return 0;
    bool anyOpen = false;
    for (ZCTQMIDIInPort* port : ports)
    {
        // SetActive returns 0 on success. One open input is enough: with three inputs of which two
        // fail, two lines go to standard error and the result is still 0.
        if (port->SetActive(true) == 0)
            anyOpen = true;
        else
            fprintf(stderr, "TQRCEditor: the MIDI input \"%s\" cannot be opened\n", port->PortName().c_str());
    }
    return anyOpen ? 0 : -1;
}

// Puts the document state back to empty, with -1 as "no slot" since slots count from 0. It leaves
// m_Dirty alone, so the caller has to set that, as the constructor does after the controls exist.
void TQRCEditorDlg::InitializeDataStructures()
{
    m_CurrentSlot = -1;
    m_RightClickedSlot = -1;
    m_LastLearnedSlot = -1;
    m_CurrentMIDIEvent.Clear();
    m_CurrentKeyEvent.Clear();
    m_CommandList.RemoveAllCommands();
    m_MappingFile.SetPath(wxEmptyString);
    m_Selected = false;
}

// The normal picture decides the button's size, and the size argument counts only when that
// picture is missing. The button is a child of the dialog, which destroys it, so a caller may
// ignore the result, as the one for the Close button does.
TQRCCustomButton* TQRCEditorDlg::MakeButton(wxWindowID id, const wxPoint& at, const wxSize& size,
                                            const char* normal, const char* active)
{
    const wxBitmap normalImage = Skin(normal);
    const wxBitmap activeImage = Skin(active);
    TQRCCustomButton* button =
        new TQRCCustomButton(this, id, wxEmptyString, at, SizeOf(normalImage, size), wxBORDER_NONE, true);
    button->SetImages(normalImage, activeImage, wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap);
    return button;
}

void TQRCEditorDlg::CreateGUIControls()
{
    // Centring works with the final size because the constructor has already fitted the window to
    // the skin.
    Centre(wxBOTH);
    {
        // The inner scope silences the log just for a missing icon.
        wxLogNull quiet;
        const wxIcon icon = wxXmlResource::Get()->LoadIcon(APP_ICON);
        if (icon.IsOk())
            SetIcon(icon);
    }
    // At the 96-dpi scale of 0.75, 11 pixels become an 8-point font.
    m_LabelFont = wxFont(TQRCPointSizeForPixels(11), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                         wxFONTWEIGHT_BOLD, false, "Arial");

    TQRCCustomButton* logo =
        MakeButton(wxID_ANY, wxPoint(14, 10), wxSize(254, 15), RES_IMG_TQRC_LOGO, RES_IMG_TQRC_LOGO);
    // Both states use the same picture, so toggling does not change the logo's look.
    logo->SetToggleStyle(true);

    m_TitleLabel = new TQRCCustomButton(this, wxID_ANY, wxEmptyString, wxPoint(268, 12), wxSize(254, 15),
                                        wxBORDER_NONE, true);
    m_TitleLabel->SetFont(m_LabelFont);
    m_TitleLabel->SetTextColor(wxColour(215, 215, 215));
    m_TitleLabel->SetBackgroundColour(kBackgroundColour);
    // The toggle colour equals the background colour, so this label looks the same in either
    // state.
    m_TitleLabel->SetToggleColor(kBackgroundColour);
    m_TitleLabel->SetToggleStyle(true);

    TQRCCustomButton* minimise =
        MakeButton(ID_MINIMIZE, wxPoint(705, 10), wxSize(17, 16), RES_IMG_MINIMIZE, RES_IMG_MINIMIZE_PRESSED);
    // Placed 3 pixels to the right of the minimise button's real width: with a 17-pixel picture
    // that is 705 + 17 + 3 = 725.
    MakeButton(ID_CLOSE, wxPoint(minimise->GetPosition().x + minimise->GetSize().x + 3, 10), wxSize(17, 16),
               RES_IMG_CLOSE, RES_IMG_CLOSE_PRESSED);

    // The selector is as wide as its widest label, between its picture's width and 160.
    wxBitmap selector = Skin(RES_IMG_MIDIPORT_BACKGROUND);
    // The "all ports" label takes part in the comparison, so there is a sensible width even
    // without a manager or ports.
    int widest = GetTextExtent(GetFormattedLabel(kAllPorts)).GetWidth();
    if (m_PortManager != nullptr)
        for (ZCTQMIDIInPort* port : m_PortManager->InPorts())
            widest = std::max(
                widest,
                GetTextExtent(GetFormattedLabel(wxString::FromUTF8(port->PortName().c_str()))).GetWidth());
    // With a picture 125 pixels wide, a widest label of 140 stretches it to 140, one of 200
    // stretches it to 160, and one of 100 leaves it as it is. The height does not change.
    if (selector.IsOk() && selector.GetWidth() < widest)
        selector = wxBitmap(
            selector.ConvertToImage().Scale(std::min(widest, kPortSelectorMaxWidth), selector.GetHeight()));
    m_PortSelector =
        new TQRCCustomButton(this, ID_PORT_SELECTOR, GetFormattedLabel(kAllPorts), wxPoint(88, 42),
                             SizeOf(selector, wxSize(125, 18)), wxBORDER_NONE, true);
    m_PortSelector->SetImages(selector, selector, wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap);
    m_PortSelector->SetFont(m_LabelFont);
    m_PortSelector->SetTextColor(MIDIPORT_TEXTFG_COLOR);
    m_PortSelector->SetGlyph(Skin(RES_IMG_MIDIPORT_ARROW), Skin(RES_IMG_MIDIPORT_ARROW_PRESSED));
    m_PortSelector->SetGlyphAlignment(TQRCCustomButton::eGlyphRightEdge);
    m_PortSelector->SetGlyphClicksOnly(true);

    m_EventDisplay = MakeButton(wxID_ANY, wxPoint(335, 42), wxSize(153, 18), RES_IMD_MIDI_DISPLAY_BG,
                                RES_IMD_MIDI_DISPLAY_BG);
    m_EventDisplay->SetFont(m_LabelFont);
    m_EventDisplay->SetToggleStyle(true);

    // Off is the normal picture and on the active one; a change of state arrives at
    // OnEnable14BitMIDIButtonClick through the event table.
    m_Enable14Bit = MakeButton(ID_ENABLE_14BIT, wxPoint(515, 44), wxSize(13, 14), RES_IMG_ENABLE_14BIT_OFF,
                               RES_IMG_ENABLE_14BIT_ON);
    m_Enable14Bit->SetToggleStyle(true);

    // The label backgrounds are loaded once here and used for all slots in the loop, while the
    // button pictures differ by slot.
    const wxBitmap centre = Skin(RES_IMG_ALL_EVENT_BG_CENTER);
    const wxBitmap allLeft = Skin(RES_IMG_ALL_EVENT_BG_LEFT), allRight = Skin(RES_IMG_ALL_EVENT_BG_RIGHT);
    const wxBitmap editLeft = Skin(RES_IMG_EDIT_EVENT_BG_LEFT), editRight = Skin(RES_IMG_EDIT_EVENT_BG_RIGHT);
    const wxBitmap roundLeft = Skin(RES_IMG_ROUND_EVENT_BG_LEFT),
                   roundRight = Skin(RES_IMG_ROUND_EVENT_BG_RIGHT);
    const wxBitmap focusLeft = Skin(RES_IMG_ALL_EVENT_BG_LEFT_FOCUS);
    const wxBitmap focusRight = Skin(RES_IMG_ALL_EVENT_BG_RIGHT_FOCUS);
    for (int slot = 0; slot < kCommandSlotCount; ++slot)
    {
        const ZSCommandSlotDescription& d = kCommandSlots[slot];
        const wxBitmap normal = Skin(d.image);
        // The focused picture's name is the slot's image name with "Focus" added. The temporary
        // string lives until the whole expression ends, so the pointer is valid during the load.
        const wxBitmap active = Skin((std::string(d.image) + "Focus").c_str());
        const bool round = d.kind == eCommandKindContinuous;
        const bool edit = slot == 2;
        // A continuous command takes the round ends even in slot 2, since that test comes first;
        // slot 2 otherwise takes the edit ends, and the rest take the common ones.
        const wxBitmap& left = round ? roundLeft : edit ? editLeft : allLeft;
        const wxBitmap& right = round ? roundRight : edit ? editRight : allRight;
        // The array index is the slot number, which CommandButton relies on. Round buttons keep
        // their ends when focused; the others, the edit slot included, change to the focus ends.
        m_CommandButtons[slot] =
            new CActionButton(this, d.buttonId, normal, active, wxEmptyString, centre, left, right, centre,
                              round ? roundLeft : focusLeft, round ? roundRight : focusRight,
                              wxPoint(d.x, d.y), SizeOf(normal, wxSize(84, 29)));
    }

    m_PathField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(193, 543), wxSize(150, 10),
                                 wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, "text");
    m_PathField->SetBackgroundColour(wxColour(215, 215, 215));
    m_PathField->SetForegroundColour(wxColour(51, 51, 51));
    m_PathField->SetFont(m_LabelFont);
    // The toolkit may give the field more height than asked; it keeps its place, and its width
    // decides where the file buttons start.
    m_PathField->Move(193, 543);
    // With the field at the requested 150 pixels, the first file button starts at 193 + 150 + 10 =
    // 353.
    const int x0 = 193 + m_PathField->GetSize().x + 10;
    const struct
    {
        wxWindowID id;
        const char* normal;
        const char* active;
    } files[] = {{ID_NEW, RES_IMG_NEW, RES_IMG_NEW_FOCUS},
                 {ID_OPEN, RES_IMG_OPEN, RES_IMG_OPEN_FOCUS},
                 {ID_SAVE, RES_IMG_SAVE, RES_IMG_SAVE_FOCUS},
                 {ID_SAVE_AS, RES_IMG_SAVE_AS, RES_IMG_SAVE_AS_FOCUS},
                 {ID_EXIT, RES_IMG_EXIT, RES_IMG_EXIT_FOCUS}};
    int x = x0;
    // The step is 73 + 4 = 77 whatever the pictures' real width, so a start of 353 puts the five
    // buttons at 353, 430, 507, 584 and 661.
    for (const auto& f : files)
    {
        TQRCCustomButton* button = MakeButton(f.id, wxPoint(x, 539), wxSize(73, 18), f.normal, f.active);
        // Save is the one file button whose pointer is kept, because SetDirtyStatus enables and
        // disables it.
        if (f.id == ID_SAVE)
            m_SaveButton = button;
        x += 73 + kFileButtonGap;
    }

    CreatePortMenu();
    m_DeleteMenu = new wxMenu;
    m_DeleteMenu->Append(ID_DELETE_ASSIGNMENT, "&Delete Assignment");
}

// Keeps the item's id and its place in m_PortMenuNames in step: entry n has id ID_FIRST_PORT_ITEM
// + n. OnMidiPortMnuClick turns an id back into a name on that basis, so the count and the list
// must grow together.
void TQRCEditorDlg::AppendPortMenuItem(const std::string& name)
{
    const int id = ID_FIRST_PORT_ITEM + m_PortMenuCount;
    m_PortMenu->Append(id, MenuLabelOf(name));
    // The number of ports is known only at run time, so these ids cannot stand in the static event
    // table.
    Bind(wxEVT_COMMAND_MENU_SELECTED, &TQRCEditorDlg::OnMidiPortMnuClick, this, id);
    // The plain name is stored, not the escaped label, because SetMidiPortName compares it with
    // the ports' own names.
    m_PortMenuNames.push_back(name);
    ++m_PortMenuCount;
}

void TQRCEditorDlg::CreatePortMenu()
{
    m_PortMenu = new wxMenu;
    // Goes first, so item 0 means all ports and the ports follow from item 1 in the manager's
    // order.
    AppendPortMenuItem(kAllPorts);
    if (m_PortManager != nullptr)
        for (ZCTQMIDIInPort* port : m_PortManager->InPorts())
            AppendPortMenuItem(port->PortName());
}

CActionButton* TQRCEditorDlg::CommandButton(int slot) const
{
    // An index outside the table, including the -1 for "no slot", gives null.
    return slot >= 0 && slot < kCommandSlotCount ? m_CommandButtons[slot] : nullptr;
}

wxString TQRCEditorDlg::GetFormattedLabel(const wxString& text)
{
    return "  " + text;
}

void TQRCEditorDlg::OnMIDIIdleTimer(wxTimerEvent&)
{
    if (m_PortManager != nullptr)
        m_PortManager->DoIdle(0);
    // Rearming after the work means passes cannot pile up when one takes long: the interval runs
    // from the end of a pass. Without this line the polling would stop after one tick.
    m_MIDIIdleTimer.StartOnce(kMIDIIdleIntervalMs);
}

void TQRCEditorDlg::OnMidiPortClicked(wxCommandEvent&)
{
    // The mouse position is in screen coordinates, while PopupMenu expects the dialog's own.
    PopupMenu(m_PortMenu, ScreenToClient(wxGetMousePosition()));
}

void TQRCEditorDlg::OnMidiPortMnuClick(wxCommandEvent& event)
{
    const int item = event.GetId() - ID_FIRST_PORT_ITEM;
    if (item >= 0 && item < static_cast<int>(m_PortMenuNames.size()))
        SetMidiPortName(wxString::FromUTF8(m_PortMenuNames[static_cast<size_t>(item)].c_str()));
}

// Shows the chosen name, cut to fit, and then makes the matching inputs active and the others
// inactive. The label is updated even without a port manager.
void TQRCEditorDlg::SetMidiPortName(const wxString& name)
{
    // Gives the same two leading blanks as GetFormattedLabel, so choosing the name already shown
    // in full returns before any port is touched.
    const wxString label = wxString::Format("%s %s", " ", name);
    if (m_PortSelector->GetLabel() == label)
        return;
    wxString shown = label;
    const int room = m_PortSelector->GetSize().x - m_PortLabelMargin;
    int width = GetTextExtent(shown).GetWidth();
    // Drops one more character from the end on each pass and adds three dots: "  Keyboard" becomes
    // "  Keyboar...", then "  Keyboa...". The last pass leaves just the dots, so the loop ends
    // even when the room is zero or negative.
    for (size_t cut = 1; width > room && cut <= label.length(); ++cut)
    {
        shown = label.Left(label.length() - cut) + "...";
        width = m_PortSelector->GetTextExtent(shown).GetWidth();
    }
    m_PortSelector->SetLabel(shown);
    if (m_PortManager == nullptr)
        return;
    // Names were turned into wxString from UTF-8, so the same conversion back gives the bytes that
    // PortName returned and the comparison holds for accented names.
    const std::string chosen = name.ToStdString(wxConvUTF8);
    const bool all = chosen == kAllPorts;
    // Inputs are matched by name, so two with the same name are switched on together.
    for (ZCTQMIDIInPort* port : m_PortManager->InPorts())
        port->SetActive(all || port->PortName() == chosen);
    ClearCurrentEvent();
}

void TQRCEditorDlg::OnEraseBackground(wxEraseEvent& event)
{
    if (m_SkinBitmap == nullptr || !m_SkinBitmap->IsOk())
        return;
    if (wxDC* dc = event.GetDC())
        dc->DrawBitmap(*m_SkinBitmap, 0, 0, false);
}

void TQRCEditorDlg::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create the paint DC even when there is no skin to draw; on some
    // platforms the area otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    // With a painted background the toolkit sends no erase event: the skin is drawn here.
    if (m_SkinBitmap != nullptr && m_SkinBitmap->IsOk())
        dc.DrawBitmap(*m_SkinBitmap, 0, 0, false);
}

void TQRCEditorDlg::OnLeftDown(wxMouseEvent&)
{
    // The capture keeps motion events coming when the pointer leaves the window during a fast
    // drag. Capturing twice is a toolkit error, hence the test.
    if (!HasCapture())
        CaptureMouse();
    // The grab point inside the window stays fixed: with the mouse at (500, 300) and the window at
    // (400, 200) the offset is (100, 100), and moving the mouse to (520, 310) puts the window at
    // (420, 210).
    m_DragOffset = wxGetMousePosition() - GetPosition();
}

void TQRCEditorDlg::OnMouseMove(wxMouseEvent& event)
{
    // Requires the capture taken in OnLeftDown, so a drag that began on a child control does not
    // move the window.
    if (HasCapture() && event.Dragging() && event.LeftIsDown())
        Move(wxGetMousePosition() - m_DragOffset);
}

void TQRCEditorDlg::OnLeftUp(wxMouseEvent&)
{
    // Releasing a capture that is not held is a toolkit error; the button may have been pressed
    // elsewhere and let go here.
    if (HasCapture())
        ReleaseMouse();
}

void TQRCEditorDlg::OnMinimizeButtonClick(wxCommandEvent&)
{
    Iconize(true);
}

void TQRCEditorDlg::OnMove(wxMoveEvent& event)
{
    // Move events can arrive while the constructor is still at work, before the buttons exist; the
    // array starts out all null, so such entries are passed over.
    for (CActionButton* button : m_CommandButtons)
        if (button != nullptr)
            button->AdjustTextPosition();
    event.Skip();
}

int TQRCEditorDlg::ShowAboutDlg()
{
    // The dialog is modal and lives on the stack: it is gone once ShowModal has returned the
    // result.
    ZCAboutTQRC about(this, 1, wxEmptyString);
    return about.ShowModal();
}

// Collects events as text and appends them to a file in batches. Without flush, 99 calls just add
// a line and the hundredth writes all 100; with flush, the current line and whatever waits are
// written at once.
void TQRCEditorDlg::DumpMIDIData(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, bool flush)
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const unsigned char* b = event.m_message;
    // The bytes 90 3C 64 00 received at second 7 give the line "7, 903C6400, 144,60,100,0".
    m_MIDIDumpText += wxString::Format("%i, %02X%02X%02X%02X, %d,%d,%d,%d\n", local.tm_sec, b[0], b[1], b[2],
                                       b[3], b[0], b[1], b[2], b[3]);
    if (!flush && ++m_MIDIDumpLines < 100)
        return;
    const wxString path =
        wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop) + "/MIDIData_TQEditor.csv";
    if (FILE* file = fopen(path.fn_str(), "a"))
    {
        // The buffer object has to stay alive until fwrite is done, since data() points into it.
        const wxScopedCharBuffer text = m_MIDIDumpText.utf8_str();
        fwrite(text.data(), 1, text.length(), file);
        fclose(file);
    }
    // The text and the count are reset together, even when the file could not be opened, so the
    // buffer cannot grow without bound.
    m_MIDIDumpText.clear();
    m_MIDIDumpLines = 0;
}

void TQRCEditorDlg::SetDirtyStatus(bool dirty)
{
    m_Dirty = dirty;
    if (m_SaveButton != nullptr)
        m_SaveButton->Enable(dirty);
    UpdateApplicationTitle();
}

// Records the value and marks the document as changed, which enables Save and refreshes the title.
void TQRCEditorDlg::DoAssign(int value)
{
    m_AssignedValue = value;
    SetDirtyStatus(true);
}

void TQRCEditorDlg::OnCustomBitmapButtonLeftDLick(wxCommandEvent& event)
{
    // The difference is the slot number as long as the button ids run in slot order from
    // kFirstCommandButtonId: that first id gives slot 0, the next one slot 1.
    AssignCurrentEvent(event.GetId() - kFirstCommandButtonId);
}
