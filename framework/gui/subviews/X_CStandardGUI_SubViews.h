// X_CStandardGUI_SubViews: the standard plug-in GUI with sub-views and control-template batches: it
// creates every copy of the batch controls at start-up, shows and hides the controls of single
// sub-views by path, and reaches sub-view controls from the host by automation index.
#pragma once

#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/subviews/ZSControlTemplateData.h"

#include <cstdint>
#include <vector>

class ZCControlsBatch;
class ZCSubView;

class X_CStandardGUI_SubViews : public CStandardGUI_X
{
public:
    X_CStandardGUI_SubViews(zxZefraV9_7::ZTResContainerType& container,
                            zxOGL::Draw::ZCNonSharedTexturesMaster* textures);
    // The sub-views and batches are deleted by Dispose (RemoveSubViews, RemoveControlsBatches); what
    // is left when it did not run goes here, after the copies are out of the control list.
    ~X_CStandardGUI_SubViews() override;

    // Index-based operations of the host: ordinary controls by list position, sub-view controls by
    // automation index; -5016 for an index nobody knows.
    int GetControlAutomationInfo(ControllerAutomationInfoVer9* info) override;
    int SetControllerValue(unsigned index, double value) override;
    int SetControlHighlightInfo(unsigned index, bool selected, bool highlight) override;
    // The base operation, then the first sub-view index follows the list's length.
    int DeleteControl(cControl_X* control, bool rebuild) override;
    int AddNewControl(cControl_X* control, bool rebuild) override;
    // The controls of the list plus every copy of every sub-view (shown copies count twice).
    unsigned long GetNumControllers() const override;

    // Preparation: binds the batches to the template controls (the last batch's result), then
    // creates, places, names and binds every copy of every sub-view.
    int PrepareControlsBatches() override;
    void PrepareBatchesViews() override;
    // Showing and hiding sub-views: an empty path means every top sub-view.
    int ReplaceSubView(const ZTSubViewPath& oldPath, const ZTSubViewPath& newPath) override;
    int RemoveSubViewControls(const ZTSubViewPath& path) override;
    int AddSubViewControls(const ZTSubViewPath& path) override;
    void RemoveSubViews() override;
    void RemoveControlsBatches() override;
    // A copy by row, entry and sub-view path; null when out of range.
    cControl_X* GetSubViewControlPtr(unsigned long row, unsigned long column,
                                     const ZTSubViewPath& path) override;
    // 0 and the lead parameter, -1 without a control, -19 without a lead registration.
    int GetSubViewLeadParamID(unsigned long row, unsigned long column, const ZTSubViewPath& path,
                              uint64_t& param) override;

    // Numbers the automatable copies from the first sub-view index on; 0.
    virtual int SetAutomationRefConsToSubViews();
    // An ordinary control by position below the first sub-view index, else a copy by automation index.
    virtual cControl_X* GetControlPtrControlIndex(int32_t index);
    virtual cControl_X* GetSubViewsControlPtrByName(const char* name);
    // The number of controls in the control list now.
    virtual uint64_t GetSubViewsFirstIndex();

    // Enters a counter 0 for each template control's name: 0, -1 when a name came twice.
    int CreateMapTemplateControlNameToData(const ZTControls& templates);

    uint64_t GetFirstSubViewIndex() const { return m_FirstSubViewIndex; }
    const std::vector<ZCSubView*>& GetTopSubViews() const { return m_SubViews; }
    const std::vector<ZCControlsBatch*>& GetBatches() const { return m_Batches; }
    const ZTControlTemplateMap& GetTemplateMap() const { return m_TemplateMap; }

protected:
    void ReadXML_Control_Template_Batch_List(const zxZefraV9_7::XML::CXMLElement* element) override;
    void ReadXML_SubViewRect_List(const zxZefraV9_7::XML::CXMLElement* element) override;

private:
    // Whether the host's index addresses the control list rather than the sub-views.
    bool IsListIndex(uint64_t index) const;

    std::vector<ZCSubView*> m_SubViews;
    uint64_t m_FirstSubViewIndex;
    std::vector<ZCControlsBatch*> m_Batches;
    ZTControlTemplateMap m_TemplateMap;
};
