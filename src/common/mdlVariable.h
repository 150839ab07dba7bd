// The state of the whole run: configuration, the logged-in user with the
// right strings, the company data and a few hand-over values between windows.
#pragma once
#include <QString>
#include <QVariant>
#include <QDate>
#include <cstdint>
#include <utility>
#include <vector>

// database type keys of the two kinds of account set
inline const QString kDbTypeLocal = QStringLiteral("19790407");   // SQLite file (单机版)
inline const QString kDbTypeServer = QStringLiteral("19830812");  // PostgreSQL (网络版)

// configuration of the run
inline QString DbType;
inline QString AccessPath;
inline QString SqlServer;
inline QString SqlDatabase;
inline QString SqlLoginName;
inline QString SqlLoginPassword;
inline QString AppPath;          // the program folder, ending with "/"
inline QString IniFile;          // AppPath + "config.ini"
inline QString ComputerName;
inline int Edition = 0;
inline QString HelpFile;
inline qint64 TreeWidth = 0;
inline qint64 TreeRefreshTicks = 0;
inline QString ManJob, ManStudy, ManFamily, ManBaktel, ManCard, ManAward,
    ManCultivate, ManJobNote, ManPayNote;

// user, rights and company
inline QString UserName;
inline QString AssetsPopedom, ManPopedom, FilePopedom, CarPopedom, OfficePopedom,
    OtherPopedom, ReportPopedom, FilePopedomRead, CarPopedomRead, OfficePopedomRead;
inline QString NoRightMsg;
// each right column of Users with the global that holds the logged-in user's string
const std::vector<std::pair<QString, QString*>>& RightStringGlobals();
inline int PopedomLevel = 0;     // 0 none, 1 read-only, 2 full
inline QString UnitName, UnitAddress, UnitTel, UnitPost, UnitEmail;

// hand-over values
inline QString PickStr;          // value handed to a picker and the code it returns

// copy buffer of the asset page of the master-data editor
struct AssetClipRecord {
    QString Name, Config, Purpose, BuyMan, Room, Unit, SerialNumber, Memo;
    int Type = 0;
    QDate BuyDate;
    QString BuyNumber, BuyPrice, BuyMoney;
};
inline AssetClipRecord AssetClip;

// settings of the system with built-in defaults (overridable in config.ini)
inline QString HomePageUrl;
inline QString ShopPageUrl;
inline QString MarqueeText;

// the edition of this build (LARKSPAN_EDITION at configure time)
int BuildEdition();
QString ProgramTitle();
QString ProgramVersion();
