#include "ManDefaults.h"

#include "common/ProfileFile.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

namespace {
const QString kSection = QStringLiteral("Man");
}

const std::vector<ManDefault>& ManDefaults()
{
    static const std::vector<ManDefault> t = {
        {QStringLiteral("工作简历"), QStringLiteral("txtJob"), QStringLiteral("Job"), &ManJob},
        {QStringLiteral("教育简历"), QStringLiteral("txtStudy"), QStringLiteral("Study"), &ManStudy},
        {QStringLiteral("家庭成员"), QStringLiteral("txtFamily"), QStringLiteral("Family"), &ManFamily},
        {QStringLiteral("备用联系"), QStringLiteral("txtBakTel"), QStringLiteral("BakTel"), &ManBaktel},
        {QStringLiteral("卡证信息"), QStringLiteral("txtCard"), QStringLiteral("Card"), &ManCard},
        {QStringLiteral("奖罚记录"), QStringLiteral("txtAward"), QStringLiteral("Award"), &ManAward},
        {QStringLiteral("培训记录"), QStringLiteral("txtCultivate"), QStringLiteral("Cultivate"), &ManCultivate},
        {QStringLiteral("任职记录"), QStringLiteral("txtJobNote"), QStringLiteral("JobNote"), &ManJobNote},
        {QStringLiteral("调薪记录"), QStringLiteral("txtPayNote"), QStringLiteral("PayNote"), &ManPayNote},
    };
    return t;
}

std::optional<ManSaveFailure> SaveManDefaults(const QStringList& texts)
{
    if (!FileExists(IniFile))
        return ManSaveFailure{IniFile + QStringLiteral("文件错误或丢失"), true};
    const std::vector<ManDefault>& sections = ManDefaults();
    QList<QPair<QString, QString>> keys;
    for (size_t i = 0; i < sections.size(); ++i)
        keys.append({sections[i].key, texts.value(int(i))});
    if (!Profile::write(IniFile, kSection, keys))
        return ManSaveFailure{IniFile + QStringLiteral("不能写入")};
    // the next start reads the values back without their outer blanks
    for (const auto& [key, value] : keys)
        if (Profile::read(IniFile, kSection, key) != Profile::valueAsRead(value))
            return ManSaveFailure{IniFile + QStringLiteral("写入后读回的") + key + QStringLiteral("与保存的不同")};
    for (size_t i = 0; i < sections.size(); ++i)
        *sections[i].global = texts.value(int(i));
    return std::nullopt;
}
