// CStandardGUI_X: construction, life cycle, the control list with its order and tab ring, and the
// GUI tree's reader and writer.
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/system/desktop/ZUCursors.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/controls/CDummyControl.h"
#include "framework/gui/controls/ZUControlFactories.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/diagnostics/ZUDiagnosticsFolders.h"
#include "framework/gui/host/ZUAlgorithmGUIHooks.h"
#include "framework/gui/host/ZUGUITreeNames.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "framework/model/textures/ZUTextureTrace.h"
#include "framework/model/undo/ZCUndoCommandPreset.h"
#include "framework/model/undo/ZUUndoCommandNames.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <CoreFoundation/CFRunLoop.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Builds a plug-in's GUI from an XML resource, draws it on idle and writes it back as XML.
// InitDefaultGUI reads the tree, then resolves tab links and control order, which need the names
// and ids just read. FinishCreate completes the objects and starts listening to the algorithm;
// ActivateWindow and DeactivateWindow bracket the use of a view, and Dispose takes the parts down.
// m_Controls owns the controls, while the selection lists, the active control and the neighbour
// links only point into it, so they have to be kept in step when it changes.
const char* const CStandardGUI_X::kGUIResType = "GUIXML";
const char* const CStandardGUI_X::kGUITreeVersion = "4";

namespace
{

// The cursors' resource ids, in the order the GUI keeps them.
const short kCursorIDs[4] = {1228, 1229, 1230, 1231};

// The list is emptied after the deletes, so a second call on it does nothing. The destructor
// relies on this when Dispose has already run.
template <typename T> void DeleteAll(std::vector<T*>& items)
{
    for (T* item : items)
        delete item;
    items.clear();
}

} // namespace

// Nothing is loaded here. The resource ids start at -1, which WriteToXML_PictList takes as no
// picture to write.
CStandardGUI_X::CStandardGUI_X(ZTResContainerType& container,
                               zxOGL::Draw::ZCNonSharedTexturesMaster* textures)
    : ZCAlgorithmListener(), CSelectableHome(), CDrawable(container), m_Textures(textures),
      m_GUIResKey(ZCFixedString<31>(kGUIResType), kGUIResID),
      m_ControlOrderFlags(0), m_Cursors{nullptr, nullptr, nullptr, nullptr}, m_ExecCallBack(nullptr),
      m_Algorithm(nullptr), m_Initialised(false), m_Listening(false), m_GUIFlags(0), m_ImagesOff(false),
      m_ActiveControl(nullptr), m_AboutResID(-1), m_IconResID(-1), m_CurrentImageSet(nullptr),
      m_CurrentBasePictVec(0), m_View(nullptr), m_Skins(container), m_RefreshPending(false),
      m_ActiveToolbarButton(nullptr), m_UndoManager(nullptr)
{
}

// The algorithm is left first, so this object is no longer registered with its broadcaster while
// the controls are being deleted.
CStandardGUI_X::~CStandardGUI_X()
{
    LeaveAlgorithm();
    // What Dispose frees, when it did not run.
    DeleteAll(m_Controls);
    DeleteAll(m_TemplateControls);
    DeleteAll(m_ToolbarButtons);
    DeleteImageSets();
    for (Utils::ZCCursorClass*& cursor : m_Cursors)
    {
        Utils::DisposeCursor(cursor);
        cursor = nullptr;
    }
    if (m_UndoManager)
        zxUndo::API::DisposeUndoManager(m_UndoManager);
}

void CStandardGUI_X::LeaveAlgorithm()
{
    if (!m_Algorithm)
        return;
    // Removal is repeated until the broadcaster reports nothing more to remove, so a listener
    // registered more than once leaves no entry behind.
    while (m_Algorithm->Broadcaster().RemoveListener(this))
    {
    }
    m_Listening = false;
    m_Algorithm->ForgetGUI(this);
}

int CStandardGUI_X::InitDefaultGUIWithoutImages(cALGORITHM* algorithm)
{
    // Set before the common path runs, so the choice already holds while the tree is read and the
    // skins are set up.
    m_ImagesOff = true;
    return InitDefaultGUI(algorithm);
}

int CStandardGUI_X::InitDefaultGUI(cALGORITHM* algorithm)
{
    m_Algorithm = algorithm;
    if (algorithm)
    {
        // The component info has to be in place before the resource is loaded, because the filter
        // picks the parts of the tree by it.
        m_ComponentInfo = algorithm->GetCD();
        m_ExecCallBack = algorithm->GetExecCallBack();
    }
    Utils::InitCursor();
    CXMLElement tree;
    // A failed load is replaced by an empty tree. ReadFromXML finds no version in it and returns,
    // so the GUI comes up without controls instead of stopping here.
    if (GetAndFilterXMLResourceByComponentInfo(ResourceContainer(), m_GUIResKey.GetType(),
                                               m_GUIResKey.GetID(), m_ComponentInfo, tree) != 0)
        tree = CXMLElement();
    ReadFromXML(&tree);
    if (!m_TabHoriz.empty())
        PrepareTabOrder();
    PrepareControlOrder();
    PrepareControlsBatches();
    PrepareBatchesViews();
    const int result = InitDefaultGUISelf(tree);
    // ---- bar: the algorithm's default skin ----
    if (algorithm && !algorithm->GetDefaultSkin().empty())
    {
        m_Skins.m_RequestedSkinName = algorithm->GetDefaultSkin();
        SetSkin();
    }
    // ---- end bar ----
    m_Initialised = result == 0;
    if (algorithm)
        GUIHooks::InitDefaultGUISelf(*algorithm, this);
    AutomaticTestingDump();
    return result;
}

int CStandardGUI_X::InitDefaultGUISelf(CXMLElement&)
{
    return m_Skins.InitSkins(m_GUIResKey, m_ComponentInfo, GetDrawableRect());
}

// May run more than once: cursors are created only for empty slots, and m_Listening keeps the GUI
// from being added to the broadcaster a second time.
int CStandardGUI_X::FinishCreate()
{
    if (ImagesInUse())
    {
        if (m_CurrentImageSet)
            for (ZCZXImagesVector* vector : *m_CurrentImageSet)
                for (CZXImageDisplayer* image : *vector)
                    if (image)
                        image->FinishCreate();
        for (cControl_X* control : m_Controls)
            control->FinishCreate();
    }
    // The selectable list is rebuilt from the final control list, after PrepareControlOrder has
    // placed or deleted the controls that were read.
    BuildSelectableList();
    for (int i = 0; i < 4; ++i)
        if (!m_Cursors[i])
            m_Cursors[i] = Utils::NewCursor(ResourceContainer(), kCursorIDs[i], ZCPoint2D<int>(0, 0));
    if (m_Algorithm)
    {
        if (!m_Listening)
            m_Algorithm->Broadcaster().AddListener(this);
        m_Listening = true;
        GUIHooks::UpdateLinksFromParamsSelf(*m_Algorithm, true, this);
        GUIHooks::DefaultGUIFinishCreateSelf(*m_Algorithm, this);
        // ---- bar: the title of the active setup and the default skin asked for ----
        SetupTitleChanged(static_cast<EPluginSetup>(m_Algorithm->GetActiveSetup()));
        UpdateSkin(m_Algorithm->GetDefaultSkin().c_str());
        // ---- end bar ----
    }
    return 0;
}

// The undo manager is made at the first activation and kept for later ones; CreateUndoManager
// returns at once when it exists.
void CStandardGUI_X::ActivateWindow(void* view)
{
    m_View = view;
    CreateUndoManager();
    CDrawable::SetRefresh();
}

void CStandardGUI_X::CreateUndoManager()
{
    if (m_UndoManager || zxUndo::API::CreateDefaultUndoManager(m_UndoManager) != 0)
        return;
    if (m_Algorithm)
        zxUndo::API::SetUndoLevel(m_UndoManager, m_Algorithm->GetUndoLevel());
    // The event has to exist before RecordUndo is called, since that method drops its command
    // while the manager holds no events. The first command stores the settings the user can step
    // back to.
    zxUndo::API::AddUndoEvent(m_UndoManager,
                              ZCFixedString<63>(zxUndo::kUndoCommandName_InitialSettings.c_str()));
    RecordUndo(zxUndo::eInsertPush, 0);
}

// Without a manager, an algorithm or an event the call does nothing, so callers need not check.
// The new command is handed to the manager and is not deleted here.
void CStandardGUI_X::RecordUndo(zxUndo::EInsertToStackType mode, uint32_t undoType)
{
    if (!m_UndoManager || !m_Algorithm || zxUndo::API::GetNumEvents(m_UndoManager) == 0)
        return;
    zxUndo::API::InsertCommand(
        m_UndoManager, new zxUndo::ZCUndoCommandPreset(CPublicAlg(m_Algorithm), undoType, nullptr), mode);
}

void CStandardGUI_X::DeactivateWindow()
{
    // An open text box goes first: it belongs to the view being forgotten.
    if (m_TextBoxOpen && PVM::GetSpecificManager())
        PVM::QuitTextBox();
    m_View = nullptr;
    // The flag drops together with the call, so a second deactivation, such as the one at the
    // start of Dispose, does not show the cursor twice.
    if (m_CursorHidden)
    {
        Utils::ShowCursor();
        m_CursorHidden = false;
    }
    Utils::ResetCursor();
    GoHome(false);
}

// The order matters: the view is let go first, then the pointers that merely refer to controls are
// cleared, and only then are the controls themselves deleted.
void CStandardGUI_X::Dispose()
{
    DeactivateWindow();
    RemoveSubViewControls(ZTSubViewPath());
    // These lists and pointers do not own the controls. Clearing them before the deletes keeps
    // them from pointing at freed objects.
    m_SelectedControls.clear();
    m_ActiveControl = nullptr;
    m_ActiveToolbarButton = nullptr;
    SelectableList().clear();
    DeleteAll(m_Controls);
    DeleteImageSets();
    DeleteAll(m_ToolbarButtons);
    for (Utils::ZCCursorClass*& cursor : m_Cursors)
    {
        Utils::DisposeCursor(cursor);
        cursor = nullptr;
    }
    m_Initialised = false;
    if (m_UndoManager)
        zxUndo::API::DisposeUndoManager(m_UndoManager);
    RemoveSubViews();
    RemoveControlsBatches();
    // The template controls go after the sub-views that were made from them.
    DeleteAll(m_TemplateControls);
    ReleaseTextures();
    LeaveAlgorithm();
}

void CStandardGUI_X::ReleaseTextures()
{
    if (!m_Textures)
        return;
    if (zxOGL::Draw::kTraceTexturesLevel != 0)
        std::printf("ReleasedTextures for %s\n", m_ComponentInfo.m_ShortName.c_str());
    m_Textures->ReleaseTextures();
}

// Each map entry owns a set, and the set owns its picture vectors, so the vectors go first and the
// set after them. The current set is one of the entries, which is why its pointer and index are
// reset as well.
void CStandardGUI_X::DeleteImageSets()
{
    for (auto& entry : m_ImageSets)
    {
        DeleteAll(*entry.second);
        delete entry.second;
    }
    m_ImageSets.clear();
    m_CurrentImageSet = nullptr;
    m_CurrentBasePictVec = 0;
}

cControl_X* CStandardGUI_X::CreateSpecificControls(const ZCFixedStringBase& className)
{
    return m_Algorithm ? m_Algorithm->CreateSpecificControls(this, className) : nullptr;
}

cControl_X* CStandardGUI_X::CreateToolbarButton(const ZCFixedStringBase& type)
{
    return CreateDefaultToolbarButtons(type, this);
}

// The algorithm is asked first, so a plug-in can replace a toolkit class of the same name, even
// Dummy. The caller owns the result, which may be null.
cControl_X* CStandardGUI_X::MakeControl(const ZCFixedStringBase& className)
{
    if (cControl_X* control = CreateSpecificControls(className))
        return control;
    // The toolkit's own classes.
    if (className == "Dummy")
        return new CDummyControl(this);
    return CreateDefaultControls(className, this);
}

// The GUI tree -----------------------------------------------------------------------------------

void CStandardGUI_X::ReadFromXML(const CXMLElement* root)
{
    if (!root)
        return;
    // The whole tree is ignored unless its version attribute equals kGUITreeVersion, the same
    // value the writers put there. Raising the constant therefore needs the GUI resources raised
    // with it.
    ZCFixedString<15> version;
    if (!root->GetAttrib("version", version) || version != kGUITreeVersion)
        return;
    // Only remembered during the walk, so the plug-in's part is read after the lists wherever it
    // stands in the tree. When there are several, the last one is used.
    const CXMLElement* pluginSpecific = nullptr;
    for (const CXMLElement* child : root->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Pict_List")
            ReadXML_PictList(child);
        else if (name == "ViewRect_List")
            ReadXML_ViewRectList(child);
        else if (name == "SubViewRect_List")
            ReadXML_SubViewRect_List(child);
        else if (name == "ControlOrder_List")
            ReadXML_ControlOrderList(child);
        else if (name == "TabOrder_List")
            ReadXML_TabOrderList(child);
        else if (name == "Control_List")
            ReadXML_Controls_List(child, m_Controls);
        else if (name == "Control_Template_List")
            ReadXML_Controls_List(child, m_TemplateControls);
        else if (name == "Control_Template_Batch_List")
            ReadXML_Control_Template_Batch_List(child);
        else if (name == "PluginSpecificData")
            pluginSpecific = child;
        else if (name == "Flag_List")
            ReadXML_Flag_List(child);
        else if (name == "ToolBarControl_List")
            ReadXML_ToolBarControlList(child);
        // "FileName", "Skins", "DirectAlgBitmap", "DirectParamBitmap" and anything else: not the GUI's.
    }
    if (pluginSpecific)
        ReadXML_PluginSpecific(pluginSpecific);
}

// Each Rect replaces the drawable rectangle, so the last one counts. Pictures read later in the
// same tree start from it.
void CStandardGUI_X::ReadXML_ViewRectList(const CXMLElement* element)
{
    for (const CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "Rect")
        {
            ZURect<short> rect;
            XML::ReadFromXML_ZURect(child, rect);
            SetDrawableRect(rect);
        }
}

void CStandardGUI_X::ReadXML_PictList(const CXMLElement* element)
{
    const std::string skin(m_Skins.m_CurrentSkinName.c_str());
    // A reference into the map: a skin name seen for the first time makes a null entry, filled
    // just below. A name seen before gives back its set, and the pictures read now are added to
    // those already there.
    ZTImageSet*& set = m_ImageSets[skin];
    const bool created = set == nullptr;
    if (created)
    {
        set = new ZTImageSet;
        set->push_back(new ZCZXImagesVector(ResourceContainer(), m_Textures));
    }
    m_CurrentImageSet = set;
    // The index may come from a set with more vectors than this one, so it falls back to the
    // first.
    if (m_CurrentBasePictVec >= set->size())
        m_CurrentBasePictVec = 0;
    auto readBase = [this](const CXMLElement* image, ZCZXImagesVector* into)
    {
        CZXImage* picture = new CZXImage(ResourceContainer(), m_Textures);
        // Given before the element is read, so a picture without a rectangle of its own covers the
        // whole drawable area.
        picture->UpdateBoundRect(GetDrawableRect());
        picture->ReadFromXML(image);
        into->push_back(picture);
    };
    // Counts the additional lists; slot 0 holds the pictures that stand directly in the list. In a
    // new set of size 1, the first additional list is appended as slot 1 and the next as slot 2.
    // In a reused set of size 2, the first goes into the existing slot 1, and the second finds 2
    // >= 2 and is appended.
    size_t additional = 0;
    for (const CXMLElement* child : element->GetSubElements())
    {
        ZCFixedString<31> type;
        if (child->GetName() == "Image" && child->GetAttrib("Type", type))
        {
            if (type == "About")
                child->GetAttrib("ResID", m_AboutResID);
            else if (type == "Icon")
                child->GetAttrib("ResID", m_IconResID);
            else if (type == "Base")
                readBase(child, (*set)[0]);
        }
        else if (child->GetName() == "AdditionalImageList")
        {
            ++additional;
            // A skin naming more lists than its fathers made gets new ones.
            if (created || additional >= set->size())
            {
                set->push_back(new ZCZXImagesVector(ResourceContainer(), m_Textures));
                additional = set->size() - 1;
            }
            ZCZXImagesVector* into = (*set)[additional];
            for (const CXMLElement* image : child->GetSubElements())
                if (image->GetName() == "Image" && image->GetAttrib("Type", type) && type == "Base")
                    readBase(image, into);
        }
    }
}

// The entries of all ControlOrder elements are joined into one list, in document order. One
// Control element can stand for several names and then adds an entry for each of them.
void CStandardGUI_X::ReadXML_ControlOrderList(const CXMLElement* element)
{
    for (const CXMLElement* order : element->GetSubElements())
    {
        if (order->GetName() != "ControlOrder")
            continue;
        for (const CXMLElement* child : order->GetSubElements())
        {
            if (child->GetName() == "Control")
            {
                for (const GUITree::ZSExpandedName& entry : GUITree::ReadXML_IdenticalControlAttr(child))
                    m_ControlOrder.push_back(entry.m_Name);
            }
            else if (child->GetName() == "Dummy")
                m_ControlOrder.push_back(ZCFixedString<63>("Dummy"));
            else if (child->GetName() == "Flags")
            {
                for (const CXMLElement* flag : child->GetSubElements())
                    SetControlOrderFlag(flag->GetName().c_str(), !GUITree::IsFlagValueOff(flag));
            }
        }
    }
}

void CStandardGUI_X::SetControlOrderFlag(const char* name, bool on)
{
    if (!name || std::string(name) != "IgnoreControlOrder")
        return;
    // The bit is widened to 64 bits before it is inverted, so clearing it leaves the upper half of
    // the flags alone.
    if (on)
        m_ControlOrderFlags |= eIgnoreControlOrder;
    else
        m_ControlOrderFlags &= ~uint64_t(eIgnoreControlOrder);
}

// Only names are stored here. The controls may stand later in the tree, so ids and links are
// worked out by PrepareTabOrder once reading is done.
void CStandardGUI_X::ReadXML_TabOrderList(const CXMLElement* element)
{
    for (const CXMLElement* list : element->GetSubElements())
    {
        std::vector<RectType>* into = nullptr;
        if (list->GetName() == "TabHORIZ")
            into = &m_TabHoriz;
        else if (list->GetName() == "TabVERT")
            into = &m_TabVert;
        if (!into)
            continue;
        for (const CXMLElement* control : list->GetSubElements())
            if (control->GetName() == "Control")
            {
                RectType entry;
                control->GetAttrib("Name", entry.m_Name);
                into->push_back(entry);
            }
    }
}

// Appends to the given list, so it serves normal, template and temporary controls alike. Elements
// without a Class child, without a type or with a type nobody makes are skipped without an error.
void CStandardGUI_X::ReadXML_Controls_List(const CXMLElement* element, ZTControls& into)
{
    for (CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() != "cCONTROLLER")
            continue;
        // One element can describe several controls. For each name it yields, the Name attribute
        // is overwritten and the same element is read again, so the tree is changed by the reading
        // and ends with the last name in it.
        for (const GUITree::ZSExpandedName& entry : GUITree::ReadXML_IdenticalControlAttr(child))
        {
            // The control reads its name from the element.
            if (entry.m_FromIndex)
                child->SetAttrib("Name", entry.m_Name.c_str());
            const CXMLElement* cls = nullptr;
            for (const CXMLElement* sub : child->GetSubElements())
                if (sub->GetName() == "Class")
                {
                    cls = sub;
                    break;
                }
            ZCFixedString<31> type;
            if (!cls || !cls->GetAttrib("Type", type))
                continue;
            cControl_X* control = MakeControl(type);
            if (!control)
                continue;
            // Ids follow the size of the list before the control is added, so the first control in
            // an empty list gets 1. Id 0 stays free, and PrepareTabOrder takes it as no control.
            // Skipped elements use up no id. Control and template lists are numbered separately,
            // so an id identifies a control only within its own list.
            control->SetConstructionID(into.size() + 1);
            ZCFixedString<31> kind;
            const bool notTemplate = !(cls->GetAttrib("Kind", kind) && kind == "Template");
            control->ReadFromXML(child, m_Algorithm, m_ExecCallBack, notTemplate);
            into.push_back(control);
        }
    }
}

// The presence of the element sets the flag; unlike the flags of the control order, a value inside
// it is not looked at. Bits are only added, so reading another tree does not clear them.
void CStandardGUI_X::ReadXML_Flag_List(const CXMLElement* element)
{
    static const struct
    {
        const char* name;
        uint32_t flag;
    } kFlags[] = {{"NoSelectRect", eNoSelectRect},
                  {"NoAlwaysDraw", eNoAlwaysDraw},
                  {"DropBaseImage", eDropBaseImage},
                  {"NoImages", eNoImages}};
    for (const CXMLElement* child : element->GetSubElements())
        for (const auto& known : kFlags)
            if (child->GetName() == known.name)
                m_GUIFlags |= known.flag;
}

void CStandardGUI_X::ReadXML_ToolBarControlList(const CXMLElement* element)
{
    for (const CXMLElement* child : element->GetSubElements())
    {
        ZCFixedString<31> type;
        if (child->GetName() != "ToolButton" || !child->GetAttrib("type", type) || type.empty())
            continue;
        cControl_X* button = CreateToolbarButton(type);
        if (!button)
            continue;
        button->ReadToolButtonXML(child, m_Algorithm);
        // Toolbar buttons are finished as they are read, because the GUI's own FinishCreate goes
        // through m_Controls and the pictures but not through this list.
        button->FinishCreate();
        m_ToolbarButtons.push_back(button);
    }
}

void CStandardGUI_X::WriteToXML_ToolbarList(CXMLElement* root) const
{
    if (m_ToolbarButtons.empty())
        return;
    CXMLElement* list = new CXMLElement("ToolBarControl_List");
    for (const cControl_X* button : m_ToolbarButtons)
        button->WriteToolButtonXML(list, m_Algorithm);
    // A button may decide to write nothing. An empty list is not attached to the root, so it has
    // to be deleted here.
    if (list->GetSubElements().empty())
    {
        delete list;
        return;
    }
    root->push_back(list);
}

// Tab order, flags, templates and sub-view rectangles are not among the parts written, so the
// output is not a full copy of the tree that was read.
void CStandardGUI_X::WriteToXML(CXMLElement* element) const
{
    if (!element)
        return;
    element->SetAttrib("version", kGUITreeVersion);
    // The rectangle comes before the pictures because the reader takes children in document order
    // and gives each picture the drawable rectangle known at that moment.
    WriteToXML_ViewRect_List(element);
    WriteToXML_PictList(element);
    WriteToXML_ToolbarList(element);
    WriteToXML_ControlOrderList(element);
    WriteToXML_ControlsList(element);
}

void CStandardGUI_X::WriteToXML_ViewRect_List(CXMLElement* root) const
{
    CXMLElement* list = new CXMLElement("ViewRect_List");
    list->push_back(XML::WriteToXML_ZURect(GetDrawableRect(), new CXMLElement("Rect")));
    root->push_back(list);
}

void CStandardGUI_X::WriteToXML_PictList(CXMLElement* root) const
{
    CXMLElement* list = new CXMLElement("Pict_List");
    auto writeId = [list](const char* type, short id)
    {
        if (id == -1)
            return;
        CXMLElement* image = new CXMLElement("Image");
        image->AddAttrib("Type", type);
        image->AddAttrib("ResID", static_cast<int>(id));
        list->push_back(image);
    };
    writeId("About", m_AboutResID);
    writeId("Icon", m_IconResID);
    auto writeVector = [this](const ZCZXImagesVector& vector, CXMLElement* into)
    {
        for (const CZXImageDisplayer* displayer : vector)
        {
            // Displayers of another class, and pictures with resource id 0, have no resource to
            // name in the tree and are passed over.
            const CZXImage* picture = dynamic_cast<const CZXImage*>(displayer);
            if (!picture || picture->GetResID() == 0)
                continue;
            CXMLElement* image = new CXMLElement("Image");
            image->AddAttrib("Type", "Base");
            picture->WriteToXML(image);
            // Written as "PositionRect", the element the picture reads, so that the rectangle survives
            // a read of the written tree.
            if (picture->GetBoundRect() != GetDrawableRect())
                image->push_back(
                    XML::WriteToXML_ZURect(picture->GetBoundRect(), new CXMLElement("PositionRect")));
            into->push_back(image);
        }
    };
    if (m_CurrentImageSet)
        for (size_t i = 0; i < m_CurrentImageSet->size(); ++i)
        {
            // Slot 0 goes straight into the list and the other slots into elements of their own,
            // the layout ReadXML_PictList expects.
            if (i == 0)
                writeVector(*(*m_CurrentImageSet)[0], list);
            else if (!(*m_CurrentImageSet)[i]->empty())
            {
                CXMLElement* additional = new CXMLElement("AdditionalImageList");
                writeVector(*(*m_CurrentImageSet)[i], additional);
                list->push_back(additional);
            }
        }
    if (list->GetSubElementCount() > 0)
        root->push_back(list);
    else
        delete list;
}

// Writes one entry for each control, repeated names included, so the count of mentions matches the
// count of controls. PrepareControlOrder then puts each back in its place.
void CStandardGUI_X::WriteToXML_ControlOrderList(CXMLElement* root) const
{
    if (m_Controls.empty())
        return;
    CXMLElement* list = new CXMLElement("ControlOrder_List");
    CXMLElement* order = new CXMLElement("ControlOrder");
    order->AddAttrib("SubComp", m_ComponentInfo.m_ComponentSubType.GetString().c_str());
    for (const cControl_X* control : m_Controls)
    {
        if (control->GetNamePtr() == "Dummy")
            order->push_back(new CXMLElement("Dummy"));
        else
        {
            CXMLElement* entry = new CXMLElement("Control");
            entry->AddAttrib("Name", control->GetNamePtr().c_str());
            order->push_back(entry);
        }
    }
    list->push_back(order);
    root->push_back(list);
}

void CStandardGUI_X::WriteToXML_ControlsList(CXMLElement* root) const
{
    CXMLElement* list = new CXMLElement("Control_List");
    for (const cControl_X* control : m_Controls)
    {
        // Dummies are left to the order list, from which they are made anew. For controls A,
        // Dummy, B the order has three entries and this list two elements; on reading, 3 is not
        // below 2, so the order is used and the dummy returns between A and B.
        if (control->GetNamePtr() == "Dummy")
            continue;
        CXMLElement* element = new CXMLElement("cCONTROLLER");
        control->WriteToXML(element, m_Algorithm);
        list->push_back(element);
    }
    if (list->GetSubElementCount() > 0)
        root->push_back(list);
    else
        delete list;
}

// Does nothing unless a diagnostics folder can be obtained. Otherwise it writes the raw preset
// resource, if there is one, and the GUI tree as the writers above see it after ordering.
void CStandardGUI_X::AutomaticTestingDump()
{
    FM::ZCStPath folder;
    if (!ObtainSpecificDiagnosticsFolder(m_ComponentInfo.m_PluginFilePath, "dump_xmls", folder))
        return;
    const ZCFourCC subType = m_Algorithm ? m_Algorithm->GetAlgSubType() : m_ComponentInfo.m_ComponentSubType;
    const std::string stem = std::string(subType.GetString().c_str()) + "_" +
                             m_ComponentInfo.m_ComponentAffiliation.GetString().c_str();
    ZTResourceType presets = nullptr;
    if (RM::GetAResource(ResourceContainer(), RM::ZTResTypeText("Presets"), 1000, presets) == 0 && presets)
    {
        void* bytes = nullptr;
        unsigned long size = 0;
        if (RM::GetResData(presets, bytes) == 0 && RM::GetResSize(presets, size) == 0 && bytes)
        {
            std::ofstream out(std::string(folder.c_str()) + "/" + stem + "_Presets.xml", std::ios::binary);
            out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        }
        // Released only after the file is written, since the bytes belong to the resource. It is
        // also reached when the data or size could not be had.
        RM::ReleaseResource(presets);
    }
    CXMLElement root("GUITree");
    root.AddAttrib("version", kGUITreeVersion);
    WriteToXML(&root);
    XML::CXMLTreeBuilder builder(root);
    builder.WriteToDataFork(FM::ZCStPath(folder, (stem + "_GUI.xml").c_str()));
}

// Loads the tree without the filter by component info that InitDefaultGUI applies, so the controls
// of all variants are read. The controls are added to the caller's list, and the caller has to
// delete them; on a failed load the list stays as it was and the error is returned.
int CStandardGUI_X::ReadUnfilteredControls(ZTControls& controls)
{
    CXMLElement* loaded = nullptr;
    ZTResourceType resource = nullptr;
    const ZTErr result = XML::GetXMLResource(ResourceContainer(), m_GUIResKey.GetType(), m_GUIResKey.GetID(),
                                             loaded, resource);
    // A copy: reading the controls writes expanded names into their elements.
    CXMLElement tree = loaded ? *loaded : CXMLElement();
    // The copy above has to be made before this release, as the loaded tree may not outlive its
    // resource.
    if (resource)
        RM::ReleaseResource(resource);
    for (const CXMLElement* child : tree.GetSubElements())
        if (child->GetName() == "Control_List")
            ReadXML_Controls_List(child, controls);
    return result;
}

// Works on a temporary set of controls, so the live GUI is not touched. When the resource fails to
// load, the element still receives a layout with an empty table, and the load error is returned.
int CStandardGUI_X::WriteDefaultPageTablesToXML(CXMLElement* element)
{
    if (!element)
        return -4003;
    ZTControls controls;
    const int result = ReadUnfilteredControls(controls);
    CXMLElement* layout = new CXMLElement("PTLayout");
    layout->AddAttrib("name", "PageTable 1");
    CXMLElement* table = new CXMLElement("PageTable");
    table->AddAttrib("pgsz", "1");
    table->AddAttrib("type", "PgTL");
    if (!controls.empty())
    {
        int number = 1;
        // Pages are numbered in the order they are added: Master Bypass takes 1, the first
        // automatable control 2, and controls that are passed over leave no gap.
        auto addPage = [&](const char* id)
        {
            CXMLElement* page = new CXMLElement("Page");
            page->AddAttrib("num", number++);
            page->push_back(new CXMLElement("ID", id));
            table->push_back(page);
        };
        addPage("Master Bypass");
        for (const cControl_X* control : controls)
            if (control->GetNamePtr() != "Dummy" && control->GetControlFlag(eAutomatable))
                addPage(control->GetNamePtr().c_str());
    }
    layout->push_back(table);
    element->push_back(layout);
    DeleteAll(controls);
    return result;
}

int CStandardGUI_X::WriteDefaultPageTablesDiscCtrlsToXML(CXMLElement* element)
{
    if (!element)
        return -4003;
    CXMLElement* list = new CXMLElement("DiscCtrls");
    // Attached before the controls are read, so the element is there, though empty, even when the
    // load fails.
    element->push_back(list);
    ZTControls controls;
    const int result = ReadUnfilteredControls(controls);
    // As the page table: "Master Bypass" first, then each qualifying control by its own name.
    if (!controls.empty())
        list->push_back(new CXMLElement("CtrlID", "Master Bypass"));
    for (cControl_X* control : controls)
    {
        if (control->GetNamePtr() == "Dummy" || !control->GetControlFlag(eAutomatable))
            continue;
        // The record starts at zero with only its version set, and the control fills in the rest.
        // A control is listed when the call succeeds and gives a number of states other than 0.
        ControllerAutomationInfoVer9 info = {};
        info.fVersion = 9;
        if (control->GetControlAutomationInfo(&info) == 0 && info.fNumberOfStates != 0)
            list->push_back(new CXMLElement("CtrlID", control->GetNamePtr().c_str()));
    }
    DeleteAll(controls);
    return result;
}

// Drawing and idle ---------------------------------------------------------------------------

namespace
{

// A rectangle without width or height, or with its edges swapped, counts as empty. The selection
// code uses this to mean that there is no rectangle.
bool IsEmptyRect(const ZURect<short>& r)
{
    return !(r.left < r.right && r.top < r.bottom);
}

} // namespace

void CStandardGUI_X::DoIdle()
{
    // The plug-in's timers live on this thread's run loop: fire those that are due.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
    // A changed undo state shows in the undo and redo buttons.
    if (m_UndoManager && zxUndo::API::IsDirty(m_UndoManager))
    {
        RefreshToolButtons();
        zxUndo::API::SetClean(m_UndoManager);
    }
    // The selection was drawn by inverting pixels, so it must be taken off before anything is
    // painted under it; inverting after a repaint would leave marks.
    EraseSelectRect();
    // In the usual mode the base is painted at each idle and the last step marks the whole GUI
    // again for the next. With the flag set, painting of the base waits for a refresh request.
    const bool always = (m_GUIFlags & eNoAlwaysDraw) == 0;
    if (!always)
    {
        if (CDrawable::NeedRefresh() || m_RefreshPending)
        {
            // Both requests are cleared before painting, so one made while the controls draw is
            // kept for the next idle.
            m_Refresh = false;
            m_RefreshPending = false;
            DrawBasePicts(GetDrawableRect());
            if (ImagesInUse())
            {
                // The base pictures have just covered the buttons and controls, so they have to be
                // marked for drawing again.
                RefreshToolButtons();
                for (cControl_X* control : m_Controls)
                    control->SetRefresh();
            }
        }
    }
    else if (ImagesInUse())
        DrawBasePicts(GetDrawableRect());
    if (ImagesInUse())
    {
        for (cControl_X* button : m_ToolbarButtons)
            if (button->ToDraw())
                button->DrawSelf();
        for (cControl_X* control : m_Controls)
            if (control->ToDraw() && !control->GetControlFlag(eChildControl) && control->IsDrawable())
                control->DrawSelf();
    }
    // Drawn last, so that it inverts the finished picture.
    DrawSelectRect();
    if (always)
        SetRefreshInternal();
}

// With the drop flag set nothing is painted, not even the plain fill used when there are no
// pictures.
void CStandardGUI_X::DrawBasePicts(const ZURect<short>& rect)
{
    if (m_GUIFlags & eDropBaseImage)
        return;
    const ZCZXImagesVector* pictures = nullptr;
    if (m_CurrentImageSet && m_CurrentBasePictVec < m_CurrentImageSet->size())
        pictures = (*m_CurrentImageSet)[m_CurrentBasePictVec];
    if (!pictures || pictures->empty())
    {
        zxOGL::Draw::DrawSolidRect(rect);
        return;
    }
    for (CZXImageDisplayer* picture : *pictures)
    {
        if (!picture)
            continue;
        ZURect<short> overlap;
        if (!picture->GetBoundRect().GetIntersection(rect, overlap))
            continue;
        const ZCPoint2D<short> at(picture->GetBoundRect().left, picture->GetBoundRect().top);
        // The clip is in the picture's own coordinates. For a picture whose top left corner is at
        // left 100, top 50, and an overlap from left 120, top 60 to right 200, bottom 90, the clip
        // runs from left 20, top 10 to right 100, bottom 40 and is drawn at 120, 60.
        const ZURect<short> clip(
            static_cast<short>(overlap.top - at.v), static_cast<short>(overlap.left - at.h),
            static_cast<short>(overlap.bottom - at.v), static_cast<short>(overlap.right - at.h));
        picture->DrawImageClipped(ZCPoint2D<short>(overlap.left, overlap.top), clip);
    }
}

// Only the latest rectangle is kept; requests are not joined. When the whole GUI is already due
// for a refresh, the parts need no request of their own.
void CStandardGUI_X::SetRefresh(const ZURect<short>& rect)
{
    m_RefreshPending = true;
    m_RefreshRect = rect;
    if (CDrawable::NeedRefresh())
        return;
    for (cControl_X* button : m_ToolbarButtons)
        button->SetRefresh(rect);
    for (cControl_X* control : m_Controls)
        control->SetRefresh(rect);
}

void CStandardGUI_X::RefreshToolButtons()
{
    for (cControl_X* button : m_ToolbarButtons)
        button->SetRefresh();
}

// Gives the end iterator for a null or unknown name, so callers have to compare before using it.
// Of several buttons of one class the first is found.
CStandardGUI_X::ZTControls::const_iterator
CStandardGUI_X::GetToolBarControlIterByName(const char* buttonClass) const
{
    if (!buttonClass)
        return m_ToolbarButtons.end();
    const std::string wanted(buttonClass);
    return std::find_if(m_ToolbarButtons.begin(), m_ToolbarButtons.end(),
                        [&wanted](const cControl_X* button)
                        { return wanted == button->GetToolbarClassName(); });
}

void CStandardGUI_X::NotifyToolbar_update(const char* buttonClass, const ZCFixedStringBase& text)
{
    const auto it = GetToolBarControlIterByName(buttonClass);
    if (it != m_ToolbarButtons.end())
        (*it)->UpdateToolButtonText(text);
}

// Takes the index from the algorithm's active setup, so without an algorithm the button keeps its
// text.
void CStandardGUI_X::NotifyToolbar_updateIndex(const char* buttonClass)
{
    const auto it = GetToolBarControlIterByName(buttonClass);
    if (it != m_ToolbarButtons.end() && m_Algorithm)
        (*it)->UpdateToolButtonTextIndex(static_cast<int>(m_Algorithm->GetActiveSetup()));
}

void CStandardGUI_X::SetRefreshInternal()
{
    CDrawable::SetRefresh();
    RefreshToolButtons();
    for (cControl_X* control : m_Controls)
        control->SetRefresh();
    SetRefreshSelf();
}

ZURect<short> CStandardGUI_X::GetRectToLimitDrawWithScissors() const
{
    const ZURect<short>& view = GetDrawableRect();
    return ZURect<short>(static_cast<short>(view.top + m_RefreshRect.top),
                         static_cast<short>(view.left + m_RefreshRect.left),
                         static_cast<short>(view.bottom + m_RefreshRect.top),
                         static_cast<short>(view.right + m_RefreshRect.left));
}

// An index outside the current set, or a call without a set, selects the first vector, so the
// stored index stays usable for drawing.
void CStandardGUI_X::SetCurrentBasePictVec(unsigned index)
{
    m_CurrentBasePictVec = m_CurrentImageSet && index < m_CurrentImageSet->size() ? index : 0;
}

void CStandardGUI_X::DrawSelectRect()
{
    if (IsEmptyRect(m_SelectRect))
        return;
    zxOGL::Draw::DrawXorWireRect(m_SelectRect);
    // The rectangle on the screen is remembered apart from the wanted one. When the selection
    // moves from one rectangle to another between idles, EraseSelectRect can still invert the old
    // one.
    m_DrawnSelectRect = m_SelectRect;
}

// Drawing the same rectangle a second time in inverting mode restores the pixels. The memory is
// cleared only when the selection is gone; otherwise DrawSelectRect overwrites it.
void CStandardGUI_X::EraseSelectRect()
{
    if (!IsEmptyRect(m_DrawnSelectRect))
        zxOGL::Draw::DrawXorWireRect(m_DrawnSelectRect);
    if (IsEmptyRect(m_SelectRect))
        m_DrawnSelectRect = ZURect<short>();
}

// Gives -1 when the host left no callback. The algorithm's reference value goes along with the
// call, or 0 when there is no algorithm.
int CStandardGUI_X::CallHost(int selector, void* first)
{
    if (!m_ExecCallBack)
        return -1;
    return m_ExecCallBack(selector, m_Algorithm ? m_Algorithm->GetExecRefcon() : 0, first, nullptr, nullptr);
}

int CStandardGUI_X::ForceDoIdle()
{
    return CallHost(34, nullptr);
}

int CStandardGUI_X::ResizePluginView(const ZURect<short>& rect)
{
    // An unchanged size counts as success without asking the host.
    if (rect == GetDrawableRect())
        return 0;
    // The GUI takes the new size before the host answers, and the size stays even if the call
    // returns an error. The host gets a pointer to a local copy, valid only during the call.
    SetDrawableRect(rect);
    ZURect<short> sent = rect;
    return CallHost(52, &sent);
}

// Order, tab ring and the control list ---------------------------------------------------------

void CStandardGUI_X::PrepareControlOrder()
{
    // An order with fewer entries than there are controls is dropped as a whole, and the controls
    // stay as read. Dummy entries count as well: two controls need at least two entries of either
    // kind.
    if ((m_ControlOrderFlags & eIgnoreControlOrder) || m_ControlOrder.size() < m_Controls.size())
    {
        m_ControlOrder.clear();
        return;
    }
    // The controls of each name in list order, and how often the order names each. A name named once
    // takes the last control of that name; a name named m times takes, at its k-th mention, the control
    // m - k from the end, so every control is placed at most once and an order written from a GUI
    // gives that GUI's order back.
    std::map<std::string, std::vector<cControl_X*>> byName;
    for (cControl_X* control : m_Controls)
        byName[control->GetNamePtr().c_str()].push_back(control);
    std::map<std::string, long> mentions, seen;
    for (const ZCFixedString<63>& name : m_ControlOrder)
        ++mentions[name.c_str()];
    // The full list is kept aside while m_Controls is refilled, so the controls that were not
    // placed can be found and deleted afterwards.
    ZTControls old;
    old.swap(m_Controls);
    for (const ZCFixedString<63>& name : m_ControlOrder)
    {
        if (name == "Dummy")
        {
            // A new dummy is made for each mention. A control read under that name is not reused
            // and goes with the ones left out.
            m_Controls.push_back(new CDummyControl(this));
            continue;
        }
        const auto it = byName.find(name.c_str());
        if (it == byName.end())
            continue;
        const long count = static_cast<long>(it->second.size());
        // With two controls of one name, a single mention gives 2 - 1 + 0 = 1, the last one. Two
        // mentions give 0 and 1. Three give -1, which is skipped, then 0 and 1. The increment of
        // seen must happen for skipped mentions too, or the later ones would not move on.
        const long at = count - mentions[name.c_str()] + seen[name.c_str()]++;
        if (at >= 0 && at < count)
            m_Controls.push_back(it->second[static_cast<size_t>(at)]);
    }
    // A control the order leaves out is deleted; its destructor takes it out of the parameters'
    // controller lists.
    for (cControl_X* control : old)
        if (std::find(m_Controls.begin(), m_Controls.end(), control) == m_Controls.end())
            delete control;
    m_ControlOrder.clear();
}

void CStandardGUI_X::PrepareTabOrder()
{
    // The first control of the horizontal list is the entry point of the ring and stands in
    // wherever a neighbour cannot be found. It is null when no control has that name.
    cControl_X* start = m_TabHoriz.empty() ? nullptr : GetControlPtrByName(m_TabHoriz.front().m_Name.c_str());
    auto fillIds = [this](std::vector<RectType>& list)
    {
        for (RectType& entry : list)
            if (cControl_X* control = GetControlPtrByName(entry.m_Name.c_str()))
                entry.m_ID = control->GetConstructionID();
    };
    // Ids have to be filled in both lists before the rings are closed, because each entry copies
    // the ids of the entries beside it.
    fillIds(m_TabHoriz);
    fillIds(m_TabVert);
    const size_t nh = m_TabHoriz.size();
    // The ends are joined. With ids 5, 7, 9 the first entry gets 7 as next and, from (0 + 3 - 1) %
    // 3 = 2, 9 as previous. Adding nh before the subtraction keeps the unsigned index from
    // wrapping below zero.
    for (size_t i = 0; i < nh; ++i)
    {
        m_TabHoriz[i].m_NextHoriz = m_TabHoriz[(i + 1) % nh].m_ID;
        m_TabHoriz[i].m_PrevHoriz = m_TabHoriz[(i + nh - 1) % nh].m_ID;
    }
    const size_t nv = m_TabVert.size();
    if (nv > 0)
    {
        for (size_t i = 0; i < nv; ++i)
        {
            m_TabVert[i].m_NextVert = m_TabVert[(i + 1) % nv].m_ID;
            m_TabVert[i].m_PrevVert = m_TabVert[(i + nv - 1) % nv].m_ID;
        }
        // Vertical links are carried over to the horizontal entry with the same id. The pass that
        // hands links to the controls reads the horizontal list alone, so a control named only in
        // the vertical list gets none from it.
        for (const RectType& vertical : m_TabVert)
            for (RectType& horizontal : m_TabHoriz)
                if (horizontal.m_ID == vertical.m_ID)
                {
                    horizontal.m_NextVert = vertical.m_NextVert;
                    horizontal.m_PrevVert = vertical.m_PrevVert;
                }
    }
    else
        for (RectType& entry : m_TabHoriz)
        {
            // Without a vertical list, moving up or down follows the horizontal ring.
            entry.m_NextVert = entry.m_NextHoriz;
            entry.m_PrevVert = entry.m_PrevHoriz;
        }
    for (const RectType& entry : m_TabHoriz)
        for (cControl_X* control : m_Controls)
            if (control->GetConstructionID() == entry.m_ID)
            {
                // The index into this array is cast to ETabNeighbor, so the order here must match
                // the values of that enum. An id of 0 means no neighbour, and the control's own
                // setting is then kept.
                const unsigned long ids[4] = {entry.m_PrevHoriz, entry.m_PrevVert, entry.m_NextHoriz,
                                              entry.m_NextVert};
                for (int k = 0; k < 4; ++k)
                    if (ids[k] != 0)
                        control->SetTabNeighborID(static_cast<cControl_X::ETabNeighbor>(k),
                                                  static_cast<uint32_t>(ids[k]));
            }
    std::map<uint64_t, cControl_X*> byID;
    for (cControl_X* control : m_Controls)
        if (control->GetConstructionID() != 0)
            byID.emplace(control->GetConstructionID(), control);
    // An id without a control leads to the start of the ring, so a direction does not end nowhere
    // as long as there is a start.
    auto lookup = [&byID, start](uint32_t id) -> CSelectable*
    {
        const auto it = byID.find(id);
        return it != byID.end() ? it->second : start;
    };
    for (cControl_X* control : m_Controls)
    {
        int minimum = 0, maximum = 0;
        control->GetMinMax(&minimum, &maximum);
        // Controls with a maximum of 2 or less keep the neighbours they have. The ring ids set
        // above remain stored in them all the same.
        if (maximum <= 2)
            continue;
        control->SetNeighbor(eLeft, lookup(control->GetTabNeighborID(cControl_X::eTabPrevHoriz)));
        control->SetNeighbor(eTop, lookup(control->GetTabNeighborID(cControl_X::eTabPrevVert)));
        control->SetNeighbor(eRight, lookup(control->GetTabNeighborID(cControl_X::eTabNextHoriz)));
        control->SetNeighbor(eBottom, lookup(control->GetTabNeighborID(cControl_X::eTabNextVert)));
    }
    // From the GUI itself, every direction leads to the start of the ring.
    for (ENeighbors direction : {eLeft, eTop, eRight, eBottom})
        SetNeighbor(direction, start);
    // The lists have served their purpose; the links now live in the controls.
    m_TabHoriz.clear();
    m_TabVert.clear();
}

// From here the GUI owns the control and deletes it in the end, so it must not be added twice.
// When adding several, pass true only for the last, to rebuild the lists once.
int CStandardGUI_X::AddNewControl(cControl_X* control, bool rebuild)
{
    m_Controls.push_back(control);
    if (rebuild)
    {
        BuildSelectableList();
        PrepereCurrSelectedList();
    }
    return 0;
}

// An unknown control gives -1 and changes nothing, and it is not deleted.
int CStandardGUI_X::DeleteControl(cControl_X* control, bool rebuild)
{
    const auto it = std::find(m_Controls.begin(), m_Controls.end(), control);
    if (it == m_Controls.end())
        return -1;
    // The selection, the active control and the selectable list let go of the control before it is
    // deleted. This is done even without a rebuild, so they hold no stale pointer in the meantime.
    m_SelectedControls.erase(std::remove(m_SelectedControls.begin(), m_SelectedControls.end(), control),
                             m_SelectedControls.end());
    if (m_ActiveControl == control)
        m_ActiveControl = nullptr;
    SelectableList().erase(std::remove(SelectableList().begin(), SelectableList().end(), control),
                           SelectableList().end());
    delete control;
    m_Controls.erase(it);
    if (rebuild)
    {
        BuildSelectableList();
        PrepereCurrSelectedList();
    }
    return 0;
}

// Names can repeat, and the first match in list order is returned. After a reorder this may be
// another control of that name, so indices and iterators should not be kept across changes to the
// list.
CStandardGUI_X::ZTControls::const_iterator CStandardGUI_X::GetControlIterByName(const char* name) const
{
    if (!name)
        return m_Controls.end();
    return std::find_if(m_Controls.begin(), m_Controls.end(),
                        [name](const cControl_X* control) { return control->GetNamePtr() == name; });
}

int CStandardGUI_X::GetControlIndexByName(const char* name) const
{
    const auto it = GetControlIterByName(name);
    return it == m_Controls.end() ? -1 : static_cast<int>(it - m_Controls.begin());
}

cControl_X* CStandardGUI_X::GetControlPtrByName(const char* name) const
{
    const auto it = GetControlIterByName(name);
    return it == m_Controls.end() ? nullptr : *it;
}

// Templates have a list of their own, so the lookups by name above do not find them.
cControl_X* CStandardGUI_X::GetTemplateControlPtrByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (cControl_X* control : m_TemplateControls)
        if (control->GetNamePtr() == name)
            return control;
    return nullptr;
}

int CStandardGUI_X::GetNumRegisteredParamsForControl(unsigned index) const
{
    if (index >= m_Controls.size())
        return -3515;
    return static_cast<int>(m_Controls[index]->GetRegistrations().size());
}

int CStandardGUI_X::ControlLeadParamID(unsigned long index, unsigned long& param) const
{
    if (index >= m_Controls.size())
        return -19;
    const cControl_X* control = m_Controls[index];
    // The lead index is checked against the registrations, which covers a control without any. The
    // output is written only on success.
    if (control->GetLeadRegistrationIndex() >= control->GetRegistrations().size())
        return -19;
    param = control->GetRegistrations()[control->GetLeadRegistrationIndex()].GetRegisteredParam();
    return 0;
}

int CStandardGUI_X::ControlLedStateFromMap(unsigned long index, int value, int& led) const
{
    if (index >= m_Controls.size())
        return -19;
    led = m_Controls[index]->GetLedValueFromMap(value);
    return 0;
}

int CStandardGUI_X::ControlStateFromRealWorldValue(unsigned long index, double real, double& state) const
{
    if (index >= m_Controls.size() || !m_Algorithm)
        return -19;
    // A negative index means that the control has no lead parameter, and there is then nothing to
    // convert with. The state is left as it was on each error.
    const long param = m_Controls[index]->GetLeadParamIndex();
    if (param < 0)
        return -19;
    state = m_Algorithm->RealWorldToState(static_cast<unsigned long>(param), real);
    return 0;
}

// The function must not add or delete controls, since changing m_Controls would invalidate the
// running loop. The same holds for the other walks below.
void CStandardGUI_X::DoOnAllControls(const ZTControlFunc& fn)
{
    for (cControl_X* control : m_Controls)
        fn(control);
}

void CStandardGUI_X::DoOnSomeControls(const ZTControlFunc& fn, const std::function<bool(cControl_X*)>& pred)
{
    for (cControl_X* control : m_Controls)
        if (pred(control))
            fn(control);
}

void CStandardGUI_X::DoOnSomeControlsByLeadParam(const ZTControlFunc& fn,
                                                 const std::function<bool(unsigned long)>& pred)
{
    for (cControl_X* control : m_Controls)
    {
        // A lead index past the end, as with a control without registrations, skips the control
        // before the predicate is asked.
        const uint64_t lead = control->GetLeadRegistrationIndex();
        if (lead < control->GetRegistrations().size() &&
            pred(control->GetRegistrations()[lead].GetRegisteredParam()))
            fn(control);
    }
}

// Registrations are passed by reference, so the function can change them in place. A control is
// visited once for each registration that matches and so may come up several times.
void CStandardGUI_X::DoOnSomeControlRegistrations(const ZTRegistrationFunc& fn,
                                                  const std::function<bool(unsigned long)>& pred)
{
    for (cControl_X* control : m_Controls)
        for (ZCParamRegistrationData& registration : control->GetRegistrationsRef())
            if (pred(registration.GetRegisteredParam()))
                fn(control, registration);
}

void CStandardGUI_X::DoOnControlRegistrationsByControlName(
    const ZTRegistrationFunc& fn, const std::function<bool(const ZCFixedStringBase&)>& pred)
{
    // The predicate is asked once for each control; when it agrees, all registrations of that
    // control are visited.
    for (cControl_X* control : m_Controls)
        if (pred(control->GetNamePtr()))
            for (ZCParamRegistrationData& registration : control->GetRegistrationsRef())
                fn(control, registration);
}

// Appends the controls in list order without clearing what is there. The GUI is sent home only
// after the list, levels and range are set.
void CStandardGUI_X::BuildSelectableListSelf()
{
    for (cControl_X* control : m_Controls)
        if (control)
            SelectableList().push_back(control);
    SetLevels(3, 2, 0);
    SetMinMax(0, 3);
    GoHome(true);
}

// Rebuilds the selection from the state of the controls, so it has to be called again when
// controls are added or removed.
void CStandardGUI_X::PrepereCurrSelectedList()
{
    m_SelectedControls.clear();
    for (cControl_X* control : m_Controls)
        if (control->GetSelection() > GetIdleLevel())
            m_SelectedControls.push_back(control);
    m_ActiveControl = nullptr;
    CSelectable* top = CurrMaxSelected();
    // The cast makes both sides pointers to the same base, as the addresses of a control and of
    // its selectable part may differ. When the top selection is not one of the controls, there is
    // no active control.
    for (cControl_X* control : m_Controls)
        if (static_cast<CSelectable*>(control) == top)
            m_ActiveControl = control;
}

// Unlike ResizePluginView, this only stores the rectangle: the host is not told, and a null
// pointer leaves the old one.
void CStandardGUI_X::SetViewRect(const ZURect<short>* rect)
{
    if (rect)
        SetDrawableRect(*rect);
}
