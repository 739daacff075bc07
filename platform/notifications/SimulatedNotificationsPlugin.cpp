/*
 * Keeps local notifications in a queue with at most one entry per id. Schedule adds an entry and
 * starts a timer that logs and removes it when due. Cancelling, replacing or opening removes the
 * entry but leaves its timer running, so the timer must look the entry up again. Permission
 * answers go through the same scheduler, while links are raised directly.
 */
#include "platform/notifications/SimulatedNotificationsPlugin.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace platform {

void SimulatedNotificationsPlugin::Schedule(const LocalNotificationRequest& request) {
  Record("Schedule(" + std::to_string(request.id) + "," + std::to_string(request.delayMilliseconds) + ")");
  // Removing the old entry first keeps ids unique and moves a rescheduled notification to the end
  // of the queue.
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.request.id == request.id; });
  // The due time is in seconds: 5000 ms scheduled at 10 s gives 15.
  Scheduled entry{request,
                  engine::Time::realtimeSinceStartup() + static_cast<double>(request.delayMilliseconds) / 1000};
  if (entry.request.expiryMilliseconds == -1) entry.request.expiryMilliseconds = DEFAULT_EXPIRY_MILLISECONDS;
  scheduled_.push_back(entry);
  const double due = entry.dueRealTime;
  // Shown by the running game once due; the check finds it gone when it was cancelled,
  // replaced or opened meanwhile.
  scheduler_.After(std::max(0.0, due - engine::Time::realtimeSinceStartup()), [this, id = request.id, due] {
    // The id alone would let the timer of a replaced notification show its successor too early, so
    // the due time must match too. Exact comparison works because both values are copies of one
    // double.
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const Scheduled& s) { return s.request.id == id && s.dueRealTime == due; });
    if (it == scheduled_.end()) return;
    engine::Log::Info("local notification " + std::to_string(id) + " shows: " + it->request.title + ": " +
                      it->request.text);
    scheduled_.erase(it);
  });
}

void SimulatedNotificationsPlugin::Cancel(int32_t id) {
  Record("Cancel(" + std::to_string(id) + ")");
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.request.id == id; });
}

std::string SimulatedNotificationsPlugin::GetExtras() {
  Record("GetExtras()");
  return extras;
}

void SimulatedNotificationsPlugin::RequestPermission() {
  Record("RequestPermission()");
  // The answer is read when the event is raised, so a test can still change it after the request.
  scheduler_.After(0, [this] { permissionAnswered_.Invoke(permissionAnswer); });
}

const SimulatedNotificationsPlugin::Scheduled* SimulatedNotificationsPlugin::Find(int32_t id) const {
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.request.id == id; });
  // Points into the vector, so adding or removing entries can invalidate it.
  return it == scheduled_.end() ? nullptr : &*it;
}

void SimulatedNotificationsPlugin::ClearScheduled() { scheduled_.clear(); }

void SimulatedNotificationsPlugin::OpenWithLink(const std::string& link) { openedWithLink_.Invoke(link); }

void SimulatedNotificationsPlugin::OpenNotification(int32_t id) {
  const Scheduled* found = Find(id);
  if (!found) throw std::invalid_argument("no local notification " + std::to_string(id) + " is scheduled");
  // Copied because the erase below destroys the entry that found points to. Handlers of the link
  // then see a queue without the opened notification.
  const std::string link = found->request.link;
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.request.id == id; });
  OpenWithLink(link);
}

}  // namespace platform
