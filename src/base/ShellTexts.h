#pragma once

#include <QString>

// The fixed texts of the shell, the same for the whole run.
namespace ShellTexts {
inline const QString AppTitle = QStringLiteral("Vantrel茶楼会员管理系统");
inline const QString ApplicationName = QStringLiteral("Vantrel会员管理系统");
inline const QString MemberFieldCaption1 = QStringLiteral("口味");     // User_LikeColor
inline const QString MemberFieldCaption2 = QStringLiteral("茶叶类型"); // User_Size
inline const QString MemberFieldCaption3 = QStringLiteral("喜欢牌子"); // User_Yaowei
inline const QString PublishButtonSwitch = QStringLiteral("0");
inline const QString ContactLine = QStringLiteral("技术支持：www.vantrel.com");
inline const QString WelcomeText = QStringLiteral("欢迎使用Vantrel系列软件  ") + ContactLine;
inline const QString AboutContact1 = QStringLiteral("Vantrel软件工作室");
inline const QString AboutContact2 = QStringLiteral("网址：www.vantrel.com");
inline const QString AboutContact3 = QStringLiteral("邮箱：support@vantrel.com");
// the refusal of an administrator-only action to anyone else
inline const QString NotAdministrator = QStringLiteral("你不是管理员，无此权限！");
inline const QString InfoPageUrl = QStringLiteral("https://www.vantrel.com/");
inline const QString UpgradePageUrl = QStringLiteral("https://www.vantrel.com/UpDate/Member.asp");
} // namespace ShellTexts
