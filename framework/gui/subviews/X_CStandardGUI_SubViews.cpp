// X_CStandardGUI_SubViews: the batches and sub-views read from the GUI tree, prepared, shown and
// hidden, and the host's index-based operations extended to the copies.
#include "framework/gui/subviews/X_CStandardGUI_SubViews.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/subviews/ZCControlsBatch.h"
#include "framework/gui/subviews/ZCSubView.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <algorithm>
#include <set>

using namespace zxZefraV9_7;
using XML::CXMLElement;

namespace
{

// Extends the GUI with sub-views whose control copies stand in the shared control list only while
// they are shown. Batches are set from the template controls first, and the sub-views are then
// built from the batches. The sub-views own their copies while the base deletes what remains in
// the list, so copies are taken out of it before anything is destroyed. Host calls by index go to
// the base below m_FirstSubViewIndex and to the sub-views from there on.
constexpr uint64_t kNoSubViewIndex = ~uint64_t(0);
// Tells a control whose lead index lies past its registrations from a missing control, for which
// GetSubViewLeadParamID returns -1.
constexpr int kLeadOutOfRange = -19;

// Every control that the sub-view and its descendants own.
void CollectCopies(const ZCSubView& sub, std::set<const cControl_X*>& into)
{
    // Descends through all levels first. The result is a set because callers look up each entry of
    // the control list in it.
    for (const ZCSubView* child : sub.GetChildren())
        CollectCopies(*child, into);
    for (const ZCSubView::ZTControls& row : sub.GetRows())
        into.insert(row.begin(), row.end());
}

} // namespace

// The first index starts as a marker that makes IsListIndex send every index to the base until a
// real boundary is known.
X_CStandardGUI_SubViews::X_CStandardGUI_SubViews(ZTResContainerType& container,
                                                 zxOGL::Draw::ZCNonSharedTexturesMaster* textures)
    : CStandardGUI_X(container, textures), m_FirstSubViewIndex(kNoSubViewIndex)
{
}

X_CStandardGUI_SubViews::~X_CStandardGUI_SubViews()
{
    // The base deletes what is left in the control list: the copies must not be there.
    RemoveSubViews();
    // The sub-views were set up from the batches, so the batches go after them.
    RemoveControlsBatches();
}

// Reading and preparation -------------------------------------------------------------------------

void X_CStandardGUI_SubViews::ReadXML_Control_Template_Batch_List(const CXMLElement* element)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
        if (child && child->GetName() == "Control_Template_Batch")
        {
            ZCControlsBatch* batch = new ZCControlsBatch;
            batch->ReadFromXML(child);
            // The batch belongs to this object from here on and is deleted in
            // RemoveControlsBatches. Reading again appends to the batches already held.
            m_Batches.push_back(batch);
        }
}

void X_CStandardGUI_SubViews::ReadXML_SubViewRect_List(const CXMLElement* element)
{
    ZCSubView::ReadSubViewRectList(element, m_SubViews);
}

// Has to run before PrepareBatchesViews, which hands these batches to the sub-views.
int X_CStandardGUI_SubViews::PrepareControlsBatches()
{
    int result = 0;
    for (ZCControlsBatch* batch : m_Batches)
        result = batch->SetByControls(GetTemplateControls());
    return result;
}

void X_CStandardGUI_SubViews::PrepareBatchesViews()
{
    CreateMapTemplateControlNameToData(GetTemplateControls());
    // Taken while the list holds no copies, so that its size is the boundary: with 40 controls the
    // indexes 0 to 39 are the list's and 40 is the first for a copy.
    m_FirstSubViewIndex = GetSubViewsFirstIndex();
    // Each top-level sub-view gets a path of one element, its own position, which is the number
    // the path lookups below use to find it again.
    for (size_t k = 0; k < m_SubViews.size(); ++k)
        m_SubViews[k]->SetByControlsBatches(GetAlgorithm(), m_Batches,
                                            ZTSubViewPath(1, static_cast<unsigned long>(k)), m_TemplateMap);
}

int X_CStandardGUI_SubViews::CreateMapTemplateControlNameToData(const ZTControls& templates)
{
    int result = 0;
    for (const cControl_X* control : templates)
    {
        if (!control)
            continue;
        // For a repeated name the first entry stays and the result becomes -1, but the remaining
        // controls are still entered. The map is not emptied first, so names from an earlier call
        // count as repeated too.
        if (!m_TemplateMap.emplace(ZCFixedString<63>(control->GetNamePtr()), ZSControlTemplateData()).second)
            result = -1;
    }
    return result;
}

// Showing and hiding ------------------------------------------------------------------------------

int X_CStandardGUI_SubViews::AddSubViewControls(const ZTSubViewPath& path)
{
    ZTControls& list = ControlsRef();
    // An empty path means every sub-view. The number passed with the path is how many of its
    // elements are already used: 0 here, 1 once the first has chosen a sub-view.
    if (path.empty())
    {
        for (ZCSubView* sub : m_SubViews)
            sub->AddSubViewControls(path, 0, list);
    }
    else if (path.front() < m_SubViews.size())
    {
        const int result = m_SubViews[path.front()]->AddSubViewControls(path, 1, list);
        if (result != 0)
            return result;
    }
    // Both selection lists are derived from the control list and have to be rebuilt after it
    // changes. A path that is out of range adds nothing but still gets here.
    BuildSelectableList();
    PrepereCurrSelectedList();
    return 0;
}

int X_CStandardGUI_SubViews::RemoveSubViewControls(const ZTSubViewPath& path)
{
    ZTControls& list = ControlsRef();
    // A path removes only what its sub-view takes out, and one that is out of range counts as
    // success. The sweep over all copies below is for the empty path alone.
    if (!path.empty())
        return path.front() < m_SubViews.size()
                   ? m_SubViews[path.front()]->RemoveSubViewControls(path, 1, list)
                   : 0;
    for (ZCSubView* sub : m_SubViews)
        sub->RemoveSubViewControls(path, 0, list);
    // Every copy leaves the list, also one that stands apart from its sub-view's others: the GUI
    // deletes what stays in its list, and the sub-views delete their copies.
    std::set<const cControl_X*> copies;
    for (const ZCSubView* sub : m_SubViews)
        CollectCopies(*sub, copies);
    list.erase(
        std::remove_if(list.begin(), list.end(), [&copies](cControl_X* c) { return copies.count(c) != 0; }),
        list.end());
    return 0;
}

// The old view leaves before the new one enters, and the new one is not added if that fails. If
// the adding fails instead, the old view is already gone. The selection lists are rebuilt once, by
// AddSubViewControls.
int X_CStandardGUI_SubViews::ReplaceSubView(const ZTSubViewPath& oldPath, const ZTSubViewPath& newPath)
{
    if (oldPath == newPath)
        return 0;
    const int result = RemoveSubViewControls(oldPath);
    if (result != 0)
        return result;
    return AddSubViewControls(newPath);
}

void X_CStandardGUI_SubViews::RemoveSubViews()
{
    if (!m_SubViews.empty())
    {
        // Copies still shown leave the control list and the selection list before they are deleted.
        std::set<const cControl_X*> copies;
        for (const ZCSubView* sub : m_SubViews)
            CollectCopies(*sub, copies);
        ZTControls& list = ControlsRef();
        const size_t before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&copies](cControl_X* c) { return copies.count(c) != 0; }),
                   list.end());
        // A smaller list means that copies were still shown; only then do the selection lists need
        // rebuilding, and it has to happen while the copies still exist.
        if (list.size() != before)
        {
            BuildSelectableList();
            PrepereCurrSelectedList();
        }
    }
    for (auto it = m_SubViews.rbegin(); it != m_SubViews.rend(); ++it)
        delete *it;
    m_SubViews.clear();
}

void X_CStandardGUI_SubViews::RemoveControlsBatches()
{
    for (auto it = m_Batches.rbegin(); it != m_Batches.rend(); ++it)
        delete *it;
    m_Batches.clear();
}

// Access ------------------------------------------------------------------------------------------

uint64_t X_CStandardGUI_SubViews::GetSubViewsFirstIndex()
{
    return GetControls().size();
}

int X_CStandardGUI_SubViews::AddNewControl(cControl_X* control, bool rebuild)
{
    const int result = CStandardGUI_X::AddNewControl(control, rebuild);
    // The new entry moves the boundary, for example from 40 to 41, and
    // SetAutomationRefConsToSubViews starts counting from this value.
    m_FirstSubViewIndex = GetSubViewsFirstIndex();
    return result;
}

int X_CStandardGUI_SubViews::DeleteControl(cControl_X* control, bool rebuild)
{
    // A copy belongs to its sub-view, which deletes it; the GUI does not.
    std::set<const cControl_X*> copies;
    for (const ZCSubView* sub : m_SubViews)
        CollectCopies(*sub, copies);
    // A refused copy leaves the list and the boundary untouched.
    if (control && copies.count(control) != 0)
        return -1;
    const int result = CStandardGUI_X::DeleteControl(control, rebuild);
    m_FirstSubViewIndex = GetSubViewsFirstIndex();
    return result;
}

unsigned long X_CStandardGUI_SubViews::GetNumControllers() const
{
    unsigned long count = static_cast<unsigned long>(GetControls().size());
    for (const ZCSubView* sub : m_SubViews)
        count += sub->GetNumControllers();
    return count;
}

cControl_X* X_CStandardGUI_SubViews::GetSubViewControlPtr(unsigned long row, unsigned long column,
                                                          const ZTSubViewPath& path)
{
    if (path.empty() || path.front() >= m_SubViews.size())
        return nullptr;
    // The first path element has picked the sub-view, which resolves the rest starting at element
    // 1.
    return m_SubViews[path.front()]->GetControl(row, column, path, 1);
}

// The parameter is written only on success; with either error code the caller's value stays as it
// was.
int X_CStandardGUI_SubViews::GetSubViewLeadParamID(unsigned long row, unsigned long column,
                                                   const ZTSubViewPath& path, uint64_t& param)
{
    cControl_X* control = GetSubViewControlPtr(row, column, path);
    if (!control)
        return -1;
    if (control->GetLeadRegistrationIndex() >= control->GetRegistrations().size())
        return kLeadOutOfRange;
    param = control->GetRegistrations()[control->GetLeadRegistrationIndex()].GetRegisteredParam();
    return 0;
}

// The sub-views are asked in list order and the first match wins, so a name used in several of
// them finds the earliest.
cControl_X* X_CStandardGUI_SubViews::GetSubViewsControlPtrByName(const char* name)
{
    for (const ZCSubView* sub : m_SubViews)
        if (cControl_X* control = sub->GetSubViewControlPtrByName(name))
            return control;
    return nullptr;
}

cControl_X* X_CStandardGUI_SubViews::GetControlPtrControlIndex(int32_t index)
{
    // A negative index gives null before it can be converted to a huge unsigned number. An index
    // below the boundary is a position in the list; the rest are looked up in the sub-views.
    if (index < 0 || IsListIndex(static_cast<uint64_t>(index)))
        return index < 0 ? nullptr : GetControl(static_cast<size_t>(index));
    for (const ZCSubView* sub : m_SubViews)
        if (cControl_X* control = sub->GetControlPtrControlIndex(index))
            return control;
    return nullptr;
}

int X_CStandardGUI_SubViews::SetAutomationRefConsToSubViews()
{
    uint64_t next = m_FirstSubViewIndex;
    // Each sub-view numbers its own controls and returns the next free number: if the first starts
    // at 40 and uses 12, the second starts at 52. The boundary has to be known before this runs.
    for (ZCSubView* sub : m_SubViews)
        next = sub->SetAutomationRefCons(next);
    return 0;
}

// Index-based operations of the host --------------------------------------------------------------

bool X_CStandardGUI_SubViews::IsListIndex(uint64_t index) const
{
    // Before preparation every index addresses the list.
    return m_FirstSubViewIndex == kNoSubViewIndex || index < m_FirstSubViewIndex;
}

int X_CStandardGUI_SubViews::GetControlAutomationInfo(ControllerAutomationInfoVer9* info)
{
    // A null info or a negative index goes to the base, which decides the answer; this also keeps
    // the conversion to unsigned from seeing a negative number.
    if (!info || info->fControlIndex < 0 || IsListIndex(static_cast<uint64_t>(info->fControlIndex)))
        return CStandardGUI_X::GetControlAutomationInfo(info);
    return ZCSubView::FirstAnswer(m_SubViews,
                                  [info](ZCSubView& sub) { return sub.GetControlAutomationInfo(info); });
}

int X_CStandardGUI_SubViews::SetControllerValue(unsigned index, double value)
{
    // The index keeps its full value when it goes to the sub-views; the boundary is not
    // subtracted, because copies are numbered on from the list.
    if (IsListIndex(index))
        return CStandardGUI_X::SetControllerValue(index, value);
    return ZCSubView::FirstAnswer(m_SubViews, [index, value](ZCSubView& sub)
                                  { return sub.SetControllerValue(index, value); });
}

int X_CStandardGUI_SubViews::SetControlHighlightInfo(unsigned index, bool selected, bool highlight)
{
    // Uses the same split as SetControllerValue, so one index reaches the same control for its
    // value and its highlight.
    if (IsListIndex(index))
        return CStandardGUI_X::SetControlHighlightInfo(index, selected, highlight);
    return ZCSubView::FirstAnswer(m_SubViews, [index, selected, highlight](ZCSubView& sub)
                                  { return sub.SetControlHighlightInfo(index, selected, highlight); });
}
