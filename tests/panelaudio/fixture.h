#pragma once
// An in-process panelaudio over the stand-in host and the scripted class:
// boxes are collected, the module's paths point into a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/host.h"
#include "engine_state.h"
#include "fake_audio.h"
#include "frame/module.h"
#include "platform/files.h"

FRAME_DECLARE_MODULE_RECORDS(2)

namespace testing_panelaudio {

struct Box {
  std::string caption, text;
};
inline std::vector<Box>& boxes() {
  static std::vector<Box> b;
  return b;
}
inline void collect_box(const std::string& caption, const std::string& text) {
  boxes().push_back({caption, text});
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    boxes().clear();
    panelaudio::set_box_hook(collect_box);
    dir = std::filesystem::absolute(std::string("pa_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name())
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/exe");
    ASSERT_TRUE(host.load_in_process("panelaudio", &Linkage.head, &ImportTable));
    auto& st = panelaudio::state();
    // Module initialisation stored the real paths; tests use a scratch folder.
    st.module_path = dir + "/panelaudio.gau";
    st.module_dir = dir;
    st.exe_dir = dir + "/exe";
  }
  void TearDown() override {
    host.unload("panelaudio");
    panelaudio::set_box_hook(nullptr);
  }
  void write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(platform::replace_file(dir + "/" + name, text));
  }
  // Places the gauge and runs passes, letting played sounds advance.
  void place(const std::string& params = "") {
    sound = host.place("panelaudio", "Sound", "", params);
    ASSERT_NE(sound, nullptr);
  }
  // A running simulation moves token 604 every frame; a frozen value reads as
  // a pause.
  void passes(int n) {
    for (int i = 0; i < n; ++i) {
      if (running) host.set_token(604, ++tick);
      host.frame();
      fake::advance();
    }
  }
  // Configuration read and devices open: the eleventh pass.
  void ready(const std::string& params = "") {
    place(params);
    passes(11);
    ASSERT_EQ(panelaudio::state().audio, panelaudio::AudioState::Ready);
  }
  bench::Placement* place_debugger() { return host.place("panelaudio", "Debugger", "dbg"); }
  double var(const std::string& name) { return host.named(name).value_or(-99999); }
  void set(const std::string& name, double v) { host.set_named(name, v); }

  bool running = true;
  double tick = 0;
  bench::Host host;
  bench::Placement* sound = nullptr;
  std::string dir;
};

}  // namespace testing_panelaudio
