/*
 * Plays the simulator for gauge modules in one process. Host loads a module or takes its records
 * in place, lends it a table of service functions, and sends each placed gauge its messages around
 * update and draw. The table's functions carry no context, so they go through g_current to the
 * Host built last; a module's own update routine thus comes back into the list functions here,
 * which find the gauge through current_placement_. Tokens, named variables, key events and noted
 * breaches live in the Host. A module's init runs before its gauges are placed, its deinit after
 * they are killed.
 */
#include "bench/host.h"

#include <algorithm>
#include <array>
#if defined(_WIN32)
#include <float.h>
#endif
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio.h"
#include "platform/library.h"
#include "platform/play_sound.h"

namespace bench {
namespace {

// Set by the newest Host and cleared by its destructor. The trampolines below use it without a
// null test, so a module may call its services only while that Host lives.
Host* g_current = nullptr;
constexpr size_t kTextGuard = 16;
constexpr unsigned char kGuardByte = 0xCD;

// Every program of the stand-in host records the waves played by name,
// so module files and in-process modules are seen alike.
[[maybe_unused]] const bool recording = [] {
  platform::share_play_log(true);
  return true;
}();

#if !defined(_WIN32)
// The mixer's clock is the active host's.
const bool g_clock = [] {
  platform::audio::mixer::set_time_source([]() -> double {
    // Asked for anew each time, so the mixer follows whichever Host is active and reads 0 while
    // there is none.
    Host* h = Host::current();
    return h ? h->now_ms() : 0.0;
  });
  return true;
}();
#endif

// Folds only A to Z, whatever the locale. Variable names that differ in letter case alone
// therefore share one entry, as find_named looks up the folded form.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// ---- the services table: trampolines into the active host ----------------
using frame::ElementHeader;
int32 HOSTCALL s_query(ElementHeader* r) { return g_current->list_query(r); }
int32 HOSTCALL s_install(ElementHeader* r, uint32 a) { return g_current->list_install(r, a); }
int32 HOSTCALL s_initialize(ElementHeader* r) { return g_current->list_initialize(r); }
int32 HOSTCALL s_update(ElementHeader* r) { return g_current->list_update(r); }
int32 HOSTCALL s_generate(ElementHeader* r, uint32 a) { return g_current->list_generate(r, a); }
int32 HOSTCALL s_plot(ElementHeader* r) { return g_current->list_plot(r); }
int32 HOSTCALL s_erase(ElementHeader* r) { return g_current->list_erase(r); }
int32 HOSTCALL s_kill(ElementHeader* r) { return g_current->list_kill(r); }
int32 HOSTCALL s_toggle(uint32 ident) {
  g_current->toggle_panel(ident);
  return 1;
}
int32 HOSTCALL s_trigger(uint32 event, uint32 value) {
  g_current->module_key_event(event, value);
  return 1;
}
void HOSTCALL s_register_var(void* cell, int32 type, const char* name) {
  g_current->register_var(cell, type, name);
}
void HOSTCALL s_read_token(frame::TokenVar* var) { g_current->fill_token(var); }
void HOSTCALL s_unregister_var(const char* name) { g_current->unregister_var(name); }
frame::NamedVarId HOSTCALL s_find(const char* name) {
  return name ? g_current->find_named(name) : 0;
}
frame::NamedVarId HOSTCALL s_register(const char* name) {
  return name ? g_current->register_named(name) : 0;
}
double HOSTCALL s_get(frame::NamedVarId id) { return g_current->get_named(id); }
void HOSTCALL s_set(frame::NamedVarId id, double v) { g_current->set_named(id, v); }
int32 HOSTCALL s_register_handler(frame::KeyHandler h, uint32 user) {
  g_current->register_handler(h, user);
  return 1;
}
int32 HOSTCALL s_unregister_handler(frame::KeyHandler h, uint32 user) {
  g_current->unregister_handler(h, user);
  return 1;
}

}  // namespace

// Whole numbers below 1e15 in size print without a point or exponent, 29.0 as 29. The rest go
// through %.10g, which also covers NaN and the infinities.
std::string format_value(double v) {
  char buf[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string message_name(int32 m) {
  static const char* names[] = {"PreQuery",      "PostQuery",      "PreInstall",      "PostInstall",
                                "PreInitialize", "PostInitialize", "PreUpdate",       "PostUpdate",
                                "PreGenerate",   "PostGenerate",   "PreDraw",         "PostDraw",
                                "PreKill",       "PostKill",       "ConnectToWindow", "Disconnect",
                                "PanelOpen",     "PanelClose"};
  // The table holds 18 names, 0 to 17, so kLastMessage must not go beyond 17. Other numbers,
  // negative ones too, come back as text such as "message 255".
  if (m >= 0 && m <= frame::kLastMessage) return names[m];
  return "message " + std::to_string(m);
}

const char* kind_name(uint32 k) {
  static const char* names[] = {"StaticImage", "Needle",      "TextString", "Slider",
                                "Icon",        "MovingImage", "Sprite"};
  return k <= 6 ? names[k] : "unknown kind";
}

namespace {

ElementHeader* next_of(ElementHeader* e) { return e->next_list ? e->next_list[0] : nullptr; }

// The number of elements from the root before the chain ends or comes back to
// an element it passed: a broken chain that loops is walked once. Found by
// Brent's cycle search, which needs no record of the elements seen, so that a
// frame's walks allocate nothing.
size_t chain_length(ElementHeader* root) {
  if (!root) return 0;
  // Trace for A, B, C with C leading back to B: the tortoise moves to B and the hare meets it
  // there after 2 steps, so loop is 2. In the second phase the hare starts 2 ahead at C, and both
  // meet at B after 1 step. 1 before plus 2 in the loop gives 3 elements.
  size_t power = 1, loop = 1;
  ElementHeader* tortoise = root;
  ElementHeader* hare = next_of(root);
  while (hare && hare != tortoise) {
    // The tortoise jumps to the hare each time the step count reaches the current power of two, so
    // that it ends up inside the loop and the count covers only the steps since then.
    if (power == loop) {
      tortoise = hare;
      power *= 2;
      loop = 0;
    }
    hare = next_of(hare);
    ++loop;
  }
  if (!hare) {
    size_t n = 0;
    for (ElementHeader* e = root; e; e = next_of(e)) ++n;
    return n;
  }
  // The loop is `loop` long; the elements before it are those where a walker
  // that many steps ahead first meets one from the root.
  tortoise = hare = root;
  for (size_t i = 0; i < loop; ++i) hare = next_of(hare);
  size_t before = 0;
  for (; tortoise != hare; ++before) {
    tortoise = next_of(tortoise);
    hare = next_of(hare);
  }
  return before + loop;
}

// Counts first and then copies exactly that many, so a looping chain gives each element once.
// Clearing keeps the vector's capacity, which is what lets chain_scratch reuse it without
// allocating.
void chain_into(ElementHeader* root, std::vector<ElementHeader*>& out) {
  out.clear();
  const size_t n = chain_length(root);
  ElementHeader* e = root;
  for (size_t i = 0; i < n; ++i, e = next_of(e)) out.push_back(e);
}

}  // namespace

std::vector<ElementHeader*> chain_of(ElementHeader* root) {
  std::vector<ElementHeader*> out;
  chain_into(root, out);
  return out;
}

std::vector<ElementHeader*>& Host::chain_scratch(ElementHeader* root) {
  // A callback may walk a nested list while its own chain is walked: each
  // depth has a list of its own, which a deque keeps in place as it grows.
  if (chains_.size() <= chain_depth_) chains_.emplace_back();
  // The list stays good only until the next call at the same depth. A caller that runs callbacks
  // while reading it must raise chain_depth_ first, as update_chain does.
  std::vector<ElementHeader*>& chain = chains_[chain_depth_];
  chain_into(root, chain);
  return chain;
}

// The kind alone picks the cast, so it must match the record that e really heads. A kind without
// tokens gives null at index 0, and callers may simply try 0 to 2.
frame::TokenVar* token_of(ElementHeader* e, int index) {
  using namespace frame;
  switch (e->kind) {
    case KindNeedle:
      return index == 0 ? &reinterpret_cast<Needle*>(e)->var : nullptr;
    case KindTextString:
      return index < 3 ? &reinterpret_cast<TextString*>(e)->var[index] : nullptr;
    case KindSlider:
      return index == 0   ? &reinterpret_cast<Slider*>(e)->var_x
             : index == 1 ? &reinterpret_cast<Slider*>(e)->var_y
                          : nullptr;
    case KindIcon:
      return index == 0 ? &reinterpret_cast<Icon*>(e)->var : nullptr;
    case KindMovingImage:
      return index == 0   ? &reinterpret_cast<MovingImage*>(e)->var_x
             : index == 1 ? &reinterpret_cast<MovingImage*>(e)->var_y
                          : nullptr;
    case KindSprite:
      return index == 0   ? &reinterpret_cast<Sprite*>(e)->var_x
             : index == 1 ? &reinterpret_cast<Sprite*>(e)->var_y
             : index == 2 ? &reinterpret_cast<Sprite*>(e)->var_angle
                          : nullptr;
    default:
      return nullptr;
  }
}

// Region origins are not summed: an inner region's position already counts from the gauge's
// corner. A region at 10,20 with an area at 5,5 sized 20 by 10 gives the point 25,30. Reading
// stops when the outermost region closes, or after 512 records.
std::vector<std::pair<int32, int32>> click_points(const frame::MouseArea* list) {
  std::vector<std::pair<int32, int32>> points;
  if (!list) return points;
  std::vector<std::pair<int32, int32>> origins;
  for (int i = 0; i < 512; ++i) {
    const frame::MouseArea& a = list[i];
    if (a.kind == frame::MouseRegionOpen) origins.push_back({a.x, a.y});
    if (a.kind == frame::MouseRegionClose) {
      origins.pop_back();
      if (origins.empty()) break;
    }
    if (a.kind == frame::MouseClickArea && !origins.empty())
      points.push_back(
          {origins.back().first + a.x + a.width / 2, origins.back().second + a.y + a.height / 2});
  }
  return points;
}

Host::Host() {
#if defined(_WIN32) && defined(_PC_53)
  // The simulator's process computes on the x87 unit at double precision,
  // the precision every Windows program starts with; the start-up code of
  // our own programs widens it to 64 bits, where a quotient just above a
  // limit can round the other way. Modules compute here as they will there.
  _controlfp(_PC_53, _MCW_PC);
#endif
  services_.element_list_query = s_query;
  services_.element_list_install = s_install;
  services_.element_list_initialize = s_initialize;
  services_.element_list_update = s_update;
  services_.element_list_generate = s_generate;
  services_.element_list_plot = s_plot;
  services_.element_list_erase = s_erase;
  services_.element_list_kill = s_kill;
  services_.toggle_panel_window = s_toggle;
  services_.trigger_key_event = s_trigger;
  services_.register_var_by_name = s_register_var;
  services_.read_token_var = s_read_token;
  services_.unregister_var_by_name = s_unregister_var;
  services_.find_named_var = s_find;
  services_.register_named_var = s_register;
  services_.get_named_var = s_get;
  services_.set_named_var = s_set;
  services_.register_key_handler = s_register_handler;
  services_.unregister_key_handler = s_unregister_handler;
  g_current = this;
}

// Modules are unloaded while g_current still points here, because their kill and deinit code may
// call services. The test afterwards leaves the pointer alone if a newer Host has taken it over.
Host::~Host() {
  while (!modules_.empty()) unload(modules_.back()->name);
  if (g_current == this) g_current = nullptr;
}

Host* Host::current() { return g_current; }

// ---- modules ------------------------------------------------------------------
Module* Host::load(const std::string& name, const std::string& path) {
  void* lib = platform::load_library(path);
  if (!lib) {
    error_ = "cannot load " + path + ": " + platform::library_error();
    return nullptr;
  }
  auto* linkage = static_cast<frame::LinkageHead*>(platform::find_symbol(lib, "Linkage"));
  auto* imports = static_cast<frame::ImportTableRecord*>(platform::find_symbol(lib, "ImportTable"));
  if (!linkage || !imports) {
    error_ = path + " exports no " + std::string(!linkage ? "Linkage" : "ImportTable");
    platform::unload_library(lib);
    return nullptr;
  }
  // The module's init has already run when this returns, so library and path are still empty
  // during init.
  Module* m = load_in_process(name, linkage, imports);
  m->library = lib;
  m->path = path;
  return m;
}

Module* Host::load_in_process(const std::string& name, frame::LinkageHead* linkage,
                              frame::ImportTableRecord* imports) {
  auto m = std::make_unique<Module>();
  m->name = name;
  m->linkage = linkage;
  // The gauge list starts right behind the head and ends at a null entry. It is copied before init
  // and before any select, so shipped keeps the first entry that gauges[0] loses later.
  m->gauges = reinterpret_cast<frame::GaugeHeader**>(linkage + 1);
  for (frame::GaugeHeader** g = m->gauges; *g; ++g) m->shipped.push_back(*g);
  m->imports = imports;
  modules_.push_back(std::move(m));
  init_module(modules_.back().get());
  return modules_.back().get();
}

void Host::init_module(Module* m) {
  // The services address is in place before anything of the module runs.
  m->imports->services = &services_;
  trace("load " + m->name);
  if (m->linkage->init) m->linkage->init();
  m->initialized = true;
}

Module* Host::module(const std::string& name) {
  for (auto& m : modules_)
    if (m->name == name) return m.get();
  return nullptr;
}

// The order matters: gauges are killed while the library is loaded, the first list entry is
// restored for deinit, and the library goes last because a file module's headers and routines live
// in it. Placement pointers of this module are dead afterwards. An unknown name is ignored.
void Host::unload(const std::string& name) {
  auto it = std::find_if(modules_.begin(), modules_.end(),
                         [&](const auto& m) { return m->name == name; });
  if (it == modules_.end()) return;
  Module* m = it->get();
  for (auto& p : placements_)
    if (p->module == m && p->alive) kill(p.get());
  if (!m->shipped.empty()) m->gauges[0] = m->shipped[0];
  if (m->linkage->deinit) m->linkage->deinit();
  trace("unload " + name);
  placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                   [&](const auto& p) { return p->module == m; }),
                    placements_.end());
  // Saved before the erase frees the Module. The name argument may be that Module's own string, as
  // in the destructor, so it is not used after the erase.
  void* lib = m->library;
  modules_.erase(it);
  platform::unload_library(lib);
}

// ---- gauges ---------------------------------------------------------------------
Placement* Host::place(const std::string& module_name, const std::string& gauge,
                       const std::string& alias, std::optional<std::string> parameters) {
  Module* m = module(module_name);
  if (!m) {
    error_ = "no module " + module_name;
    return nullptr;
  }
  frame::GaugeHeader* header = nullptr;
  for (frame::GaugeHeader* g : m->shipped)
    if (g->name && gauge == g->name) header = g;
  if (!header) {
    error_ = "module " + module_name + " has no gauge " + gauge;
    return nullptr;
  }
  auto p = std::make_unique<Placement>();
  p->alias = alias.empty() ? gauge : alias;
  p->module = m;
  p->header = header;
  p->alive = true;
  placements_.push_back(std::move(p));
  Placement* pl = placements_.back().get();
  // Stored before the first message, so the gauge sees its text from PreQuery on. Without
  // parameters the callbacks get a null pointer until set_parameters is called.
  if (parameters) set_parameters(pl, *parameters);
  trace("place " + module_name + "!" + gauge + (alias.empty() ? "" : " as " + alias));
  // The host's loading sequence for one gauge.
  current_placement_ = pl;
  callback(pl, frame::PreQuery);
  // Repeated after each callback and before each generic routine: these routines take no gauge
  // argument and rely on the first list entry, where the callback may have left another gauge.
  select(pl);
  if (header->query) header->query();
  callback(pl, frame::PostQuery);
  callback(pl, frame::PreInstall);
  select(pl);
  if (header->install)
    header->install(static_cast<uint32>(placements_.size()));
  else
    list_install(root_element(header), 0);
  callback(pl, frame::PostInstall);
  callback(pl, frame::PreInitialize);
  select(pl);
  if (header->initialize) header->initialize();
  callback(pl, frame::PostInitialize);
  callback(pl, frame::ConnectToWindow);
  current_placement_ = nullptr;
  return pl;
}

Placement* Host::placement(const std::string& alias) {
  Placement* killed = nullptr;
  for (auto it = placements_.rbegin(); it != placements_.rend(); ++it) {
    if ((*it)->alias != alias) continue;
    if ((*it)->alive) return it->get();
    if (!killed) killed = it->get();
  }
  return killed;
}

std::vector<Placement*> Host::living_placements() {
  std::vector<Placement*> out;
  for (auto& p : placements_)
    if (p->alive) out.push_back(p.get());
  return out;
}

// The placement owns the text and the header only points at it, so a pointer the module kept from
// an earlier text dies here. No message is sent; the gauge can see the new text at its next
// callback.
void Host::set_parameters(Placement* p, const std::string& text) {
  p->parameter_storage = std::make_unique<std::string>(text);
  p->header->parameters = p->parameter_storage->c_str();
}

void Host::select(Placement* p) {
  if (p && p->module && p->module->gauges) p->module->gauges[0] = p->header;
}

// The host's messages to a gauge go this way. The select comes before the null test, so the gauge
// is named in the list even when it has no callback of its own.
void Host::callback(Placement* p, int32 message, uint32 extra) {
  select(p);
  if (!p->header->callback) return;
  if (on_call) on_call("gauge " + p->alias + " " + message_name(message));
  // The host writes the parameter pointer of this placement before each call:
  // placements that share a header see their own text.
  p->header->parameters = p->parameter_storage ? p->parameter_storage->c_str() : nullptr;
  p->header->callback(p->header, message, extra);
}

void Host::send(Placement* p, int32 message, uint32 extra) {
  current_placement_ = p;
  callback(p, message, extra);
  current_placement_ = nullptr;
}

// The alive flag stays true until PostKill has returned, so service calls from the kill code still
// find the placement. A second kill does nothing, and the record itself remains until its module
// is unloaded.
void Host::kill(Placement* p) {
  if (!p->alive) return;
  current_placement_ = p;
  callback(p, frame::PreKill);
  select(p);
  if (p->header->kill)
    p->header->kill();
  else
    list_kill(root_element(p->header));
  callback(p, frame::PostKill);
  current_placement_ = nullptr;
  p->alive = false;
  trace("kill " + p->alias);
}

// Works in two passes: the gauges update before the first one draws. A gauge with its own update
// or draw routine is called through it, and one without has its chain walked directly. The clock
// moves only at the end, so with the default step and no other advance, callbacks see 0 ms in the
// first frame and 55 in the second.
void Host::frame() {
  ++frames_;
  if (runner_) runner_->frame_start();
  for (size_t i = 0; i < placements_.size(); ++i) {
    Placement* p = placements_[i].get();
    // Comes before the skip test, so a dead or paused placement still holds its slot in the
    // panel's order.
    if (runner_) runner_->run_until(i);
    if (!p->alive || p->paused) continue;
    current_placement_ = p;
    callback(p, frame::PreUpdate);
    select(p);
    if (p->header->update)
      p->header->update();
    else
      update_chain(p, root_element(p->header));
    callback(p, frame::PostUpdate);
  }
  if (runner_) runner_->run_until(placements_.size());
  for (auto& up : placements_) {
    Placement* p = up.get();
    if (!p->alive || p->paused) continue;
    current_placement_ = p;
    callback(p, frame::PreDraw);
    select(p);
    if (p->header->draw)
      p->header->draw();
    else
      plot_chain(p, root_element(p->header));
    callback(p, frame::PostDraw);
  }
  current_placement_ = nullptr;
  now_ms_ += frame_ms_;
  for (auto& f : time_hooks_) f(frame_ms_);
}

void Host::advance_ms(double ms) {
  now_ms_ += ms;
  for (auto& f : time_hooks_) f(ms);
}

// Finds the first area in list order that holds the point and runs its callback or, if it has
// none, raises its key event. An area with neither still counts as hit.
bool Host::click(Placement* p, int32 x, int32 y) {
  frame::MouseArea* list = p->header->mouse_list;
  if (!list || p->paused) return false;
  // Regions nest: each open region gives its place in the gauge; clickable
  // areas lie relative to the innermost open region. The list ends only at the
  // record that closes the outermost region.
  struct Open {
    int32 x, y;
  };
  std::vector<Open> stack;
  for (frame::MouseArea* m = list;; ++m) {
    if (m->kind == frame::MouseRegionOpen) {
      stack.push_back({m->x, m->y});
    } else if (m->kind == frame::MouseRegionClose) {
      if (stack.empty()) return false;
      stack.pop_back();
      if (stack.empty()) return false;
    } else if (m->kind == frame::MouseClickArea) {
      int32 ox = stack.empty() ? 0 : stack.back().x, oy = stack.empty() ? 0 : stack.back().y;
      int32 ax = ox + m->x, ay = oy + m->y;
      // The far edge is outside: an area at 15 with width 20 takes x from 15 to 34. The callback
      // gets the offset within the area, so 15 arrives as 0.
      if (x >= ax && x < ax + m->width && y >= ay && y < ay + m->height) {
        trace("click " + p->alias + " " + std::to_string(x) + "," + std::to_string(y));
        current_placement_ = p;
        select(p);
        if (m->callback) {
          if (on_call) on_call("mouse area of " + p->alias);
          m->callback(static_cast<uint32>(x - ax), static_cast<uint32>(y - ay));
        } else if (m->key_event) {
          host_key_event(m->key_event, 0);
        }
        current_placement_ = nullptr;
        return true;
      }
    } else if (m->kind != frame::MouseStorage) {
      return false;  // not a mouse record: the list is broken
    }
    if (stack.empty()) return false;
  }
}

// ---- element lists ------------------------------------------------------------------
Placement* Host::placement_for_root(ElementHeader* root) {
  // The placement being worked on comes first, because placements that share a header share the
  // root as well. Failing that, the first living one with this root is used. A nested list, whose
  // root heads no gauge, falls to the current placement, which may be null.
  if (current_placement_ && current_placement_->header->element_list &&
      current_placement_->header->element_list[0] == root)
    return current_placement_;
  for (auto& p : placements_)
    if (p->alive && p->header->element_list && p->header->element_list[0] == root) return p.get();
  return current_placement_;
}

int32 Host::list_query(ElementHeader*) { return 1; }

int32 Host::list_install(ElementHeader* root, uint32) {
  ElementHeader* previous = nullptr;
  for (ElementHeader* e : chain_of(root)) {
    e->previous_element = previous;
    previous = e;
  }
  return 1;
}

int32 Host::list_initialize(ElementHeader*) { return 1; }

int32 Host::list_update(ElementHeader* root) {
  update_chain(placement_for_root(root), root);
  return 1;
}

int32 Host::list_generate(ElementHeader*, uint32) { return 1; }

int32 Host::list_plot(ElementHeader* root) {
  plot_chain(placement_for_root(root), root);
  return 1;
}

int32 Host::list_erase(ElementHeader*) {
  trace("erase called (the modules never call it)");
  return 1;
}

// The text pointer is cleared before its buffer is freed, so the element is not left pointing at
// released memory. Where another placement shares the header, its next update makes a new buffer.
int32 Host::list_kill(ElementHeader* root) {
  for (ElementHeader* e : chain_of(root)) {
    if (e->kind == frame::KindTextString) reinterpret_cast<frame::TextString*>(e)->text = nullptr;
    text_buffers_.erase(e);
  }
  return 1;
}

// For each element this refreshes the tokens, runs the callbacks and keeps their results. With a
// null placement the callbacks still run, only the values are not recorded.
void Host::update_chain(Placement* p, ElementHeader* root) {
  using namespace frame;
  const std::vector<ElementHeader*>& chain = chain_scratch(root);
  // Raised so that a callback that updates a nested list gets a scratch list of its own and leaves
  // this chain alone.
  ++chain_depth_;
  if (p) {
    p->values.resize(chain.size(), 0.0);
    p->values_y.resize(chain.size(), 0.0);
    p->values_angle.resize(chain.size(), 0.0);
    p->drawn.resize(chain.size(), false);
  }
  for (size_t i = 0; i < chain.size(); ++i) {
    ElementHeader* e = chain[i];
    for (int t = 0; t < 3; ++t)
      if (TokenVar* v = token_of(e, t)) fill_token(v);
    auto call = [&](ElementCallback cb, TokenVar* var) -> double {
      // Without a callback the token's value itself is the element's value.
      if (!cb) return var ? var->value.d : 0.0;
      if (on_call)
        on_call("element " + std::to_string(i) + " of " + (p ? p->alias : std::string("?")));
      return cb(e);
    };
    double x = 0, y = 0;
    switch (e->kind) {
      case KindNeedle: {
        auto* n = reinterpret_cast<Needle*>(e);
        x = call(n->callback, &n->var);
        break;
      }
      case KindTextString: {
        auto* t = reinterpret_cast<TextString*>(e);
        // The host's buffer of the stated length, handed over before the call.
        // Guard bytes behind it show a callback that writes past the length.
        std::vector<char>& buf = text_buffers_[e];
        // Length 8 gives 9 zero bytes for text and NUL, then 16 guards at 9 to 24. A text of nine
        // characters puts its NUL on byte 9 and so changes a guard.
        const size_t size = static_cast<size_t>(t->length) + 1;
        buf.assign(size + kTextGuard, static_cast<char>(kGuardByte));
        std::fill(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(size), '\0');
        t->text = buf.data();
        x = t->callback ? call(t->callback, nullptr) : 0.0;
        bool overrun = false;
        for (size_t g = size; g < buf.size(); ++g)
          overrun |= buf[g] != static_cast<char>(kGuardByte);
        // A text that fills all length + 1 bytes without a NUL counts as a breach even with the
        // guards intact.
        if (overrun || std::memchr(buf.data(), 0, size) == nullptr)
          problems_.push_back((p ? p->alias : std::string("?")) + " element " + std::to_string(i) +
                              ": the text callback wrote past the buffer length " +
                              std::to_string(t->length));
        buf[size - 1] = '\0';
        break;
      }
      case KindSlider: {
        auto* s = reinterpret_cast<Slider*>(e);
        x = call(s->callback_x, &s->var_x);
        y = call(s->callback_y, &s->var_y);
        break;
      }
      case KindIcon: {
        auto* c = reinterpret_cast<Icon*>(e);
        x = call(c->callback, &c->var);
        break;
      }
      case KindMovingImage: {
        auto* m = reinterpret_cast<MovingImage*>(e);
        x = call(m->callback_x, &m->var_x);
        y = call(m->callback_y, &m->var_y);
        break;
      }
      case KindSprite: {
        auto* s = reinterpret_cast<Sprite*>(e);
        x = call(s->callback_x, &s->var_x);
        y = call(s->callback_y, &s->var_y);
        double a = call(s->callback_angle, &s->var_angle);
        if (p) p->values_angle[i] = a;
        break;
      }
      default:
        break;
    }
    if (p) {
      p->values[i] = x;
      p->values_y[i] = y;
    }
  }
  --chain_depth_;
}

void Host::plot_chain(Placement* p, ElementHeader* root) {
  if (!p) return;
  const std::vector<ElementHeader*>& chain = chain_scratch(root);
  p->drawn.resize(chain.size(), false);
  for (size_t i = 0; i < chain.size(); ++i)
    p->drawn[i] = !(chain[i]->image_flags & frame::HiddenBit);
}

// ---- variables ---------------------------------------------------------------------------
frame::NamedVarId Host::find_named(const std::string& name) const {
  auto it = named_ids_.find(lower(name));
  return it == named_ids_.end() ? 0 : it->second;
}

// Ids count from 1 because 0 means none: the first name gets 1 and its value sits at index 0. A
// second registration returns the same id and leaves value and spelling alone.
frame::NamedVarId Host::register_named(const std::string& name) {
  if (frame::NamedVarId id = find_named(name)) return id;
  named_names_.push_back(name);
  named_values_.push_back(0.0);
  auto id = static_cast<frame::NamedVarId>(named_names_.size());
  named_ids_[lower(name)] = id;
  trace("register L:" + name);
  return id;
}

double Host::get_named(frame::NamedVarId id) const {
  if (id <= 0 || static_cast<size_t>(id) > named_values_.size()) return 0.0;
  return named_values_[static_cast<size_t>(id) - 1];
}

void Host::set_named(frame::NamedVarId id, double value) {
  if (id <= 0 || static_cast<size_t>(id) > named_values_.size()) return;
  // The sign is compared too, so a change from 0 to -0 is traced, and NaN counts as a change even
  // when the cell already holds it.
  double& cell = named_values_[static_cast<size_t>(id) - 1];
  // The line is made only for a listener: a running panel sets variables
  // every frame and must not allocate for a trace nobody reads.
  if ((!(cell == value) || std::signbit(cell) != std::signbit(value)) && tracing())
    trace("L:" + named_names_[static_cast<size_t>(id) - 1] + " = " + format_value(value));
  cell = value;
}

std::optional<double> Host::named(const std::string& name) const {
  frame::NamedVarId id = find_named(name);
  if (!id) return std::nullopt;
  return get_named(id);
}

// The host's own way in: an unknown name is created, and neither the creation nor the new value is
// traced, unlike the calls modules make through the services table.
void Host::set_named(const std::string& name, double value) {
  frame::NamedVarId id = find_named(name);
  if (!id) {
    named_names_.push_back(name);
    named_values_.push_back(0.0);
    id = static_cast<frame::NamedVarId>(named_names_.size());
    named_ids_[lower(name)] = id;
  }
  named_values_[static_cast<size_t>(id) - 1] = value;
}

void Host::set_token(uint32 id, double value) { tokens_[id] = {false, value}; }
void Host::set_token_int(uint32 id, int32 value) { tokens_[id] = {true, value}; }
double Host::token(uint32 id) const {
  auto it = tokens_.find(id);
  return it == tokens_.end() ? 0.0 : it->second.second;
}

bool Host::integer_cell(double value, int32& bits) {
  if (!(value >= -2147483648.0 && value <= 4294967295.0) || value != std::trunc(value))
    return false;
  // The detour through long long is needed because converting a negative double straight to uint32
  // is undefined. Through it -1 becomes 0xFFFFFFFF and then -1 again. NaN was already refused by
  // the negated range test.
  bits = static_cast<int32>(static_cast<uint32>(static_cast<long long>(value)));
  return true;
}

void Host::fill_token(frame::TokenVar* var) const {
  if (!var || var->id == 0) return;
  var->previous.d = var->value.d;
  // The override also replaces tokens set as integers, and writes them as a double. A record with
  // id 0 has been left untouched above.
  if (all_tokens_) {
    var->value.d = *all_tokens_;
    return;
  }
  auto it = tokens_.find(var->id);
  if (it == tokens_.end()) {
    var->value.d = 0.0;
  } else if (it->second.first) {
    // An integer fills only the first half of the cell; the other half is cleared so that no bits
    // of an earlier double remain.
    var->value.i[0] = static_cast<int32>(it->second.second);
    var->value.i[1] = 0;
  } else {
    var->value.d = it->second.second;
  }
}

// ---- events and registered variables --------------------------------------------------------
void Host::host_key_event(uint32 event, uint32 value) { deliver_key_event(event, value, false); }

void Host::module_key_event(uint32 event, uint32 value) { deliver_key_event(event, value, true); }

// The event is recorded and traced, then goes to the handlers and last to the runner. A handler
// that raises another event nests here, so the inner event is delivered in full before the
// remaining handlers see the outer one.
void Host::deliver_key_event(uint32 event, uint32 value, bool from_module) {
  events_.push_back({event, value, from_module});
  if (tracing()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s 0x%X %u", from_module ? "event" : "key", event, value);
    trace(buf);
  }
  // A handler may unregister itself, or register another, while the event is
  // delivered: the event goes to the handlers registered when it was raised,
  // from a copy. The copy lies on the stack for the usual few handlers: one
  // on the heap for every event would allocate in every frame of a panel
  // whose gauges send events each update.
  using Entry = std::pair<frame::KeyHandler, uint32>;
  constexpr size_t kOnStack = 16;
  std::array<Entry, kOnStack> small;
  std::vector<Entry> large;
  const Entry* first = small.data();
  const size_t n = handlers_.size();
  if (n <= kOnStack) {
    std::copy(handlers_.begin(), handlers_.end(), small.begin());
  } else {
    large = handlers_;
    first = large.data();
  }
  for (size_t i = 0; i < n; ++i) first[i].first(event, value, first[i].second);
  if (runner_) runner_->key_event(event, value);
}

void Host::toggle_panel(uint32 ident) {
  toggles_.push_back(ident);
  trace("toggle panel " + std::to_string(ident));
  if (runner_) runner_->panel_toggled(ident);
}

void Host::register_var(void* cell, int32 type, const char* name) {
  if (!name) return;
  registered_[name] = {cell, type};
  trace(std::string("register var ") + name + " type " + std::to_string(type));
}

void Host::unregister_var(const char* name) {
  if (!name) return;
  registered_.erase(name);
  trace(std::string("unregister var ") + name);
}

void Host::register_handler(frame::KeyHandler h, uint32 user) {
  handlers_.push_back({h, user});
  trace("register key handler");
}

// A handler counts together with its user value, and one call removes one registration, so a pair
// registered twice remains once. An unknown pair changes nothing but is still traced.
void Host::unregister_handler(frame::KeyHandler h, uint32 user) {
  auto it = std::find(handlers_.begin(), handlers_.end(), std::make_pair(h, user));
  if (it != handlers_.end()) handlers_.erase(it);
  trace("unregister key handler");
}

}  // namespace bench
