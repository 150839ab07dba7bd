// The editable combos of the program as a clerk meets them: one that shows no
// text, whether it opened so or was emptied by a button, has no item chosen,
// so the first Down takes its first item and Up does nothing; a stored value
// shows as it is. Each combo is filled the way its window fills it.
#include "EditorRun.h"
#include "WindowControls.h"

#include <QComboBox>
#include <QHash>
#include <QTabWidget>
#include <QTest>

namespace {

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// the tab pages that hold the control brought forward
void bringForward(QWidget* control)
{
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
}

// the values that the combos under test offer: three stored values of each
// register column, rooms of asset items, duties of employees, the fees of a
// dormitory; the key of the newest record written for each edit window
QHash<QString, qint64> sampleLists()
{
    using namespace Fixture;
    Rows::sampleCompany();
    QHash<QString, qint64> newest;
    const auto store = [&newest](const char* window, const Rows::Columns& columns) {
        const QString name = QLatin1String(window);
        newest[name] = RegisterRun::row(FindRegisterWindows(name)->description(), columns);
    };
    const std::pair<const char*, const char*> offered[] = {
        {"frmAttendance1", "Type"}, {"frmDocument1", "Type"}, {"frmFile1", "Type"}, {"frmCar3", "Type"},
        {"frmRefectory1", "Unit"}};
    for (const auto& [window, column] : offered)
        for (const char* value : {"乙类", "甲类", "丙类"})
            store(window, {{QLatin1String(column), QString::fromUtf8(value)}});
    Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B2C"), .id = QStringLiteral("A010"),
                .name = QStringLiteral("扫描仪"), .more = {{QStringLiteral("Room"), QStringLiteral("一号库房")}}});
    Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B3C"), .id = QStringLiteral("A011"),
                .name = QStringLiteral("复印机"), .more = {{QStringLiteral("Room"), QStringLiteral("二号库房")}}});
    Rows::employee({.id = 5, .name = QStringLiteral("孙七"), .branch = 1,
                    .more = {{QStringLiteral("Duty"), QStringLiteral("经理")}, {QStringLiteral("Folk"), QStringLiteral("回族")}}});
    Rows::employee({.id = 6, .name = QStringLiteral("周八"), .branch = 1,
                    .more = {{QStringLiteral("Duty"), QStringLiteral("主管")}}});
    store("frmHouse1", {{QStringLiteral("Name"), QStringLiteral("101")}, {QStringLiteral("Type"), QStringLiteral("男宿舍")}});
    for (const char* fee : {"电费", "水费", "网费"})
        Rows::insert(QStringLiteral("HouseFee"), {{QStringLiteral("HID"), newest.value(QStringLiteral("frmHouse1"))},
                                                 {QStringLiteral("Name"), QStringLiteral("宿舍费用")},
                                                 {QStringLiteral("Type"), QString::fromUtf8(fee)}});
    return newest;
}

} // namespace

class TestComboBoxes : public QObject {
    Q_OBJECT
private slots:
    // window: a main-window command, a register's edit window or the
    // master-data editor's command; key: the editor's node, or "stored" for
    // an edit window on its newest stored record ("" adds one); combo: the
    // box; shown: what it shows when the window opens; emptied: the button
    // that empties it after the clerk chose an item ("" none)
    void anEmptyComboHasNoItemChosen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("请假记录, 部门") << "frmAttendance1" << "" << "cmbBranch" << "" << "";
        QTest::newRow("请假记录, 类型") << "frmAttendance1" << "" << "cmbType" << "" << "";
        QTest::newRow("公司文件, 类型") << "frmDocument1" << "" << "cmbType" << "" << "";
        QTest::newRow("行政发文, 类型") << "frmFile1" << "" << "cmbType" << "" << "";
        QTest::newRow("车辆费用, 费用类型") << "frmCar3" << "" << "cmbType" << "" << "";
        QTest::newRow("食堂管理, 计量单位") << "frmRefectory1" << "" << "cmbUnit" << "" << "";
        QTest::newRow("资产增加, 存放地点") << "AssetsModify_AssetsNameAdd" << "1A2B" << "cmbRoom" << "" << "";
        QTest::newRow("员工增加, 职务") << "AssetsModify_EmployeeAdd" << "2E" << "cmbDuty" << "" << "";
        QTest::newRow("员工增加, 民族") << "AssetsModify_EmployeeAdd" << "2E" << "cmbFolk" << "" << "";
        QTest::newRow("员工增加, 婚否") << "AssetsModify_EmployeeAdd" << "2E" << "cmbMarriage" << "" << "";
        QTest::newRow("日志查询, 清除条件") << "frmLog" << "" << "cmbModuleName" << "" << "cmdClearQuery";
        QTest::newRow("请假记录, a stored 类型") << "frmAttendance1" << "stored" << "cmbType" << "丙类" << "";
        QTest::newRow("资产修改, a stored 存放地点") << "AssetsModify_AssetsNameMod" << "1A2B3C" << "cmbRoom"
                                             << "二号库房" << "";
        QTest::newRow("员工修改, a stored 民族") << "AssetsModify_EmployeeMod" << "5F" << "cmbFolk" << "回族" << "";
        QTest::newRow("宿舍费用, a stored 类型, then 增加") << "frmHouse1" << "stored" << "cmbFeeType" << "网费"
                                                  << "cmdFeeAdd";
    }
    void anEmptyComboHasNoItemChosen()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(QString, emptied);
        QHash<QString, qint64> newest;
        EditorRun e([&newest] { newest = sampleLists(); });
        std::unique_ptr<QWidget> own;
        QWidget* w = e.openActive(window, key == QLatin1String("stored") ? QString::number(newest.value(window)) : key, own);
        QVERIFY(w);
        auto* box = Controls::child<QComboBox>(w, combo);
        QVERIFY(box->isEditable());
        QVERIFY2(box->count() >= 2, qPrintable(Controls::items(box).join(QLatin1Char(','))));
        bringForward(box);
        QCOMPARE(box->currentText(), shown);

        const auto focus = [box] {
            box->setFocus(Qt::TabFocusReason);
            return Controls::focusName() == box->objectName();
        };
        QVERIFY(focus());
        if (!emptied.isEmpty()) {
            // the clerk chooses an item, and the button empties the box
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            QVERIFY(!box->currentText().isEmpty());
            Controls::button(w, qPrintable(emptied))->click();
            QVERIFY(focus());
        }
        if (shown.isEmpty() || !emptied.isEmpty()) {
            // Up leaves the empty box empty, and the first Down takes the first item
            QCOMPARE(box->currentText(), QString());
            press(Qt::Key_Up);
            QCOMPARE(box->currentText(), QString());
            press(Qt::Key_Down);
            QCOMPARE(box->currentText(), box->itemText(0));
        }
        QVERIFY(e.ui().messages.isEmpty());
    }
};

LARKSPAN_DB_TEST_MAIN(TestComboBoxes)
#include "test_comboboxes.moc"
