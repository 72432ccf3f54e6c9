#pragma once
// A whole panel running in the stand-in host: every window of a panel.cfg
// (2D windows and virtual-cockpit sections), every gauge line placed as an
// instance of its own, DLL gauges through the host core's placements and XML
// gauges through the XML gauge runtime, all run in the host's one frame in
// panel order. Only the gauges of open windows run; windows open and close
// through the services a module calls, the PANEL_ID_* key events and the
// panel's own visible= at load.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/gauge_files.h"
#include "bench/host.h"
#include "bench/panel.h"
#include "bench/picture.h"
#include "bench/render.h"
#include "bench/script_host.h"
#include "xmlgauge/gauge/instance.h"

namespace bench::panelrun {

// A box in window coordinates.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// Remarks of an XML gauge's scripts while it runs (a division by zero ...):
// counted, and the first few kept, so that a running panel allocates nothing
// for them.
class RunSink final : public xmlgauge::script::DiagnosticSink {
 public:
  void report(const xmlgauge::script::Diagnostic& d) override;
  std::uint64_t count = 0;
  std::vector<std::string> first;
};

struct PanelGauge {
  size_t window = 0;
  const panels::GaugeLine* line = nullptr;
  std::string name;  // "[Window00] gauge03 module!gauge"
  Placement* dll = nullptr;
  std::unique_ptr<RunSink> remarks;  // the XML gauge's; kept in place for it
  std::unique_ptr<xmlgauge::gauge::GaugeInstance> xml;
  XmlModule* files = nullptr;  // the XML gauge's folder or cabinet
  size_t before = 0;           // the host placement the XML gauge runs before
};

struct PanelWindow {
  const panels::Window* cfg = nullptr;
  bool open = true;
  std::vector<size_t> gauges;  // into PanelHost::gauges(), in line order
  // The coordinate space of the gauge lines, and the picture's pixels per
  // unit of it (a virtual cockpit is drawn at pixel_size).
  double space_width = 0, space_height = 0;
  double scale_x = 1, scale_y = 1;
  std::optional<fs::path> background;  // the bitmap file, when it is found
};

class PanelHost final : public GaugeRunner {
 public:
  // The panel runs on `host`, which outlives it; its DLL gauges are killed
  // when it ends.
  explicit PanelHost(Host& host);
  ~PanelHost() override;
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // Reads the panel and places every gauge of every window. A gauge that
  // does not load is reported on `report` and skipped; false only when there
  // is no panel to read (the reason in `error`).
  bool load(const panels::PanelOptions& options, std::ostream& report, std::string& error);

  const panels::LoadedPanel& panel() const { return panel_; }
  const std::vector<PanelWindow>& windows() const { return windows_; }
  const std::vector<PanelGauge>& gauges() const { return gauges_; }
  // The window of a section name, without regard to case; null when none.
  PanelWindow* window(std::string_view section);
  void set_open(PanelWindow& w, bool open);
  // Only the gauge at `gauge` (into gauges()) runs, takes clicks and hears
  // key events, while its window is open; the others stay placed and paused,
  // and the frame's own work goes on as before. Nothing: every gauge of an
  // open window runs again. Windows opened meanwhile keep to the choice.
  void run_alone(std::optional<size_t> gauge);
  std::optional<size_t> alone() const { return alone_; }

  // The box of a gauge in its window: the line's box, a missing height from
  // the gauge's own aspect, a missing box its own size.
  std::optional<Box> box(const PanelGauge& g);
  // The gauge's own (design) size; nothing when it cannot be known.
  std::optional<std::pair<double, double>> own_size(const PanelGauge& g);
  // The size the gauge's coordinates span inside `box`: its own, else the box.
  std::pair<double, double> design_size(const PanelGauge& g, const Box& box);

  // A mouse event at window coordinates: the topmost gauge whose box holds
  // the point and that has an area there gets it, at its own coordinates. The
  // gauge's name, or nothing when no gauge took it. With `hold_frames` the
  // button stays down for that many frames: an XML area with Repeat="Yes"
  // gets the event again at the start of each, and every XML area the
  // release when they are over. DLL gauges get the event once (wheel events
  // and holds are the XML gauges' only).
  std::optional<std::string> click(
      PanelWindow& w, double x, double y,
      xmlgauge::gauge::MouseEvent event = xmlgauge::gauge::MouseEvent::left_single,
      int hold_frames = 0);
  // What the mouse shows over a point: the topmost XML gauge that has an
  // area there, its cursor and tooltip (empty when the area has none).
  struct Hover {
    std::string gauge;
    std::string cursor;
    std::string tooltip;
  };
  std::optional<Hover> hover(PanelWindow& w, double x, double y);
  // A key typed: the On Key traps of the open windows' XML gauges, in panel
  // order. The names of the gauges that trapped it.
  std::vector<std::string> key(int code);

  // The window drawn as the simulator would show it now: its background and
  // every gauge at its box; notes say what could not be drawn.
  Picture render(const PanelWindow& w, std::vector<std::string>& notes);

  scripts::SimValues& sim() { return sim_; }
  scripts::ScriptEnvironment& environment() { return env_; }

  // GaugeRunner.
  void frame_start() override;
  void run_until(size_t index) override;
  void key_event(uint32 event, uint32 value) override;
  void panel_toggled(uint32 ident) override;

 private:
  struct LoadedXml {
    std::shared_ptr<const xmlgauge::gauge::Gauge> gauge;
    std::string why;  // why it does not load
  };
  void place(size_t window, const panels::GaugeLine& line, const panels::ResolvedGauge& r,
             std::ostream& report);
  XmlModule* files_of(const panels::ResolvedGauge& r, std::string& why);
  const LoadedXml& xml_gauge(const panels::ResolvedGauge& r, const panels::GaugeLine& line,
                             XmlModule& files);
  Module* module_of(const fs::path& file, std::string& why);
  BitmapStore& bitmaps(Module* m);
  // The topmost gauge of an open window whose box holds a window point, and
  // the point in the gauge's own coordinates, for which `takes` is true.
  struct Under {
    PanelGauge* gauge = nullptr;
    double x = 0, y = 0;
  };
  template <typename Takes>
  std::optional<Under> topmost(PanelWindow& w, double x, double y, Takes takes);
  // At each frame's start: a held button repeats, or is let go.
  void hold_step();
  // Opens, closes or toggles (open < 0) the windows whose ident is `ident`.
  void switch_windows(std::string_view ident, int open);
  // Whether the gauge at `gi` runs this frame: its window is open and no
  // other gauge runs alone.
  bool runs(size_t gi) const;
  // The DLL placement follows runs(): the host skips what is paused.
  void apply_pause(size_t gi);

  Host& host_;
  scripts::SimValues sim_;
  scripts::ScriptEnvironment env_;
  panels::LoadedPanel panel_;
  std::vector<PanelWindow> windows_;
  std::vector<PanelGauge> gauges_;
  std::vector<size_t> xml_order_;  // the XML gauges in panel order
  // A button held down on an XML gauge, with the frames it stays down.
  struct Held {
    size_t gauge = 0;
    double x = 0, y = 0;
    xmlgauge::gauge::MouseEvent event = xmlgauge::gauge::MouseEvent::left_single;
    int frames = 0;
  };
  std::optional<Held> held_;
  size_t next_xml_ = 0;            // this frame's next XML gauge
  std::map<fs::path, std::unique_ptr<XmlModule>> files_;
  std::map<fs::path, std::string> files_why_;
  std::map<std::string, LoadedXml> xml_;  // by module path and gauge name
  std::map<fs::path, Module*> modules_;
  std::map<fs::path, std::string> modules_why_;
  std::map<const Module*, std::unique_ptr<BitmapStore>> bitmaps_;
  std::vector<std::pair<uint32, std::string>> event_names_;  // names looked up once
  int delivering_ = 0;           // depth of key events being handed to XML handlers
  std::optional<size_t> alone_;  // the one gauge that runs, when one is chosen
};

// The findings of an XML gauge as panel check reports them: the runtime's
// load of the text, with its line and column, beside the panel line.
panels::XmlChecker xml_checker(Host& host);

// `panelbench panel list|check|render ...`: argv[1] is "panel".
int panel_command(int argc, char** argv);

}  // namespace bench::panelrun
