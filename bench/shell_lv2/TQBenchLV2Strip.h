// The LV2 benchmarks' channel strip (swh gate, x42 fil4, swh sc4, swh triplePara, x42 darc, swh
// delay_c, x42 dpl, swh plate) and its floor: the strip's instances made as a slot makes them, their
// run() called on a stereo pair in place, one after another, with no host around them.
#pragma once

#include "peers/shell/lv2/ShellLV2Instance.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"
#include "peers/shell/process/ShellLV2Descriptors.h"
#include "peers/shell/process/ShellPlugInCatalogue.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tq_bench
{

constexpr int kStripSlots = 8;
constexpr const char* kStrip[kStripSlots] = {
    "http://plugin.org.uk/swh-plugins/gate", "http://gareus.org/oss/lv2/fil4#stereo",
    "http://plugin.org.uk/swh-plugins/sc4",  "http://plugin.org.uk/swh-plugins/triplePara",
    "http://gareus.org/oss/lv2/darc#stereo", "http://plugin.org.uk/swh-plugins/delay_c",
    "http://gareus.org/oss/lv2/dpl#stereo",  "http://plugin.org.uk/swh-plugins/plate"};

// The installed LV2 plug-ins (LV2_PATH, else lilv's default folders) as slot entries, scanned once.
inline std::shared_ptr<const ShellPlugInCatalogue> LV2Catalogue()
{
    static std::shared_ptr<const ShellPlugInCatalogue> catalogue = []
    {
        ShellLV2Failures failures("");
        ShellLV2Ids ids("");
        const auto scanned = ShellLV2Scanner::Scan("", failures);
        return ShellPlugInCatalogue::Extended(
            ShellPlugInCatalogue(),
            ShellLV2Descriptors::Make(scanned.plugIns, ids, {}, ShellProcessPaths::TestDSP()));
    }();
    return catalogue;
}

// One strip's instances, run in place on a stereo pair.
struct PlainLV2Strip
{
    std::vector<std::unique_ptr<ShellLV2Instance>> slots;

    // The URI that could not be made, empty when all were.
    std::string Make(double rate)
    {
        const auto catalogue = LV2Catalogue();
        for (const char* uri : kStrip)
        {
            const auto entry = catalogue->FindURI(uri);
            std::string error;
            auto made = entry
                            ? ShellLV2Instance::Make(*entry->lv2, 2, rate, entry->DefaultValues(), "", error)
                            : nullptr;
            if (!made)
                return uri;
            slots.push_back(std::move(made));
        }
        return std::string();
    }

    // Every instance's audio ports on the pair: a mono plug-in's instances one a channel.
    void Connect(float* left, float* right)
    {
        float* channel[2] = {left, right};
        for (auto& slot : slots)
            for (size_t k = 0; k < slot->Run()->instances.size(); ++k)
            {
                ShellLV2RunInstance& in = slot->Run()->instances[k];
                const size_t first = slot->Run()->instances.size() > 1 ? k : 0;
                for (size_t i = 0; i < in.audioIn.size(); ++i)
                    in.descriptor->connect_port(in.handle, in.audioIn[i],
                                                channel[std::min<size_t>(first + i, 1)]);
                for (size_t o = 0; o < in.audioOut.size(); ++o)
                    in.descriptor->connect_port(in.handle, in.audioOut[o],
                                                channel[std::min<size_t>(first + o, 1)]);
            }
    }

    // One block through the strip, the atom sequences given their capacity before each call as
    // the slot does.
    void Run(int frames)
    {
        for (auto& slot : slots)
            for (ShellLV2RunInstance& in : slot->Run()->instances)
            {
                for (ShellLV2RunInstance::Atom& a : in.atoms)
                {
                    auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(a.buffer);
                    seq->atom.size = a.input ? uint32_t(sizeof(LV2_Atom_Sequence_Body))
                                             : a.capacity - uint32_t(sizeof(LV2_Atom));
                    seq->atom.type = a.input ? slot->Run()->sequenceType : slot->Run()->chunkType;
                }
                in.descriptor->run(in.handle, uint32_t(frames));
            }
    }
};

} // namespace tq_bench
