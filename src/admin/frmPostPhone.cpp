#include "frmPostPhone.h"

#include "common/GridModel.h"
#include "common/SqlCondition.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "widgets/GridView.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>
#include <QTreeWidget>

QStringList PostPhoneProvinces()
{
    QStringList out;
    Db::forEachRow(QStringLiteral("SELECT COALESCE(Province, '') AS P FROM PostPhone GROUP BY COALESCE(Province, '') "
                                  "ORDER BY COALESCE(Province, '')"),
                   {}, [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

void LoadPostPhone(const QString& province, GridModel& model)
{
    QString sql = QStringLiteral("SELECT Province, ProvinceShort, City, Phone, Post FROM PostPhone");
    QVariantList params;
    if (!province.isEmpty())
        SqlCondition::equals(QStringLiteral("Province"), province).appendTo(sql, params);
    sql += QStringLiteral(" ORDER BY Province");
    QList<GridModel::Row> rows;
    try {
        Db::forEachRow(sql, params, [&rows](const QSqlQuery& q) {
            GridModel::Row r;
            for (int i = 0; i < 5; ++i)
                r.cells << q.value(i).toString();
            rows.append(std::move(r));
        });
    } catch (const DbError&) {
        // the rows read before the failure are filled in; a failure before
        // the first row has filled nothing
        if (!rows.isEmpty())
            model.load(std::move(rows));
        throw;
    }
    model.load(std::move(rows));
}

namespace {
// the window's size when it is not maximised (twips)
constexpr int kWidth = 12000;
constexpr int kHeight = 7000;
} // namespace

frmPostPhone::frmPostPhone(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPostPhone"));
    setWindowTitle(QStringLiteral("电话区号邮政编码"));
    L = new QTreeWidget(this);
    L->setObjectName(QStringLiteral("L"));
    L->setRootIsDecorated(false);
    m_model = new GridModel(this);
    M = new QTableView(this);
    M->setObjectName(QStringLiteral("M"));
    resize(sizeHint());
    MaximiseWhenShown(this);

    // M_Load: the header
    m_model->setColumns({{QStringLiteral("省份"), 1500},
                         {QStringLiteral("省份简称"), 1500},
                         {QStringLiteral("城市"), 1500},
                         {QStringLiteral("电话区号"), 1500},
                         {QStringLiteral("邮政编码"), 1500}},
                        GridModel::RunningNumber | GridModel::BlankRowWhenEmpty);
    m_model->setHeaderHeightTwips(GridModel::kHeaderHeight);
    // the header and one blank row until a fill fills it
    m_model->load({});
    SetupGridView(M, m_model);

    L_Show();
    M_Show(QString());
    // the grid shows the province clicked (every click fills it again) or
    // chosen with the arrow keys
    OnItemChosen(L, [this](const QModelIndex& row) { M_Show(L->itemFromIndex(row)->text(2)); });
}

QSize frmPostPhone::sizeHint() const
{
    return {TwipsToPixels(kWidth), TwipsToPixels(kHeight)};
}

void frmPostPhone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // the list at the left edge, 2025 twips wide, the grid right of it the
    // window's outer width less 2155 twips wide; both from the top, as high
    // as the window's inner height. A size that cannot be set is passed over.
    const int grid = LessTwips(OuterSize(this), 2155, 0).width();
    L->setGeometry(0, 0, TwipsToPixels(2025), height());
    if (grid > 0)
        M->setGeometry(TwipsToPixels(2025), 0, grid, height());
}

void frmPostPhone::L_Show()
{
    L->clear();
    L->setColumnCount(3);
    L->setHeaderLabels({QString(), QStringLiteral("省份"), QString()});
    L->header()->resizeSection(0, TwipsToPixels(400));
    L->header()->resizeSection(1, TwipsToPixels(1500));
    L->setColumnHidden(2, true);
    L->setCurrentItem(new QTreeWidgetItem(L, {QStringLiteral("0"), QStringLiteral("全部"), QString()}));
    try {
        int position = 0;
        for (const QString& p : PostPhoneProvinces())
            new QTreeWidgetItem(L, {QString::number(++position), p, p});
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("L_Show"), e, this);
    }
}

void frmPostPhone::M_Show(const QString& province)
{
    try {
        LoadPostPhone(province, *m_model);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("M_Show"), e, this);
    }
}
