#include "bench/xml_render.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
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

class Folder : public bench::GaugeFolder {
 public:
  void add(const std::string& name, const Picture& p) { files_[lower(name)] = bmp_of(p); }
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
  xmlgauge::script::BindResult bind(const xmlgauge::script::VarRef& ref) override {
    if (ref.kind != xmlgauge::script::VarKind::L)
      return xmlgauge::script::BindResult::refuse("only L:");
    values.push_back(0);
    return xmlgauge::script::BindResult::accept(
        {.slot = static_cast<xmlgauge::script::Slot>(values.size() - 1),
         .type = xmlgauge::script::ValueType::number,
         .own_unit = {}});
  }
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
  EXPECT_TRUE(r.loaded());
  EXPECT_EQ(r.errors(), 0);
  xmlgauge::script::NullSink sink;
  GaugeInstance g(r.gauge, host, sink);
  g.update(0);
  Picture out(width, height);
  std::vector<std::string> own;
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
  for (int y = 5; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) EXPECT_EQ(p.at(x, y), kGreen) << x << "," << y;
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
  const struct {
    double scale;
    int size;
    Rgba shown;
  } cases[] = {{1.0, 10, kBlue}, {1.6, 16, kYellow}, {1.2, 12, kBlue}, {1.4, 14, kYellow}};
  for (const auto& c : cases) {
    const Picture p = draw(xml, folder, c.size, c.size, c.scale);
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
  EXPECT_EQ(p.at(1, 11), kBlue);          // inside the triangle
  EXPECT_EQ(p.at(8, 18), bench::kClear);  // beyond its long edge
  EXPECT_EQ(p.at(5, 0), kGreen);          // the line along the top, over the rectangle
  EXPECT_EQ(p.at(5, 1), kRed);
}

TEST(XmlRender, MissingBitmapsAreNotedNotDrawn) {
  Folder folder;
  std::vector<std::string> notes;
  const Picture p =
      draw(R"(<Gauge><Element><Image Name="gone.bmp" ImageSizes="4,4"/></Element></Gauge>)", folder,
           4, 4, 1, &notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "image gone.bmp: not found");
  EXPECT_EQ(p.at(1, 1), bench::kClear);
}

}  // namespace
