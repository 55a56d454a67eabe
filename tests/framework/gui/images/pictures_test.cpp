// PNG pictures from "PNG_" resources written here with libpng: tiles and their buffers, alpha hit
// tests, pictures shared per container, textures created on the first draw and after every release,
// every PNG colour type drawing its colours, and damaged or missing pictures.
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/CZXImageFromFile.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/images/PNGResToOGLImageConvertor.h"
#include "framework/gui/images/PNGResToTexturedImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;

// Neighbouring pixels differ by 7 across and by 3 down, modulo 256, so a read that is one pixel
// off or has its coordinates swapped gives another value.
uint8_t AlphaPattern(int x, int y)
{
    return static_cast<uint8_t>((x * 7 + y * 3) & 0xFF);
}

uint8_t Opaque(int, int)
{
    return 255;
}

// Takes ownership of the raw pointer that the decoder hands out. After a failure the result is an
// empty pointer and err holds the reason.
std::unique_ptr<OGLImage> Decode(const std::string& bytes, ZTErr& err)
{
    OGLImage* image = nullptr;
    err = PNGResToOGLImageConvertor::Decode(bytes.data(), bytes.size(), image);
    return std::unique_ptr<OGLImage>(image);
}

TEST(Pictures, TilesBuffersAlphaAndSizes)
{
    ZTErr err = 0;
    auto big = Decode(tq_draw::PatternRGBA(1000, 600, AlphaPattern), err);
    ASSERT_EQ(0, err);
    ASSERT_TRUE(big);
    EXPECT_EQ(32, big->GetBitsPerPixel());
    // A tile is at most 512 pixels a side, and the last column and row hold the rest: 1000 = 512 +
    // 488 and 600 = 512 + 88.
    EXPECT_EQ(2, big->GetColumns());
    EXPECT_EQ(2, big->GetRows());
    EXPECT_EQ(512, big->GetTexWidth(0));
    EXPECT_EQ(488, big->GetTexWidth(1));
    EXPECT_EQ(512, big->GetTexHeight(0));
    EXPECT_EQ(88, big->GetTexHeight(1));
    // Pow2 rounds up to a power of two: 488 becomes 512 and 88 becomes 128.
    EXPECT_EQ(512, ZCImage::Pow2(big->GetTexWidth(1)));
    EXPECT_EQ(128, ZCImage::Pow2(big->GetTexHeight(1)));
    // Tile (1, 1) starts at picture pixel (512, 512); its rows are 512 pixels apart.
    const uint8_t* tile = big->GetTile(1, 1);
    // Row 3, pixel 5 of this tile, at 4 bytes a pixel. The row step stays 512 although the tile is
    // only 488 wide. In the picture this is pixel (512 + 5, 512 + 3), and the pattern keeps the
    // low byte of x in red and of y in green: 517 gives 5 and 515 gives 3.
    const uint8_t* p = tile + (static_cast<size_t>(3) * 512 + 5) * 4;
    EXPECT_EQ(uint8_t(517), p[0]);
    EXPECT_EQ(uint8_t(515), p[1]);
    EXPECT_EQ(nullptr, big->GetTile(2, 0));

    // The picture object passes to the textured image and big is empty from here on, so the checks
    // on its tiles have to come first.
    TexturedImage textured(big.release());
    // 600 * 7 + 10 * 3 = 4230, whose low byte is 134. The last pixel gives 8790 and 86. Neither is
    // 0, so they cannot be confused with the answer for a point outside.
    EXPECT_EQ(AlphaPattern(600, 10), textured.GetAlpha(ZCPoint2D<short>(600, 10)));
    EXPECT_EQ(AlphaPattern(999, 599), textured.GetAlpha(ZCPoint2D<short>(999, 599)));
    // Points outside the picture have alpha 0; they are not moved to the nearest edge pixel.
    EXPECT_EQ(0, textured.GetAlpha(ZCPoint2D<short>(1000, 10)));
    EXPECT_EQ(0, textured.GetAlpha(ZCPoint2D<short>(-1, 10)));

    std::vector<uint8_t> rgb(300 * 20 * 3, 200);
    auto small = Decode(tq_draw::EncodePNG(300, 20, PNG_FORMAT_RGB, rgb.data()), err);
    ASSERT_TRUE(small);
    EXPECT_EQ(24, small->GetBitsPerPixel());
    // The size is packed into one number, with the height in the upper 16 bits and the width in
    // the lower.
    EXPECT_EQ(20u * 65536u + 300u, small->GetImageSize());
    TexturedImage rgbTextured(small.release());
    // A picture without an alpha channel reports 0 even for a point inside it, so 0 alone does not
    // tell that a point is outside.
    EXPECT_EQ(0, rgbTextured.GetAlpha(ZCPoint2D<short>(10, 10)));

    // Exactly one tile's size: there must be no second, empty column or row.
    auto square = Decode(tq_draw::PatternRGBA(512, 512, Opaque), err);
    ASSERT_TRUE(square);
    EXPECT_EQ(1, square->GetColumns());
    EXPECT_EQ(1, square->GetRows());
    EXPECT_EQ(512, square->GetTexWidth(0));

    // Both outputs start with other values, so the checks show that the call resets them. It
    // reports success although it produces no data.
    void* out = reinterpret_cast<void*>(1);
    unsigned long length = 7;
    EXPECT_EQ(0,
              PNGResToTexturedImageConvertor::TexturedImageToPNGResConvert(nullptr, 0, out, length, nullptr));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0u, length);
}

TEST(Pictures, DamagedTruncatedAndMissingPicturesGiveNone)
{
    const std::string good = tq_draw::PatternRGBA(40, 30, Opaque);
    std::string damaged = good;
    damaged[40] ^= 0x5A; // inside the IHDR chunk: its CRC fails
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"signature only", good.substr(0, 8)},
                 {"truncated", good.substr(0, good.size() / 2)},
                 {"damaged chunk", damaged},
                 {"not a PNG", std::string(200, 'x')}};
    for (const Case& c : cases)
    {
        ZTErr err = 0;
        auto image = Decode(c.bytes, err);
        // All five inputs give the same error and no image, so a caller may test either one.
        EXPECT_EQ(eGMInvalidImage, err) << c.name;
        EXPECT_FALSE(image) << c.name;
    }

    tq_draw::PictureBundle bundle;
    // The closing IEND chunk of a PNG takes 12 bytes, so dropping 20 also cuts into the chunk
    // before it.
    bundle.Add(10, good.substr(0, good.size() - 20));
    ZTResContainerType& container = bundle.Open();
    TexturedImage* picture = nullptr;
    EXPECT_EQ(eGMInvalidImage,
              PNGResToTexturedImageConvertor::GetTexturedImageFromResource(container, 10, picture));
    EXPECT_EQ(nullptr, picture);
    // Id 11 was never added to the bundle. A missing resource and a damaged picture must stay
    // distinguishable by their errors.
    const ZTErr missing =
        PNGResToTexturedImageConvertor::GetTexturedImageFromResource(container, 11, picture);
    EXPECT_LT(missing, 0);
    EXPECT_NE(eGMInvalidImage, missing); // the resource manager's own error
    EXPECT_EQ(nullptr, picture);
    CZXImage image(container, nullptr, 11);
    EXPECT_FALSE(image.CheckValidOrLoad());
    EXPECT_EQ(0, image.GetWidth());
    // Without a picture no point counts as transparent, although the width is 0.
    EXPECT_FALSE(image.IsPixelTransparent(ZCPoint2D<short>(0, 0)));
    image.DrawImage(); // draws nothing
}

// Skipping in SetUp keeps the test body from running, so the tests below may call OpenGL without
// checking for a window themselves. Each of them starts with a 200 x 160 frame.
class PictureDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        tq_gl::BeginFrame(200, 160);
    }
};

// At namespace scope so that the observer lambda, which captures nothing, can reach it. It has to
// be emptied before each use.
std::vector<std::pair<int, int>> g_Quads;

TEST_F(PictureDrawing, SharedPicturesAndTheirTexturesThroughTheRegistry)
{
    tq_draw::PictureBundle bundle;
    bundle.Add(300, tq_draw::PatternRGBA(1000, 600, Opaque));
    ZTResContainerType& container = bundle.Open();
    // Declared before the images that are registered with it, so it is destroyed after them. The
    // images are held by pointers so that the test can choose when each one goes.
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
    auto first = std::make_unique<CZXImage>(container, &master, 300);
    auto second = std::make_unique<CZXImage>(container, &master, 300);
    ASSERT_TRUE(first->CheckValidOrLoad());
    ASSERT_TRUE(second->CheckValidOrLoad());
    EXPECT_EQ(first->GetPicture(), second->GetPicture()); // one picture per resource and container
    EXPECT_EQ(1000, first->GetWidth());
    EXPECT_EQ(600, second->GetHeight());

    first->DrawImageScaled(ZURect<short>(0, 0, 60, 100));
    // One texture for each of the 2 x 2 tiles, although the picture is drawn scaled down to 100 x
    // 60.
    ASSERT_EQ(4u, first->Textures().size());
    // OpenGL accepts a name here only after it has been bound once, so this proves that the
    // textures exist and are not merely reserved names.
    for (uint32_t name : first->Textures())
        EXPECT_TRUE(glIsTexture(name));
    EXPECT_TRUE(first->GetPicture()->OwnTextures().empty()); // the client's list, not the picture's
    // A copy, because the release empties the image's own list and the old names are still needed
    // to ask OpenGL about them.
    const std::vector<uint32_t> before = first->Textures();
    EXPECT_EQ(0, master.ReleaseTextures());
    EXPECT_TRUE(first->Textures().empty());
    for (uint32_t name : before)
        EXPECT_FALSE(glIsTexture(name));
    first->DrawImageScaled(ZURect<short>(0, 0, 60, 100));
    ASSERT_EQ(4u, first->Textures().size());
    const std::vector<uint32_t> again = first->Textures();
    first->DrawImageScaled(ZURect<short>(0, 0, 60, 100));
    EXPECT_EQ(again, first->Textures()); // later draws create none

    // A source rectangle inside tile (1, 1) draws one quad; the other image creates its own four.
    g_Quads.clear();
    TexturedImage::SetQuadObserver([](int32_t c, int32_t r) { g_Quads.emplace_back(c, r); });
    // The source rectangle covers x 600 to 700 and y 520 to 560, all past 512 both ways, hence
    // column 1, row 1 alone. The textures are still created for all four tiles.
    second->DrawImageClipped(ZCPoint2D<short>(0, 0), ZURect<short>(520, 600, 560, 700));
    // The observer is shared by all textured images, so it is removed at once; otherwise later
    // draws would be recorded too.
    TexturedImage::SetQuadObserver(nullptr);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), g_Quads);
    EXPECT_EQ(4u, second->Textures().size());

    // The picture stays while one image holds it and goes with the last.
    RM::ZTResourceType loaded = nullptr;
    // The two images go one after the other: the resource must survive the first and be unloaded
    // with the second. Both must also have left the registry by then.
    first.reset();
    EXPECT_TRUE(RM::IsResourceLoaded(container, "PNG_", 300, loaded));
    second.reset();
    EXPECT_FALSE(RM::IsResourceLoaded(container, "PNG_", 300, loaded));
    EXPECT_EQ(0, master.NumClients());
}

TEST_F(PictureDrawing, SharedContextsUseThePicturesOwnTextures)
{
    tq_draw::PictureBundle bundle;
    bundle.Add(5, tq_draw::SolidRGBA(16, 16, 0, 0, 255));
    // Without a texture registry the names are kept in the picture's own list, and the image's
    // list stays empty.
    CZXImage image(bundle.Open(), nullptr, 5);
    image.DrawImage(ZCPoint2D<short>(10, 10));
    EXPECT_TRUE(image.Textures().empty());
    ASSERT_EQ(1u, image.GetPicture()->OwnTextures().size());
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    // The picture covers 10 to 26 both ways, so (12, 12) is inside and blue, while (30, 30) is
    // background.
    EXPECT_EQ(255, p.at(12, 12)[2]);
    EXPECT_TRUE(p.IsBlack(30, 30));
    // Without a current context the names are forgotten without a call into OpenGL.
    tq_gl::ReleaseCurrent();
    image.GetPicture()->ReleaseTextures(nullptr);
    EXPECT_TRUE(image.GetPicture()->OwnTextures().empty());
    // The context is taken back before the image is destroyed and before later tests draw.
    tq_gl::MakeCurrent();
}

TEST_F(PictureDrawing, EveryColourTypeDrawsItsColours)
{
    const uint8_t grey[4] = {40, 40, 40, 40};
    const uint8_t greyAlpha[8] = {90, 255, 90, 255, 90, 255, 90, 255};
    const uint8_t palette[6] = {10, 200, 30, 250, 20, 20};
    // Each pixel uses palette entry 1, which is (250, 20, 20); entry 0 must not show.
    const uint8_t indices[4] = {1, 1, 1, 1};
    // Four equal pixels of red, green, blue and alpha, 16 bits each.
    const uint16_t deep[16] = {0xFF00, 0x8000, 0x0000, 0xFFFF, 0xFF00, 0x8000, 0x0000, 0xFFFF,
                               0xFF00, 0x8000, 0x0000, 0xFFFF, 0xFF00, 0x8000, 0x0000, 0xFFFF};
    tq_draw::PictureBundle bundle;
    bundle.Add(1, tq_draw::EncodePNG(2, 2, PNG_FORMAT_GRAY, grey));
    bundle.Add(2, tq_draw::EncodePNG(2, 2, PNG_FORMAT_GA, greyAlpha));
    bundle.Add(3, tq_draw::EncodePNG(2, 2, PNG_FORMAT_RGB_COLORMAP, indices, palette, 2));
    bundle.Add(4, tq_draw::EncodePNG(2, 2, PNG_FORMAT_LINEAR_RGB_ALPHA, deep));
    // 600 pixels is wider than one tile, so the interlaced rows have to be split between two.
    bundle.Add(5, tq_draw::InterlacedRGB(600, 9, 30, 160, 220));
    ZTResContainerType& container = bundle.Open();
    // Only a picture with alpha gets 32 bits. Grey and palette pictures are expanded to 24.
    // Picture 4 is checked on its own below.
    struct Expected
    {
        short id;
        int bits;
        uint8_t r, g, b;
    } cases[] = {{1, 24, 40, 40, 40}, {2, 32, 90, 90, 90}, {3, 24, 250, 20, 20}, {5, 24, 30, 160, 220}};
    int x = 0;
    for (const Expected& c : cases)
    {
        CZXImage image(container, nullptr, c.id);
        ASSERT_TRUE(image.CheckValidOrLoad()) << c.id;
        EXPECT_EQ(c.bits, image.GetPicture()->GetBitsPerPixel()) << c.id;
        image.DrawImageScaled(ZURect<short>(0, static_cast<short>(x), 20, static_cast<short>(x + 20)));
        const tq_gl::Pixels p = tq_gl::ReadPixels();
        EXPECT_NEAR(c.r, p.at(x + 10, 10)[0], 1) << c.id;
        EXPECT_NEAR(c.g, p.at(x + 10, 10)[1], 1) << c.id;
        EXPECT_NEAR(c.b, p.at(x + 10, 10)[2], 1) << c.id;
        // The squares are 20 wide and 30 apart, so each sample at x + 10 falls in the middle of
        // its own square.
        x += 30;
    }
    // 16 bits a channel, stripped to their high bytes.
    CZXImage image(container, nullptr, 4);
    ASSERT_TRUE(image.CheckValidOrLoad());
    EXPECT_EQ(32, image.GetPicture()->GetBitsPerPixel());
    // Drawn at y 40 to 60, clear of the row of squares above, and sampled in the middle at (10,
    // 50).
    image.DrawImageScaled(ZURect<short>(40, 0, 60, 20));
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_GT(p.at(10, 50)[0], 200);
    EXPECT_EQ(0, p.at(10, 50)[2]);
}

TEST_F(PictureDrawing, ImageFromAFile)
{
    tq_test::TQTempFolder folder("tq_png_file");
    tq_test::WriteFile(folder / "red.png", tq_draw::SolidRGBA(8, 8, 255, 0, 0));
    CZXImageFromFile image((folder / "red.png").c_str());
    // Validity goes by the resource id, so an image from a file is not valid by this test even
    // though it loads and draws.
    EXPECT_FALSE(image.IsValidSelf()); // no resource id
    ASSERT_TRUE(image.CheckValidOrLoad());
    EXPECT_EQ(8, image.GetWidth());
    image.DrawImage(ZCPoint2D<short>(0, 0));
    EXPECT_EQ(255, tq_gl::ReadPixels().at(4, 4)[0]);
    CZXImageFromFile missing((folder / "none.png").c_str());
    EXPECT_FALSE(missing.CheckValidOrLoad());
}

} // namespace
