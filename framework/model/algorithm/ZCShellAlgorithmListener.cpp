// ZCShellAlgorithmListener: the three reports through the algorithm's exec callback.
#include "framework/model/algorithm/ZCShellAlgorithmListener.h"

#include "framework/model/algorithm/cALGORITHM.h"

#include <atomic>

namespace
{
// Turns preset and setup events into exec-callback calls: each event method picks two numbers, and
// Report sends them and keeps the answer. FinishCreate must bind the algorithm first, or reports
// are dropped with 0.
std::atomic<ZCShellAlgorithmListener::ZTFactoryIndexReader> g_FactoryIndexReader{nullptr};
}

ZCShellAlgorithmListener::ZCShellAlgorithmListener() : m_Algorithm(nullptr), m_LastAnswer(0) {}

ZCShellAlgorithmListener::~ZCShellAlgorithmListener() = default;

int ZCShellAlgorithmListener::FinishCreate(cALGORITHM* algorithm)
{
    // Only the pointer is stored, because cALGORITHM calls this from its constructor, before its
    // other members are set.
    m_Algorithm = algorithm;
    return 0;
}

void ZCShellAlgorithmListener::PresetLoaded(const CPresetInfo& preset)
{
    ZTFactoryIndexReader reader = g_FactoryIndexReader.load();
    // A factory preset with index 5 is sent as 5 and 0, any other as -1 and 0.
    Report(reader != nullptr ? reader(preset) : -1, kPresetLoaded);
}

void ZCShellAlgorithmListener::PresetModified(EPluginSetup)
{
    Report(-1, kPresetModified);
}

void ZCShellAlgorithmListener::ActiveSetupChanged(EPluginSetup)
{
    Report(-1, kActiveSetupChanged);
}

void ZCShellAlgorithmListener::SetFactoryIndexReader(ZTFactoryIndexReader reader)
{
    g_FactoryIndexReader.store(reader);
}

int ZCShellAlgorithmListener::Report(int first, int second)
{
    // Unbound, or before the host gave its callback: nobody to tell.
    if (m_Algorithm == nullptr)
        return 0;
    // The two numbers travel as pointer values and must not be dereferenced. Without an exec
    // callback the answer kept is -1.
    m_LastAnswer = m_Algorithm->CallExecCallBack(kNotifyPresetMessage, reinterpret_cast<void*>(long(first)),
                                                 reinterpret_cast<void*>(long(second)), nullptr);
    return m_LastAnswer;
}
