// The image list.
#include "framework/gui/images/ZCZXImagesVector.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCAnimation.h"

namespace zxZefraV9_7
{

namespace
{

// An index past the list.
const ZTErr kIndexOutOfRange = -19;

} // namespace

// The list owns its entries: the load and read methods allocate them, clear() deletes them, and a
// null entry is a place not yet filled. New images get the container and textures master given
// here.
ZCZXImagesVector::ZCZXImagesVector(ZTResContainerType& container,
                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master, size_t count)
    : RM::ZCResContainerUser(container), std::vector<CZXImageDisplayer*>(count, nullptr),
      zxOGL::Draw::ZCNonSharedTexturesClientOwner(master)
{
    m_LastErr = eGMInvalidImage;
}

// The vector base starts empty instead of being copied, because two lists holding the same
// pointers would both delete them.
ZCZXImagesVector::ZCZXImagesVector(const ZCZXImagesVector& other)
    : ZUValidatable(other), RM::ZCResContainerUser(other),
      CXMLable(other), std::vector<CZXImageDisplayer*>(), zxOGL::Draw::ZCNonSharedTexturesClientOwner(other),
      m_CurrentIndex(other.m_CurrentIndex)
{
    CopyEntriesFrom(other);
}

ZCZXImagesVector& ZCZXImagesVector::operator=(const ZCZXImagesVector& other)
{
    // Without this test, assigning a list to itself would delete the entries it is about to
    // duplicate.
    if (this == &other)
        return *this;
    m_LastErr = other.m_LastErr;
    SetTexturesMaster(other.TexturesMaster());
    m_CurrentIndex = other.m_CurrentIndex;
    clear();
    CopyEntriesFrom(other);
    return *this;
}

// Appends, so the list must be empty on entry. Nulls are kept so that every entry keeps its index.
void ZCZXImagesVector::CopyEntriesFrom(const ZCZXImagesVector& other)
{
    reserve(other.size());
    for (const CZXImageDisplayer* entry : other)
        push_back(entry ? entry->Duplicate() : nullptr);
}

ZCZXImagesVector::~ZCZXImagesVector()
{
    // The vector's own destructor would drop the pointers without deleting what they point to.
    clear();
}

// Hides the vector's non-virtual clear(), so a call through a plain vector reference would skip
// the deletes.
void ZCZXImagesVector::clear()
{
    for (CZXImageDisplayer* entry : *this)
        delete entry;
    // The qualified name is needed; an unqualified call would recurse.
    std::vector<CZXImageDisplayer*>::clear();
}

// Every entry must be present and valid, whereas HasAValidImage() is content with one. An empty
// list is not valid, but leaves the last error as it was.
bool ZCZXImagesVector::IsValidSelf() const
{
    if (empty())
        return false;
    for (const CZXImageDisplayer* entry : *this)
        if (entry == nullptr || !entry->IsValid())
        {
            const_cast<ZCZXImagesVector*>(this)->m_LastErr = eGMInvalidImage;
            return false;
        }
    return true;
}

bool ZCZXImagesVector::HasAValidImage() const
{
    for (const CZXImageDisplayer* entry : *this)
        if (entry != nullptr && entry->IsValid())
            return true;
    return false;
}

ZTErr ZCZXImagesVector::GetCurrentImageIndex(uint64_t& out) const
{
    out = m_CurrentIndex;
    return eNoErr;
}

ZTErr ZCZXImagesVector::SetCurrentImage(uint64_t index)
{
    if (index >= size())
        return kIndexOutOfRange;
    m_CurrentIndex = index;
    return eNoErr;
}

void ZCZXImagesVector::SetNextImage()
{
    // Wraps at the end: with 3 entries, index 2 goes to 0. The test for an empty list avoids a
    // modulo by zero.
    if (!empty())
        m_CurrentIndex = (m_CurrentIndex + 1) % size();
}

ZTErr ZCZXImagesVector::LoadBitmap(short resID)
{
    push_back(new CZXImage(ResourceContainer(), TexturesMaster(), resID));
    return eNoErr;
}

// Takes the image's own element, while AddFromXML() takes the parent and looks through its
// children.
void ZCZXImagesVector::AddFromXML_OneImage(const XML::CXMLElement* element)
{
    CZXImage* image = new CZXImage(ResourceContainer(), TexturesMaster());
    image->ReadFromXML(element);
    push_back(image);
    m_LastErr = eNoErr;
}

void ZCZXImagesVector::AddFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Entries are appended in document order, which fixes their indices; children with other names
    // are passed over.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Image")
        {
            CZXImage* image = new CZXImage(ResourceContainer(), TexturesMaster());
            image->ReadFromXML(child);
            push_back(image);
        }
        else if (child->GetName() == "Animation")
        {
            ZCAnimation* animation = new ZCAnimation(ResourceContainer(), TexturesMaster());
            animation->ReadFromXML(child);
            push_back(animation);
        }
    }
}

void ZCZXImagesVector::ReadFromXML(const XML::CXMLElement* element)
{
    // The current index survives this, so it may lie past a shorter new list; drawing and
    // GetImagePtr() check it against the size. A null element just leaves the list empty.
    clear();
    AddFromXML(element);
    if (!empty())
        m_LastErr = eNoErr;
}

void ZCZXImagesVector::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    for (const CZXImageDisplayer* entry : *this)
    {
        if (entry == nullptr)
            continue;
        if (entry->IsSequence())
        {
            if (!entry->IsValid())
                continue;
            XML::CXMLElement* child = new XML::CXMLElement("Animation");
            entry->WriteToXML(child);
            element->push_back(child);
        }
        else if (const CZXImage* image = dynamic_cast<const CZXImage*>(entry))
        {
            // An image with resource ID -1, such as a filler from FinishCreateImages(), is not
            // written.
            if (image->GetResID() == -1)
                continue;
            XML::CXMLElement* child = new XML::CXMLElement("Image");
            image->WriteToXML(child);
            element->push_back(child);
        }
    }
}

size_t ZCZXImagesVector::FinishCreateImages()
{
    // The reference to the pointer lets the new image replace the null inside the list.
    for (CZXImageDisplayer*& entry : *this)
        if (entry == nullptr)
            entry = new CZXImage(ResourceContainer(), TexturesMaster());
    return size();
}

void ZCZXImagesVector::DrawCurrentImage(const ZCPoint2D<short>& point)
{
    if (m_CurrentIndex == kNoImage || m_CurrentIndex >= size())
        return;
    if (CZXImageDisplayer* entry = (*this)[static_cast<size_t>(m_CurrentIndex)])
        entry->DrawImage(point);
}

CZXImageDisplayer* ZCZXImagesVector::GetImagePtr(uint64_t index, uint64_t subIndex) const
{
    if (index >= size())
        return nullptr;
    CZXImageDisplayer* entry = (*this)[static_cast<size_t>(index)];
    if (entry != nullptr && entry->IsSequence())
    {
        // The unchecked cast relies on IsSequence() being true for ZCAnimation entries alone.
        ZCAnimation* animation = static_cast<ZCAnimation*>(entry);
        return subIndex == kNoImage ? animation->GetCurrentImage()
                                    : animation->GetCurrentImageBySubIndex(subIndex);
    }
    return entry;
}

} // namespace zxZefraV9_7
