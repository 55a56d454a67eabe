// CZXImageFromFile: a still image of a PNG file on disk. Its picture is its own (no container, no
// registry): created from the file on first use and deleted with the image.
#pragma once

#include "framework/gui/images/CZXImage.h"

namespace zxZefraV9_7
{

class CZXImageFromFile : public CZXImage
{
public:
    CZXImageFromFile();
    explicit CZXImageFromFile(const char* path);
    ~CZXImageFromFile() override;

    CZXImageDisplayer* Duplicate() const override { return new CZXImageFromFile(m_Path.c_str()); }
    void ReleaseRef() override;
    bool CheckValidOrLoad() override;
    virtual void SetImagePath(const char* path);
    virtual const ZCFixedString<1023>& GetImagePath() const { return m_Path; }

private:
    ZCFixedString<1023> m_Path;
};

} // namespace zxZefraV9_7
