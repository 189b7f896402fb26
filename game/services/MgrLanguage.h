#pragma once
// Answers which of the 26 languages is in effect: the device's system language
// restricted to the languages this build offers (System), or a language fixed
// in the configuration (Player, the debug model).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

enum class LanguageType {
    Chinese = 0, ChineseTraditional = 1, Japanese = 2, Korean = 3, Spanish = 4, Russian = 5, French = 6, German = 7,
    Danish = 8, English = 9, Polish = 10, Finnish = 11, Norwegian = 12, Portuguese = 13, Swedish = 14, Thai = 15,
    Turkish = 16, Itanlian = 17, Indonesian = 18, Vietnamese = 19, Ukrainian = 20, Arabic = 21, Dutch = 22,
    Persian = 23, Hindi = 24, Malay = 25
};
constexpr int kLanguageCount = 26;

enum class LanguageSource { System = 0, Player = 1 };

class MgrLanguage : public Component {
public:
    MgrLanguage();

    std::array<std::string, kLanguageCount> languages;
    std::array<std::string, kLanguageCount> tlanguages;
    std::vector<std::string> _CurrentSupportLanguageList;
    int32_t selectLanguage = 0;  // bit n set: LanguageType n is offered
    LanguageType languageType = LanguageType::English;
    LanguageSource type = LanguageSource::System;

    LanguageType CurrentLanguage();
    bool IsSelectable(LanguageType language) const;
    void SetLanguage(LanguageType language) { languageType = language; }
    void SetLanguage(int language) { languageType = LanguageType(language); }

    static const char* ValueName(LanguageType language);

    void Awake() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, selectLanguage, languageType, type);
    }

private:
    LanguageType UseDefaultLanguage(const std::string& deviceLanguage);
};

}  // namespace dw

DW_ENUM_NAMES(dw::LanguageType, "Chinese", "ChineseTraditional", "Japanese", "Korean", "Spanish", "Russian", "French",
              "German", "Danish", "English", "Polish", "Finnish", "Norwegian", "Portuguese", "Swedish", "Thai", "Turkish",
              "Itanlian", "Indonesian", "Vietnamese", "Ukrainian", "Arabic", "Dutch", "Persian", "Hindi", "Malay")
DW_ENUM_NAMES(dw::LanguageSource, "System", "Player")
