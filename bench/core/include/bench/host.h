#pragma once
// The stand-in host: everything the simulator does for a gauge module. It
// lends the panel-services table, loads modules (files or in-process
// records), places gauges, runs frames in the host's order, hit-tests clicks
// through nested mouse lists and unloads with PreKill, kill and deinit.
//
// One Host is active at a time (the services table has no context argument).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/services.h"

namespace bench {

using frame::int32;
using frame::uint32;

// The suffix of a module file of this build.
#if defined(_WIN32)
inline constexpr const char* kModuleSuffix = ".gau";
#else
inline constexpr const char* kModuleSuffix = ".so";
#endif

struct KeyEvent {
  uint32 event;
  uint32 value;
  bool from_module;  // sent by a module through the services table
};

struct RegisteredVar {
  void* cell;
  int32 type;
};

struct Module {
  std::string name;
  std::string path;  // the module file; empty for in-process modules
  frame::LinkageHead* linkage = nullptr;
  frame::GaugeHeader** gauges = nullptr;  // the inline list after the head
  // The list as shipped: the host writes the gauge it works on into the first
  // entry, which the module's generic routines read.
  std::vector<frame::GaugeHeader*> shipped;
  frame::ImportTableRecord* imports = nullptr;
  void* library = nullptr;  // null for in-process modules
  bool initialized = false;
};

// A gauge placed on the panel. Several placements may share one header.
struct Placement {
  std::string alias;
  Module* module = nullptr;
  frame::GaugeHeader* header = nullptr;
  std::unique_ptr<std::string> parameter_storage;  // null until the host sets it
  bool alive = false;
  // A gauge of a closed panel window: the host neither updates, draws nor
  // clicks it until its window opens again.
  bool paused = false;
  // Per element in chain order: the last value the host used and whether the
  // last draw showed it.
  std::vector<double> values;
  std::vector<double> values_y;
  std::vector<double> values_angle;  // sprites
  std::vector<bool> drawn;
};

// Gauges the host runs beside the modules' placements: a panel's XML gauges.
// The frame calls run_until(i) before placement i and once more after the
// last, so that each such gauge runs at its place in the panel's order; the
// runner also hears every key event and every panel-window toggle.
class GaugeRunner {
 public:
  virtual ~GaugeRunner() = default;
  virtual void frame_start() = 0;
  // Runs this frame's gauges that come before placement `index`.
  virtual void run_until(size_t index) = 0;
  virtual void key_event(uint32 event, uint32 value) = 0;
  virtual void panel_toggled(uint32 ident) = 0;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* current();
  frame::PanelServices* services() { return &services_; }

  // ---- modules -----------------------------------------------------------
  // Loads a module file; nullptr (and a reason in error()) when the file or
  // its exports are missing.
  Module* load(const std::string& name, const std::string& path);
  Module* load_in_process(const std::string& name, frame::LinkageHead* linkage,
                          frame::ImportTableRecord* imports);
  Module* module(const std::string& name);
  // Kills the module's living gauges, calls deinit, unloads the file.
  void unload(const std::string& name);
  const std::string& error() const { return error_; }

  // ---- gauges ------------------------------------------------------------
  Placement* place(const std::string& module, const std::string& gauge,
                   const std::string& alias = "",
                   std::optional<std::string> parameters = std::nullopt);
  // A killed gauge keeps its alias, and a later one may take it again: the
  // alias names the newest living placement, else the newest killed one.
  Placement* placement(const std::string& alias);
  // The living placements, in placement order.
  std::vector<Placement*> living_placements();
  // Every placement made, killed ones included: the index a GaugeRunner's
  // gauge placed now runs before.
  size_t placement_count() const { return placements_.size(); }
  // The runner lives until it is detached (null) or the host ends.
  void attach(GaugeRunner* runner) { runner_ = runner; }
  GaugeRunner* runner() const { return runner_; }
  void set_parameters(Placement* p, const std::string& text);
  void send(Placement* p, int32 message, uint32 extra = 0);
  void kill(Placement* p);
  // One panel update: PreUpdate, element refresh and callbacks, PostUpdate,
  // PreDraw, draw, PostDraw, for every living gauge in placement order.
  void frame();
  // A click at gauge coordinates; false when no area is hit.
  bool click(Placement* p, int32 x, int32 y);
  // Milliseconds of virtual time per frame (default 55, the host's 18 Hz).
  void set_frame_ms(double ms) { frame_ms_ = ms; }
  double frame_ms() const { return frame_ms_; }
  double now_ms() const { return now_ms_; }
  void advance_ms(double ms);
  uint64_t frames_run() const { return frames_; }

  // ---- variables -----------------------------------------------------------
  frame::NamedVarId find_named(const std::string& name) const;
  frame::NamedVarId register_named(const std::string& name);
  double get_named(frame::NamedVarId id) const;
  void set_named(frame::NamedVarId id, double value);
  std::optional<double> named(const std::string& name) const;
  void set_named(const std::string& name, double value);
  const std::vector<std::string>& named_order() const { return named_names_; }

  void set_token(uint32 id, double value);
  void set_token_int(uint32 id, int32 value);
  // A token's value as last set (an integer cell's bits as a signed number);
  // 0 for a token never set, as a fresh host hands out.
  double token(uint32 id) const;
  // The bits of a 32-bit integer cell written as a number: whole numbers from
  // -2147483648 to 4294967295 (0xFFFFFFFF reads as the bits of -1); false for
  // anything else, which no cell holds.
  static bool integer_cell(double value, int32& bits);
  void fill_token(frame::TokenVar* var) const;
  // Every token value the host hands out, for hostile-value checks.
  void set_all_tokens(std::optional<double> value) { all_tokens_ = value; }

  const std::map<std::string, RegisteredVar>& registered_vars() const { return registered_; }

  // Key events: from the scenario (delivered to handlers) and from modules.
  void host_key_event(uint32 event, uint32 value);
  const std::vector<KeyEvent>& key_events() const { return events_; }
  void clear_key_events() { events_.clear(); }
  const std::vector<uint32>& panel_toggles() const { return toggles_; }
  void clear_panel_toggles() { toggles_.clear(); }
  size_t key_handler_count() const { return handlers_.size(); }

  // ---- observation -----------------------------------------------------------
  // Receives one line per host-visible action of the modules.
  void set_trace(std::function<void(const std::string&)> sink) { trace_ = std::move(sink); }
  void trace(const std::string& line) const {
    if (tracing()) trace_(line);
  }
  // Whether a trace line reaches anyone: lines made in a frame are made only then.
  bool tracing() const { return trace_ && !trace_muted_; }
  // Soak runs keep the trace of the first cycle only.
  void mute_trace(bool muted) { trace_muted_ = muted; }
  // Forgets what the host saw (key events, panel toggles): the records tests
  // read, which a simulator does not keep, so a soak cycle starts without them.
  void forget_observations() {
    clear_key_events();
    clear_panel_toggles();
  }
  // Called with the virtual time elapsed, after each frame and advance_ms
  // (the headless mixer follows it).
  void on_time(std::function<void(double ms)> f) { time_hooks_.push_back(std::move(f)); }
  // Called before and after each gauge or element callback (the checker
  // marks where a crash happened).
  std::function<void(const std::string&)> on_call;
  // Contract breaches the host noticed (a text callback writing past its
  // buffer), for the checker and tests.
  const std::vector<std::string>& problems() const { return problems_; }

  // The element-list operations behind the services table.
  int32 list_query(frame::ElementHeader* root);
  int32 list_install(frame::ElementHeader* root, uint32 arg);
  int32 list_initialize(frame::ElementHeader* root);
  int32 list_update(frame::ElementHeader* root);
  int32 list_generate(frame::ElementHeader* root, uint32 arg);
  int32 list_plot(frame::ElementHeader* root);
  int32 list_erase(frame::ElementHeader* root);
  int32 list_kill(frame::ElementHeader* root);

  void module_key_event(uint32 event, uint32 value);
  void toggle_panel(uint32 ident);
  void register_var(void* cell, int32 type, const char* name);
  void unregister_var(const char* name);
  void register_handler(frame::KeyHandler h, uint32 user);
  void unregister_handler(frame::KeyHandler h, uint32 user);

 private:
  void init_module(Module* m);
  // Names the placement's gauge in its module's first gauge-list entry.
  void select(Placement* p);
  Placement* placement_for_root(frame::ElementHeader* root);
  void update_chain(Placement* p, frame::ElementHeader* root);
  void plot_chain(Placement* p, frame::ElementHeader* root);
  // The chain from the root, in a list of the host's own for the depth of
  // nested walks, reused from frame to frame.
  std::vector<frame::ElementHeader*>& chain_scratch(frame::ElementHeader* root);
  void callback(Placement* p, int32 message, uint32 extra = 0);

  frame::PanelServices services_{};
  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<std::unique_ptr<Placement>> placements_;
  std::string error_;

  std::map<std::string, frame::NamedVarId> named_ids_;  // by lower-case name
  std::vector<std::string> named_names_;                // index = id - 1
  std::vector<double> named_values_;
  std::map<uint32, std::pair<bool, double>> tokens_;  // id -> (is integer, value)
  std::optional<double> all_tokens_;
  std::map<std::string, RegisteredVar> registered_;
  std::vector<KeyEvent> events_;
  std::vector<uint32> toggles_;
  std::vector<std::pair<frame::KeyHandler, uint32>> handlers_;
  // An event raised by the host or a module: recorded, traced, and handed to
  // every key handler and the gauge runner.
  void deliver_key_event(uint32 event, uint32 value, bool from_module);
  std::map<frame::ElementHeader*, std::vector<char>> text_buffers_;
  std::function<void(const std::string&)> trace_;
  bool trace_muted_ = false;
  std::vector<std::function<void(double)>> time_hooks_;
  double frame_ms_ = 55.0;
  double now_ms_ = 0.0;
  uint64_t frames_ = 0;
  Placement* current_placement_ = nullptr;
  std::vector<std::string> problems_;
  GaugeRunner* runner_ = nullptr;
  std::deque<std::vector<frame::ElementHeader*>> chains_;
  size_t chain_depth_ = 0;
};

// The first element of a gauge's list; null for a gauge without one.
inline frame::ElementHeader* root_element(const frame::GaugeHeader* g) {
  return g && g->element_list ? g->element_list[0] : nullptr;
}
// The chain from a root element, in drawing order (follows the first entry
// of each next list; stops at a repeated element).
std::vector<frame::ElementHeader*> chain_of(frame::ElementHeader* root);
// The element's embedded token records in order (index 0 to 2); null past
// the last one.
frame::TokenVar* token_of(frame::ElementHeader* e, int index);
// The middle of every clickable area of a mouse list, in gauge coordinates.
std::vector<std::pair<int32, int32>> click_points(const frame::MouseArea* list);

std::string message_name(int32 message);
// "StaticImage", "Needle" ... for an element kind.
const char* kind_name(uint32 kind);
std::string format_value(double v);

}  // namespace bench
