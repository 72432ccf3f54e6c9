#pragma once
// On Windows the simulator has a hidden top-level window of class "FS98MAIN"
// (the sound engine sets its cooperative level on it); the stand-in host
// creates one for as long as it runs, and keeps the multimedia library
// loaded as the simulator does. Natively there is no window.
namespace bench {
class HostWindow {
 public:
  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;
};
}  // namespace bench
