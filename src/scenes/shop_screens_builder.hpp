#pragma once

class ShopCatalogueSO;

namespace game::scenes {

// The store, the power-up popup, the happy-monkey popup and the info popup, and the head-up
// buttons that open them (store, upgrades, happy monkey, rocket speed), each with its badge.
// Needs the shop manager, the monkey manager and the bonus manager to exist.
void BuildShopScreens(const ShopCatalogueSO& catalogue);

}  // namespace game::scenes
