#include "xmlgauge/cabinet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cabinet_members.h"
#include "platform/files.h"

namespace {

using cabinet_fixture::member_files;
using xmlgauge::Cabinet;
using xmlgauge::CabinetLimits;
using xmlgauge::CabinetMember;

std::string cabinet_path(const std::string& file) { return std::string(CABINETS_DIR) + "/" + file; }

std::string cabinet_bytes(const std::string& file) {
  std::string bytes;
  EXPECT_TRUE(platform::read_file(cabinet_path(file), bytes)) << file;
  return bytes;
}

// Where a member's directory entry keeps its name; the entry's size, offset
// and folder fields lie in the 16 bytes before it.
std::size_t name_at(const std::string& bytes, const std::string& name) {
  const std::size_t at = bytes.find(name + '\0');
  EXPECT_NE(at, std::string::npos) << name;
  return at;
}
constexpr std::size_t kEntrySize = 16;  // member size, folder offset at +4

void put_u32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t get_u32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every test runs on a cabinet that stores its files as they are and on one
// that deflates them.
class CabinetTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string file() const { return GetParam(); }
};

TEST_P(CabinetTest, ListsEveryMemberInPackingOrder) {
  Cabinet cab;
  std::string why;
  ASSERT_TRUE(cab.open(cabinet_path(file()), why)) << why;
  const auto expected = member_files();
  ASSERT_EQ(cab.members().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cab.members()[i].name, expected[i].stored);
    EXPECT_EQ(cab.members()[i].size, expected[i].content.size()) << expected[i].stored;
    EXPECT_EQ(cab.members()[i].index, i);
  }
}

TEST_P(CabinetTest, FindsMembersWithoutRegardToCaseOrSlash) {
  Cabinet cab;
  std::string why;
  ASSERT_TRUE(cab.open(cabinet_path(file()), why)) << why;
  struct Lookup {
    const char* name;
    const char* found;  // nullptr: none
  };
  const Lookup cases[] = {
      {"Gauge.xml", "Gauge.xml"},
      {"gauge.XML", "Gauge.xml"},
      {"needle.bmp", "Needle.BMP"},
      {"1024\\needle.BMP", "1024\\Needle.bmp"},
      {"1024/NEEDLE.bmp", "1024\\Needle.bmp"},
      {"EMPTY.TXT", "empty.txt"},
      {"Gauge", nullptr},
      {"Gauge.xml ", nullptr},
      {"auge.xml", nullptr},
      {"Needle.bm", nullptr},
      {"2048\\Needle.bmp", nullptr},
      {"missing.xml", nullptr},
      {"", nullptr},
  };
  for (const Lookup& c : cases) {
    const CabinetMember* m = cab.find(c.name);
    if (c.found) {
      ASSERT_NE(m, nullptr) << c.name;
      EXPECT_EQ(m->name, c.found) << c.name;
    } else {
      EXPECT_EQ(m, nullptr) << c.name << " found " << m->name;
    }
  }
}

TEST_P(CabinetTest, ReadsEveryMemberInAnyOrder) {
  Cabinet cab;
  std::string why;
  ASSERT_TRUE(cab.open(cabinet_path(file()), why)) << why;
  const auto expected = member_files();
  // Forwards, then backwards: a member before the last one read makes the
  // decompressor start its folder again.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < expected.size(); ++i) order.push_back(i);
  for (std::size_t i = expected.size(); i-- > 0;) order.push_back(i);
  for (std::size_t i : order) {
    std::string bytes;
    ASSERT_TRUE(cab.read(cab.members()[i], bytes, why)) << why;
    // Not EXPECT_EQ: a wrong big.bin would print all its 100000 bytes.
    EXPECT_TRUE(bytes == expected[i].content)
        << expected[i].stored << ": " << bytes.size() << " bytes";
  }
}

TEST_P(CabinetTest, TheFirstOfTwoNamesThatDifferInCaseIsFound) {
  std::string bytes = cabinet_bytes(file());
  bytes[name_at(bytes, "TWIN2.XML") + 4] = '1';
  Cabinet cab;
  std::string why;
  ASSERT_TRUE(cab.open_bytes(bytes, "twins.cab", why)) << why;
  const CabinetMember* m = cab.find("twin1.xml");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Twin1.xml");
  std::string content;
  ASSERT_TRUE(cab.read(*m, content, why)) << why;
  EXPECT_EQ(content, "first twin");
  const CabinetMember* second = &cab.members().back();
  EXPECT_EQ(second->name, "TWIN1.XML");
  ASSERT_TRUE(cab.read(*second, content, why)) << why;
  EXPECT_EQ(content, "second twin");
}

TEST_P(CabinetTest, ACabinetCutShortFailsWhereItsBytesEnd) {
  const std::string whole = cabinet_bytes(file());
  struct Cut {
    std::size_t keep;
    bool opens;
  };
  const std::size_t in_last_name = name_at(whole, "TWIN2.XML") + 3;
  const Cut cuts[] = {
      {0, false},             // nothing at all
      {20, false},            // inside the header
      {in_last_name, false},  // inside the directory of members
      {whole.size() - 10, true},
  };
  for (const Cut& c : cuts) {
    Cabinet cab;
    std::string why;
    const bool opened = cab.open_bytes(whole.substr(0, c.keep), "cut.cab", why);
    ASSERT_EQ(opened, c.opens) << "keeping " << c.keep << " bytes: " << why;
    if (!opened) {
      EXPECT_TRUE(contains(why, "cut.cab: ")) << why;
      EXPECT_TRUE(cab.members().empty());
      continue;
    }
    // The last member's data lies past the cut.
    std::string content = "left over";
    EXPECT_FALSE(cab.read(cab.members().back(), content, why));
    EXPECT_TRUE(content.empty());
    EXPECT_TRUE(contains(why, "cut.cab: TWIN2.XML: ")) << why;
    EXPECT_TRUE(contains(
        why, "cut short: " + std::to_string(c.keep) + " of the " + std::to_string(whole.size())))
        << why;
  }
}

// Data is checked and taken a whole block (32 KiB of stored data) at a time,
// and a deflated folder is read ahead a few kilobytes across its small
// blocks: of a stored cabinet cut short, the members in whole blocks are read.
TEST(Cabinet, AStoredCabinetCutShortStillGivesTheMembersOfItsWholeBlocks) {
  const std::string whole = cabinet_bytes("stored.cab");
  Cabinet cab;
  std::string why;
  // The last block holds the end of big.bin and the twins.
  ASSERT_TRUE(cab.open_bytes(whole.substr(0, whole.size() - 15), "cut.cab", why)) << why;
  const auto expected = member_files();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string content;
    const bool in_whole_blocks = i < 4;
    EXPECT_EQ(cab.read(cab.members()[i], content, why), in_whole_blocks)
        << expected[i].stored << why;
    EXPECT_TRUE(content == (in_whole_blocks ? expected[i].content : "")) << expected[i].stored;
  }
}

TEST_P(CabinetTest, ADamagedDataBlockFailsItsChecksum) {
  std::string bytes = cabinet_bytes(file());
  // The first folder's entry follows the 36-byte header; its first field is
  // where the folder's first data block starts, whose data follows an
  // 8-byte block header.
  const std::uint32_t block = get_u32(bytes, 36);
  ASSERT_LT(block + 12, bytes.size());
  bytes[block + 10] = static_cast<char>(bytes[block + 10] ^ 0x55);
  Cabinet cab;
  std::string why;
  ASSERT_TRUE(cab.open_bytes(bytes, "damaged.cab", why)) << why;
  std::string content;
  EXPECT_FALSE(cab.read(cab.members().front(), content, why));
  EXPECT_TRUE(content.empty());
  EXPECT_TRUE(contains(why, "damaged.cab: Gauge.xml: ")) << why;
  EXPECT_TRUE(contains(why, "checksum")) << why;
}

TEST_P(CabinetTest, HostileSizesAreRefusedBeforeAnythingIsDecompressed) {
  const std::string whole = cabinet_bytes(file());
  const std::size_t entry = name_at(whole, "big.bin") - kEntrySize;
  struct Hostile {
    const char* what;
    std::uint32_t size;    // of big.bin in its entry
    std::uint32_t offset;  // of big.bin in its folder
    const char* refusal;
  };
  const std::uint32_t size = get_u32(whole, entry);
  const std::uint32_t offset = get_u32(whole, entry + 4);
  const Hostile cases[] = {
      {"a member of nearly 2 GiB", 0x7FFFFFF0u, offset, "more than the 33554432 a member may have"},
      {"a member far into its folder", size, 0x70000000u, "that may be decompressed to reach it"},
      // Within the limits, but past the data its folder holds.
      {"a member longer than its folder", 16u << 20, offset, "cabinet set is incomplete"},
  };
  for (const Hostile& h : cases) {
    std::string bytes = whole;
    put_u32(bytes, entry, h.size);
    put_u32(bytes, entry + 4, h.offset);
    Cabinet cab;
    std::string why;
    ASSERT_TRUE(cab.open_bytes(bytes, "hostile.cab", why)) << h.what << ": " << why;
    const CabinetMember* big = cab.find("big.bin");
    ASSERT_NE(big, nullptr) << h.what;
    std::string content;
    EXPECT_FALSE(cab.read(*big, content, why)) << h.what;
    EXPECT_TRUE(content.empty()) << h.what;
    EXPECT_TRUE(contains(why, "hostile.cab: big.bin: ")) << h.what << ": " << why;
    EXPECT_TRUE(contains(why, h.refusal)) << h.what << ": " << why;
    // The others are still whole.
    ASSERT_TRUE(cab.read(*cab.find("gauge.xml"), content, why)) << h.what << ": " << why;
    EXPECT_EQ(content, member_files().front().content) << h.what;
  }
}

TEST_P(CabinetTest, LimitsHoldAtTheirBoundaries) {
  const std::string path = cabinet_path(file());
  const std::size_t file_size = cabinet_bytes(file()).size();
  const std::uint32_t big = static_cast<std::uint32_t>(cabinet_fixture::big_content().size());
  struct Case {
    CabinetLimits limits;
    bool opens;
    bool reads_big;
  };
  const Case cases[] = {
      {{.archive_bytes = file_size}, true, true},
      {{.archive_bytes = file_size - 1}, false, false},
      {{.member_bytes = big}, true, true},
      {{.member_bytes = big - 1}, true, false},
  };
  for (const Case& c : cases) {
    Cabinet cab;
    std::string why;
    ASSERT_EQ(cab.open(path, why, c.limits), c.opens) << why;
    if (!c.opens) {
      EXPECT_TRUE(contains(why, path + ": larger than the " + std::to_string(file_size - 1)))
          << why;
      continue;
    }
    std::string content;
    EXPECT_EQ(cab.read(*cab.find("big.bin"), content, why), c.reads_big) << why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StoredAndDeflated, CabinetTest, ::testing::Values("stored.cab", "mszip.cab"),
    [](const auto& info) {
      return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

TEST(Cabinet, ThingsThatAreNoCabinetSayWhy) {
  std::string bytes = cabinet_bytes("stored.cab");
  bytes[3] = 'X';
  struct Case {
    bool from_file;
    std::string what;
    std::string reason;
  };
  const Case cases[] = {
      {true, cabinet_path("no-such.cab"), cabinet_path("no-such.cab") + ": cannot be read"},
      {false, bytes, "not a cabinet"},
      {false, std::string(200, 'M'), "not a cabinet"},
  };
  for (const Case& c : cases) {
    Cabinet cab;
    std::string why;
    const bool opened = c.from_file ? cab.open(c.what, why) : cab.open_bytes(c.what, "x.cab", why);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(contains(why, c.reason)) << why;
    EXPECT_TRUE(cab.members().empty());
  }
}

TEST(Cabinet, AMemberOfAnotherCabinetIsNotRead) {
  Cabinet stored, deflated;
  std::string why;
  ASSERT_TRUE(stored.open(cabinet_path("stored.cab"), why)) << why;
  ASSERT_TRUE(deflated.open(cabinet_path("mszip.cab"), why)) << why;
  CabinetMember stranger = *deflated.find("big.bin");
  stranger.name = "elsewhere.bin";
  std::string content = "left over";
  EXPECT_FALSE(stored.read(stranger, content, why));
  EXPECT_TRUE(content.empty());
  EXPECT_TRUE(contains(why, "elsewhere.bin: not a member of this cabinet")) << why;
  // A copy of one of its own members reads as the member.
  const CabinetMember copy = *stored.find("gauge.xml");
  ASSERT_TRUE(stored.read(copy, content, why)) << why;
  EXPECT_EQ(content, member_files().front().content);
  stored.close();
  EXPECT_TRUE(stored.members().empty());
  EXPECT_FALSE(stored.read(copy, content, why));
}

TEST(Cabinet, AMovedCabinetReadsOn) {
  std::vector<Cabinet> open;
  std::string why;
  for (const char* file : {"stored.cab", "mszip.cab"}) {
    Cabinet cab;
    ASSERT_TRUE(cab.open(cabinet_path(file), why)) << why;
    std::string content;
    ASSERT_TRUE(cab.read(*cab.find("needle.bmp"), content, why)) << why;  // mid-folder now
    open.push_back(std::move(cab));
  }
  for (Cabinet& cab : open) {
    std::string content;
    ASSERT_TRUE(cab.read(*cab.find("twin1.xml"), content, why)) << why;
    EXPECT_EQ(content, "first twin");
    ASSERT_TRUE(cab.read(*cab.find("gauge.xml"), content, why)) << why;
    EXPECT_EQ(content, member_files().front().content);
  }
}

}  // namespace

// libmspack's own test cabinets, from the source package the library is
// built from: the three compression methods gcab cannot make (LZX and
// Quantum beside MSZIP), and the damaged and hostile archives of its past
// faults, which must each end in members or reasons.
std::string upstream(const char* file) { return std::string(UPSTREAM_CABINETS_DIR) + "/" + file; }

// What the library's own test says these cabinets hold.
TEST(Cabinet, ReadsTheLibrarysOwnCabinetsOfEveryMethod) {
  struct Case {
    const char* file;
    std::vector<const char*> members;  // looked up in another case; nullptr: any name
  };
  const Case cases[] = {
      {"normal_2files_1folder.cab", {nullptr, nullptr}},
      {"normal_2files_2folders.cab", {nullptr, nullptr, nullptr, nullptr}},
      {"mszip_lzx_qtm.cab", {"MSZIP.TXT", "Lzx.txt", "qtm.TXT"}},
  };
  for (const Case& c : cases) {
    Cabinet cab;
    std::string why;
    ASSERT_TRUE(cab.open(upstream(c.file), why)) << why;
    ASSERT_EQ(cab.members().size(), c.members.size()) << c.file;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const CabinetMember& m = cab.members()[i];
      if (c.members[i]) {
        EXPECT_EQ(cab.find(c.members[i]), &m) << c.file << ": " << c.members[i];
      }
      std::string content;
      EXPECT_TRUE(cab.read(m, content, why)) << c.file << ": " << why;
      EXPECT_EQ(content.size(), m.size) << c.file << ": " << m.name;
      EXPECT_GT(m.size, 0u) << c.file << ": " << m.name;
    }
  }
}

TEST(Cabinet, EveryDamagedOrHostileCabinetOfTheLibraryEndsInMembersOrReasons) {
  std::size_t cabinets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(UPSTREAM_CABINETS_DIR)) {
    if (entry.path().extension() != ".cab") continue;
    ++cabinets;
    const std::string name = entry.path().filename().string();
    Cabinet cab;
    std::string why;
    if (!cab.open(entry.path().string(), why)) {
      EXPECT_TRUE(contains(why, name + ": ")) << why;
      continue;
    }
    for (const CabinetMember& m : cab.members()) {
      std::string content;
      why.clear();
      if (cab.read(m, content, why)) {
        EXPECT_EQ(content.size(), m.size) << name << ": " << m.name;
      } else {
        EXPECT_TRUE(content.empty()) << name << ": " << m.name;
        EXPECT_TRUE(contains(why, name + ": ")) << why;
      }
    }
  }
  // The set holds some fifty cabinets: an empty folder would pass unseen.
  EXPECT_GT(cabinets, 40u);
}

TEST(Cabinet, TheLibrarysCabinetsOfKnownFaultsFailAsTheyMust) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"bad_signature.cab", "not a cabinet"},
      {"bad_nofolders.cab", "damaged directory"},
      {"bad_nofiles.cab", "damaged directory"},
      {"partial_shortheader.cab", "ends before"},
  };
  for (const Case& c : cases) {
    Cabinet cab;
    std::string why;
    EXPECT_FALSE(cab.open(upstream(c.file), why)) << c.file;
    EXPECT_TRUE(contains(why, c.reason)) << c.file << ": " << why;
  }
}
