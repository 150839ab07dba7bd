// Asset items in the master-data editor: the proposal of asset numbers and
// the class serial it moves, the duplicate check, the new item's keys, first
// purchase row, node and log, a change that leaves the quantities, state and
// holders of movements alone and refuses an edit of the figures or the
// holders that another clerk's movement changed meanwhile, and the item's
// picture.
#include "EditorRun.h"

#include "assets/CatalogueStore.h"
#include "dialogs/PendingPicture.h"
#include "common/Money.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/frmCamera.h"
#include "mainwindow/WindowTable.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Fixture;

namespace {

// Drives the asset page through an EditorRun: the rows are written, a tree command opens the
// editor on a new or a stored item, the test fills the page, and save() presses the button.
// Results are then read from the tables, the newest log row, the tree and the recorded messages. A
// second clerk is played either by direct statements after the page has loaded or by
// raceSecondClerkFirst around the save. One test calls the store's functions without the page. The
// rows have to be there before the main window opens, since it builds its tree from them.
void catalogue()
{
    // Keys nest: 1A is a major class, 1A1B a minor class below it and 1A1B1C an item below that.
    // Tests build the key of a new item the same way.
    Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("电脑设备")});
    Rows::majorClass({.id1 = QStringLiteral("2A"), .name = QStringLiteral("车辆")});
    // With this prefix and serial the next proposal is BG-000042. The stored item has number 40,
    // so a proposal derived from the items instead of the class serial would show up as 41.
    Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("笔记本"),
                      .autoId = QStringLiteral("BG"), .lastId = 41});
    // Has neither prefix nor serial, and no items, so tests can also delete it without leaving an
    // item behind.
    Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A2B"), .name = QStringLiteral("无前缀")});
    // The figures agree with each other, 5 at 2 making 10, and later rows expect them back as "5
    // 2.00 10.00". The holders' text ends each name with a comma.
    Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("BG-000040"),
                .name = QStringLiteral("旧电脑"),
                .more = {{"BuyNumber", 5}, {"BuyPrice", 2}, {"BuyMoney", 10}, {"Man", QStringLiteral("张三,")},
                         {"BuyDate", QDate(2024, 1, 2)}, {"Room", QStringLiteral("仓库")}, {"Borrow", 1}}});
}

// a picture file of exactly `size` bytes (a bitmap padded at its end)
QString pictureFile(const QString& folder, const QString& name, qint64 size)
{
    const QString path = folder + QLatin1Char('/') + name;
    // At three bytes a pixel the picture takes 60 x 60 x 3 = 10,800 bytes and a short header,
    // which leaves room to pad it up to the 17000 bytes the upload test needs.
    QImage image(60, 60, QImage::Format_RGB888);
    image.fill(Qt::red);
    image.save(path, "BMP");
    QFile f(path);
    f.open(QIODevice::Append);
    // A bitmap's header states its dimensions, so zero bytes after the pixels do not stop it from
    // loading. A size below the bitmap's own, such as the 0 some callers pass, leaves the file as
    // written.
    if (size > f.size())
        f.write(QByteArray(size - f.size(), '\0'));
    f.close();
    return path;
}

// an item's quantity, price and money as stored: "5 2.00 10.00"
QString storedFigures(const QSqlRecord& item)
{
    // Both amounts go through FormatMoney, so 2 and 2.00 compare equal whatever numeric form the
    // database returns. The parts are joined by single blanks, and a caller splits such a text at
    // them again.
    return QStringList({Db::text(item, QStringLiteral("BuyNumber")), FormatMoney(Db::field(item, QStringLiteral("BuyPrice"))),
                        FormatMoney(Db::field(item, QStringLiteral("BuyMoney")))})
        .join(QLatin1Char(' '));
}
// the three in a log text, as " 购买数量:5 购买单价:2.00 购买金额:10.00 "
QString loggedFigures(const QString& number, const QString& price, const QString& money)
{
    // The blanks at both ends belong to the match: with them a quantity of 5 is not found inside
    // 50, nor an amount of 10.00 inside a longer figure.
    return QStringLiteral(" 购买数量:%1 购买单价:%2 购买金额:%3 ").arg(number, price, money);
}
// what a save refused for a record changed meanwhile tells
const QString kChangedMeanwhile = QStringLiteral("cmdOk_Click的错误为:该记录已被他人删除或修改");

QByteArray storedPicture(const QString& id3)
{
    return Db::scalar(QStringLiteral("Select Pic From Dictionary Where ID3=?"), {id3}).toByteArray();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// how a text comes into a box of several lines
enum class Way {
    Keys,                      // typed
    Paste,                     // Ctrl+V
    InputMethod,               // an input method commits it
    PreEditThenInputMethod,    // shown as its pre-edit first, then committed
    Drop,                      // dragged in and dropped at the cursor
    DeleteThenUndo,            // the selection deleted, then Ctrl+Z
    TypeOverThenUndo,          // typed over the selection, then Ctrl+Z
    PasteUndoRedo              // Ctrl+V, Ctrl+Z, Ctrl+Shift+Z
};

// Works on the cursor and selection the caller has set. DeleteThenUndo does not use the text. A
// check that fails in here returns to the caller only, whose own checks still run.
void bringIn(QPlainTextEdit* box, Way way, const QString& text)
{
    // Goes through the real clipboard and the real shortcut, so the box handles it as a clerk's
    // paste; whatever the clipboard held before is replaced.
    const auto paste = [box, text] {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    // A pre-edit is shown at the cursor but is no part of the document until a commit string
    // arrives in a later event. The limit must therefore come out the same with and without one.
    const auto commit = [box, text](const QString& preEdit) {
        if (!preEdit.isEmpty()) {
            QInputMethodEvent shown(preEdit, {});
            QApplication::sendEvent(box, &shown);
        }
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(box, &committed);
    };
    switch (way) {
    case Way::Keys:
        QTest::keyClicks(box, text);
        break;
    case Way::Paste:
        paste();
        break;
    case Way::InputMethod:
        commit({});
        break;
    case Way::PreEditThenInputMethod:
        commit(QStringLiteral("zhongwen"));
        break;
    // A scroll area takes drag and drop events at its viewport, and cursorRect() is in viewport
    // coordinates, so the text lands at the cursor. The events hold only a pointer to the data,
    // which has to outlive both of them.
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->cursorRect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
        break;
    }
    case Way::DeleteThenUndo:
        // One key empties the box only when the whole text is selected; the data row for this way
        // selects from position 0 to the end.
        QTest::keyClick(box, Qt::Key_Delete);
        QVERIFY(box->toPlainText().isEmpty());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Way::TypeOverThenUndo:
        // The typed text replaces the selection, so the box holds nothing else afterwards. A
        // single undo then has to bring back the replaced text and remove the typed one.
        QTest::keyClicks(box, text);
        QCOMPARE(box->toPlainText(), text);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        break;
    // Both states are read from the box, not computed: redo must restore the paste as it was cut
    // to the limit. With 250 characters and ten pasted, that is five more and not ten.
    case Way::PasteUndoRedo: {
        const QString was = box->toPlainText();
        paste();
        const QString pasted = box->toPlainText();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), was);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->toPlainText(), pasted);
        break;
    }
    }
}

} // namespace

// Each test builds its own EditorRun, so no rows or windows pass from one data row to the next. A
// completed save closes the editor, which is why page() is asked again after each command instead
// of keeping its pointer.
class TestAssetItems : public QObject {
    Q_OBJECT

    static AssetPage* page(EditorRun& r) { return r.assetPage(); }

    // Opens the page for a new item under the given minor class. Index 2 is the asset page in the
    // editor's tab control; the default class is the one with a prefix and a serial.
    static void newItem(EditorRun& r, const QString& minorClass = QStringLiteral("1A1B"))
    {
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), minorClass);
        QVERIFY(r.editor());
        QCOMPARE(r.editor()->S->currentIndex(), 2);
    }

private slots:
    // In test mode QStandardPaths answers with separate test folders, so the run does not touch
    // the settings and data of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // CameraComponent() is a global hook that tests replace with lambdas, one of them capturing
    // locals by reference. QtTest calls cleanup() after a failed test as well, so no such lambda
    // outlives its test.
    void cleanup() { CameraComponent() = TakeCameraPicture; }

    void proposalMovesTheClassSerial_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("typed");      // "" keeps the proposal
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("serial");
        // From serial 41 two presses propose 42 and then 43. Saving 43 stores 43 as the serial, so
        // the skipped 42 is not proposed again.
        QTest::newRow("second proposal saved") << 2 << "" << "BG-000043" << qint64(43);
        QTest::newRow("first proposal saved") << 1 << "" << "BG-000042" << qint64(42);
        QTest::newRow("typed number") << 0 << "Z-7" << "Z-7" << qint64(41);
        // The serial moves only when the saved number equals the proposal exactly. A trailing
        // blank or other letter case makes it a typed number, which is stored as it stands while
        // the serial stays at 41.
        QTest::newRow("proposal edited") << 1 << "BG-000042 " << "BG-000042 " << qint64(41);
        QTest::newRow("proposal in other case") << 1 << "bg-000042" << "bg-000042" << qint64(41);
    }
    void proposalMovesTheClassSerial()
    {
        QFETCH(int, presses);
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(qint64, serial);
        EditorRun r(catalogue);
        // The counter behind the item keys, separate from the class serial. It is read beforehand
        // because the new key is formed from the value after the save.
        const qint64 items = countOf(QStringLiteral("Select Assets2 From LastID"));
        newItem(r);
        QVERIFY(page(r)->cmdGetID->isEnabled());
        for (int i = 0; i < presses; ++i)
            page(r)->cmdGetID->click();
        if (presses == 2)
            QCOMPARE(page(r)->txtAid->text(), QStringLiteral("BG-000043"));
        // Replaces the proposal only after the presses, so the page has proposed a number that the
        // save must then compare with the one typed.
        if (!typed.isEmpty())
            page(r)->txtAid->setText(typed);
        page(r)->txtAname->setText(QStringLiteral("笔记本电脑"));
        page(r)->txtBuyNumber->setText(QStringLiteral("3"));
        page(r)->txtBuyPrice->setText(QStringLiteral("2.5"));
        page(r)->txtBuyMoney->setText(QStringLiteral("7.50"));
        page(r)->txtMemo->setPlainText(QStringLiteral("首批"));
        r.save();
        // No message together with a closed editor is how these tests recognise a completed save;
        // a refused one leaves the editor open.
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(!r.editor());
        QCOMPARE(countOf(QStringLiteral("Select LastID From Dictionary Where ID2='1A1B' And Grade=2")), serial);
        QCOMPARE(countOf(QStringLiteral("Select Assets2 From LastID")), items + 1);
        // With the counter at 1 before, the new item becomes 1A1B2C.
        const QString id3 = QStringLiteral("1A1B%1C").arg(items + 1);
        const auto row = Db::rows(QStringLiteral("Select * From Dictionary Where ID3=?"), {id3});
        QCOMPARE(row.size(), size_t(1));
        QCOMPARE(Db::text(row[0], QStringLiteral("ID")), number);
        QCOMPARE(Db::text(row[0], QStringLiteral("ID1")), QStringLiteral("1A"));
        QCOMPARE(Db::text(row[0], QStringLiteral("ID2")), QStringLiteral("1A1B"));
        // Grade tells the levels of the one table apart: the queries here use 2 for a minor class
        // and 4 for an item.
        QCOMPARE(Db::integer(row[0], QStringLiteral("Grade")), 4);
        QCOMPARE(Db::integer(row[0], QStringLiteral("BuyNumber")), 3);
        QCOMPARE(FormatMoney(Db::field(row[0], QStringLiteral("BuyMoney"))), QStringLiteral("7.50"));
        QCOMPARE(Db::integer(row[0], QStringLiteral("Borrow")), 0);
        // the first purchase repeats quantity, price, date and memo
        const auto bought = Db::rows(QStringLiteral("Select BuyNumber, BuyPrice, BuyDate, Memo From Procure Where DID=?"), {number});
        // The purchase is tied to the item by its asset number, not by its tree key, so it has to
        // carry the number exactly as saved, a trailing blank included.
        QCOMPARE(bought.size(), size_t(1));
        QCOMPARE(Db::integer(bought[0], QStringLiteral("BuyNumber")), 3);
        QCOMPARE(FormatMoney(Db::field(bought[0], QStringLiteral("BuyPrice"))), QStringLiteral("2.50"));
        QCOMPARE(Db::toDate(Db::field(bought[0], QStringLiteral("BuyDate"))), Today());
        QCOMPARE(Db::text(bought[0], QStringLiteral("Memo")), QStringLiteral("首批"));
        // the node: last under its minor class, image 2, the name alone
        NavNode* n = r.node(id3);
        QVERIFY(n);
        QCOMPARE(n->parent()->indexOfChild(n), n->parent()->childCount() - 1);
        QCOMPARE(NavTree::nodeKey(n->parent()), QStringLiteral("1A1B"));
        QCOMPARE(NavTree::nodeImage(n), 2);
        QCOMPARE(n->text(0), QStringLiteral("笔记本电脑"));

        // the next new item starts from the serial stored
        newItem(r);
        page(r)->cmdGetID->click();
        // Padded with zeros to six digits: after a saved 43 this is BG-000044, and after the typed
        // Z-7, which left the serial at 41, it is BG-000042.
        QCOMPARE(page(r)->txtAid->text(), QStringLiteral("BG-%1").arg(serial + 1, 6, 10, QLatin1Char('0')));
    }

    void proposalWithoutPrefixOrClass()
    {
        EditorRun r(catalogue);
        newItem(r, QStringLiteral("1A2B"));
        page(r)->cmdGetID->click();
        // The dash stays even without a prefix, and the first number of a class without a serial
        // is 1.
        QCOMPARE(page(r)->txtAid->text(), QStringLiteral("-000001"));
        // the class went meanwhile: the field keeps its text
        Db::exec(QStringLiteral("Delete From Dictionary Where ID2='1A2B'"));
        r.ui().clear();
        // This press reads the class row again, so the deletion is noticed. It ends in one
        // message, and the box is not emptied.
        page(r)->cmdGetID->click();
        QCOMPARE(page(r)->txtAid->text(), QStringLiteral("-000001"));
        QCOMPARE(r.ui().messages.size(), 1);
        QVERIFY(r.ui().lastText().startsWith(QStringLiteral("cmdGetID_Click的错误为:")));
    }

    void duplicateNumberStoresNothing()
    {
        EditorRun r(catalogue);
        newItem(r);
        // Differs from the stored BG-000040 in case only and still counts as its duplicate,
        // although the proposal is compared case by case. The message quotes the number as stored,
        // not as typed.
        page(r)->txtAid->setText(QStringLiteral("bg-000040"));
        page(r)->txtAname->setText(QStringLiteral("新电脑"));
        const qint64 rows = countOf(QStringLiteral("Select Count(*) From Dictionary"));
        const qint64 logs = r.logCount();
        // the clerk presses 保存, which keeps the focus after the message
        r.editor()->cmdOk->setFocus();
        r.save();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("资产编号重复     \r\n资产编号:BG-000040     \r\n资产名称:旧电脑")});
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Exclamation);
        QVERIFY(r.editor());
        QCOMPARE(r.editor()->focusWidget(), r.editor()->cmdOk);
        QCOMPARE(page(r)->txtAname->text(), QStringLiteral("新电脑"));
        // The refused add leaves nothing behind: no item, no purchase, no log row, and the counter
        // for item keys has not moved either.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary")), rows);
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Procure")), 0);
        QCOMPARE(countOf(QStringLiteral("Select Assets2 From LastID")), 1);
        QCOMPARE(r.logCount(), logs);
    }

    // two clerks save one asset number at once: the other clerk's add holds
    // its locks while this one saves; the save waits for them and then finds
    // the number, as it does one after the other
    void twoClerksAddOneNumber_data()
    {
        QTest::addColumn<QString>("otherClass");
        // In the first row both adds go under one minor class. In the second they have only the
        // number in common, so a check or a lock limited to the class would miss the duplicate.
        QTest::newRow("the same proposal") << "1A1B";
        QTest::newRow("typed under another class") << "1A2B";
    }
    void twoClerksAddOneNumber()
    {
        QFETCH(QString, otherClass);
        EditorRun r(catalogue);
        newItem(r);
        page(r)->cmdGetID->click();
        QCOMPARE(page(r)->txtAid->text(), QStringLiteral("BG-000042"));
        page(r)->txtAname->setText(QStringLiteral("新电脑"));
        r.editor()->cmdOk->setFocus();
        const qint64 logs = r.logCount();
        // The first function is the other clerk's write on its own connection, the second this
        // clerk's save. An error of the other write is ruled out before anything else is checked,
        // since the expected result rests on it.
        const Race race = raceSecondClerkFirst(
            r.run.set,
            [&](QSqlDatabase db) {
                Clerk::addItem(db, otherClass, QStringLiteral("BG-000042"), QStringLiteral("另一台"));
            },
            [&] { r.save(); });
        QCOMPARE(race.secondError, QString());
        if (r.run.set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        // The message names the other clerk's item, so the duplicate check has read the row after
        // that clerk's commit and not an earlier state.
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("资产编号重复     \r\n资产编号:BG-000042     \r\n资产名称:另一台")});
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID='BG-000042'")), 1);
        QVERIFY(r.editor());
        QCOMPARE(r.editor()->focusWidget(), r.editor()->cmdOk);
        QCOMPARE(r.logCount(), logs);
    }

    // the minor class deleted by another clerk while the item is saved: the
    // save waits for the delete and then finds the class gone
    void classDeletedWhileAdding()
    {
        EditorRun r(catalogue);
        newItem(r, QStringLiteral("1A2B"));
        page(r)->txtAid->setText(QStringLiteral("Z-1"));
        page(r)->txtAname->setText(QStringLiteral("孤儿"));
        // The class has no items, so removing its one row removes all of it. The item being saved
        // would then hang below a class that no longer exists, unless the save looks for the class
        // after its wait.
        const Race race = raceSecondClerkFirst(
            r.run.set,
            [](QSqlDatabase db) {
                Clerk::remove(db, QStringLiteral("Dictionary"), QStringLiteral("ID2=? And Grade=2"), QStringLiteral("1A2B"));
            },
            [&] { r.save(); });
        QCOMPARE(race.secondError, QString());
        if (r.run.set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("cmdOk_Click的错误为:该资产小类已经不存在")});
        // Both the class row and an item under it would carry this key, so a count of 0 shows that
        // the class is gone and that no item was stored without it.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID2='1A2B'")), 0);
    }

    void requiredFields_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A number or a name made of blanks only counts as empty. The refusal names the field and
        // puts the focus there.
        QTest::newRow("new without number") << true << " " << "电脑" << "资产编号不能为空" << "txtAid";
        QTest::newRow("new without name") << true << "N-1" << "  " << "资产名称不能为空" << "txtAname";
        // A change has no row for an empty number, because the number box is read-only then; the
        // value in that column is not used.
        QTest::newRow("changed without name") << false << "" << " " << "资产名称不能为空" << "txtAname";
    }
    void requiredFields()
    {
        QFETCH(bool, add);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        EditorRun r(catalogue);
        if (add) {
            newItem(r);
            page(r)->txtAid->setText(number);
        } else {
            r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        }
        page(r)->txtAname->setText(name);
        const qint64 logs = r.logCount();
        r.save();
        QCOMPARE(r.ui().texts(), QStringList{message});
        QCOMPARE(r.editor()->focusWidget()->objectName(), focus);
        QCOMPARE(r.logCount(), logs);
        // Checked in the add rows as well: a refused save must not touch the item that was already
        // there.
        QCOMPARE(valueOf(QStringLiteral("Select Name From Dictionary Where ID3='1A1B1C'")), QStringLiteral("旧电脑"));
    }

    // the store itself writes an item's price and amount only up to
    // 9,999,999,999,999.99, whatever reaches it: beyond it an add or a change
    // is refused naming the amount, and nothing is written
    void storeRefusesAmountsBeyondTheMost_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("price");   // the price beyond, else the amount
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("refusal");   // "" = written
        // One unit more, in either direction, is the nearest value outside the range, and the last
        // two rows lie exactly on its ends. The range is thus closed and symmetric, and negative
        // amounts have the same limit as positive ones.
        const qint64 most = Money::kMostStoredUnits;
        QTest::newRow("add, amount beyond") << true << false << most + 1 << "购买金额超出范围";
        QTest::newRow("add, price beyond") << true << true << -most - 1 << "购买单价超出范围";
        QTest::newRow("change, amount beyond") << false << false << -most - 100 << "购买金额超出范围";
        QTest::newRow("change, price beyond") << false << true << most + 100 << "购买单价超出范围";
        QTest::newRow("add, the most") << true << false << most << "";
        QTest::newRow("change, the least") << false << true << -most << "";
    }
    void storeRefusesAmountsBeyondTheMost()
    {
        QFETCH(bool, adding);
        QFETCH(bool, price);
        QFETCH(qint64, units);
        QFETCH(QString, refusal);
        EditorRun r(catalogue);
        // Dereferenced without a check, because catalogue() has just written this item. The add
        // rows reuse the copy under a new number, so only the amount under test is unusual.
        Catalogue::Item item = *Catalogue::ReadItem(QStringLiteral("1A1B1C"));
        // Taken before the amount is replaced below. The store gets them as the figures the clerk
        // started from; the altered ones would not match the row and would look like another
        // clerk's change.
        const Catalogue::Figures loaded = Catalogue::FiguresOf(item);
        if (adding) {
            item.ID = QStringLiteral("N-9");
            item.ID2 = QStringLiteral("1A1B");
        }
        (price ? item.BuyPrice : item.BuyMoney) = Money::fromUnits(units);
        const QString column = price ? QStringLiteral("BuyPrice") : QStringLiteral("BuyMoney");
        const QString id = adding ? QStringLiteral("N-9") : QStringLiteral("BG-000040");
        // A refused call throws past the commit. The transaction is destroyed before the handler
        // runs, so the counts in the handler see the state after the rollback. An unexpected error
        // in a row that should be written fails there too, as its refusal text is empty.
        try {
            Db::Transaction tx;
            if (adding)
                Catalogue::AddItem(item, std::nullopt, std::nullopt);
            else
                Catalogue::ChangeItem(QStringLiteral("1A1B1C"), item, {.figures = true, .loadedFigures = loaded}, std::nullopt);
            tx.commit();
            QVERIFY2(refusal.isEmpty(), "written");
            QCOMPARE(Money::fromVariant(valueOf(QStringLiteral("Select %1 From Dictionary Where ID='%2'").arg(column, id))),
                     std::optional(Money::fromUnits(units)));
        } catch (const DbError& e) {
            QCOMPARE(e.text, refusal);
            QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID='N-9'")), 0);
            QCOMPARE(countOf(QStringLiteral("Select Count(*) From Procure")), 0);
            // The stored item keeps 2 and 10 in all refused rows, so a refused change has not
            // written part of itself.
            QCOMPARE(valueOf(QStringLiteral("Select BuyPrice From Dictionary Where ID='BG-000040'")).toDouble(), 2.0);
            QCOMPARE(valueOf(QStringLiteral("Select BuyMoney From Dictionary Where ID='BG-000040'")).toDouble(), 10.0);
        }
    }

    // 11 at 999999999999 is beyond what the program writes: 购买金额 shows
    // it and 确定 refuses at the price, adding nothing; a product that fits
    // is stored exactly as shown
    void amountBeyondARangeIsRefused()
    {
        EditorRun r(catalogue);
        newItem(r);
        page(r)->txtAid->setText(QStringLiteral("N-1"));
        page(r)->txtAname->setText(QStringLiteral("服务器"));
        // A new item starts with 0 in this box, and typed digits would be added to it. Key events
        // are used instead of setText() because QLineEdit emits textEdited only for typed input.
        page(r)->txtBuyNumber->clear();
        QTest::keyClicks(page(r)->txtBuyNumber, QStringLiteral("11"));
        page(r)->txtBuyPrice->clear();
        QTest::keyClicks(page(r)->txtBuyPrice, QStringLiteral("999999999999"));
        // The product follows the keys and is shown even beyond the limit: 11 x 999,999,999,999 =
        // 10,999,999,999,989. The refusal comes only with the save.
        QCOMPARE(page(r)->txtBuyMoney->text(), QStringLiteral("10999999999989.00"));
        const qint64 logs = r.logCount();
        r.save();
        QCOMPARE(r.ui().texts(), QStringList{"购买金额超出范围"});
        QCOMPARE(r.editor()->focusWidget(), page(r)->txtBuyPrice);
        QCOMPARE(r.logCount(), logs);
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID='N-1'")), 0);
        r.ui().clear();
        page(r)->txtBuyNumber->clear();
        QTest::keyClicks(page(r)->txtBuyNumber, QStringLiteral("10"));
        // Only the quantity is typed anew. 10 x 999,999,999,999 = 9,999,999,999,990, which is 9.99
        // below the limit, so the same page can now be saved.
        QCOMPARE(page(r)->txtBuyMoney->text(), QStringLiteral("9999999999990.00"));
        r.save();
        QCOMPARE(r.ui().texts(), QStringList());
        QCOMPARE(MoneyText(Money::fromVariant(valueOf(QStringLiteral("Select BuyMoney From Dictionary Where ID='N-1'")))),
                 QStringLiteral("9999999999990.00"));
    }

    // a stock beyond the quantity box's five digits and a price beyond its
    // twelve characters are shown whole, and saved and logged so; the
    // limits hold for what the clerk types
    void storedValuesShownWhole()
    {
        EditorRun r(catalogue);
        // a configuration and a remark longer than their boxes take (an
        // older SQLite set may hold them; PostgreSQL's columns take 255 at most)
        const int longest = r.run.set.kind() == DbKind::PostgreSQL ? 255 : 301;
        const QString config = QString(longest, QLatin1Char('c'));
        // 200 characters, one line break and the rest make exactly the longest length: 54 more for
        // 255, 100 more for 301. The break counts as a character.
        const QString memo = QString(200, QLatin1Char('m')) + QStringLiteral("\n") + QString(longest - 201, QLatin1Char('n'));
        // Six digits of quantity and a price of 15 characters, both longer than the boxes let a
        // clerk type. A limit applied while loading would cut them, and the next save would store
        // the cut values.
        Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=100002, BuyPrice='970873786409.71', "
                                "BuyMoney='9708932090.42', Config=?, Memo=? Where ID3='1A1B1C'"),
                 {config, memo});
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = page(r);
        QCOMPARE(p->txtBuyNumber->text(), QStringLiteral("100002"));
        QCOMPARE(p->txtBuyPrice->text(), QStringLiteral("970873786409.71"));
        QCOMPARE(p->txtAconfig->toPlainText(), config);
        QCOMPARE(p->txtMemo->toPlainText(), memo);
        // typed no further than the text shown
        QTest::keyClicks(p->txtMemo, QStringLiteral("xyz"));
        QCOMPARE(p->txtMemo->toPlainText(), memo);
        // Quantity times price would be about 9.7 x 10^16, far beyond the limit, and differs from
        // the stored amount. The save still passes without a message, since the clerk has not
        // edited the figures.
        r.save();
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(r.lastLog().at(1).contains(QStringLiteral(" 购买数量:100002 购买单价:970873786409.71 ")));
        QCOMPARE(countOf(QStringLiteral("Select BuyNumber From Dictionary Where ID3='1A1B1C'")), 100002);
        QCOMPARE(valueOf(QStringLiteral("Select Config From Dictionary Where ID3='1A1B1C'")), config);
        QCOMPARE(valueOf(QStringLiteral("Select Memo From Dictionary Where ID3='1A1B1C'")), memo);
        // a new item: the clerk types five digits and twelve characters at most
        newItem(r);
        p = page(r);
        QCOMPARE(p->txtBuyNumber->text(), QStringLiteral("0"));
        p->txtBuyNumber->clear();
        QTest::keyClicks(p->txtBuyNumber, QStringLiteral("1234567"));
        // Of seven digits typed the first five stay and the later keys are ignored; nothing
        // already typed is pushed out.
        QCOMPARE(p->txtBuyNumber->text(), QStringLiteral("12345"));
        p->txtBuyPrice->clear();
        QTest::keyClicks(p->txtBuyPrice, QStringLiteral("12345678901234"));
        QCOMPARE(p->txtBuyPrice->text(), QStringLiteral("123456789012"));
        // and 255 characters in 资产配置 and 备注: the keys past the limit
        // are not taken, the cursor stays after what was typed
        for (QPlainTextEdit* box : {p->txtAconfig, p->txtMemo}) {
            QTest::keyClicks(box, QString(250, QLatin1Char('a')));
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, QStringLiteral("bcdefghij"));
            // 250 letters, the line break and four more letters make 255, so the Return key uses
            // up one character of the limit and the fifth letter no longer fits.
            QCOMPARE(box->toPlainText(), QString(250, QLatin1Char('a')) + QStringLiteral("\nbcde"));
            QCOMPARE(box->textCursor().position(), 255);
        }
    }

    // every way a text comes into 备注 (255 characters): what passes the
    // limit is taken off the end of what came, just before the cursor, and
    // nothing of the rest moves or goes; a stored text longer than the limit
    // (an older SQLite set's) stays whole, and undo gives it back whole
    void remarkHoldsItsLimit_data()
    {
        QTest::addColumn<QString>("stored");     // "{long}": the longest remark the set holds
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("brought");    // typed, pasted, committed or dropped
        QTest::addColumn<int>("at");             // the cursor before, -1 at the end
        QTest::addColumn<int>("selected");       // characters selected after it
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");         // -1 at the end
        const QString a250(250, QLatin1Char('a'));
        const QString digits300 = QStringLiteral("0123456789").repeated(30);
        // 200 + 1 + 54 = 255 characters, exactly at the limit, so there is no room for any further
        // one.
        const QString full = QString(200, QLatin1Char('a')) + QLatin1Char('\n') + QString(54, QLatin1Char('b'));
        QTest::newRow("keys") << a250 << int(Way::Keys) << "bcdefghij" << -1 << 0 << a250 + "bcdef" << 255;
        QTest::newRow("paste into the empty box")
            << "" << int(Way::Paste) << digits300 << 0 << 0 << digits300.left(255) << 255;
        // Nothing fits, so the whole paste is taken off again. The cursor returns to 0, and the
        // end of the old text is not pushed out to make room.
        QTest::newRow("paste at the start of a full box") << full << int(Way::Paste) << "XYZ" << 0 << 0 << full << 0;
        // 250 and ten pasted make 260, five too many. The last five of the paste go, 01234 stays
        // in front of the old text, and the cursor stands after it at 5.
        QTest::newRow("paste at the start") << a250 << int(Way::Paste) << "0123456789" << 0 << 0 << "01234" + a250 << 5;
        QTest::newRow("paste in the middle")
            << a250 << int(Way::Paste) << "0123456789" << 100 << 0 << QString(100, QLatin1Char('a')) + "01234" + QString(150, QLatin1Char('a'))
            << 105;
        QTest::newRow("paste at the end") << a250 << int(Way::Paste) << "0123456789" << -1 << 0 << a250 + "01234" << 255;
        // The two selected characters go first, which leaves 248 and room for seven: 0123456 is
        // kept. The cursor ends at 10 + 7 = 17, and 250 - 12 = 238 old characters follow.
        QTest::newRow("paste over a selection")
            << a250 << int(Way::Paste) << "0123456789" << 10 << 2 << QString(10, QLatin1Char('a')) + "0123456" + QString(238, QLatin1Char('a'))
            << 17;
        QTest::newRow("paste over the whole text") << "xyz" << int(Way::Paste) << digits300 << 0 << 3 << digits300.left(255) << 255;
        // Seven characters are committed at once and room is left for five. The commit is cut at
        // its end like a paste, not refused as a whole.
        QTest::newRow("input method") << a250 << int(Way::InputMethod) << "中文输入法测试" << -1 << 0 << a250 + "中文输入法" << 255;
        QTest::newRow("input method after its pre-edit")
            << a250 << int(Way::PreEditThenInputMethod) << "中文输入法测试" << -1 << 0 << a250 + "中文输入法" << 255;
        QTest::newRow("input method in the middle")
            << a250 << int(Way::InputMethod) << "中文输入法测试" << 10 << 0 << QString(10, QLatin1Char('a')) + "中文输入法" + QString(240, QLatin1Char('a'))
            << 15;
        QTest::newRow("drop") << a250 << int(Way::Drop) << "0123456789" << 0 << 0 << "01234" + a250 << 5;
        // A selection of -1 reaches to the end, so the whole text is deleted. On SQLite the text
        // is longer than the limit; undo restores what was there and must not be cut like
        // something newly brought in.
        QTest::newRow("undo after a deletion") << "{long}" << int(Way::DeleteThenUndo) << "" << 0 << -1 << "{long}" << -1;
        QTest::newRow("undo after typing over a stored long text")
            << "{long}" << int(Way::TypeOverThenUndo) << "x" << 0 << -1 << "{long}" << -1;
        QTest::newRow("undo and redo of a cut paste")
            << a250 << int(Way::PasteUndoRedo) << "0123456789" << -1 << 0 << a250 + "01234" << 255;
        QTest::newRow("typed at the end of a stored long text") << "{long}" << int(Way::Keys) << "xyz" << -1 << 0 << "{long}" << -1;
        // The middle character takes two UTF-16 units, so 253 + 1 + 2 = 256 is one too many.
        // Cutting at 255 would leave half of the pair; the character goes whole, and the text ends
        // at 254.
        QTest::newRow("beyond the Basic Multilingual Plane at the limit")
            << QString(253, QLatin1Char('a')) << int(Way::Paste) << "b𠮷c" << -1 << 0 << QString(253, QLatin1Char('a')) + "b" << 254;
    }
    void remarkHoldsItsLimit()
    {
        QFETCH(QString, stored);
        QFETCH(int, way);
        QFETCH(QString, brought);
        QFETCH(int, at);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        EditorRun r(catalogue);
        // PostgreSQL's column takes 255 at most
        const int longest = r.run.set.kind() == DbKind::PostgreSQL ? 255 : 298;
        // 200 characters, a line break and the rest: 298 in all on SQLite, above the box's limit
        // of 255, and exactly 255 on PostgreSQL.
        const QString longText = QString(200, QLatin1Char('m')) + QLatin1Char('\n') + QString(longest - 201, QLatin1Char('n'));
        stored.replace(QStringLiteral("{long}"), longText);
        expected.replace(QStringLiteral("{long}"), longText);
        Db::exec(QStringLiteral("Update Dictionary Set Memo=? Where ID3='1A1B1C'"), {stored});
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        QPlainTextEdit* memo = page(r)->txtMemo;
        QCOMPARE(memo->toPlainText(), stored);
        memo->setFocus();
        QTextCursor c = memo->textCursor();
        // A negative value means the end of the text. The second call keeps the anchor where the
        // first one put the cursor and so selects from there; with a count of 0 both positions are
        // the same and nothing is selected.
        c.setPosition(at < 0 ? int(stored.size()) : at);
        c.setPosition(int(selected < 0 ? stored.size() : c.position() + selected), QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        bringIn(memo, Way(way), brought);
        QCOMPARE(memo->toPlainText(), expected);
        // The cursor is checked as well as the text, because taking off the surplus could leave
        // the text right and still send the cursor elsewhere.
        QCOMPARE(memo->textCursor().position(), cursor < 0 ? int(expected.size()) : cursor);
        r.save();
        QCOMPARE(r.ui().texts(), QStringList());
        QCOMPARE(valueOf(QStringLiteral("Select Memo From Dictionary Where ID3='1A1B1C'")), expected);
        // The remark is the last field of the log text, so matching the end shows that it was
        // logged whole, with its line break and without a cut.
        QVERIFY2(r.lastLog().at(1).endsWith(QStringLiteral("备注:") + expected), qPrintable(r.lastLog().at(1)));
    }

    void newConsumableAndItsLogText()
    {
        EditorRun r(catalogue);
        newItem(r);
        QCOMPARE(page(r)->Label115->text(), QStringLiteral("借出数量"));
        QCOMPARE(page(r)->cmbBorrow->currentText(), QStringLiteral("未借出"));
        page(r)->cmbAtype->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated, which QComboBox sends only for a choice by
        // the user. Without this line the page's handler for a chosen type would not run, and the
        // wording would stay that of a lent asset.
        emit page(r)->cmbAtype->activated(1);
        QCOMPARE(page(r)->cmbBorrow->currentText(), QStringLiteral("未领用"));
        QCOMPARE(page(r)->Label115->text(), QStringLiteral("领用数量"));
        page(r)->txtAid->setText(QStringLiteral("C-1"));
        page(r)->txtAname->setText(QStringLiteral("笔"));
        page(r)->cmbRoom->setEditText(QStringLiteral("二楼"));
        // the main window (its tree) is not where the major class is read from
        r.m->T->setCurrentItem(r.node(QStringLiteral("2A")));
        r.save();
        QVERIFY(!r.editor());
        const auto row = Db::rows(QStringLiteral("Select ID1, Type, Borrow, Room From Dictionary Where ID='C-1'"));
        QCOMPARE(Db::text(row[0], QStringLiteral("ID1")), QStringLiteral("1A"));
        QCOMPARE(Db::integer(row[0], QStringLiteral("Type")), 1);
        // State 3 goes with 未领用. A new item of the other type is stored with 0 in the first test,
        // so the initial state depends on the type chosen.
        QCOMPARE(Db::integer(row[0], QStringLiteral("Borrow")), 3);
        QCOMPARE(Db::text(row[0], QStringLiteral("Room")), QStringLiteral("二楼"));
        // The whole text is compared: an empty field keeps its label with nothing after it,
        // quantities are logged as 0 and amounts as 0.00. The words for state and quantity out
        // follow the type, here 未领用 and 领用数量.
        const QString memo = QStringLiteral("【增加】 资产编号:C-1 资产名称:笔 资产配置: 资产类型:消耗品 资产用途: 序列号: 供应商: "
                                            "存放位置:二楼 计量单位: 购买日期:%1 购买数量:0 购买单价:0.00 购买金额:0.00 "
                                            "库存数量:0 借用状态:未领用 领用数量:0 报废数量:0 备注:")
                                 .arg(DateText(Today()));
        QCOMPARE(r.lastLog(), (QStringList{"资产管理", memo, "增加"}));
    }

    void numberShownInNewNodeWhenChecked()
    {
        EditorRun r(catalogue);
        // Set before the save, because the text of the new node is put together when the save adds
        // it to the tree.
        r.m->T->showAssetNumbers = true;
        newItem(r);
        page(r)->txtAid->setText(QStringLiteral(" N-1"));
        page(r)->txtAname->setText(QStringLiteral("扫描仪 "));
        r.save();
        // The query needs the leading blank: the number is stored as typed. Blanks are disregarded
        // when the save checks for an empty field, not when it writes one.
        const QString id3 = valueOf(QStringLiteral("Select ID3 From Dictionary Where ID=' N-1'"));
        // as typed after an addition
        QCOMPARE(r.node(id3)->text(0), QStringLiteral("[ N-1]扫描仪 "));
    }

    // a change writes the descriptive fields; the quantity, state and type
    // never, and price, amount and holders only when the clerk edited them.
    // Another clerk's movement commits while the page is open: a purchase
    // (quantity 6, money 12.00), a lending (holders 张三,李四,, state 借出完毕)
    // or both. What the clerk edited of the figures or of the holders is
    // refused when the movement changed them; the rest is saved beside what
    // the movement left, and the log states the figures the item holds.
    void changeLeavesMovementsAlone_data()
    {
        QTest::addColumn<QString>("meanwhile");  // purchase, lending or both
        QTest::addColumn<QString>("price");     // typed into the price box; "" = not edited
        QTest::addColumn<bool>("editHolders");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("figures");   // the three as stored and logged after
        QTest::addColumn<QString>("holders");
        QTest::addColumn<QString>("name");   // typed into the name box
        QTest::addColumn<QString>("node");   // the node's text after
        // The blanks around the name tell two treatments apart: the column has to keep them as
        // typed, while the node's text after a change comes without them.
        const QString typed = QStringLiteral(" 新电脑 ");
        QTest::newRow("descriptive fields only")
            << "both" << "" << false << false << "6 2.00 12.00" << "张三,李四," << typed << "新电脑";
        QTest::newRow("price edited") << "both" << "3" << false << true << "6 2.00 12.00" << "张三,李四," << typed << "旧电脑";
        QTest::newRow("price edited, a purchase meanwhile")
            << "purchase" << "3" << false << true << "6 2.00 12.00" << "张三," << typed << "旧电脑";
        // A lending leaves the figures alone, so an edited price is accepted and the amount
        // follows from the quantity held: 5 x 3.00 = 15.00. The holders that the lending wrote
        // stay.
        QTest::newRow("price edited, a lending meanwhile")
            << "lending" << "3" << false << false << "5 3.00 15.00" << "张三,李四," << typed << "新电脑";
        QTest::newRow("holders edited") << "both" << "" << true << true << "6 2.00 12.00" << "张三,李四," << typed << "旧电脑";
        QTest::newRow("holders edited, a lending meanwhile")
            << "lending" << "" << true << true << "5 2.00 10.00" << "张三,李四," << typed << "旧电脑";
        // The reverse case: a purchase changes the figures but not the holders, so the clerk's
        // edited holders are stored beside the new quantity 6 and amount 12.00.
        QTest::newRow("holders edited, a purchase meanwhile")
            << "purchase" << "" << true << false << "6 2.00 12.00" << "王五," << typed << "新电脑";
        // only blanks are trimmed: a full-width one stays
        QTest::newRow("full-width blank after the name")
            << "both" << "" << false << false << "6 2.00 12.00" << "张三,李四," << QStringLiteral(" 新电脑\u3000 ")
            << QStringLiteral("新电脑\u3000");
    }
    void changeLeavesMovementsAlone()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, price);
        QFETCH(bool, editHolders);
        QFETCH(bool, refused);
        QFETCH(QString, figures);
        QFETCH(QString, holders);
        QFETCH(QString, name);
        QFETCH(QString, node);
        EditorRun r(catalogue);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = page(r);
        QCOMPARE(r.editor()->assetPage->Frame1->title(), QStringLiteral("修改状态"));
        QCOMPARE(p->txtAid->text(), QStringLiteral("BG-000040"));
        QCOMPARE(p->txtBuyPrice->text(), QStringLiteral("2.00"));
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("10.00"));
        QCOMPARE(p->cmbRoom->currentText(), QStringLiteral("仓库"));
        QCOMPARE(p->dtpBuyDate->date(), QDate(2024, 1, 2));
        // Of the figures a change leaves only the price open to the clerk. Number, quantity,
        // amount, type and state are locked, and no new number can be proposed.
        QVERIFY(p->txtAid->isReadOnly());
        QVERIFY(p->txtBuyNumber->isReadOnly());
        QVERIFY(p->txtBuyMoney->isReadOnly());
        QVERIFY(!p->cmbAtype->isEnabled());
        QVERIFY(!p->cmbBorrow->isEnabled());
        QVERIFY(!p->txtBuyPrice->isReadOnly());
        QVERIFY(!p->cmdGetID->isEnabled());
        // another clerk's movement commits meanwhile
        if (meanwhile != QLatin1String("lending"))
            Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=6, BuyMoney=12 Where ID3='1A1B1C'"));
        if (meanwhile != QLatin1String("purchase"))
            Db::exec(QStringLiteral("Update Dictionary Set Man=?, Borrow=2 Where ID3='1A1B1C'"), {QStringLiteral("张三,李四,")});
        // The page still shows what it loaded, 5 at 2.00 for 10.00 and 张三, although the row has
        // moved on. Whether that matters depends on which of these fields the clerk edits from
        // here on.
        p->txtAname->setText(name);
        if (!price.isEmpty()) {
            p->txtBuyPrice->clear();
            QTest::keyClicks(p->txtBuyPrice, price);
        }
        if (editHolders)
            p->txtMan->setText(QStringLiteral("王五,"));
        const qint64 logs = r.logCount();
        r.save();
        // These checks hold for both outcomes, so they come before the split: the other clerk's
        // movement must survive a refused save as well as an accepted one.
        const auto row = Db::rows(QStringLiteral("Select * From Dictionary Where ID3='1A1B1C'"));
        QCOMPARE(storedFigures(row[0]), figures);
        QCOMPARE(Db::text(row[0], QStringLiteral("Man")), holders);
        // The lending sets the state to 2, a purchase alone leaves it at 1. The save must keep
        // either, also when it writes edited holders.
        QCOMPARE(Db::integer(row[0], QStringLiteral("Borrow")), meanwhile == QLatin1String("purchase") ? 1 : 2);
        QCOMPARE(Db::integer(row[0], QStringLiteral("Type")), 0);
        QCOMPARE(Db::text(row[0], QStringLiteral("ID")), QStringLiteral("BG-000040"));
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Procure")), 0);
        QCOMPARE(r.node(QStringLiteral("1A1B1C"))->text(0), node);
        if (refused) {
            // told as a record changed meanwhile; nothing is written, and
            // the page keeps what the clerk typed
            QCOMPARE(r.ui().texts(), QStringList{kChangedMeanwhile});
            QVERIFY(r.editor());
            QCOMPARE(Db::text(row[0], QStringLiteral("Name")), QStringLiteral("旧电脑"));
            QCOMPARE(p->txtAname->text(), name);
            QCOMPARE(p->txtBuyPrice->text(), price.isEmpty() ? QStringLiteral("2.00") : price);
            QCOMPARE(p->txtMan->text(), editHolders ? QStringLiteral("王五,") : QStringLiteral("张三,"));
            QCOMPARE(r.logCount(), logs);
            return;
        }
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(!r.editor());
        QCOMPARE(Db::text(row[0], QStringLiteral("Name")), name);
        // the node's text is trimmed after a change
        QCOMPARE(r.lastLog().at(2), QStringLiteral("修改"));
        QVERIFY(r.lastLog().at(1).startsWith(QStringLiteral("【修改】 资产编号:BG-000040 资产名称:") + name + QStringLiteral(" 资产配置:")));
        // the figures as the item holds them, never a quantity it does not hold
        const QStringList logged = figures.split(QLatin1Char(' '));
        // An edited price is logged as typed, 3 and not 3.00, while the amount is formatted as
        // 15.00. Without an edit the price comes in its stored form.
        QVERIFY2(r.lastLog().at(1).contains(loggedFigures(logged.at(0), price.isEmpty() ? logged.at(1) : price, logged.at(2))),
                 qPrintable(r.lastLog().at(1)));
    }

    // two clerks: A has an item open that holds 3 at 10.00 for 30.00 and
    // saves while B's purchase of 2 more at 10, or B's lending to 李四, holds
    // the item's row; A's save waits for it and then finds what B left
    void changeRacesAMovement_data()
    {
        QTest::addColumn<QString>("movement");  // purchase or lending
        QTest::addColumn<QString>("edited");    // what A edits beside the name: price, holders or nothing
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("figures");   // quantity, price and money stored after
        QTest::addColumn<QString>("holders");
        QTest::addColumn<QString>("logged");    // the three in A's log row
        QTest::addColumn<QString>("stock");     // 库存数量, 借用状态, 借出数量 and 报废数量 in A's log row
        QTest::newRow("price typed, a purchase") << "purchase" << "price" << true << "5 10.00 50.00" << "张三," << "" << "";
        // The purchase makes 3 + 2 = 5 pieces for 50.00. One is out with 张三, so the log has to
        // state 4 in stock.
        QTest::newRow("name only, a purchase")
            << "purchase" << "nothing" << false << "5 10.00 50.00" << "张三," << "5 10.00 50.00" << "4 部份借出 1 0";
        QTest::newRow("holders typed, a lending")
            << "lending" << "holders" << true << "3 10.00 30.00" << "张三,李四," << "" << "";
        // The price typed is 50, so the amount becomes 3 x 50 = 150.00. After the second loan two
        // of the three are out, which leaves 1 in stock.
        QTest::newRow("price typed, a lending")
            << "lending" << "price" << false << "3 50.00 150.00" << "张三,李四," << "3 50 150.00" << "1 部份借出 2 0";
        QTest::newRow("name only, a lending")
            << "lending" << "nothing" << false << "3 10.00 30.00" << "张三,李四," << "3 10.00 30.00" << "1 部份借出 2 0";
    }
    void changeRacesAMovement()
    {
        QFETCH(QString, movement);
        QFETCH(QString, edited);
        QFETCH(bool, refused);
        QFETCH(QString, figures);
        QFETCH(QString, holders);
        QFETCH(QString, logged);
        QFETCH(QString, stock);
        EditorRun r([] {
            catalogue();
            Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B3C"), .id = QStringLiteral("BG-000050"),
                        .name = QStringLiteral("打印机"),
                        .more = {{"BuyNumber", 3}, {"BuyPrice", 10}, {"BuyMoney", 30}, {"Man", QStringLiteral("张三,")},
                                 {"Borrow", 1}}});
            const qint64 branch = Rows::department({.name = QStringLiteral("行政部")});
            Rows::employee({.id = 1, .name = QStringLiteral("张三"), .branch = branch});
            Rows::employee({.id = 2, .name = QStringLiteral("李四"), .branch = branch});
            // The loan row matches the holders' text above. The page therefore opens with one
            // piece out and two in stock, and neither 4 nor 1, the stocks expected later, can come
            // from what it loaded.
            Rows::loan({.asset = QStringLiteral("BG-000050"), .employee = 1});
        });
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B3C"));
        AssetPage* p = page(r);
        p->txtAname->setText(QStringLiteral("激光打印机"));
        if (edited == QLatin1String("price")) {
            p->txtBuyPrice->clear();
            QTest::keyClicks(p->txtBuyPrice, QStringLiteral("50"));
            QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("150.00"));
        } else if (edited == QLatin1String("holders")) {
            p->txtMan->setText(QStringLiteral("王五,"));
        }
        r.editor()->cmdOk->setFocus();
        const qint64 logs = r.logCount();
        const Race race = raceSecondClerkFirst(
            r.run.set,
            [&movement](QSqlDatabase db) {
                if (movement == QLatin1String("purchase")) {
                    Clerk::buy(db, QStringLiteral("BG-000050"), 2, 10);
                    return;
                }
                Clerk::lend(db, QStringLiteral("BG-000050"), 2);
                // The last argument keeps this statement on the other clerk's connection, together
                // with the loan, so both become visible at once. On the default connection it
                // would be this clerk's own write.
                Db::exec(QStringLiteral("Update Dictionary Set Man=?, Borrow=1 Where ID=? And Grade=4"),
                         {QStringLiteral("张三,李四,"), QStringLiteral("BG-000050")}, db);
            },
            [&] { r.save(); });
        QCOMPARE(race.secondError, QString());
        if (r.run.set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        const auto row = Db::rows(QStringLiteral("Select * From Dictionary Where ID3='1A1B3C'"));
        QCOMPARE(storedFigures(row[0]), figures);
        QCOMPARE(Db::text(row[0], QStringLiteral("Man")), holders);
        if (refused) {
            // A refusal must leave three things as they were: the stored name, the text the clerk
            // typed and the number of log rows.
            QCOMPARE(r.ui().texts(), QStringList{kChangedMeanwhile});
            QVERIFY(r.editor());
            QCOMPARE(Db::text(row[0], QStringLiteral("Name")), QStringLiteral("打印机"));
            QCOMPARE(p->txtAname->text(), QStringLiteral("激光打印机"));
            QCOMPARE(r.logCount(), logs);
            return;
        }
        QCOMPARE(r.ui().texts(), QStringList());
        QCOMPARE(Db::text(row[0], QStringLiteral("Name")), QStringLiteral("激光打印机"));
        QCOMPARE(r.logCount(), logs + 1);
        // The refused rows have empty texts here and have returned above, so the split gives all
        // three parts.
        const QStringList three = logged.split(QLatin1Char(' '));
        QVERIFY2(r.lastLog().at(1).contains(loggedFigures(three.at(0), three.at(1), three.at(2))), qPrintable(r.lastLog().at(1)));
        // the stock and what is out as the item holds them, not as the page
        // loaded them
        const QStringList held = stock.split(QLatin1Char(' '));
        QVERIFY2(r.lastLog().at(1).contains(QStringLiteral(" 库存数量:%1 借用状态:%2 借出数量:%3 报废数量:%4 ")
                                                .arg(held.at(0), held.at(1), held.at(2), held.at(3))),
                 qPrintable(r.lastLog().at(1)));
    }

    // an item without a purchase date shows today in its place; a change
    // stores a date only when the clerk set one
    void emptyPurchaseDateStaysEmpty_data()
    {
        QTest::addColumn<QDate>("typed");        // invalid = the date box left alone
        QTest::addColumn<QDate>("stored");       // invalid = Null
        QTest::addColumn<QString>("logged");
        QTest::newRow("name changed only") << QDate() << QDate() << "";
        QTest::newRow("date set") << QDate(2023, 7, 8) << QDate(2023, 7, 8) << "2023-07-08";
    }
    void emptyPurchaseDateStaysEmpty()
    {
        QFETCH(QDate, typed);
        QFETCH(QDate, stored);
        QFETCH(QString, logged);
        EditorRun r([] {
            catalogue();
            Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B2C"), .id = QStringLiteral("BG-000041"),
                        .name = QStringLiteral("无日期")});
        });
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B2C"));
        AssetPage* p = page(r);
        QCOMPARE(p->dtpBuyDate->date(), Today());
        p->txtAname->setText(QStringLiteral("改名"));
        if (typed.isValid())
            p->dtpBuyDate->setDate(typed);
        r.save();
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(!r.editor());
        QCOMPARE(valueOf(QStringLiteral("Select Name From Dictionary Where ID3='1A1B2C'")), QStringLiteral("改名"));
        // Asked of the database itself, because an empty or unreadable value would also turn into
        // an invalid QDate in the next check; only this one proves a real Null.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID3='1A1B2C' And BuyDate Is Null")),
                 qint64(stored.isValid() ? 0 : 1));
        QCOMPARE(Db::toDate(Db::scalar(QStringLiteral("Select BuyDate From Dictionary Where ID3='1A1B2C'"))), stored);
        // Without a date the label is followed directly by the blank before the next field, so
        // today's date must not appear in the log either.
        QVERIFY(r.lastLog().at(1).contains(QStringLiteral(" 购买日期:%1 购买数量:").arg(logged)));

        // an item with a date keeps writing it
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        page(r)->dtpBuyDate->setDate(QDate(2022, 2, 3));
        r.save();
        QCOMPARE(Db::toDate(Db::scalar(QStringLiteral("Select BuyDate From Dictionary Where ID3='1A1B1C'"))),
                 QDate(2022, 2, 3));
    }

    void itemGoneMeanwhile()
    {
        EditorRun r(catalogue);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        page(r)->txtAname->setText(QStringLiteral("新名"));
        // Removed after the page has loaded, so the save is the first to meet the missing row. It
        // must report that and not count an update of no rows as done.
        Db::exec(QStringLiteral("Delete From Dictionary Where ID3='1A1B1C'"));
        const qint64 logs = r.logCount();
        r.save();
        QCOMPARE(r.ui().messages.size(), 1);
        QVERIFY(r.ui().lastText().startsWith(QStringLiteral("cmdOk_Click的错误为:")));
        QVERIFY(r.editor());
        QCOMPARE(page(r)->txtAname->text(), QStringLiteral("新名"));
        QCOMPARE(r.logCount(), logs);

        // opened again: the load fails and offers no 保存
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("DataRefresh的错误为:该资产已经不存在")});
        // isVisibleTo() tells whether the button itself has been hidden, even if the editor's
        // window is not on the screen; isVisible() would mix up the two.
        QVERIFY(!r.editor()->cmdOk->isVisibleTo(r.editor()));
    }

    void uploadedPicture_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("warned");
        // The two sizes lie on either side of the limit: 17000 bytes pass in silence, one byte
        // more brings the warning. It is a warning only, since both files are stored in the end.
        QTest::newRow("17000 bytes") << qint64(17000) << false;
        QTest::newRow("17001 bytes") << qint64(17001) << true;
    }
    void uploadedPicture()
    {
        QFETCH(qint64, size);
        QFETCH(bool, warned);
        QTemporaryDir dir;
        const QString file = pictureFile(dir.path(), QStringLiteral("a.bmp"), size);
        EditorRun r(catalogue);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        // The answer of the file dialog has to be queued before the click, which opens the dialog
        // and takes the answer at once.
        r.ui().openFiles.enqueue(file);
        page(r)->picture->cmdSelect->click();
        QCOMPARE(r.ui().fileDialogs.last().title, QStringLiteral("打开图形文件"));
        QCOMPARE(r.ui().texts(), warned ? QStringList{QStringLiteral("选择文件大小不能大于16K,否则容易造成数据库崩溃")}
                                        : QStringList());
        QVERIFY(!page(r)->picture->box->pixmap().isNull());
        r.save();
        QVERIFY(!r.editor());
        // Compared byte for byte with the file, padding included: the picture is stored as the
        // file holds it and not encoded anew.
        QCOMPARE(storedPicture(QStringLiteral("1A1B1C")), fileBytes(file));
    }

    void pictureToolsThatTakeNothing()
    {
        QTemporaryDir dir;
        const QString stored = pictureFile(dir.path(), QStringLiteral("stored.bmp"), 0);
        const QString junk = dir.path() + QStringLiteral("/junk.jpg");
        QFile f(junk);
        // The name ends like a picture's while the content is plain text, so the file can be
        // turned down only by trying to read it.
        f.open(QIODevice::WriteOnly);
        f.write("no picture");
        f.close();
        // The picture is in the row before the window opens, so the page loads it as the item's
        // own and not as a choice waiting to be saved.
        EditorRun r([&] {
            catalogue();
            Db::exec(QStringLiteral("Update Dictionary Set Pic=? Where ID3='1A1B1C'"), {fileBytes(stored)});
        });
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        QVERIFY(!page(r)->picture->box->pixmap().isNull());
        // a picture chosen, then a cancelled dialog: nothing pending
        r.ui().openFiles.enqueue(pictureFile(dir.path(), QStringLiteral("b.bmp"), 0));
        page(r)->picture->cmdSelect->click();
        // An empty file name is what a cancelled dialog returns.
        r.ui().openFiles.enqueue(QString());
        page(r)->picture->cmdSelect->click();
        // a file that is no picture is not taken
        r.ui().openFiles.enqueue(junk);
        page(r)->picture->cmdSelect->click();
        // a camera that took nothing
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::Cancelled; };
        page(r)->picture->cmdCamera->click();
        r.save();
        QVERIFY(!r.editor());
        QCOMPARE(storedPicture(QStringLiteral("1A1B1C")), fileBytes(stored));
    }

    void cameraAndSavedBitmap()
    {
        QTemporaryDir dir;
        EditorRun r(catalogue);
        QString written;
        // Stands in for the camera: it notes the path it is given, writes a small JPEG there and
        // reports whether that worked. The click calls it directly, so the captured locals are
        // still alive.
        CameraComponent() = [&](QWidget*, const QString& path) {
            written = path;
            QImage image(20, 10, QImage::Format_RGB888);
            image.fill(Qt::blue);
            return image.save(path, "JPG") ? CameraResult::Written : CameraResult::Failed;
        };
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        page(r)->picture->cmdCamera->click();
        // the camera writes 1234.jpg in the program folder
        QCOMPARE(written, AppPath + QStringLiteral("1234.jpg"));
        r.save();
        // The file is read only after the save and compared as bytes, so the JPEG has to be stored
        // as the camera wrote it.
        QCOMPARE(storedPicture(QStringLiteral("1A1B1C")), fileBytes(written));

        // 图片另存 writes the shown picture as a bitmap, which 保存 then stores
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        // The editor was opened again, so the picture shown now comes from the database and no
        // longer from the camera's file.
        const QString bmp = dir.path() + QStringLiteral("/copy.bmp");
        r.ui().saveFiles.enqueue(bmp);
        page(r)->picture->cmdSave->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("保存成功")});
        r.save();
        QCOMPARE(storedPicture(QStringLiteral("1A1B1C")), fileBytes(bmp));
        // BM opens a bitmap file. The picture stored before was a JPEG, so this shows that the
        // save-as converted it and did not copy the stored bytes.
        QVERIFY(fileBytes(bmp).startsWith("BM"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestAssetItems)
#include "test_assetitems.moc"
