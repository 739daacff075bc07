/*
 * Performs web requests through libcurl, which is loaded at run time. Curl() fills a table of
 * function pointers once, and Perform makes its libcurl calls through that table. A Transfer on
 * Perform's stack ties the blocking transfer to its callbacks: OnBody and OnHeader fill the
 * result, while OnProgress reports how far the download is and passes a cancellation back. A
 * failed transfer is described in transportError, whereas an HTTP error status is an ordinary
 * result with its statusCode.
 */
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/web/Web.h"

namespace engine {
namespace {

// libcurl's calls, found in the library when the first request is made: a process that
// makes no request never loads it and the thirty libraries it brings (a third of the
// program's start-up time otherwise).
struct CurlLibrary {
  // decltype takes only the type from the curl header and never evaluates the name, so these
  // fields do not make the program link against libcurl.
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  // Set when the library or one of its calls could not be found.
  std::string error;
};

constexpr const char* kCurlLibraryName = "libcurl.so.4";

// Loads libcurl and sets it up, once per process (it is never unloaded); any thread may
// ask. When it cannot be loaded, every request fails with the returned error.
const CurlLibrary& Curl() {
  static CurlLibrary library;
  static std::once_flag once;
  // Threads that arrive during the first call wait here until the table is complete; after that it
  // is only read.
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's symbols at load, so an unresolved one shows up here and not
    // in the middle of a request. RTLD_LOCAL keeps them from satisfying other libraries' lookups.
    void* handle = ::dlopen(kCurlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* reason = ::dlerror();
      library.error = std::string("cannot load ") + kCurlLibraryName + ": " + (reason ? reason : "unknown reason");
      return;
    }
    auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
      // Only the first missing name is reported, though the remaining lookups still run.
      if (!function && library.error.empty()) library.error = std::string(kCurlLibraryName) + " has no " + name;
    };
    find(library.globalInit, "curl_global_init");
    find(library.easyInit, "curl_easy_init");
    find(library.easySetopt, "curl_easy_setopt");
    find(library.easyPerform, "curl_easy_perform");
    find(library.easyGetinfo, "curl_easy_getinfo");
    find(library.easyStrerror, "curl_easy_strerror");
    find(library.easyCleanup, "curl_easy_cleanup");
    find(library.slistAppend, "curl_slist_append");
    find(library.slistFreeAll, "curl_slist_free_all");
    // Global setup has to come before the first easy handle and runs only if the whole table was
    // found, since the pointer could otherwise be null.
    if (library.error.empty() && library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      library.error = std::string(kCurlLibraryName) + " could not be set up";
  });
  return library;
}

struct Transfer {
  WebResult result;
  WebProgress* progress;
};

// libcurl treats a returned count other than the one it passed as a write error and ends the
// transfer, so the full count goes back. The data is not null-terminated.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.result.body.append(data, size * count);
  return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& result = static_cast<Transfer*>(user)->result;
  // libcurl delivers one complete header line per call, with its line ending and without a
  // terminating null.
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new reply (after a redirect or an interim 100) starts its own header block.
    result.statusLine = line;
    // Without this, headers of a redirect would mix with those of the final reply.
    result.headers.clear();
    return size * count;
  }
  std::size_t colon = line.find(':');
  // The blank line that ends a header block has no colon and is skipped, but still reported as
  // consumed.
  if (colon == std::string::npos) return size * count;
  std::string name = line.substr(0, colon);
  std::size_t start = line.find_first_not_of(' ', colon + 1);
  // A name seen again replaces the earlier value; a header with nothing but spaces after the colon
  // is stored as empty.
  result.headers[name] = start == std::string::npos ? std::string() : line.substr(start);
  return size * count;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.progress->cancelled()) return 1;  // aborts the transfer
  // With a known total, 2 MB of 8 MB reports 0.25. A reply that does not announce its length has a
  // total of 0 and stays at 0.5 once data arrives.
  if (downloadTotal > 0)
    transfer.progress->Set(static_cast<float>(downloaded) / static_cast<float>(downloadTotal));
  else if (downloaded > 0)
    transfer.progress->Set(0.5f);
  return 0;
}

class CurlTransport final : public WebTransport {
 public:
  WebResult Perform(const WebRequestSpec& spec, WebProgress& progress) override {
    // The callbacks get a pointer to this local, which is valid because easyPerform returns only
    // when the transfer is over.
    Transfer transfer{{}, &progress};
    const CurlLibrary& lib = Curl();
    if (!lib.error.empty()) {
      transfer.result.transportError = lib.error;
      return std::move(transfer.result);
    }
    CURL* curl = lib.easyInit();
    // Thrown before the header list exists, so there is nothing to free.
    if (!curl) throw std::runtime_error("cannot start a web request");
    curl_slist* headers = nullptr;
    // curl_slist_append copies the string, so the temporary may go at once. It returns the list's
    // head, which has to be kept.
    for (const auto& [name, value] : spec.headers) headers = lib.slistAppend(headers, (name + ": " + value).c_str());
    // Zeroed so that an empty first character later means libcurl wrote no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    lib.easySetopt(curl, CURLOPT_URL, spec.url.c_str());
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads. The option call is variadic, so numbers must be passed as long, hence the
    // L.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses, also where a redirect leads.
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(spec.timeoutSeconds * 1000));
    // Connecting gets at most 15 seconds of the total: a timeout of 60 gives 15000 ms here, one of
    // 5 gives 5000.
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(spec.timeoutSeconds, 15.0) * 1000));
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib.easySetopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    lib.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is switched off, so cancelling depends on
    // it too.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headers) lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    if (spec.method == "POST") {
      lib.easySetopt(curl, CURLOPT_POST, 1L);
      // libcurl keeps this pointer without copying, so the body must stay unchanged until the
      // transfer ends. The explicit size below lets it contain null bytes.
      lib.easySetopt(curl, CURLOPT_POSTFIELDS, spec.body.data());
      lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    } else if (spec.method != "GET") {
      lib.easySetopt(curl, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
    }
    CURLcode code = lib.easyPerform(curl);
    long status = 0;
    // Stays 0 when no reply came, for example when the connection failed.
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.result.statusCode = status;
    if (code != CURLE_OK) {
      // Cancellation is checked first, because libcurl would otherwise describe it as an abort by
      // a callback. Its detailed message is preferred to the general text for the code.
      transfer.result.transportError =
          progress.cancelled() ? "the request was aborted" : (errorBuffer[0] ? errorBuffer : lib.easyStrerror(code));
    }
    // The handle refers to the list during the transfer, so it is freed only now; a null list is
    // accepted.
    lib.slistFreeAll(headers);
    lib.easyCleanup(curl);
    // A member of a local is not moved implicitly on return, so without std::move the whole body
    // would be copied.
    return std::move(transfer.result);
  }
};

}  // namespace

std::shared_ptr<WebTransport> MakeCurlTransport() { return std::make_shared<CurlTransport>(); }

}  // namespace engine
