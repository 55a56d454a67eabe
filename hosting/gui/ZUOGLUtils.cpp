// The OpenGL utilities.
#include "hosting/gui/ZUOGLUtils.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <iterator>

namespace zxOGL
{
namespace Utils
{

namespace
{

// Helpers around the current GL context plus a lookup in a constant name table. The projection,
// drawing and pixel-store functions read or change the state of the current context, so one must
// be current; the extension tests rely on GLEW having been initialised. Only the name lookup needs
// no OpenGL at all.
struct EnumName
{
    uint32_t value;
    const char* name;
};

// Entries must be in ascending order of value, because OGLEnumToString searches the table by
// halving.
const EnumName kEnumNames[] = {
#include "hosting/gui/ZUOGLEnumNames.inc"
};

} // namespace

void TranslateProjectionToWindowCoordinates(int x, int y, int z, int& outX, int& outY, int& outZ)
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Zeros stand in as the result if gluProject fails and writes nothing.
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    outX = static_cast<int>(wx);
    outY = static_cast<int>(wy);
    outZ = static_cast<int>(wz);
}

// Since window y counts upwards, a top-down projection swaps the order: in a 100-pixel viewport
// showing 100 units from offset 0, top 10 becomes 90 and bottom 30 becomes 70.
void TranslateProjectionToWindowCoordinates(const zxZefraV9_7::ZURect<short>& source,
                                            zxZefraV9_7::ZURect<short>& target)
{
    int x = 0, y = 0, z = 0;
    TranslateProjectionToWindowCoordinates(source.left, source.top, 0, x, y, z);
    target.left = static_cast<short>(x);
    target.top = static_cast<short>(y);
    TranslateProjectionToWindowCoordinates(source.right, source.bottom, 0, x, y, z);
    target.right = static_cast<short>(x);
    target.bottom = static_cast<short>(y);
}

void DrawX(const zxZefraV9_7::ZURect<int>& rect)
{
    const float cx = static_cast<float>(rect.left) + static_cast<float>(rect.right - rect.left) * 0.5f;
    const float cy = static_cast<float>(rect.top) + static_cast<float>(rect.bottom - rect.top) * 0.5f;
    const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
    // Right and bottom are exclusive: for left 0 and right 10 the outline runs from 0 to 9, while
    // the centre is 5.
    const float r = static_cast<float>(rect.right - 1), b = static_cast<float>(rect.bottom - 1);
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.5f, 0.0f);
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINE_LOOP);
    // Four triangles, each from the centre along one side; the loop's closing line joins the last
    // corner to the centre. The sides are drawn once and the half diagonals twice.
    const float points[12][2] = {{cx, cy}, {l, t}, {r, t}, {cx, cy}, {r, t}, {r, b},
                                 {cx, cy}, {r, b}, {l, b}, {cx, cy}, {l, b}, {l, t}};
    for (const auto& p : points)
        glVertex3f(p[0], p[1], -1.0f);
    glEnd();
}

bool IsExtensionSupported(const char* name)
{
    return name != nullptr && glewIsSupported(name);
}

bool NeedPowerOfTwoTextures()
{
    return !(glewIsSupported("GL_ARB_texture_non_power_of_two") || glewIsSupported("GL_VERSION_2_0"));
}

void SetStandardPixelStorePackModes()
{
    glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // Rows are read without padding: 5 RGB pixels of 3 bytes take 15 bytes, where the default
    // alignment of 4 would expect 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

const char* OGLEnumToString(uint32_t value)
{
    const EnumName* end = std::end(kEnumNames);
    const EnumName* found = std::lower_bound(std::begin(kEnumNames), end, value,
                                             [](const EnumName& e, uint32_t v) { return e.value < v; });
    // The search yields the first entry not below the value, which may be the end or a larger one,
    // so both are ruled out before the name is used.
    return found != end && found->value == value ? found->name : "Unknown OGL enum";
}

void OGLPullErrors(const char*) {}

} // namespace Utils
} // namespace zxOGL
