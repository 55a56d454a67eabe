// The rotation knob.
#include "framework/gui/knobs/CRotationKnob.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "foundation/xml/values/ZUXMLVectors.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/TexturedImage.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "hosting/views/events/ZCEventData.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

const double kTwoPi = 2.0 * M_PI;
// Stands in for the key state when a mouse handler has no event, so the registration tests still
// get a readable array of four.
const bool kNoModifiers[4] = {false, false, false, false};

zxOGL::Draw::ZCNonSharedTexturesMaster* RegistryOf(CStandardGUI_X* gui)
{
    return gui ? gui->GetTexturesMaster() : nullptr;
}

// Half away from zero.
double Round(double value)
{
    return std::round(value);
}

// A non-negative count from an attribute; 0 for none, a negative or an unreadable one.
uint64_t CountAttrib(const XML::CXMLElement* element, const char* name, bool& present)
{
    // Missing and unusable values both count as 0 but differ in the present flag: "-3" gives 0
    // with present true, so callers can tell an explicit zero from silence. Parsing stops at the
    // first non-digit, so "12abc" gives 12.
    ZCFixedString<31> text;
    present = element->GetAttrib(name, text);
    if (!present)
        return 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > 0 ? static_cast<uint64_t>(value) : 0;
}

// Truncated whole degrees; the margin keeps a read whole number whole after the round trip through
// radians.
int WholeDegrees(double radians)
{
    return static_cast<int>(std::trunc(radians * 180.0 / M_PI + 1e-9));
}

} // namespace

// Starts with the full circle from 0 to two pi as the angle range. WriteToXMLSelf compares against
// these same starting values to decide what can be left out.
CRotationKnob::CRotationKnob(CStandardGUI_X* gui)
    : cControl_X(gui), m_NumFrames(0), m_CurrentFrame(0), m_DiscreteStep(false),
      m_Frames(ResourceContainer(), RegistryOf(gui)), m_HasSequence(false), m_RefreshGUI(false),
      m_Clipable(false), m_MinAngle(0), m_MaxAngle(kTwoPi), m_CounterClockwise(false),
      m_ScaleMarksScaling(eScaleNone), m_ScalingStep(1.0), m_CacheGiven(false), m_SubSequenceSteps(0),
      m_CurrentSubSequence(0), m_ReleaseInactiveSeries(false)
{
    SetControlFlag("DrawSelectionAboveControl", true);
    SetDirection(0);
}

CRotationKnob::CRotationKnob(const CRotationKnob& other)
    : cControl_X(other), m_NumFrames(other.m_NumFrames), m_CurrentFrame(other.m_CurrentFrame),
      m_DiscreteStep(other.m_DiscreteStep), m_Frames(other.m_Frames), m_HasSequence(other.m_HasSequence),
      m_RefreshGUI(other.m_RefreshGUI), m_Clipable(other.m_Clipable), m_MinAngle(other.m_MinAngle),
      m_MaxAngle(other.m_MaxAngle), m_CounterClockwise(other.m_CounterClockwise),
      m_GivenCenter(other.m_GivenCenter), m_KnobCenter(other.m_KnobCenter), m_ScaleMarks(other.m_ScaleMarks),
      m_ScaleMarksScaling(other.m_ScaleMarksScaling), m_ScalingStep(other.m_ScalingStep),
      m_CacheGiven(other.m_CacheGiven), m_SubSequenceSteps(other.m_SubSequenceSteps),
      m_CurrentSubSequence(other.m_CurrentSubSequence), m_ReleaseInactiveSeries(other.m_ReleaseInactiveSeries)
{
    // Only the capacity is taken over. The other knob's cache holds pointers to the frames of that
    // knob, so this one starts empty and fills as its own frames are shown.
    m_Cache.SetCapacity(other.m_Cache.GetCapacity());
}

CRotationKnob::~CRotationKnob()
{
    // The frames release their own textures; the cache only points at them.
    m_Cache.Clear();
}

CZXImage* CRotationKnob::GetFrame(uint64_t index) const
{
    // Out-of-range indices give null, which covers a knob without frames, where the current frame
    // is still 0. UpdateCache and DrawSelf rely on this instead of checking the count themselves.
    return index < m_Frames.size() ? static_cast<CZXImage*>(m_Frames[index]) : nullptr;
}

void CRotationKnob::ClearBmpKnobVec()
{
    // The cache goes first because it only points at the frames; in the other order it would
    // briefly hold pointers to frames already gone.
    m_Cache.Clear();
    m_Frames.clear();
}

// XML -------------------------------------------------------------------------------------------

void CRotationKnob::ReadAngleRange(const XML::CXMLElement* element)
{
    int minimum = 0;
    const bool hasMinimum = element->GetAttrib("minAngle", minimum);
    // Limits are given in whole degrees and kept in radians. A value that fails its test leaves
    // the earlier limit in place: with minAngle 30, a maxAngle of 330 is taken as about 5.76,
    // while a maxAngle of 20 is ignored.
    if (hasMinimum && minimum >= 0 && minimum <= 360)
        m_MinAngle = minimum * M_PI / 180.0;
    int maximum = 0;
    if (element->GetAttrib("maxAngle", maximum) && maximum > (hasMinimum ? minimum : 0) && maximum <= 360)
        m_MaxAngle = maximum * M_PI / 180.0;
    ZCFixedString<31> direction;
    // A missing attribute leaves the direction alone, while a present one with text other than CCW
    // sets it to clockwise.
    if (element->GetAttrib("direction", direction))
        m_CounterClockwise = direction == "CCW";
}

void CRotationKnob::ReadScaleMarksScaling(const XML::CXMLElement* element)
{
    ZCFixedString<31> type;
    element->GetAttrib("scaleType", type);
    // Both step types share one number, read from the element's own content. The type decides
    // later, in StateForAngle, whether it counts in real-world units or in states. An unknown type
    // changes nothing.
    if (type == "realWorldSteps" || type == "statesSteps")
    {
        m_ScaleMarksScaling = type == "realWorldSteps" ? eScaleRealWorldSteps : eScaleStatesSteps;
        XML::ReadFromXML_Float(element, m_ScalingStep);
    }
    else if (type == "predefined")
    {
        m_ScaleMarksScaling = eScalePredefined;
        // Emptied first so that the list holds only the marks of this element.
        m_ScaleMarks.clear();
        XML::ReadFromXML_Float_Vector(element, m_ScaleMarks);
    }
}

void CRotationKnob::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM*)
{
    // The reset comes before the null test, so a null element leaves a knob without frames rather
    // than one with its old strip.
    ClearBmpKnobVec();
    m_HasSequence = false;
    m_NumFrames = 0;
    m_SubSequenceSteps = 0;
    if (element == nullptr)
        return;
    const XML::CXMLElement* sequence = nullptr;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Image")
        {
            bool present = false;
            const uint64_t steps = CountAttrib(child, "SequenceSteps", present);
            if (present)
                m_NumFrames = steps;
            // Only a non-zero step count makes this image the sequence. If several images have
            // one, the last is remembered, and the frames are built from it after the loop, once
            // the final count is known.
            if (steps != 0)
            {
                m_HasSequence = true;
                sequence = child;
            }
            const uint64_t capacity = CountAttrib(child, "SequenceCache", present);
            if (present)
            {
                // Naming a capacity, even zero, switches the knob to the evicting cache of
                // UpdateCache and KeepInCache. The limit is applied before the value is narrowed
                // to 32 bits, so a huge number cannot wrap to a small one.
                m_CacheGiven = true;
                m_Cache.SetCapacity(static_cast<uint32_t>(capacity > kMaxFrames ? kMaxFrames : capacity));
            }
            const uint64_t sub = CountAttrib(child, "SubSequenceSteps", present);
            if (present)
                m_SubSequenceSteps = sub;
        }
        else if (name == "ReleaseInactiveSeries")
            m_ReleaseInactiveSeries = true;
        else if (name == "DiscreteStep")
            m_DiscreteStep = true;
        else if (name == "RefreshGUI")
            m_RefreshGUI = true;
        else if (name == "Clipable")
            m_Clipable = true;
        else if (name == "AngleRange")
            ReadAngleRange(child);
        else if (name == "KnobCenter")
            XML::ReadFromXML_ZCPoint(child, m_GivenCenter);
        else if (name == "ScaleMarksScaling")
            ReadScaleMarksScaling(child);
    }
    // The cap must come before the frames are built, since it bounds how many are allocated, and
    // before the sub-sequence default below, which copies the count.
    if (m_NumFrames > kMaxFrames)
        m_NumFrames = kMaxFrames;
    if (m_NumFrames > 0 && m_HasSequence && sequence != nullptr)
    {
        m_Frames.reserve(m_NumFrames);
        for (uint64_t i = 0; i < m_NumFrames; ++i)
        {
            // Each step gets its own image, read from the same element, so they start out with the
            // same resource ID. FinishCreateSelf gives them consecutive ones.
            auto* frame = new CZXImage(ResourceContainer(), RegistryOf(GetGUI()));
            frame->ReadFromXML(sequence);
            m_Frames.push_back(frame);
        }
    }
    // Without sub-sequences the whole strip counts as one. FinishCreateSelf recognises this by the
    // two numbers being equal.
    if (m_SubSequenceSteps == 0)
        m_SubSequenceSteps = m_NumFrames;
}

void CRotationKnob::UpdateFromXMLSelf(const XML::CXMLElement* element, cALGORITHM* algorithm)
{
    ClearBmpKnobVec();
    // Reading only sets the centre when a KnobCenter element exists, so without this reset an
    // earlier centre would outlive an update that drops the element.
    m_GivenCenter = ZCPoint2D<short>(0, 0);
    ReadFromXMLSelf(element, algorithm);
}

void CRotationKnob::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM*) const
{
    if (element == nullptr)
        return;
    if (m_NumFrames > 0)
    {
        auto* image = new XML::CXMLElement("Image");
        // The first frame speaks for the strip: the frames share one element, and renumbering
        // leaves frame 0 with the base resource ID.
        if (const CZXImage* first = GetFrame(0))
            first->WriteToXML(image);
        if (m_HasSequence)
            image->AddAttrib("SequenceSteps", std::to_string(m_NumFrames));
        if (m_CacheGiven)
            image->AddAttrib("SequenceCache", std::to_string(m_Cache.GetCapacity()));
        // A sub-sequence as long as the strip is the default that reading fills in, so it is left
        // out.
        if (m_SubSequenceSteps != 0 && m_SubSequenceSteps != m_NumFrames)
            image->AddAttrib("SubSequenceSteps", std::to_string(m_SubSequenceSteps));
        element->push_back(image);
        if (m_ReleaseInactiveSeries)
            element->push_back(new XML::CXMLElement("ReleaseInactiveSeries"));
    }
    if (m_DiscreteStep)
        element->push_back(new XML::CXMLElement("DiscreteStep"));
    // Comparing the doubles exactly works for untouched limits, because they still hold the very
    // constants set by the constructor.
    if (m_MinAngle != 0 || m_MaxAngle != kTwoPi || m_CounterClockwise)
    {
        auto* range = new XML::CXMLElement("AngleRange");
        if (m_MinAngle != 0)
            range->AddAttrib("minAngle", WholeDegrees(m_MinAngle));
        if (m_MaxAngle != kTwoPi)
            range->AddAttrib("maxAngle", WholeDegrees(m_MaxAngle));
        if (m_CounterClockwise)
            range->AddAttrib("direction", "CCW");
        element->push_back(range);
    }
    const ZURect<short>& rect = GetDrawableRect();
    const ZCPoint2D<short> middle(static_cast<short>((rect.left + rect.right) / 2),
                                  static_cast<short>((rect.top + rect.bottom) / 2));
    // The centre is worked out as in UpdateCenterPoint and written only if it differs from the
    // middle of the rectangle. With left 10, right 110, top 20 and bottom 120, a given centre of
    // (50, 50) lands on the middle (60, 70) and is omitted. What gets written is the offset from
    // the top left corner, not the absolute point.
    const bool given = m_GivenCenter.h != 0 || m_GivenCenter.v != 0;
    const ZCPoint2D<short> centre = given ? ZCPoint2D<short>(static_cast<short>(m_GivenCenter.h + rect.left),
                                                             static_cast<short>(m_GivenCenter.v + rect.top))
                                          : middle;
    if (!(centre == middle))
        element->push_back(XML::WriteToXML_ZCPoint(m_GivenCenter, new XML::CXMLElement("KnobCenter")));
    if (m_ScaleMarksScaling == eScaleRealWorldSteps || m_ScaleMarksScaling == eScaleStatesSteps)
    {
        auto* scaling = new XML::CXMLElement("ScaleMarksScaling", m_ScalingStep);
        scaling->AddAttrib("scaleType",
                           m_ScaleMarksScaling == eScaleRealWorldSteps ? "realWorldSteps" : "statesSteps");
        element->push_back(scaling);
    }
    else if (m_ScaleMarksScaling == eScalePredefined)
    {
        auto* scaling = XML::WriteToXML_Float_Vector(m_ScaleMarks, new XML::CXMLElement("ScaleMarksScaling"));
        scaling->AddAttrib("scaleType", "predefined");
        element->push_back(scaling);
    }
}

// Finishing and following the parameter -----------------------------------------------------------

void CRotationKnob::UpdateCenterPoint()
{
    const ZURect<short>& rect = GetDrawableRect();
    // (0, 0) means that no centre was given, so the exact top left corner cannot be chosen. A
    // given centre is relative to the rectangle: with left 10 and right 110, h 30 gives 40, and no
    // centre gives 60. ClickAngle measures from this point, so it must be recomputed when the
    // rectangle or the given centre changes.
    if (m_GivenCenter.h != 0 || m_GivenCenter.v != 0)
        m_KnobCenter = ZCPoint2D<short>(static_cast<short>(m_GivenCenter.h + rect.left),
                                        static_cast<short>(m_GivenCenter.v + rect.top));
    else
        m_KnobCenter = ZCPoint2D<short>(static_cast<short>((rect.left + rect.right) / 2),
                                        static_cast<short>((rect.top + rect.bottom) / 2));
}

int CRotationKnob::FinishCreateSelf()
{
    // The frames of a strip sit under consecutive resource IDs: a first ID of 200 with 64 frames
    // gives 200 to 263. A first ID of -1 leaves the numbering alone.
    if (m_HasSequence && !m_Frames.empty() && GetFrame(0)->GetResID() != -1)
    {
        const short first = GetFrame(0)->GetResID();
        for (size_t i = 0; i < m_Frames.size(); ++i)
            GetFrame(i)->SetResID(static_cast<short>(static_cast<uint16_t>(first + i)));
    }
    UpdateCenterPoint();
    m_CurrentFrame = 0;
    cControl_X::UpdatePointer(0);
    const ZCParamRegistrationData* lead = GetLeadRegistration();
    // A discrete lead parameter forces step mode even if the XML has no DiscreteStep element.
    if (lead != nullptr && lead->IsActiveControllerParameterDiscrete())
        m_DiscreteStep = true;
    m_CurrentSubSequence = 0;
    // With no capacity given, the cache is made to hold one sub-sequence: 128 frames in
    // sub-sequences of 32 give 32 places. UpdateCache then fills it and empties it when the
    // sub-sequence changes.
    if (!m_CacheGiven && m_ReleaseInactiveSeries)
        m_Cache.SetCapacity(
            static_cast<uint32_t>(m_SubSequenceSteps > kMaxFrames ? kMaxFrames : m_SubSequenceSteps));
    // Releasing needs a second series to become inactive, so it is switched off when one
    // sub-sequence covers the strip. A given cache also switches it off, because it evicts frames
    // by itself.
    if (m_SubSequenceSteps == m_NumFrames || m_CacheGiven)
        m_ReleaseInactiveSeries = false;
    return 0;
}

// Picks the frame in two stages: first a position from the parameter's value, by one of three
// rules, then an offset if graph data selects another sub-sequence. An index outside the
// registrations keeps the frame but still resets the sub-sequence to 0.
void CRotationKnob::UpdatePointerSelf(unsigned long index)
{
    // Both old values are saved before anything is overwritten, because UpdateCache decides what
    // to keep by comparing them with the new ones.
    const uint64_t oldFrame = m_CurrentFrame;
    const int64_t oldSubSequence = m_CurrentSubSequence;
    m_CurrentSubSequence = 0;
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (index < registrations.size())
    {
        const ZCParamRegistrationData& registration = registrations[index];
        const bool lead = index == GetLeadRegistrationIndex();
        const bool discreteParam = registration.IsActiveControllerParameterDiscrete();
        const double state = registration.GetValue();
        if (!m_DiscreteStep && lead)
        {
            if (m_SubSequenceSteps > 0)
            {
                const double last = static_cast<double>(m_SubSequenceSteps - 1);
                // A continuous state runs from 0 to 1000 and is spread over one sub-sequence, not
                // the whole strip. With 64 steps, state 500 gives 31.5, rounded to frame 32, and
                // state 1000 gives frame 63. States beyond either end are held at the first or
                // last step.
                const double frame = Round(state * 0.001 * last);
                m_CurrentFrame =
                    frame <= 0 ? 0 : (frame >= last ? m_SubSequenceSteps - 1 : static_cast<uint64_t>(frame));
            }
        }
        else if (m_DiscreteStep && lead && discreteParam)
        {
            const int32_t states = registration.GetNumStates();
            if (m_NumFrames > 0 && states > 0)
            {
                // A discrete state is already a step number. With 5 states, state 3 shows frame 3
                // and state 5 wraps to 0; if the strip has only 4 frames, state 4 stays on the
                // last one, frame 3.
                const uint64_t position = state > 0 ? static_cast<uint64_t>(state) : 0;
                m_CurrentFrame = std::min(m_NumFrames - 1, position % static_cast<uint64_t>(states));
            }
        }
        else if (m_DiscreteStep && (registration.GetRegisterFlag(eRegMouseHorizontal) ||
                                    registration.GetRegisterFlag(eRegMouseVertical)))
        {
            // In step mode, a dragged parameter that is not a discrete lead is placed by its
            // real-world value, so a curved parameter moves the knob evenly in its own units. From
            // 0 to 10 with 11 frames, 7.5 truncates to frame 7. Equal ends would divide by zero
            // and are skipped.
            const double low = registration.StateToRealWorld(0);
            const double high = registration.StateToRealWorld(1000);
            const double value = registration.StateToRealWorld(state);
            if (m_NumFrames > 0 && high != low)
            {
                const double frame =
                    std::trunc((value - low) / (high - low) * static_cast<double>(m_NumFrames - 1));
                // The negated test also catches a result that is not a number, which would
                // otherwise reach the integer cast.
                m_CurrentFrame = !(frame > 0) ? 0 : std::min(m_NumFrames - 1, static_cast<uint64_t>(frame));
            }
        }
        if ((m_DiscreteStep || lead) && registration.GetRegisterFlag(eRegGraph))
        {
            // The parameter's graph data, whether or not the registration shows it in a window.
            ZCParamGraphDataInterface* graph =
                registration.IsBound()
                    ? registration.GetAlgorithm()->GetParamGraphData(registration.GetRegisteredParam())
                    : nullptr;
            const void* data = graph != nullptr ? graph->GetGraphData() : nullptr;
            // The first 16-bit value of the graph data is the sub-sequence number, so at least two
            // bytes must be there. Copying the bytes avoids assuming that the buffer is aligned
            // for that type.
            if (data != nullptr && graph->GetGraphSizeInBytes() >= sizeof(int16_t))
            {
                int16_t first = 0;
                std::memcpy(&first, data, sizeof(first));
                m_CurrentSubSequence = first;
                // With 32 steps per sub-sequence, sub-sequence 2 and position 5 give frame 69.
                // Signed arithmetic lets a negative number be noticed; a result outside the strip
                // leaves the position found above.
                const int64_t frame = m_CurrentSubSequence * static_cast<int64_t>(m_SubSequenceSteps) +
                                      static_cast<int64_t>(m_CurrentFrame);
                if (frame >= 0 && static_cast<uint64_t>(frame) < m_NumFrames)
                    m_CurrentFrame = static_cast<uint64_t>(frame);
            }
        }
    }
    UpdateCache(oldSubSequence, oldFrame);
}

// Runs after the current frame and sub-sequence have been set, and serves two separate ways of
// holding frames: a cache of given size that evicts, or one that collects a series and drops it as
// a whole.
void CRotationKnob::UpdateCache(int64_t oldSubSequence, uint64_t oldFrame)
{
    CZXImage* current = GetFrame(m_CurrentFrame);
    if (m_CacheGiven && m_CurrentFrame != oldFrame)
    {
        if (current != nullptr)
            if (CZXImage* evicted = m_Cache.Push(current))
                evicted->ReleaseRef();
        return;
    }
    // While the series stays the same, its frames simply gather until the cache is full; nothing
    // is evicted in this mode.
    if (m_ReleaseInactiveSeries && m_CurrentSubSequence == oldSubSequence && !m_Cache.IsFull() &&
        current != nullptr)
        m_Cache.Push(current);
    // A new series lets go of what the old one held. The new current frame is not added at this
    // point; it enters when DrawSelf calls KeepInCache.
    if (m_ReleaseInactiveSeries && m_CurrentSubSequence != oldSubSequence)
        m_Cache.ReleaseAll();
}

// Follows the same two ways as UpdateCache but without asking whether the frame changed, so a
// frame drawn without a change, such as the initial one, is also kept.
void CRotationKnob::KeepInCache(CZXImage* frame)
{
    if (m_CacheGiven)
    {
        if (CZXImage* evicted = m_Cache.Push(frame))
            evicted->ReleaseRef();
    }
    else if (m_ReleaseInactiveSeries && !m_Cache.IsFull())
        m_Cache.Push(frame);
}

// Direct clicks ------------------------------------------------------------------------------------

double CRotationKnob::ClickAngle(const ZCPoint2D<short>& point, const ZCPoint2D<short>& centre)
{
    const short dh = static_cast<short>(point.h - centre.h);
    const short dv = static_cast<short>(point.v - centre.v);
    // Measures clockwise from straight down, with v growing downwards: left of the centre gives a
    // half pi, above it pi, right of it three halves of pi. Exactly below gives two pi rather than
    // 0, and a click on the centre itself gives pi.
    return std::atan2(static_cast<double>(dh), static_cast<double>(static_cast<short>(-dv))) + M_PI;
}

double CRotationKnob::FindClosestScaleMarksValue(double value) const
{
    if (m_ScaleMarks.empty())
        return value;
    double best = m_ScaleMarks.front();
    for (double mark : m_ScaleMarks)
    {
        const double distance = std::fabs(mark - value);
        const double bestDistance = std::fabs(best - value);
        // The marks may come in any order, as the whole list is searched. On a tie the smaller
        // mark wins: with marks 0, 10 and 20, the value 15 gives 10.
        if (distance < bestDistance || (distance == bestDistance && mark < best))
            best = mark;
    }
    return best;
}

bool CRotationKnob::StateForAngle(const ZCParamRegistrationData& registration, double angle,
                                  double& state) const
{
    // A counter-clockwise knob measures the angle the other way round, then maps it as a clockwise one.
    if (m_CounterClockwise)
        angle = kTwoPi - angle;
    // Refuses an angle outside the range, so a click in the gap of the scale sets nothing. An
    // empty range is refused too, which protects the division below.
    if (angle < m_MinAngle || angle > m_MaxAngle || !(m_MaxAngle > m_MinAngle))
        return false;
    const int32_t states = registration.GetNumStates();
    // A discrete parameter counts its states from 0, so 5 states span 0 to 4. With a range of 30
    // to 330 degrees, a click straight up at 180 gives half: 500 for a continuous parameter, 2 for
    // this one.
    const double range = registration.IsActiveControllerParameterDiscrete() ? states - 1.0 : 1000.0;
    // The fraction first: a click half way round gives exactly half the range.
    state = (angle - m_MinAngle) / (m_MaxAngle - m_MinAngle) * range;
    // A step that is not a positive number snaps to nothing.
    const bool step = m_ScalingStep > 0 && std::isfinite(m_ScalingStep);
    switch (m_ScaleMarksScaling)
    {
    // Snaps in the parameter's own units by converting there and back. With a step of 0.5, a value
    // of 3.3 becomes 6.6 steps, rounds to 7 and returns as 3.5.
    case eScaleRealWorldSteps:
        if (step)
            state = registration.RealWorldToState(
                Round(registration.StateToRealWorld(state) / m_ScalingStep) * m_ScalingStep);
        break;
    // Snaps the state directly, without a conversion: with a step of 50, state 523 is 10.46 steps
    // and becomes 500.
    case eScaleStatesSteps:
        if (step)
            state = Round(state / m_ScalingStep) * m_ScalingStep;
        break;
    // Picks the nearest listed mark in real-world units, then converts it back to a state.
    case eScalePredefined:
        if (!m_ScaleMarks.empty())
            state = registration.RealWorldToState(
                FindClosestScaleMarksValue(registration.StateToRealWorld(state)));
        break;
    default:
        break;
    }
    return true;
}

// Does two jobs for each registration: a click on the scale marks sets its value at once and
// returns the resulting buffers as a chain, and otherwise its present value widens the limits
// handed in by the caller.
CRotationKnob::BUFFER_HEADER* CRotationKnob::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool&)
{
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : kNoModifiers;
    const CZXImage& mask = GetScaleMarksMask();
    // The marks have whatever shape the mask image gives them, and only its non-transparent pixels
    // count. Without an event or a loaded mask the knob has no direct clicks.
    const bool onMarks = event != nullptr && IsLoaded(mask) &&
                         !mask.IsPixelTransparent(CalcRelativeClickPoint(event->GetMouseLocation()));
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        if (onMarks && registration.IsRegisteredToType(eRegMouseDown, modifiers))
        {
            double state = 0;
            if (StateForAngle(registration, ClickAngle(event->GetMouseLocation(), m_KnobCenter), state))
                chain = Chain(chain, registration.SetParamValue(state, eRegNone, modifiers));
            // A registration that takes direct clicks is finished here even if the angle was
            // refused, so it adds nothing to the limits.
            continue;
        }
        if (limits == nullptr)
            continue;
        double value = registration.GetValue();
        // Brings a discrete state onto the same 0 to 1000 scale as the continuous ones: state 2 of
        // 5 becomes 500. With a single state the divisor would be zero, so the value stays as it
        // is.
        if (registration.IsActiveControllerParameterDiscrete() && registration.GetNumStates() > 1)
            value = value / (registration.GetNumStates() - 1) * 1000.0;
        if (registration.IsRegisteredToType(eRegMouseVertical, modifiers))
        {
            // The limits are only ever widened, so several registrations combine into one span.
            // The caller must fill in starting values before the call.
            limits->top = std::min(limits->top, value);
            limits->bottom = std::max(limits->bottom, value);
        }
        if (registration.IsRegisteredToType(eRegMouseHorizontal, modifiers))
        {
            limits->left = std::min(limits->left, value);
            limits->right = std::max(limits->right, value);
        }
    }
    return chain;
}

// Drawing ----------------------------------------------------------------------------------------------

int CRotationKnob::DrawSelf()
{
    CStandardGUI_X* gui = GetGUI();
    const ZURect<short>& rect = GetDrawableRect();
    // The background is repainted here only while the GUI itself is not waiting for a refresh, and
    // not for a clipable knob.
    if (gui != nullptr && !gui->CDrawable::NeedRefresh() && !m_Clipable)
        gui->DrawBasePicts(rect);
    if (m_Clipable)
        for (const ZCParamRegistrationData& registration : GetRegistrations())
            if (CZXImageDisplayer* image = registration.GetParamCurrentImage())
            {
                const ZURect<short>& window = registration.GetBitmapWin();
                image->DrawImage(ZCPoint2D<short>(window.left, window.top));
            }
    // The constructor turns this flag on. The two tests of it are opposites, so the selection is
    // drawn once per pass.
    const bool selectionAbove = GetControlFlag(eDrawSelectionAboveControl);
    if (!selectionAbove)
        DrawSelectionBitmap();
    if (m_HasSequence)
        if (CZXImage* frame = GetFrame(m_CurrentFrame))
            if (frame->IsValid())
            {
                // Covers frames that UpdateCache did not add, such as the first one of a new
                // series.
                KeepInCache(frame);
                frame->DrawImage(ZCPoint2D<short>(rect.left, rect.top));
            }
    if (!m_Clipable)
        DrawParamsData();
    if (selectionAbove)
        DrawSelectionBitmap();
    return ClearRefresh();
}

// Texture accounting --------------------------------------------------------------------------------

size_t CRotationKnob::TexturesOf(const CZXImage& frame)
{
    // Textures are held in one of two places: by the frame itself when they are not shared,
    // otherwise by its picture. A frame without a picture counts as zero.
    if (frame.IsNonSharedTextures())
        return frame.Textures().size();
    const TexturedImage* picture = frame.GetPicture();
    return picture != nullptr ? picture->OwnTextures().size() : 0;
}

// Counts frames, not textures: a frame holding three textures adds one here and three in
// CountLiveTextures.
size_t CRotationKnob::CountFramesWithTextures() const
{
    size_t count = 0;
    for (size_t i = 0; i < m_Frames.size(); ++i)
        if (TexturesOf(*GetFrame(i)) > 0)
            ++count;
    return count;
}

size_t CRotationKnob::CountLiveTextures() const
{
    size_t count = 0;
    for (size_t i = 0; i < m_Frames.size(); ++i)
        count += TexturesOf(*GetFrame(i));
    return count;
}
