/*
 * Decides which language the game runs in. Awake lists the languages enabled in the selectLanguage
 * bit mask; CurrentLanguage takes either the player's choice or the device's locale code, matched
 * through kDeviceLanguages, and stores the result in languageType. English is the fallback on both
 * routes. Bit n of the mask, enum value n and entry n of the name list all mean the same language,
 * so their orders must change together.
 */
#include "game/services/MgrLanguage.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/core/App.h"

namespace dw {
namespace {
// Unused code slots are null, which CodeMatches treats as no match.
struct DeviceLanguage {
    const char* name;      // the device language, as the platform names it
    const char* codes[3];  // locale codes that mean it
    LanguageType type;
};

// The lookup table, in order; the first row that matches decides.
const DeviceLanguage kDeviceLanguages[] = {
    {"Chinese", {"zh-CN", "zh-Hans", "zh"}, LanguageType::Chinese},
    {"ChineseTraditional", {"zh-TW", "zh-HK", "zh-MO"}, LanguageType::ChineseTraditional},
    {"Japanese", {"ja", nullptr, nullptr}, LanguageType::Japanese},
    {"Korean", {"ko", nullptr, nullptr}, LanguageType::Korean},
    {"Spanish", {"es", nullptr, nullptr}, LanguageType::Spanish},
    {"Russian", {"ru", nullptr, nullptr}, LanguageType::Russian},
    {"French", {"fr", nullptr, nullptr}, LanguageType::French},
    {"German", {"de", nullptr, nullptr}, LanguageType::German},
    {"Danish", {"da", nullptr, nullptr}, LanguageType::Danish},
    {"Polish", {"pl", nullptr, nullptr}, LanguageType::Polish},
    {"Finnish", {"fi", nullptr, nullptr}, LanguageType::Finnish},
    {"Norwegian", {"no", "nb", "nn"}, LanguageType::Norwegian},
    {"Portuguese", {"pt", nullptr, nullptr}, LanguageType::Portuguese},
    {"Swedish", {"sv", nullptr, nullptr}, LanguageType::Swedish},
    {"Thai", {"th", nullptr, nullptr}, LanguageType::Thai},
    {"Turkish", {"tr", nullptr, nullptr}, LanguageType::Turkish},
    {"Italian", {"it", nullptr, nullptr}, LanguageType::Itanlian},
    {"Indonesian", {"id", "in", nullptr}, LanguageType::Indonesian},
    {"Vietnamese", {"vi", nullptr, nullptr}, LanguageType::Vietnamese},
    {"Ukrainian", {"uk", nullptr, nullptr}, LanguageType::Ukrainian},
    {"Arabic", {"ar", nullptr, nullptr}, LanguageType::Arabic},
    {"Dutch", {"nl", nullptr, nullptr}, LanguageType::Dutch},
};

// Compares without regard to case and accepts a longer code only if a '-' follows the prefix:
// "PT-br" matches "pt", but "deu" does not match "de".
bool CodeMatches(const std::string& code, const char* want) {
    if (!want) return false;
    const std::string w = want;
    // "de" matches "de" and "de-AT"; "zh-CN" must match in full (case aside).
    auto lower = [](std::string s) {
        // The cast matters because tolower is undefined for negative char values.
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string c = lower(code), l = lower(w);
    // The length test comes first, so the comparison and the index after it stay inside the
    // string.
    return c == l || (c.size() > l.size() && c.compare(0, l.size(), l) == 0 && c[l.size()] == '-');
}

// The device language a locale code stands for. Traditional Chinese is told
// apart first, since every Chinese code starts with "zh".
const DeviceLanguage* DeviceLanguageOf(const std::string& code) {
    // Fixed position: the Traditional Chinese row must stay second in the table. Without this
    // early pass "zh-TW" would match the plain "zh" of the first row.
    const DeviceLanguage& traditional = kDeviceLanguages[1];
    for (const char* c : traditional.codes)
        if (CodeMatches(code, c)) return &traditional;
    // Catches script codes that the row does not list, such as "zh-Hant-SG". The search for "Hant"
    // is case-sensitive.
    if (code.find("Hant") != std::string::npos && CodeMatches(code.substr(0, 2), "zh")) return &traditional;
    for (const auto& row : kDeviceLanguages)
        for (const char* c : row.codes)
            if (CodeMatches(code, c)) return &row;
    return nullptr;
}

// The platform's name for the device language (used in the fallback log line).
std::string DeviceLanguageName(const std::string& code) {
    if (const DeviceLanguage* row = DeviceLanguageOf(code)) return row->name;
    // These languages have no row in the table, so their names serve only the log line; the game
    // itself falls back to English.
    if (CodeMatches(code, "en")) return "English";
    if (CodeMatches(code, "fa")) return "Persian";
    if (CodeMatches(code, "hi")) return "Hindi";
    if (CodeMatches(code, "ms")) return "Malay";
    return "Unknown";
}
}  // namespace

MgrLanguage::MgrLanguage() {
    callbacks_ = 0;
    // Both lists run in the same order, so index 9 is 英语 here and EN below. Awake indexes this one
    // without a bounds check, so it needs at least kLanguageCount entries.
    languages = {"简体中文", "繁体中文", "日语", "韩语", "西班牙语", "俄语", "法语", "德语", "丹麦语",
                 "英语", "波兰语", "芬兰语", "挪威语", "葡萄牙语", "瑞典语", "泰语", "土耳其语", "意大利语",
                 "印尼语", "越南语", "乌克兰语", "阿拉伯语", "荷兰语", "波斯语(暂不支持)", "印地语(暂不支持)",
                 "马来文(暂不支持)"};
    tlanguages = {"CN", "HK", "JA", "KO", "ES", "RU", "FR", "DE", "DA", "EN", "PL", "FI", "NO",
                  "PT", "SE", "TH", "TR", "IT", "ID", "VN", "UK", "SA", "NL", "FA(暂不支持)", "HI(暂不支持)",
                  "MY(暂不支持)"};
}

// Uses the enum value as a position in the trait's pairs; a value outside them gives an empty
// text.
const char* MgrLanguage::ValueName(LanguageType language) {
    const auto& pairs = EnumTraits<LanguageType>::pairs();
    const int n = int(language);
    return n >= 0 && n < int(pairs.size()) ? pairs[size_t(n)].first.c_str() : "";
}

void MgrLanguage::Awake() {
    // Cleared first so that a second Awake does not list languages twice.
    _CurrentSupportLanguageList.clear();
    std::string buffer;
    // The display names come through the hub, which already knows this manager.
    MgrLanguage* self = App::Language();
    const auto& names = self ? self->languages : languages;
    for (int n = 0; n < kLanguageCount; ++n) {
        // With bits 0 and 3 set, the buffer becomes "简体中文,韩语," and two value names are listed.
        if (!(uint32_t(selectLanguage) & (1u << n))) continue;
        buffer += names[size_t(n)] + ",";
        _CurrentSupportLanguageList.push_back(ValueName(LanguageType(n)));
    }
    Log::Info(buffer);
}

bool MgrLanguage::IsSelectable(LanguageType language) const {
    const int n = int(language);
    // The range test must come before the shift, since shifting a 32-bit value by 32 or more, or
    // by a negative count, is undefined.
    return n >= 0 && n < 32 && (uint32_t(selectLanguage) & (1u << n));
}

// Not a plain getter: every path but an accepted player choice writes languageType.
LanguageType MgrLanguage::CurrentLanguage() {
    if (type == LanguageSource::Player) {
        if (IsSelectable(languageType)) return languageType;
        // A choice that is not enabled is overwritten, so the stored value agrees with the one
        // returned.
        languageType = LanguageType::English;
        return LanguageType::English;
    }
    const std::string code = Platform::SystemLanguageCode();
    // "de-AT" finds the German row and is used only if German's bit is set; otherwise the default
    // applies, as it does for a code without a row.
    if (const DeviceLanguage* row = DeviceLanguageOf(code); row && IsSelectable(row->type)) {
        languageType = row->type;
        return row->type;
    }
    return UseDefaultLanguage(DeviceLanguageName(code));
}

// English is returned without consulting the mask, so there is a result even when no language is
// enabled.
LanguageType MgrLanguage::UseDefaultLanguage(const std::string& deviceLanguage) {
    Log::Info("设置默认系统语音" + deviceLanguage);
    languageType = LanguageType::English;
    return LanguageType::English;
}

}  // namespace dw
