/*
 * Answers the calls about the wallet, the inventory, what a player wears and what the shop sells,
 * plus a few configuration replies that need no session. Items are rows in the inventory table,
 * while the worn skin and accessories are columns of the user's row, so wearing something checks
 * the inventory and then updates the user. Purchases look up the price in the configuration,
 * refuse what is not sold or already owned, then charge and add the item. Coin packs take their
 * own path, trading gems for coins.
 */
#include "BackendShopActions.h"

#include "BackendAccountActions.h"
#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendUsers.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// An item name that starts with this is treated as a coin pack and never looked up as an
// accessory.
constexpr const char* CoinPackPrefix = "Gold";

json WalletReply(const BackendUsers::Wallet& wallet) {
    return json{{"wallet", BackendUsers::WalletJson(wallet)}};
}

json GetWallet(BackendContext& context, BackendCall& call) {
    return WalletReply(BackendUsers::ReadWallet(context.Db, call.Uid));
}

json GetInventory(BackendContext& context, BackendCall& call) {
    json inventory = json::array();
    BackendDatabase::Statement items =
        context.Db.Prepare("SELECT item FROM backend_inventory WHERE uid = ?1 ORDER BY item");
    items.Bind(1, call.Uid);
    while (items.Step()) {
        inventory.push_back(items.Text(0));
    }
    BackendDatabase::Statement equipped =
        context.Db.Prepare("SELECT equipped_hats, equipped_glasses FROM backend_users WHERE uid = ?1");
    equipped.Bind(1, call.Uid);
    equipped.Step();
    return json{{"inventory", std::move(inventory)},
                {"equipped_hats", equipped.Text(0)},
                {"equipped_glasses", equipped.Text(1)}};
}

// Sorts one table's rows into three containers by their kind. The value column matters for stats
// alone, and rows of an unknown kind are left out.
json GetUserAchievements(BackendContext& context, BackendCall& call) {
    json unlocked = json::array();
    json cards = json::array();
    // Starts as an object so that a player without stats gets {} and not null.
    json stats = json::object();
    BackendDatabase::Statement rows =
        context.Db.Prepare("SELECT kind, key, value FROM backend_achievements WHERE uid = ?1 ORDER BY kind, key");
    rows.Bind(1, call.Uid);
    while (rows.Step()) {
        const std::string kind = rows.Text(0);
        if (kind == "achievement") {
            unlocked.push_back(rows.Text(1));
        } else if (kind == "kelvo_card") {
            cards.push_back(rows.Text(1));
        } else if (kind == "stat") {
            stats[rows.Text(1)] = rows.Int(2);
        }
    }
    return json{{"unlocked_achievements", std::move(unlocked)},
                {"unlocked_kelvo_cards", std::move(cards)},
                {"achievement_stats", std::move(stats)}};
}

json SetSkin(BackendContext& context, BackendCall& call) {
    const std::string skin = call.Params.Text("skinId");
    // The default skin can be worn without an inventory row; other skins need one.
    if (skin != BackendAccountActions::DefaultSkin && !BackendUsers::OwnsItem(context.Db, call.Uid, skin)) {
        throw BackendRefusal("skin_not_owned");
    }
    context.Db.Prepare("UPDATE backend_users SET skin = ?2 WHERE uid = ?1").Bind(1, call.Uid).Bind(2, skin).Run();
    return json::object();
}

json SetAccessory(BackendContext& context, BackendCall& call) {
    const std::string category = call.Params.Text("category");
    // A missing item reads as the empty text, which takes the accessory off.
    const std::string item = call.Params.OptionalText("item").value_or("");
    // Holds a whole statement, not just a column name: SQL parameters cannot stand for columns, so
    // the category chooses between two fixed texts and never becomes part of the SQL.
    const char* column = nullptr;
    if (category == "hats") {
        column = "UPDATE backend_users SET equipped_hats = ?2 WHERE uid = ?1";
    } else if (category == "glasses") {
        column = "UPDATE backend_users SET equipped_glasses = ?2 WHERE uid = ?1";
    } else {
        throw BackendRefusal(BackendRefusal::BadRequest);
    }
    // rfind at position 0 tests for a prefix. For the category "hats" an item must start with
    // "hats.", so an owned "glasses." item is refused there. The empty text skips both tests.
    if (!item.empty() && (item.rfind(category + ".", 0) != 0 || !BackendUsers::OwnsItem(context.Db, call.Uid, item))) {
        throw BackendRefusal("item_not_owned");
    }
    context.Db.Prepare(column).Bind(1, call.Uid).Bind(2, item).Run();
    return json::object();
}

json BuySkin(BackendContext& context, BackendCall& call) {
    const std::string skin = call.Params.Text("skinId");
    const std::optional<BackendPrice> price = context.Config.SkinPrice(skin);
    // Having a price is not enough: ad skins and the default skin are not sold even when the
    // configuration prices them.
    if (!price || context.Config.IsAdSkin(skin) || skin == BackendAccountActions::DefaultSkin) {
        throw BackendRefusal("skin_not_for_sale");
    }
    if (BackendUsers::OwnsItem(context.Db, call.Uid, skin)) {
        throw BackendRefusal("already_owned");
    }
    // The refusals come before the charge, so a skin that is already owned is not paid for again.
    const BackendUsers::Wallet wallet = BackendUsers::Charge(context.Db, call.Uid, *price);
    BackendUsers::AddItem(context.Db, call.Uid, skin);
    return WalletReply(wallet);
}

json BuyOtherItem(BackendContext& context, BackendCall& call) {
    const std::string item = call.Params.Text("item");
    if (item.rfind(CoinPackPrefix, 0) == 0) {
        const std::optional<BackendConfig::CoinPack> pack = context.Config.Pack(item);
        if (!pack) {
            throw BackendRefusal("item_not_for_sale");
        }
        // The wallet returned by the charge is ignored, since the credit that follows returns the
        // final one. There is no ownership test here, so a pack can be bought again and again.
        BackendUsers::Charge(context.Db, call.Uid, BackendPrice{0, pack->Gems});
        return WalletReply(BackendUsers::Credit(context.Db, call.Uid, pack->Coins, 0));
    }
    const std::optional<BackendPrice> price = context.Config.AccessoryPrice(item);
    // An accessory priced at nothing is not for sale: 0 coins with 0 gems is refused, while 0
    // coins with 1 gem passes.
    if (!price || (price->Coins <= 0 && price->Gems < 1)) {
        throw BackendRefusal("item_not_for_sale");
    }
    if (BackendUsers::OwnsItem(context.Db, call.Uid, item)) {
        throw BackendRefusal("already_owned");
    }
    const BackendUsers::Wallet wallet = BackendUsers::Charge(context.Db, call.Uid, *price);
    BackendUsers::AddItem(context.Db, call.Uid, item);
    return WalletReply(wallet);
}

}  // namespace

void BackendShopActions::Register(BackendActionTable& table, BackendContext& context) {
    // The handlers capture this pointer by value, so the context has to live as long as the table.
    BackendContext* c = &context;
    table["getWallet"] = {true, [c](BackendCall& call) { return GetWallet(*c, call); }};
    table["getInventory"] = {true, [c](BackendCall& call) { return GetInventory(*c, call); }};
    table["getUserAchievements"] = {true, [c](BackendCall& call) { return GetUserAchievements(*c, call); }};
    table["setSkin"] = {true, [c](BackendCall& call) { return SetSkin(*c, call); }};
    table["setAccessory"] = {true, [c](BackendCall& call) { return SetAccessory(*c, call); }};
    table["buySkin"] = {true, [c](BackendCall& call) { return BuySkin(*c, call); }};
    table["buyOtherItem"] = {true, [c](BackendCall& call) { return BuyOtherItem(*c, call); }};
    // The boot chain reads these before or without a session.
    table["getOtherItemPrices"] = {false, [c](BackendCall&) { return c->Config.Prices(); }};
    table["getServerConfig"] = {false, [c](BackendCall&) { return c->Config.ServerConfig(); }};
    // Answers with an empty object whatever the call contains.
    table["getLevelScoreOverride"] = {false, [](BackendCall&) { return json::object(); }};
}

}  // namespace Hobnook::DevServer
