#pragma once
// The whole of "AdTopConfig.json", the document behind the top promotion
// panel: how many icons it needs, its background tint, which lists pick the
// apps (the game's own unit or the general lists) and one unit per app.
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/JsonFields.h"
#include "game/promotion/AdUnitMessage.h"

namespace dw {

struct AiAdMessage {
    // 0: the units' smart lists; any other value: their fixed lists.
    int Type = 0;
    Color32 BGColor;
    int MaxNum = 0;
    bool _GeneralMode = false;
    // In general mode: 0 uses _GeneralSmartAdList, other values _GeneralFixedAdList.
    int _GeneralAdType = 0;
    std::vector<int> _GeneralFixedAdList;
    std::vector<int> _GeneralSmartAdList;
    std::vector<AdUnitMessage> ADUnitMessages;

    void Describe(JsonFields& f) {
        f("Type", Type);
        f("BGColor", BGColor);
        f("MaxNum", MaxNum);
        f("_GeneralMode", _GeneralMode);
        f("_GeneralAdType", _GeneralAdType);
        f("_GeneralFixedAdList", _GeneralFixedAdList);
        f("_GeneralSmartAdList", _GeneralSmartAdList);
        f("ADUnitMessages", ADUnitMessages);
    }
};

}  // namespace dw
