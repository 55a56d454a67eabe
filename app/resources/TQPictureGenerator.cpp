// Draws a program's pictures from its picture table at build time: one PNG per bitmap (flat colour, a
// frame, a mark that tells the pressed, focus, disabled, on and off looks apart, black panels and the
// words a picture shows, centred or at their places, in a small pixel font), one icon file per icon
// (the sizes listed, or the size given and 16 x 16), and the resource catalogue that names them.
//
//   TQPictureGenerator <picture table> <catalogue> <output folder> [--write-catalogue]
//                      [--catalogue-path <path in the output folder>]
//
// writes the catalogue to <output folder>/<path> (GUI/Resources/wxTrelliq.xrc unless given) and the
// pictures into the Images folder beside it, after checking that the catalogue source names exactly
// the table's pictures (--write-catalogue rewrites it first).
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Picture
{
    std::string name;
    bool icon = false;
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> sizes; // an icon's images
    std::string look;
    std::string sharedWith; // empty: this name has its own file
    std::string file;       // the file's name without folder and extension; empty: the name's
    std::string words;      // the words the picture shows, drawn in white; empty: none
    struct Placed
    {
        int x, y, scale;
        std::string words;
    };
    std::vector<Placed> placedWords; // words at a place of their own: top-left corner and pixel scale
    struct Panel
    {
        int x, y, width, height;
    };
    std::vector<Panel> panels; // black rectangles, drawn before any words
};

struct Rgba
{
    uint8_t r, g, b, a;
};

// A colour of its own for each file, so pictures that should differ do.
Rgba ColourOf(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // The latency groups' swatches in the groups' own colours.
    static const Rgba kGroupColours[16] = {
        {255, 255, 255, 255}, {255, 255, 85, 255}, {255, 85, 255, 255},  {255, 104, 104, 255},
        {85, 255, 255, 255},  {85, 255, 85, 255},  {120, 120, 255, 255}, {120, 120, 120, 255},
        {187, 187, 187, 255}, {252, 138, 25, 255}, {208, 1, 208, 255},   {0, 184, 184, 255},
        {0, 199, 0, 255},     {0, 255, 174, 255},  {255, 219, 17, 255},  {221, 178, 218, 255}};
    if (name.rfind("GroupColor", 0) == 0)
    {
        const int group = std::atoi(name.c_str() + 10);
        if (group >= 1 && group <= 16)
            return kGroupColours[group - 1];
    }
    if (name.rfind("SplashScreen", 0) == 0)
        return Rgba{24, 40, 72, 255}; // dark, so the splash's white lines read well
    return Rgba{uint8_t(40 + hash % 160), uint8_t(40 + (hash >> 8) % 160), uint8_t(40 + (hash >> 16) % 160),
                255};
}

class Canvas
{
public:
    Canvas(int width, int height, Rgba fill)
        : m_Width(width), m_Height(height), m_Pixels(size_t(width) * height, fill)
    {
    }

    void Set(int x, int y, Rgba c)
    {
        if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
            m_Pixels[size_t(y) * m_Width + x] = c;
    }
    void Fill(int x0, int y0, int w, int h, Rgba c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                Set(x, y, c);
    }
    const Rgba& At(int x, int y) const { return m_Pixels[size_t(y) * m_Width + x]; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width, m_Height;
    std::vector<Rgba> m_Pixels;
};

// A 3 x 5 pixel font of capitals (small letters drawn as capitals), digits and brackets and the slash:
// five rows of three bits each, the leftmost bit first.
const uint8_t* GlyphOf(char c)
{
    static const uint8_t letters[26][5] = {
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
        {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
        {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
        {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
        {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
    static const uint8_t digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
                                          {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 7, 5, 7}, {7, 1, 2, 2, 2},
                                          {7, 5, 7, 5, 7}, {7, 5, 7, 1, 6}};
    static const uint8_t open[5] = {1, 2, 2, 2, 1}, close[5] = {4, 2, 2, 2, 4}, slash[5] = {1, 1, 2, 4, 4};
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return letters[c - 'A'];
    if (c == '(')
        return open;
    if (c == ')')
        return close;
    if (c == '/')
        return slash;
    if (c >= '0' && c <= '9')
        return digits[c - '0'];
    return nullptr;
}

// The words from (x0, y0), each font pixel drawn as a square of `scale` pixels.
void DrawWordsAt(Canvas& canvas, const std::string& words, int x0, int y0, int scale)
{
    const Rgba white{255, 255, 255, 255};
    for (size_t i = 0; i < words.size(); ++i)
    {
        const uint8_t* glyph = GlyphOf(words[i]);
        if (glyph == nullptr)
            continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row] & (4 >> col))
                    canvas.Fill(x0 + (int(i) * 4 + col) * scale, y0 + row * scale, scale, scale, white);
    }
}

// The words centred on the canvas, as large as they fit.
void DrawWords(Canvas& canvas, const std::string& words)
{
    const int count = static_cast<int>(words.size());
    if (count == 0)
        return;
    const int scale = std::max(1, std::min((canvas.Width() - 4) / (count * 4), (canvas.Height() - 4) / 6));
    const int textWidth = (count * 4 - 1) * scale;
    DrawWordsAt(canvas, words, (canvas.Width() - textWidth) / 2, (canvas.Height() - 5 * scale) / 2, scale);
}

// A rack group's label: the interior (36, 35, 35), frame and right-hand block in the group's colour.
bool DrawGroupLabel(const std::string& look, Canvas& canvas)
{
    unsigned rgb = 0;
    if (look.rfind("group:", 0) != 0 || std::sscanf(look.c_str() + 6, "%6x", &rgb) != 1)
        return false;
    const Rgba colour{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    const int w = canvas.Width(), h = canvas.Height();
    canvas.Fill(0, 0, w, h, colour);
    canvas.Fill(1, 1, w - 2 - 19, h - 2, Rgba{36, 35, 35, 255});
    return true;
}

Canvas Draw(const Picture& picture, int width, int height)
{
    Canvas group(width, height, Rgba{0, 0, 0, 255});
    if (DrawGroupLabel(picture.look, group))
        return group;
    const Rgba fill = picture.look == "dark"
                          ? Rgba{52, 52, 52, 255}
                          : ColourOf(picture.sharedWith.empty() ? picture.name : picture.sharedWith);
    Canvas canvas(width, height, fill);
    const Rgba frame{uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255};
    for (int x = 0; x < width; ++x)
    {
        canvas.Set(x, 0, frame);
        canvas.Set(x, height - 1, frame);
    }
    for (int y = 0; y < height; ++y)
    {
        canvas.Set(0, y, frame);
        canvas.Set(width - 1, y, frame);
    }
    // The mark sits in the lower right corner, at most a quarter of the smaller side.
    const int side = std::max(2, std::min(width, height) / 4);
    const int x0 = width - side - 1, y0 = height - side - 1;
    if (picture.look == "pressed")
        canvas.Fill(x0, y0, side, side, Rgba{0, 0, 0, 255});
    else if (picture.look == "focus")
        canvas.Fill(x0, y0, side, side, Rgba{255, 220, 0, 255});
    else if (picture.look == "disabled")
        for (int i = 0; i < side; ++i)
            canvas.Set(x0 + i, y0 + i, Rgba{128, 128, 128, 255});
    else if (picture.look == "on")
        canvas.Fill(x0, y0, side, side, Rgba{80, 255, 80, 255});
    else if (picture.look == "off")
        canvas.Fill(x0, y0, side, side, Rgba{255, 60, 60, 255});
    for (const Picture::Panel& panel : picture.panels)
        canvas.Fill(panel.x, panel.y, panel.width, panel.height, Rgba{0, 0, 0, 255});
    DrawWords(canvas, picture.words);
    for (const Picture::Placed& placed : picture.placedWords)
        DrawWordsAt(canvas, placed.words, placed.x, placed.y, placed.scale);
    return canvas;
}

bool WritePng(const std::string& path, const Canvas& canvas)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < canvas.Height(); ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&canvas.At(0, y)));
        png_write_end(png, nullptr);
    }
    else
        ok = false;
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// The value's bytes, least significant first; bytes beyond the value's four are zero (a shift by 32 or
// more would be undefined).
void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(i < 4 ? char((value >> (8 * i)) & 0xFF) : '\0');
}

// An icon file with one 32-bit image per canvas (bottom-up BGRA, an all-clear AND mask).
bool WriteIco(const std::string& path, const std::vector<Canvas>& images)
{
    std::vector<std::string> bodies;
    for (const Canvas& c : images)
    {
        std::string body;
        PutLE(body, 40, 4);
        PutLE(body, uint32_t(c.Width()), 4);
        PutLE(body, uint32_t(c.Height() * 2), 4);
        PutLE(body, 1, 2);
        PutLE(body, 32, 2);
        PutLE(body, 0, 4);
        const int maskRow = ((c.Width() + 31) / 32) * 4;
        PutLE(body, uint32_t(c.Width() * c.Height() * 4 + maskRow * c.Height()), 4);
        PutLE(body, 0, 16);
        for (int y = c.Height() - 1; y >= 0; --y)
            for (int x = 0; x < c.Width(); ++x)
            {
                const Rgba& p = c.At(x, y);
                body += {char(p.b), char(p.g), char(p.r), char(p.a)};
            }
        body.append(size_t(maskRow) * c.Height(), '\0');
        bodies.push_back(body);
    }
    std::string out;
    PutLE(out, 0, 2);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(bodies.size()), 2);
    uint32_t offset = 6 + 16 * uint32_t(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        out.push_back(char(images[i].Width()));
        out.push_back(char(images[i].Height()));
        PutLE(out, 0, 2);
        PutLE(out, 1, 2);
        PutLE(out, 32, 2);
        PutLE(out, uint32_t(bodies[i].size()), 4);
        PutLE(out, offset, 4);
        offset += uint32_t(bodies[i].size());
    }
    for (const std::string& body : bodies)
        out += body;
    std::ofstream file(path, std::ios::binary);
    file << out;
    return bool(file.flush());
}

bool ReadTable(const std::string& path, std::vector<Picture>& pictures)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Picture p;
        std::string kind, sizes;
        fields >> p.name >> kind >> sizes >> p.look;
        // Then, in any order: the shared picture's name, file:NAME, words:TEXT (underscores for blanks),
        // words@X,Y,SCALE:TEXT and panel:X,Y,WIDTH,HEIGHT (each as often as wanted).
        bool placed = true;
        for (std::string extra; fields >> extra;)
            if (extra.rfind("file:", 0) == 0)
                p.file = extra.substr(5);
            else if (extra.rfind("words:", 0) == 0)
            {
                p.words = extra.substr(6);
                std::replace(p.words.begin(), p.words.end(), '_', ' ');
            }
            else if (extra.rfind("words@", 0) == 0)
            {
                Picture::Placed w{0, 0, 0, std::string()};
                int used = 0;
                placed = placed &&
                         std::sscanf(extra.c_str() + 6, "%d,%d,%d:%n", &w.x, &w.y, &w.scale, &used) == 3 &&
                         used > 0 && w.scale > 0 && w.scale <= 16;
                w.words = extra.substr(6 + size_t(used));
                std::replace(w.words.begin(), w.words.end(), '_', ' ');
                p.placedWords.push_back(w);
            }
            else if (extra.rfind("panel:", 0) == 0)
            {
                Picture::Panel r{0, 0, 0, 0};
                placed = placed &&
                         std::sscanf(extra.c_str() + 6, "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) == 4;
                p.panels.push_back(r);
            }
            else
                p.sharedWith = extra;
        std::istringstream list(sizes);
        bool sized = true;
        for (std::string size; std::getline(list, size, ',');)
        {
            int w = 0, h = 0;
            sized = sized && std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 &&
                    h <= 4096;
            p.sizes.emplace_back(w, h);
        }
        if (p.name.empty() || (kind != "bitmap" && kind != "icon") || p.sizes.empty() || !sized || !placed ||
            (kind == "bitmap" && p.sizes.size() != 1))
        {
            std::cerr << path << ":" << number << ": bad picture line\n";
            return false;
        }
        p.width = p.sizes[0].first;
        p.height = p.sizes[0].second;
        p.icon = kind == "icon";
        // One size given for an icon: that and the small one.
        if (p.icon && p.sizes.size() == 1 && p.width != 16)
            p.sizes.emplace_back(16, 16);
        pictures.push_back(p);
    }
    return true;
}

std::string FileOf(const Picture& p)
{
    const std::string& stem = !p.file.empty() ? p.file : p.sharedWith.empty() ? p.name : p.sharedWith;
    return "Images/" + stem + (p.icon ? ".ico" : ".png");
}

} // namespace

int main(int argc, char** argv)
{
    bool writeCatalogue = false, usage = argc < 4;
    std::filesystem::path cataloguePath = "GUI/Resources/wxTrelliq.xrc";
    for (int i = 4; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--write-catalogue")
            writeCatalogue = true;
        else if (option == "--catalogue-path" && i + 1 < argc)
            cataloguePath = argv[++i];
        else
            usage = true;
    }
    if (usage)
    {
        std::cerr
            << "usage: TQPictureGenerator <picture table> <catalogue> <output folder> [--write-catalogue]"
               " [--catalogue-path <path>]\n";
        return 2;
    }
    std::vector<Picture> pictures;
    if (!ReadTable(argv[1], pictures))
        return 1;
    const std::filesystem::path resources = (std::filesystem::path(argv[3]) / cataloguePath).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(resources / "Images", ec);
    std::map<std::string, bool> names;
    std::ostringstream catalogue;
    catalogue << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                 "<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.3.0.1\">\n";
    for (const Picture& p : pictures)
    {
        if (!names.emplace(p.name, true).second)
        {
            std::cerr << "picture named twice: " << p.name << "\n";
            return 1;
        }
        catalogue << "  <object class=\"" << (p.icon ? "wxIcon" : "wxBitmap") << "\" name=\"" << p.name
                  << "\">" << FileOf(p) << "</object>\n";
        if (!p.sharedWith.empty())
            continue;
        const std::string path = (resources / FileOf(p)).string();
        std::vector<Canvas> images;
        for (const auto& size : p.sizes)
            images.push_back(Draw(p, size.first, size.second));
        const bool written = p.icon ? WriteIco(path, images) : WritePng(path, images.front());
        if (!written)
        {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    catalogue << "</resource>\n";
    if (writeCatalogue)
    {
        std::ofstream source(argv[2]);
        source << catalogue.str();
    }
    std::ifstream source(argv[2]);
    std::stringstream checked;
    checked << source.rdbuf();
    if (checked.str() != catalogue.str())
    {
        std::cerr << argv[2] << " does not name the pictures of " << argv[1]
                  << " (rewrite it with --write-catalogue)\n";
        return 1;
    }
    std::ofstream out(std::filesystem::path(argv[3]) / cataloguePath);
    out << catalogue.str();
    return out.flush() ? 0 : 1;
}
