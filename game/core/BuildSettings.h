#pragma once
// The hub's build settings: which store build this is, where content comes
// from, and the release or debug model. Numbers are part of the content format.
#include "engine/core/Reflect.h"

namespace dw {

enum class ExportType { GoogleFree = 0, GooglePaid = 1, AmazonFree = 2, AmazonPaid = 3, HuaWeiFree = 4, HuaWeiPaid = 5, ApplePay = 6 };
enum class AssetType { Resource = 0, Bundle = 1 };
enum class ExportModel { Release = 0, Debug = 1 };

enum class StoreFamily { Google, Amazon, HuaWei, Apple };
StoreFamily FamilyOf(ExportType type);
bool IsFreeFlavour(ExportType type);

}  // namespace dw

DW_ENUM_NAMES(dw::ExportType, "GoogleFree", "GooglePaid", "AmazonFree", "AmazonPaid", "HuaWeiFree", "HuaWeiPaid", "ApplePay")
DW_ENUM_NAMES(dw::AssetType, "Resource", "Bundle")
DW_ENUM_NAMES(dw::ExportModel, "Release", "Debug")
