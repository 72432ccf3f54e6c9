// The config gauge in process, across a module deinit: a host may call init
// and deinit again without unloading the file, and the next load must read
// the ini file again rather than find a freed table marked as loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/host.h"
#include "common/profile.h"
#include "config_gauge.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

TEST(ValuestoreLifetime, ASecondModuleLifeReadsAndSavesTheIniAgain) {
  const testsupport::TempFolder dir("valuestore_lifetime_test");
  const std::string ini = dir.file("values.ini");
  ASSERT_TRUE(platform::replace_file(ini, "[Config]\r\nMaxValues=2\r\n[Floats]\r\nValue_00=5\r\n"));

  bench::Host host;
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    host.set_named("nbx_xml_00", -1.0);
    ASSERT_NE(host.load_in_process("valuestore", &Linkage.head, &ImportTable), nullptr);
    bench::Placement* p = host.place("valuestore", "config", "", ini);
    ASSERT_NE(p, nullptr);
    host.frame();
    EXPECT_EQ(host.named("nbx_xml_00"), 5.0 + life);
    host.set_named("nbx_xml_00", 6.0 + life);
    host.unload("valuestore");
    EXPECT_EQ(common::read_profile_string(ini, "Floats", "Value_00", "", 64),
              life == 0 ? "6." : "7.");
  }
}

}  // namespace
