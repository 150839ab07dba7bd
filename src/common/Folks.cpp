/*
 * Supplies one fixed, ordered list of nationality names, shared by reference so that its users
 * offer the same texts in the same order.
 */
#include "Folks.h"

const QStringList& FolkNames()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls build nothing. It is const, so callers that want an extra entry, such
    // as a blank one, have to add it to a copy. Reordering the names here changes the order for
    // everyone who calls this.
    static const QStringList names = {
        QStringLiteral("汉族"),     QStringLiteral("蒙古族"),   QStringLiteral("回族"),     QStringLiteral("藏族"),
        QStringLiteral("维吾尔族"), QStringLiteral("苗族"),     QStringLiteral("彝族"),     QStringLiteral("壮族"),
        QStringLiteral("布依族"),   QStringLiteral("朝鲜族"),   QStringLiteral("满族"),     QStringLiteral("侗族"),
        QStringLiteral("瑶族"),     QStringLiteral("白族"),     QStringLiteral("土家族"),   QStringLiteral("哈尼族"),
        QStringLiteral("哈萨克族"), QStringLiteral("傣族"),     QStringLiteral("黎族"),     QStringLiteral("傈僳族"),
        QStringLiteral("佤族"),     QStringLiteral("畲族"),     QStringLiteral("高山族"),   QStringLiteral("拉祜族"),
        QStringLiteral("水族"),     QStringLiteral("东乡族"),   QStringLiteral("景颇族"),   QStringLiteral("布朗族"),
        QStringLiteral("柯尔克孜族"), QStringLiteral("土族"),   QStringLiteral("达斡尔族"), QStringLiteral("仫佬族"),
        QStringLiteral("羌族"),     QStringLiteral("撒拉族"),   QStringLiteral("毛南族"),   QStringLiteral("仡佬族"),
        QStringLiteral("锡伯族"),   QStringLiteral("阿昌族"),   QStringLiteral("普米族"),   QStringLiteral("塔吉克族"),
        QStringLiteral("怒族"),     QStringLiteral("乌孜别克族"), QStringLiteral("俄罗斯族"), QStringLiteral("鄂温克族"),
        QStringLiteral("纳西族"),   QStringLiteral("保安族"),   QStringLiteral("德昂族"),   QStringLiteral("裕固族"),
        QStringLiteral("塔塔尔族"), QStringLiteral("独龙族"),   QStringLiteral("鄂伦春族"), QStringLiteral("赫哲族"),
        QStringLiteral("门巴族"),   QStringLiteral("京族"),     QStringLiteral("珞巴族"),   QStringLiteral("基诺族"),
    };
    return names;
}
