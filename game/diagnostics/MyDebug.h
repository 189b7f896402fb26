#pragma once
// Draws the captured log entries: a "Clear" and a "Show"/"Hide" button in the
// lower right corner and, when shown, a scrollable list of every entry.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class MyDebug : public Component {
public:
    MyDebug() { callbacks_ = kOnGUI; }

    static std::vector<std::string>& names();
    static std::vector<std::string>& messages();
    static void AddEntry(const std::string& name, const std::string& message);

    bool showEntries = false;
    std::string toggleCaption = "Show";
    Vector2 scrollPosition;
    float scale = 0;

    void Start() override;
    void OnGUI() override;
};

}  // namespace dw
