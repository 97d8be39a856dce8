#pragma once
#include <memory>

class ShopCatalogueSO;
class ShopManager;

namespace game::scenes {

// The store and power-up catalogue ("ShopCatalogue"); an empty one (and an error line) when the
// asset cannot be read.
std::shared_ptr<const ShopCatalogueSO> LoadShopCatalogue();

// The power-up effects with their control, the monkey store, the power-up shop and the shop
// manager over them, in that order. The shop manager registers for the loading messages here,
// so the scene calls this before the incubator and the game manager exist.
ShopManager& BuildShops(const ShopCatalogueSO& catalogue);
ShopManager& BuildShops();

}  // namespace game::scenes
