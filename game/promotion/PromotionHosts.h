#pragma once
// The promotion servers' host addresses, from the "promotion" section of
// content/settings.json. A host is the address the kind's folder is appended
// to ("ad2/" or "adtop/"); "{StreamingAssets}" in an address stands for the
// streaming-assets folder, so the shipped catalogue is reached as
// "file://{StreamingAssets}/Promotion/". Members missing from the settings
// keep that default, so a fresh install promotes from its own catalogue.
#include <string>

#include "engine/net/JsonFields.h"

namespace dw {

struct PromotionHosts {
    std::string usServer;
    std::string usSecondMirror;
    std::string usThirdMirror;
    std::string chinaServer;
    std::string chinaSecondMirror;
    // The promotion view's base address (folder "ad2/" included) before its first fetch.
    std::string fallbackAdUrl;

    PromotionHosts();
    void Describe(JsonFields& f);

    // The settings as they stand, every address expanded. A broken section logs one
    // error naming settings.json and gives the defaults.
    static PromotionHosts Load();
    // "{StreamingAssets}" replaced by the folder (as a file address path) and a
    // trailing '/' added when missing; an empty address stays empty.
    static std::string Expand(std::string address);
    // An absolute folder or file path as the path part of a file address, each part
    // percent-escaped so that '#', '?' or '%' in a name cannot cut the address short.
    static std::string EscapedPath(const std::string& path);
};

}  // namespace dw
