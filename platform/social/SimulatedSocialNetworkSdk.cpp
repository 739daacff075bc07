/*
 * Plays a social network in memory: calls are recorded, outcomes come from scripted fields and the
 * user table, and completions are handed to the scheduler to run answerSeconds later. Log-ins and
 * dialogs draw an outcome from a queue first and from a default otherwise, and can tell the game
 * it is covered until the answer arrives. Graph requests are worked out at once against the users,
 * token and incoming requests, so changes they make are visible before their completion runs. The
 * first entry of users plays the logged-in player: posted scores are written to it, and the friend
 * and recipient loops start after it.
 */
#include "platform/social/SimulatedSocialNetworkSdk.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/social/SocialNetworkSdk.h"

namespace platform {
namespace {

std::string Join(const std::vector<std::string>& items, const char* separator = ",") {
  std::string out;
  // The separator goes before an item once there is text, so "a" and "b" give "a,b" with none at
  // the end.
  for (const auto& item : items) out += (out.empty() ? "" : separator) + item;
  return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  // Empty parts are dropped, so "/me/picture" and "me/picture" both give two segments, and an
  // empty query gives no pairs.
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

/// The query's "key=value" pairs; a key without "=" has an empty value.
std::map<std::string, std::string> Query(const std::string& query) {
  std::map<std::string, std::string> values;
  for (const auto& pair : Split(query, '&')) {
    // The pair is cut at its first "=", so "a=b=c" maps "a" to "b=c". Without one, equals is npos
    // and the whole pair becomes the key. A repeated key keeps its last value, and nothing is
    // percent-decoded.
    const auto equals = pair.find('=');
    values[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
  }
  return values;
}

const char* MethodName(GraphMethod method) {
  switch (method) {
    case GraphMethod::Get: return "GET";
    case GraphMethod::Post: return "POST";
    case GraphMethod::Delete: return "DELETE";
  }
  return "?";
}

engine::Json Success() {
  engine::JsonObject reply;
  reply.Set("success", true);
  return reply;
}

}  // namespace

SimulatedSocialNetworkSdk::SimulatedSocialNetworkSdk() {
  // Order matters, as the player must come first. With these defaults the score board lists Ana
  // with 12 before Ben with 4, Sam joins it once a score is posted, and Cleo is the one friend
  // left to invite.
  users = {{"100001", "Sam", "Player", "female", "en_GB", 21, 0, true, std::nullopt},
           {"100002", "Ana", "Costa", "female", "pt_PT", 18, 20, true, 12u},
           {"100003", "Ben", "Ode", "male", "en_US", 21, 0, true, 4u},
           {"100004", "Cleo", "Marsh", "female", "fr_FR", 18, 20, false, std::nullopt}};
}

void SimulatedSocialNetworkSdk::Init(InitCompletion completion, HideGameHandler onHideGame) {
  Record("Init()");
  // Thrown before the handler is stored or an answer is scheduled, so the call is on record but
  // its completion never runs.
  if (initThrows) throw std::runtime_error("the social-network SDK failed to start");
  onHideGame_ = std::move(onHideGame);
  // Read at the call, so changing initFails while the answer is pending has no effect on it. A
  // failed start still runs the completion, with initialized_ set to false beforehand.
  const bool starts = !initFails;
  scheduler_.After(answerSeconds, [this, starts, completion = std::move(completion)] {
    initialized_ = starts;
    if (completion) completion();
  });
}

void SimulatedSocialNetworkSdk::ActivateApp() { Record("ActivateApp()"); }

void SimulatedSocialNetworkSdk::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                            const Parameters& parameters) {
  Record("LogAppEvent(" + eventName + ")");
  appEvents_.push_back({eventName, valueToSum, parameters});
}

void SimulatedSocialNetworkSdk::LogPurchase(float priceAmount, const std::string& currency,
                                            const Parameters& parameters) {
  std::ostringstream price;
  // Default stream formatting keeps six significant digits and drops trailing zeros: 4.99 is
  // recorded as "4.99" and 5.0 as "5".
  price << priceAmount;
  Record("LogPurchase(" + price.str() + "," + currency + ")");
  // A purchase joins the ordinary events under the name "purchase" with its price as the value;
  // the currency is kept in the call record alone.
  appEvents_.push_back({"purchase", priceAmount, parameters});
}

// Puts a token in place at once, without a recorded call or a scheduled answer. It holds exactly
// the given permissions; basePermissions are not added.
void SimulatedSocialNetworkSdk::SetLoggedIn(std::vector<std::string> permissions) {
  token_ = SocialAccessToken{playerId(), std::move(permissions)};
}

void SimulatedSocialNetworkSdk::ShowGame(bool isGameShown) {
  // The handler arrives with Init, so before that, or when Init was given an empty one, this does
  // nothing.
  if (onHideGame_) onHideGame_(isGameShown);
}

void SimulatedSocialNetworkSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                         LoginCompletion completion) {
  Record("LogInWithReadPermissions(" + Join(permissions) + ")");
  LogIn(permissions, std::move(completion), false);
}

void SimulatedSocialNetworkSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                            LoginCompletion completion) {
  Record("LogInWithPublishPermissions(" + Join(permissions) + ")");
  LogIn(permissions, std::move(completion), true);
}

void SimulatedSocialNetworkSdk::LogIn(const std::vector<std::string>& permissions, LoginCompletion completion,
                                      bool publish) {
  SocialLoginOutcome outcome = loginOutcome;
  // Each log-in uses up one queued outcome, NeverAnswer included; loginOutcome applies once the
  // queue is empty.
  if (!nextLogins.empty()) {
    outcome = nextLogins.front();
    nextLogins.pop_front();
  }
  // Leaves before the game is told it is covered, because no answer would follow to uncover it.
  // The completion is dropped.
  if (outcome == SocialLoginOutcome::NeverAnswer) return;
  if (coversGameWithDialogs) ShowGame(false);
  scheduler_.After(answerSeconds, [this, outcome, permissions, publish, completion = std::move(completion)] {
    SocialLoginResult result;
    switch (outcome) {
      // The current grant is read when the answer is delivered, so a log-out in the meantime makes
      // a publish log-in start from an empty permission list. It does not fall back to
      // basePermissions, which belong to read log-ins.
      case SocialLoginOutcome::Grant:
      case SocialLoginOutcome::Decline: {
        // A publish log-in adds to the current grant; a read log-in starts a new one.
        SocialAccessToken token =
            publish && token_ ? *token_
                              : SocialAccessToken{playerId(), publish ? std::vector<std::string>{} : basePermissions};
        // Granting "publish_actions" on top of a token with "email" gives both, and a permission
        // already held is not repeated. Decline skips this step yet still answers with a token and
        // no error, so a caller learns of the refusal by checking the permissions.
        if (outcome == SocialLoginOutcome::Grant)
          for (const auto& permission : permissions)
            if (!token.Has(permission)) token.permissions.push_back(permission);
        // Stored before the completion runs, so a graph request made from inside it already counts
        // as logged in.
        token_ = token;
        result.accessToken = token;
        break;
      }
      case SocialLoginOutcome::Cancel: result.cancelled = true; break;
      case SocialLoginOutcome::Error:
      // NeverAnswer cannot arrive here, since it returned before anything was scheduled.
      case SocialLoginOutcome::NeverAnswer: result.error = loginError; break;
    }
    // The game is uncovered first, so the completion runs with the game already told that it is
    // shown again.
    FinishDialog();
    if (completion) completion(result);
  });
}

void SimulatedSocialNetworkSdk::LogOut() {
  Record("LogOut()");
  // Takes effect immediately: later graph requests fail for want of a token. A log-in still
  // pending is not withdrawn and can set a new token when it is granted or declined.
  token_.reset();
}

void SimulatedSocialNetworkSdk::FinishDialog() {
  // The flag is read again here, not carried over from the opening, so it must stay unchanged
  // while a dialog is pending for the hide and show calls to pair up.
  if (coversGameWithDialogs) ShowGame(true);
}

const SocialUser* SimulatedSocialNetworkSdk::FindUser(const std::string& id) const {
  // "me" is an alias for the player's id. The returned pointer leads into users and holds only
  // until that vector is changed; null means no such user.
  const std::string wanted = id == "me" ? playerId() : id;
  auto it = std::find_if(users.begin(), users.end(), [&](const SocialUser& u) { return u.id == wanted; });
  return it == users.end() ? nullptr : &*it;
}

engine::Json SimulatedSocialNetworkSdk::UserReply(const SocialUser& user, const std::string& fields) const {
  engine::JsonObject reply;
  // No field list means id and name. Unknown fields are skipped without an error, and an empty
  // gender is left out of the reply.
  for (const auto& field : Split(fields.empty() ? "id,name" : fields, ',')) {
    if (field == "id") reply.Set("id", user.id);
    if (field == "name") reply.Set("name", user.Name());
    if (field == "first_name") reply.Set("first_name", user.firstName);
    if (field == "last_name") reply.Set("last_name", user.lastName);
    if (field == "gender" && !user.gender.empty()) reply.Set("gender", user.gender);
    if (field == "locale") reply.Set("locale", user.locale);
    if (field == "age_range") {
      // A bound of 0 means there is none: 21 and 0 give a range with just "min" 21, while 18 and
      // 20 give both ends.
      engine::JsonObject range;
      if (user.minAge > 0) range.Set("min", user.minAge);
      if (user.maxAge > 0) range.Set("max", user.maxAge);
      reply.Set("age_range", std::move(range));
    }
  }
  return reply;
}

// Failure is signalled by filling error, which is untouched on success, so the caller must pass it
// in empty. The routes are told apart by segment count, names and method, and the first match
// answers.
engine::Json SimulatedSocialNetworkSdk::Answer(const std::string& fullPath, GraphMethod method,
                                               const std::map<std::string, std::string>& form, std::string& error) {
  const auto question = fullPath.find('?');
  // For "/me/picture?width=64" the segments are "me" and "picture" and the query holds width 64.
  // Without a "?", substr takes the whole path.
  const std::vector<std::string> segments = Split(fullPath.substr(0, question), '/');
  auto query = Query(question == std::string::npos ? "" : fullPath.substr(question + 1));
  // Checked ahead of the routes, so without a token even an unknown path gets this error.
  if (!token_) {
    error = "An active access token must be used to query information about the current user.";
    return nullptr;
  }
  if (segments.size() == 1 && method == GraphMethod::Delete) {
    auto it = std::find_if(incomingRequests.begin(), incomingRequests.end(),
                           [&](const SocialAppRequest& r) { return r.id == segments[0]; });
    if (it == incomingRequests.end()) {
      error = "(#100) Unknown request id: " + segments[0];
      return nullptr;
    }
    // Removed while the request is being made, so a second delete of the same id fails even before
    // the first answer is delivered.
    incomingRequests.erase(it);
    return Success();
  }
  if (segments.size() == 1 && method == GraphMethod::Get) {
    const SocialUser* user = FindUser(segments[0]);
    if (!user) {
      error = "(#803) Some of the aliases you requested do not exist: " + segments[0];
      return nullptr;
    }
    // A missing "fields" key yields an empty string here, which UserReply turns into its default
    // pair.
    return UserReply(*user, query["fields"]);
  }
  if (segments.size() == 2 && segments[1] == "picture" && method == GraphMethod::Get) {
    const SocialUser* user = FindUser(segments[0]);
    if (!user) {
      error = "(#803) Some of the aliases you requested do not exist: " + segments[0];
      return nullptr;
    }
    engine::JsonObject data;
    data.Set("url", pictureBaseUrl + user->id + ".png");
    // A size that is missing or not a number becomes 0 through atoi.
    data.Set("width", static_cast<int64_t>(std::atoi(query["width"].c_str())));
    data.Set("height", static_cast<int64_t>(std::atoi(query["height"].c_str())));
    data.Set("is_silhouette", false);
    engine::JsonObject reply;
    reply.Set("data", std::move(data));
    return reply;
  }
  if (segments.size() == 2 && segments[1] == "scores" && method == GraphMethod::Post) {
    // The id must be spelled out; "me" is not resolved on this route and is refused.
    if (segments[0] != playerId()) {
      error = "(#100) Scores can only be posted for the logged-in user";
      return nullptr;
    }
    if (!token_->Has("publish_actions")) {
      error = "(#200) Requires extended permission: publish_actions";
      return nullptr;
    }
    auto score = form.find("score");
    // The empty test is needed because all_of accepts an empty range and stoul would throw on it.
    // The digit test turns away signs and fractions such as "-5" or "1.5".
    if (score == form.end() || score->second.empty() ||
        !std::all_of(score->second.begin(), score->second.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      error = "(#100) The parameter score is required and must be a whole number";
      return nullptr;
    }
    // The posted value replaces the old one even when it is lower.
    users.front().score = static_cast<uint32_t>(std::stoul(score->second));
    return Success();
  }
  if (segments.size() == 2 && segments[0] == appId && segments[1] == "scores" && method == GraphMethod::Get) {
    std::vector<const SocialUser*> board;
    for (const auto& user : users)
      if (user.playing && user.score) board.push_back(&user);
    // The loop above admitted only users with a score, so both can be dereferenced. Highest comes
    // first, and equal scores keep their order in users.
    std::stable_sort(board.begin(), board.end(),
                     [](const SocialUser* a, const SocialUser* b) { return *a->score > *b->score; });
    const bool withScore = query["fields"].find("score") != std::string::npos;
    engine::JsonArray data;
    for (const SocialUser* user : board) {
      engine::JsonObject entry;
      engine::JsonObject who;
      who.Set("id", user->id);
      who.Set("name", user->Name());
      entry.Set("user", std::move(who));
      if (withScore) entry.Set("score", *user->score);
      data.push_back(std::move(entry));
    }
    engine::JsonObject reply;
    reply.Set("data", std::move(data));
    return reply;
  }
  if (segments.size() == 2 && segments[0] == "me" && segments[1] == "invitable_friends" && method == GraphMethod::Get) {
    engine::JsonArray data;
    // Starts at 1 to leave out the player, then passes over those who already play.
    for (std::size_t i = 1; i < users.size(); ++i) {
      if (users[i].playing) continue;
      engine::JsonObject entry;
      entry.Set("id", users[i].id);
      entry.Set("name", users[i].Name());
      entry.Set("first_name", users[i].firstName);
      entry.Set("last_name", users[i].lastName);
      engine::JsonObject picture;
      engine::JsonObject pictureData;
      pictureData.Set("url", pictureBaseUrl + users[i].id + ".png");
      picture.Set("data", std::move(pictureData));
      entry.Set("picture", std::move(picture));
      data.push_back(std::move(entry));
    }
    engine::JsonObject reply;
    reply.Set("data", std::move(data));
    return reply;
  }
  if (segments.size() == 2 && segments[0] == "me" && segments[1] == "apprequests" && method == GraphMethod::Get) {
    engine::JsonArray data;
    // Listing does not use requests up; each stays until it is deleted by its id.
    for (const auto& request : incomingRequests) {
      engine::JsonObject entry;
      entry.Set("id", request.id);
      entry.Set("message", request.message);
      if (!request.actionType.empty()) entry.Set("action_type", request.actionType);
      // A sender who is not in users is left out of the entry, and the request is still listed.
      if (const SocialUser* from = FindUser(request.fromId)) {
        engine::JsonObject who;
        who.Set("name", from->Name());
        who.Set("id", from->id);
        entry.Set("from", std::move(who));
      }
      if (!request.objectId.empty()) {
        engine::JsonObject object;
        object.Set("created_time", "2026-12-01T10:00:00+0000");
        object.Set("title", request.objectTitle);
        object.Set("type", "game:item");
        object.Set("id", request.objectId);
        entry.Set("object", std::move(object));
      }
      data.push_back(std::move(entry));
    }
    engine::JsonObject cursors;
    // The cursors are built from the first and last request ids, so a single request gives two
    // equal cursors and an empty list gives two empty strings.
    cursors.Set("before", incomingRequests.empty() ? "" : "QVFIUmJ" + incomingRequests.front().id);
    cursors.Set("after", incomingRequests.empty() ? "" : "QVFIUmJ" + incomingRequests.back().id);
    engine::JsonObject paging;
    paging.Set("cursors", std::move(cursors));
    engine::JsonObject reply;
    reply.Set("data", std::move(data));
    reply.Set("paging", std::move(paging));
    return reply;
  }
  // Also reached when a known path comes with the wrong method, such as a POST to "me".
  error = std::string("(#2500) Unknown path components: ") + MethodName(method) + " " + fullPath;
  return nullptr;
}

void SimulatedSocialNetworkSdk::GraphRequest(const std::string& path, GraphMethod method, GraphCompletion completion,
                                             const std::map<std::string, std::string>& formData) {
  std::string call = std::string("GraphRequest(") + MethodName(method) + " " + path;
  for (const auto& [name, value] : formData) call += " " + name + "=" + value;
  Record(call + ")");
  // The answer is decided when the request is made, as a server would.
  GraphResult result;
  // Scripted errors win over scripted replies, and both match the exact path including its query.
  // Either one bypasses Answer, so it needs no log-in and changes no state.
  if (auto error = graphErrors.find(path); error != graphErrors.end()) {
    result.error = error->second;
  } else if (auto raw = replyOverrides.find(path); raw != replyOverrides.end()) {
    result.rawText = raw->second;
  } else {
    std::string error;
    engine::Json reply = Answer(path, method, formData, error);
    if (!error.empty()) {
      result.error = error;
      engine::JsonObject body;
      engine::JsonObject detail;
      detail.Set("message", error);
      body.Set("error", std::move(detail));
      // An error from Answer also gets a JSON body as raw text, whereas a scripted error leaves
      // the raw text empty.
      result.rawText = engine::Json(std::move(body)).Dump();
    } else {
      result.rawText = reply.Dump();
    }
  }
  // Built and scripted replies alike are parsed back from their text, so both reach the caller in
  // the same form. Valid JSON that is not an object, such as an array, leaves the result null
  // without setting an error.
  if (!result.error) {
    try {
      engine::Json parsed = engine::Json::Parse(result.rawText);
      if (parsed.is_object()) result.result = parsed.SharedObject();
    } catch (const engine::JsonError&) {
      // Not JSON: the answer has no dictionary, as the real SDK gives.
    }
  }
  scheduler_.After(answerSeconds, [result = std::move(result), completion = std::move(completion)] {
    if (completion) completion(result);
  });
}

SocialDialogOutcome SimulatedSocialNetworkSdk::NextDialog() {
  // The share dialog and both kinds of app request draw from this one queue, so outcomes must be
  // queued in the order the dialogs will open.
  SocialDialogOutcome outcome = dialogOutcome;
  if (!nextDialogs.empty()) {
    outcome = nextDialogs.front();
    nextDialogs.pop_front();
  }
  return outcome;
}

void SimulatedSocialNetworkSdk::ShareLink(const std::string& contentUri, const std::string& contentTitle,
                                          const std::string& contentDescription, const std::string& pictureUri,
                                          ShareCompletion completion) {
  Record("ShareLink(" + contentUri + "," + contentTitle + "," + contentDescription + "," + pictureUri + ")");
  const SocialDialogOutcome outcome = NextDialog();
  if (outcome == SocialDialogOutcome::NeverAnswer) return;
  if (coversGameWithDialogs) ShowGame(false);
  // The number is used up even if the dialog is then cancelled. With nextId_ at 7 and player
  // "100001" the post id is "100001_7"; app requests take their numbers from the same counter.
  const std::string postId = playerId() + "_" + std::to_string(nextId_++);
  scheduler_.After(answerSeconds, [this, outcome, postId, completion = std::move(completion)] {
    std::optional<ShareResult> result;
    // NoResult leaves the optional unset, which differs from a cancelled answer, where a result
    // exists with its flag set.
    if (outcome != SocialDialogOutcome::NoResult) {
      result.emplace();
      result->cancelled = outcome == SocialDialogOutcome::Cancel;
      if (outcome == SocialDialogOutcome::Error) result->error = dialogError;
      if (outcome == SocialDialogOutcome::Complete) result->postId = postId;
    }
    FinishDialog();
    if (completion) completion(result);
  });
}

void SimulatedSocialNetworkSdk::AppRequest(const std::string& message, const std::vector<std::string>& to,
                                           const std::vector<std::string>& filters, const std::string& data,
                                           const std::string& title, AppRequestCompletion completion) {
  Record("AppRequest(" + title + "," + Join(filters) + "," + data + ")");
  std::vector<std::string> recipients = to;
  // Given recipients override the filters. Otherwise "app_users" picks friends who play, by
  // default 100002 and 100003; other filters, or none, pick those who do not, by default 100004.
  if (recipients.empty()) {
    const bool appUsers = std::find(filters.begin(), filters.end(), "app_users") != filters.end();
    for (std::size_t i = 1; i < users.size(); ++i)
      if (users[i].playing == appUsers) recipients.push_back(users[i].id);
  }
  SendRequest(message, title, data, recipients, std::move(completion));
}

void SimulatedSocialNetworkSdk::AppRequestWithAction(const std::string& message, AppRequestAction action,
                                                     const std::string& objectId, const std::vector<std::string>& to,
                                                     const std::string& data, const std::string& title,
                                                     AppRequestCompletion completion) {
  Record(std::string("AppRequestWithAction(") + (action == AppRequestAction::Send ? "send" : "askfor") + "," +
         objectId + "," + title + ")");
  // The action and object id live on in the call record alone. Unlike AppRequest, an empty
  // recipient list stays empty.
  SendRequest(message, title, data, to, std::move(completion));
}

void SimulatedSocialNetworkSdk::SendRequest(const std::string& message, const std::string& title,
                                            const std::string& data, const std::vector<std::string>& recipients,
                                            AppRequestCompletion completion) {
  const SocialDialogOutcome outcome = NextDialog();
  if (outcome == SocialDialogOutcome::NeverAnswer) return;
  if (coversGameWithDialogs) ShowGame(false);
  // Without an id the counter does not advance, so the numbers of later posts and requests depend
  // on requestsWithoutId.
  const std::string requestId = requestsWithoutId ? "" : "req" + std::to_string(nextId_++);
  SentRequest sent{requestId, message, title, data, recipients};
  scheduler_.After(answerSeconds, [this, outcome, sent = std::move(sent), completion = std::move(completion)] {
    std::optional<AppRequestResult> result;
    if (outcome != SocialDialogOutcome::NoResult) {
      result.emplace();
      result->cancelled = outcome == SocialDialogOutcome::Cancel;
      if (outcome == SocialDialogOutcome::Error) result->error = dialogError;
      if (outcome == SocialDialogOutcome::Complete) {
        result->requestId = sent.requestId;
        result->to = sent.to;
        // Kept on completion only, at delivery time, so a test sees the request after
        // answerSeconds and not right after the call. It is stored before the completion runs,
        // which can therefore already find it.
        sentRequests_.push_back(sent);
      }
    }
    FinishDialog();
    if (completion) completion(result);
  });
}

}  // namespace platform
