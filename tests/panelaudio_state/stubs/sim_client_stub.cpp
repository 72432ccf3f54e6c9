// A stand-in of the host's client library: the five entry points the sound
// engine binds by name, answering from a script and logging every call.
//
// Script ("simstub.script" in the working folder, or the file named by
// SIMSTUB_SCRIPT), read when a connection is opened, one item a line:
//   fail open | fail subscribe NAME | fail dispatch   refuse that call
//   event NAME DATA    one event of the subscribed system event NAME
//   short NAME DATA    the same event cut before its data (size 20)
//   message KIND       a message of another kind (12 bytes)
//   idle               a dispatch that delivers nothing
// Every dispatch call hands over the next item. Log: "simstub.log" in the
// working folder, or SIMSTUB_LOG; opened per line so readers see it at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#define STUB_EXPORT extern "C" __declspec(dllexport)
#define STUB_CALL __stdcall
#else
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))
#define STUB_CALL
#endif

namespace {

using Dword = std::uint32_t;
using Result = std::int32_t;
using Handle = void*;
using DispatchProc = void(STUB_CALL*)(const void* message, Dword size, void* context);

constexpr Result kOk = 0;
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Dword kKindEvent = 4;

struct Item {
  std::string what;  // event, short, message, idle
  std::string name;
  Dword value = 0;
};

struct Connection {
  bool open = false;
  bool fail_dispatch = false;
  std::vector<std::string> fail_subscribe;
  std::map<std::string, Dword> subscribed;  // system event name -> client event
  std::vector<Item> items;
  std::size_t next = 0;
};

Connection g_conn;
// The handle given out: the address of the connection.
Handle my_handle() { return &g_conn; }

std::string path_from(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  return v && *v ? v : fallback;
}

void log_line(const std::string& line) {
  std::FILE* f = std::fopen(path_from("SIMSTUB_LOG", "simstub.log").c_str(), "ab");
  if (!f) return;
  std::fputs(line.c_str(), f);
  std::fputc('\n', f);
  std::fclose(f);
}

Dword number(const std::string& word) {
  return static_cast<Dword>(std::strtoul(word.c_str(), nullptr, 0));
}

bool read_script(Connection& c) {
  std::ifstream in(path_from("SIMSTUB_SCRIPT", "simstub.script"));
  if (!in) return true;
  bool fail_open = false;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string first, second, third;
    words >> first >> second >> third;
    if (first.empty() || first[0] == '#') continue;
    if (first == "fail") {
      if (second == "open") fail_open = true;
      else if (second == "dispatch") c.fail_dispatch = true;
      else if (second == "subscribe") c.fail_subscribe.push_back(third);
    } else if (first == "event" || first == "short") {
      c.items.push_back({first, second, number(third)});
    } else if (first == "message") {
      c.items.push_back({first, "", number(second)});
    } else {
      c.items.push_back({"idle", "", 0});
    }
  }
  return !fail_open;
}

std::string text_of(const char* s) { return s ? s : "(null)"; }

}  // namespace

STUB_EXPORT Result STUB_CALL SimConnect_Open(Handle* out, const char* name, void* window,
                                             Dword user_event, Handle event, Dword config) {
  g_conn = Connection{};
  const bool ok = out && read_script(g_conn);
  char line[128];
  std::snprintf(line, sizeof line, " window=%d user_event=%lu event=%d config=%lu -> %s",
                window ? 1 : 0, static_cast<unsigned long>(user_event), event ? 1 : 0,
                static_cast<unsigned long>(config), ok ? "ok" : "failed");
  log_line("Open name=" + text_of(name) + line);
  if (!ok) return kFail;
  g_conn.open = true;
  *out = my_handle();
  return kOk;
}

STUB_EXPORT Result STUB_CALL SimConnect_Close(Handle handle) {
  log_line(std::string("Close handle=") + (handle == my_handle() ? "mine" : "foreign"));
  if (handle != my_handle() || !g_conn.open) return kFail;
  g_conn.open = false;
  return kOk;
}

STUB_EXPORT Result STUB_CALL SimConnect_SubscribeToSystemEvent(Handle handle, Dword client_event,
                                                               const char* name) {
  const std::string n = text_of(name);
  bool ok = handle == my_handle() && g_conn.open;
  for (const std::string& f : g_conn.fail_subscribe) ok = ok && f != n;
  log_line("Subscribe client=" + std::to_string(client_event) + " name=" + n +
           (ok ? " -> ok" : " -> failed"));
  if (!ok) return kFail;
  g_conn.subscribed[n] = client_event;
  return kOk;
}

// The incomplete build lacks this one entry point, as an older or damaged
// library would.
#if !defined(SIMSTUB_WITHOUT_REQUEST_STATE)
STUB_EXPORT Result STUB_CALL SimConnect_RequestSystemState(Handle handle, Dword request,
                                                           const char* state) {
  log_line("RequestSystemState request=" + std::to_string(request) + " state=" + text_of(state));
  return handle == my_handle() && g_conn.open ? kOk : kFail;
}
#endif

STUB_EXPORT Result STUB_CALL SimConnect_CallDispatch(Handle handle, DispatchProc proc,
                                                     void* context) {
  if (handle != my_handle() || !g_conn.open || !proc || g_conn.fail_dispatch) {
    log_line("Dispatch -> failed");
    return kFail;
  }
  if (g_conn.next >= g_conn.items.size()) {
    log_line("Dispatch -> nothing");
    return kOk;
  }
  const Item item = g_conn.items[g_conn.next++];
  Dword message[6] = {0, 4, 0, 0, 0, 0};  // size, version, kind, group, event, data
  if (item.what == "message") {
    message[0] = 12;
    message[2] = item.value;
    log_line("Dispatch -> message kind=" + std::to_string(item.value));
  } else if (item.what == "event" || item.what == "short") {
    auto sub = g_conn.subscribed.find(item.name);
    if (sub == g_conn.subscribed.end()) {
      log_line("Dispatch -> dropped " + item.name + " (not subscribed)");
      return kOk;
    }
    message[0] = item.what == "short" ? 20 : 24;
    message[2] = kKindEvent;
    message[4] = sub->second;
    message[5] = item.value;
    log_line("Dispatch -> " + item.what + " " + item.name + " client=" +
             std::to_string(sub->second) + " data=" + std::to_string(item.value));
  } else {
    log_line("Dispatch -> idle");
    return kOk;
  }
  // Only the given size is handed over: a reader past it reads foreign bytes
  // under a real host, so the copy ends there too.
  std::vector<unsigned char> bytes(message[0]);
  std::memcpy(bytes.data(), message, bytes.size());
  proc(bytes.data(), message[0], context);
  return kOk;
}

#if defined(_WIN32)
// A null reserved pointer at detach means FreeLibrary, not process exit.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && !reserved) log_line("freed");
  return TRUE;
}
#else
__attribute__((destructor)) static void on_unload() { log_line("freed"); }
#endif
