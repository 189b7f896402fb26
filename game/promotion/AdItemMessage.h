#pragma once
// One promoted app of "AdConfig.json": its id, the version of its pictures,
// whether it may be picked at random as an icon or as a poster, its captions,
// its store links and the names of its pictures (without extension: the
// corner-button pictures and the icon are name + ".png", the poster name + ".jpg").
#include <string>

#include "engine/net/JsonFields.h"

namespace dw {

struct AdItemMessage {
    int AppID = 0;
    int SortID = 0;
    // A server version above the cached one makes the cache fetch the pictures again.
    int Version = 0;
    bool RandomAd = false;        // may be an icon in random selection; its icon is cached
    bool RandomAdPoster = false;  // may be a poster and the corner button; those pictures are cached
    std::string IconChineseName;
    std::string IconEnglishName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string OthersAdd;
    std::string TitleButtonTexNameEn;
    std::string TitleButtonTexNameCn;
    std::string BigAdTexName;
    std::string IconAdTexName;
    int BigAdTexHeightEn = 0;
    int BigAdTexHeightCn = 0;
    int IconAdTexHeightEn = 0;
    int IconAdTexHeightCn = 0;

    void Describe(JsonFields& f) {
        f("AppID", AppID);
        f("SortID", SortID);
        f("Version", Version);
        f("RandomAd", RandomAd);
        f("RandomAdPoster", RandomAdPoster);
        f("IconChineseName", IconChineseName);
        f("IconEnglishName", IconEnglishName);
        f("AppleAdd", AppleAdd);
        f("GoogleAdd", GoogleAdd);
        f("AmazonAdd", AmazonAdd);
        f("HuaWeiAdd", HuaWeiAdd);
        f("OthersAdd", OthersAdd);
        f("TitleButtonTexNameEn", TitleButtonTexNameEn);
        f("TitleButtonTexNameCn", TitleButtonTexNameCn);
        f("BigAdTexName", BigAdTexName);
        f("IconAdTexName", IconAdTexName);
        f("BigAdTexHeightEn", BigAdTexHeightEn);
        f("BigAdTexHeightCn", BigAdTexHeightCn);
        f("IconAdTexHeightEn", IconAdTexHeightEn);
        f("IconAdTexHeightCn", IconAdTexHeightCn);
    }
};

}  // namespace dw
