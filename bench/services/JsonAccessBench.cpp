// Reading and writing a remote-configuration-like JSON document of about 50 KB through
// the access layer, beside nlohmann-json's own DOM parse and dump of the same text.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "base/collections/CollectionsExtensions.h"

using CE = Zorvo::CollectionsExtensions;

namespace {

/// A document shaped like the remote configuration: top-level flags, per-country
/// overrides, advertising placements, a purchase catalogue, notifications, comics and
/// typed parameters, grown until it holds about `targetBytes` of text.
std::string RemoteConfigDocument(std::size_t targetBytes) {
  engine::JsonObject root;
  root.Set("suggest_update", engine::Json(false));
  root.Set("latest_v", engine::Json("1.4.2"));
  root.Set("message_id", engine::Json(int64_t{17}));
  // The accented letters put non-ASCII text into the document, so every parser and writer timed
  // here has to handle it.
  root.Set("message", engine::Json("Brand-new guns in the shop! \u00e9v\u00e9nement sp\u00e9cial"));
  root.Set("test", engine::Json("B"));
  for (const char* country : {"US", "DE", "FR", "BR", "JP", "IN"}) {
    engine::JsonObject overrides;
    overrides.Set("interstitial_interval", engine::Json(int64_t{45}));
    overrides.Set("coins_multiplier", engine::Json(1.25));
    root.Set(country, engine::Json(std::move(overrides)));
  }
  engine::JsonObject ads;
  engine::JsonArray placements;
  for (int i = 0; i < 12; ++i) {
    engine::JsonObject placement;
    placement.Set("name", engine::Json("placement_" + std::to_string(i)));
    // Placements 0, 3, 6 and 9 are disabled and the other eight enabled, so both boolean values
    // occur.
    placement.Set("enabled", engine::Json(i % 3 != 0));
    placement.Set("chance", engine::Json(0.05 * i + 0.1));
    placement.Set("min_stage", engine::Json(int64_t{i}));
    placements.push_back(engine::Json(std::move(placement)));
  }
  ads.Set("placements", engine::Json(std::move(placements)));
  root.Set("ads", engine::Json(std::move(ads)));

  // Arrays and objects are shared: filling them fills the document.
  engine::Json iaps = engine::Json::Array(), notifs = engine::Json::Array(), comics = engine::Json::Array();
  engine::Json params = engine::Json::Object();
  // These handles go into root while still empty, and the loop below fills them after root has
  // been moved into document. Adding to a container that was not shared with the document would
  // leave its size unchanged and the loop without an end.
  root.Set("iaps", iaps);
  root.Set("notifs", notifs);
  root.Set("comics", comics);
  root.Set("params", params);
  engine::Json document(std::move(root));
  // The size is checked before each round by writing the whole document out again, which gets
  // dearer as it grows but happens outside any timing. The result has at least targetBytes bytes
  // and overshoots by less than one round's entries.
  for (int i = 0; document.Dump().size() < targetBytes; ++i) {
    engine::JsonObject product;
    product.Set("id", engine::Json("gun_pack_" + std::to_string(i)));
    product.Set("price", engine::Json(0.99 + i));
    // The amount rises with the index: 100 for product 0, 200 for product 1, 300 for product 2.
    // The typed-read benchmark sums these.
    product.Set("coins", engine::Json(int64_t{100} * (i + 1)));
    product.Set("consumable", engine::Json(i % 2 == 0));
    product.Set("tags", engine::Json(engine::JsonArray{engine::Json("sale"), engine::Json("guns")}));
    iaps.AsArray().push_back(engine::Json(std::move(product)));

    engine::JsonObject notif;
    notif.Set("id", engine::Json(int64_t{300 + i}));
    notif.Set("text", engine::Json("Your coins gift is ready! Come back and play \"Brimlow\" #" + std::to_string(i)));
    notif.Set("hours", engine::Json(engine::JsonArray{engine::Json(int64_t{9}), engine::Json(int64_t{21})}));
    notifs.AsArray().push_back(engine::Json(std::move(notif)));

    engine::JsonObject comic;
    comic.Set("name", engine::Json("comic_" + std::to_string(i)));
    comic.Set("url", engine::Json("https://cdn.example.com/comics/" + std::to_string(i) + "/page.png"));
    comic.Set("ease", engine::Json("EaseOut"));
    comic.Set("duration", engine::Json(1.5));
    comics.AsArray().push_back(engine::Json(std::move(comic)));

    // The index in the key keeps each name distinct, so params gains one entry a round instead of
    // overwriting an earlier one.
    params.AsObject().Set("param_" + std::to_string(i), engine::Json(0.25 * i));
  }
  return document.Dump();
}

// Builds the text on the first call and hands out the same string afterwards. Each benchmark calls
// this before its timed loop, so the cost of building is never measured and all of them work on
// identical input.
const std::string& Document() {
  static const std::string text = RemoteConfigDocument(50 * 1024);
  return text;
}

// Each iteration parses the full text into a fresh dictionary that goes out of scope at the end of
// the loop body, so releasing it is part of the measured time, as it is in BM_NlohmannParse.
void BM_AccessLayerParse(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    CE::Dictionary doc = CE::DictionaryFromJson(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_AccessLayerWrite(benchmark::State& state) {
  const std::string& text = Document();
  // Parsed once ahead of the loop, so only the writing is timed.
  CE::Dictionary doc = CE::DictionaryFromJson(text);
  for (auto _ : state) {
    std::string written = CE::ToJson(*doc);
    benchmark::DoNotOptimize(written);
  }
  // Counts the bytes of the source text, not of the string written. BM_NlohmannDump does the same,
  // so the two rates compare directly even if the writers' output differs in length.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Measures look-ups by key on an already parsed document: three typed reads for each product, then
// one read inside a nested dictionary. No byte rate is set, because the text is not processed in
// the loop.
void BM_AccessLayerTypedReads(benchmark::State& state) {
  CE::Dictionary doc = CE::DictionaryFromJson(Document());
  for (auto _ : state) {
    int64_t total = 0;
    for (const engine::Json& product : *CE::GetList(doc, "iaps")) {
      const engine::JsonObject& p = product.AsObject();
      total += CE::GetLong(p, "coins", 0) + (CE::GetBool(p, "consumable", false) ? 1 : 0);
      // The cast drops the fraction of the price. Product 0 adds 100 + 1 + 0 = 101, and product 1,
      // not consumable and priced 1.99, adds 200 + 0 + 1 = 201.
      total += static_cast<int64_t>(CE::GetFloatFromJson(p, "price", 0));
    }
    // A path of one key leads to the DE overrides, whose interval of 45 is added once per
    // iteration.
    total += CE::GetIntFromJson(CE::GetDictionaryAtPath(doc, {"DE"}), "interstitial_interval", 0);
    // Without a visible use of the total, the compiler could remove the reads.
    benchmark::DoNotOptimize(total);
  }
}

// The baseline for BM_AccessLayerParse: same text, same loop, same byte count.
void BM_NlohmannParse(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_NlohmannDump(benchmark::State& state) {
  const std::string& text = Document();
  // Parsing stays outside the loop, matching BM_AccessLayerWrite.
  nlohmann::json doc = nlohmann::json::parse(text);
  for (auto _ : state) {
    std::string written = doc.dump();
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_AccessLayerParse);
BENCHMARK(BM_AccessLayerWrite);
BENCHMARK(BM_AccessLayerTypedReads);
BENCHMARK(BM_NlohmannParse);
BENCHMARK(BM_NlohmannDump);
