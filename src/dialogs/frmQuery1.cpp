/*
 * Fills three linked lists from the Dictionary table: major classes, minor classes and items, told
 * apart by Grade. Form_Load shows everything, and rDataRefrsh narrows the lists below the class
 * chosen. Each item query carries the condition made from strType, whose text and bound values are
 * kept together in m_typeCondition and m_typeValues.
 */
#include "frmQuery1.h"

#include "PickerModel.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QLineEdit>
#include <QTreeView>
#include <cmath>

namespace {
const QStringList kClassFields = {QStringLiteral("Name")};
const QStringList kItemFields = {QStringLiteral("ID"), QStringLiteral("Name")};
}

frmQuery1::frmQuery1(const QString& type, QWidget* parent) : ListPicker(parent), strType(type)
{
    setObjectName(QStringLiteral("frmQuery1"));
    buildLists({{QStringLiteral("资产大类"), 1500}}, {{QStringLiteral("资产小类"), 2000}},
               {{QStringLiteral("商品编码"), 2800}, {QStringLiteral("商品条码"), 3000}});
    addBox("txtID", QStringLiteral("资产编号"));
    txtName = addBox("txtName", QStringLiteral("资产名称"));
    finishLayout();
    // Comes last, as it fills the lists made above and reads strType, which the initializer list
    // has set.
    Form_Load();
}

QString frmQuery1::TypeCondition(const QString& strType, QVariantList& values)
{
    // The values must match the placeholders in the returned text: one for " And Type=?", none for
    // the other two results.
    values.clear();
    if (strType.isEmpty())
        return {};
    const double type = Val(strType);
    // A type read as 1.5 gives a condition no row meets, so the item list is empty rather than
    // unfiltered. The size limit keeps the cast to qint64 in range.
    if (type != std::floor(type) || std::abs(type) > 1e15)
        return QStringLiteral(" And 1=0");   // no item has a fractional type
    values << qint64(type);
    return QStringLiteral(" And Type=?");
}

void frmQuery1::buildTypeCondition() { m_typeCondition = TypeCondition(strType, m_typeValues); }

void frmQuery1::Form_Load()
{
    // Only the exact texts "0" and "1" get a title of their own; another number still filters the
    // items under the general title.
    if (strType == QLatin1String("0"))
        setWindowTitle(QStringLiteral("资产选择 [固定资产]"));
    else if (strType == QLatin1String("1"))
        setWindowTitle(QStringLiteral("资产选择 [消耗品]"));
    else
        setWindowTitle(QStringLiteral("资产选择"));
    try {
        // Emptied first, so a query that fails leaves its list and those after it empty instead of
        // showing old rows.
        for (QTreeView* list : {lvwType, lvwBrand, lvwModel})
            Model(list)->clearRows();
        fillList(lvwType, QStringLiteral("Select ID1,Name From Dictionary Where Grade=1 Order By XID"), {}, kClassFields,
                 QStringLiteral("ID1"));
        fillList(lvwBrand, QStringLiteral("Select ID2,Name From Dictionary Where Grade=2 Order By XID"), {}, kClassFields,
                 QStringLiteral("ID2"));
        // Rebuilt on each load because strType is public and may have changed since the last one.
        buildTypeCondition();
        fillList(lvwModel,
                 QStringLiteral("Select ID,Name From Dictionary Where Grade=4") + m_typeCondition +
                     QStringLiteral(" Order By XID"),
                 m_typeValues, kItemFields, {}, {}, true);
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e.text, this);
    }
}

void frmQuery1::rDataRefrsh(int kind, const QString& key)
{
    try {
        if (kind == 1) {
            fillList(lvwBrand, QStringLiteral("Select ID2,Name From Dictionary Where Grade=2 And ID1=? Order By XID"), {key},
                     kClassFields, QStringLiteral("ID2"));
            buildTypeCondition();
            // The key is bound before the type value because ID1=? stands before Type=? in the
            // text.
            fillList(lvwModel,
                     QStringLiteral("Select ID,Name From Dictionary Where Grade=4 And ID1=?") + m_typeCondition +
                         QStringLiteral(" Order By XID"),
                     QVariantList{key} + m_typeValues, kItemFields, {}, {}, true);
        } else if (kind == 2) {
            // A minor class refills only the items, with the type condition last built by
            // Form_Load or a kind 1 call.
            fillList(lvwModel,
                     QStringLiteral("Select ID,Name From Dictionary Where Grade=4 And ID2=?") + m_typeCondition +
                         QStringLiteral(" Order By XID"),
                     QVariantList{key} + m_typeValues, kItemFields, {}, {}, true);
        }
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("rDataRefrsh"), e.text, this);
    }
}
