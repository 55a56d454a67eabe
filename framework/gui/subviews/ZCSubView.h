// ZCSubView: a rectangle of the plug-in window ("SubViewRect") filled with copies of one control-template
// batch, laid out along both axes, with child sub-views of its own. It owns the copies; the sub-view GUI
// shows them by putting them into its control list.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "framework/gui/subviews/ZEAllignmentType.h"
#include "framework/gui/subviews/ZSControlTemplateData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class cALGORITHM;
class cControl_X;
class ZCControlsBatch;
struct ControllerAutomationInfoVer9;

class ZCSubView : public CXMLable
{
public:
    typedef std::vector<unsigned long> ZTSubViewPath;
    typedef std::vector<cControl_X*> ZTControls;
    // The answer of the dispatch operations for an index that no sub-view knows.
    static constexpr int32_t kIndexOutOfRange = -5016;
    // The most copies one sub-view makes; a larger "Num" is cut to it.
    static constexpr uint64_t kMaxCopies = 4096;

    ZCSubView() = default;
    // A deep copy: the children copied, every control cloned; the automation map starts empty.
    ZCSubView(const ZCSubView& other);
    ZCSubView& operator=(const ZCSubView&) = delete;
    // Deletes the children, then the controls (last row first, last control first).
    ~ZCSubView() override;

    // The "SubViewRect" element: "Name", "Rect", "Alignment", "Control_Template_Batch_Data" and the
    // children of every "SubViewRect_List".
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement*) const override {}
    void ReadXML_SubViewRect_List(const zxZefraV9_7::XML::CXMLElement* element);
    // Appends a new sub-view per "SubViewRect" child of a "SubViewRect_List" element (owned by the list).
    static void ReadSubViewRectList(const zxZefraV9_7::XML::CXMLElement* element,
                                    std::vector<ZCSubView*>& into);
    // The first answer of the sub-views, in order, that is not kIndexOutOfRange; that code when none knows.
    static int32_t FirstAnswer(const std::vector<ZCSubView*>& subViews,
                               const std::function<int32_t(ZCSubView&)>& ask);

    // Layout along one axis: the step between copies and the first position; -1 (nothing written)
    // when end <= start or count is 0, 0 (nothing written) for an alignment above 5.
    static int32_t CalculateDiff(ZEAllignmentType alignment, uint16_t count, uint16_t size, uint16_t start,
                                 uint16_t end, uint16_t gap, double& step, int16_t& first);

    // Lays out and creates this sub-view's copies of its batch, then those of its children; 0.
    int32_t SetByControlsBatches(cALGORITHM* algorithm, const std::vector<ZCControlsBatch*>& batches,
                                 const ZTSubViewPath& path, ZTControlTemplateMap& templates);
    // Creates the copies: 0, -4003 when an entry has no template control, -1 for another failure.
    int32_t CreateViewControlsFromBatch(cALGORITHM* algorithm, const ZTSubViewPath& path,
                                        const ZCControlsBatch& batch, ZTControlTemplateMap& templates);

    // Showing and hiding in a control list: the sub-view named by path from position depth on, and
    // all its descendants.
    int32_t AddSubViewControls(const ZTSubViewPath& path, size_t depth, ZTControls& list);
    int32_t RemoveSubViewControls(const ZTSubViewPath& path, size_t depth, ZTControls& list);
    // The positions of the first and last control in the list: -9 without rows, 0 when both or
    // neither are found, -1 when one is.
    int32_t GetFirstAndLastControls(const ZTControls& list, size_t& first, size_t& last) const;
    bool IsVisibleCurrentSubView(const ZTControls& list) const;

    // The control of that row and entry in the sub-view named by path from position depth on.
    cControl_X* GetControl(unsigned long row, unsigned long column, const ZTSubViewPath& path,
                           size_t depth) const;
    unsigned long GetNumControllers() const;
    cControl_X* GetSubViewControlPtrByName(const char* name) const;

    // Numbers the automatable controls, children first, from next on; the next free index.
    uint64_t SetAutomationRefCons(uint64_t next);
    // Dispatch by automation index: children first, then the own automation map.
    cControl_X* GetControlPtrControlIndex(int32_t index) const;
    int32_t GetControlAutomationInfo(ControllerAutomationInfoVer9* info);
    int32_t SetControlHighlightInfo(uint32_t index, bool selected, bool highlight);
    int32_t SetControllerValue(uint32_t index, double value);

    void DeleteSubViews();
    void DeleteBatchesControls();

    // Accessors.
    const zxZefraV9_7::ZURect<short>& GetRect() const { return m_Rect; }
    ZEAllignmentType GetVerticalAlignment() const { return m_VerticalAlignment; }
    ZEAllignmentType GetHorizontalAlignment() const { return m_HorizontalAlignment; }
    const zxZefraV9_7::ZCFixedString<63>& GetName() const { return m_Name; }
    const zxZefraV9_7::ZCFixedString<63>& GetBatchName() const { return m_BatchName; }
    uint64_t GetNumCopies() const { return m_NumCopies; }
    double GetHorizontalStep() const { return m_HorizontalStep; }
    double GetVerticalStep() const { return m_VerticalStep; }
    const std::vector<ZTControls>& GetRows() const { return m_Rows; }
    const std::vector<ZCSubView*>& GetChildren() const { return m_Children; }
    const std::map<uint64_t, cControl_X*>& GetAutomationMap() const { return m_AutomationMap; }

private:
    zxZefraV9_7::ZURect<short> m_Rect;
    ZEAllignmentType m_VerticalAlignment = eAllignSpread;
    ZEAllignmentType m_HorizontalAlignment = eAllignSpread;
    zxZefraV9_7::ZCFixedString<63> m_Name;
    double m_HorizontalStep = 0;
    double m_VerticalStep = 0;
    uint16_t m_VerticalGap = 0;
    uint16_t m_HorizontalGap = 0;
    zxZefraV9_7::ZCFixedString<63> m_BatchName;
    uint64_t m_NumCopies = 0;
    std::vector<ZTControls> m_Rows;
    std::map<uint64_t, cControl_X*> m_AutomationMap;
    std::vector<ZCSubView*> m_Children;
};
