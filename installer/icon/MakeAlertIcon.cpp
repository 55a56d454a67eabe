// Draws ConfirmPane's alert icon, a warning triangle with an exclamation mark, into a 64 x 64 RGBA
// PNG file: make_alert_icon OUTPUT.png. Edges are smoothed by 4 x 4 samples per pixel.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Computes the whole picture in memory and only then opens the output, so a wrong argument count
// touches no file. Shade() sorts a sample point by two nested triangles and the mark, and main()
// averages the samples of each pixel into colour and alpha before handing the rows to libpng. A
// libpng error jumps back to the setjmp in main(), which cleans up and returns 1.
const int kSide = 64;
const int kSamples = 4;

struct Point
{
    double x, y;
};

// Which side of the line a-b the point lies on.
double Side(Point a, Point b, Point p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InTriangle(Point p, Point a, Point b, Point c)
{
    // Three results of one sign mean inside, whichever way round the corners are given; zero fits
    // both tests, so the border belongs to the triangle.
    double d1 = Side(a, b, p), d2 = Side(b, c, p), d3 = Side(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// 0 outside, 1 the dark outline, 2 the yellow face, 3 the mark.
int Shade(Point p)
{
    const Point outerA{32, 3}, outerB{62, 59}, outerC{2, 59};
    const Point innerA{32, 9}, innerB{56.5, 55}, innerC{7.5, 55};
    if (!InTriangle(p, outerA, outerB, outerC))
        return 0;
    if (!InTriangle(p, innerA, innerB, innerC))
        return 1;
    bool bar = p.x >= 29 && p.x <= 35 && p.y >= 21 && p.y <= 42;
    bool dot = std::hypot(p.x - 32, p.y - 49) <= 3.6;
    return bar || dot ? 3 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_alert_icon OUTPUT.png\n");
        return 2;
    }
    // Indexed by the result of Shade(); row 0 is never summed, because outside samples are
    // skipped.
    const unsigned char colours[4][3] = {{0, 0, 0}, {70, 52, 0}, {250, 196, 30}, {40, 30, 0}};
    std::vector<unsigned char> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            double sum[3] = {0, 0, 0}, cover = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875.
                    int shade = Shade({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
                    if (shade == 0)
                        continue;
                    cover += 1;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += colours[shade][c];
                }
            unsigned char* out = &pixels[(y * kSide + x) * 4];
            // Dividing by the covered samples alone keeps edge pixels at full colour, so that only
            // their alpha fades.
            for (int c = 0; c < 3; ++c)
                out[c] = cover > 0 ? static_cast<unsigned char>(sum[c] / cover + 0.5) : 0;
            // With 8 of 16 samples covered this is 127.5 + 0.5, an alpha of 128.
            out[3] = static_cast<unsigned char>(cover * 255 / (kSamples * kSamples) + 0.5);
        }

    // volatile: the error path below is reached through longjmp.
    FILE* volatile file = std::fopen(argv[1], "wb");
    if (file == nullptr)
    {
        std::perror(argv[1]);
        return 1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A null info ends the test before setjmp, since png itself may be null then;
    // png_destroy_write_struct accepts both.
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "make_alert_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSide; ++y)
        png_write_row(png, &pixels[y * kSide * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0 ? 0 : 1;
}
