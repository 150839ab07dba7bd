// The connection, the transaction guard, the log and the lookups over a fresh
// account set, on SQLite and on PostgreSQL.
#include "TestSupport.h"

#include "common/AccountSet.h"
#include "common/Money.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "schema/Catalogue.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
qint64 count(const QString& table)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}
}

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        UserName = QStringLiteral("管理员");
        ComputerName = QStringLiteral("PC-1");
    }

    void deliveredRows()
    {
        TestAccountSet set(QStringLiteral("北京某某公司"));
        for (const auto& t : Catalogue())
            QVERIFY2(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(t.name)).isValid(), t.name);
        QCOMPARE(count(QStringLiteral("LastID")), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM LastID")).toLongLong(), 0);
        const auto users = Db::rows(QStringLiteral("SELECT * FROM Users"));
        QCOMPARE(users.size(), size_t(1));
        QCOMPARE(Db::integer(users[0], QStringLiteral("ID")), 1);
        QCOMPARE(Db::text(users[0], QStringLiteral("Name")), QStringLiteral("管理员"));
        QCOMPARE(Db::text(users[0], QStringLiteral("PassWord")), QString());
        QCOMPARE(Db::text(users[0], QStringLiteral("ReportPopedom")), AllRights(QStringLiteral("ReportPopedom")));
        QVERIFY(Db::text(users[0], QStringLiteral("OfficePopedomRead")).contains(QStringLiteral("25,")));
        QCOMPARE(count(QStringLiteral("PostPhone")), 368);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Post FROM PostPhone WHERE City = ?"), {QStringLiteral("石家庄市")})
                     .toString(),
                 QStringLiteral("050000"));
        ReadUnitInfo();
        QCOMPARE(UnitName, QStringLiteral("北京某某公司"));
        QCOMPARE(UnitAddress, QString());
        // a new user gets the next key after the administrator
        Db::exec(QStringLiteral("INSERT INTO Users (Name) VALUES (?)"), {QStringLiteral("张三")});
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ID FROM Users WHERE Name = ?"), {QStringLiteral("张三")}).toLongLong(), 2);
    }

    void connectFailures()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nope.db"));
        QVERIFY(!aDBConnect(missing));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
        QVERIFY(!QFile::exists(missing));   // no empty file left in its place
        QVERIFY(!Db::isOpen());

        const QString junk = dir.filePath(QStringLiteral("junk.db"));
        QFile f(junk);
        f.open(QIODevice::WriteOnly);
        f.write("this is no database at all, just text");
        f.close();
        QVERIFY(!aDBConnect(junk));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));

        // an SQLite file without the account-set tables
        const QString empty = dir.filePath(QStringLiteral("empty.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
            db.setDatabaseName(empty);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mk"));
        QVERIFY(!aDBConnect(empty));
        QVERIFY(!Db::isOpen());

        // then a good one on the same name succeeds
        const QString good = dir.filePath(QStringLiteral("good.db"));
        AccountSet::createSQLiteFile(good, QStringLiteral("公司"));
        QVERIFY(aDBConnect(good));
        QVERIFY(Db::isOpen());
        // newset refuses to overwrite
        QVERIFY_THROWS_EXCEPTION(DbError, AccountSet::createSQLiteFile(good, QStringLiteral("x")));
        Db::close();
        ExitSystem();
        QCOMPARE(ui.quits, QList<int>{0});
        QVERIFY(!Db::isOpen());

        if (Fixture::currentKind() == Fixture::DbKind::PostgreSQL) {
            QVERIFY(!sDBConnect(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("no_such_db")));
            QVERIFY(ui.lastText().startsWith(QStringLiteral("sDBConnect的错误为:")));
            QVERIFY(!Db::isOpen());
        }
    }

    void writeLog()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
        const QString memo = QStringLiteral("【删除】 资产名称:O'Brien [x], y");
        WriteLog(QStringLiteral("资产管理"), memo);
        WriteLog(QStringLiteral("m"), QStringLiteral("x"));
        WriteLog(QStringLiteral("m"), QString());
        const auto r = Db::rows(QStringLiteral("SELECT * FROM Log ORDER BY ID"));
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(Db::text(r[0], QStringLiteral("Users")), QStringLiteral("管理员"));
        QCOMPARE(Db::text(r[0], QStringLiteral("ComputerName")), QStringLiteral("PC-1"));
        QCOMPARE(Db::text(r[0], QStringLiteral("ModuleName")), QStringLiteral("资产管理"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Type")), QStringLiteral("删除"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Memo")), memo);
        QVERIFY(Db::toDateTime(Db::field(r[0], QStringLiteral("LTime"))).isValid());
        QCOMPARE(Db::text(r[1], QStringLiteral("Type")), QString());
        QCOMPARE(Db::text(r[2], QStringLiteral("Memo")), QString());
        QVERIFY(ui.messages.isEmpty());
    }

    void writeLogInsideTransactions()
    {
        TestAccountSet set;
        RecordingUi ui;
        {
            // rolled back with the caller's change
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 a"));
            tx.rollback();
        }
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(count(QStringLiteral("Branch")), 0);
        {
            // a failing log insert does not spoil the caller's transaction
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            UserName = QString(300, QLatin1Char('x'));
            Db::exec(QStringLiteral("ALTER TABLE Log RENAME TO Log2"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 a"));
            // no box waits while the transaction holds the account set
            QVERIFY(ui.messages.isEmpty());
            Db::exec(QStringLiteral("ALTER TABLE Log2 RENAME TO Log"));
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (2, 'b', '1')"));
            tx.commit();
            QCOMPARE(ui.messages.size(), 1);
            QVERIFY(ui.lastText().startsWith(QStringLiteral("WriteLog的错误为:")));
        }
        QCOMPARE(count(QStringLiteral("Branch")), 2);
        {
            // a rolled-back caller still hears of the failed log row, after the rollback
            ui.clear();
            Db::Transaction tx;
            Db::exec(QStringLiteral("ALTER TABLE Log RENAME TO Log2"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 b"));
            QVERIFY(ui.messages.isEmpty());
        }
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(count(QStringLiteral("Log")), 0);
    }

    void transactionGuard()
    {
        TestAccountSet set;
        try {
            Db::Transaction tx;
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 1);
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 2);
            Db::exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            tx.commit();
            QFAIL("the insert should have failed");
        } catch (const DbError& e) {
            QVERIFY(!e.text.isEmpty());
        }
        QVERIFY(!Db::inTransaction());
        // the counters were rolled back with the failed write
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM LastID")).toLongLong(), 0);
        {
            Db::Transaction tx;
            QCOMPARE(Db::NextLastID(QStringLiteral("Employee")), 1);
            tx.commit();
        }
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Employee FROM LastID")).toLongLong(), 1);
        bool committed = true;
        {
            // a statement failed and its error was handled inside the
            // transaction: the commit stores the rest whole or says it did not
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            try {
                Db::exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            } catch (const DbError&) {
            }
            try {
                tx.commit();
            } catch (const DbError&) {
                committed = false;
            }
        }
        QCOMPARE(count(QStringLiteral("Branch")), committed ? 1 : 0);
        QVERIFY(!Db::inTransaction());
        QVERIFY_THROWS_EXCEPTION(DbError, Db::NextLastID(QStringLiteral("Borrow; DROP TABLE Users")));
    }

    void datesAndMoneyRoundTrip()
    {
        TestAccountSet set;
        Db::exec(QStringLiteral("INSERT INTO Procure (DID, BuyNumber, BuyPrice, BuyDate) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("A001"), 3, QStringLiteral("1234.5678"), Db::dateValue(QDate(2026, 2, 3))});
        Db::exec(QStringLiteral("INSERT INTO Procure (DID, BuyNumber, BuyPrice, BuyDate) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("A001"), 1, QStringLiteral("0.1"), Db::dateValue(QDate(2026, 2, 28))});
        const auto r = Db::rows(QStringLiteral("SELECT BuyPrice, BuyDate FROM Procure WHERE BuyDate BETWEEN ? AND ? "
                                               "ORDER BY ID"),
                                {Db::dateValue(QDate(2026, 2, 1)), Db::dateValue(QDate(2026, 2, 10))});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(Money::fromVariant(Db::field(r[0], QStringLiteral("BuyPrice"))).toDecimalText(),
                 QStringLiteral("1234.5678"));
        QCOMPARE(Db::toDate(Db::field(r[0], QStringLiteral("BuyDate"))), QDate(2026, 2, 3));
        // a typed quote or bracket is plain text in a search
        Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, ?)"),
                 {QStringLiteral("it's [50%] off"), QStringLiteral("T")});
        const QString like = QStringLiteral("SELECT COUNT(*) FROM Web WHERE Name %1 ?%2").arg(Db::likeOp(), Db::likeEscape());
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("'s [50%")) + QLatin1Char('%')}).toInt(), 1);
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("IT'S")) + QLatin1Char('%')}).toInt(), 1);
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("5_%")) + QLatin1Char('%')}).toInt(), 0);
    }

    void listFilling()
    {
        TestAccountSet set;
        RecordingUi ui;
        for (const QVariant& v : {QVariant(QStringLiteral("A")), QVariant(QMetaType::fromType<QString>()),
                                  QVariant(QString(QLatin1String(""))), QVariant(QStringLiteral("B"))})
            Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, 'x')"), {v});
        QComboBox combo;
        LoadComboBox(QStringLiteral("SELECT Name FROM Web WHERE Type = ? ORDER BY ID"), {QStringLiteral("x")}, &combo,
                     QStringLiteral("Name"));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(1), QStringLiteral("B"));
        QListWidget list;
        LoadListBox(QStringLiteral("SELECT Name FROM Web ORDER BY ID"), {}, &list, QStringLiteral("name"));
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.item(1)->text(), QString());
        QVERIFY(ui.messages.isEmpty());
        LoadComboBox(QStringLiteral("SELECT Nope FROM Web"), {}, &combo, QStringLiteral("Nope"));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("LoadComboBox的错误为:")));
        QCOMPARE(combo.count(), 0);

        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Name FROM Web WHERE Name = ?"), {QStringLiteral("B")}),
                 QStringLiteral("B"));
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Name FROM Web WHERE Name = ?"), {QStringLiteral("Z")}), QString());
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Memo FROM Web WHERE Name = ?"), {QStringLiteral("B")}), QString());
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT COUNT(*) FROM Web")), QStringLiteral("4"));
    }

    void stockSums()
    {
        TestAccountSet set;
        RecordingUi ui;
        auto borrow = [](int id, const QString& aid, int n, int status) {
            Db::exec(QStringLiteral("INSERT INTO Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, "
                                    "BorrowStatus) VALUES (?, ?, 1, 0, ?, ?, ?, ?)"),
                     {id, aid, Db::dateValue(QDate(2026, 1, 1)), n, Db::dateValue(QDate(2026, 2, 1)), status});
        };
        borrow(1, QStringLiteral("A1"), 2, 1);
        borrow(2, QStringLiteral("A1"), 3, 2);
        borrow(3, QStringLiteral("A1"), 4, 0);
        borrow(4, QStringLiteral("A2"), 40000, 1);
        borrow(5, QStringLiteral("A3"), 7, 0);
        QCOMPARE(GetBorrowNumber(QStringLiteral("A1")), std::optional<qint64>(5));
        QCOMPARE(GetBorrowNumber(QStringLiteral("A2")), std::optional<qint64>(40000));
        QCOMPARE(GetBorrowNumber(QStringLiteral("A3")), std::optional<qint64>(0));
        QCOMPARE(GetBorrowNumber(QStringLiteral("none")), std::optional<qint64>(0));
        Db::exec(QStringLiteral("INSERT INTO Bad (DID, BuyNumber, BuyPrice, BuyDate) VALUES ('A1', 2, 0, ?)"),
                 {Db::dateValue(QDate(2026, 1, 1))});
        Db::exec(QStringLiteral("INSERT INTO Bad (DID, BuyNumber, BuyPrice, BuyDate) VALUES ('A1', 1, 0, ?)"),
                 {Db::dateValue(QDate(2026, 1, 1))});
        QCOMPARE(GetBadNumber(QStringLiteral("A1")), std::optional<qint64>(3));
        QCOMPARE(GetBadNumber(QStringLiteral("A2")), std::optional<qint64>(0));
        QVERIFY(ui.messages.isEmpty());
        // a failed query is reported and is no stock of 0
        Db::exec(QStringLiteral("ALTER TABLE Borrow RENAME TO Borrow2"));
        QCOMPARE(GetBorrowNumber(QStringLiteral("A1")), std::nullopt);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("GetBorrowNumber的错误为:")));
        Db::exec(QStringLiteral("ALTER TABLE Borrow2 RENAME TO Borrow"));
    }

    void branchSubtree_data()
    {
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top") << 3 << "(Branch=3 Or Branch=5 Or Branch=8 Or Branch=2)";
        QTest::newRow("middle") << 5 << "(Branch=5 Or Branch=8 Or Branch=2)";
        QTest::newRow("leaf") << 7 << "(Branch=7)";
        QTest::newRow("missing") << 99 << "()";
    }
    void branchSubtree()
    {
        QFETCH(int, department);
        QFETCH(QString, expected);
        TestAccountSet set;
        // 3 > 5 > 8 > 2: the grandchild 2 has a smaller key than its parent
        const QList<QPair<int, QString>> rows = {{2, QStringLiteral("8")}, {3, QString()}, {5, QStringLiteral("3")},
                                                 {7, QString()},           {8, QStringLiteral("5")}, {9, QStringLiteral("x")}};
        for (const auto& r : rows)
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (?, 'd', ?)"), {r.first, r.second});
        QCOMPARE(GetBranchStr(department, QStringLiteral("Branch")), expected);
        RecordingUi ui;
        QCOMPARE(GetBranchStr(3, QStringLiteral("Branch; DROP TABLE Users")), QString());
        QVERIFY(ui.lastText().startsWith(QStringLiteral("GetBranchStr的错误为:")));
    }
};

LARKSPAN_DB_TEST_MAIN(TestDatabase)
#include "test_database.moc"
