// ZCZXImagesVector: a control's pictures for its states (still images and animations), read from and
// written to the GUI-tree XML; the control shows the one at the current index.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "foundation/types/ZCPoint2D.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class CZXImageDisplayer;

class ZCZXImagesVector : public ZUValidatable,
                         public RM::ZCResContainerUser,
                         public CXMLable,
                         public std::vector<CZXImageDisplayer*>,
                         public zxOGL::Draw::ZCNonSharedTexturesClientOwner
{
public:
    static constexpr uint64_t kNoImage = ~uint64_t(0);

    // count null entries; the last error is -3501 until something is read.
    ZCZXImagesVector(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master,
                     size_t count = 0);
    ZCZXImagesVector(const ZCZXImagesVector& other);
    ZCZXImagesVector& operator=(const ZCZXImagesVector& other);
    ~ZCZXImagesVector() override;

    bool IsValidSelf() const override;
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;
    void UpdateFromXML(const XML::CXMLElement* element) { ReadFromXML(element); }

    ZTErr GetCurrentImageIndex(uint64_t& out) const;
    // -19 when the index is not below the number of entries.
    ZTErr SetCurrentImage(uint64_t index);
    void SetNextImage();
    bool HasAValidImage() const;
    void clear();
    ZTErr LoadBitmap(short resID);
    void AddFromXML_OneImage(const XML::CXMLElement* element);
    void AddFromXML(const XML::CXMLElement* element);
    // Null entries become images without a resource; the number of entries.
    size_t FinishCreateImages();
    void DrawCurrentImage(const ZCPoint2D<short>& point);
    // An animation gives its current frame for sub-index all ones, else its frame by sub-index.
    CZXImageDisplayer* GetImagePtr(uint64_t index, uint64_t subIndex) const;
    CZXImageDisplayer* GetCurrentImage() const { return GetImagePtr(m_CurrentIndex, kNoImage); }

private:
    void CopyEntriesFrom(const ZCZXImagesVector& other);

    uint64_t m_CurrentIndex = 0;
};

} // namespace zxZefraV9_7
