// Link groups on the test plug-in's algorithm with the fake host: activation aligning the members
// and rebinding their controls, propagation of one member's value (each co-member once), the
// controller lists, and copies of a template control bound to consecutive parameters of an array.
#include "framework/gui/controls/ZCParamRegistrationData.h"
#include "framework/gui/host/CStandardGUI_X.h"

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCFixedString;

// Indices into the parameters in the order SetUp adds them. The elements of "Band" must follow one
// another, as an element's parameter is its first index plus its offset: 5 to 8 here, which makes
// kCount 9.
enum
{
    kA,      // groups 2 and 5
    kB,      // groups 2 and 5
    kC,      // group 5
    kD,      // group 2
    kAlone,  // no group
    kArray0, // the array "Band", four elements
    kCount = kArray0 + 4
};

// The test algorithm, with absolute links switched off on demand.
class LinkAlgorithm : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // The answer given for every group. While it is true, activating a group copies a value to its
    // members; when false, the values stay as they are.
    bool absolute = true;

protected:
    bool IsLinkAbsolute(int) override { return absolute; }
};

// Connects the algorithm by hand instead of calling Connect, because the tests need the derived
// class with its switch and parameters that already name their groups.
class LinkGroupsTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        // Replaces the algorithm made by the base fixture. Everything below therefore has to be
        // done on the new one, beginning with its parameters.
        algorithm.reset(new LinkAlgorithm(TestComponent(), m_Container));
        std::vector<sCONTROL_PARAM> params;
        const char* names[] = {"A", "B", "C", "D", "Alone"};
        for (const char* name : names)
            params.push_back(LinearParam(name, 0, 1, 0.001));
        for (int i = 0; i < 4; ++i)
            params.push_back(LinearParam(("Band " + std::to_string(i)).c_str(), 0, 1, 0.001));
        // Group 2 thus holds A, B and D, and group 5 holds A, B and C. A and B share both groups,
        // which is what can make a change reach B twice.
        params[kA].linkGroups = {2, 5};
        params[kB].linkGroups = {2, 5};
        params[kC].linkGroups = {5};
        params[kD].linkGroups = {2};
        for (sCONTROL_PARAM& param : params)
            algorithm->GetParams().push_back(param);
        algorithm->FinishCreate();
        // The memory is 8 larger than needed and the offsets below are 4, so the algorithm's block
        // has 4 unused places on either side and an offset that is ignored shows up as a wrong
        // position.
        host.SetUpMemory(kCoefs + 8, kStates + 8);
        algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
        zxZefraV9_7::SDSPReqRes& requirements = algorithm->GetDSPReqResRef();
        requirements.fInternalY = kCoefs;
        requirements.fInternalX = kStates;
        requirements.fMaxSampleRate = 96000;
        algorithm->InitData();
        algorithm->SetCoefsOfs(4);
        algorithm->SetStatesOfs(4);
        algorithm->SetProcessActive(true);
        // Builds the groups from the linkGroups of the parameters, so it must come after these
        // have been added.
        algorithm->InitLinkGroups();
        // The calls made while connecting are dropped, and the count of live controls, which is
        // shared by all tests, starts at zero for this one.
        host.ClearCalls();
        TQTestControl::Live() = 0;
        gui.reset(new TQTestGUI(m_Container, nullptr));
    }
    void TearDown() override
    {
        // The GUI and its controls go before the algorithm, because the controls are registered to
        // its parameters. The count at the end proves that each control made with a bare new has
        // been freed.
        gui->Dispose();
        gui.reset();
        ConnectedAlgorithmTest::TearDown();
        EXPECT_EQ(TQTestControl::Live(), 0);
    }

    // The cast holds because SetUp always puts a LinkAlgorithm in place of the base fixture's
    // object.
    LinkAlgorithm& Alg() { return static_cast<LinkAlgorithm&>(*algorithm); }

    // A control of the GUI registered (with graphics) to the parameter.
    TQTestControl* AddControl(unsigned long param)
    {
        // The GUI takes over the control in AddNewControl and frees it when it is disposed, so
        // tests use the returned pointer without deleting it.
        TQTestControl* control = new TQTestControl(gui.get());
        ZCParamRegistrationData registration(algorithm.get(), param, true,
                                             ZCRegisterInfo(eRegMouseVertical, nullptr));
        EXPECT_EQ(0, control->Register(registration, &TQFakeFrameworkHost::CallBack));
        gui->AddNewControl(control, false);
        return control;
    }

    // Lists the bound parameters in the order of the registrations. The tests compare this order
    // too: a control's own parameter first, then the ones added by a link.
    static std::vector<unsigned long> Params(const cControl_X& control)
    {
        std::vector<unsigned long> params;
        for (const ZCParamRegistrationData& registration : control.GetRegistrations())
            params.push_back(registration.GetRegisteredParam());
        return params;
    }

    // Writes the value and the matching state straight into the parameter, with no update and no
    // buffers, so setting up a case adds nothing to the counts a test checks.
    void SetRealWorld(unsigned long index, double value)
    {
        sCONTROL_PARAM& param = algorithm->GetParams()[index];
        param.realWorld[0] = value;
        param.state[0] = param.RealWorldToState(value);
    }
    double RealWorld(unsigned long index) { return algorithm->GetParamRealWorld(index); }

    std::unique_ptr<TQTestGUI> gui;
};

TEST_F(LinkGroupsTest, ChangesReachEveryActiveCoMemberOnce)
{
    struct Case
    {
        const char* what;
        std::vector<int> active;
        unsigned long changed;
        std::vector<unsigned long> reached; // the parameters that take the value
        int updates;                        // UpdateParamSelf calls
    };
    // With groups 2 and 5 active, a change of A finds B and D through the first and B and C
    // through the second. That is four hits but three updates, since B must be served once. The
    // last index is 12, beyond the nine parameters, and has to be ignored.
    const Case cases[] = {
        {"no group active", {}, kA, {}, 0},
        {"group 2: B and D", {2}, kA, {kB, kD}, 2},
        {"groups 2 and 5: B once, C and D", {2, 5}, kA, {kB, kC, kD}, 3},
        {"group 5 from C", {5}, kC, {kA, kB}, 2},
        {"a parameter in no group", {2, 5}, kAlone, {}, 0},
        {"an index out of range", {2, 5}, kCount + 3, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one algorithm, so the groups left active by the case before have to be
        // switched off first.
        for (auto& group : algorithm->GetLinkGroupsRef())
            group.second.active = false;
        for (int group : c.active)
            algorithm->GetLinkGroupsRef()[group].active = true;
        // Every parameter starts at 0.1 and the changed one gets 0.75, so each value shows
        // afterwards whether the change arrived. The index that is out of range has no parameter
        // to write to, hence the check.
        for (unsigned long i = 0; i < kCount; ++i)
            SetRealWorld(i, 0.1);
        if (c.changed < kCount)
            SetRealWorld(c.changed, 0.75);
        // The counter keeps running over all cases, so only its growth counts.
        const int before = Alg().UpdateParamCalls();
        ZPAPI_1::BUFFER_HEADER* chain = algorithm->UpdateGroupParamsForValueChange(c.changed);
        EXPECT_EQ(c.updates, Alg().UpdateParamCalls() - before);
        EXPECT_EQ(c.updates > 0, chain != nullptr);
        algorithm->SendAndFreeBuffers(chain, 0, true);
        for (unsigned long i = 0; i < kCount; ++i)
        {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), i) != c.reached.end();
            // The changed parameter keeps its own 0.75 but is not among those reached: it is the
            // source and gets no update.
            const double expected = reached || i == c.changed ? 0.75 : 0.1;
            EXPECT_NEAR(expected, RealWorld(i), 1e-9) << "parameter " << i;
            if (reached)
            {
                EXPECT_EQ(3, algorithm->GetParams()[i].updateFlag);
                EXPECT_NEAR(ActiveCoef(static_cast<int>(i)), 0.75, 1e-6) << "its coefficient was sent";
            }
        }
        EXPECT_EQ(0u, host.LiveHeaders());
    }
}

TEST_F(LinkGroupsTest, AFailedJoinGivesTheGatheredBuffersBack)
{
    // A then has two co-members, B and C, so the buffers of two updates have to be joined.
    algorithm->GetLinkGroupsRef()[5].active = true;
    host.FailSelector(3, -1);
    ZPAPI_1::BUFFER_HEADER* chain = algorithm->UpdateGroupParamsForValueChange(kA);
    // Whatever comes back after the failure is handed on as usual; the count below must be zero,
    // so buffers gathered before the failure may not be lost.
    algorithm->SendAndFreeBuffers(chain, 0, true);
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(LinkGroupsTest, ActivationAlignsTheMembersAndRebindsTheirControls)
{
    TQTestControl* a = AddControl(kA);
    TQTestControl* c = AddControl(kC);
    TQTestControl* alone = AddControl(kAlone);
    // Three different values show whose wins: B and C must both end at 0.4, the value of A, the
    // group's first member.
    SetRealWorld(kA, 0.4);
    SetRealWorld(kB, 0.1);
    SetRealWorld(kC, 0.2);

    algorithm->SetLinkGroupActivation(5, true, false, gui.get());
    EXPECT_TRUE(algorithm->GetLinkGroups().at(5).active);
    EXPECT_NEAR(0.4, RealWorld(kB), 1e-9);
    EXPECT_NEAR(0.4, RealWorld(kC), 1e-9);
    EXPECT_EQ(0u, host.LiveHeaders());
    // Each control keeps its own parameter in front and the other members follow in ascending
    // order, so the same group reads A, B, C on one control and C, A, B on the other.
    EXPECT_EQ((std::vector<unsigned long>{kA, kB, kC}), Params(*a));
    EXPECT_EQ((std::vector<unsigned long>{kC, kA, kB}), Params(*c));
    EXPECT_EQ((std::vector<unsigned long>{kAlone}), Params(*alone));
    // The new registrations sit in their parameters' controller lists with their indices.
    EXPECT_TRUE(algorithm->ControllerExists(kB, 1, a));
    EXPECT_TRUE(algorithm->ControllerExists(kC, 2, a));
    EXPECT_TRUE(algorithm->ControllerExists(kA, 1, c));
    // An added registration takes over the types of the control's own one, so a linked parameter
    // reacts to the same mouse actions.
    EXPECT_EQ(c->GetRegistrations()[1].GetRegisterInfo().m_Types.Get(),
              c->GetRegistrations()[0].GetRegisterInfo().m_Types.Get());

    algorithm->SetLinkGroupActivation(5, false, false, gui.get());
    EXPECT_FALSE(algorithm->GetLinkGroups().at(5).active);
    // Switching off removes the added registrations and their entries in the controller lists; the
    // control's own one, at index 0, survives.
    EXPECT_EQ((std::vector<unsigned long>{kA}), Params(*a));
    EXPECT_EQ((std::vector<unsigned long>{kC}), Params(*c));
    EXPECT_FALSE(algorithm->ControllerExists(kB, 1, a));
    EXPECT_TRUE(algorithm->ControllerExists(kA, 0, a));
}

TEST_F(LinkGroupsTest, ActivationEdges)
{
    TQTestControl* a = AddControl(kA);
    SetRealWorld(kA, 0.4);
    SetRealWorld(kB, 0.1);

    // Without any GUI nothing happens, not even the flag.
    algorithm->SetLinkGroupActivation(2, true, false, nullptr);
    EXPECT_FALSE(algorithm->GetLinkGroups().at(2).active);
    EXPECT_NEAR(0.1, RealWorld(kB), 1e-9);

    // The instance's own GUI serves when none is given.
    algorithm->SetGUI(gui.get());
    // Separates the two effects of an activation: B must keep its 0.1 while the control is bound
    // to the whole group.
    Alg().absolute = false;
    algorithm->SetLinkGroupActivation(2, true, false, nullptr);
    EXPECT_TRUE(algorithm->GetLinkGroups().at(2).active);
    EXPECT_NEAR(0.1, RealWorld(kB), 1e-9) << "a link that is not absolute changes no value";
    EXPECT_EQ((std::vector<unsigned long>{kA, kB, kD}), Params(*a)) << "but the controls are rebound";

    // All groups, in ascending order; an unknown group is made.
    Alg().absolute = true;
    EXPECT_EQ(0, algorithm->SetAllLinkGroupsActivation(false, false, nullptr));
    EXPECT_FALSE(algorithm->GetLinkGroups().at(2).active);
    EXPECT_FALSE(algorithm->GetLinkGroups().at(5).active);
    algorithm->SetLinkGroupActivation(9, true, false, nullptr);
    EXPECT_TRUE(algorithm->GetLinkGroups().at(9).active);
    EXPECT_TRUE(algorithm->GetLinkGroups().at(9).members.empty());
    // The algorithm outlives the GUI in TearDown, so it must not keep a pointer to it.
    algorithm->SetGUI(nullptr);
}

TEST_F(LinkGroupsTest, ControllerLists)
{
    LoggingControl control;
    algorithm->AddParamController(kB, 3, &control);
    algorithm->AddParamController(kB, 3, &control);
    EXPECT_EQ(1u, algorithm->GetParams()[kB].controllers.size()) << "a pair is listed once";
    EXPECT_TRUE(algorithm->ControllerExists(kB, 3, &control));
    EXPECT_FALSE(algorithm->ControllerExists(kB, 4, &control));
    // An entry is found only if both index and control match, so removing it with index 4 fails
    // and leaves the one with index 3 in place. A parameter index out of range, 10 here, is
    // answered with -1 as well.
    EXPECT_EQ(-1, algorithm->RemoveParamController(kB, 4, &control));
    EXPECT_EQ(-1, algorithm->RemoveParamController(kCount + 1, 3, &control));
    // One removal is enough although the pair was added twice.
    EXPECT_EQ(0, algorithm->RemoveParamController(kB, 3, &control));
    EXPECT_FALSE(algorithm->ControllerExists(kB, 3, &control));
}

// Copies of a template control in sub-views, each registered to the array "Band" and, for the
// second registration, to the same element as the first.
class SubViewTest : public LinkGroupsTest
{
protected:
    // Enters the array by hand: its four elements are the parameters 5 to 8, and nextFreeElement 0
    // means that none has been given out.
    void SetUp() override
    {
        LinkGroupsTest::SetUp();
        zxZefraV9_7::ZSParamArrayInfo band;
        band.name = "Band";
        band.firstIndex = kArray0;
        band.nextFreeElement = 0;
        band.size = 4;
        const_cast<zxZefraV9_7::ZTParamArrayMap&>(algorithm->GetParamArrays())[band.name] = band;
    }

    // Registers by the array's name instead of a parameter index. The registration therefore has
    // no parameter until RegisterParamFromBatchControl picks an element for it.
    TQTestControl* Copy()
    {
        TQTestControl* control = new TQTestControl(gui.get());
        ZCParamRegistrationData registration(algorithm.get(), ZCFixedString<127>("Band"), true,
                                             ZCRegisterInfo());
        control->AddParamArrayRegData(registration, &TQFakeFrameworkHost::CallBack);
        gui->AddNewControl(control, false);
        return control;
    }
};

TEST_F(SubViewTest, CopiesTakeConsecutiveElementsUntilTheArrayIsExhausted)
{
    std::vector<TQTestControl*> copies;
    // Five copies for four elements, so the last one meets an exhausted array.
    for (unsigned long copy = 0; copy < 5; ++copy)
    {
        copies.push_back(Copy());
        // Each copy starts with an empty object here; how far the array has been used up is
        // remembered by the algorithm, in nextFreeElement.
        cALGORITHM::ZTSeenArrayControls seen;
        const int result = algorithm->RegisterParamFromBatchControl(copy, 7, {1, copy}, seen, copies.back());
        if (copy < 4)
        {
            EXPECT_EQ(0, result) << "copy " << copy;
            EXPECT_EQ(static_cast<long>(kArray0 + copy), copies.back()->GetLeadParamIndex());
            // The arguments of the call are stored in the parameter it chose. For copy 2 this is
            // parameter 7, with the binding 2 and 7 and the path 1, 2.
            EXPECT_EQ(static_cast<int64_t>(copy), algorithm->GetParams()[kArray0 + copy].subViewBinding[0]);
            EXPECT_EQ(7, algorithm->GetParams()[kArray0 + copy].subViewBinding[1]);
            EXPECT_EQ((std::vector<int64_t>{1, static_cast<int64_t>(copy)}),
                      algorithm->GetParams()[kArray0 + copy].subViewPath);
            EXPECT_TRUE(algorithm->ControllerExists(kArray0 + copy, 0, copies.back()));
        }
        else
        {
            EXPECT_EQ(-1, result) << "the fifth copy finds no free element";
            EXPECT_FALSE(copies.back()->GetRegistrations()[0].IsBound()) << "and stays unbound";
            EXPECT_EQ(-1, copies.back()->GetLeadParamIndex());
        }
    }
    // The unbound copy is inert: it asks nothing of the algorithm.
    const size_t calls = host.Calls().size();
    EXPECT_EQ(nullptr,
              copies.back()->GetRegistrationsRef()[0].OffsetParamValue(10, eRegMouseVertical, nullptr));
    EXPECT_EQ(calls, host.Calls().size());

    // A control whose registrations name no array answers -1; the matching element is found by range.
    TQTestControl* plain = AddControl(kAlone);
    cALGORITHM::ZTSeenArrayControls seen;
    EXPECT_EQ(-1, algorithm->RegisterParamFromBatchControl(0, 0, {}, seen, plain));
    // Starts at 0 so that the -1 expected after the failed search must have been written by the
    // call.
    unsigned long found = 0;
    EXPECT_EQ(-1, algorithm->GetCorrespondingParamID(plain, algorithm->GetParamArrays().at("Band"), found));
    EXPECT_EQ(static_cast<unsigned long>(-1), found);
    EXPECT_EQ(0,
              algorithm->GetCorrespondingParamID(copies[2], algorithm->GetParamArrays().at("Band"), found));
    // The third copy holds element 2, so the search gives 5 + 2 = 7. The plain control is bound to
    // parameter 4, directly below the array's range, and therefore did not match.
    EXPECT_EQ(static_cast<unsigned long>(kArray0 + 2), found);
}

TEST_F(SubViewTest, ASecondRegistrationOfACopyJoinsTheElementOfTheFirst)
{
    TQTestControl* control = Copy();
    ZCParamRegistrationData second(algorithm.get(), ZCFixedString<127>("Band"), true, ZCRegisterInfo());
    // Both registrations name the same array, and one call has to bind them both.
    control->AddParamArrayRegData(second, &TQFakeFrameworkHost::CallBack);
    cALGORITHM::ZTSeenArrayControls seen;
    EXPECT_EQ(0, algorithm->RegisterParamFromBatchControl(0, 0, {}, seen, control));
    ASSERT_EQ(2u, control->GetRegistrations().size());
    EXPECT_EQ(static_cast<unsigned long>(kArray0), control->GetRegistrations()[0].GetRegisteredParam());
    EXPECT_EQ(static_cast<unsigned long>(kArray0), control->GetRegistrations()[1].GetRegisteredParam());
    // The second registration must not use up an element of its own; otherwise the next copy would
    // start at element 2 instead of 1.
    EXPECT_EQ(1u, algorithm->GetParamArrays().at("Band").nextFreeElement) << "one element given out";
}

} // namespace
} // namespace tq_framework_test
