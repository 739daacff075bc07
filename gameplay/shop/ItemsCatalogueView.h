#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "monetisation/products/IItemModel.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class CurrentItemsPanelModel;
class ItemsCatalogueModel;
class PoolableItemsPanelModel;
class SceneObjectPool;
class SnappingScrollView;

/// The guns shop's pages: when created it cuts every category of the catalogue, in
/// catalogue order, into pages of at most `maxItemsPerPanel` items borrowed from the
/// page pool on its object (the first page starts current), then fills the static pages
/// laid out under it with the static category. Each page's anchor is its page number; the
/// page the scroll view settles on becomes the current page (which clears the selection).
/// An anchor that names no page is logged and leaves the current page as it was.
class ItemsCatalogueView : public UIView, public IUIMessagesSubscriber {
 public:
  engine::Ref<ItemsCatalogueModel> itemsCatalogueModel;
  int maxItemsPerPanel = 3;
  engine::Ref<SnappingScrollView> snappingScrollView;
  engine::Ref<CurrentItemsPanelModel> currentPanelModel;
  engine::Ref<IItemsCategoryModel> staticPanelsCategoryModel;

  /// The pages by anchor name (page numbers in decimal).
  const std::map<std::string, engine::Ref<IItemsPanelModel>>& PanelsAnchors() const { return panelsAnchors; }
  /// Pages made so far.
  int PanelsCount() const { return panelsCount; }

  void OnCreate() override;
  void Draw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;

 private:
  void AddPanel(PoolableItemsPanelModel& panel);

  engine::Ref<SceneObjectPool> panelsPool;
  std::map<std::string, engine::Ref<IItemsPanelModel>> panelsAnchors;
  int panelsCount = 0;
  std::vector<engine::Ref<PoolableItemsPanelModel>> staticPanels;
};

}  // namespace Zorvo
