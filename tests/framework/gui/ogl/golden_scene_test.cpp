// The golden scene: rectangles, an XOR outline, a stencil-limited fill, a line-strip graph, a scaled
// picture, an animation frame and a static text over its erase picture, all from the test plug-in's
// bundle resources, drawn in a real window, read back and compared with tests/fixtures/gl.
// TQ_WRITE_GOLDEN=1 writes the golden instead (look at it before committing it).
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCAnimation.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace zxZefraV9_7;
using namespace zxOGL::Draw;

// The size of the golden picture too; every rectangle below is placed for it, in top, left,
// bottom, right order.
const int kW = 240;
const int kH = 160;

TEST(GoldenScene, MatchesTheGolden)
{
    if (!tq_gl::Ready())
        GTEST_SKIP() << "no OpenGL window";
    RM::Init(RM::eInit_RM, "golden scene");
    ZTResContainerType container = nullptr;
    ASSERT_EQ(0, RM::OpenResContainer(FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE), ePermRead, container));
    tq_draw::InjectedClock clock;
    {
        // The inner block ends the life of the text, animation and picture first, then of the
        // master they were given, all before the container is closed.
        ZCNonSharedTexturesMaster master;
        tq_gl::BeginFrame(kW, kH, 0.1f, 0.1f, 0.12f);

        SetColorUB(200, 50, 40);
        DrawSolidRect(ZURect<short>(10, 10, 40, 60));
        SetColorUB(250, 250, 120);
        DrawWireRect(ZURect<short>(14, 70, 36, 110));
        // Lies 5 pixels outside the first solid rectangle on each side, so it inverts background
        // only.
        DrawXorWireRect(ZURect<short>(5, 5, 45, 65));

        // The fill that follows asks for the whole window, yet only x 12 to 58 and y 52 to 88 may
        // turn green. The limit has to be lifted again before the graph is drawn.
        LimitDrawToRectWithStencil(ZURect<short>(52, 12, 88, 58));
        SetColorUB(40, 200, 90);
        DrawSolidRect(ZURect<short>(0, 0, kH, kW));
        DisableStencil();

        std::vector<ZCPoint2D<short>> curve;
        // 51 points with x from 0 to 1000 and y between 100 and 900, cut to whole numbers: i = 6
        // gives (120, 898).
        for (int i = 0; i <= 50; ++i)
            curve.emplace_back(static_cast<short>(i * 20),
                               static_cast<short>(500 + 400 * std::sin(i * 0.25)));
        zxOGL::Utils::ZCDrawNode node;
        node.m_VertexFormat = zxOGL::Utils::ZCDrawNode::kVertices2Ds;
        node.m_VertexCount = curve.size();
        // The node is handed the vector's own storage, so the curve must not grow or go away
        // before the graph is drawn.
        node.m_Vertices = curve.data();
        node.m_Color = ZCRGBAColor(120, 180, 255, 255);
        LineStripDrawProperties properties;
        properties.rect = ZURect<short>(10, 120, 60, 230);
        // Smoothed line edges differ between OpenGL implementations, which would upset a
        // comparison with a stored picture.
        properties.noAntialiasing = true;
        properties.lineWidth = 2;
        DrawLineStripGraph(node, properties);

        CZXImage picture(container, &master, 2000);
        picture.DrawImageScaled(ZURect<short>(70, 10, 150, 110));

        ZCAnimation animation(container, &master);
        animation.ReadFromXML(
            tq_draw::ParseXML("<Animation><Time>300</Time><ImageList><Image ResID=\"2001\"/>"
                              "<Image ResID=\"2002\"/><Image ResID=\"2003\"/></ImageList>"
                              "</Animation>")
                .get());
        // The injected clock fixes the frame: 300 ms over three images is 100 ms each, so 0.15 s
        // falls in the second.
        clock.Set(0);
        ASSERT_EQ(0, animation.StartAnimation());
        animation.GetCurrentImage();
        clock.Set(0.15); // the second frame
        animation.DrawImageScaled(ZURect<short>(70, 120, 102, 152));

        ZCStaticText text(container, &master);
        text.ReadFromXML(
            tq_draw::ParseXML("<Value><Font><Name>Helvetica</Name><Size>12</Size><Antialias/>"
                              "<Color red=\"255\" green=\"255\" blue=\"255\" alpha=\"255\"/></Font>"
                              "<PositionRect left=\"140\" top=\"120\" width=\"80\" height=\"18\"/>"
                              "<Image Type=\"EraseBitmap\" ResID=\"2004\"/></Value>")
                .get());
        text.SetText("Trelliq 9.7");
        glEnable(GL_BLEND);
        // Blending for colours already multiplied by their alpha: the source is added whole and
        // the target scaled by 1 - alpha. Half-covered white, 128, over 40 gives about 148.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        text.DrawText();
        glDisable(GL_BLEND);

        // A mismatch does not stop the test, so the textures are still released and the container
        // closed.
        EXPECT_TRUE(tq_gl::MatchesGolden(tq_gl::ReadPixels(), TQ_GOLDEN_DIR, "scene"));
        EXPECT_EQ(0, master.ReleaseTextures());
    }
    RM::CloseResContainer(container);
}

} // namespace
