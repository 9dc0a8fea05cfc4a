// Paints the dice faces and the program icon from scratch.
//
//   painter <directory>
//
// writes <directory>/faces/face1.bmp ... face6.bmp, <directory>/zambelo.ico and
// <directory>/icons/<N>x<N>/zambelo.pam (make-pictures turns the PAM files into PNG).
// Only integer and basic floating-point arithmetic is used, so every run gives the same bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb white{255, 255, 255};
constexpr Rgb lightLine{241, 239, 226};
constexpr Rgb darkLine{113, 111, 100};

struct Point {
    double x = 0;
    double y = 0;
};

class Picture {
  public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(area()) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb& at(int x, int y) { return m_pixels[index(x, y)]; }
    const Rgb& at(int x, int y) const { return m_pixels[index(x, y)]; }

  private:
    std::size_t area() const { return static_cast<std::size_t>(m_width * m_height); }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * m_width + x); }

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Little-endian byte output for the Windows file formats.
class Bytes {
  public:
    void u8(unsigned value) { m_data.push_back(static_cast<char>(value & 0xffu)); }
    void u16(unsigned value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xffffu);
        u16(value >> 16);
    }
    void append(const Bytes& other) {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_data.size()); }
    const std::vector<char>& data() const { return m_data; }

  private:
    std::vector<char> m_data;
};

void save(const std::filesystem::path& path, std::span<const char> data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Rows of a Windows bitmap are padded to whole 32-bit words.
std::uint32_t rowBytes(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// `scale` times 96 dots per inch.
void bitmapInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes,
                      int scale = 1) {
    const std::uint32_t pixelsPerMetre = 3780 * static_cast<std::uint32_t>(scale);
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1);
    out.u16(static_cast<unsigned>(bitsPerPixel));
    out.u32(0); // uncompressed
    out.u32(imageBytes);
    out.u32(pixelsPerMetre);
    out.u32(pixelsPerMetre);
    out.u32(0);
    out.u32(0);
}

Bytes bmpFile(const Picture& picture, int scale) {
    const std::uint32_t stride = rowBytes(picture.width(), 24);
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.height());
    constexpr std::uint32_t headerBytes = 14 + 40;
    Bytes out;
    out.u8('B');
    out.u8('M');
    out.u32(headerBytes + imageBytes);
    out.u32(0);
    out.u32(headerBytes);
    bitmapInfoHeader(out, picture.width(), picture.height(), 24, imageBytes, scale);
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb& pixel = picture.at(x, y);
            out.u8(pixel.blue);
            out.u8(pixel.green);
            out.u8(pixel.red);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(picture.width()) * 3; pad < stride;
             ++pad) {
            out.u8(0);
        }
    }
    return out;
}

// SplitMix64 with a fixed seed: the same texture on every run and every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t m_state;
};

// Smooth value noise on a wrapping lattice of random heights.
class ValueNoise {
  public:
    explicit ValueNoise(Random& random) {
        for (double& value : m_lattice) {
            value = random.unit();
        }
    }

    double at(Point p) const {
        const int cellX = floorOf(p.x);
        const int cellY = floorOf(p.y);
        const double fx = smooth(p.x - cellX);
        const double fy = smooth(p.y - cellY);
        const double top = mix(node(cellX, cellY), node(cellX + 1, cellY), fx);
        const double bottom = mix(node(cellX, cellY + 1), node(cellX + 1, cellY + 1), fx);
        return mix(top, bottom, fy);
    }

    // Several octaves, each twice as fine and half as strong; about 0 to 1.
    double fractal(Point p, int octaves) const {
        double sum = 0;
        double weight = 0.5;
        double total = 0;
        for (int octave = 0; octave < octaves; ++octave) {
            sum += weight * at(p);
            total += weight;
            p = {p.x * 2 + 17.3, p.y * 2 + 5.1};
            weight *= 0.5;
        }
        return sum / total;
    }

  private:
    static constexpr int side = 64;

    static int floorOf(double value) {
        const int truncated = static_cast<int>(value);
        return value < truncated ? truncated - 1 : truncated;
    }
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double mix(double a, double b, double t) { return a + (b - a) * t; }
    double node(int x, int y) const {
        const auto wrap = [](int value) {
            return static_cast<std::size_t>(((value % side) + side) % side);
        };
        return m_lattice[wrap(y) * side + wrap(x)];
    }

    std::array<double, side * side> m_lattice{};
};

// Dark red through red to orange-red; never near white, so a pip is always unmistakable.
Rgb flameColour(double heat) {
    struct Stop {
        double heat;
        double red, green, blue;
    };
    constexpr std::array<Stop, 4> stops{{
        {0.00, 86, 9, 8},
        {0.40, 154, 25, 18},
        {0.70, 204, 49, 29},
        {1.00, 242, 98, 42},
    }};
    heat = std::clamp(heat, 0.0, 1.0);
    std::size_t upper = 1;
    while (upper + 1 < stops.size() && heat > stops[upper].heat) {
        ++upper;
    }
    const Stop& a = stops[upper - 1];
    const Stop& b = stops[upper];
    const double t = (heat - a.heat) / (b.heat - a.heat);
    const auto channel = [t](double from, double to) {
        return static_cast<std::uint8_t>(from + (to - from) * t + 0.5);
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

constexpr int oddWidth = 51;
constexpr int oddHeight = 43;

// Tongues of flame: noise stretched upwards, its columns swayed sideways by a second noise,
// hotter towards the bottom. The point is in pixels of the plain-resolution texture.
class Flame {
  public:
    Flame() : m_random(0x5a4d42454c4f), m_streaks(m_random), m_sway(m_random) {} // "ZMBELO"

    double heat(Point p) const {
        const double swayed = p.x + 9 * (m_sway.fractal({p.x * 0.05, p.y * 0.05}, 3) - 0.5);
        const double rise = p.y / oddHeight;
        return 0.8 * m_streaks.fractal({swayed * 0.22, p.y * 0.045}, 4) + 0.35 * rise;
    }

  private:
    Random m_random;
    ValueNoise m_streaks;
    ValueNoise m_sway;
};

// The flame texture `scale` times finer: each pixel takes the heat at its centre, and the heats
// spread over the colours as they do at plain resolution, so every scale shows the same flames.
Picture flameTexture(int scale) {
    const Flame flame;
    std::vector<double> plain;
    plain.reserve(static_cast<std::size_t>(oddWidth * oddHeight));
    for (int y = 0; y < oddHeight; ++y) {
        for (int x = 0; x < oddWidth; ++x) {
            plain.push_back(flame.heat({static_cast<double>(x), static_cast<double>(y)}));
        }
    }
    const auto [lowest, highest] = std::minmax_element(plain.begin(), plain.end());
    const double low = *lowest;
    const double span = *highest - low;
    const auto atCentre = [scale](int pixel) { return (pixel + 0.5) / scale - 0.5; };
    Picture texture(oddWidth * scale, oddHeight * scale);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const double heat = flame.heat({atCentre(x), atCentre(y)});
            texture.at(x, y) = flameColour((heat - low) / span);
        }
    }
    return texture;
}

// The odd faces' ground; an even face shows it one pixel right and down inside a dark edge.
// Lines are `scale` pixels wide.
Picture faceBackground(bool even, int scale) {
    const Picture texture = flameTexture(scale);
    const int shift = even ? scale : 0;
    Picture face(texture.width() + shift, texture.height() + shift);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            face.at(x, y) = darkLine;
        }
    }
    const int lightLineTop = texture.height() - scale;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            face.at(x + shift, y + shift) = y >= lightLineTop ? lightLine : texture.at(x, y);
        }
    }
    return face;
}

struct Pip {
    int x;
    int y;
};

// A disc of radius 4 plain pixels around the middle of the pip's centre pixel: at plain
// resolution the pixels within 4 of that pixel, at double resolution the 2 × 2 pixels there
// and all within 8 of their common corner.
void paintPip(Picture& face, Pip pip, int scale) {
    const int radius = 4 * scale;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Twice the distance from the pip's middle to this pixel's centre, in each direction.
            const int dx = 2 * (x - pip.x * scale) + 1 - scale;
            const int dy = 2 * (y - pip.y * scale) + 1 - scale;
            if (dx * dx + dy * dy <= 4 * radius * radius) {
                face.at(x, y) = white;
            }
        }
    }
}

void paintFaces(const std::filesystem::path& directory) {
    const std::array<std::vector<Pip>, 6> pips{{
        {{25, 21}},
        {{10, 9}, {42, 35}},
        {{9, 8}, {25, 21}, {42, 34}},
        {{10, 9}, {41, 9}, {10, 36}, {42, 35}},
        {{9, 8}, {41, 8}, {25, 21}, {9, 35}, {42, 34}},
        {{10, 9}, {10, 23}, {10, 36}, {41, 9}, {42, 21}, {42, 35}},
    }};
    // face<n>.bmp, and face<n>@2x.bmp at double resolution for screens of twice the density.
    for (const auto& [scale, suffix] : {std::pair{1, ""}, std::pair{2, "@2x"}}) {
        for (int value = 1; value <= 6; ++value) {
            Picture face = faceBackground(value % 2 == 0, scale);
            for (const Pip& pip : pips[static_cast<std::size_t>(value - 1)]) {
                paintPip(face, pip, scale);
            }
            save(directory / "faces" / ("face" + std::to_string(value) + suffix + ".bmp"),
                 bmpFile(face, scale).data());
        }
    }
}

// The icon: a white window turned away from the viewer, a cyan title bar, a grey shadow.
// Coordinates are fractions of the icon's side, y downwards.
enum class Layer { ground, shadow, frame, pane, titleBar };

struct Quad {
    std::array<Point, 4> corners; // top left, top right, bottom right, bottom left

    // Distance inside every edge; negative outside. The corners run clockwise on screen.
    double inset(Point p) const {
        double nearest = 1e9;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            nearest = std::min(nearest, sideDistance(corners[i], corners[(i + 1) % 4], p));
        }
        return nearest;
    }

    static double sideDistance(Point a, Point b, Point p) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double cross = dx * (p.y - a.y) - dy * (p.x - a.x);
        return cross / length(dx, dy);
    }

  private:
    static double length(double dx, double dy) {
        // Newton's square root keeps the result independent of the C library.
        const double squared = dx * dx + dy * dy;
        double root = squared > 1 ? squared : 1;
        for (int step = 0; step < 40; ++step) {
            root = 0.5 * (root + squared / root);
        }
        return root;
    }
};

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

const Quad window{{{{0.14, 0.10}, {0.88, 0.22}, {0.82, 0.74}, {0.06, 0.86}}}};
constexpr double titleBarShare = 0.24;
constexpr Point shadowOffset{0.07, 0.07};

Layer layerAt(Point p, double frameWidth) {
    const double inset = window.inset(p);
    if (inset >= 0) {
        if (inset < frameWidth) {
            return Layer::frame;
        }
        const Point titleLeft = lerp(window.corners[0], window.corners[3], titleBarShare);
        const Point titleRight = lerp(window.corners[1], window.corners[2], titleBarShare);
        const double belowTitle = Quad::sideDistance(titleLeft, titleRight, p);
        if (belowTitle < -frameWidth / 2) {
            return Layer::titleBar;
        }
        return belowTitle < frameWidth / 2 ? Layer::frame : Layer::pane;
    }
    if (window.inset({p.x - shadowOffset.x, p.y - shadowOffset.y}) >= 0) {
        return Layer::shadow;
    }
    return Layer::ground;
}

// The frame is a pixel wide on the small icons and grows slowly with the larger ones.
double frameWidthFor(int side) {
    return std::max(1.0, side / 40.0) / side;
}

// Pixel art for the icon file: a pixel belongs to a shape when its centre does, and the frame
// is the one-pixel rim of the window plus the row of pane pixels right under the title bar.
Layer pixelLayer(int x, int y, int side) {
    const auto centre = [side](int px, int py) {
        return Point{(px + 0.5) / side, (py + 0.5) / side};
    };
    const auto inWindow = [&](int px, int py) { return window.inset(centre(px, py)) >= 0; };
    const Point titleLeft = lerp(window.corners[0], window.corners[3], titleBarShare);
    const Point titleRight = lerp(window.corners[1], window.corners[2], titleBarShare);
    const auto inTitleBar = [&](int px, int py) {
        return Quad::sideDistance(titleLeft, titleRight, centre(px, py)) < 0;
    };
    if (!inWindow(x, y)) {
        const Point p = centre(x, y);
        const bool shaded = window.inset({p.x - shadowOffset.x, p.y - shadowOffset.y}) >= 0;
        return shaded ? Layer::shadow : Layer::ground;
    }
    if (!inWindow(x - 1, y) || !inWindow(x + 1, y) || !inWindow(x, y - 1) || !inWindow(x, y + 1)) {
        return Layer::frame;
    }
    if (inTitleBar(x, y)) {
        return Layer::titleBar;
    }
    return inTitleBar(x, y - 1) ? Layer::frame : Layer::pane;
}

struct IconImage {
    int side;
    int bitsPerPixel;
    std::vector<Rgb> palette;
    std::vector<int> indices; // palette index per pixel, top row first; -1 for transparent
};

// The sixteen colours of the standard palette.
const std::vector<Rgb> sixteenColours{
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
constexpr int black16 = 0;
constexpr int grey16 = 8;
constexpr int cyan16 = 14;
constexpr int white16 = 15;

// An icon image whose every pixel takes the palette index `colour` gives its layer.
template <typename Colour>
IconImage iconImage(int side, int bitsPerPixel, std::vector<Rgb> palette, Colour colour) {
    IconImage image{side, bitsPerPixel, std::move(palette), {}};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.indices.push_back(colour(pixelLayer(x, y, side), x, y));
        }
    }
    return image;
}

IconImage sixteenColourIcon(int side) {
    return iconImage(side, 4, sixteenColours, [](Layer layer, int, int) {
        switch (layer) {
        case Layer::ground:
            return -1;
        case Layer::shadow:
            return grey16;
        case Layer::frame:
            return black16;
        case Layer::pane:
            return white16;
        case Layer::titleBar:
            break;
        }
        return cyan16;
    });
}

// In black and white the title bar is black and the shadow a black checkerboard.
IconImage twoColourIcon(int side) {
    constexpr int black = 0;
    constexpr int paper = 1;
    return iconImage(side, 1, {{0, 0, 0}, {255, 255, 255}}, [](Layer layer, int x, int y) {
        switch (layer) {
        case Layer::ground:
            return -1;
        case Layer::shadow:
            return (x + y) % 2 == 0 ? black : -1;
        case Layer::frame:
        case Layer::titleBar:
            return black;
        case Layer::pane:
            break;
        }
        return paper;
    });
}

// One icon image: its header (twice the height, for the colour and the mask bitmaps), palette,
// colour bitmap and AND mask, both bottom row first. Transparent pixels are colour 0 under a set
// mask bit, which leaves the screen as it was.
Bytes iconImageData(const IconImage& image) {
    const std::uint32_t colourStride = rowBytes(image.side, image.bitsPerPixel);
    const std::uint32_t maskStride = rowBytes(image.side, 1);
    const auto side = static_cast<std::uint32_t>(image.side);
    Bytes out;
    bitmapInfoHeader(out, image.side, image.side * 2, image.bitsPerPixel,
                     (colourStride + maskStride) * side);
    const std::size_t paletteSize = std::size_t{1} << image.bitsPerPixel;
    for (std::size_t i = 0; i < paletteSize; ++i) {
        const Rgb colour = i < image.palette.size() ? image.palette[i] : Rgb{};
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    const auto packRows = [&](std::uint32_t stride, int bits, auto valueOf) {
        for (int y = image.side - 1; y >= 0; --y) {
            std::vector<unsigned> row(stride, 0);
            for (int x = 0; x < image.side; ++x) {
                const int index = image.indices[static_cast<std::size_t>(y * image.side + x)];
                const auto bit = static_cast<std::size_t>(x * bits);
                row[bit / 8] |= valueOf(index) << (8 - bits - bit % 8);
            }
            for (unsigned byte : row) {
                out.u8(byte);
            }
        }
    };
    packRows(colourStride, image.bitsPerPixel,
             [](int index) { return static_cast<unsigned>(std::max(index, 0)); });
    packRows(maskStride, 1, [](int index) { return index < 0 ? 1u : 0u; });
    return out;
}

Bytes icoFile(const std::vector<IconImage>& images) {
    Bytes out;
    out.u16(0);
    out.u16(1); // icon
    out.u16(static_cast<unsigned>(images.size()));
    std::vector<Bytes> data;
    for (const IconImage& image : images) {
        data.push_back(iconImageData(image));
    }
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.u8(static_cast<unsigned>(images[i].side));
        out.u8(static_cast<unsigned>(images[i].side));
        out.u8(1u << images[i].bitsPerPixel);
        out.u8(0);
        out.u16(1);
        out.u16(static_cast<unsigned>(images[i].bitsPerPixel));
        out.u32(data[i].size());
        out.u32(offset);
        offset += data[i].size();
    }
    for (const Bytes& image : data) {
        out.append(image);
    }
    return out;
}

// The same drawing, smooth at any size: each pixel averages 8 × 8 samples of colour and cover.
Bytes smoothIconPam(int side) {
    constexpr int samples = 8;
    const std::array<std::array<int, 4>, 5> colours{{
        {0, 0, 0, 0},         // ground
        {128, 128, 128, 255}, // shadow
        {0, 0, 0, 255},       // frame
        {255, 255, 255, 255}, // pane
        {0, 255, 255, 255},   // title bar
    }};
    const std::string header = "P7\nWIDTH " + std::to_string(side) + "\nHEIGHT " +
                               std::to_string(side) +
                               "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    Bytes out;
    for (char c : header) {
        out.u8(static_cast<unsigned char>(c));
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::array<int, 4> premultiplied{};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Point p{(x + (sx + 0.5) / samples) / side,
                                  (y + (sy + 0.5) / samples) / side};
                    const auto& colour =
                        colours[static_cast<std::size_t>(layerAt(p, frameWidthFor(side)))];
                    for (std::size_t c = 0; c < 3; ++c) {
                        premultiplied[c] += colour[c] * colour[3] / 255;
                    }
                    premultiplied[3] += colour[3];
                }
            }
            const int cover = premultiplied[3];
            for (std::size_t c = 0; c < 3; ++c) {
                out.u8(cover == 0
                           ? 0u
                           : static_cast<unsigned>((premultiplied[c] * 255 + cover / 2) / cover));
            }
            out.u8(static_cast<unsigned>((cover + samples * samples / 2) / (samples * samples)));
        }
    }
    return out;
}

void paintIcons(const std::filesystem::path& directory) {
    save(directory / "zambelo.ico",
         icoFile({twoColourIcon(32), sixteenColourIcon(32), sixteenColourIcon(16)}).data());
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        save(directory / "icons" / size / "zambelo.pam", smoothIconPam(side).data());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: painter <directory>\n";
        return 2;
    }
    try {
        paintFaces(argv[1]);
        paintIcons(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "painter: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
