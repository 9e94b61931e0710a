// SPDX-License-Identifier: GPL-3.0-or-later
// libcurl, loaded when the first request is made rather than when the
// program starts: linked as a library of the program, libcurl and the two
// dozen libraries it needs in turn (TLS, Kerberos, LDAP ...) would be loaded
// at every start, half the headless start-up's time, for a fetch that most
// runs never make. The functions the fetch library calls are looked up once,
// by name, in the library Debian's libcurl4 installs (libcurl.so.4, else
// the GnuTLS build libcurl-gnutls.so.4); the types and constants are
// <curl/curl.h>'s.
#pragma once

#include <curl/curl.h>

#include <string>

namespace skarvel {

struct CurlFunctions {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
  CURLcode (*easy_perform)(CURL* curl);
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
  void (*easy_reset)(CURL* curl);
  void (*easy_cleanup)(CURL* curl);
  const char* (*easy_strerror)(CURLcode code);
  CURLU* (*url)();
  CURLUcode (*url_set)(CURLU* handle, CURLUPart what, const char* part, unsigned int flags);
  CURLUcode (*url_get)(const CURLU* handle, CURLUPart what, char** part, unsigned int flags);
  void (*url_cleanup)(CURLU* handle);
  void (*free)(void* p);
};

// libcurl's functions, loaded and initialised (curl_global_init) at the
// first call, from whichever thread makes it; nullptr when the library
// cannot be loaded, and then why, as a clause ("libcurl.so.4 cannot be
// loaded: ... (install the package libcurl4)").
const CurlFunctions* Curl(std::string* why = nullptr);

}  // namespace skarvel
