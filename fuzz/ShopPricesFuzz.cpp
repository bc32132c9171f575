// Price texts and the coin-pack prices come from the server. The input is read as a price text
// and, when it is JSON, as the item-price reply. The price reader must never throw and must
// agree with itself (the amount-first form reads back the same price, and stays the same when
// rewritten again); affordability is the exact negation of the buy block. The catalog keeps
// its five packs in order whatever the reply holds, every pack still gives coins for gems, and
// applying the same reply twice changes nothing more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"
#include "platform/engine/Log.h"
#include "ui/screens/shop/ShopCatalog.h"

namespace {

using Hobnook::Config::CurrencyPrice;
using Hobnook::Config::ParsedPrice;
using Hobnook::Config::SoftCurrencyAffordability;
using Hobnook::Fuzz::Check;
using Hobnook::Shop::ShopCatalog;

void CheckPriceText(std::string_view text) {
    const std::optional<ParsedPrice> parsed = CurrencyPrice::TryParse(text);
    const std::string rewritten = CurrencyPrice::ToAmountFirst(text);
    if (!parsed) {
        Check(rewritten == text, "an unreadable price comes back unchanged");
        Check(CurrencyPrice::GetAmount(text) == 0 && CurrencyPrice::GetCurrency(text).empty(),
              "an unreadable price has no amount and no currency");
    } else {
        Check(CurrencyPrice::IsCurrencyToken(parsed->currency), "a read price names coins or gems");
        const std::optional<ParsedPrice> again = CurrencyPrice::TryParse(rewritten);
        Check(again && again->amount == parsed->amount && again->currency == parsed->currency,
              "the amount-first form reads back the same price");
        Check(CurrencyPrice::ToAmountFirst(rewritten) == rewritten, "the amount-first form is stable");
    }
    for (const int coin : {0, 1, 1000, 2147483647}) {
        for (const int gem : {0, 7, 2147483647}) {
            Check(SoftCurrencyAffordability::CanAfford(coin, gem, text) !=
                      SoftCurrencyAffordability::ShouldBlockBuyApi(coin, gem, text),
                  "the buy block is the negation of affordability");
        }
    }
    if (parsed && parsed->amount < 0) {
        Check(!SoftCurrencyAffordability::CanAfford(2147483647, 2147483647, text), "a negative price is never paid");
    }
}

std::vector<std::string> Snapshot(const ShopCatalog& catalog) {
    std::vector<std::string> packs;
    for (const auto& item : catalog.CoinStore()) {
        packs.push_back(item.Id() + "|" + item.IconPath() + "|" + item.AmountBack() + "|" + item.Price());
    }
    return packs;
}

void CheckCatalog(const ShopCatalog::Json& reply) {
    const auto catalog = ShopCatalog::CreateDefault();
    catalog->PopulateFromServerConfig(&reply);
    ShopCatalog::Json wrapped = ShopCatalog::Json::object();
    wrapped["data"] = reply;
    catalog->PopulateFromServerConfig(&wrapped);
    const std::vector<std::string> once = Snapshot(*catalog);
    const auto defaults = ShopCatalog::CreateDefault();
    Check(catalog->CoinStore().size() == defaults->CoinStore().size(), "server ids never add or drop packs");
    for (std::size_t i = 0; i < catalog->CoinStore().size(); ++i) {
        const auto& pack = catalog->CoinStore()[i];
        Check(pack.Id() == defaults->CoinStore()[i].Id(), "packs keep their order");
        Check(pack.GetAmountBackCurrency() == "c" && pack.GetPriceCurrency() == "g",
              "a pack gives coins for gems");
    }
    catalog->PopulateFromServerConfig(&reply);
    catalog->PopulateFromServerConfig(&wrapped);
    Check(Snapshot(*catalog) == once, "the same reply applied twice changes nothing more");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Platform::Engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckPriceText(text);
        const ShopCatalog::Json reply = ShopCatalog::Json::parse(text, nullptr, false);
        if (!reply.is_discarded()) {
            CheckCatalog(reply);
        }
    } catch (...) {
        Hobnook::Fuzz::Fail("a price reader threw");
    }
    return 0;
}
