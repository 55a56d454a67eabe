#include "hosting/views/carbon/ZUCarbonAboutBox.h"

#include "foundation/files/paths/ZCStPath.h"
#include "hosting/views/records/ZCAboutBoxInfo.h"

#include <Carbon/CGImage.h>
#include <Carbon/TQModalWindow.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace zxZefraV9_7
{
namespace PVM
{
namespace CarbonAboutBox
{

namespace
{

struct ImageReleaser
{
    void operator()(CGImage* image) const { CGImageRelease(image); }
};

bool IsFile(const char* path)
{
    struct stat st
    {
    };
    return path && *path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// One line as a static text at the rectangle's top, as many rows high as it needs; the rectangle
// moves down by that height. Empty lines take no height.
void PlaceStringAndCalculateNextRect(TQModalWindow& window, const std::string& line, HIRect& rect)
{
    float width = 0;
    float height = 0;
    TQModalWindow::MeasureText(line, width, height);
    if (line.empty() || height <= 0)
        return;
    const float rows = rect.size.width > 0 ? std::ceil(width / rect.size.width) : 1;
    rect.size.height = (rows < 1 ? 1 : rows) * height;
    window.AddStaticText(line, rect);
    rect.origin.y += rect.size.height;
}

} // namespace

ZTErr Run(const ZCAboutBoxInfo& info)
{
    TQModalWindow window(info.title.c_str(),
                         HIRect{{0, 0}, {static_cast<float>(info.width), static_cast<float>(info.height)}},
                         true);
    if (!window.GetNativeWindow())
        return 0;
    std::unique_ptr<CGImage, ImageReleaser> picture;
    if (IsFile(info.imagePath.c_str()))
        picture.reset(CGImageCreateWithPNGFile(info.imagePath.c_str()));
    const float pictureHeight = static_cast<float>(CGImageGetHeight(picture.get()));
    if (picture)
        window.AddImage(picture.get(), 4, 4);
    HIRect rect{{14, pictureHeight + 20}, {static_cast<float>(info.width - 20), 0}};
    for (size_t i = 0; i < info.lines.size() && i < 6; ++i)
        PlaceStringAndCalculateNextRect(window, info.lines[i].c_str(), rect);
    // A press anywhere in the window ends it.
    window.EndOnPress(0);
    window.RunModal("aboutbox");
    return 0;
}

} // namespace CarbonAboutBox
} // namespace PVM
} // namespace zxZefraV9_7
