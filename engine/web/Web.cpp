/*
 * Runs web requests off the main thread and hands their results back on it. Send wraps a request
 * in a Job and queues it; a worker takes the job, has its transport perform it and puts it on
 * completed_. CompleteFinished then moves the result into the request, marks it done and runs its
 * callback. The mutex guards the queue, the completed list and the counters shared with the
 * workers, while inFlight_ belongs to the main thread. A request stays in inFlight_ from Send
 * until CompleteFinished takes it out.
 */
#include "engine/web/Web.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::size_t kWorkers = 4;
// The simulated reachability, read from any thread; each world starts on a reachable network.
PerWorld<std::atomic<NetworkReachability>> g_reachability([] {
  return std::atomic<NetworkReachability>(NetworkReachability::ReachableViaLocalAreaNetwork);
});

/// "404 Not Found" out of "HTTP/1.1 404 Not Found"; the code alone when there is no line.
std::string StatusError(const WebResult& result) {
  // The reason after the code may be missing: "HTTP/2 404 " gives "404 ", and the trimming leaves
  // "404".
  const std::string& line = result.statusLine;
  std::size_t space = line.find(' ');
  std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
  return rest.empty() ? std::to_string(result.statusCode) : rest;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

Web::Web(World&) : transport_(MakeCurlTransport()) {}

Web::~Web() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that a worker cannot test the flag, miss the change and then sleep
    // through the notify below.
    stopping_ = true;
    for (auto& job : queue_) job->request->progress_.Cancel();
  }
  for (auto& request : inFlight_) request->progress_.Cancel();
  wake_.notify_all();
  // Joining waits for transport calls under way to return. The mutex must be free by now, because
  // workers lock it to store their results.
  for (auto& worker : workers_) worker.join();
}

Web& Web::Current() { return World::Current().web(); }

NetworkReachability Web::internetReachability() { return g_reachability->load(); }

void Web::SetInternetReachability(NetworkReachability reachability) { g_reachability->store(reachability); }

void Web::SetTransport(std::shared_ptr<WebTransport> transport) {
  std::lock_guard lock(mutex_);
  transport_ = std::move(transport);
}

std::shared_ptr<WebRequest> Web::Send(WebRequestSpec spec, std::function<void(WebRequest&)> onDone) {
  auto request = std::make_shared<WebRequest>();
  request->spec_ = std::move(spec);
  request->onDone_ = std::move(onDone);
  inFlight_.push_back(request);
  if (!IsWebAddress(request->spec_.url)) {
    // Refused before any transport sees it: it completes with its error at the next frame.
    auto job = std::make_shared<Job>();
    job->request = request;
    job->result.transportError = "refused address \"" + request->spec_.url + "\": only http and https are allowed";
    std::lock_guard lock(mutex_);
    completed_.push_back(std::move(job));
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    auto job = std::make_shared<Job>();
    job->request = request;
    job->transport = transport_;
    queue_.push_back(std::move(job));
    // A thread is added only when open jobs outnumber the threads, up to kWorkers. With one worker
    // busy and this job queued, 1 < 1 + 1 starts a second; with that worker idle, 1 < 1 + 0 is
    // false and it is reused.
    if (workers_.size() < kWorkers && workers_.size() < queue_.size() + working_)
      workers_.emplace_back([this] { WorkerLoop(); });
  }
  wake_.notify_one();
  return request;
}

bool Web::IsWebAddress(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

std::shared_ptr<WebRequest> Web::Get(std::string url, std::function<void(WebRequest&)> onDone) {
  WebRequestSpec spec;
  spec.url = std::move(url);
  return Send(std::move(spec), std::move(onDone));
}

std::shared_ptr<WebRequest> Web::Post(std::string url, std::string body, std::string contentType,
                                      std::function<void(WebRequest&)> onDone) {
  WebRequestSpec spec;
  spec.method = "POST";
  spec.url = std::move(url);
  spec.body = std::move(body);
  if (!contentType.empty()) spec.headers.emplace_back("Content-Type", std::move(contentType));
  return Send(std::move(spec), std::move(onDone));
}

void Web::WorkerLoop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
      // Counted in the same locked step as the pop, so WaitForAll cannot find the queue empty
      // while this job is unaccounted for.
      ++working_;
    }
    WebRequest& request = *job->request;
    if (request.progress_.cancelled()) {
      job->result.transportError = "the request was aborted";
    } else {
      try {
        job->result = job->transport->Perform(request.spec_, request.progress_);
      } catch (const std::exception& e) {
        job->result = WebResult{};
        job->result.transportError = e.what();
      }
    }
    {
      std::lock_guard lock(mutex_);
      --working_;
      completed_.push_back(std::move(job));
    }
    finished_.notify_all();
  }
}

std::size_t Web::InFlight() const { return inFlight_.size(); }

void Web::CompleteFinished() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and lets callbacks call Send, which locks the same mutex; a
    // job completed meanwhile waits for the next call.
    done.swap(completed_);
  }
  for (auto& job : done) {
    WebRequest& request = *job->request;
    request.result_ = std::move(job->result);
    if (!request.result_.statusLine.empty()) request.result_.headers["STATUS"] = request.result_.statusLine;
    if (!request.result_.transportError.empty())
      request.error_ = request.result_.transportError;
    else if (request.result_.statusCode >= 400)
      request.error_ = StatusError(request.result_);
    request.done_ = true;
    // Removed before the callback, which then sees InFlight() without this request; the job still
    // keeps the request alive.
    std::erase(inFlight_, job->request);
    if (request.onDone_) {
      // Moving the callback out releases its captures once it has run, so one that holds its own
      // request does not keep it alive in a cycle.
      auto onDone = std::move(request.onDone_);
      Guarded("web request callback for " + request.url(), [&] { onDone(request); });
    }
  }
}

// Returns false on timeout, with nothing completed. True covers the requests open at the call; one
// sent by a callback during completion may still be in flight.
bool Web::WaitForAll(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  {
    std::unique_lock lock(mutex_);
    bool all = finished_.wait_until(
        lock, deadline, [this] { return queue_.empty() && working_ == 0 && completed_.size() >= inFlight_.size(); });
    if (!all) return false;
  }
  CompleteFinished();
  return true;
}

}  // namespace engine
