/*
 * Turns the catalogue into numbered pages once, in OnCreate, and afterwards only translates scroll
 * anchors back into pages. The counter panelsCount links both halves: a page is filled with the
 * current number, and AddPanel then uses the same number as its anchor and advances. Filling a
 * page and adding it must therefore stay paired and in that order.
 */
#include "gameplay/shop/ItemsCatalogueView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopCells.h"
#include "gameplay/shop/ShopModels.h"
#include "services/pools/SceneObjectPool.h"
#include "ui/draw/AnchorChangedMessage.h"
#include "ui/mvc/UIController.h"
#include "ui/scroll/ScrollViewAnchor.h"
#include "ui/scroll/SnappingScrollView.h"

namespace Zorvo {

namespace {

/// The items of one page: flat indexes [first, first + count) of the category.
std::vector<engine::Ref<IItemModel>> PageItems(IItemsCategoryModel& category, int first, int count) {
  // Unset items are kept, so positions on the page match the category's indexes and readers of a
  // page must test each item.
  std::vector<engine::Ref<IItemModel>> items;
  for (int i = first; i < first + count; ++i) items.push_back(category.GetItemAt(i));
  return items;
}

}  // namespace

void ItemsCatalogueView::OnCreate() {
  UIView::OnCreate();
  // A page size of 0 would keep the paging loop below from ever advancing.
  if (!itemsCatalogueModel || !currentPanelModel || maxItemsPerPanel <= 0)
    throw std::logic_error("\"" + sceneObject().Path() +
                           "\": ItemsCatalogueView needs its itemsCatalogueModel, its currentPanelModel and a "
                           "maxItemsPerPanel above 0");
  panelsPool = GetComponent<SceneObjectPool>();
  if (!panelsPool)
    throw std::logic_error("\"" + sceneObject().Path() + "\": ItemsCatalogueView needs a SceneObjectPool");
  panelsPool->ReturnAll();
  // The list is taken before the loop below borrows pages, and a panel on the view's own object is
  // left out.
  for (const auto& panel : sceneObject().GetComponentsInChildren<PoolableItemsPanelModel>(false))
    if (panel && &panel->sceneObject() != &sceneObject()) staticPanels.push_back(panel);

  for (const auto& category : itemsCatalogueModel->ItemsCategories()) {
    if (!category) continue;
    const int n = category->GetItemsCount();
    // With 7 items and 3 per page, first takes 0, 3 and 6, and the pages hold 3, 3 and 1 items. An
    // empty category makes no page.
    for (int first = 0; first < n; first += maxItemsPerPanel) {
      const int count = std::min(n, first + maxItemsPerPanel) - first;
      auto panel =
          panelsPool->Borrow<PoolableItemsPanelModel>({PageItems(*category, first, count), category, panelsCount});
      if (!panel) throw std::logic_error("\"" + sceneObject().Path() + "\": the page pool ran out of pages");
      // Set only while there is no current page, so later pages do not replace the first one.
      if (!currentPanelModel->CurrentPanel()) currentPanelModel->SetCurrentPanel(engine::Ref<IItemsPanelModel>(panel));
      AddPanel(*panel);
    }
  }

  if (staticPanelsCategoryModel) {
    int left = staticPanelsCategoryModel->GetItemsCount();
    for (std::size_t b = 0; b < staticPanels.size(); ++b) {
      // With 4 static items, 3 per page and three static pages, the counts are 3, 1 and 0; the
      // lower bound of 0 keeps surplus pages empty.
      const int count = std::max(0, std::min(maxItemsPerPanel, left));
      const int first = static_cast<int>(b) * maxItemsPerPanel;
      staticPanels[b]->Activate(
          {PageItems(*staticPanelsCategoryModel, first, count), staticPanelsCategoryModel, panelsCount});
      AddPanel(*staticPanels[b]);
      // Moving each page to the end in turn keeps the static pages in the order of their numbers.
      staticPanels[b]->transform().SetAsLastSibling();
      left -= count;
    }
  }
}

void ItemsCatalogueView::AddPanel(PoolableItemsPanelModel& panel) {
  // The map sorts these names as text, "10" before "2", so use it for lookup and not for page
  // order.
  const std::string name = std::to_string(panelsCount++);
  if (auto anchor = panel.GetComponent<ScrollViewAnchor>()) anchor->anchor = name;
  panelsAnchors[name] = engine::Ref<IItemsPanelModel>(&panel);
}

void ItemsCatalogueView::Draw(const Message* message) {
  UIView::Draw(message);
  // Other refreshes, including one without a message, leave the current page alone.
  if (!message || !message->As<AnchorChangedMessage>() || !snappingScrollView) return;
  const std::string& anchor = snappingScrollView->CurrentAnchor();
  auto it = panelsAnchors.find(anchor);
  if (it == panelsAnchors.end()) {
    engine::Log::Error("\"" + sceneObject().Path() + "\": the scroll view settled on \"" + anchor +
                       "\", which names no page of the guns shop; the current page stays");
    return;
  }
  currentPanelModel->SetCurrentPanel(it->second);
}

void ItemsCatalogueView::SubscribeToRefreshMessages(UIController& controller) {
  controller.SubscribeToRefreshMessage(MessageType<AnchorChangedMessage>());
}

void ItemsCatalogueView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("itemsCatalogueModel", itemsCatalogueModel);
  v("maxItemsPerPanel", maxItemsPerPanel);
  v("snappingScrollView", snappingScrollView);
  v("currentPanelModel", currentPanelModel);
  v("staticPanelsCategoryModel", staticPanelsCategoryModel);
}

ENGINE_REGISTER_TYPE(ItemsCatalogueView, "Zorvo.ItemsCatalogueView");

}  // namespace Zorvo
