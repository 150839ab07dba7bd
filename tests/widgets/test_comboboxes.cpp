// The editable combos of the program as a clerk meets them: one that shows no
// text, whether it opened so or was emptied by a button, has no item chosen,
// so the first Down takes its first item and Up does nothing; a stored value
// shows as it is, and when it is one of the items (exactly, case and all)
// that item is chosen, so Down takes the next and Up the one before; what the
// clerk types stays as typed. Each combo is filled the way its window fills
// it.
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

const QString kLongBank =
    QStringLiteral("中国工商银行股份有限公司广东省深圳市南山区科技园支行高新技术产业园区南区第二营业网点暨对公业务与个人理财服务中心");

// the values that the combos under test offer: three stored values of each
// register column, rooms of asset items, duties, peoples and a bank of
// employees, the canteen's kinds, the fees of a dormitory, a department and
// overtime booked to it; the key of the newest record written for each edit
// window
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
                    .more = {{QStringLiteral("Duty"), QStringLiteral("主管")},
                             {QStringLiteral("Folk"), QStringLiteral("穿青人")}}});
    // a bank's name longer than the box takes as typed, the only bank stored
    Rows::employee({.id = 7, .name = QStringLiteral("吴九"), .branch = 1,
                    .more = {{QStringLiteral("Bank1"), kLongBank}}});
    // the canteen's kinds, the newest purchase of kind C类
    for (const char* type : {"A类", "D类", "B类", "C类"})
        store("frmRefectory1", {{QStringLiteral("Type"), QString::fromUtf8(type)}});
    // a department of Latin letters, and overtime booked to it spelt in
    // small letters
    Rows::department({.id = 4, .name = QStringLiteral("IT部")});
    store("frmAddClass1", {{QStringLiteral("Branch"), QStringLiteral("it部")}});
    store("frmHouse1", {{QStringLiteral("Name"), QStringLiteral("101")}, {QStringLiteral("Type"), QStringLiteral("男宿舍")}});
    // a plate in capitals
    Rows::insert(QStringLiteral("Car"), {{QStringLiteral("Number"), QStringLiteral("粤B·A12345")}});
    for (const char* fee : {"电费", "水费", "网费"})
        Rows::insert(QStringLiteral("HouseFee"), {{QStringLiteral("HID"), newest.value(QStringLiteral("frmHouse1"))},
                                                 {QStringLiteral("Name"), QStringLiteral("宿舍费用")},
                                                 {QStringLiteral("Type"), QString::fromUtf8(fee)}});
    return newest;
}

// the window opened over the sample lists on the key ("stored": the newest
// record written for the edit window), with its combo on the page in front;
// no combo when the window did not open
struct OpenCombo {
    QHash<QString, qint64> newest;
    EditorRun e{[this] { newest = sampleLists(); }};
    std::unique_ptr<QWidget> own;
    QWidget* w = nullptr;
    QComboBox* box = nullptr;

    OpenCombo(const QString& window, const QString& key, const QString& combo)
    {
        w = e.openActive(window, key == QLatin1String("stored") ? QString::number(newest.value(window)) : key, own);
        if (!w)
            return;
        box = Controls::child<QComboBox>(w, combo);
        bringForward(box);
    }
    // the clerk tabs into the combo
    bool focus()
    {
        box->setFocus(Qt::TabFocusReason);
        return Controls::focusName() == box->objectName();
    }
};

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
        OpenCombo o(window, key, combo);
        QComboBox* box = o.box;
        QVERIFY(box && box->isEditable());
        QVERIFY2(box->count() >= 2, qPrintable(Controls::items(box).join(QLatin1Char(','))));
        QCOMPARE(box->currentText(), shown);

        QVERIFY(o.focus());
        if (!emptied.isEmpty()) {
            // the clerk chooses an item, and the button empties the box
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            QVERIFY(!box->currentText().isEmpty());
            Controls::button(o.w, qPrintable(emptied))->click();
            QVERIFY(o.focus());
        }
        if (shown.isEmpty() || !emptied.isEmpty()) {
            // Up leaves the empty box empty, and the first Down takes the first item
            QCOMPARE(box->currentText(), QString());
            press(Qt::Key_Up);
            QCOMPARE(box->currentText(), QString());
            press(Qt::Key_Down);
            QCOMPARE(box->currentText(), box->itemText(0));
        }
        QVERIFY(o.e.ui().messages.isEmpty());
    }

    // window, key, combo as above; shown: the stored text the combo shows
    // when the window opens; up: what Up shows from there; down: what Down
    // shows from there (the shown text again where no item comes before or
    // after)
    void aStoredItemIsChosen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::newRow("食堂管理, a stored 类型") << "frmRefectory1" << "stored" << "cmbType" << "C类" << "B类" << "D类";
        QTest::newRow("员工修改, a stored 民族") << "AssetsModify_EmployeeMod" << "5F" << "cmbFolk" << "回族" << "蒙古族"
                                           << "藏族";
        QTest::newRow("宿舍费用, a stored 类型, the last") << "frmHouse1" << "stored" << "cmbFeeType" << "网费" << "电费"
                                                   << "网费";
        QTest::newRow("员工修改, a stored 银行 longer than the box takes")
            << "AssetsModify_EmployeeMod" << "7F" << "cmbBank1" << kLongBank << kLongBank << kLongBank;
        // a text that none of the items holds: Up keeps it, and the first Down
        // takes the first item
        QTest::newRow("员工修改, a 民族 none of the items") << "AssetsModify_EmployeeMod" << "6F" << "cmbFolk" << "穿青人"
                                                    << "穿青人" << "汉族";
        QTest::newRow("加班记录, a 部门 an item holds in capitals") << "frmAddClass1" << "stored" << "cmbBranch" << "it部"
                                                            << "it部" << "总经办";
    }
    void aStoredItemIsChosen()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(QString, up);
        QFETCH(QString, down);
        OpenCombo o(window, key, combo);
        QComboBox* box = o.box;
        QVERIFY(box && box->isEditable());
        QCOMPARE(box->currentText(), shown);
        QVERIFY(o.focus());

        press(Qt::Key_Up);
        QCOMPARE(box->currentText(), up);
        if (up != shown) {
            // back on the stored item
            press(Qt::Key_Down);
            QCOMPARE(box->currentText(), shown);
        }
        press(Qt::Key_Down);
        QCOMPARE(box->currentText(), down);
        QVERIFY(o.e.ui().messages.isEmpty());
    }

    // what the clerk types stays as typed when the box is left: the start of
    // an item is not completed, and an item in another letter case does not
    // take its place (one row for each kind of window that makes its combos)
    void aTypedTextStaysAsTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::newRow("请假记录, the start of a 类型") << "frmAttendance1" << "" << "cmbType" << "乙";
        QTest::newRow("车辆费用, a 车牌 in small letters") << "frmCar3" << "" << "cmbNumber" << "粤b·a12345";
        QTest::newRow("加班记录, a 部门 in small letters") << "frmAddClass1" << "" << "cmbBranch" << "it部";
        QTest::newRow("资产增加, the start of a 存放地点") << "AssetsModify_AssetsNameAdd" << "1A2B" << "cmbRoom" << "一号";
        QTest::newRow("员工增加, the start of a 民族") << "AssetsModify_EmployeeAdd" << "2E" << "cmbFolk" << "蒙";
        QTest::newRow("日志查询, the start of a 模块") << "frmLog" << "" << "cmbModuleName" << "员工";
        QTest::newRow("车辆信息查询, a 车牌 in small letters") << "frmReport17" << "" << "cmbNumber" << "粤b·a12345";
        QTest::newRow("车辆费用 list, a 车牌 searched in small letters") << "frmCar2" << "" << "cmbContent" << "粤b·a12345";
    }
    void aTypedTextStaysAsTyped()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        Edition = 0;
        OpenCombo o(window, key, combo);
        QComboBox* box = o.box;
        QVERIFY(box && box->isEditable());
        if (window == QLatin1String("frmCar2")) {
            // the query bar on 车牌, which offers the plates
            auto* cmbField = Controls::child<QComboBox>(o.w, QStringLiteral("cmbField"));
            cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("车牌")));
            emit cmbField->activated(cmbField->currentIndex());
        }
        QVERIFY2(box->findText(typed, Qt::MatchStartsWith) >= 0, qPrintable(Controls::items(box).join(QLatin1Char(','))));
        QVERIFY(o.focus());
        box->clearEditText();
        // typed as an input method hands its characters over
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(box->currentText(), typed);
        press(Qt::Key_Tab);
        QVERIFY(Controls::focusName() != box->objectName());
        QCOMPARE(box->currentText(), typed);
        QVERIFY(o.e.ui().messages.isEmpty());
    }
};

LARKSPAN_DB_TEST_MAIN(TestComboBoxes)
#include "test_comboboxes.moc"
