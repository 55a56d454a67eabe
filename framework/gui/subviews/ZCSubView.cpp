// ZCSubView: reading the sub-view element, laying out and creating the copies of its batch, showing
// and hiding them in a control list, and reaching them by automation index.
#include "framework/gui/subviews/ZCSubView.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/subviews/ZCControlsBatch.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <cmath>
#include <limits>
#include <new>

using namespace zxZefraV9_7;
using XML::CXMLElement;

namespace
{

// Marks a control that is not in the list. Position 0 is a valid find, so zero cannot serve for
// this.
constexpr size_t kNotFound = std::numeric_limits<size_t>::max();
constexpr int32_t kUninitialized = -9;
constexpr int32_t kMemNullPointer = -4003;

// An alignment name of the axis; false for an absent or unknown one (the alignment stays).
bool AlignmentFromName(const std::string& name, bool vertical, ZEAllignmentType& out)
{
    if (name == "center")
        out = eAllignCenter;
    else if (name == "spread")
        out = eAllignSpread;
    else if (vertical && name == "top")
        out = eAllignTop;
    else if (vertical && name == "bottom")
        out = eAllignBottom;
    else if (!vertical && name == "left")
        out = eAllignLeft;
    else if (!vertical && name == "right")
        out = eAllignRight;
    else
        return false;
    return true;
}

// Deletes the controls from last to first and leaves the row empty. CreateViewControlsFromBatch
// uses it to drop a half-built row, DeleteBatchesControls to drop finished ones.
void DeleteRow(ZCSubView::ZTControls& row)
{
    for (auto it = row.rbegin(); it != row.rend(); ++it)
        delete *it;
    row.clear();
}

} // namespace

// The rectangle and steps are taken as they stand, so a copy of a sub-view that is already laid
// out needs no new layout. Lookups by automation index find nothing in the copy until
// SetAutomationRefCons has run on it.
ZCSubView::ZCSubView(const ZCSubView& other)
    : CXMLable(other), m_Rect(other.m_Rect), m_VerticalAlignment(other.m_VerticalAlignment),
      m_HorizontalAlignment(other.m_HorizontalAlignment), m_Name(other.m_Name),
      m_HorizontalStep(other.m_HorizontalStep), m_VerticalStep(other.m_VerticalStep),
      m_VerticalGap(other.m_VerticalGap), m_HorizontalGap(other.m_HorizontalGap),
      m_BatchName(other.m_BatchName), m_NumCopies(other.m_NumCopies)
{
    for (const ZCSubView* child : other.m_Children)
        m_Children.push_back(new ZCSubView(*child));
    for (const ZTControls& row : other.m_Rows)
    {
        ZTControls copy;
        // A null control keeps its place as null, so row and column numbers mean the same in both
        // sub-views.
        for (const cControl_X* control : row)
            copy.push_back(control ? control->Clone() : nullptr);
        m_Rows.push_back(copy);
    }
}

ZCSubView::~ZCSubView()
{
    DeleteSubViews();
    DeleteBatchesControls();
}

// Reading -----------------------------------------------------------------------------------------

void ZCSubView::ReadFromXML(const CXMLElement* element)
{
    if (!element)
        return;
    element->GetAttrib("Name", m_Name);
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Rect")
        {
            ZURect<short> rect;
            XML::ReadFromXML_ZURect(child, rect);
            m_Rect = rect;
        }
        else if (name == "Alignment")
        {
            std::string text;
            if (child->GetAttrib("vertical", text))
                AlignmentFromName(text, true, m_VerticalAlignment);
            if (child->GetAttrib("horizontal", text))
                AlignmentFromName(text, false, m_HorizontalAlignment);
        }
        else if (name == "Control_Template_Batch_Data")
        {
            ZCFixedString<63> batch;
            const bool hasName = child->GetAttrib("Name", batch);
            // Without a batch name the earlier one is dropped and "Num" is not read. An empty name
            // makes SetByControlsBatches create no copies here, while the children are still
            // handled.
            m_BatchName = hasName ? batch : ZCFixedString<63>();
            int count = 0;
            if (hasName && child->GetAttrib("Num", count))
            {
                // A negative count makes no copies; a damaged huge one is bounded.
                const uint64_t wanted = count < 0 ? 0 : static_cast<uint64_t>(count);
                m_NumCopies = wanted > kMaxCopies ? kMaxCopies : wanted;
            }
        }
        else if (name == "SubViewRect_List")
            ReadXML_SubViewRect_List(child);
    }
}

void ZCSubView::ReadXML_SubViewRect_List(const CXMLElement* element)
{
    ReadSubViewRectList(element, m_Children);
}

void ZCSubView::ReadSubViewRectList(const CXMLElement* element, std::vector<ZCSubView*>& into)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
        if (child && child->GetName() == "SubViewRect")
        {
            // The sub-view reads its own nested lists before it is appended. Its position in the
            // vector becomes its number in a path, so a further "SubViewRect_List" continues the
            // numbering of the one before it.
            ZCSubView* sub = new ZCSubView;
            sub->ReadFromXML(child);
            into.push_back(sub);
        }
}

// Any code other than kIndexOutOfRange ends the search, errors included, so ask may return that
// code only when the index is unknown. The vector must hold no null pointers.
int32_t ZCSubView::FirstAnswer(const std::vector<ZCSubView*>& subViews,
                               const std::function<int32_t(ZCSubView&)>& ask)
{
    for (ZCSubView* sub : subViews)
    {
        const int32_t result = ask(*sub);
        if (result != kIndexOutOfRange)
            return result;
    }
    return kIndexOutOfRange;
}

// Layout and creation -----------------------------------------------------------------------------

int32_t ZCSubView::CalculateDiff(ZEAllignmentType alignment, uint16_t count, uint16_t size, uint16_t start,
                                 uint16_t end, uint16_t gap, double& step, int16_t& first)
{
    if (end <= start || count == 0)
        return -1;
    if (static_cast<uint32_t>(alignment) > eAllignSpread)
        return 0;
    const uint16_t avail = static_cast<uint16_t>(end - start);
    const uint16_t total = static_cast<uint16_t>(size * count);
    // When the copies need more room than there is, this wraps around in 16 bits. The right and
    // bottom case relies on the wrap cancelling out in its final conversion to a signed position.
    const uint16_t rest = static_cast<uint16_t>(avail - total);
    switch (alignment)
    {
    case eAllignLeft:
    case eAllignTop:
        // In the example the step is 25 and the copies start at 10, 35, 60 and 85.
        step = static_cast<uint16_t>(size + gap);
        first = static_cast<int16_t>(start);
        break;
    case eAllignRight:
    case eAllignBottom:
        step = static_cast<uint16_t>(size + gap);
        // In the example 10 + 20 - 3 * 5 = 15, so the last copy starts at 15 + 3 * 25 = 90 and
        // ends exactly at 110. With size 30 the copies overflow the range, the result is -25 and
        // the last copy still ends at 110.
        first = static_cast<int16_t>(static_cast<uint16_t>(start + rest - (count - 1) * gap));
        break;
    case eAllignCenter:
        // Centring places one copy in the middle and gives all the others the same position on
        // this axis: in the example (100 - 20) / 2 + 10 = 50. A copy larger than the range begins
        // at start.
        step = 0;
        first =
            static_cast<int16_t>(avail > size ? static_cast<uint16_t>(start + (avail - size) / 2) : start);
        break;
    case eAllignSpread:
        // The gap plays no part here; the free room is divided between the copies. In the example
        // 20 / 3 gives 6, so the step is 26 and the last copy ends at 108, two short of the end
        // because of the integer division. Without free room the step is 0, which keeps a column
        // of copies straight when the rectangle is only one copy wide.
        if (avail <= total)
            step = 0;
        else if (count == 1)
            step = size;
        else
            step = static_cast<uint16_t>(size + rest / (count - 1));
        first = static_cast<int16_t>(start);
        break;
    }
    return 0;
}

// Run this once per sub-view, after SetByControls has bound the batches: rows are appended to
// those already there, and the rectangle's origin is replaced by the position of the first copy.
int32_t ZCSubView::SetByControlsBatches(cALGORITHM* algorithm, const std::vector<ZCControlsBatch*>& batches,
                                        const ZTSubViewPath& path, ZTControlTemplateMap& templates)
{
    const ZCControlsBatch* batch = nullptr;
    if (!m_BatchName.empty())
        for (const ZCControlsBatch* candidate : batches)
            if (candidate && candidate->GetName() == m_BatchName)
            {
                batch = candidate;
                break;
            }
    if (batch)
    {
        const ZURect<short>& one = batch->GetRect();
        // The narrowing loses nothing, because reading limits the number to kMaxCopies.
        const uint16_t copies = static_cast<uint16_t>(m_NumCopies);
        // The current edge is the preset, so when CalculateDiff writes nothing the rectangle and
        // the step stay as they were. Both axes use the same number of copies: copy i moves i
        // steps down and i steps across, and a straight row or column needs a step of 0 on the
        // other axis.
        int16_t first = m_Rect.top;
        CalculateDiff(m_VerticalAlignment, copies, static_cast<uint16_t>(one.bottom - one.top),
                      static_cast<uint16_t>(m_Rect.top), static_cast<uint16_t>(m_Rect.bottom), m_VerticalGap,
                      m_VerticalStep, first);
        m_Rect.top = first;
        first = m_Rect.left;
        CalculateDiff(m_HorizontalAlignment, copies, static_cast<uint16_t>(one.right - one.left),
                      static_cast<uint16_t>(m_Rect.left), static_cast<uint16_t>(m_Rect.right),
                      m_HorizontalGap, m_HorizontalStep, first);
        m_Rect.left = first;
        // The result is not passed on. A batch with an unbound entry leaves this sub-view without
        // copies, and its children are still created.
        CreateViewControlsFromBatch(algorithm, path, *batch, templates);
    }
    for (size_t k = 0; k < m_Children.size(); ++k)
    {
        // Each child gets the parent's path plus its own position, the same numbering that the
        // show, hide and access methods follow. The child is laid out from its own rectangle
        // alone, with no offset from the parent.
        ZTSubViewPath childPath(path);
        childPath.push_back(static_cast<unsigned long>(k));
        m_Children[k]->SetByControlsBatches(algorithm, batches, childPath, templates);
    }
    return 0;
}

// A row enters m_Rows only when it holds a copy of each batch entry. A failure deletes the row
// under construction and stops, while rows finished before it remain, so all rows created here
// have the same length.
int32_t ZCSubView::CreateViewControlsFromBatch(cALGORITHM* algorithm, const ZTSubViewPath& path,
                                               const ZCControlsBatch& batch, ZTControlTemplateMap& templates)
{
    const ZURect<short>& one = batch.GetRect();
    for (uint64_t i = 0; i < m_NumCopies; ++i)
    {
        // The copy's own map lets its controls share an element of the same parameter array.
        cALGORITHM::ZTSeenArrayControls seen;
        ZTControls row;
        try
        {
            for (unsigned long j = 0; j < batch.GetControlsNum(); ++j)
            {
                const cControl_X* templ = batch.GetTemplateControlPtr(j);
                if (!templ)
                {
                    DeleteRow(row);
                    return kMemNullPointer;
                }
                cControl_X* copy = templ->Clone();
                if (!copy)
                {
                    DeleteRow(row);
                    return -1;
                }
                row.push_back(copy);
                // The copy still has the template's coordinates here. With the sub-view's left at
                // 10, a template at left 20, a batch rectangle left of -20 and a step of 26, copy
                // number 2 goes to 10 + 20 - 20 + 52 = 62.
                const ZURect<short> bounds = copy->GetBounds();
                const double index = static_cast<double>(i);
                const short x =
                    static_cast<short>(m_Rect.left + bounds.left + one.left +
                                       static_cast<long long>(std::trunc(m_HorizontalStep * index)));
                const short y =
                    static_cast<short>(m_Rect.top + bounds.top + one.top +
                                       static_cast<long long>(std::trunc(m_VerticalStep * index)));
                copy->Move(x, y);
                // The counter belongs to the template's name and is shared by all sub-views
                // through the map. If one sub-view makes "Gain 1" to "Gain 3", the next one using
                // that template goes on with "Gain 4", which keeps the copies' names apart.
                uint32_t& counter = templates[ZCFixedString<63>(templ->GetNamePtr())].m_Count;
                ++counter;
                ZCFixedString<63> name(copy->GetNamePtr());
                name << " " << counter;
                copy->SetName(name);
                // The copy has its final place and name before it is registered and finished, so
                // both calls see them. Row, column and path together tell the algorithm which copy
                // this is.
                if (algorithm)
                    algorithm->RegisterParamFromBatchControl(static_cast<unsigned long>(i), j, path, seen,
                                                             copy);
                copy->FinishCreate();
            }
        }
        catch (...)
        {
            DeleteRow(row);
            return -1;
        }
        m_Rows.push_back(row);
    }
    return 0;
}

// Showing and hiding ------------------------------------------------------------------------------

int32_t ZCSubView::AddSubViewControls(const ZTSubViewPath& path, size_t depth, ZTControls& list)
{
    // While path positions remain, the call only descends. A position with no such child changes
    // nothing and still returns 0.
    if (depth < path.size())
    {
        if (path[depth] >= m_Children.size())
            return 0;
        return m_Children[path[depth]]->AddSubViewControls(path, depth + 1, list);
    }
    // This prevents the same controls from entering the list twice. It also returns before the
    // children, so a child hidden on its own does not come back by showing its visible parent
    // again; it has to be named by its own path.
    if (IsVisibleCurrentSubView(list))
        return 0;
    int32_t result = 0;
    // The list receives pointers only; the sub-view goes on owning the controls. Row order
    // matters, because hiding finds the block by its first and last control.
    for (const ZTControls& row : m_Rows)
        for (cControl_X* control : row)
        {
            if (control)
                list.push_back(control);
            else
                result = -1;
        }
    // An empty path at depth 0 addresses the child itself, which then shows its whole branch. A
    // child that is already visible skips itself by the same check.
    for (ZCSubView* child : m_Children)
        child->AddSubViewControls(ZTSubViewPath(), 0, list);
    return result;
}

// Call this before the copies are deleted, or the list keeps pointers to dead controls.
int32_t ZCSubView::RemoveSubViewControls(const ZTSubViewPath& path, size_t depth, ZTControls& list)
{
    if (depth < path.size())
    {
        if (path[depth] >= m_Children.size())
            return 0;
        return m_Children[path[depth]]->RemoveSubViewControls(path, depth + 1, list);
    }
    size_t first = kNotFound, last = kNotFound;
    int32_t result = GetFirstAndLastControls(list, first, last);
    // A sub-view without controls has nothing to take out, which counts as success; its children
    // still get their turn below.
    if (result == kUninitialized)
        result = 0;
    else if (result == 0 && first != kNotFound && last != kNotFound)
    {
        // The controls stand together in row order, as AddSubViewControls put them; a list in
        // another order loses nothing.
        if (first <= last)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(first),
                       list.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        else
            result = -1;
    }
    // The children are hidden even when this sub-view was not in the list, since they may have
    // been shown by their own paths.
    for (ZCSubView* child : m_Children)
        child->RemoveSubViewControls(ZTSubViewPath(), 0, list);
    return result;
}

int32_t ZCSubView::GetFirstAndLastControls(const ZTControls& list, size_t& first, size_t& last) const
{
    first = kNotFound;
    last = kNotFound;
    if (m_Rows.empty() || m_Rows.front().empty() || m_Rows.back().empty())
        return kUninitialized;
    // Only the two end controls are searched for; those between them are taken to be present. With
    // a single control both ends are the same one, and first equals last.
    const cControl_X* head = m_Rows.front().front();
    const cControl_X* tail = m_Rows.back().back();
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (first == kNotFound && list[i] == head)
            first = i;
        if (last == kNotFound && list[i] == tail)
            last = i;
    }
    return (first == kNotFound) == (last == kNotFound) ? 0 : -1;
}

// A sub-view without controls of its own is never visible by this test, so AddSubViewControls
// always goes on to its children.
bool ZCSubView::IsVisibleCurrentSubView(const ZTControls& list) const
{
    size_t first = kNotFound, last = kNotFound;
    return GetFirstAndLastControls(list, first, last) == 0 && first != kNotFound && last != kNotFound;
}

// Access ------------------------------------------------------------------------------------------

cControl_X* ZCSubView::GetControl(unsigned long row, unsigned long column, const ZTSubViewPath& path,
                                  size_t depth) const
{
    if (depth < path.size())
        return path[depth] < m_Children.size()
                   ? m_Children[path[depth]]->GetControl(row, column, path, depth + 1)
                   : nullptr;
    // The row is tested before its length is read; the order of the two conditions keeps the
    // second from indexing outside m_Rows.
    if (row >= m_Rows.size() || column >= m_Rows[row].size())
        return nullptr;
    return m_Rows[row][column];
}

unsigned long ZCSubView::GetNumControllers() const
{
    unsigned long count = 0;
    for (const ZCSubView* child : m_Children)
        count += child->GetNumControllers();
    if (!m_Rows.empty())
        count += static_cast<unsigned long>(m_Rows.size() * m_Rows.front().size());
    return count;
}

cControl_X* ZCSubView::GetSubViewControlPtrByName(const char* name) const
{
    if (!name)
        return nullptr;
    // The children are searched first, so with equal names a descendant's control wins. Created
    // copies carry their number, so the name to ask for is "Gain 1", not the template's "Gain".
    for (const ZCSubView* child : m_Children)
        if (cControl_X* control = child->GetSubViewControlPtrByName(name))
            return control;
    for (const ZTControls& row : m_Rows)
        for (cControl_X* control : row)
            if (control && control->GetNamePtr() == name)
                return control;
    return nullptr;
}

// Automation --------------------------------------------------------------------------------------

uint64_t ZCSubView::SetAutomationRefCons(uint64_t next)
{
    for (ZCSubView* child : m_Children)
        next = child->SetAutomationRefCons(next);
    for (const ZTControls& row : m_Rows)
        for (cControl_X* control : row)
        {
            if (!control)
                continue;
            ControllerAutomationInfoVer9 info;
            // The control is asked whether it can be automated before it gets a number. One that
            // cannot uses none up, so the indices have no holes.
            info.PresetForQuery(-1);
            control->GetControlAutomationInfo(&info);
            if (!info.fAutomatable)
                continue;
            control->SetAutomationRefCons(-1, static_cast<long>(next));
            // The map key is the number just given to the control, which is what the dispatch
            // methods below look up. It covers all rows, so copies that are not in the control
            // list are reachable too.
            m_AutomationMap.emplace(next, control);
            ++next;
        }
    return next;
}

cControl_X* ZCSubView::GetControlPtrControlIndex(int32_t index) const
{
    for (const ZCSubView* child : m_Children)
        if (cControl_X* control = child->GetControlPtrControlIndex(index))
            return control;
    // Widening through the signed type turns a negative index into a huge key: -1 becomes the
    // largest 64-bit value, which is not found, and the result is null.
    const auto it = m_AutomationMap.find(static_cast<uint64_t>(static_cast<int64_t>(index)));
    return it == m_AutomationMap.end() ? nullptr : it->second;
}

int32_t ZCSubView::GetControlAutomationInfo(ControllerAutomationInfoVer9* info)
{
    if (!info)
        return kIndexOutOfRange;
    // A sub-view that does not know the index returns before writing to info, so the next one
    // asked still sees the original fControlIndex.
    const int32_t answer =
        FirstAnswer(m_Children, [info](ZCSubView& sub) { return sub.GetControlAutomationInfo(info); });
    if (answer != kIndexOutOfRange)
        return answer;
    const auto it = m_AutomationMap.find(static_cast<uint64_t>(static_cast<int64_t>(info->fControlIndex)));
    if (it == m_AutomationMap.end())
        return kIndexOutOfRange;
    // The control's own result is dropped; 0 means only that the index was found.
    it->second->GetControlAutomationInfo(info);
    return 0;
}

int32_t ZCSubView::SetControlHighlightInfo(uint32_t index, bool selected, bool highlight)
{
    const int32_t answer = FirstAnswer(m_Children, [index, selected, highlight](ZCSubView& sub)
                                       { return sub.SetControlHighlightInfo(index, selected, highlight); });
    if (answer != kIndexOutOfRange)
        return answer;
    // Numbers are unique within a numbering run, so asking the children first affects only the
    // order of the search, not which control is found.
    const auto it = m_AutomationMap.find(index);
    if (it == m_AutomationMap.end())
        return kIndexOutOfRange;
    it->second->SetControlHighlightInfo(selected, highlight);
    return 0;
}

int32_t ZCSubView::SetControllerValue(uint32_t index, double value)
{
    const int32_t answer = FirstAnswer(m_Children, [index, value](ZCSubView& sub)
                                       { return sub.SetControllerValue(index, value); });
    if (answer != kIndexOutOfRange)
        return answer;
    const auto it = m_AutomationMap.find(index);
    if (it == m_AutomationMap.end())
        return kIndexOutOfRange;
    cControl_X* control = it->second;
    // Setting the value may yield a chain of buffers; a null chain means there is nothing to send.
    cControl_X::BUFFER_HEADER* chain = control->SetControllerValue(value);
    // The control's GUI sends the coefficient buffers and frees them, as for an ordinary control.
    if (chain && control->GetGUI())
        control->GetGUI()->ExecuteAndDisposeBuffer(&chain);
    return 0;
}

// Deleting ----------------------------------------------------------------------------------------

void ZCSubView::DeleteSubViews()
{
    // Each child's destructor deletes its own children and controls, so this removes the whole
    // branch below.
    for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it)
        delete *it;
    m_Children.clear();
}

void ZCSubView::DeleteBatchesControls()
{
    // The map points to the same controls as the rows, so it is emptied before they are deleted.
    // Clearing both also makes a repeated call harmless, as when the destructor runs after an
    // explicit deletion.
    m_AutomationMap.clear();
    for (auto it = m_Rows.rbegin(); it != m_Rows.rend(); ++it)
        DeleteRow(*it);
    m_Rows.clear();
}
