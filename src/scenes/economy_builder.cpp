/*
 * Assembles the shop side of the scene from one catalogue. The modifiers control comes first and
 * collects four effects, each tied to its power-up by name; the two shops then take their stock
 * lists from the same catalogue, and the power-up shop also takes the control. The shop manager is
 * added last because it refers to both shops.
 */
#include "scenes/economy_builder.hpp"

#include "economy/modifier_effect.hpp"
#include "economy/modifiers_control.hpp"
#include "economy/modifiers_shop.hpp"
#include "economy/monkey_shop.hpp"
#include "economy/shop_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "foundation/data_assets/shop_catalogue_so.hpp"

namespace game::scenes {

std::shared_ptr<const ShopCatalogueSO> LoadShopCatalogue() {
    auto catalogue = engine::Resources::Load<ShopCatalogueSO>("ShopCatalogue");
    // The fallback means callers never get null and may dereference the result at once.
    return catalogue ? catalogue : std::make_shared<const ShopCatalogueSO>();
}

namespace {
template <class Effect>
void AddEffect(ModifiersControl& control, const ShopCatalogueSO& catalogue, std::string_view name,
               bool reactivateTheSafe) {
    engine::GameObject& go = engine::GameObject::Create(std::string(name));
    go.transform().SetParent(&control.transform(), false);
    Effect& effect = go.AddComponent<Effect>();
    // Null entries are skipped and the first match wins, so a later power-up with the same name is
    // ignored. With no match the effect is still added to the control, without a power-up.
    for (const auto& p : catalogue.availablePowerUps)
        if (p && p->itemName == name && !effect.referencedPowerUp) effect.referencedPowerUp = p;
    if (!effect.referencedPowerUp)
        engine::Log::Error("Power-up '" + std::string(name) + "' is not in the catalogue");
    // The time away counts for every effect at resume, as it does at a galaxy load.
    effect.countResumed = true;
    effect.reactivateTheSafe = reactivateTheSafe;
    control.modifiersList.emplace_back(&effect);
}
}  // namespace

ShopManager& BuildShops() {
    // The temporary pointer keeps the catalogue alive until the call returns.
    return BuildShops(*LoadShopCatalogue());
}

ShopManager& BuildShops(const ShopCatalogueSO& catalogueRef) {
    const ShopCatalogueSO* catalogue = &catalogueRef;
    auto& control = engine::GameObject::Create("ModifiersControl").AddComponent<ModifiersControl>();
    AddEffect<TheSafeEffect>(control, *catalogue, ModifiersControl::TheSafeName, true);
    AddEffect<HappyMonkeyEffect>(control, *catalogue, ModifiersControl::HappyMonkeyName, false);
    AddEffect<MiracleOfLifeEffect>(control, *catalogue, ModifiersControl::MiracleOfLifeName, false);
    // Speedster uses the plain ModifierEffect, where the other three have classes of their own.
    AddEffect<ModifierEffect>(control, *catalogue, ModifiersControl::Speedster, false);

    engine::GameObject& shops = engine::GameObject::Create("ShopManager");
    auto& monkeyShop = shops.AddComponent<MonkeyShop>();
    monkeyShop.availableMonkeyItems = catalogue->availableMonkeyItems;
    auto& modifiersShop = shops.AddComponent<ModifiersShop>();
    modifiersShop.availablePowerUps = catalogue->availablePowerUps;
    modifiersShop.modifiersControl = control;
    auto& manager = shops.AddComponent<ShopManager>();
    manager.tiendaMonos = monkeyShop;
    manager.modifierShop = modifiersShop;
    return manager;
}

}  // namespace game::scenes
