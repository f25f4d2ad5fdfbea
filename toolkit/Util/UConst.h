#pragma once
// Named constants, toolkit half: store keys of the application shell, event names of the toolkit, resource paths
// and other literals. The game adds its own half (saved keys of the player state, tags, tuning numbers) to the same
// namespace in game/Misc/UConstGame.h, so both read as UConst::Name.
//
// Keys with "{0}" are formatted with the integer value of an enumeration member (fmt positional syntax).
// Several names are reserved: no code of this version reads or writes them, they are kept so that the key space
// stays claimed.

namespace UConst
{

// Store keys used by the shell (start-up, language).
inline constexpr char Key_SystemLanguage[] = "systemLanguage";
inline constexpr char Key_GameName[] = "CurGameName";
inline constexpr char Key_UTID[] = "userTimeId";
inline constexpr char EnterGameNumber[] = "EnterGameNumber_u";
// Reserved store keys.
inline constexpr char Key_Show_Privacy[] = "showPrivacy";
inline constexpr char Key_UseStartPrivacy[] = "useStartP";
inline constexpr char Key_UseStartPrivacyStr[] = "useStartPS";
inline constexpr char Key_UseUmengSDK[] = "useUmeng";

// Event bus names raised by the toolkit.
inline constexpr char Event_LanguageChanage[] = "language_change";
inline constexpr char Event_HYKBLogicFinish[] = "HYKB_LogicFinish"; // reserved; never raised

// Resource folders.
inline constexpr char TipDataImagePath[] = "UI/Art/AdsImage/"; // reserved
inline constexpr char VeskGameIconPath[] = "UI/Art/ICON/";

// Reserved identifiers and texts.
inline constexpr char APP_ID[] = "";
inline constexpr char Permission_QUERY_ALL_PACKAGES[] = "android.permission.QUERY_ALL_PACKAGES";
inline constexpr char Permission_GET_INSTALLED_APPS[] = "android.permission.GET_INSTALLED_APPS";
inline constexpr char HealthGameTip[] = "健康游戏忠告\n抵制不良游戏,拒绝盗版游戏.\n注意自我保护,谨防受骗上当.\n"
                                        "适度游戏益脑,沉迷游戏伤身.\n合理安排时间,享受健康生活.";

// Pages of the publishing service opened from the start-up consent text. They are settings of this build: the
// desktop build has no publishing service, so they point at the project's own pages.
inline constexpr char PrivacyUrl[] = "https://tessar.example.org/privacy";
inline constexpr char UserAgreementUrl[] = "https://tessar.example.org/agreement";

} // namespace UConst
