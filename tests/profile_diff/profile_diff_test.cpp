// Reads every (section, key) of a corpus of tricky files through our reader
// and through GetPrivateProfileStringA / GetPrivateProfileIntA, and applies
// the same writes through both writers. Results must be identical, except
// for the differences listed (with their reasons) in kKnownDifferences.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/profile.h"
#include "platform/files.h"

namespace {

// Each test writes the corpus texts as .ini files into a work directory and puts one fixed list of
// queries to both sides. The read test compares strings at three buffer sizes, then integers. The
// write test gives each writer its own copy of a text and reads both copies back through the
// platform alone, so a fault in our reader cannot hide one in our writer. A triple listed as a
// known difference is skipped.
struct CorpusFile {
  const char* name;
  std::string text;
};

// With n = 3000 the value overflows the 4 and 64 byte buffers of the read test and fits the 4096
// byte one, so both cutting and full length are compared.
std::string long_line(size_t n) { return "[L]\r\nkey=" + std::string(n, 'x') + "\r\n"; }

const std::vector<CorpusFile>& corpus() {
  static const std::vector<CorpusFile> files = {
      {"quotes", "[S]\r\na=\"q\"\r\nb='q'\r\nc=\"q'\r\nd=\"\r\ne=\"\"\r\nf= \" sp \" \r\ng='\r\n"},
      {"blanks", "[S]\r\n  a  =  1 2  \r\n\tb\t=\tx\t\r\n c=\r\nd =\r\n[ T ]\r\nk=v\r\n"},
      {"duplicates",
       "[S]\r\nk=1\r\nK=2\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\nonly=second\r\n"},
      {"comments", "; top\r\n[S]\r\n;k=1\r\nk=2 ; trailing\r\n# hash=1\r\n"},
      {"no_final_break", "[S]\r\na=1\r\nb=2"},
      {"lf_only", "[S]\na=1\nb=2\n[T]\nc=3\n"},
      {"mixed_breaks", "[S]\r\na=1\nb=2\r\n[T]\nc=3\r\n"},
      {"empty_values", "[S]\r\na=\r\nb= \r\nc\r\n=novalue\r\n"},
      {"numbers", "[N]\r\na=42\r\nb=-3\r\nc= 17 \r\nd=250x\r\ne=x5\r\nf=+9\r\ng=0x10\r\nh=\r\ni=010\r\nj=0o17\r\nk=0b101\r\nl=-0x1F\r\nm=4294967297\r\nn= - 5\r\n"},
      {"long_line", long_line(3000)},
  };
  return files;
}

struct Query {
  const char* section;
  const char* key;
};

const Query kQueries[] = {
    {"S", "a"}, {"S", "b"}, {"S", "c"}, {"S", "d"}, {"S", "e"}, {"S", "f"}, {"S", "g"},
    {"s", "A"}, {"S", "k"}, {"S", "K"}, {"S", "only"}, {"T", "k"}, {"T", "c"}, {"S", "missing"},
    {"Missing", "a"}, {"S", ";k"}, {"S", "# hash"}, {"N", "a"}, {"N", "b"}, {"N", "c"},
    {"N", "d"}, {"N", "e"}, {"N", "f"}, {"N", "g"}, {"N", "h"}, {"N", "i"}, {"N", "j"}, {"N", "k"}, {"N", "l"}, {"N", "m"}, {"N", "n"}, {"L", "key"}, {"S", ""},
};

// Differences we keep on purpose, by corpus file and query.
struct Known {
  const char* file;
  const char* section;
  const char* key;
  const char* reason;
};
// C++ allows no empty array, so one entry of empty strings stands here; it matches nothing, as no
// corpus file has an empty name.
const Known kKnownDifferences[] = {
    {"", "", "", ""},  // none at present: every result is the platform's
};

// Names are compared exactly, case included: an entry for S/a would not cover the query s/A. A
// null result means the answers must be equal.
const char* known(const char* file, const Query& q) {
  for (const Known& k : kKnownDifferences)
    if (std::string(k.file) == file && std::string(k.section) == q.section &&
        std::string(k.key) == q.key)
      return k.reason;
  return nullptr;
}

class ProfileDiff : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path must be absolute: the profile functions look for a bare file name in the Windows
    // directory.
    dir_ = std::filesystem::absolute("profile_diff_work");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string p = (dir_ / (name + ".ini")).string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(platform::replace_file(p, text));
    return p;
  }
  static std::string theirs(const std::string& path, const Query& q, size_t size) {
    // The platform is told of `size` bytes, one fewer than the buffer has. Its count leaves out
    // the terminator, so size 4 yields at most 3 characters and the 3000 character value at size
    // 64 yields 63.
    std::vector<char> buf(size + 1, '\x7f');
    DWORD n = GetPrivateProfileStringA(q.section, q.key, "<dflt>", buf.data(),
                                       static_cast<DWORD>(size), path.c_str());
    return std::string(buf.data(), n);
  }
  std::filesystem::path dir_;
};

TEST_F(ProfileDiff, StringsAndIntegersReadAlike) {
  int compared = 0;
  for (const CorpusFile& f : corpus()) {
    std::string path = write(f.name, f.text);
    common::ProfileText ours = common::ProfileText::load(path);
    for (const Query& q : kQueries) {
      for (size_t size : {size_t(4), size_t(64), size_t(4096)}) {
        std::string a = ours.get_string(q.section, q.key, "<dflt>", size);
        std::string b = theirs(path, q, size);
        if (const char* why = known(f.name, q)) {
          (void)why;
          continue;
        }
        ++compared;
        EXPECT_EQ(a, b) << f.name << " [" << q.section << "] " << q.key << " size " << size;
      }
      // The `continue` above leaves only the loop over sizes, so the integer comparison needs a
      // check of its own.
      if (known(f.name, q)) continue;
      // No corpus value is -77, so a defaulted answer cannot pass for one that was read. The
      // platform returns it unsigned, hence the cast.
      int ai = ours.get_int(q.section, q.key, -77);
      int bi = static_cast<int>(GetPrivateProfileIntA(q.section, q.key, -77, path.c_str()));
      EXPECT_EQ(ai, bi) << f.name << " int [" << q.section << "] " << q.key;
    }
  }
  // 10 files, 33 queries and 3 sizes make 990 comparisons; the bound catches a corpus or an
  // exception list that leaves the test nearly empty.
  EXPECT_GT(compared, 500);
}

TEST_F(ProfileDiff, WritesReadBackAlike) {
  struct Write {
    const char* section;
    const char* key;
    const char* value;
  };
  // The writes build up in one file, in this order: existing keys, names in another case, a new
  // key, a new section, a padded value.
  const Write writes[] = {{"S", "a", "new"},      {"s", "B", "two words"}, {"S", "added", "1"},
                          {"New", "k", "v"},       {"T", "c", "  padded  "}, {"N", "a", "-12"}};
  for (const CorpusFile& f : corpus()) {
    std::string mine = write(std::string(f.name) + "_ours", f.text);
    std::string platform_copy = write(std::string(f.name) + "_theirs", f.text);
    for (const Write& w : writes) {
      ASSERT_TRUE(common::write_profile_string(mine, w.section, w.key, w.value));
      ASSERT_TRUE(WritePrivateProfileStringA(w.section, w.key, w.value, platform_copy.c_str()));
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, platform_copy.c_str());  // flush
    for (const Query& q : kQueries) {
      if (known(f.name, q)) continue;
      // Each file read back by the platform: the same answers for both.
      EXPECT_EQ(theirs(mine, q, 4096), theirs(platform_copy, q, 4096))
          << f.name << " [" << q.section << "] " << q.key;
    }
    // Keys such as S/added and New/k are not among kQueries, so the written keys are read back
    // separately.
    for (const Write& w : writes) {
      Query q{w.section, w.key};
      EXPECT_EQ(theirs(mine, q, 4096), theirs(platform_copy, q, 4096)) << f.name << " " << w.key;
    }
  }
}

}  // namespace
