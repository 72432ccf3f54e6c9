/*
 * Checks the reading and editing of INI-style text, first in memory through ProfileText and then
 * on disk through the profile functions. The in-memory tests look up keys in one awkward sample
 * and compare whole texts after an edit, so a stray byte change is noticed. The disk tests each
 * work in a temporary folder of their own and also cover failed writes, leftover files and path
 * separators.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/profile.h"
#include "platform/files.h"

namespace {

using common::ProfileText;

// Holds padded names and values, matching and mismatched quotes, a line without "=", a key
// repeated in another case and a second section of the same name, with one lookup rule behind
// each.
const char* kTricky =
    "; leading comment\r\n"
    "[Config]\r\n"
    "  MaxValues =  7  \r\n"
    "Name=\"quoted value\"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"abc'\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "\r\n"
    "[ other ]\r\n"
    "k=1\r\n"
    "[config]\r\n"
    "Later=from second section\r\n"
    "dup=third\r\n";

struct Lookup {
  const char* section;
  const char* key;
  const char* expected;  // nullptr: absent
};

// Names match without regard to case, and the first match wins for keys and sections alike. Only a
// matching pair of quotes is removed, so "abc' keeps its opening quote.
TEST(ProfileText, LookupFollowsTheProfileRules) {
  ProfileText p(kTricky);
  const Lookup cases[] = {
      {"Config", "MaxValues", "7"},
      {"CONFIG", "maxvalues", "7"},
      {"Config", "Name", "quoted value"},
      {"Config", "Single", "x"},
      {"Config", "Mismatched", "\"abc'"},
      {"Config", "Empty", ""},
      {"Config", "dup", "first"},
      // a second section of the same name is not searched
      {"Config", "Later", nullptr},
      {"other", "k", "1"},
      {"Config", "Missing", nullptr},
      {"Config", "NoEquals", nullptr},
      {"Nowhere", "k", nullptr},
      {"", "; leading comment", nullptr},
  };
  for (const Lookup& c : cases) {
    auto v = p.find(c.section, c.key);
    // A key with nothing after "=" is present with an empty value, which is different from an
    // absent key; the null pointer in the table keeps the two apart.
    if (c.expected) {
      ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
      EXPECT_EQ(*v, c.expected) << c.section << "/" << c.key;
    } else {
      EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
    }
  }
}

// The string length counts a terminator: 6 leaves five characters, "quote", and both 1 and 0 leave
// none. Trailing blanks of a default are dropped too. For integers, a missing or empty value gives
// the default, but text without leading digits gives 0.
TEST(ProfileText, DefaultsAndCutsToTheCallersLength) {
  ProfileText p(kTricky);
  EXPECT_EQ(p.get_string("Config", "Missing", "fallback  ", 64), "fallback");
  EXPECT_EQ(p.get_string("Config", "Name", "", 6), "quote");
  EXPECT_EQ(p.get_string("Config", "Name", "", 1), "");
  EXPECT_EQ(p.get_string("Config", "Name", "", 0), "");
  EXPECT_EQ(p.get_int("Config", "MaxValues", 100), 7);
  EXPECT_EQ(p.get_int("Config", "Empty", 100), 100);
  EXPECT_EQ(p.get_int("Config", "Missing", 42), 42);
  EXPECT_EQ(p.get_int("Config", "Name", 42), 0);
  EXPECT_EQ(ProfileText("[a]\nn=-3\nm=250x\n").get_int("a", "n", 0), -3);
  EXPECT_EQ(ProfileText("[a]\nn=-3\nm=250x\n").get_int("a", "m", 0), 250);
}

struct Edit {
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// The key keeps its indentation and spelling, while the blanks around "=" and everything after it,
// "; x" included, are replaced. Added lines take the line ending the text already uses, and an
// empty text gets CR LF.
TEST(ProfileText, WritingChangesOnlyTheTouchedLine) {
  const Edit cases[] = {
      // replaces the value, keeps the key's spelling and every other byte
      {"; c\r\n[S]\r\n  Key = old ; x\r\nz=1\r\n", "s", "KEY", "new",
       "; c\r\n[S]\r\n  Key=new\r\nz=1\r\n"},
      // adds a missing key after the section's last line, before blank lines
      {"[S]\r\na=1\r\n\r\n[T]\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\n"},
      // adds a missing section at the end, with a line break before it
      {"[S]\na=1", "T", "k", "v", "[S]\na=1\n[T]\nk=v\n"},
      // keys of a last section without final line break
      {"[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
      // creates the file's text from nothing
      {"", "Floats", "Value_00", "2.", "[Floats]\r\nValue_00=2.\r\n"},
      // the first of duplicate keys is the one a read finds and the one written
      {"[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
  };
  for (const Edit& e : cases) {
    ProfileText p(e.before);
    p.set(e.section, e.key, e.value);
    EXPECT_EQ(p.text(), e.after) << e.before;
    // Reading the value back shows that set and find choose the same line; the placeholder makes
    // an absent key fail the comparison instead of throwing.
    EXPECT_EQ(p.find(e.section, e.key).value_or("<absent>"), e.value);
  }
}

class ProfileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests do not meet in one folder; clearing it
    // first removes what an interrupted run left behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("profile_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(ProfileFiles, SeveralKeysInOnePassLeaveNoTemporaryFiles) {
  const std::string ini = path("values.ini");
  ASSERT_TRUE(platform::replace_file(ini, "[LVars]\r\nLVar_00=speed\r\n[Floats]\r\nValue_00=1\r\n"));
  // One call replaces Value_00 and appends the two missing keys in the order given, leaving the
  // section before it untouched.
  ASSERT_TRUE(common::write_profile_strings(
      ini, "Floats", {{"Value_00", "2."}, {"Value_01", "0.25"}, {"Value_02", "-1."}}));
  std::string text;
  ASSERT_TRUE(platform::read_file(ini, text));
  EXPECT_EQ(text,
            "[LVars]\r\nLVar_00=speed\r\n[Floats]\r\nValue_00=2.\r\nValue_01=0.25\r\nValue_02=-1.\r\n");
  int files = 0;
  // The cast to void only silences the unused variable warning; the comma expression counts the
  // entry. One file means that no temporary file stayed beside the result.
  for (auto& entry : std::filesystem::directory_iterator(dir_)) (void)entry, ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(common::read_profile_string(ini, "lvars", "lvar_00", "", 128), "speed");
}

TEST_F(ProfileFiles, AFailedWriteLeavesTheOldFileWhole) {
  // A folder in the file's place cannot be replaced; one that does not exist
  // cannot take the temporary file. Neither may lose or half-write data.
  const std::string blocked = path("blocked.ini");
  // A folder under the target's own name makes the final replacement fail.
  std::filesystem::create_directories(blocked);
  EXPECT_FALSE(common::write_profile_string(blocked, "S", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(common::write_profile_string(path("missing/dir.ini"), "S", "k", "v"));
  // The write must not create the missing parent folder on its way to failing.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(ProfileFiles, WindowsPathsWork) {
  const std::string ini = path("win.ini");
  ASSERT_TRUE(common::write_profile_string(ini, "S", "k", "v"));
  std::string windows_style = ini;
#if !defined(_WIN32)
  // Where "/" is the separator, the path is rewritten with backslashes and must still lead to the
  // same file.
  for (char& c : windows_style)
    if (c == '/') c = '\\';
#endif
  EXPECT_EQ(common::read_profile_string(windows_style, "S", "k", "", 16), "v");
  // A file that does not exist reads like one without the key: the default comes back.
  EXPECT_EQ(common::read_profile_string(path("absent.ini"), "S", "k", "dflt", 16), "dflt");
}

}  // namespace
