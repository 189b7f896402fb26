/*
 * Checks which language the manager settles on from the device's code, the set of languages
 * offered and the configured choice. The table test sets these on the hub's manager and asks once
 * for the current language. The last test rebuilds the list of offered languages.
 */
#include "GameFixture.h"
#include "engine/core/Platform.h"
#include "game/core/App.h"
#include "game/services/MgrLanguage.h"

using namespace dw;

namespace {

struct LanguageCase {
    const char* device;
    int offeredBits;
    LanguageSource source;
    LanguageType configured;
    LanguageType expected;
    bool fallbackLogged;
};

class Language : public dwtest::GameFixture, public ::testing::WithParamInterface<LanguageCase> {};

// The enumerator's value is its bit position in the offered mask.
constexpr int Bit(LanguageType t) { return 1 << int(t); }

TEST_P(Language, InEffect) {
    const auto& c = GetParam();
    MgrLanguage* m = App::Language();
    ASSERT_NE(m, nullptr);
    m->selectLanguage = c.offeredBits;
    m->type = c.source;
    m->languageType = c.configured;
    Platform::SetSystemLanguageCode(c.device);
    // Drops start-up lines, so a fallback line found below comes from this query.
    h->ClearLog();
    EXPECT_EQ(m->CurrentLanguage(), c.expected);
    // The query also stores its answer in languageType.
    EXPECT_EQ(m->languageType, c.expected);
    EXPECT_EQ(h->LogContains("设置默认系统语音"), c.fallbackLogged);
    // The device code is process-wide and would leak into the next case.
    Platform::SetSystemLanguageCode("");
}

// With System, "de" gives German if offered, otherwise English with a logged fallback. "en"
// reaches English by that same fallback. "zh-TW" does not accept simplified Chinese. With Player
// the device is ignored, and an unoffered French becomes English without a log line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Language,
    ::testing::Values(
        LanguageCase{"de", Bit(LanguageType::German) | Bit(LanguageType::English), LanguageSource::System, LanguageType::English, LanguageType::German, false},
        LanguageCase{"de-AT", Bit(LanguageType::English), LanguageSource::System, LanguageType::English, LanguageType::English, true},
        LanguageCase{"zh-TW", Bit(LanguageType::Chinese) | Bit(LanguageType::English), LanguageSource::System, LanguageType::English, LanguageType::English, true},
        LanguageCase{"zh-CN", Bit(LanguageType::Chinese), LanguageSource::System, LanguageType::English, LanguageType::Chinese, false},
        LanguageCase{"zh-Hant-TW", Bit(LanguageType::ChineseTraditional), LanguageSource::System, LanguageType::English, LanguageType::ChineseTraditional, false},
        LanguageCase{"en", Bit(LanguageType::English), LanguageSource::System, LanguageType::English, LanguageType::English, true},
        LanguageCase{"it", Bit(LanguageType::Itanlian), LanguageSource::System, LanguageType::English, LanguageType::Itanlian, false},
        LanguageCase{"fa", ~0, LanguageSource::System, LanguageType::English, LanguageType::English, true},
        LanguageCase{"de", Bit(LanguageType::English), LanguageSource::Player, LanguageType::French, LanguageType::English, false},
        LanguageCase{"de", Bit(LanguageType::French), LanguageSource::Player, LanguageType::French, LanguageType::French, false}));

TEST_F(Language, OfferedLanguagesAreListedInOrderAndLogged) {
    MgrLanguage* m = App::Language();
    m->selectLanguage = (1 << 0) | (1 << 9);
    h->ClearLog();
    // Awake already ran when the hub was made. Running it again must replace the old list, not add
    // to it.
    m->Awake();
    EXPECT_EQ(m->_CurrentSupportLanguageList, (std::vector<std::string>{"Chinese", "English"}));
    EXPECT_TRUE(h->LogContains("简体中文,英语,"));
}

}  // namespace
