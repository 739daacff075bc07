/*
 * Takes a snapshot of messages from a list of generators, so that New() only wraps the last
 * snapshot and calls no generator itself.
 */
#include "ui/mvc/MessagesCacher.h"

#include "core/messages/MessagesHub.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void MessagesCacher::Cache() {
  auto cache = std::make_shared<std::vector<MessagePtr>>();
  cache->reserve(messages.size());
  for (auto& generator : messages) cache->push_back(generator->New());
  // A fresh vector replaces the old one rather than refilling it, so a compound message built over
  // the earlier vector keeps its contents.
  cachedMessages = std::move(cache);
}

void MessagesCacher::OneTimeInitialization() { Cache(); }

void MessagesCacher::Draw(const Message*) {
  if (cacheOnDraw) Cache();
}

MessagePtr MessagesCacher::New() { return std::make_shared<CompoundMessage>(cachedMessages); }

void MessagesCacher::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("cacheOnDraw", cacheOnDraw);
  v("messages", messages);
}

ENGINE_REGISTER_TYPE(MessagesCacher, "Zorvo.MessagesCacher");
ENGINE_REGISTER_TYPE(MessagesHub, "Zorvo.MessagesHub");

}  // namespace Zorvo
