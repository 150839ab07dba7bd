// The vehicle registers beyond the register contract: the 合计 row of an
// empty register, 删除车辆所有信息 (the records of the plate, the one vehicle,
// one log row), a record saved while another clerk deletes its vehicle (in
// either order, never left under the plate of a vehicle its window offered
// that has gone; a plate that named no vehicle stored as typed), the vehicle's
// save (its log module, the order of its refusals, blanks kept, pictures
// stored after a failed 保存), the plate handed to a new record and the query
// within a plate, the totals by kind, and the repair register's own error
// texts.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/PictureFile.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "vehicles/VehicleRegisters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

using namespace Fixture;
using namespace Fixture::RegisterRun;
using Controls::button;
using Controls::child;
using Controls::combo;

namespace {

qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {})
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toLongLong();
}

// the texts of the grid's 合计 row under the columns' captions
QString total(const GridModel& g, const QString& caption)
{
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.headerText(c) == caption)
            return g.text(g.recordCount(), c);
    return QStringLiteral("<no column>");
}

qint64 vehicle(const QString& plate, const QString& brand = QString(), const QVariant& price = 100)
{
    return row(CarRegister(), {{QStringLiteral("Number"), plate}, {QStringLiteral("Brand"), brand},
                               {QStringLiteral("BuyPrice"), price}});
}

// the four registers of a vehicle's records: the list window, the description
struct RecordRegister {
    const char* list;
    const Register::Description& (*description)();
};
const RecordRegister kRecordRegisters[] = {{"frmCar2", &CarFeeRegister},
                                           {"frmCar4", &CarUseRegister},
                                           {"frmCar6", &CarInsuranceRegister},
                                           {"frmCar8", &CarMaintainRegister}};

// a row of each record register for a new record and for a change of one
void addRecordRows(const std::function<void(const QByteArray& tag, int record, bool adding)>& more)
{
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("adding");
    for (int i = 0; i < int(std::size(kRecordRegisters)); ++i)
        for (const bool adding : {true, false})
            more(QByteArray(kRecordRegisters[i].list) + (adding ? " add" : " change"), i, adding);
}

// the sample texts of a record under the plate
QStringList recordTexts(const Register::Description& d, const QString& salt, const QString& plate)
{
    QStringList texts = samples(d, salt);
    texts[Register::FieldIndex(d, QStringLiteral("Number"))] = plate;
    return texts;
}

// a stored record under the plate
qint64 storedRecord(const Register::Description& d, const QString& plate)
{
    Rows::Columns columns = rowColumns(d, QStringLiteral("乙"));
    columns.insert(QStringLiteral("Number"), plate);
    return row(d, columns);
}

// the save's refusal of a plate whose vehicle has gone, as the register's
// edit window tells it
QString vehicleGone(const Register::Description& d)
{
    return QStringLiteral("cmdSave_Click") + (d.errorJoin.isEmpty() ? QStringLiteral("的错误为:") : d.errorJoin) +
           QStringLiteral("该车辆已经不存在");
}

} // namespace

class TestVehicleRegisters : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet();
        Edition = 0;
        PopedomLevel = 2;
    }
    void cleanup()
    {
        closeSet();
    }

    // the five vehicle lists' running-number column "ID" is 600 twips wide
    void runningNumberColumn_data()
    {
        QTest::addColumn<QString>("list");
        for (const char* name : {"frmCar", "frmCar2", "frmCar4", "frmCar6", "frmCar8"})
            QTest::newRow(name) << name;
    }
    void runningNumberColumn()
    {
        QFETCH(QString, list);
        const std::unique_ptr<RegisterListWindow> w = openRegister(list);
        w->show();
        QCOMPARE(w->grid().headerText(0), QStringLiteral("ID"));
        QCOMPARE(w->grid().columnWidthTwips(0), 600);
        QVERIFY(child<QTableView>(w.get(), QStringLiteral("M"))->columnWidth(0) >= TwipsToPixels(600));
    }

    // the plate list of a record list reaches 600 twips below the grid,
    // beside the query bar
    void plateListBesideTheQueryBar_data()
    {
        QTest::addColumn<QString>("list");
        for (const char* name : {"frmCar2", "frmCar4", "frmCar6", "frmCar8"})
            QTest::newRow(name) << name;
    }
    void plateListBesideTheQueryBar()
    {
        QFETCH(QString, list);
        const std::unique_ptr<RegisterListWindow> w = openRegister(list);
        w->show();
        const QWidget* L = child<QWidget>(w.get(), QStringLiteral("L"));
        const QWidget* M = child<QWidget>(w.get(), QStringLiteral("M"));
        const QWidget* P2 = child<QWidget>(w.get(), QStringLiteral("P2"));
        QCOMPARE(L->y(), M->y());
        QCOMPARE(L->height(), M->height() + TwipsToPixels(600));
        QVERIFY(P2->geometry().bottom() <= L->geometry().bottom());
        QVERIFY(P2->x() > L->geometry().right());
    }

    // a vehicle's date pickers always hold a day: a new record's show today,
    // and no check box beside them takes the day away
    void datePickersHoldADay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("pickers");
        QTest::newRow("车辆信息") << "frmCar1" << QStringList{"DTP1", "DTP2"};
        QTest::newRow("车辆费用") << "frmCar3" << QStringList{"DTP1"};
        QTest::newRow("出车记录") << "frmCar5" << QStringList{"DTP1", "DTP2"};
        QTest::newRow("投保记录") << "frmCar7" << QStringList{"DTP1", "DTP2"};
        QTest::newRow("维修记录") << "frmCar9" << QStringList{"DTP1"};
    }
    void datePickersHoldADay()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, pickers);
        ui->clock = QDateTime(QDate(2024, 6, 7), QTime(8, 30));
        const std::unique_ptr<RegisterEditWindow> w = editRegister(window, true);
        QCOMPARE(pickerDays(w.get()), pickersOn(pickers, QDate(2024, 6, 7)));
        QCOMPARE(w->findChildren<QCheckBox*>(), QList<QCheckBox*>());
    }

    // 删除车辆所有信息: the four kinds of records whose plate equals the
    // vehicle's exactly, then that one vehicle; one log row in grid order
    void deleteVehicleWithRecords()
    {
        const qint64 id = row(CarRegister(), {{QStringLiteral("Number"), QStringLiteral("京A1")},
                                              {QStringLiteral("Brand"), QStringLiteral("品")},
                                              {QStringLiteral("Pattern"), QStringLiteral("型")},
                                              {QStringLiteral("Type"), QStringLiteral("类")},
                                              {QStringLiteral("Motor"), QStringLiteral("发")},
                                              {QStringLiteral("Easel"), QStringLiteral("底")},
                                              {QStringLiteral("Color"), QStringLiteral("红")},
                                              {QStringLiteral("Weight"), QStringLiteral("5吨")},
                                              {QStringLiteral("Seat"), QStringLiteral("5")},
                                              {QStringLiteral("MakeDate"), QDate(2024, 3, 5)},
                                              {QStringLiteral("BuyDate"), QDate(2024, 4, 6)},
                                              {QStringLiteral("BuyPrice"), 12.5},
                                              {QStringLiteral("Memo"), QStringLiteral("备")}});
        const qint64 twin = vehicle(QStringLiteral("京A1"));
        vehicle(QStringLiteral("京A12"));
        for (const char* table : {"CarFee", "CarUse", "CarInsurance", "CarMaintain"})
            for (const char* plate : {"京A1", "京A1", "京A12", " 京A1", "京a1"})
                Rows::insert(QString::fromLatin1(table), {{QStringLiteral("Number"), QString::fromUtf8(plate)}});

        const auto opened = openRegister(QStringLiteral("frmCar"));
        RegisterListWindow& list = *opened;
        list.show();
        selectRecord(&list, id);
        button(&list, "cmdDel1")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个车辆信息(包含出车记录、车辆费用、投保记录、维修记录)")});
        for (const char* table : {"CarFee", "CarUse", "CarInsurance", "CarMaintain"}) {
            QCOMPARE(count(QString::fromLatin1(table), QStringLiteral("Number = ?"), {QStringLiteral("京A1")}), 0);
            QCOMPARE(count(QString::fromLatin1(table)), 3);
        }
        QCOMPARE(gridIds(list.grid()).contains(QString::number(id)), false);
        QCOMPARE(count(QStringLiteral("Car")), 2);
        QCOMPARE(count(QStringLiteral("Car"), QStringLiteral("ID = ?"), {twin}), 1);
        QCOMPARE(logRows(), (QList<QStringList>{
                                {QStringLiteral("车辆登记"), QStringLiteral("删除"),
                                 QStringLiteral("【删除】 车牌:京A1 品牌:品 型号:型 车辆类型:类 发动机:发 底盘:底 颜色:红 "
                                                "载重:5吨 座位:5 生产时间:2024-03-05 购买时间:2024-04-06 "
                                                "购买金额:12.50 备注:备")}}));

        // a cancelled question deletes nothing
        ui->clear();
        selectRecord(&list, twin);
        ui->answers.enqueue(Ui::Answer::Cancel);
        button(&list, "cmdDel1")->click();
        QCOMPARE(count(QStringLiteral("Car")), 2);
        QCOMPARE(logRows().size(), 1);
    }

    // a cost, trip, policy or repair typed in the edit window while another
    // clerk deletes the vehicle of its plate: saved while the vehicle stays;
    // refused with its message when the vehicle that the window offered went
    // before 保存 (with its records by 删除车辆所有信息, or its row alone) or
    // while the save waits for the delete's lock, the window open with the
    // typed entry, nothing stored, no log row. A plate that named no vehicle
    // when the window opened (a hired car's, or an older record's whose
    // vehicle row was deleted alone) is stored as typed.
    void saveWhileTheVehicleGoes_data()
    {
        QTest::addColumn<QString>("how");
        addRecordRows([](const QByteArray& tag, int record, bool adding) {
            for (const char* how : {"kept", "no vehicle", "vehicle row deleted before opening", "deleted before",
                                    "vehicle row deleted before", "deleted while saving"})
                QTest::newRow(tag + ", " + how) << QString::fromLatin1(how) << record << adding;
        });
    }
    void saveWhileTheVehicleGoes()
    {
        QFETCH(int, record);
        QFETCH(bool, adding);
        QFETCH(QString, how);
        const RecordRegister& r = kRecordRegisters[record];
        const Register::Description& d = r.description();
        const QString plate = QStringLiteral("京A1");
        const qint64 car = vehicle(plate);
        const qint64 id = adding ? 0 : storedRecord(d, plate);
        const QStringList before = adding ? QStringList() : *Register::LoadRecord(d, id);
        const QStringList texts =
            recordTexts(d, QStringLiteral("甲"), how == QStringLiteral("no vehicle") ? QStringLiteral("粤B·Z9999") : plate);
        // the other clerk's delete, committed: the vehicle with its records
        // (删除车辆所有信息) or its row alone (删除)
        const auto otherClerkDeletes = [&](bool records) {
            SecondClerk other(*set);
            Db::Transaction tx(other.db());
            if (records)
                Clerk::removeVehicle(other.db(), car);
            else
                Clerk::remove(other.db(), QStringLiteral("Car"), QStringLiteral("ID = ?"), car);
            tx.commit();
        };
        if (how == QStringLiteral("vehicle row deleted before opening"))
            otherClerkDeletes(false);
        const std::unique_ptr<RegisterListWindow> list = openRegister(QString::fromLatin1(r.list));
        list->show();
        if (!adding)
            selectRecord(list.get(), id);
        bool open = false;
        QStringList kept;
        Race race;
        onNextModal([&](QWidget* w) {
            type(w, d, texts);
            if (how == QStringLiteral("deleted while saving")) {
                race = raceSecondClerkFirst(*set, [car](QSqlDatabase db) { Clerk::removeVehicle(db, car); },
                                            [w] { button(w, "cmdSave")->click(); });
            } else {
                if (how == QStringLiteral("deleted before") || how == QStringLiteral("vehicle row deleted before"))
                    otherClerkDeletes(how == QStringLiteral("deleted before"));
                button(w, "cmdSave")->click();
            }
            open = w->isVisible();
            kept = shown(w, d);
            if (open)
                button(w, "cmdCancel")->click();
        });
        button(list.get(), adding ? "cmdAdd" : "cmdSave")->click();
        QCOMPARE(race.secondError, QString());
        if (how == QStringLiteral("kept") || how == QStringLiteral("no vehicle") ||
            how == QStringLiteral("vehicle row deleted before opening")) {
            QCOMPARE(ui->texts(), QStringList());
            QCOMPARE(open, false);
            const qint64 saved = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(d.table)).toLongLong();
            QCOMPARE(*Register::LoadRecord(d, saved), texts);
            QCOMPARE(count(d.table), 1);
            QCOMPARE(logRows().size(), 1);
            return;
        }
        QCOMPARE(ui->texts(), QStringList{vehicleGone(d)});
        QCOMPARE(open, true);
        QCOMPARE(kept, texts);
        // the vehicle row alone leaves a changed record as it was
        if (how == QStringLiteral("vehicle row deleted before") && !adding) {
            QCOMPARE(count(d.table), 1);
            QCOMPARE(*Register::LoadRecord(d, id), before);
        } else {
            QCOMPARE(count(d.table), 0);
        }
        QCOMPARE(count(QStringLiteral("Log")), 0);
        if (how == QStringLiteral("deleted while saving") && set->kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
    }

    // the save holds the vehicle's lock when another clerk's
    // 删除车辆所有信息 starts: the delete waits for the save's commit and then
    // takes the record just saved with the vehicle's others; nothing is left
    // under the plate
    void vehicleDeletedWhileTheSaveHoldsIt_data()
    {
        addRecordRows([](const QByteArray& tag, int record, bool adding) { QTest::newRow(tag) << record << adding; });
    }
    void vehicleDeletedWhileTheSaveHoldsIt()
    {
        QFETCH(int, record);
        QFETCH(bool, adding);
        const Register::Description& d = kRecordRegisters[record].description();
        const QString plate = QStringLiteral("京A1");
        const qint64 car = vehicle(plate);
        const qint64 id = adding ? 0 : storedRecord(d, plate);
        std::optional<SecondClerkBehind> deleting;
        Register::SaveExtras extras;
        extras.hook = [&](const Register::SavedRow&) {
            deleting.emplace(*set, [car](QSqlDatabase db) { Clerk::removeVehicle(db, car); });
            return true;
        };
        QCOMPARE(Register::SaveRecord(d, adding, id, recordTexts(d, QStringLiteral("甲"), plate), extras),
                 Register::WriteResult::Done);
        QVERIFY(deleting);
        QCOMPARE(deleting->finish(), QString());
        QCOMPARE(count(QStringLiteral("Car")), 0);
        QCOMPARE(count(d.table), 0);
        if (set->kind() == DbKind::PostgreSQL)
            QVERIFY(deleting->waited());
    }

    // a save logs under 车辆信息 with the price as typed; the plate's gap
    // comes before the price's; blanks around the plate are kept; 退出
    // refills the list
    void saveVehicle()
    {
        const Register::Description& d = CarRegister();
        const auto opened = openRegister(QStringLiteral("frmCar"));
        RegisterListWindow& list = *opened;
        list.show();
        QStringList texts = {QStringLiteral("   "), QStringLiteral("品"), QStringLiteral("型"), QStringLiteral("类"),
                             QStringLiteral("发"),  QStringLiteral("底"), QStringLiteral("红"), QStringLiteral("5吨"),
                             QStringLiteral("5"),   QStringLiteral("abc"), QStringLiteral("2024-03-05"),
                             QStringLiteral("2024-04-06"), QStringLiteral("备")};
        QStringList seen;
        QString focused;
        onNextModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmCar1"));
            QCOMPARE(w->windowTitle(), QStringLiteral("车辆信息"));
            type(w, d, texts);
            button(w, "cmdSave")->click();
            texts[0] = QStringLiteral(" 京A1 ");
            type(w, d, texts);
            button(w, "cmdSave")->click();
            focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            seen = ui->texts();
            QCOMPARE(ui->messages.last().icon, Ui::Icon::Critical);
            texts[9] = QStringLiteral("");
            type(w, d, texts);
            button(w, "cmdSave")->click();
            texts[9] = QStringLiteral("12.5");
            type(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(seen, (QStringList{QStringLiteral("车牌不能为空"), QStringLiteral("请输入数字")}));
        QCOMPARE(focused, QStringLiteral("txtBuyPrice"));
        QCOMPARE(ui->texts().size(), 3);   // the empty price too
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Number FROM Car")).toString(), QStringLiteral(" 京A1 "));
        QCOMPARE(logRows(), (QList<QStringList>{
                                {QStringLiteral("车辆信息"), QStringLiteral("增加"),
                                 QStringLiteral("【增加】 车牌: 京A1  品牌:品 型号:型 车辆类型:类 发动机:发 底盘:底 颜色:红 "
                                                "载重:5吨 座位:5 购买金额:12.5 生产时间:2024-03-05 "
                                                "购买时间:2024-04-06 备注:备")}}));
        QCOMPARE(total(list.grid(), QStringLiteral("购买金额")), QStringLiteral("12.50"));

        // 退出 refills too: a vehicle added meanwhile shows
        vehicle(QStringLiteral("京B2"));
        list.grid();
        child<QTableView>(&list, QStringLiteral("M"))->setCurrentIndex(list.grid().index(0, 1));
        onNextModal([&](QWidget* w) { button(w, "cmdCancel")->click(); });
        button(&list, "cmdSave")->click();
        QCOMPARE(list.grid().recordCount(), 2);
    }

    // a picture chosen with 上传图片 is stored byte for byte at 保存, also
    // when the first 保存 failed and was retried
    void pictureAfterFailedSave()
    {
        const Register::Description& d = CarRegister();
        QTemporaryDir dir;
        QImage image(120, 120, QImage::Format_RGB32);   // above the size that other pictures warn of
        image.fill(QColor(10, 40, 90));
        const QString path = dir.filePath(QStringLiteral("car.bmp"));
        QVERIFY(image.save(path, "BMP"));
        QVERIFY(QFileInfo(path).size() > kPictureWarnAbove);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        const auto opened = openRegister(QStringLiteral("frmCar"));
        RegisterListWindow& list = *opened;
        list.show();
        QString failed;
        onNextModal([&](QWidget* w) {
            type(w, d, {QStringLiteral("京C3"), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1"),
                        QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), {}});
            ui->openFiles.enqueue(path);
            child<QTabWidget>(w, QStringLiteral("SSTab2"))->setCurrentIndex(2);
            button(w, "cmdSelectPic")->click();
            QCOMPARE(ui->texts(), QStringList());
            // the table is away for the first 保存
            Db::exec(QStringLiteral("ALTER TABLE Car RENAME TO CarAway"));
            button(w, "cmdSave")->click();
            Db::exec(QStringLiteral("ALTER TABLE CarAway RENAME TO Car"));
            failed = ui->texts().value(0);
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QVERIFY2(failed.startsWith(QStringLiteral("cmdSave_Click的错误为:")), qPrintable(failed));
        QCOMPARE(count(QStringLiteral("Car")), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Pic2 FROM Car")).toByteArray(), bytes);
        QVERIFY(Db::scalar(QStringLiteral("SELECT Pic0 FROM Car")).isNull());
    }

    // the plate list hands its plate to a new record; a query searches
    // within the plate; every close of the edit window refills without it
    void plateHandOver()
    {
        const Register::Description& d = CarFeeRegister();
        vehicle(QStringLiteral("京A1"));
        vehicle(QStringLiteral("京B2"));
        for (const auto& [plate, type] : {std::pair{"京A1", "油费"}, {"京A1", "路费"}, {"京B2", "油费"}})
            row(d, {{QStringLiteral("Number"), QString::fromUtf8(plate)}, {QStringLiteral("Type"), QString::fromUtf8(type)},
                    {QStringLiteral("Money"), 1}});
        const std::unique_ptr<RegisterListWindow> list = openRegister(QStringLiteral("frmCar2"));
        list->show();
        QCOMPARE(groups(list.get()), (QStringList{QStringLiteral("全部"), QStringLiteral("京A1"), QStringLiteral("京B2")}));
        QCOMPARE(list->grid().recordCount(), 3);
        // 车牌 offers the plates of Car, a date today's date, which 查询 takes
        QComboBox* cmbContent = combo(list.get(), "cmbContent");
        QCOMPARE(cmbContent->count(), 2);
        QCOMPARE(cmbContent->itemText(1), QStringLiteral("京B2"));
        queryFor(list.get(), QStringLiteral("支出时间"), QString());
        QCOMPARE(cmbContent->currentText(), DateText(Today()));
        button(list.get(), "cmdQuery")->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(list->grid().recordCount(), 0);

        QString plate = QStringLiteral("<none>");
        onNextModal([&](QWidget* w) {
            plate = shown(w, d).at(0);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(plate, QString());

        chooseGroup(list.get(), QStringLiteral("京A1"));
        QCOMPARE(list->grid().recordCount(), 2);
        queryFor(list.get(), QStringLiteral("车牌"), QStringLiteral("京"));
        QCOMPARE(list->grid().recordCount(), 2);
        queryFor(list.get(), QStringLiteral("费用类型"), QStringLiteral("路"));
        QCOMPARE(list->grid().recordCount(), 1);
        onNextModal([&](QWidget* w) {
            plate = shown(w, d).at(0);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(plate, QStringLiteral("京A1"));
        QCOMPARE(list->grid().recordCount(), 2);   // the query is dropped
    }

    // a plate typed beside a listed one in other letters, the clerk's keys
    // typing it and Tab leaving the box, is stored as typed
    void aTypedPlateIsStoredAsTyped()
    {
        const Register::Description& d = CarFeeRegister();
        vehicle(QStringLiteral("粤B·A12345"));
        const QString typed = QStringLiteral("粤b·a12345");
        const std::unique_ptr<RegisterListWindow> list = openRegister(QStringLiteral("frmCar2"));
        list->show();
        QString left = QStringLiteral("<not opened>");
        bool tabbedOn = false;
        onNextModal([&](QWidget* w) {
            type(w, d, samples(d, QStringLiteral("甲")));
            QApplication::setActiveWindow(w);
            if (QTest::qWaitForWindowActive(w)) {
                QComboBox* cmbNumber = combo(w, "cmbNumber");
                cmbNumber->setFocus(Qt::TabFocusReason);
                cmbNumber->clearEditText();
                for (const QChar c : typed)
                    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabbedOn = QApplication::focusWidget() && QApplication::focusWidget() != cmbNumber->lineEdit();
                left = cmbNumber->currentText();
            }
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QVERIFY(tabbedOn);
        QCOMPARE(left, typed);
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Number FROM CarFee")).toString(), typed);
    }

    // the totals by kind: leading numbers of 公里数 as a plain number,
    // amounts with two decimals; the empty lists
    void totals()
    {
        const std::unique_ptr<RegisterListWindow> trips = openRegister(QStringLiteral("frmCar4"));
        trips->show();
        QCOMPARE(total(trips->grid(), QStringLiteral("公里数")), QStringLiteral("0"));
        QCOMPARE(total(trips->grid(), QStringLiteral("支出金额")), QStringLiteral("0.00"));
        for (const char* km : {"12", "3.5 km", "abc"})
            row(CarUseRegister(), {{QStringLiteral("Number"), QStringLiteral("京A1")},
                                   {QStringLiteral("Kilometer"), QString::fromUtf8(km)},
                                   {QStringLiteral("Money"), 2.25}});
        trips->M_Show(QStringLiteral("全部"), SqlCondition());
        QCOMPARE(total(trips->grid(), QStringLiteral("公里数")), QStringLiteral("15.5"));
        QCOMPARE(total(trips->grid(), QStringLiteral("支出金额")), QStringLiteral("6.75"));
        // the trips in the order they were added
        QCOMPARE(trips->grid().text(0, 9), QStringLiteral("12"));

        for (const auto& [paid, cover] : {std::pair{1200.0, 5000.0}, {300.5, 2000.0}})
            row(CarInsuranceRegister(), {{QStringLiteral("Number"), QStringLiteral("京A1")},
                                         {QStringLiteral("Money"), paid},
                                         {QStringLiteral("Money1"), cover}});
        const std::unique_ptr<RegisterListWindow> policies = openRegister(QStringLiteral("frmCar6"));
        policies->show();
        QCOMPARE(total(policies->grid(), QStringLiteral("投保金额")), QStringLiteral("1500.50"));
        QCOMPARE(total(policies->grid(), QStringLiteral("投保额度")), QStringLiteral("7000.00"));

        // only 投保额度 empty: its refusal, the focus on it
        QString focused;
        onNextModal([&](QWidget* w) {
            type(w, CarInsuranceRegister(),
                 {QStringLiteral("京A1"), QStringLiteral("交强险"), {}, {}, QStringLiteral("2024-03-05"),
                  QStringLiteral("10"), QString(), QStringLiteral("2025-03-05"), {}});
            button(w, "cmdSave")->click();
            focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            button(w, "cmdCancel")->click();
        });
        button(policies.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("请输入数字")});
        QCOMPARE(focused, QStringLiteral("txtMoney1"));
    }

    // a number query that is no number stops before the fill with the fill's
    // text; the repair register writes its procedures with "()错误为:"
    void errorTexts()
    {
        vehicle(QStringLiteral("京A1"));
        const qint64 id = row(CarMaintainRegister(), {{QStringLiteral("Number"), QStringLiteral("京A1")},
                                                      {QStringLiteral("Type"), QStringLiteral("保养")},
                                                      {QStringLiteral("Money"), 5}});
        const std::unique_ptr<RegisterListWindow> repairs = openRegister(QStringLiteral("frmCar8"));
        repairs->show();
        queryFor(repairs.get(), QStringLiteral("维修金额"), QStringLiteral("abc"));
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("M_Show()错误为:维修金额:abc 不是数字")});
        QCOMPARE(repairs->grid().recordCount(), 1);

        ui->clear();
        selectRecord(repairs.get(), id);
        onNextModal([&](QWidget* w) {
            Db::exec(QStringLiteral("DELETE FROM CarMaintain WHERE ID = ?"), {id});
            button(w, "cmdSave")->click();
            button(w, "cmdCancel")->click();
        });
        button(repairs.get(), "cmdSave")->click();
        QCOMPARE(ui->texts().size(), 1);
        QVERIFY(ui->texts().first().startsWith(QStringLiteral("cmdSave_Click()错误为:")));

        ui->clear();
        const std::unique_ptr<RegisterListWindow> costs = openRegister(QStringLiteral("frmCar2"));
        costs->show();
        queryFor(costs.get(), QStringLiteral("支出金额"), QStringLiteral("1x"));
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("M_Show的错误为:支出金额:1x 不是数字")});
    }
};

LARKSPAN_DB_TEST_MAIN(TestVehicleRegisters)
#include "test_vehicleregisters.moc"
