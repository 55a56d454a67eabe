// Reading every resource of a container opened through the resource manager, as a program that
// trusts the container's own lists would. Shared by the resource-container harnesses.
#pragma once

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace tq_fuzz
{

// Starts the process-wide manager once, with its cache folder in the harness's scratch folder.
inline void StartResourceManager(const std::string& cacheFolder)
{
    static bool started = false;
    if (started)
        return;
    setenv("XDG_CACHE_HOME", cacheFolder.c_str(), 1);
    if (zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM, "fuzz") != zxZefraV9_7::eNoErr)
        std::abort();
    started = true;
}

// Opens the container read-only, reads at most limit resources of each listed type, closes it.
inline void ReadWholeContainer(const std::string& path, size_t limit = 16)
{
    using namespace zxZefraV9_7;
    ZTResContainerType container = nullptr;
    if (RM::OpenResContainer(FM::ZCStPath(path.c_str()), ePermRead, container) != eNoErr ||
        container == nullptr)
        return;
    std::vector<RM::ZTResTypeText> types;
    RM::GetResTypeList(container, types);
    for (const RM::ZTResTypeText& type : types)
    {
        std::vector<short> ids;
        RM::GetResIDList(container, type, ids);
        for (size_t i = 0; i < ids.size() && i < limit; ++i)
        {
            ZTResourceType resource = nullptr;
            if (RM::GetAResource(container, type, ids[i], resource) != eNoErr)
                continue;
            void* data = nullptr;
            unsigned long size = 0;
            RM::GetResData(resource, data);
            RM::GetResSize(resource, size);
            // Every byte the record claims must be there to read.
            volatile unsigned char sum = 0;
            for (unsigned long b = 0; data != nullptr && b < size; ++b)
                sum = sum + static_cast<const unsigned char*>(data)[b];
            RM::ReleaseResource(resource);
        }
    }
    RM::CloseResContainer(container);
}

} // namespace tq_fuzz
