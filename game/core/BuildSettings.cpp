/*
 * Derives the store family and the free or paid split from an ExportType, without any state.
 */
#include "game/core/BuildSettings.h"

namespace dw {

StoreFamily FamilyOf(ExportType type) {
    switch (type) {
        case ExportType::GoogleFree: case ExportType::GooglePaid: return StoreFamily::Google;
        case ExportType::AmazonFree: case ExportType::AmazonPaid: return StoreFamily::Amazon;
        case ExportType::HuaWeiFree: case ExportType::HuaWeiPaid: return StoreFamily::HuaWei;
        case ExportType::ApplePay: return StoreFamily::Apple;
    }
    // A number outside the enumerators, such as 9, falls back to Google.
    return StoreFamily::Google;
}

// ApplePay is not listed, so it counts as not free.
bool IsFreeFlavour(ExportType type) {
    return type == ExportType::GoogleFree || type == ExportType::AmazonFree || type == ExportType::HuaWeiFree;
}

}  // namespace dw
