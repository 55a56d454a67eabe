// ZCAnimation: a sequence of pictures played on a timer; its frame advances when somebody asks for
// its current picture while it runs.
#pragma once

#include "framework/gui/images/CZXImageDisplayer.h"
#include "framework/gui/images/ZCZXImagesVector.h"

namespace zxZefraV9_7
{

// Holds the frames and the state of their playback, with all times in milliseconds. Running and
// needing a timer are separate: an animation without a total time can run and yet stay on one
// picture. Reading from XML fills in frames and time but does not start it; StartAnimation does.
class ZCAnimation : public CZXImageDisplayer
{
public:
    ZCAnimation(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCAnimation(const ZCAnimation& other);
    ZCAnimation& operator=(const ZCAnimation& other);
    ~ZCAnimation() override;

    void copyFrom(const ZCAnimation& other);
    // The caller owns the copy.
    CZXImageDisplayer* Duplicate() const override { return new ZCAnimation(*this); }
    // Without frames StartAnimation refuses to run.
    bool IsValidSelf() const override { return !m_Frames.empty(); }
    bool IsSequence() const override { return true; }
    bool IsAnimation() const { return m_Running; }
    bool NeedTimer() const { return m_TimerNeeded; }
    bool NeedRefresh() const { return m_NeedsRefresh; }
    void ClearRefresh() { m_NeedsRefresh = false; }

    // -1 when not valid or in error.
    ZTErr StartAnimation();
    ZTErr StopAnimation();
    void SetRelativeTimeOut();
    // -1 when no timer is needed.
    ZTErr UpdateTimer();
    CZXImageDisplayer* GetCurrentImage();
    CZXImageDisplayer* GetCurrentImageBySubIndex(uint64_t index) const;
    void FinishCreate() override;
    bool IsPixelTransparent(const ZCPoint2D<short>& point) const override;
    void DrawImage() override;
    void DrawImage(const ZCPoint2D<short>& point) override;
    void DrawImageClipped(const ZCPoint2D<short>& point, const ZURect<short>& clip) override;
    void DrawImageScaled(const ZURect<short>& rect) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    uint32_t GetImageSize() override;
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;
    void clear();

    ZCZXImagesVector& Frames() { return m_Frames; }
    uint32_t GetTotalTime() const { return m_TotalTime; }
    // The wrap-round uses the new total at once, but the time per frame changes only when
    // SetRelativeTimeOut runs, as it does in StartAnimation.
    void SetTotalTime(uint32_t ms) { m_TotalTime = ms; }
    double GetFramePeriod() const { return m_FramePeriod; }

private:
    ZCZXImagesVector m_Frames;
    bool m_Running = false;
    uint32_t m_TotalTime = 0;
    bool m_TimerNeeded = false;
    double m_FramePeriod = 1000.0;
    // The clock reading at the last update; the next one adds the difference to m_Elapsed.
    double m_LastTime = 0;
    double m_Elapsed = 0;
    // Matches no real frame, so the first update sees a change even at frame 0 and asks for a
    // refresh.
    uint32_t m_LastFrame = 0xFFFFFFFFu;
    bool m_NeedsRefresh = false;
};

} // namespace zxZefraV9_7
