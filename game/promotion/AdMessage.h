#pragma once
// The whole of "AdConfig.json", the document behind the promotion view and
// its corner button: fixed or random selection, how many posters and icons to
// show per store, the fixed lists of app ids, and the promoted apps.
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/JsonFields.h"
#include "game/promotion/AdItemMessage.h"

namespace dw {

struct AdMessage {
    // 0: the fixed lists below; any other value: random selection.
    int Type = 0;
    Color32 BGColor;
    int PosterNum = 0;
    int AppMaxNum = 0;
    int GoogleMaxNum = 0;
    int AmazonMaxNum = 0;
    int HuaWeiMaxNum = 0;
    int OthersMaxNum = 0;
    std::vector<int> PosterList;
    std::vector<int> GoogleList;
    std::vector<int> AppleList;
    std::vector<int> AmazonList;
    std::vector<int> HuaWeiList;
    std::vector<int> OthersList;
    std::vector<AdItemMessage> ADItemMessages;

    void Describe(JsonFields& f) {
        f("Type", Type);
        f("BGColor", BGColor);
        f("PosterNum", PosterNum);
        f("AppMaxNum", AppMaxNum);
        f("GoogleMaxNum", GoogleMaxNum);
        f("AmazonMaxNum", AmazonMaxNum);
        f("HuaWeiMaxNum", HuaWeiMaxNum);
        f("OthersMaxNum", OthersMaxNum);
        f("PosterList", PosterList);
        f("GoogleList", GoogleList);
        f("AppleList", AppleList);
        f("AmazonList", AmazonList);
        f("HuaWeiList", HuaWeiList);
        f("OthersList", OthersList);
        f("ADItemMessages", ADItemMessages);
    }
};

}  // namespace dw
