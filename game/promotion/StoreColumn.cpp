/*
 * Picks the members of the promotion records that belong to one store family. Of folds the build
 * flavours into families, Current applies it to the running hub, and the accessors take that
 * optional family and select a member. No family yields an empty text, an empty list or 0, so
 * callers need no check of their own.
 */
#include "game/promotion/StoreColumn.h"

#include "game/core/App.h"

namespace dw {
namespace {
// Shared empties with static lifetime, since the accessors return references and a local would be
// gone on return.
const std::string kNoLink;
const std::vector<int> kNoList;
}  // namespace

// The switch has no default, so a value outside the enum drops through to nullopt. GooglePaid, for
// example, gives Google.
std::optional<StoreFamily> StoreColumn::Of(ExportType type) {
    switch (type) {
        case ExportType::GoogleFree: case ExportType::GooglePaid: return StoreFamily::Google;
        case ExportType::AmazonFree: case ExportType::AmazonPaid: return StoreFamily::Amazon;
        case ExportType::HuaWeiFree: case ExportType::HuaWeiPaid: return StoreFamily::HuaWei;
        case ExportType::ApplePay: return StoreFamily::Apple;
    }
    return std::nullopt;
}

// Reads the hub's flavour afresh on each call; nothing is cached.
std::optional<StoreFamily> StoreColumn::Current() {
    App* app = App::Instance();
    if (!app) return std::nullopt;
    return Of(app->_ExportType);
}

// The reference points into the item passed in, so the item must outlive it.
const std::string& StoreColumn::Link(const AdItemMessage& item, std::optional<StoreFamily> store) {
    if (!store) return kNoLink;
    switch (*store) {
        case StoreFamily::Google: return item.GoogleAdd;
        case StoreFamily::Amazon: return item.AmazonAdd;
        case StoreFamily::HuaWei: return item.HuaWeiAdd;
        case StoreFamily::Apple: return item.AppleAdd;
    }
    return kNoLink;
}

const std::string& StoreColumn::Link(const AdUnitMessage& unit, std::optional<StoreFamily> store) {
    if (!store) return kNoLink;
    switch (*store) {
        case StoreFamily::Google: return unit.GoogleAdd;
        case StoreFamily::Amazon: return unit.AmazonAdd;
        case StoreFamily::HuaWei: return unit.HuaWeiAdd;
        case StoreFamily::Apple: return unit.AppleAdd;
    }
    return kNoLink;
}

const std::vector<int>& StoreColumn::IconList(const AdMessage& message, std::optional<StoreFamily> store) {
    if (!store) return kNoList;
    switch (*store) {
        case StoreFamily::Google: return message.GoogleList;
        case StoreFamily::Amazon: return message.AmazonList;
        case StoreFamily::HuaWei: return message.HuaWeiList;
        case StoreFamily::Apple: return message.AppleList;
    }
    return kNoList;
}

int StoreColumn::MaxNum(const AdMessage& message, std::optional<StoreFamily> store) {
    if (!store) return 0;
    switch (*store) {
        case StoreFamily::Google: return message.GoogleMaxNum;
        case StoreFamily::Amazon: return message.AmazonMaxNum;
        case StoreFamily::HuaWei: return message.HuaWeiMaxNum;
        // Apple's count is named AppMaxNum, without the "le" that the other Apple members carry.
        case StoreFamily::Apple: return message.AppMaxNum;
    }
    return 0;
}

// Two choices in one: Amazon with fixed false reads AmazonSmartAdList, with fixed true
// AmazonFixedAdList.
const std::vector<int>& StoreColumn::UnitList(const AdUnitMessage& unit, std::optional<StoreFamily> store, bool fixed) {
    if (!store) return kNoList;
    switch (*store) {
        case StoreFamily::Google: return fixed ? unit.GoogleFixedAdList : unit.GoogleSmartAdList;
        case StoreFamily::Amazon: return fixed ? unit.AmazonFixedAdList : unit.AmazonSmartAdList;
        case StoreFamily::HuaWei: return fixed ? unit.HuaWeiFixedAdList : unit.HuaWeiSmartAdList;
        case StoreFamily::Apple: return fixed ? unit.AppleFixedAdList : unit.AppleSmartAdList;
    }
    return kNoList;
}

}  // namespace dw
