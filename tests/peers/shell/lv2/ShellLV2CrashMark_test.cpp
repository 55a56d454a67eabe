// A plug-in that kills the program the first time it is made (test bundles that abort in
// instantiate, activate or run) leaves its "trying" mark behind; the next start skips it, lists it with the
// reason and never makes it again, until the user asks for it to be tried again: the slot menu's
// Rescan asks, and only "Try them again" forgets the list. A plug-in whose own window kills the
// program while it is first made (a test bundle whose window aborts in its instantiate) keeps
// running at the next start, its window greyed in the menu with the reason, until Rescan's question
// is answered the same way.
#include "TQLV2Bundles.h"

#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellLV2Scan.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/lv2/ShellLV2Instance.h"

#include <Carbon/TQModal.h>

#include <gtest/gtest.h>

using namespace tq_lv2_test;

namespace
{

const ShellLV2PlugIn* Find(const std::vector<ShellLV2PlugIn>& plugIns, const std::string& uri)
{
    for (const ShellLV2PlugIn& p : plugIns)
        if (p.uri == uri)
            return &p;
    return nullptr;
}

} // namespace

TEST(ShellLV2CrashMark, APlugInThatCrashedIsSkippedAtTheNextStart)
{
    // Killed in instantiate, in activate, in the pre-roll's run.
    for (const char* crashing : {kAbort, kAbortActivate, kAbortRun})
    {
        LV2Folder folder({"amp-swh.lv2"});
        const ShellLV2Scanner::Result first =
            ShellLV2Scanner::Scan(folder.CacheFile(), ShellLV2Failures(folder.DataFolder()));
        ASSERT_TRUE(Find(first.plugIns, crashing)) << crashing;
        EXPECT_EQ(Find(first.plugIns, crashing)->reason, "");
        const ShellLV2PlugIn plugIn = *Find(first.plugIns, crashing);
        const ShellLV2PlugIn amp = *Find(first.plugIns, kAmp);

        // The first start: the plug-in is made and the program dies.
        EXPECT_DEATH(
            {
                ShellLV2Host::Get().UseFailures(folder.DataFolder());
                std::string error;
                ShellLV2Instance::Make(plugIn, 2, 48000.0, {}, "", error);
            },
            "")
            << crashing;

        // The next start finds the mark.
        ShellLV2Failures failures(folder.DataFolder());
        EXPECT_EQ(failures.Reason(crashing), ShellLV2Failures::kCrashed) << crashing;
        EXPECT_EQ(failures.Reason(kAmp), "");
        const ShellLV2Scanner::Result next = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
        ASSERT_TRUE(Find(next.plugIns, crashing));
        EXPECT_EQ(Find(next.plugIns, crashing)->reason, ShellLV2Failures::kCrashed);
        std::string error;
        EXPECT_FALSE(ShellLV2Instance::Make(*Find(next.plugIns, crashing), 2, 48000.0, {}, "", error));
        EXPECT_EQ(error, ShellLV2Failures::kCrashed);
        // A plug-in made without trouble leaves no mark and no entry.
        ShellLV2Host::Get().UseFailures(folder.DataFolder());
        EXPECT_TRUE(ShellLV2Instance::Make(amp, 2, 48000.0, {}, "", error)) << error;
        EXPECT_EQ(ShellLV2Failures(folder.DataFolder()).Reason(kAmp), "");
        EXPECT_EQ(ShellLV2Failures(folder.DataFolder()).Reason(crashing), ShellLV2Failures::kCrashed)
            << "still listed";

        // Rescan on the user's word: tried again.
        failures.Forget();
        EXPECT_EQ(ShellLV2Failures(folder.DataFolder()).Reason(crashing), "");
    }
}

namespace
{

// The answers to the rescan's question: how many were asked, and the button pressed.
struct Question
{
    static int Answer(const char* kind, void*, void* context)
    {
        auto* q = static_cast<Question*>(context);
        if (std::string(kind) == "messagebox")
            ++q->asked;
        return q->answer;
    }
    int asked = 0;
    int answer = 0;
};

bool Listed(const char* uri)
{
    const ShellPlugInCatalogue::Entry e = ZCShellRegistry::Get().FindURI(uri);
    return e && !e->IsLoadable() && e->notLoadable == ShellLV2Failures::kCrashed;
}

constexpr const char* kAbortWindow = "urn:trelliq:test:abort-window";
constexpr const char* kOpenWindow = "Open plug-in window";

// A plug-in that runs, with a window of its own (an external one: no display needed) that aborts
// while it is made.
void AbortWindowBundle(LV2Folder& folder)
{
    const std::string module = std::string("<file://") + TQ_LV2_TEST_PLUGINS + ">";
    folder.Bundle("abort-window", kAbortWindow, module,
                  std::string("@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n<") + kAbortWindow +
                      "> a lv2:Plugin, lv2:UtilityPlugin ; doap:name \"Abort Window\" ;\n ui:ui <" +
                      kAbortWindow + "#ui> ;\n" + MonoPorts("") + "<" + kAbortWindow +
                      "#ui> a <http://kxstudio.sf.net/ns/lv2ext/external-ui#Widget> ; ui:binary " + module +
                      " .\n");
}

// The slot menu's window item: its title and whether it can be chosen; empty when there is none.
std::string WindowItem(ZCShellChainer& chainer, int slot)
{
    const std::string menu = chainer.DescribeMenu(slot);
    const size_t at = menu.find(std::string("\n") + kOpenWindow);
    if (at == std::string::npos)
        return std::string();
    return menu.substr(at + 1, menu.find('\n', at + 1) - at - 1);
}

} // namespace

TEST(ShellLV2CrashMark, RescanFromTheMenuTriesThemAgainOnlyOnTheUsersWord)
{
    LV2Folder folder({"amp-swh.lv2"});
    Question question;
    TQSetModalScript(&Question::Answer, &question);
    ZCShellChainer chainer(0x54514353); // 'TQCS', no host
    std::string reply;
    // Nothing on the list: nothing to ask.
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 0);
    const ShellPlugInCatalogue::Entry abort = ZCShellRegistry::Get().FindURI(kAbort);
    ASSERT_TRUE(abort && abort->IsLoadable());
    EXPECT_DEATH(
        {
            std::string error;
            ShellLV2Instance::Make(*abort->lv2, 2, 48000.0, {}, "", error);
        },
        "");

    // The next start's scan finds the mark; the menu's rescan asks, and keeps skipping it unless told
    // otherwise.
    ZCShellRegistry::Get().Rescan();
    EXPECT_TRUE(Listed(kAbort));
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 1);
    EXPECT_TRUE(Listed(kAbort));
    question.answer = -1; // the question closed without an answer
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 2);
    EXPECT_TRUE(Listed(kAbort));
    EXPECT_EQ(ShellLV2Failures(ZCShellLV2Scan::DataFolder()).Reason(kAbort), ShellLV2Failures::kCrashed);

    question.answer = 1; // "Try them again"
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 3);
    EXPECT_FALSE(Listed(kAbort));
    ASSERT_TRUE(ZCShellRegistry::Get().FindURI(kAbort));
    EXPECT_TRUE(ZCShellRegistry::Get().FindURI(kAbort)->IsLoadable());
    EXPECT_EQ(ShellLV2Failures(ZCShellLV2Scan::DataFolder()).Reason(kAbort), "");
    // Forgotten: the next rescan has nothing to ask.
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 3);
    TQSetModalScript(nullptr, nullptr);
}

TEST(ShellLV2CrashMark, APlugInWhoseWindowCrashedRunsWithoutItsWindowAfterTheNextStart)
{
    LV2Folder folder({"amp-swh.lv2"});
    AbortWindowBundle(folder);
    Question question;
    TQSetModalScript(&Question::Answer, &question);
    ZCShellRegistry::Get().Rescan();
    const ShellPlugInCatalogue::Entry first = ZCShellRegistry::Get().FindURI(kAbortWindow);
    ASSERT_TRUE(first && first->IsLoadable());
    ASSERT_EQ(first->lv2->ui, "external");
    ZCShellChainer chainer(0x54514353); // 'TQCS', no host
    ASSERT_EQ(0, chainer.Insert(0, first->id));
    EXPECT_EQ(WindowItem(chainer, 0), kOpenWindow);

    // The first start: its window is made and the program dies.
    EXPECT_DEATH(
        {
            std::string reply;
            chainer.ChooseMenuItem(0, {kOpenWindow}, reply);
        },
        "");

    // The next start finds the mark: the window's, not the plug-in's.
    EXPECT_EQ(ShellLV2Failures(ZCShellLV2Scan::DataFolder()).WindowReason(kAbortWindow),
              ShellLV2Failures::kCrashed);
    ZCShellRegistry::Get().Rescan();
    const ShellPlugInCatalogue::Entry next = ZCShellRegistry::Get().FindURI(kAbortWindow);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsLoadable());
    EXPECT_EQ(next->lv2->reason, "");
    EXPECT_EQ(next->lv2->uiReason, ShellLV2Failures::kCrashed);
    // The plug-in runs: made, and its slot in a new rack offers its window greyed with the reason.
    std::string error;
    EXPECT_TRUE(ShellLV2Instance::Make(*next->lv2, 2, 48000.0, {}, "", error)) << error;
    ZCShellChainer rack(0x54514353);
    ASSERT_EQ(0, rack.Insert(0, next->id));
    ASSERT_TRUE(rack.Slot(0).plugIn && rack.Slot(0).plugIn->IsLoadable());
    const std::string greyed = std::string(kOpenWindow) + " (" + ShellLV2Failures::kCrashed + ") [off]";
    EXPECT_EQ(WindowItem(rack, 0), greyed);
    std::string reply;
    EXPECT_NE(0, rack.OpenPlugInWindow(0));
    EXPECT_FALSE(rack.PlugInWindow(0));

    // Rescan asks; kept unless told otherwise, then tried again.
    ASSERT_EQ(0, rack.ChooseMenuItem(1, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(ZCShellRegistry::Get().FindURI(kAbortWindow)->lv2->uiReason, ShellLV2Failures::kCrashed);
    question.answer = 1; // "Try them again"
    ASSERT_EQ(0, rack.ChooseMenuItem(1, {"Rescan plug-ins"}, reply)) << reply;
    EXPECT_EQ(question.asked, 2);
    EXPECT_EQ(ZCShellRegistry::Get().FindURI(kAbortWindow)->lv2->uiReason, "");
    EXPECT_EQ(ShellLV2Failures(ZCShellLV2Scan::DataFolder()).WindowReason(kAbortWindow), "");
    ZCShellChainer again(0x54514353);
    ASSERT_EQ(0, again.Insert(0, ZCShellRegistry::Get().FindURI(kAbortWindow)->id));
    EXPECT_EQ(WindowItem(again, 0), kOpenWindow);
    TQSetModalScript(nullptr, nullptr);
}
