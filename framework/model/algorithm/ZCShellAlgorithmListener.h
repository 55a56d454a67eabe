// ZCShellAlgorithmListener: reports an algorithm's preset and setup events to the host, each as one
// exec-callback call with selector 36 (first value: the factory preset's index or -1; second:
// 0 preset loaded, 1 preset modified, 2 active setup changed).
#pragma once

#include "framework/model/listeners/ZCAlgorithmListener.h"

class cALGORITHM;

class ZCShellAlgorithmListener : public ZCAlgorithmListener
{
public:
    // The selector and the second values of the reports.
    static constexpr int kNotifyPresetMessage = 36;
    static constexpr int kPresetLoaded = 0;
    static constexpr int kPresetModified = 1;
    static constexpr int kActiveSetupChanged = 2;
    // The index of a preset among the factory presets, -1 for any other preset; the presets code
    // installs it (without it every preset counts as not a factory one).
    typedef int (*ZTFactoryIndexReader)(const CPresetInfo& preset);

    ZCShellAlgorithmListener();
    ~ZCShellAlgorithmListener() override;

    // Binds the listener to its algorithm; 0.
    int FinishCreate(cALGORITHM* algorithm);
    cALGORITHM* GetAlgorithm() const { return m_Algorithm; }

    void PresetLoaded(const CPresetInfo& preset) override;
    void PresetModified(EPluginSetup setup) override;
    void ActiveSetupChanged(EPluginSetup setup) override;

    // The callback's answer to the last report (0 before any).
    int GetLastAnswer() const { return m_LastAnswer; }

    static void SetFactoryIndexReader(ZTFactoryIndexReader reader);

private:
    int Report(int first, int second);

    cALGORITHM* m_Algorithm;
    int m_LastAnswer;
};
