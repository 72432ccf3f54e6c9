/*
 * Judges one gauge module in two stages. The exported records are first read from a bare load of
 * the file; then, after a fresh load through Host, Checker walks the gauge headers with their
 * element chains and mouse lists. Only if the findings list is still empty does check_module go on
 * to drive the gauges through frames, odd token values, messages, clicks and kills, and turn what
 * Host noticed into findings too. The current step is kept in one global text, which the crash
 * handlers print before they end the process.
 */
#include "bench/check.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <unistd.h>

#include "bench/boxes.h"
#include "bench/host.h"
#include "frame/module.h"
#include "platform/library.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace bench {
namespace {

using namespace frame;

// Where the checker is, for the crash report.
char g_context[256] = "loading";

// The text goes into a fixed buffer, cut at 255 characters, so that a crash handler can print it
// without touching a std::string.
void note_context(const std::string& what) {
  std::snprintf(g_context, sizeof g_context, "%s", what.c_str());
}

#if defined(_WIN32)
LONG WINAPI on_crash(EXCEPTION_POINTERS* info) {
  std::fprintf(stdout, "CRASH (exception 0x%08lX) in %s\n",
               static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode), g_context);
  std::fflush(stdout);
  ExitProcess(3);
}
void install_crash_report() { SetUnhandledExceptionFilter(on_crash); }
#else
void on_crash(int sig) {
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "CRASH (signal %d) in %s\n", sig, g_context);
  // The line goes straight to descriptor 1, and _exit then skips destructors and exit handlers,
  // which could run into the state that just crashed. The negation and cast only silence the
  // unused-result warning.
  if (n > 0) (void)!::write(1, buf, static_cast<size_t>(n));
  ::_exit(3);
}
void install_crash_report() {
  std::signal(SIGSEGV, on_crash);
  std::signal(SIGBUS, on_crash);
  std::signal(SIGFPE, on_crash);
  std::signal(SIGILL, on_crash);
  std::signal(SIGABRT, on_crash);
}
#endif

// Asks Windows for a bitmap resource by number. Elsewhere the answer is true for any id, so the
// bitmap finding can come up only on Windows.
bool resource_bitmap_exists([[maybe_unused]] void* library, [[maybe_unused]] int32 id) {
#if defined(_WIN32)
  return FindResourceA(static_cast<HMODULE>(library), MAKEINTRESOURCEA(id),
                       reinterpret_cast<LPCSTR>(RT_BITMAP)) != nullptr;
#else
  return true;  // native modules carry no resources
#endif
}

// Walks the records of a loaded module without calling into its code. The headers set must be
// filled before check_elements runs, or every element's gauge pointer would be reported.
struct Checker {
  Module* module;
  std::vector<Finding>& findings;
  std::set<GaugeHeader*> headers;

  void add(const std::string& gauge, const std::string& element, const std::string& problem) {
    findings.push_back({gauge, element, problem});
  }

  // Follows the chain through the first entry of each next list, casting an element to its full
  // type only once its kind is known. The walk ends at the chain's end, a repeated element, the
  // 65th element or an unknown kind; other findings let it go on.
  void check_elements(GaugeHeader* h, const std::string& g) {
    if (!h->element_list || !h->element_list[0]) {
      add(g, "", "no root element");
      return;
    }
    ElementHeader* root = h->element_list[0];
    if (root->kind != KindStaticImage) add(g, "element 0", "the root is not a StaticImage");
    std::set<ElementHeader*> seen;
    int index = 0;
    for (ElementHeader* e = root; e; ++index) {
      std::string el = "element " + std::to_string(index);
      if (seen.count(e)) {
        add(g, el, "the chain loops back to an earlier element");
        break;
      }
      seen.insert(e);
      if (index >= 64) {
        add(g, el, "the chain is longer than 64 elements");
        break;
      }
      if (e->kind > KindSprite) {
        add(g, el, "kind " + std::to_string(e->kind) + " is no element kind");
        break;
      }
      if (!e->gauge || !headers.count(e->gauge))
        add(g, el, "its gauge pointer names no header of the module");
      if (e->kind == KindTextString) {
        auto* t = reinterpret_cast<TextString*>(e);
        if (e->bitmap != -1) add(g, el, "a TextString's bitmap must be -1");
        if (t->length == 0) add(g, el, "a TextString without buffer length");
        if (std::memchr(t->font_face, 0, sizeof t->font_face) == nullptr)
          add(g, el, "the font face is not NUL-terminated within 32 bytes");
      } else if (!resource_bitmap_exists(module->library, e->bitmap)) {
        add(g, el, std::string(kind_name(e->kind)) + " names bitmap " +
                       std::to_string(e->bitmap) + ", which the module does not carry");
      }
      if (e->kind == KindNeedle) {
        auto* n = reinterpret_cast<Needle*>(e);
        if (n->table) {
          if (n->entries < 2) add(g, el, "a needle table needs at least two entries");
          // Written as a negated greater-than so that equal neighbours and NaN are reported too:
          // values 0, 10, 10 give a finding for entry 2. Only the first 64 entries are compared.
          for (uint32 i = 1; i < n->entries && i < 64; ++i)
            if (!(n->table[i].value > n->table[i - 1].value))
              add(g, el, "needle table entry " + std::to_string(i) + " is not ordered by value");
        } else if (n->entries) {
          add(g, el, "needle entries without a table");
        }
      }
      if (e->failures) {
        int n = 0;
        while (e->failures[n].key != 0 && n < 16) ++n;
        if (n >= 16) add(g, el, "the failure list has no end record");
      }
      if (e->next_list && e->next_list[0] && e->next_list[1])
        add(g, el, "the next list names more than one element");
      e = e->next_list ? e->next_list[0] : nullptr;
    }
  }

  // Keeps a stack of open regions. The first record must open one, and the walk returns as soon as
  // the stack is empty again, so the pop and the look at the innermost region below find at least
  // one entry. A gauge without a mouse list passes.
  void check_mouse(GaugeHeader* h, const std::string& g) {
    MouseArea* m = h->mouse_list;
    if (!m) return;
    struct Open {
      int32 w, h;
      bool zero;
    };
    std::vector<Open> stack;
    for (int i = 0;; ++i) {
      std::string rec = "mouse record " + std::to_string(i);
      if (i >= 512) {
        add(g, rec, "the mouse list does not end within 512 records");
        return;
      }
      const MouseArea& a = m[i];
      if (i == 0 && a.kind != MouseRegionOpen) {
        add(g, rec, "the mouse list must start by opening a region");
        return;
      }
      switch (a.kind) {
        case MouseRegionOpen:
          if (a.cursor != -1) add(g, rec, "a region's cursor must be -1");
          stack.push_back({a.width, a.height, a.x == 0 && a.y == 0 && a.width == 0 && a.height == 0});
          break;
        case MouseRegionClose:
          if (a.cursor != -1) add(g, rec, "a closing record's cursor must be -1");
          stack.pop_back();
          if (stack.empty()) return;  // the outermost region is closed: the end
          break;
        case MouseClickArea: {
          if ((a.key_event != 0) == (a.callback != nullptr))
            add(g, rec, "a clickable area needs either a key event or a callback, not both");
          if (a.width <= 0 || a.height <= 0) add(g, rec, "a clickable area without size");
          const Open& r = stack.back();
          // Area positions count from the region's corner: in a region 100 wide, an area at x 90
          // with width 20 reaches 110 and is reported. A region of all zeros sets no bounds.
          if (!r.zero && (a.x < 0 || a.y < 0 || a.x + a.width > r.w || a.y + a.height > r.h))
            add(g, rec, "the area lies outside its region");
          break;
        }
        case MouseStorage:
          break;
        default:
          add(g, rec, "kind " + std::to_string(a.kind) + " is no mouse record");
          return;
      }
    }
  }
};

std::string gauge_name(GaugeHeader* h, int index) {
  return h->name ? h->name : "#" + std::to_string(index);
}

}  // namespace

// Builds "gauge ALT, element 3: problem". An empty part drops out with its separator, and a
// module-wide finding is the problem text alone.
std::string describe(const Finding& f) {
  std::string s;
  if (!f.gauge.empty()) s += "gauge " + f.gauge;
  if (!f.element.empty()) s += (s.empty() ? "" : ", ") + f.element;
  return s + (s.empty() ? "" : ": ") + f.problem;
}

bool check_module(const std::string& path, std::vector<Finding>& findings, std::string& error,
                  int& gauges_checked) {
  install_crash_report();
  start_box_closer();
  gauges_checked = 0;
  // Read the records as shipped, before a host has touched them.
  void* lib = platform::load_library(path);
  if (!lib) {
    error = "cannot load " + path + ": " + platform::library_error();
    return false;
  }
  auto* linkage = static_cast<LinkageHead*>(platform::find_symbol(lib, "Linkage"));
  auto* imports = static_cast<ImportTableRecord*>(platform::find_symbol(lib, "ImportTable"));
  if (!linkage || !imports) {
    error = path + " does not export " + (linkage ? "ImportTable" : "Linkage");
    platform::unload_library(lib);
    return false;
  }
  if (linkage->module_id != kModuleId) findings.push_back({"", "", "Linkage module id is not 0x13"});
  if (linkage->flags || linkage->status) findings.push_back({"", "", "Linkage flags and status must be 0"});
  if (linkage->host_version != 0x900 && linkage->host_version != 0x800 && linkage->host_version != 0)
    findings.push_back({"", "", "Linkage host version is none of 0x900, 0x800 and 0"});
  if (imports->import_id != kImportId) findings.push_back({"", "", "ImportTable id is not 0x0F"});
  if (imports->services) findings.push_back({"", "", "ImportTable ships with a services pointer"});
  if (imports->end_a || imports->end_b) findings.push_back({"", "", "ImportTable does not end with two zeros"});
  platform::unload_library(lib);

  Host host;
  Module* m = host.load("module", path);
  if (!m) {
    error = host.error();
    return false;
  }
  // Set after the load, so from here on gauge, element and mouse callbacks note themselves; a
  // crash in the module's init is still reported under the earlier context.
  host.on_call = note_context;
  Checker c{m, findings, {}};
  std::vector<GaugeHeader*> gauges;
  for (size_t i = 0; i < m->shipped.size() && i < 256; ++i) {
    gauges.push_back(m->shipped[i]);
    c.headers.insert(m->shipped[i]);
  }
  if (gauges.empty()) findings.push_back({"", "", "the module lists no gauge"});
  for (size_t i = 0; i < gauges.size(); ++i) {
    GaugeHeader* h = gauges[i];
    std::string g = gauge_name(h, static_cast<int>(i));
    if (h->version != kHeaderVersion800 && h->version != kHeaderVersion700)
      c.add(g, "", "header version " + std::to_string(h->version) + " is neither 800 nor 700");
    if (!h->name || !*h->name) c.add(g, "", "the gauge has no name");
    if (h->parameters) c.add(g, "", "the header ships with a parameter pointer");
    // Counts the filled slots of seven: 0 leaves the work to the host, 7 means the module brings
    // its full set, and 1 to 6 is reported.
    int slots = (h->query != nullptr) + (h->install != nullptr) + (h->initialize != nullptr) +
                (h->update != nullptr) + (h->generate != nullptr) + (h->draw != nullptr) +
                (h->kill != nullptr);
    if (slots != 0 && slots != 7) c.add(g, "", "some generic routine slots are null, others not");
    c.check_elements(h, g);
    c.check_mouse(h, g);
  }
  // The vector is the caller's, so findings already in it on entry stop the run here as well.
  // gauges_checked stays 0 on this path, and Host's destructor unloads the module.
  if (!findings.empty()) return true;  // broken records: driving them would only crash

  // Drive every gauge: placement, frames before and after the parameter text,
  // every message number, hostile token values, every clickable area, kill.
  std::vector<Placement*> placed;
  for (size_t i = 0; i < gauges.size(); ++i) {
    note_context("placing gauge " + gauge_name(gauges[i], static_cast<int>(i)));
    // The gauge's own name as the alias, so that crash reports and the host's
    // findings name the gauge.
    std::string alias = gauges[i]->name;
    // Aliases must differ, since the findings below are matched by alias: when the name at index 3
    // is taken already, it becomes NAME#3.
    if (host.placement(alias)) alias += "#" + std::to_string(i);
    Placement* p = host.place("module", gauges[i]->name, alias);
    if (p) placed.push_back(p);
  }
  host.frame();
  for (Placement* p : placed) host.set_parameters(p, "");
  host.frame();
  host.frame();
  // The last two lie just outside what a 32-bit cell holds: 4294967296 is one above the unsigned
  // maximum and -2147483649 one below the signed minimum.
  const double hostile[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 4294967296.0, -2147483649.0};
  for (double v : hostile) {
    host.set_all_tokens(v);
    host.frame();
  }
  host.set_all_tokens(std::nullopt);
  // 12 and 13, PreKill and PostKill, are left out because host.kill sends them at the end.
  const int32 messages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17,
                            18, 255, 0x7FFFFFFF, -1};
  for (Placement* p : placed)
    for (int32 msg : messages) {
      note_context("gauge " + p->alias + " (" + (p->header->name ? p->header->name : "?") +
                   ") receiving " + message_name(msg));
      host.send(p, msg);
    }
  for (Placement* p : placed)
    for (auto [x, y] : click_points(p->header->mouse_list)) {
      note_context("click at " + std::to_string(x) + "," + std::to_string(y) + " of " + p->alias);
      host.click(p, x, y);
      host.frame();
    }
  // The host words its findings "ALIAS element N: problem".
  for (const std::string& problem : host.problems()) {
    Finding f{"", "", problem};
    for (Placement* p : placed) {
      // For alias ALT, "ALT element 2: text" splits into gauge ALT, element 2 and the text after
      // the colon. The search starts behind the prefix, so a colon inside the alias does not split
      // it, and a line that fits no placement stays whole as a module-wide finding.
      const std::string prefix = p->alias + " ";
      std::size_t colon = problem.find(": ", prefix.size());
      if (problem.rfind(prefix, 0) != 0 || colon == std::string::npos) continue;
      f = {p->alias, problem.substr(prefix.size(), colon - prefix.size()), problem.substr(colon + 2)};
      break;
    }
    // Every frame repeats the same breach: report it once.
    bool repeated = false;
    for (const Finding& seen : findings)
      repeated |= seen.gauge == f.gauge && seen.element == f.element && seen.problem == f.problem;
    if (!repeated) findings.push_back(f);
  }
  for (Placement* p : placed) {
    note_context("killing " + p->alias);
    host.kill(p);
  }
  note_context("unloading");
  host.unload("module");
  gauges_checked = static_cast<int>(gauges.size());
  return true;
}

}  // namespace bench
