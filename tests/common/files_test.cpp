#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::FileRead;

// A limit one short of, at and past the file's size, and past the size of
// one read buffer: the byte that tells "longer" from "exactly this long".
TEST(ReadFileAtMost, ReadsAFileNoLongerThanTheLimitAndNoMoreOfALongerOne) {
  const std::string path = "read_at_most.bin";
  const std::string content(70000, 'x');
  ASSERT_TRUE(platform::replace_file(path, content));
  struct Case {
    std::size_t limit;
    FileRead result;
  };
  const Case cases[] = {
      {0, FileRead::TooLong},  {69999, FileRead::TooLong}, {70000, FileRead::Read},
      {70001, FileRead::Read}, {65536, FileRead::TooLong}, {SIZE_MAX, FileRead::Read},
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    EXPECT_EQ(platform::read_file_at_most(path, c.limit, out), c.result) << c.limit;
    EXPECT_EQ(out.size(), c.result == FileRead::Read ? content.size() : 0u) << c.limit;
  }
  std::string out = "left over";
  EXPECT_EQ(platform::read_file_at_most("no-such-file.bin", 100, out), FileRead::CannotRead);
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(platform::replace_file(path, ""));
  EXPECT_EQ(platform::read_file_at_most(path, 0, out), FileRead::Read);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(platform::remove_file(path));
}

}  // namespace
