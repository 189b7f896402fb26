/*
 * On Start, finds the target label, looks up the named setting through MenuLinks and writes either
 * the filled text or the fallback text once.
 */
#include "game/menus/LinkLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/App.h"
#include "game/menus/MenuLinks.h"

namespace dw {

// Walks the text once and never rescans what it inserted, so a value that itself contains "{0}"
// cannot loop. "Mail: {0}" with "x" gives "Mail: x".
std::string LinkLabel::Fill(const std::string& text, const std::string& value) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Near the end compare looks at the characters that are left, so a cut-off "{0" is copied
        // as plain text.
        if (text.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void LinkLabel::Start() {
    // An assigned _Label wins over a label on this object.
    UILabel* label = _Label ? _Label.get() : GetComponent<UILabel>();
    if (!label) {
        App::LogWarning("LinkLabel: \"" + name() + "\" has no label to write the " + _Setting + " address into");
        return;
    }
    const std::string value = MenuLinks::Setting(_Setting);
    if (value.empty()) {
        App::LogWarning("LinkLabel: settings.json \"links\" has no " + _Setting + " address; \"" + name() +
                        "\" says so instead");
        label->setText(_TextWhenEmpty);
        return;
    }
    label->setText(Fill(_Text, value));
}


}  // namespace dw
