#include "bench/panel_host.h"

#include <algorithm>
#include <cmath>

#include "bench/panel_commands.h"
#include "common/text.h"

namespace bench::panelrun {
namespace {

namespace xg = xmlgauge::gauge;
using common::same_name;

// A key-event handler of an XML gauge may send key events in turn, which
// reach the XML handlers again: past this depth they reach the modules only,
// so two gauges that answer each other's events cannot recurse without end.
constexpr int kDeepestDelivery = 8;
// The remarks of running scripts kept in full; the rest are counted.
constexpr size_t kKeptDiagnostics = 16;

// The window events of the host, by name: 1 opens, 0 closes, -1 toggles the
// windows whose ident is the event's parameter.
struct WindowEvent {
  std::string_view name;
  int open;
};
constexpr WindowEvent kWindowEvents[] = {
    {"PANEL_ID_OPEN", 1},
    {"PANEL_ID_CLOSE", 0},
    {"PANEL_ID_TOGGLE", -1},
};

std::string gauge_name(const panels::Window& w, const panels::GaugeLine& g) {
  char index[16];
  std::snprintf(index, sizeof index, "%02d", g.index);
  return "[" + w.section + "] gauge" + index + " " + g.module + "!" + g.gauge;
}

}  // namespace

void RunSink::report(const xmlgauge::script::Diagnostic& d) {
  ++count;
  if (first.size() < kKeptDiagnostics)
    first.push_back(std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " +
                    std::string(d.message));
}

PanelHost::PanelHost(Host& host) : host_(host), sim_(host), env_(sim_) {}

PanelHost::~PanelHost() {
  if (host_.runner() == this) host_.attach(nullptr);
  // The panel unloads as the simulator unloads one: its DLL gauges are killed
  // (a module saves its state then), and a panel loaded after it starts
  // without them.
  for (PanelGauge& g : gauges_)
    if (g.dll && g.dll->alive) host_.kill(g.dll);
}

bool PanelHost::load(const panels::PanelOptions& options, std::ostream& report,
                     std::string& error) {
  // The modules are loaded once, as the simulator loads them: the lookup
  // keeps each one it lists for the gauges placed from it. A module loaded,
  // unloaded and loaded again is not what a module expects of its host.
  const panels::GaugeLister lister =
      [this](const fs::path& file, std::string& why) -> std::optional<std::vector<std::string>> {
    Module* m = module_of(file, why);
    if (!m) return std::nullopt;
    std::vector<std::string> names;
    for (const frame::GaugeHeader* g : m->shipped)
      if (g && g->name) names.emplace_back(g->name);
    return names;
  };
  if (!panels::load_panel(options, lister, panel_, error)) return false;
  windows_.resize(panel_.panel.windows.size());
  for (size_t wi = 0; wi < panel_.panel.windows.size(); ++wi) {
    const panels::Window& cfg = panel_.panel.windows[wi];
    PanelWindow& w = windows_[wi];
    w.cfg = &cfg;
    // A window without visible= is shown: the main window of real panels
    // says nothing.
    w.open = cfg.visible.value_or(true);
    if (cfg.file && !cfg.file->empty())
      w.background = panels::find_path_nocase(panel_.folder, *cfg.file, fs::file_type::regular);
    if (const auto& space = panel_.space[wi]) {
      w.space_width = space->first;
      w.space_height = space->second;
    } else if (const auto& mm = panel_.size_mm[wi]) {
      // A window whose bitmap is missing is drawn at its size_mm box, where
      // real panels place the same gauges as on the bitmap's pixels.
      w.space_width = mm->first;
      w.space_height = mm->second;
    }
    // A virtual cockpit is drawn into its texture at pixel_size; one value
    // is a square.
    if (cfg.kind == panels::WindowKind::VirtualCockpit && !cfg.pixel_size.empty() &&
        w.space_width > 0 && w.space_height > 0) {
      const double pw = cfg.pixel_size[0], ph = cfg.pixel_size.size() > 1 ? cfg.pixel_size[1] : pw;
      if (pw > 0 && ph > 0) {
        w.scale_x = pw / w.space_width;
        w.scale_y = ph / w.space_height;
      }
    }
    for (size_t gi = 0; gi < cfg.gauges.size(); ++gi)
      place(wi, cfg.gauges[gi], panel_.gauges[wi][gi], report);
  }
  for (size_t wi = 0; wi < windows_.size(); ++wi) set_open(windows_[wi], windows_[wi].open);
  host_.attach(this);
  return true;
}

Module* PanelHost::module_of(const fs::path& file, std::string& why) {
  auto it = modules_.find(file);
  if (it == modules_.end()) {
    const std::string path = file.string();
    Module* m = host_.module(path);
    if (!m) m = host_.load(path, path);
    it = modules_.emplace(file, m).first;
    if (!m) modules_why_[file] = host_.error();
  }
  if (!it->second) why = modules_why_[file];
  return it->second;
}

XmlModule* PanelHost::files_of(const panels::ResolvedGauge& r, std::string& why) {
  auto it = files_.find(r.module);
  if (it == files_.end()) {
    auto f = std::make_unique<XmlModule>();
    std::string reason;
    bool ok = true;
    if (*r.kind == panels::ModuleKind::Cabinet)
      ok = f->files.open_cabinet(r.module, reason);
    else
      f->files.open_folder(r.module);
    if (!ok) {
      files_why_[r.module] = reason;
      f.reset();
    }
    it = files_.emplace(r.module, std::move(f)).first;
  }
  if (!it->second) why = files_why_[r.module];
  return it->second.get();
}

const PanelHost::LoadedXml& PanelHost::xml_gauge(const panels::ResolvedGauge& r,
                                                 const panels::GaugeLine& line, XmlModule& files) {
  const std::string key = r.module.string() + "\n" + panels::to_utf8(line.gauge);
  auto it = xml_.find(key);
  if (it != xml_.end()) return it->second;
  LoadedXml loaded;
  std::string bytes, why;
  if (!files.files.read(line.gauge + ".xml", bytes, why)) {
    loaded.why = line.gauge + ".xml cannot be read: " + why;
  } else {
    xg::LoadResult result = xg::load_gauge(bytes, env_, &files.bitmaps);
    loaded.gauge = result.gauge;
    for (const xg::Finding& f : result.findings)
      if (!result.loaded() && f.severity == xg::Finding::Severity::error) {
        loaded.why = xg::describe(f);
        break;
      }
    if (!result.loaded() && loaded.why.empty()) loaded.why = "it is no XML gauge";
  }
  return xml_.emplace(key, std::move(loaded)).first->second;
}

void PanelHost::place(size_t window, const panels::GaugeLine& line, const panels::ResolvedGauge& r,
                      std::ostream& report) {
  PanelGauge g;
  g.window = window;
  g.line = &line;
  g.name = panels::to_utf8(gauge_name(*windows_[window].cfg, line));
  auto skip = [&](const std::string& why) {
    report << panel_.cfg << ":" << line.line << ": " << g.name << " is not loaded: " << why << "\n";
  };
  if (!r.found || !r.kind) return skip("its module or gauge is not found");
  std::string why;
  if (*r.kind == panels::ModuleKind::Dll) {
    Module* m = module_of(r.module, why);
    if (!m) return skip(why);
    std::string alias = windows_[window].cfg->section + "/" + std::to_string(line.index);
    g.dll = host_.place(m->name, line.gauge, alias, line.parameter);
    if (!g.dll) return skip(host_.error());
  } else {
    g.files = files_of(r, why);
    if (!g.files) return skip(why);
    const LoadedXml& loaded = xml_gauge(r, line, *g.files);
    if (!loaded.gauge) return skip(loaded.why);
    // Each line is an instance of its own, with its own G: variables, over
    // the one loaded gauge.
    g.remarks = std::make_unique<RunSink>();
    g.xml = std::make_unique<xg::GaugeInstance>(loaded.gauge, env_, *g.remarks);
    g.before = host_.placement_count();
    xml_order_.push_back(gauges_.size());
  }
  windows_[window].gauges.push_back(gauges_.size());
  gauges_.push_back(std::move(g));
}

PanelWindow* PanelHost::window(std::string_view section) {
  for (PanelWindow& w : windows_)
    if (same_name(w.cfg->section, section)) return &w;
  return nullptr;
}

bool PanelHost::runs(size_t gi) const {
  return windows_[gauges_[gi].window].open && (!alone_ || *alone_ == gi);
}

void PanelHost::apply_pause(size_t gi) {
  if (gauges_[gi].dll) gauges_[gi].dll->paused = !runs(gi);
}

void PanelHost::set_open(PanelWindow& w, bool open) {
  w.open = open;
  for (size_t gi : w.gauges) apply_pause(gi);
}

void PanelHost::run_alone(std::optional<size_t> gauge) {
  alone_ = gauge;
  for (size_t gi = 0; gi < gauges_.size(); ++gi) apply_pause(gi);
}

void PanelHost::switch_windows(std::string_view ident, int open) {
  for (PanelWindow& w : windows_)
    if (w.cfg->ident && same_name(*w.cfg->ident, ident))
      set_open(w, open < 0 ? !w.open : open == 1);
}

void PanelHost::frame_start() {
  next_xml_ = 0;
  hold_step();
}

void PanelHost::run_until(size_t index) {
  const double now = host_.now_ms() / 1000.0;
  for (; next_xml_ < xml_order_.size(); ++next_xml_) {
    PanelGauge& g = gauges_[xml_order_[next_xml_]];
    if (g.before > index) break;
    if (runs(xml_order_[next_xml_])) g.xml->update(now);
  }
}

void PanelHost::key_event(uint32 event, uint32 value) {
  // Names are looked up once per event number: a running panel allocates
  // nothing for the events it sees again.
  auto it = std::find_if(event_names_.begin(), event_names_.end(),
                         [&](const auto& e) { return e.first == event; });
  if (it == event_names_.end()) {
    event_names_.emplace_back(event, sim_.events().name(event));
    it = event_names_.end() - 1;
  }
  const std::string& name = it->second;
  if (name.empty()) return;
  for (const WindowEvent& w : kWindowEvents)
    if (name == w.name) {
      char ident[16];
      std::snprintf(ident, sizeof ident, "%u", value);
      switch_windows(ident, w.open);
    }
  if (delivering_ >= kDeepestDelivery) return;
  ++delivering_;
  for (size_t gi : xml_order_)
    if (runs(gi)) gauges_[gi].xml->key_event(name);
  --delivering_;
}

void PanelHost::panel_toggled(uint32 ident) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", ident);
  switch_windows(text, -1);
}

std::optional<std::pair<double, double>> PanelHost::own_size(const PanelGauge& g) {
  if (g.xml) {
    if (std::optional<xg::Point> s = g.xml->size(); s && s->x > 0 && s->y > 0)
      return std::pair{s->x, s->y};
    return std::nullopt;
  }
  frame::ElementHeader* root = root_element(g.dll->header);
  if (!root) return std::nullopt;
  std::string why;
  if (const Bitmap* b = bitmaps(g.dll->module).get(root->bitmap, why))
    return std::pair{double(b->width), double(b->height)};
  return std::nullopt;
}

std::optional<Box> PanelHost::box(const PanelGauge& g) {
  const panels::GaugeLine& l = *g.line;
  Box b{.x = double(l.x), .y = double(l.y), .width = 0, .height = 0};
  if (l.width && l.height && *l.width > 0 && *l.height > 0) {
    b.width = *l.width;
    b.height = *l.height;
    return b;
  }
  const std::optional<std::pair<double, double>> own = own_size(g);
  if (!own) return std::nullopt;
  if (l.width && *l.width > 0) {
    b.width = *l.width;
    b.height = *l.width * own->second / own->first;
  } else {
    b.width = own->first;
    b.height = own->second;
  }
  return b;
}

std::pair<double, double> PanelHost::design_size(const PanelGauge& g, const Box& b) {
  // A gauge that cannot tell its own size (one made only of selects that
  // drew nothing yet) is drawn at its box one to one.
  return own_size(g).value_or(std::pair{b.width, b.height});
}

BitmapStore& PanelHost::bitmaps(Module* m) {
  std::unique_ptr<BitmapStore>& s = bitmaps_[m];
  if (!s) s = std::make_unique<BitmapStore>(BitmapStore::of(*m));
  return *s;
}

template <typename Takes>
std::optional<PanelHost::Under> PanelHost::topmost(PanelWindow& w, double x, double y,
                                                   Takes takes) {
  if (!w.open) return std::nullopt;
  // The gauges drawn last lie on top.
  for (auto it = w.gauges.rbegin(); it != w.gauges.rend(); ++it) {
    PanelGauge& g = gauges_[*it];
    if (!runs(*it)) continue;
    const std::optional<Box> b = box(g);
    if (!b || !b->contains(x, y)) continue;
    const auto [own_w, own_h] = design_size(g, *b);
    const Under u{
        .gauge = &g, .x = (x - b->x) * own_w / b->width, .y = (y - b->y) * own_h / b->height};
    if (takes(u)) return u;
  }
  return std::nullopt;
}

namespace {

// The release that ends a held button; none for events that are no press.
std::optional<xg::MouseEvent> release_of(xg::MouseEvent e) {
  static constexpr std::pair<xg::MouseEvent, xg::MouseEvent> kReleases[] = {
      {xg::MouseEvent::left_single, xg::MouseEvent::left_release},
      {xg::MouseEvent::right_single, xg::MouseEvent::right_release},
      {xg::MouseEvent::middle_single, xg::MouseEvent::middle_release},
  };
  for (const auto& [press, release] : kReleases)
    if (press == e) return release;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PanelHost::click(PanelWindow& w, double x, double y,
                                            xg::MouseEvent event, int hold_frames) {
  const std::optional<Under> u = topmost(w, x, y, [&](const Under& at) {
    if (at.gauge->xml) return at.gauge->xml->click(at.x, at.y, event) != xg::ClickOutcome::missed;
    return event == xg::MouseEvent::left_single &&
           host_.click(at.gauge->dll, static_cast<int32>(std::floor(at.x)),
                       static_cast<int32>(std::floor(at.y)));
  });
  if (!u) return std::nullopt;
  held_.reset();
  if (u->gauge->xml && hold_frames > 0)
    held_ = Held{.gauge = static_cast<size_t>(u->gauge - gauges_.data()),
                 .x = u->x,
                 .y = u->y,
                 .event = event,
                 .frames = hold_frames};
  return u->gauge->name;
}

void PanelHost::hold_step() {
  if (!held_) return;
  PanelGauge& g = gauges_[held_->gauge];
  // A window that closes under the mouse lets the button go unseen.
  if (!windows_[g.window].open) {
    held_.reset();
    return;
  }
  if (held_->frames-- > 0) {
    if (g.xml->repeats(held_->x, held_->y, held_->event))
      g.xml->click(held_->x, held_->y, held_->event);
    return;
  }
  if (const auto release = release_of(held_->event)) g.xml->click(held_->x, held_->y, *release);
  held_.reset();
}

std::optional<PanelHost::Hover> PanelHost::hover(PanelWindow& w, double x, double y) {
  std::optional<Hover> seen;
  topmost(w, x, y, [&](const Under& at) {
    if (!at.gauge->xml) return false;
    const std::string_view cursor = at.gauge->xml->cursor(at.x, at.y);
    const std::string_view tip = at.gauge->xml->tooltip(at.x, at.y);
    if (cursor.empty() && tip.empty()) return false;
    seen =
        Hover{.gauge = at.gauge->name, .cursor = std::string(cursor), .tooltip = std::string(tip)};
    return true;
  });
  return seen;
}

std::vector<std::string> PanelHost::key(int code) {
  std::vector<std::string> trapped;
  for (size_t i : xml_order_) {
    PanelGauge& g = gauges_[i];
    if (windows_[g.window].open && g.xml->key(code)) trapped.push_back(g.name);
  }
  return trapped;
}

}  // namespace bench::panelrun
