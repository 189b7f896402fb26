#pragma once
// Which column of the promotion documents a store flavour reads: Google for
// both Google flavours, Amazon and HuaWei likewise, Apple for ApplePay.
// A value outside the enum reads no column at all.
#include <optional>
#include <string>
#include <vector>

#include "game/core/BuildSettings.h"
#include "game/promotion/AdMessage.h"
#include "game/promotion/AiAdMessage.h"

namespace dw {

class StoreColumn {
public:
    static std::optional<StoreFamily> Of(ExportType type);
    // The column of the hub's flavour; nullopt without a hub.
    static std::optional<StoreFamily> Current();

    // Store links; an empty text for no column.
    static const std::string& Link(const AdItemMessage& item, std::optional<StoreFamily> store);
    static const std::string& Link(const AdUnitMessage& unit, std::optional<StoreFamily> store);
    // The promotion view's fixed icon list and random icon count of the column.
    static const std::vector<int>& IconList(const AdMessage& message, std::optional<StoreFamily> store);
    static int MaxNum(const AdMessage& message, std::optional<StoreFamily> store);
    // A unit's smart or fixed list of promoted app ids for the column.
    static const std::vector<int>& UnitList(const AdUnitMessage& unit, std::optional<StoreFamily> store, bool fixed);
};

}  // namespace dw
