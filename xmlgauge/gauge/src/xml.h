#pragma once
// What the loader needs of an XML document beyond the library: names matched
// without regard to case, values that sit in an attribute (2004) or in a
// child element (X), element text with the file offset of each character,
// and the number, pair, yes/no and colour forms real gauge files write.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "xmlgauge/gauge/model.h"

namespace xmlgauge::gauge::xml {

bool same(std::string_view a, std::string_view b);
bool is(pugi::xml_node n, std::string_view name);

pugi::xml_node child(pugi::xml_node n, std::string_view name);
// The first child under the first of several names that has one.
pugi::xml_node child(pugi::xml_node n, std::initializer_list<std::string_view> names);
pugi::xml_attribute attribute(pugi::xml_node n, std::string_view name);
// An attribute, or else the text of a child element of that name.
std::optional<std::string_view> value(pugi::xml_node n, std::string_view name);
// The value under the first of several names (the 2004 one, then the X one).
std::optional<std::string_view> value(pugi::xml_node n,
                                      std::initializer_list<std::string_view> names);

// The text of an element: its text and CDATA pieces joined (comments between
// them drop out), each character with its offset in the file.
struct Text {
  std::string text;
  std::vector<std::uint32_t> offsets;
  bool blank() const;
};
Text text_of(pugi::xml_node n, std::string_view file);

std::string_view trim(std::string_view s);
// A leading number after blanks, with its sign ("+15", " 0.5").
std::optional<double> number(std::string_view s);
double number_or(std::optional<std::string_view> s, double fallback);
// "x,y" or "x y".
std::optional<Point> pair(std::string_view s);
// Yes, Y, True, 1 and their cases.
bool yes(std::string_view s);
// #RRGGBB, 0xRRGGBB, a decimal number or a colour name.
std::optional<std::uint32_t> colour(std::string_view s);

}  // namespace xmlgauge::gauge::xml
