// CRotationKnob: the GUI tree's "RotationKnob": a knob drawn as one frame of a film strip (PNG
// resources with consecutive IDs) chosen by its lead parameter, turned by the control base's drag,
// set directly by a click on its scale marks, with sub-sequences chosen by graph data and a cache
// that keeps textures only for the frames shown last.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/knobs/CZXImageCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CRotationKnob : public cControl_X
{
public:
    // How a direct click on the scale marks is snapped.
    enum EScaleMarksScaling
    {
        eScaleNone = 0,
        eScaleRealWorldSteps = 1,
        eScaleStatesSteps = 2,
        eScalePredefined = 3
    };
    // Frames beyond this many are not made (a damaged "SequenceSteps").
    static constexpr uint64_t kMaxFrames = 4096;

    explicit CRotationKnob(CStandardGUI_X* gui);
    // Every setting and a copy of each frame; the copy's cache starts empty, with the same capacity.
    CRotationKnob(const CRotationKnob& other);
    ~CRotationKnob() override;

    cControl_X* Clone() const override { return new CRotationKnob(*this); }
    int FinishCreateSelf() override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    int DrawSelf() override;
    void UpdatePointerSelf(unsigned long registration) override;
    // A "MouseDown" registration clicked on an opaque pixel of the scale-marks mask jumps to the
    // click's angle; every other registration widens the drag's value rectangle.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;

    // The centre made absolute: the given one (relative to the top-left corner) or the middle.
    void UpdateCenterPoint();
    // Feeds the cache after the frame or the sub-sequence changed.
    void UpdateCache(int64_t oldSubSequence, uint64_t oldFrame);
    // The mark closest to the value (the lower of two equally close); the value without marks.
    double FindClosestScaleMarksValue(double value) const;
    // Deletes the frames (and forgets the cache's entries, which pointed at them).
    void ClearBmpKnobVec();

    // The angle of a point around the centre, in radians: 0 just left of straight below, growing
    // clockwise through π/2 (left), π (above) and 3π/2 (right) to 2π just right of straight below.
    static double ClickAngle(const zxZefraV9_7::ZCPoint2D<short>& point,
                             const zxZefraV9_7::ZCPoint2D<short>& centre);

    uint64_t GetNumFrames() const { return m_NumFrames; }
    uint64_t GetCurrentFrame() const { return m_CurrentFrame; }
    uint64_t GetSubSequenceSteps() const { return m_SubSequenceSteps; }
    int64_t GetCurrentSubSequence() const { return m_CurrentSubSequence; }
    bool HasSequence() const { return m_HasSequence; }
    bool IsDiscreteStep() const { return m_DiscreteStep; }
    bool IsClipable() const { return m_Clipable; }
    bool IsRefreshGUI() const { return m_RefreshGUI; }
    bool IsCounterClockwise() const { return m_CounterClockwise; }
    bool IsReleaseInactiveSeries() const { return m_ReleaseInactiveSeries; }
    double GetMinAngle() const { return m_MinAngle; }
    double GetMaxAngle() const { return m_MaxAngle; }
    const zxZefraV9_7::ZCPoint2D<short>& GetKnobCenter() const { return m_KnobCenter; }
    EScaleMarksScaling GetScaleMarksScaling() const { return m_ScaleMarksScaling; }
    double GetScalingStep() const { return m_ScalingStep; }
    const std::vector<double>& GetScaleMarks() const { return m_ScaleMarks; }
    const CZXImageCache& GetCache() const { return m_Cache; }
    // The frame image; null beyond the frames.
    zxZefraV9_7::CZXImage* GetFrame(uint64_t index) const;

    // Texture accounting (tests, benchmarks): the frames holding at least one texture, and the
    // textures the frames hold in all.
    size_t CountFramesWithTextures() const;
    size_t CountLiveTextures() const;

private:
    // The textures of the frame: its own list with an instance registry, else its picture's.
    static size_t TexturesOf(const zxZefraV9_7::CZXImage& frame);
    // A frame about to get its texture joins the cache: every frame that holds a texture is one the
    // cache can release (a frame shown without a change of frame, as the first one is, would never
    // be pushed by UpdateCache and keep its texture for good).
    void KeepInCache(zxZefraV9_7::CZXImage* frame);
    void ReadAngleRange(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadScaleMarksScaling(const zxZefraV9_7::XML::CXMLElement* element);
    // The clicked registration's new state for the angle; false when the angle is off the scale.
    bool StateForAngle(const ZCParamRegistrationData& registration, double angle, double& state) const;

    uint64_t m_NumFrames;
    uint64_t m_CurrentFrame;
    bool m_DiscreteStep;
    zxZefraV9_7::ZCZXImagesVector m_Frames;
    CZXImageCache m_Cache;
    bool m_HasSequence;
    bool m_RefreshGUI;
    bool m_Clipable;
    double m_MinAngle;
    double m_MaxAngle;
    bool m_CounterClockwise;
    // As read (relative to the top-left corner; (0, 0) for none), and the absolute centre in use.
    zxZefraV9_7::ZCPoint2D<short> m_GivenCenter;
    zxZefraV9_7::ZCPoint2D<short> m_KnobCenter;
    std::vector<double> m_ScaleMarks;
    EScaleMarksScaling m_ScaleMarksScaling;
    double m_ScalingStep;
    bool m_CacheGiven;
    uint64_t m_SubSequenceSteps;
    int64_t m_CurrentSubSequence;
    bool m_ReleaseInactiveSeries;
};
