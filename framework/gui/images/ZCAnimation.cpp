// The animation.
#include "framework/gui/images/ZCAnimation.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/clock/ZUGuiClock.h"

#include <cmath>
#include <cstdlib>

namespace zxZefraV9_7
{

// Plays a list of pictures by computing the frame from elapsed milliseconds whenever the current
// picture is asked for; no thread or callback drives it. The drawing and size methods go through
// GetCurrentImage, which runs UpdateTimer first, so even asking for the width can move the
// animation on. StartAnimation derives the time per frame from the total time and the number of
// frames, so both should be in place before it is called.
ZCAnimation::ZCAnimation(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : CZXImageDisplayer(container, master), m_Frames(container, master)
{
}

// Play state and clock are copied too, so a copy of a running animation runs on from the same
// position.
ZCAnimation::ZCAnimation(const ZCAnimation& other)
    : CZXImageDisplayer(other), m_Frames(other.m_Frames), m_Running(other.m_Running),
      m_TotalTime(other.m_TotalTime), m_TimerNeeded(other.m_TimerNeeded), m_FramePeriod(other.m_FramePeriod),
      m_LastTime(other.m_LastTime), m_Elapsed(other.m_Elapsed), m_LastFrame(other.m_LastFrame),
      m_NeedsRefresh(other.m_NeedsRefresh)
{
}

ZCAnimation& ZCAnimation::operator=(const ZCAnimation& other)
{
    if (this != &other)
    {
        CZXImageDisplayer::operator=(other);
        copyFrom(other);
    }
    return *this;
}

// Copies this class's own fields and leaves the base part alone; operator= assigns the base first.
void ZCAnimation::copyFrom(const ZCAnimation& other)
{
    if (this == &other)
        return;
    m_Frames = other.m_Frames;
    m_Running = other.m_Running;
    m_TotalTime = other.m_TotalTime;
    m_TimerNeeded = other.m_TimerNeeded;
    m_FramePeriod = other.m_FramePeriod;
    m_LastTime = other.m_LastTime;
    m_Elapsed = other.m_Elapsed;
    m_LastFrame = other.m_LastFrame;
    m_NeedsRefresh = other.m_NeedsRefresh;
}

ZCAnimation::~ZCAnimation()
{
    clear();
}

void ZCAnimation::clear()
{
    if (m_Running)
        StopAnimation();
    // The total time, the elapsed time and the last frame number outlive the frames.
    m_Frames.clear();
}

ZTErr ZCAnimation::StartAnimation()
{
    if (!IsValidSelf() || GetLastErr() != eNoErr)
        return -1;
    m_Frames.SetCurrentImage(0);
    // With a total time of 0 the animation counts as running but needs no timer: UpdateTimer
    // returns -1 and the picture stays at frame 0.
    if (m_TotalTime != 0)
    {
        SetRelativeTimeOut();
        m_TimerNeeded = true;
    }
    m_Running = true;
    return eNoErr;
}

ZTErr ZCAnimation::StopAnimation()
{
    m_TimerNeeded = false;
    m_Running = false;
    return eNoErr;
}

void ZCAnimation::SetRelativeTimeOut()
{
    // A total of 1000 ms over 4 frames gives 250 ms each. An empty list would divide by zero, so
    // it keeps the old period.
    if (!m_Frames.empty())
        m_FramePeriod = static_cast<double>(m_TotalTime) / static_cast<double>(m_Frames.size());
}

ZTErr ZCAnimation::UpdateTimer()
{
    if (!m_TimerNeeded)
        return -1;
    const double now = Utils::GetGuiSecondsCount() * 1000.0;
    m_Elapsed += now - m_LastTime;
    m_LastTime = now;
    // The remainder copes with several rounds passing between two calls: with a total of 1000,
    // both 1250 and 3250 come out as 250, which at 250 ms a frame is frame 1.
    if (m_TotalTime != 0 && m_Elapsed > m_TotalTime)
        m_Elapsed = std::fmod(m_Elapsed, static_cast<double>(m_TotalTime));
    const double position = m_FramePeriod > 0 ? m_Elapsed / m_FramePeriod : 0;
    // A clock that went back can make the position negative, and converting that to unsigned would
    // be undefined.
    const uint32_t frame = position > 0 ? static_cast<uint32_t>(position) : 0;
    // The refresh flag describes the latest update alone: another call within the same frame
    // clears it, so it has to be read before the picture is asked for again.
    if (frame == m_LastFrame)
        m_NeedsRefresh = false;
    else
    {
        m_Frames.SetCurrentImage(frame);
        m_LastFrame = frame;
        m_NeedsRefresh = true;
    }
    return eNoErr;
}

CZXImageDisplayer* ZCAnimation::GetCurrentImage()
{
    if (m_Running)
        UpdateTimer();
    return m_Frames.GetCurrentImage();
}

CZXImageDisplayer* ZCAnimation::GetCurrentImageBySubIndex(uint64_t index) const
{
    // Both tests come before the modulo, which would turn kNoImage into an ordinary frame and fail
    // on an empty list. Other indexes wrap round: 7 of 5 frames is frame 2.
    if (index == ZCZXImagesVector::kNoImage || m_Frames.empty())
        return nullptr;
    return m_Frames[static_cast<size_t>(index % m_Frames.size())];
}

void ZCAnimation::FinishCreate()
{
    for (CZXImageDisplayer* frame : m_Frames)
        if (frame)
            frame->FinishCreate();
}

bool ZCAnimation::IsPixelTransparent(const ZCPoint2D<short>& point) const
{
    // Uses the frame last set without advancing the timer. If there is none, the point counts as
    // not transparent.
    uint64_t index = 0;
    m_Frames.GetCurrentImageIndex(index);
    if (index >= m_Frames.size() || m_Frames[static_cast<size_t>(index)] == nullptr)
        return false;
    return m_Frames[static_cast<size_t>(index)]->IsPixelTransparent(point);
}

void ZCAnimation::DrawImage()
{
    if (CZXImageDisplayer* frame = GetCurrentImage())
        frame->DrawImage();
}

void ZCAnimation::DrawImage(const ZCPoint2D<short>& point)
{
    if (CZXImageDisplayer* frame = GetCurrentImage())
        frame->DrawImage(point);
}

void ZCAnimation::DrawImageClipped(const ZCPoint2D<short>& point, const ZURect<short>& clip)
{
    if (CZXImageDisplayer* frame = GetCurrentImage())
        frame->DrawImageClipped(point, clip);
}

void ZCAnimation::DrawImageScaled(const ZURect<short>& rect)
{
    if (CZXImageDisplayer* frame = GetCurrentImage())
        frame->DrawImageScaled(rect);
}

int32_t ZCAnimation::GetWidth()
{
    // Frames may differ in size, and time may pass between this call and GetHeight, so the two can
    // describe different frames.
    CZXImageDisplayer* frame = GetCurrentImage();
    return frame ? frame->GetWidth() : 0;
}

int32_t ZCAnimation::GetHeight()
{
    CZXImageDisplayer* frame = GetCurrentImage();
    return frame ? frame->GetHeight() : 0;
}

uint32_t ZCAnimation::GetImageSize()
{
    CZXImageDisplayer* frame = GetCurrentImage();
    return frame ? frame->GetImageSize() : 0;
}

void ZCAnimation::ReadFromXML(const XML::CXMLElement* element)
{
    if (m_Running)
        StopAnimation();
    // Emptied before the null test, so a null element leaves an animation without frames. Without
    // a "Time" child the previous total time stays.
    m_Frames.clear();
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Time")
            m_TotalTime = static_cast<uint32_t>(std::strtoul(child->GetText().c_str(), nullptr, 10));
        else if (child->GetName() == "ImageList")
            m_Frames.ReadFromXML(child);
    }
}

void ZCAnimation::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // Zero is left out, as it is the value a new animation has when it reads the element back.
    // Whether it is running is not written.
    if (m_TotalTime != 0)
        element->push_back(new XML::CXMLElement("Time", static_cast<unsigned int>(m_TotalTime)));
    if (!m_Frames.empty())
    {
        XML::CXMLElement* list = new XML::CXMLElement("ImageList");
        m_Frames.WriteToXML(list);
        element->push_back(list);
    }
}

} // namespace zxZefraV9_7
