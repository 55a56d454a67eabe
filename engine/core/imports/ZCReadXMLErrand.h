// ZCReadXMLErrand: reads one XML file on an errand thread; made to run once and owned by the errand
// manager from the moment it is queued.
#pragma once

#include "audio/errands/ZCErrand.h"

namespace zxZefraV9_7
{
class ZCXMLFile;
}

class ZCReadXMLErrand : public ZCErrand
{
public:
    // The file object is the caller's and must outlive the errand's run.
    explicit ZCReadXMLErrand(zxZefraV9_7::ZCXMLFile* file);
    ~ZCReadXMLErrand() override;

protected:
    void TheRealWorker() override;

private:
    zxZefraV9_7::ZCXMLFile* m_File;
};
