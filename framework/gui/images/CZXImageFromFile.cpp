// The still image of a file.
#include "framework/gui/images/CZXImageFromFile.h"

#include "framework/gui/images/PNGResToTexturedImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace zxZefraV9_7
{

namespace
{

// Replaces the resource loading of the base image with reading a PNG file, while drawing and size
// queries stay inherited and reach it through the virtual CheckValidOrLoad. Since the picture is
// made for this image alone, ReleaseRef deletes it.
ZTResContainerType g_NoFileContainer = nullptr;

} // namespace

CZXImageFromFile::CZXImageFromFile() : CZXImage(g_NoFileContainer, nullptr) {}

CZXImageFromFile::CZXImageFromFile(const char* path) : CZXImage(g_NoFileContainer, nullptr), m_Path(path) {}

CZXImageFromFile::~CZXImageFromFile()
{
    // This must run before the base destructor, which would hand the picture to the converter. It
    // leaves m_Picture null, so the base finds nothing to give back.
    CZXImageFromFile::ReleaseRef();
}

void CZXImageFromFile::SetImagePath(const char* path)
{
    // The picture is dropped even for an unchanged path, so the file is read again on next use.
    ReleaseRef();
    m_Path = path;
}

void CZXImageFromFile::ReleaseRef()
{
    ReleaseTextures();
    delete m_Picture;
    m_Picture = nullptr;
}

bool CZXImageFromFile::CheckValidOrLoad()
{
    if (m_Picture != nullptr)
        return true;
    if (m_Path.empty())
        return false;
    std::ifstream in(m_Path.c_str(), std::ios::binary);
    if (!in)
        return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    void* out = nullptr;
    unsigned long length = 0;
    // A failed conversion leaves m_Picture null, and a later call reads the file again.
    if (PNGResToTexturedImageConvertor::PNGResToTexturedImageConvert(bytes.data(), bytes.size(), out, length,
                                                                     nullptr) != eNoErr)
        return false;
    m_Picture = static_cast<TexturedImage*>(out);
    return true;
}

} // namespace zxZefraV9_7
