#pragma once
// Puts an address from settings.json "links" into a label of a view: `_Text`
// with "{0}" replaced by the setting named `_Setting` ("contact",
// "privacyPolicy"), or `_TextWhenEmpty` when that setting is empty.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class UILabel;

class LinkLabel : public Component {
public:
    LinkLabel() { callbacks_ = 0; }

    Ref<UILabel> _Label;  // empty: the label on this object
    std::string _Setting;
    std::string _Text = "{0}";
    std::string _TextWhenEmpty;

    void Start() override;

    // `text` with every "{0}" replaced by `value`.
    static std::string Fill(const std::string& text, const std::string& value);

    template <class S> static void Reflect(S& s) {
        s.Field("_Label", &LinkLabel::_Label);
        s.Field("_Setting", &LinkLabel::_Setting);
        s.Field("_Text", &LinkLabel::_Text);
        s.Field("_TextWhenEmpty", &LinkLabel::_TextWhenEmpty);
    }
};

}  // namespace dw
