#pragma once
// One app of "AdTopConfig.json": its icon picture (iconName + ".png") and the
// version of it, its store links, and, for the unit of the game itself, the
// apps it promotes per store (smart lists are shuffled, fixed lists are not).
#include <memory>
#include <string>
#include <vector>

#include "engine/net/JsonFields.h"

namespace dw {

class Texture;

struct AdUnitMessage {
    int AppID = 0;
    int SortID = 0;
    int Version = 0;
    std::string ChineseName;
    std::string EnglishName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string iconName;
    // Never read from the document.
    std::shared_ptr<Texture> Icon;
    std::vector<int> AppleSmartAdList;
    std::vector<int> AppleFixedAdList;
    std::vector<int> GoogleSmartAdList;
    std::vector<int> GoogleFixedAdList;
    std::vector<int> AmazonSmartAdList;
    std::vector<int> AmazonFixedAdList;
    std::vector<int> HuaWeiSmartAdList;
    std::vector<int> HuaWeiFixedAdList;

    void Describe(JsonFields& f) {
        f("AppID", AppID);
        f("SortID", SortID);
        f("Version", Version);
        f("ChineseName", ChineseName);
        f("EnglishName", EnglishName);
        f("AppleAdd", AppleAdd);
        f("GoogleAdd", GoogleAdd);
        f("AmazonAdd", AmazonAdd);
        f("HuaWeiAdd", HuaWeiAdd);
        f("iconName", iconName);
        f("AppleSmartAdList", AppleSmartAdList);
        f("AppleFixedAdList", AppleFixedAdList);
        f("GoogleSmartAdList", GoogleSmartAdList);
        f("GoogleFixedAdList", GoogleFixedAdList);
        f("AmazonSmartAdList", AmazonSmartAdList);
        f("AmazonFixedAdList", AmazonFixedAdList);
        f("HuaWeiSmartAdList", HuaWeiSmartAdList);
        f("HuaWeiFixedAdList", HuaWeiFixedAdList);
    }
};

}  // namespace dw
