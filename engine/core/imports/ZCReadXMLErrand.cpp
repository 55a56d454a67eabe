// Reading an XML file on an errand thread.
#include "engine/core/imports/ZCReadXMLErrand.h"

#include "foundation/xml/serial/ZCXMLFile.h"

ZCReadXMLErrand::ZCReadXMLErrand(zxZefraV9_7::ZCXMLFile* file) : ZCErrand(true, true), m_File(file) {}

ZCReadXMLErrand::~ZCReadXMLErrand()
{
    // No pass may reach the file pointer of a half-destroyed errand.
    LeaveQueue();
}

void ZCReadXMLErrand::TheRealWorker()
{
    // A throwing read would leave the errand queued with the caller's file pointer: it ends here.
    try
    {
        if (m_File != nullptr)
            m_File->Read();
    }
    catch (...)
    {
    }
}
