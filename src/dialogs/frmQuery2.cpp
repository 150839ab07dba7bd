#include "frmQuery2.h"

#include "widgets/Controls.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace {
const QString kCompany = QStringLiteral("全公司");
const QString kDeparted = QStringLiteral("离职员工");
const QString kByStatus = QStringLiteral("Select Name From Employee Where Status=? Order By ID");
}

frmQuery2::frmQuery2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuery2"));
    setWindowTitle(QStringLiteral("员工查询  [可多项选择]"));
    FixedDialog(this, QSize(TwipsToPixels(6030), TwipsToPixels(5415)));

    M = new QListWidget(this);
    M->setObjectName(QStringLiteral("M"));
    M->setSelectionMode(QAbstractItemView::SingleSelection);
    M->setGeometry(0, 0, TwipsToPixels(2775), TwipsToPixels(4740));
    L = new QListWidget(this);
    L->setObjectName(QStringLiteral("L"));
    // a click marks a name, a second click unmarks it
    L->setSelectionMode(QAbstractItemView::MultiSelection);
    L->setUniformItemSizes(true);
    L->setGeometry(TwipsToPixels(2880), 0, TwipsToPixels(3135), TwipsToPixels(4740));

    cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdOK->setGeometry(TwipsToPixels(3000), TwipsToPixels(4920), TwipsToPixels(1400), TwipsToPixels(360));
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    cmdCancel->setGeometry(TwipsToPixels(4440), TwipsToPixels(4920), TwipsToPixels(1400), TwipsToPixels(360));

    connect(cmdOK, &QPushButton::clicked, this, &frmQuery2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // a click on a group (the group chosen too, which drops the names
    // marked), or a move onto it with the keys
    OnItemChosen(M, [this](const QModelIndex& row) {
        if (!m_loading)
            M_Click(M->item(row.row())->text());
    });
    Form_Load();
    CentreOnScreen(this);
}

void frmQuery2::Form_Load()
{
    LoadListBox(kByStatus, {1}, L, QStringLiteral("Name"));
    m_loading = true;
    M->clear();
    try {
        QStringList groups{kCompany};
        Db::forEachRow(QStringLiteral("Select ID,Name From Branch Order By ID"), {}, [&](const QSqlQuery& q) {
            groups << q.value(1).toString();   // a Null name is an empty item
        });
        groups << kDeparted;
        M->addItems(groups);
    } catch (const DbError& e) {
        M->addItem(kCompany);
        Ui::errorMsg(QStringLiteral("Form_Load"), e.text, this);
    }
    // no group is selected; the names are the whole company's
    M->clearSelection();
    M->setCurrentRow(-1);
    m_loading = false;
}

void frmQuery2::M_Click(const QString& group)
{
    if (group == kCompany) {
        LoadListBox(kByStatus, {1}, L, QStringLiteral("Name"));
    } else if (group == kDeparted) {
        LoadListBox(kByStatus, {0}, L, QStringLiteral("Name"));
    } else {
        // the current employees of every department of that name, only its own
        // members; the empty item stands for the departments without a name
        QString sql = QStringLiteral("Select Name From Employee Where Status=1 And Branch In "
                                     "(Select ID From Branch Where Name=?");
        if (group.isEmpty())
            sql += QStringLiteral(" Or Name Is Null");
        sql += QStringLiteral(") Order By ID");
        LoadListBox(sql, {group.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(group)}, L, QStringLiteral("Name"));
    }
}

void frmQuery2::cmdOK_Click()
{
    for (int i = 0; i < L->count(); ++i) {
        QListWidgetItem* item = L->item(i);
        if (!item->isSelected())
            continue;
        SelectName = SelectName.isEmpty() ? item->text() : SelectName + QLatin1Char(',') + item->text();
    }
    accept();   // hides the window; the caller reads SelectName and releases it
}

QString frmQuery2::PickNames(QWidget* parent)
{
    frmQuery2 picker(parent);
    picker.exec();
    return picker.SelectName;
}
