// cTamselMixer_AlgT: the automixer's algorithm for G groups and N channels (<3, 32> for TMX4,
// <3, 64> for TMX8): parameters to coefficient words at the block layout's offsets, the buffers that
// carry them, and the meters read back from the state block.
#pragma once

#include "plugins/automixer/cTamselMixer_ALG.h"

#include "process/api/TamselBlockLayout.h"

template <int G, int N> class cTamselMixer_AlgT : public cTamselMixer_ALG
{
public:
    static constexpr int kCoefficientWords = TamselBlockLayout::CoefficientWords(N);
    static constexpr int kStateWords = TamselBlockLayout::StateWords(N);
    static_assert(G == TamselBlockLayout::kGroups, "the block layout has three groups");

    cTamselMixer_AlgT(const zxZefraV9_7::ZefraComponentInfo& info,
                      zxZefraV9_7::ZTResContainerType& container);

    int GetNumGroups() const override { return G; }
    int GetNumChannels() const override { return N; }
    void UpdateMeterScales() override;
    void UpdateOverviewParams() override;
    void MarkAllManAutoMuteImagesForUpdate() override;
    void ReadGainVUs() override;
    BUFFER_HEADER* SetWeighting(short send) override;
    BUFFER_HEADER* SetLeak(short send) override;
    BUFFER_HEADER* SetAtt(short send) override;
    BUFFER_HEADER* SetRel(short send) override;
    BUFFER_HEADER* SetBypassTc(short send) override;
    BUFFER_HEADER* SetAllWeights(short send) override;
    BUFFER_HEADER* SetOneWeight(int channel, short send) override;
    BUFFER_HEADER* SetAllBypass(short send) override;
    BUFFER_HEADER* SetOneBypass(int channel, short send) override;
    BUFFER_HEADER* SetAllMute(short send) override;
    BUFFER_HEADER* SetOneMute(int channel, short send) override;
    BUFFER_HEADER* SetAllRSumGains(short send) override;
    BUFFER_HEADER* SetOneRSumGain(int channel, short send) override;
    BUFFER_HEADER* SetIOOffset(short send) override;
    BUFFER_HEADER* SetOn(short send) override;

    // Both setups take the value (states recomputed).
    void MakeAllSetupsSame(unsigned long param, double value);
    void UpdateSingleOverviewParam(int channel);
    // 0..3: the picture of the channel's mode button; also disables the mode while a group
    // override or mute rules it.
    int GetManAutoMuteBitmapIndex(int channel);
    void EnableDisableMeters();
    void SetMetersToResetValues();

protected:
    void SetBypassCoefsSelf() override;
    void CopySetupSelf(int, int) override {}
    BUFFER_HEADER* UpdateParamSelf(unsigned long index) override;
    void UpdateDisplaySelf(unsigned long index) override;
    bool GetInitialStatesSelf(char* buffer) override;
    void AdjustProcessCodeDescriptionsSelf() override;

private:
    // Coefficient k's word, through the index map.
    char* Coef(int k);
    void WriteFrac(int k, double value);
    void WriteInt(int k, int value);
    // With send, while processing and not bypassed: a write buffer over count words from
    // coefficient first, filled from the block; null otherwise or when the host refuses.
    BUFFER_HEADER* CoefBuffer(int first, int count, short send);
    // A read (or zero-filled exchange) buffer over N state words from state first.
    BUFFER_HEADER* StateBuffer(int first, int operation);
    double ReadFrac(const BUFFER_HEADER* buffer, int index) const;
    BUFFER_HEADER* Chain(BUFFER_HEADER* first, BUFFER_HEADER* second);

    int32_t m_CoefIndex[kCoefficientWords];
    int32_t m_StateIndex[kStateWords];
};

extern template class cTamselMixer_AlgT<3, 32>;
extern template class cTamselMixer_AlgT<3, 64>;

typedef cTamselMixer_AlgT<3, 32> cTamselMixer_TMX4;
typedef cTamselMixer_AlgT<3, 64> cTamselMixer_TMX8;
