// The XML library as the gauge loader will use it, in both builds: a gauge
// document parses into elements, attributes and script text with its
// entities decoded, and a broken one says where it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <string>

namespace {

const char kGauge[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Gauge Name=\"Fuel Flow\" Version=\"1.0\">\n"
    "  <Image Name=\"fuel_background.bmp\" ImageSizes=\"100,50\"/>\n"
    "  <Element>\n"
    "    <Select><Value>(L:Fuel flow, pounds) 1000 &gt; if{ 1 } els{ 0 }</Value></Select>\n"
    "  </Element>\n"
    "  <!-- a comment -->\n"
    "  <Mouse><Tooltip>Fuel &amp; oil</Tooltip></Mouse>\n"
    "</Gauge>\n";

TEST(Pugixml, ParsesAGaugeDocument) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(kGauge, std::strlen(kGauge));
  ASSERT_TRUE(r) << r.description();
  const pugi::xml_node gauge = doc.child("Gauge");
  EXPECT_STREQ(gauge.attribute("Name").value(), "Fuel Flow");
  EXPECT_STREQ(gauge.child("Image").attribute("ImageSizes").value(), "100,50");
  EXPECT_STREQ(gauge.child("Element").child("Select").child_value("Value"),
               "(L:Fuel flow, pounds) 1000 > if{ 1 } els{ 0 }");
  EXPECT_STREQ(gauge.child("Mouse").child_value("Tooltip"), "Fuel & oil");
  int children = 0;
  for (pugi::xml_node n = gauge.first_child(); n; n = n.next_sibling()) ++children;
  EXPECT_EQ(children, 3);  // the comment is not kept by default
}

// The loader turns the offset of an error into the line a designer is told.
TEST(Pugixml, ABrokenDocumentSaysWhereItBreaks) {
  struct Case {
    const char* text;
    pugi::xml_parse_status status;
    int line;
  };
  const Case cases[] = {
      {"<Gauge>\n  <Element>\n</Gauge>\n", pugi::status_end_element_mismatch, 3},
      {"<Gauge>\n  <Image Name=\"x>\n</Gauge>\n", pugi::status_bad_attribute, 2},
      {"<Gauge>\n\n  <Value>1 2 <</Value>\n</Gauge>\n", pugi::status_unrecognized_tag, 3},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(c.text, std::strlen(c.text));
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text << ": " << r.description();
    ASSERT_GE(r.offset, 0) << c.text;
    ASSERT_LE(static_cast<std::size_t>(r.offset), std::strlen(c.text)) << c.text;
    const int line = 1 + static_cast<int>(std::count(c.text, c.text + r.offset, '\n'));
    EXPECT_EQ(line, c.line) << c.text;
  }
}

}  // namespace
