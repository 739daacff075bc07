#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

#include "engine/web/Web.h"

namespace engine {
namespace {

struct Transfer {
  WebResult result;
  WebProgress* progress;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.result.body.append(data, size * count);
  return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& result = static_cast<Transfer*>(user)->result;
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new reply (after a redirect or an interim 100) starts its own header block.
    result.statusLine = line;
    result.headers.clear();
    return size * count;
  }
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return size * count;
  std::string name = line.substr(0, colon);
  std::size_t start = line.find_first_not_of(' ', colon + 1);
  result.headers[name] = start == std::string::npos ? std::string() : line.substr(start);
  return size * count;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.progress->cancelled()) return 1;  // aborts the transfer
  if (downloadTotal > 0)
    transfer.progress->Set(static_cast<float>(downloaded) / static_cast<float>(downloadTotal));
  else if (downloaded > 0)
    transfer.progress->Set(0.5f);
  return 0;
}

class CurlTransport final : public WebTransport {
 public:
  CurlTransport() {
    // Not reset per world: the transfer library is set up once per process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  WebResult Perform(const WebRequestSpec& spec, WebProgress& progress) override {
    Transfer transfer{{}, &progress};
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("cannot start a web request");
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : spec.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, spec.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses, also where a redirect leads.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(spec.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(spec.timeoutSeconds, 15.0) * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (spec.method == "POST") {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, spec.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    } else if (spec.method != "GET") {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
    }
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.result.statusCode = status;
    if (code != CURLE_OK) {
      transfer.result.transportError =
          progress.cancelled() ? "the request was aborted" : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return std::move(transfer.result);
  }
};

}  // namespace

std::shared_ptr<WebTransport> MakeCurlTransport() { return std::make_shared<CurlTransport>(); }

}  // namespace engine
