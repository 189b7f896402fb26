/*
 * Draws a console of the shared entries, with Clear and Show/Hide buttons that stay available
 * while the list is hidden.
 */
#include "game/diagnostics/MyDebug.h"

#include "engine/render/GUI.h"
#include "engine/render/Screen.h"
#include "game/diagnostics/DiagnosticsState.h"

namespace dw {

std::vector<std::string>& MyDebug::names() { return DiagnosticsState::Get().debugNames; }

std::vector<std::string>& MyDebug::messages() { return DiagnosticsState::Get().debugMessages; }

// Pushes to both lists together, because OnGUI pairs a name with its message by index.
void MyDebug::AddEntry(const std::string& name, const std::string& message) {
    names().push_back(name);
    messages().push_back(message);
}

void MyDebug::Start() { scale = float(Screen::width() / 720); }

void MyDebug::OnGUI() {
    const float W = float(Screen::width()), H = float(Screen::height());
    const int buttonFont = int(20 * scale);
    if (GUI::Button(Rect{W - 140 * scale, H - 70 * scale, 50 * scale, 50 * scale}, "Clear", buttonFont)) {
        names().clear();
        messages().clear();
    }
    if (GUI::Button(Rect{W - 70 * scale, H - 70 * scale, 50 * scale, 50 * scale}, toggleCaption, buttonFont)) {
        showEntries = !showEntries;
        // The caption names what the next press will do.
        toggleCaption = showEntries ? "Hide" : "Show";
    }
    // Leaves before BeginScrollView, so the begin and end calls stay paired.
    if (!showEntries) return;
    scrollPosition = GUI::BeginScrollView(Rect{25 * scale, 10 * scale, 0.8f * W, 0.5f * H}, scrollPosition,
                                          Rect{0, 0, 0.8f * W, 300 * scale + 75000});
    float y = 50 * scale;
    const int labelFont = int(10 * scale);
    for (size_t i = 0; i < names().size() && i < messages().size(); ++i) {
        const std::string text = " <" + std::to_string(i + 1) + "> " + names()[i] + " : " + messages()[i];
        // Leaves a gap above and below each label. At scale 1 the first sits at y 60; if it is 12
        // high, the next sits at 92.
        y += 10 * scale;
        const float h = GUI::CalcHeight(text, labelFont, W);
        GUI::Label(Rect{0, y, W, h}, text, labelFont, Color::Black(), true);
        y += h + 10 * scale;
    }
    GUI::EndScrollView();
}

}  // namespace dw
