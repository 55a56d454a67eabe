// CLRB_X: the control of class "LRB", the left/right channel selector of a two-channel plug-in. It
// edits no parameter of its own: it rebinds the registrations of its dependents (written with their
// n left-channel registrations, then the n right-channel ones), keeping both channels while linked
// (the current channel's first) and only the current channel's while unlinked. A dependent whose
// name begins with "Gain" is linked and unlinked but never switched. It shows a left box, a right box
// and the link box between them.
#pragma once

#include "framework/gui/controls/cControl_X.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLRB_X : public cControl_X
{
public:
    // A dependent's registration as it stood when the selector was first finished.
    struct LRB
    {
        int16_t updateGraphics = 0;
        int16_t param = 0;
        ZCRegisterInfo info;
    };
    // One switched dependent: the control, n (half its registrations, rounded down) and its
    // registrations as stored.
    struct LRB_List
    {
        cControl_X* control = nullptr;
        int16_t n = 0;
        std::vector<LRB> stored;
    };
    // The image pairs, in order; slot 0 OFF, slot 1 ON.
    enum EPair
    {
        eLeft = 0,
        eRight = 1,
        eChans = 2,
        eNumPairs = 3
    };

    explicit CLRB_X(CStandardGUI_X* gui);
    // Copies the states, boxes, graph dependent, algorithm and entries; shares the image pairs.
    CLRB_X(const CLRB_X& other);
    ~CLRB_X() override;

    cControl_X* Clone() const override { return new CLRB_X(*this); }
    // The link box, the graph dependent, the entries (on the first finish only: a skin finishes every
    // control again, and the entries stay as they were) and the algorithm.
    int FinishCreateSelf() override;
    // The images that are valid, "Type" last; boxes are not written.
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    // "Image" by "Type" (LRB_LEFT_OFF … LRB_nCHANS_ON), "LeftBox", "RightBox".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    int DrawSelf() override;
    // The link box toggles the link, a channel's box makes that channel current; no buffers.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*) override
    {
        return nullptr;
    }

    // Rebind the dependents after the link state or the current channel changed.
    virtual void ChangeLinkLR();
    virtual void SetCurrentChan();

    int16_t GetCurrentChannel() const { return m_CurrentChannel; }
    bool IsLinked() const { return m_Linked != 0; }
    int16_t GetFirstSwitchedDependent() const { return m_FirstSwitched; }
    cControl_X* GetGraphDependent() const { return m_GraphDependent; }
    cALGORITHM* GetAlgorithm() const { return m_Algorithm; }
    const zxZefraV9_7::ZURect<short>& GetLeftBox() const { return m_LeftBox; }
    const zxZefraV9_7::ZURect<short>& GetRightBox() const { return m_RightBox; }
    const zxZefraV9_7::ZURect<short>& GetLinkBox() const { return m_LinkBox; }
    const std::vector<LRB_List>& GetEntries() const { return m_Entries; }
    // The pair's image for the slot (0 OFF, 1 ON); null when the pairs are not made yet.
    zxZefraV9_7::CZXImageDisplayer* GetPairImage(EPair pair, int slot) const;

private:
    bool IsGainDependent(const cControl_X& control) const;
    // A new registration of the stored record on the dependent, without graphics back-link.
    void RegisterStored(cControl_X& control, const LRB& record);
    void DrawPair(EPair pair, int slot, const zxZefraV9_7::ZURect<short>& box) const;

    int16_t m_CurrentChannel;
    int16_t m_Linked;
    int16_t m_FirstSwitched;
    cControl_X* m_GraphDependent;
    cALGORITHM* m_Algorithm;
    zxZefraV9_7::ZURect<short> m_LeftBox;
    zxZefraV9_7::ZURect<short> m_RightBox;
    zxZefraV9_7::ZURect<short> m_LinkBox;
    std::vector<std::shared_ptr<zxZefraV9_7::ZCZXImagesVector>> m_ImagePairs;
    std::vector<LRB_List> m_Entries;
    bool m_EntriesBuilt;
};
