#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class World;

/// Header names compare without regard to letter case ("Date" finds "date").
struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
using WebHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

/// What a transport produces for one request (filled off the main thread).
struct WebResult {
  long statusCode = 0;
  /// The HTTP status line as received ("HTTP/1.1 200 OK", "HTTP/2 200 ").
  std::string statusLine;
  WebHeaders headers;
  std::string body;
  /// Why the request failed; empty when a reply arrived.
  std::string transportError;
};

/// What to send.
struct WebRequestSpec {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 30;
};

/// The state a transport reports into while it works. Thread-safe.
class WebProgress {
 public:
  void Set(float fraction) { progress_.store(fraction, std::memory_order_relaxed); }
  float Get() const { return progress_.load(std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<float> progress_{0};
  std::atomic<bool> cancelled_{false};
};

/// Carries requests out; called on a worker thread, one request per call.
class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual WebResult Perform(const WebRequestSpec& spec, WebProgress& progress) = 0;
};

/// The HTTP(S) transport over libcurl, which it loads at its first request (a request then
/// fails with the reason when it cannot). TLS certificates and host names are verified;
/// redirects are followed (up to 5).
std::shared_ptr<WebTransport> MakeCurlTransport();

/// A web request in flight. Done, error, headers and text change only at the start of a
/// frame on the main thread; progress moves at any time.
class WebRequest {
 public:
  const std::string& url() const { return spec_.url; }
  bool isDone() const { return done_; }
  /// Fraction of the reply received so far, 0 to 1 (0 while nothing has arrived).
  float progress() const { return done_ ? 1.0f : progress_.Get(); }
  /// Empty on success; the transport's failure, or the status ("404 Not Found") for an
  /// HTTP error status.
  const std::string& error() const { return error_; }
  long responseCode() const { return result_.statusCode; }
  /// The reply headers, with the status line under "STATUS".
  const WebHeaders& responseHeaders() const { return result_.headers; }
  const std::string& text() const { return result_.body; }
  /// Stops waiting for the reply; the request completes with an error.
  void Abort() { progress_.Cancel(); }

 private:
  friend class Web;
  WebRequestSpec spec_;
  WebProgress progress_;
  WebResult result_;
  std::string error_;
  bool done_ = false;
  std::function<void(WebRequest&)> onDone_;
};

/// Whether the device can reach a network at all.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The world's web client: requests run on worker threads and complete on the main
/// thread at the start of a frame, where their callbacks run. Dies with its world,
/// cancelling what is still in flight.
class Web {
 public:
  explicit Web(World& world);
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  /// The running world's web client.
  static Web& Current();

  /// Sends the request; an address that is not http or https is refused: the request
  /// fails with an error naming it, and no transport sees it.
  std::shared_ptr<WebRequest> Send(WebRequestSpec spec, std::function<void(WebRequest&)> onDone = {});
  /// Whether the address names the http or https protocol (in any letter case).
  static bool IsWebAddress(std::string_view url);
  std::shared_ptr<WebRequest> Get(std::string url, std::function<void(WebRequest&)> onDone = {});
  std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                   std::function<void(WebRequest&)> onDone = {});

  /// Replaces the transport (tests); requests already sent keep theirs.
  void SetTransport(std::shared_ptr<WebTransport> transport);
  /// Requests sent and not yet completed on the main thread.
  std::size_t InFlight() const;
  /// Completes the requests whose replies arrived (the world, at the start of a frame).
  void CompleteFinished();
  /// Waits (real time, at most `seconds`) until every request in flight has a reply,
  /// then completes them. For tests and shutdown.
  bool WaitForAll(double seconds);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

 private:
  struct Job {
    std::shared_ptr<WebRequest> request;
    std::shared_ptr<WebTransport> transport;
    WebResult result;
  };
  void WorkerLoop();

  std::shared_ptr<WebTransport> transport_;
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> completed_;
  std::vector<std::shared_ptr<WebRequest>> inFlight_;  // main thread only
  bool stopping_ = false;
  std::size_t working_ = 0;
};

}  // namespace engine
