// SPDX-License-Identifier: GPL-3.0-or-later
#include "fetch/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace skarvel {

namespace {

// The names Debian gives libcurl's library: the OpenSSL build (libcurl4),
// then the GnuTLS one (libcurl3-gnutls).
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

struct Loaded {
  CurlFunctions functions{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool Find(void* library, const char* name, F& to, std::string& why) {
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) {
    why = std::string("libcurl has no function ") + name + " (a libcurl older than 7.62)";
    return false;
  }
  to = reinterpret_cast<F>(symbol);
  return true;
}

Loaded Load() {
  Loaded out;
  void* library = nullptr;
  std::string errors;
  for (const char* name : kLibraryNames) {
    library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
    const char* error = ::dlerror();
    if (!errors.empty()) errors += "; ";
    errors += error != nullptr ? error : name;
  }
  if (library == nullptr) {
    out.why = "libcurl cannot be loaded (" + errors + "); install the package libcurl4";
    return out;
  }
  CurlFunctions& f = out.functions;
  const bool found = Find(library, "curl_global_init", f.global_init, out.why) &&
                     Find(library, "curl_easy_init", f.easy_init, out.why) &&
                     Find(library, "curl_easy_setopt", f.easy_setopt, out.why) &&
                     Find(library, "curl_easy_perform", f.easy_perform, out.why) &&
                     Find(library, "curl_easy_getinfo", f.easy_getinfo, out.why) &&
                     Find(library, "curl_easy_reset", f.easy_reset, out.why) &&
                     Find(library, "curl_easy_cleanup", f.easy_cleanup, out.why) &&
                     Find(library, "curl_easy_strerror", f.easy_strerror, out.why) &&
                     Find(library, "curl_url", f.url, out.why) &&
                     Find(library, "curl_url_set", f.url_set, out.why) &&
                     Find(library, "curl_url_get", f.url_get, out.why) &&
                     Find(library, "curl_url_cleanup", f.url_cleanup, out.why) &&
                     Find(library, "curl_free", f.free, out.why);
  // The library stays loaded for the rest of the run: its threads and its
  // global state outlive any one request.
  if (!found) return out;
  if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    out.why = "libcurl could not be initialised";
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace

const CurlFunctions* Curl(std::string* why) {
  // Loaded once, before any request: curl_global_init is to run before
  // other threads use libcurl, and only once.
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) {
    if (why != nullptr) *why = loaded.why;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace skarvel
