/*
 * Draws small XML gauges into pictures in memory and compares chosen pixels with values worked out
 * by hand. Most tests fill a Folder with bitmaps and hand XML to draw(), which loads the gauge,
 * updates it once and paints its draw list; the notes left by the painting are the second result
 * checked. BMP decoding is also tested on its own, with files built byte by byte. Black in a
 * plainly drawn bitmap is see-through, and a pixel that nothing painted stays bench::kClear.
 */
#include "bench/xml_render.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dib.h"

namespace {

using bench::Picture;
using bench::Rgba;
using namespace xmlgauge::gauge;

constexpr Rgba kRed = bench::opaque(0xFF0000);
constexpr Rgba kGreen = bench::opaque(0x00FF00);
constexpr Rgba kBlue = bench::opaque(0x0000FF);
constexpr Rgba kYellow = bench::opaque(0xFFFF00);
constexpr Rgba kWhite = bench::opaque(0xFFFFFF);
constexpr Rgba kNearBlack = bench::opaque(0x010101);

using test_support::bmp_of;

// A gauge folder held in memory. Names are lowered both when a file is added and when it is read,
// so NEEDLE.BMP in the XML finds needle.bmp, and adding a name again replaces the earlier file.
class Folder : public bench::GaugeFolder {
 public:
  void add(const std::string& name, const Picture& p) { files_[lower(name)] = bmp_of(p); }
  void add_file(const std::string& name, std::string bytes) {
    files_[lower(name)] = std::move(bytes);
  }
  // False means there is no such file, and bytes is then left as it was.
  bool read(const std::string& relative, std::string& bytes) override {
    auto it = files_.find(lower(relative));
    if (it == files_.end()) return false;
    bytes = it->second;
    return true;
  }

 private:
  static std::string lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  }
  std::map<std::string, std::string> files_;
};

// Accepts L: variables only.
class Host : public xmlgauge::script::ScriptHost {
 public:
  // Each accepted variable gets a new slot, the index of a zero appended to values. The name is
  // not looked at, so binding the same one twice gives two slots that do not share a value.
  xmlgauge::script::BindResult bind(const xmlgauge::script::VarRef& ref) override {
    if (ref.kind != xmlgauge::script::VarKind::L)
      return xmlgauge::script::BindResult::refuse("only L:");
    values.push_back(0);
    return xmlgauge::script::BindResult::accept(
        {.slot = static_cast<xmlgauge::script::Slot>(values.size() - 1),
         .type = xmlgauge::script::ValueType::number,
         .own_unit = {}});
  }
  // Slots are plain indices and are not checked, so callers must pass back only what bind() gave
  // out.
  double read_number(xmlgauge::script::Slot s) override { return values[s]; }
  std::string_view read_string(xmlgauge::script::Slot) override { return {}; }
  void write_number(xmlgauge::script::Slot s, double v) override { values[s] = v; }
  void write_string(xmlgauge::script::Slot, std::string_view) override {}
  void send_event(xmlgauge::script::Slot, double, bool) override {}
  std::vector<double> values;
};

// Loads, runs one cycle and draws a gauge at a scale.
Picture draw(const std::string& xml, Folder& folder, int width, int height, double scale,
             std::vector<std::string>* notes = nullptr) {
  Host host;
  bench::XmlBitmaps bitmaps(folder);
  const LoadResult r = load_gauge(xml, host, &bitmaps);
  // These are EXPECT because ASSERT needs a function that returns void; after a failed load the
  // code below still runs.
  EXPECT_TRUE(r.loaded());
  EXPECT_EQ(r.errors(), 0);
  xmlgauge::script::NullSink sink;
  GaugeInstance g(r.gauge, host, sink);
  // The update comes before the draw list is taken, so that values such as a needle's angle are
  // there to be painted.
  g.update(0);
  Picture out(width, height);
  std::vector<std::string> own;
  // Without a vector from the caller the notes go to a local one and are dropped, so such a test
  // does not hear of a missing bitmap.
  bench::draw_xml(g.draw_list(), bitmaps, scale, scale, out, notes ? *notes : own);
  return out;
}

TEST(XmlRender, BlackIsTransparentAndANeedleTurnsAboutItsAxis) {
  Folder folder;
  Picture bg(20, 16, kRed);
  bg.at(0, 0) = bench::kBlack;
  bg.at(1, 0) = kNearBlack;  // black that must show
  folder.add("Face.bmp", bg);
  folder.add("needle.bmp", Picture(6, 2, kGreen));
  // A quarter turn clockwise: the needle, drawn pointing east from its axis
  // (0,1), points down from (10,5): it covers x 9..10, y 5..10.
  const Picture p = draw(R"(<Gauge><Image Name="face.bmp"/>
    <Element><Position X="10" Y="5"/><Image Name="NEEDLE.BMP"><Axis X="0" Y="1"/></Image>
      <Rotate><Value>1.5707963267948966</Value></Rotate></Element></Gauge>)",
                         folder, 20, 16, 1);
  EXPECT_EQ(p.at(0, 0), bench::kClear);
  EXPECT_EQ(p.at(1, 0), kNearBlack);
  EXPECT_EQ(p.at(5, 2), kRed);
  // Turning clockwise with y pointing down sends an offset (dx, dy) from the axis to (-dy, dx).
  // The needle reaches 0 to 6 along x and -1 to 1 along y, so it lands on -1 to 1 across and 0 to
  // 6 down from (10,5).
  for (int y = 5; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) EXPECT_EQ(p.at(x, y), kGreen) << x << "," << y;
  // One pixel beyond each side of the turned needle: right, left, below and above.
  EXPECT_EQ(p.at(11, 5), kRed);
  EXPECT_EQ(p.at(8, 7), kRed);
  EXPECT_EQ(p.at(9, 11), kRed);
  EXPECT_EQ(p.at(9, 4), kRed);
}

TEST(XmlRender, TheVariantNearestTheDrawnSizeIsDrawn) {
  Folder folder;
  folder.add("640/dial.bmp", Picture(10, 10, kBlue));
  folder.add("1024/dial.bmp", Picture(16, 16, kYellow));
  const std::string xml = R"(<Gauge><Image Name="dial.bmp" ImageSizes="10,10,16,16"/></Gauge>)";
  // The nearer of the two sizes wins: 12 is 2 from 10 and 4 from 16, so blue; 14 is 4 from 10 and
  // 2 from 16, so yellow.
  const struct {
    double scale;
    int size;
    Rgba shown;
  } cases[] = {{1.0, 10, kBlue}, {1.6, 16, kYellow}, {1.2, 12, kBlue}, {1.4, 14, kYellow}};
  for (const auto& c : cases) {
    const Picture p = draw(xml, folder, c.size, c.size, c.scale);
    // Opposite corners are looked at, so the variant must also be fitted to the whole drawn size:
    // 10 pixels stretched to 12, or 16 shrunk to 14.
    EXPECT_EQ(p.at(0, 0), c.shown) << c.scale;
    EXPECT_EQ(p.at(c.size - 1, c.size - 1), c.shown) << c.scale;
  }
}

TEST(XmlRender, AMaskShowsItsImageOnlyWhereItIsNotBlack) {
  Folder folder;
  Picture mask(8, 4, bench::kBlack);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) mask.at(x, y) = kNearBlack;
  folder.add("window.bmp", mask);
  folder.add("drum.bmp", Picture(8, 40, kWhite));
  const Picture p = draw(R"(<Gauge><Element><Position X="2" Y="2"/>
    <MaskImage Name="window.bmp"/><Image Name="drum.bmp"/></Element></Gauge>)",
                         folder, 12, 8, 1);
  // At (2,2) the 8 by 4 mask covers x 2..9 and y 2..5, and its near-black half ends at x 5. So
  // (5,5) is the last corner that shows, and the drum, 40 rows tall, is cut off after row 5.
  EXPECT_EQ(p.at(2, 2), kWhite);
  EXPECT_EQ(p.at(5, 5), kWhite);
  EXPECT_EQ(p.at(6, 2), bench::kClear);  // under the mask's black half
  EXPECT_EQ(p.at(2, 6), bench::kClear);  // below the mask
}

TEST(XmlRender, TextSitsInItsBoxAsAligned) {
  Folder folder;
  const Picture p = draw(R"(<Gauge><Element><Position X="0" Y="0"/>
    <Text X="40" Y="9" Color="#00FF00" BackgroundColor="#0000FF" Adjust="Right"><String>%(7)%!d!</String></Text>
  </Element></Gauge>)",
                         folder, 40, 9, 1);
  int green = 0, left_of_glyph = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 40; ++x) {
      if (p.at(x, y) != kGreen) continue;
      ++green;
      if (x < 35) ++left_of_glyph;
    }
  // Makes sure a glyph was drawn at all; in an empty box the count to its left would be 0 as well.
  EXPECT_GT(green, 5);           // the 5 by 7 glyph of 7
  EXPECT_EQ(left_of_glyph, 0);   // one glyph, right-aligned: columns 35..39
  EXPECT_EQ(p.at(0, 0), kBlue);  // the box's background
  EXPECT_EQ(p.at(39, 8), kBlue);
}

TEST(XmlRender, ShapesFillAndOutline) {
  Folder folder;
  const Picture p = draw(R"(<Gauge><Element>
    <Rectangle Width="10" Height="4" FillColor="#FF0000"/>
    <Polygon FillColor="#0000FF"><Point X="0" Y="10"/><Point X="10" Y="10"/><Point X="0" Y="20"/></Polygon>
    <HorizontalLine Length="10" Color="#00FF00"/>
  </Element></Gauge>)",
                         folder, 20, 24, 1);
  EXPECT_EQ(p.at(5, 2), kRed);
  EXPECT_EQ(p.at(10, 2), bench::kClear);
  // The long edge runs from (10,10) to (0,20), where x + y is 20: 1 + 11 is inside it, 8 + 18 is
  // beyond.
  EXPECT_EQ(p.at(1, 11), kBlue);          // inside the triangle
  EXPECT_EQ(p.at(8, 18), bench::kClear);  // beyond its long edge
  EXPECT_EQ(p.at(5, 0), kGreen);          // the line along the top, over the rectangle
  EXPECT_EQ(p.at(5, 1), kRed);
}

TEST(XmlRender, MissingBitmapsAreNotedNotDrawn) {
  Folder folder;
  std::vector<std::string> notes;
  // draw() expects a load without errors, so a bitmap that is not there must not stop the gauge:
  // it is reported when painting, as a note.
  const Picture p =
      draw(R"(<Gauge><Element><Image Name="gone.bmp" ImageSizes="4,4"/></Element></Gauge>)", folder,
           4, 4, 1, &notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "image gone.bmp: not found");
  EXPECT_EQ(p.at(1, 1), bench::kClear);
}

// A 2x2 8-bit BMP file: palette of `colours` entries, then `gap` bytes of
// filler (0xAB, which would read as palette index 171), then the pixels. The
// file header's offset is `offset`, or the true start of the pixels.
std::string palettised_bmp(int gap, std::optional<std::uint32_t> offset = std::nullopt) {
  std::string f;
  // BMP fields are stored low byte first. Writing them byte by byte keeps the result independent
  // of the machine's own byte order.
  auto put16 = [&](std::uint32_t v) { f += char(v & 0xFF), f += char((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // File header 14, info header 40, four bytes for each palette entry, then the gap: 62 with no
  // gap. The eight bytes added for the file size are two rows of two one-byte pixels, each row
  // padded to four bytes.
  const std::uint32_t colours = 2, pixels_at = 14 + 40 + colours * 4 + gap;
  f += "BM";
  // Only this field changes when an offset is passed in; the pixels stay at pixels_at, so a caller
  // can make the header disagree with the file.
  put32(pixels_at + 8), put32(0), put32(offset.value_or(pixels_at));
  put32(40), put32(2), put32(2), put16(1), put16(8), put32(0), put32(8), put32(0), put32(0);
  put32(colours), put32(0);
  put32(0x0000FF), put32(0x00FF00);  // index 0 blue, 1 green (B, G, R, 0)
  f.append(gap, '\xAB');
  // Bottom row first: bottom row blue green, top row green blue.
  f += std::string("\x00\x01\x00\x00\x01\x00\x00\x00", 8);
  return f;
}

TEST(XmlRender, BmpPixelsStartWhereTheFileHeaderSays) {
  // The pixels start at 62, 64 and 146. A decoder that took them to follow the palette directly
  // would read filler in the last two files.
  for (int gap : {0, 2, 84}) {
    SCOPED_TRACE(gap);
    bench::Bitmap b;
    std::string why;
    ASSERT_TRUE(bench::decode_bmp(palettised_bmp(gap), b, why)) << why;
    ASSERT_EQ(b.width, 2);
    // The rows must come out the right way up: the top row, green then blue, is the second one in
    // the file.
    EXPECT_EQ(b.at(0, 0), kGreen);
    EXPECT_EQ(b.at(1, 0), kBlue);
    EXPECT_EQ(b.at(0, 1), kBlue);
    EXPECT_EQ(b.at(1, 1), kGreen);
  }
}

TEST(XmlRender, BmpOffsetsOutsideTheFileAreRefused) {
  // With a gap of 4 the file is 74 bytes and its pixels truly start at 66. Apart from the first,
  // the reasons count from the end of the 14-byte file header: 30 becomes 16, still in the info
  // header, and 1000 becomes 986, past the 60 bytes there are. The last offset is 68, and 68 + 8
  // is two bytes more than the file has.
  const struct {
    std::uint32_t offset;
    const char* why;
  } cases[] = {
      {10, "the file header puts the pixels at byte 10, inside itself"},
      {30, "the bitmap's pixels start at byte 16, outside the bytes after its info header"},
      {1000, "the bitmap's pixels start at byte 986, outside the bytes after its info header"},
      // Past the palette and filler, so the eight pixel bytes run past the end.
      {14 + 40 + 8 + 4 + 2, "the bitmap's pixels are cut short (60 bytes for 2 by 2 at 8 bits)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    bench::Bitmap b;
    std::string why;
    EXPECT_FALSE(bench::decode_bmp(palettised_bmp(4, c.offset), b, why));
    // The reason is compared too, since a refusal by a different check would also return false.
    EXPECT_EQ(why, c.why);
  }
}

// A gauge's bitmap whose pixels start after a gap draws as painted.
TEST(XmlRender, GaugeBitmapWithAGapBeforeItsPixelsDraws) {
  class OneFile : public bench::GaugeFolder {
   public:
    bool read(const std::string& relative, std::string& bytes) override {
      if (relative != "gap.bmp") return false;
      bytes = palettised_bmp(6);
      return true;
    }
  } folder;
  // The steps of draw() written out, since that function takes a Folder and this gauge reads from
  // OneFile.
  Host host;
  bench::XmlBitmaps bitmaps(folder);
  const LoadResult r = load_gauge(R"(<Gauge><Image Name="gap.bmp"/></Gauge>)", host, &bitmaps);
  ASSERT_TRUE(r.loaded());
  xmlgauge::script::NullSink sink;
  GaugeInstance g(r.gauge, host, sink);
  g.update(0);
  Picture out(2, 2);
  std::vector<std::string> notes;
  bench::draw_xml(g.draw_list(), bitmaps, 1, 1, out, notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(out.at(0, 0), kGreen);
  EXPECT_EQ(out.at(1, 0), kBlue);
}

// A 32-bit top-down BMP file of one row: each pixel's colour and alpha byte.
std::string row_bmp32(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& pixels) {
  std::string f;
  auto put16 = [&](std::uint32_t v) { f += char(v & 0xFF), f += char((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  const auto n = static_cast<std::uint32_t>(pixels.size());
  f += "BM";
  // 54 is the two headers, 14 and 40 bytes; there is no palette, so the pixels follow at once.
  // Rows need no padding, as four bytes a pixel already make a multiple of four.
  put32(54 + 4 * n), put32(0), put32(54);
  // The height is -1, written as an unsigned value: a negative height marks a BMP stored from the
  // top down.
  put32(40), put32(n), put32(static_cast<std::uint32_t>(-1)), put16(1), put16(32), put32(0);
  put32(4 * n), put32(0), put32(0), put32(0), put32(0);
  for (const auto& [rgb, a] : pixels) {
    f += char(rgb & 0xFF), f += char((rgb >> 8) & 0xFF), f += char((rgb >> 16) & 0xFF);
    f += char(a);
  }
  return f;
}

TEST(XmlRender, AlphaImagesAreBlendedOverWhatIsBelow) {
  Folder folder;
  folder.add("face.bmp", Picture(4, 1, kRed));
  // Blue at full, half and no alpha, and black at full alpha.
  folder.add_file("own.bmp",
                  row_bmp32({{0x0000FF, 255}, {0x0000FF, 128}, {0x0000FF, 0}, {0x000000, 255}}));
  // No alpha of its own: grey brightens, black leaves the face.
  Picture grey(4, 1, bench::opaque(0x808080));
  // This pixel must leave the red below unchanged in both modes: plain drawing skips black, and a
  // screen with 0 adds nothing.
  grey.at(1, 0) = bench::kBlack;
  folder.add("glare.bmp", grey);
  const auto gauge = [](const char* image, const char* alpha) {
    return std::string(R"(<Gauge><Image Name="face.bmp"/><Element><Image Name=")") + image +
           "\" Alpha=\"" + alpha + "\"/></Element></Gauge>";
  };
  // Each image is drawn with and without the Alpha mark, so the rows cover blending by the image's
  // own alpha, screening an image that has none, and the plain drawing of both.
  const struct {
    const char* image;
    const char* alpha;
    Rgba shown[4];
  } cases[] = {
      // Weights of 256: 255 -> 256, 128 -> 129: red 255 - 129, blue 128.
      {"own.bmp", "Yes", {kBlue, bench::opaque(0x7E0080), kRed, bench::kBlack}},
      // Not marked Alpha: its alpha is not looked at, black stays see-through.
      {"own.bmp", "No", {kBlue, kBlue, kBlue, kRed}},
      // Screen: 255 - (255 - 0) * (255 - 128) / 255 = 128 in green and blue.
      {"glare.bmp",
       "Yes",
       {bench::opaque(0xFF8080), kRed, bench::opaque(0xFF8080), bench::opaque(0xFF8080)}},
      {"glare.bmp",
       "No",
       {bench::opaque(0x808080), kRed, bench::opaque(0x808080), bench::opaque(0x808080)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " Alpha=" + c.alpha);
    const Picture p = draw(gauge(c.image, c.alpha), folder, 4, 1, 1);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(p.at(x, 0), c.shown[x]) << x;
  }
}

TEST(XmlRender, TransparentRectanglesLetWhatIsBelowThrough) {
  Folder folder;
  const auto gauge = [](const char* transparency) {
    return std::string(R"(<Gauge><Element><Rectangle Width="4" Height="2" FillColor="#FF0000"/>
      <Rectangle Width="2" Height="2" FillColor="#0000FF" Transparency=")") +
           transparency + R"("/></Element></Gauge>)";
  };
  // Transparency runs the opposite way to alpha: 0 paints the blue rectangle solid, 1 leaves only
  // the red one below.
  const struct {
    const char* transparency;
    Rgba shown;
  } cases[] = {
      {"0", kBlue},
      // 128 parts of 256 of blue: red 255 - 128, blue 127.
      {"0.5", bench::opaque(0x7F007F)},
      {"1", kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparency);
    const Picture p = draw(gauge(c.transparency), folder, 4, 2, 1);
    EXPECT_EQ(p.at(0, 0), c.shown);
    EXPECT_EQ(p.at(1, 1), c.shown);
    EXPECT_EQ(p.at(3, 1), kRed);
  }
}

// Formatted text in a 60 x 20 box at the top-left of a 70 x 30 picture, in
// white stand-in glyphs one pixel a font pixel (FontSize 9: the 9-row cell).
// Glyphs used, as the font draws them (columns 0-4, rows 0-6):
//   A .###.  B ####.  C .###.  K #...#
//     #...#    #...#    #...#    #..#.
//     #...#    #...#    #....    #.#..
//     #####    ####.    #....    ##...
//     #...#    #...#    #....    #.#..
//     #...#    #...#    #...#    #..#.
//     #...#    ####.    .###.    #...#
// Characters advance 6 pixels; column 5 of a cell and rows 7-8 hold no ink.
TEST(XmlRender, FormattedTextActsOnItsEscapes) {
  Folder folder;
  folder.add("dot.bmp", Picture(3, 3, kRed));
  struct Pixel {
    int x, y;
    Rgba colour;
  };
  const Rgba W = kWhite, R = kRed, G = kGreen, B = kBlue, _ = bench::kClear;
  // Each row becomes one gauge and is judged by a few pixels. The numbers in the escapes do not
  // all start alike: \{clr2} picks the first Color child, while \{fnt1} and \{img1} pick the first
  // Font and the first Image.
  const struct {
    const char* what;
    const char* element;  // FormattedText or Text
    // Tabs gives each stop as a column and a letter for the side: with 20L,50R the B starts at
    // column 20 and the C ends at 49. A tab after the last stop moves on by one blank: with the
    // single stop 10 the B takes 10 to 15, the blank 16 to 21, and the C starts at 22.
    const char* attributes;
    // A Font child scales the glyphs: at size 18 the B that starts at column 6 has ten columns of
    // ink, and the C after it is expected at 17.
    const char* children;
    // These are raw strings, so \t and \n reach the gauge as a backslash and a letter, and the
    // text code has to act on them. A directive may sit inside an escape: \{img%(1)%!d!} must be
    // filled in to \{img1} before the escape is read.
    const char* string;
    // Pixels on either side of an edge fix a position: right adjustment in the 60-pixel box puts
    // the five-column A at 55 to 59, so 54 is clear and 55 white. At the bottom, the seven rows of
    // ink take rows 13 to 19 of the 20. K serves for clipping because its first column is inked in
    // every row: at size 36 it would reach row 27, yet row 20 must be clear.
    std::vector<Pixel> pixels;
  } cases[] = {
      {"alternate colour and back",
       "FormattedText",
       "",
       R"(<Color Value="#00FF00"/>)",
       R"(A\{clr2}B\{clr}C)",
       {{0, 1, W}, {6, 0, G}, {12, 1, W}}},
      {"escapes act in formatted text",
       "FormattedText",
       "",
       "",
       R"(\{ul}A)",
       {{0, 1, W}, {0, 7, W}, {30, 1, _}}},
      {"plain text prints them", "Text", "", "", R"(\{ul}A)", {{30, 1, W}, {30, 7, _}, {3, 7, _}}},
      {"tab stops of the attribute",
       "FormattedText",
       R"(Tabs="20L,50R")",
       "",
       R"(A\tB\tC)",
       {{0, 1, W}, {19, 0, _}, {20, 0, W}, {44, 1, _}, {45, 1, W}, {49, 1, W}}},
      {"tab stops of the escape, centred",
       "FormattedText",
       R"(Tabs="50R")",
       "",
       R"(\{tabs=10L,30C}A\tB\tC)",
       {{10, 0, W}, {27, 1, _}, {28, 1, W}}},
      {"a tab past the last stop is a blank",
       "FormattedText",
       R"(Tabs="10")",
       "",
       R"(A\tB\tC)",
       {{10, 0, W}, {22, 1, W}}},
      {"alternate font and back",
       "FormattedText",
       "",
       R"(<Font FontSize="18"/>)",
       R"(A\{fnt1}B\{fnt}C)",
       {{0, 13, _}, {6, 0, W}, {7, 1, W}, {6, 13, W}, {17, 1, W}, {17, 8, _}}},
      {"underline up to normal",
       "FormattedText",
       "",
       "",
       R"(\{ul}AB\{nr}C)",
       {{5, 7, W}, {10, 7, W}, {12, 7, _}}},
      {"strike-out", "FormattedText", "", "", R"(\{strk}AB)", {{5, 3, W}, {10, 3, W}}},
      {"normal", "FormattedText", "", "", "AB", {{5, 3, _}, {5, 1, _}, {1, 0, W}}},
      {"bold is a second strike", "FormattedText", "", "", R"(\{bo}A)", {{5, 1, W}}},
      {"italic leans the top",
       "FormattedText",
       "",
       "",
       R"(\{itl}A)",
       {{1, 0, _}, {5, 0, W}, {0, 6, W}}},
      {"reverse",
       "FormattedText",
       R"(BackgroundColor="#0000FF")",
       "",
       R"(\{rev}A)",
       {{0, 1, B}, {2, 1, W}, {2, 8, W}, {7, 8, B}}},
      {"background colour",
       "FormattedText",
       "",
       R"(<Color Value="#FF0000"/>)",
       R"(\{bck2}A)",
       {{2, 1, R}, {0, 1, W}, {7, 1, _}}},
      {"blink, off",
       "FormattedText",
       "",
       "<BlinkCode>0</BlinkCode>",
       R"(B\{blnk}A)",
       {{0, 0, W}, {6, 1, _}}},
      {"blink, on",
       "FormattedText",
       "",
       "<BlinkCode>1</BlinkCode>",
       R"(B\{blnk}A)",
       {{0, 0, W}, {6, 1, W}}},
      {"line adjusted right",
       "FormattedText",
       "",
       "",
       R"(\{ladj=R}A)",
       {{54, 1, _}, {55, 1, W}, {59, 1, W}}},
      {"line adjusted centre", "FormattedText", "", "", R"(\{ladj=C}A)", {{27, 1, W}, {0, 1, _}}},
      {"left margin", "FormattedText", "", "", R"(\{lmrg=10}A)", {{0, 1, _}, {10, 1, W}}},
      {"right margin",
       "FormattedText",
       "",
       "",
       R"(\{rmrg=10}\{ladj=R}A)",
       {{49, 1, W}, {59, 1, _}}},
      {"rule",
       "FormattedText",
       "",
       "",
       R"(\{line=20})",
       {{0, 3, W}, {19, 3, W}, {20, 3, _}, {0, 2, _}}},
      {"rule in the line colour",
       "FormattedText",
       "",
       R"(<Color Value="#FF0000"/>)",
       R"(\{lcl2}\{line=20})",
       {{0, 3, R}}},
      {"background line colour",
       "FormattedText",
       "",
       R"(<Color Value="#0000FF"/>)",
       R"(\{blc2}A)",
       {{59, 8, B}, {59, 9, _}, {0, 1, W}}},
      {"lone degree sign",
       "FormattedText",
       "",
       "",
       R"(\{dplo= })",
       {{1, 0, W}, {3, 0, W}, {1, 1, W}, {2, 1, _}, {0, 3, _}}},
      {"degree sign over a character",
       "FormattedText",
       "",
       "",
       R"(\{dplo=C})",
       {{1, 0, W}, {1, 3, W}, {0, 3, W}}},
      {"unit stack",
       "FormattedText",
       "",
       "",
       R"(\{dpl=AB})",
       {{1, 0, W}, {0, 4, W}, {0, 7, W}, {0, 8, _}}},
      {"superscript and subscript",
       "FormattedText",
       "",
       "",
       R"(\{up}A\{dn}B\{md}C)",
       {{0, 0, W}, {0, 4, _}, {6, 4, W}, {6, 0, _}, {12, 1, W}, {12, 5, W}}},
      {"inline image",
       "FormattedText",
       "",
       R"(<Image Name="dot.bmp"/>)",
       R"(A\{img1}B)",
       {{6, 0, R}, {8, 2, R}, {8, 3, _}, {9, 0, W}}},
      {"image number from a directive",
       "FormattedText",
       "",
       R"(<Image Name="dot.bmp"/>)",
       R"(\{img%(1)%!d!})",
       {{0, 0, R}, {2, 2, R}}},
      {"line break", "FormattedText", R"(Multiline="Yes")", "", R"(A\nB)", {{0, 8, _}, {0, 9, W}}},
      {"one line without Multiline", "FormattedText", "", "", R"(A\nB)", {{12, 0, W}, {0, 9, _}}},
      {"LineSpacing",
       "FormattedText",
       R"(Multiline="Yes" LineSpacing="12")",
       "",
       R"(A\nB)",
       {{0, 9, _}, {1, 12, W}}},
      {"line spacing escape",
       "FormattedText",
       R"(Multiline="Yes" LineSpacing="12")",
       "",
       R"(\{lsp=5}A\nB)",
       {{1, 5, W}, {1, 12, _}}},
      {"scrolled",
       "FormattedText",
       R"(Multiline="Yes")",
       "<ScrollY>9</ScrollY>",
       R"(A\nB)",
       {{1, 0, W}, {1, 9, _}}},
      {"adjusted to the bottom",
       "FormattedText",
       R"(VerticalAdjust="Bottom")",
       "",
       "A",
       {{0, 1, _}, {0, 14, W}, {0, 19, W}}},
      {"clipped to the box across",
       "FormattedText",
       "",
       "",
       "AAAAAAAAAAK",
       {{54, 1, W}, {60, 0, _}, {60, 6, _}}},
      {"clipped to the box down",
       "FormattedText",
       "",
       R"(<Font FontSize="36"/>)",
       R"(\{fnt1}K)",
       {{0, 19, W}, {0, 20, _}, {0, 27, _}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xml = std::string(R"(<Gauge><Element><)") + c.element +
                            R"( X="60" Y="20" FontSize="9" Color="#FFFFFF" )" + c.attributes + ">" +
                            c.children + "<String>" + c.string + "</String></" + c.element +
                            "></Element></Gauge>";
    std::vector<std::string> notes;
    // The picture is 10 pixels wider and taller than the box, which leaves clear room to catch
    // text that runs out of it.
    const Picture p = draw(xml, folder, 70, 30, 1, &notes);
    // notes.front() is evaluated only if the expectation fails, so an empty vector is not touched.
    EXPECT_TRUE(notes.empty()) << notes.front();
    for (const Pixel& px : c.pixels) EXPECT_EQ(p.at(px.x, px.y), px.colour) << px.x << "," << px.y;
  }
}

TEST(XmlRender, UnknownTextEscapesAreNotedAndLeftOut) {
  Folder folder;
  std::vector<std::string> notes;
  // Neither escape is a load error, as draw() expects none; each gives one note when the text is
  // painted. \{img2} is a known escape, but this text has no Image child.
  const Picture p =
      draw(R"(<Gauge><Element><FormattedText X="60" Y="20" FontSize="9" Color="#FFFFFF">
    <String>\{wobble}A\{img2}</String></FormattedText></Element></Gauge>)",
           folder, 60, 20, 1, &notes);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "text escape \\{wobble} is not known; left out");
  EXPECT_EQ(notes[1], "text escape \\{img2}: the text has no image 2");
  // The unknown escape takes up no width: the left stroke of the A is at column 0.
  EXPECT_EQ(p.at(0, 1), kWhite);  // A where the escape was
}

}  // namespace
