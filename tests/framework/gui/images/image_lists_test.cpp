// Images, image lists and animations: their GUI-tree XML, lazy loading, alpha hit tests, the
// animation's frames on an injected clock, and the "ImageList" parameter extension read from a
// parameter description.
#include "framework/gui/extensions/ZCParamExtensionImage.h"
#include "framework/gui/extensions/ZUToolkitNameTables.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCAnimation.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

ZTResContainerType g_NoContainer = nullptr;

// The caller owns the returned tree. The tests often pass Xml(...).get() inline, so the tree is
// gone at the end of that statement, and a reader that kept a pointer into it would be left with a
// dangling one.
std::unique_ptr<CXMLElement> Xml(const std::string& text)
{
    return tq_draw::ParseXML(text);
}

TEST(Images, ReadAndWriteTheirXML)
{
    CZXImage image(g_NoContainer, nullptr);
    image.ReadFromXML(
        Xml("<Image ResID=\"300\"><PositionRect left=\"10\" top=\"20\" width=\"30\" height=\"40\"/>"
            "</Image>")
            .get());
    EXPECT_EQ(300, image.GetResID());
    // The rectangle's order is top, left, bottom, right. The bottom is 20 + 40 = 60 and the right
    // is 10 + 30 = 40.
    EXPECT_TRUE(image.GetBoundRect() == ZURect<short>(20, 10, 60, 40));
    EXPECT_TRUE(image.GetOrigin() == ZCPoint2D<short>(10, 20));
    image.ReadFromXML(Xml("<Image><Origin h=\"5\" v=\"6\"/></Image>").get());
    // The second element has no "ResID", and reading it leaves the earlier id in place. Its origin
    // moves the rectangle but keeps the size of 30 x 40: 6 + 40 = 46 for the bottom, 5 + 30 = 35
    // for the right.
    EXPECT_EQ(300, image.GetResID());
    EXPECT_TRUE(image.GetBoundRect() == ZURect<short>(6, 5, 46, 35));

    // Attribute texts with the id each must give: a leading blank is skipped, letters after the
    // digits end the number, a text without digits gives 0, and 65535 becomes -1 in the signed
    // 16-bit id.
    struct Case
    {
        const char* attribute;
        short id;
    } ids[] = {{" 42", 42}, {"-7", -7}, {"65535", -1}, {"12abc", 12}, {"x", 0}};
    for (const Case& c : ids)
    {
        // A new image for each case, because an id that was not read would leave the previous
        // case's id standing and could hide a failure.
        CZXImage read(g_NoContainer, nullptr);
        read.ReadFromXML(Xml(std::string("<Image ResID=\"") + c.attribute + "\"/>").get());
        EXPECT_EQ(c.id, read.GetResID()) << c.attribute;
    }

    CXMLElement written("Image");
    image.WriteToXML(&written);
    short id = 0;
    EXPECT_TRUE(written.GetAttrib("ResID", id));
    EXPECT_EQ(300, id);
    EXPECT_EQ(0u, written.GetSubElementCount()); // rectangle and origin are read, never written
    // An image that never got an id writes no attribute at all, rather than a placeholder value,
    // and does not count as valid.
    CZXImage none(g_NoContainer, nullptr);
    CXMLElement nothing("Image");
    none.WriteToXML(&nothing);
    EXPECT_FALSE(nothing.AttribExists("ResID"));
    EXPECT_FALSE(none.IsValidSelf());
}

TEST(Images, ListsIndexDuplicateAndFill)
{
    ZCZXImagesVector list(g_NoContainer, nullptr);
    EXPECT_EQ(eGMInvalidImage, list.GetLastErr());
    EXPECT_FALSE(list.IsValidSelf()); // empty
    // The unknown element is skipped, and the animation is one entry however many frames it has,
    // so the list has three entries and not five or six.
    list.ReadFromXML(Xml("<List><Image ResID=\"1\"/><Other/><Image ResID=\"2\"/>"
                         "<Animation><ImageList><Image ResID=\"3\"/><Image ResID=\"4\"/><Image ResID=\"5\"/>"
                         "</ImageList></Animation></List>")
                         .get());
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(0, list.GetLastErr());
    EXPECT_TRUE(list.IsValidSelf());
    EXPECT_TRUE(list.HasAValidImage());

    // Starts at a value that is no index of this list, so the first comparison fails unless the
    // call really stores one.
    uint64_t index = 9;
    std::vector<uint64_t> walk;
    for (int i = 0; i < 4; ++i)
    {
        list.GetCurrentImageIndex(index);
        walk.push_back(index);
        list.SetNextImage();
    }
    // Stepping past the last entry wraps to the first. The loop also steps after its last read, so
    // the list is left at index 1.
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 0}), walk);
    // Index 3 is one past the end. It is refused with an error, and the current index stays at 1,
    // where the walk above left it.
    EXPECT_EQ(-19, list.SetCurrentImage(3));
    list.GetCurrentImageIndex(index);
    EXPECT_EQ(1u, index); // unchanged
    EXPECT_EQ(0, list.SetCurrentImage(2));

    // The animation by sub-index: frame (5 mod 3); its current frame for all ones.
    CZXImage* frame = dynamic_cast<CZXImage*>(list.GetImagePtr(2, 5));
    // 5 mod 3 is 2, the third frame, whose id is 5.
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(5, frame->GetResID());
    // The current entry is now the animation at index 2. The list hands out the frame it shows,
    // not the animation object, which is why the cast to a plain image succeeds.
    frame = dynamic_cast<CZXImage*>(list.GetCurrentImage());
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(3, frame->GetResID());
    // An entry index past the end gives null; it does not wrap as a sub-index does.
    EXPECT_EQ(nullptr, list.GetImagePtr(3, ZCZXImagesVector::kNoImage));
    // A plain image has no frames, so the sub-index 7 is ignored.
    EXPECT_EQ(1, dynamic_cast<CZXImage*>(list.GetImagePtr(0, 7))->GetResID());

    // Writing: images with their ids, the animation (valid) with its frames.
    CXMLElement written("List");
    list.WriteToXML(&written);
    ASSERT_EQ(3u, written.GetSubElementCount());
    EXPECT_STREQ("Image", written.GetSubElement(0)->GetName().c_str());
    EXPECT_STREQ("Animation", written.GetSubElement(2)->GetName().c_str());
    ZCZXImagesVector reread(g_NoContainer, nullptr);
    reread.ReadFromXML(&written);
    ASSERT_EQ(3u, reread.size());
    EXPECT_EQ(2, dynamic_cast<CZXImage*>(reread.GetImagePtr(1, 0))->GetResID());
    EXPECT_EQ(4, dynamic_cast<CZXImage*>(reread.GetImagePtr(2, 1))->GetResID());

    // Assigning a list of two to a list of three leaves duplicates of the two.
    ZCZXImagesVector two(g_NoContainer, nullptr);
    two.LoadBitmap(7);
    two.LoadBitmap(8);
    ZCZXImagesVector three(list);
    ASSERT_EQ(3u, three.size());
    // The copy has entries of its own: the same content behind different pointers, so destroying
    // one list leaves the other's images alone.
    EXPECT_NE(list[0], three[0]);
    three = two;
    ASSERT_EQ(2u, three.size());
    EXPECT_NE(two[1], three[1]);
    EXPECT_EQ(8, dynamic_cast<CZXImage*>(three[1])->GetResID());

    // Null entries: invalid, then filled with images without a resource.
    ZCZXImagesVector four(g_NoContainer, nullptr, 4);
    // The count given to the constructor makes four null entries, so code that walks such a list
    // must expect null until the entries have been filled.
    EXPECT_FALSE(four.IsValidSelf());
    EXPECT_EQ(eGMInvalidImage, four.GetLastErr());
    four.DrawCurrentImage(ZCPoint2D<short>(0, 0)); // a null entry: nothing
    EXPECT_EQ(4u, four.FinishCreateImages());
    for (CZXImageDisplayer* entry : four)
        ASSERT_NE(nullptr, entry);
    // The filled entries can be dereferenced but still have no resource id. So the list has no
    // valid image, and writing it gives no elements.
    EXPECT_FALSE(four.HasAValidImage());
    CXMLElement empty("List");
    four.WriteToXML(&empty);
    EXPECT_EQ(0u, empty.GetSubElementCount());
}

TEST(Images, AnimationFramesFollowTheClock)
{
    tq_draw::InjectedClock clock;
    // The clock is set in seconds, while the "Time" element is in milliseconds. It is set before
    // the start so that the animation begins at 0.
    clock.Set(0);
    ZCAnimation animation(g_NoContainer, nullptr);
    EXPECT_EQ(-1, animation.StartAnimation()); // no frames
    animation.ReadFromXML(
        Xml("<Animation><Time>1000</Time><ImageList><Image ResID=\"10\"/><Image ResID=\"11\"/>"
            "<Image ResID=\"12\"/><Image ResID=\"13\"/></ImageList></Animation>")
            .get());
    EXPECT_EQ(1000u, animation.GetTotalTime());
    EXPECT_EQ(-1, animation.UpdateTimer()); // not started
    ASSERT_EQ(0, animation.StartAnimation());
    EXPECT_TRUE(animation.IsAnimation());
    // 1000 ms shared by four frames.
    EXPECT_DOUBLE_EQ(250.0, animation.GetFramePeriod());
    // The frame is the elapsed time divided by 250 ms, rounded down and wrapped: 600 / 250 gives
    // frame 2 (id 12), 760 / 250 gives frame 3 (id 13), and 1100 ms is 100 ms into the second
    // round, frame 0 (id 10). A refresh is due only when the frame differs from the one of the
    // step before, so the order of the steps matters.
    struct Step
    {
        double seconds;
        short frame;
        bool refresh;
    } steps[] = {{0.0, 10, true},  {0.6, 12, true}, {0.7, 12, false},
                 {0.76, 13, true}, {1.1, 10, true}, {1.2, 10, false}};
    for (const Step& s : steps)
    {
        clock.Set(s.seconds);
        CZXImage* frame = dynamic_cast<CZXImage*>(animation.GetCurrentImage());
        ASSERT_NE(nullptr, frame) << s.seconds;
        EXPECT_EQ(s.frame, frame->GetResID()) << s.seconds;
        EXPECT_EQ(s.refresh, animation.NeedRefresh()) << s.seconds;
    }
    // A duplicate holds copies of the frames.
    std::unique_ptr<CZXImageDisplayer> copy(animation.Duplicate());
    ZCAnimation* other = static_cast<ZCAnimation*>(copy.get());
    ASSERT_EQ(4u, other->Frames().size());
    EXPECT_NE(animation.Frames()[0], other->Frames()[0]);
    CXMLElement written("Animation");
    animation.WriteToXML(&written);
    // The time comes first, and the frames stay together under one element.
    ASSERT_EQ(2u, written.GetSubElementCount());
    EXPECT_EQ("1000", written.GetSubElement(0)->GetText());
    EXPECT_EQ(0, animation.StopAnimation());
    EXPECT_FALSE(animation.IsAnimation());
    animation.clear();
    EXPECT_FALSE(animation.IsValidSelf());
}

TEST(Images, ImageListExtensionFromAParameterDescription)
{
    // The name tables are filled before the read, since ReadParametersXML gets them to turn the
    // "Type" text into an extension object.
    ZSParamNameTables tables;
    AddFrameworkParamExtensions(tables.extensionClasses);
    AddToolkitParamExtensions(tables.extensionClasses);
    AddToolkitDrawClasses(tables.drawClasses);
    // Of the six children three stay: id 20 at index 0, id 21 at index 1 and the animation with
    // its one frame at index 2.
    auto root = Xml("<ParamXML><Parameter Name=\"Mode\"><ExtensionClass Type=\"ImageList\">"
                    "<Image ResID=\"20\"/><Image/><Image ResID=\"-1\"/><Image ResID=\"21\"/>"
                    "<Animation><Time>100</Time><ImageList><Image ResID=\"22\"/></ImageList></Animation>"
                    "<Animation/></ExtensionClass></Parameter></ParamXML>");
    std::vector<sCONTROL_PARAM> params;
    ZTParamArrayMap arrays;
    ZTResContainerType container = nullptr;
    ASSERT_EQ(0, ReadParametersXML(*root, tables, container, nullptr, params, arrays));
    ASSERT_EQ(1u, params.size());
    auto* extension = dynamic_cast<ZCParamExtensionImage*>(params[0].GetParamExtension());
    ASSERT_NE(nullptr, extension);
    // An image without "ResID" or with -1 adds nothing; an animation without frames does not start.
    ASSERT_EQ(3u, extension->Images().size());
    // kNoImage as the entry index gives null. As the sub-index, in the next two checks, it stands
    // for no particular frame, and the entry's current image is returned.
    EXPECT_EQ(nullptr, extension->GetImagePtr(ZCZXImagesVector::kNoImage, 0));
    EXPECT_EQ(21, dynamic_cast<CZXImage*>(extension->GetImagePtr(1, ZCZXImagesVector::kNoImage))->GetResID());
    EXPECT_EQ(22, dynamic_cast<CZXImage*>(extension->GetImagePtr(2, ZCZXImagesVector::kNoImage))->GetResID());

    CXMLElement written("ExtensionClass");
    extension->WriteToXML(&written);
    ZCFixedString<31> type;
    EXPECT_TRUE(written.GetAttrib("Type", type));
    EXPECT_STREQ("ImageList", type.c_str());
    ASSERT_EQ(3u, written.GetSubElementCount());
    short id = 0;
    // Element 1 is id 21, so the children dropped while reading leave no gap in what is written.
    EXPECT_TRUE(written.GetSubElement(1)->GetAttrib("ResID", id)); // read back by the same reader
    EXPECT_EQ(21, id);
    // The caller owns the copy, which comes back as a pointer to the base class.
    std::unique_ptr<ZCParamExtension> copy(extension->CreateCopy());
    EXPECT_EQ(3u, static_cast<ZCParamExtensionImage*>(copy.get())->Images().size());
}

} // namespace
