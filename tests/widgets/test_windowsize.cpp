// The size a window opens at inside the main window, as a clerk meets it
// with the main window maximised on a small and on a large screen.
#include "EditorRun.h"
#include "WindowControls.h"

#include <QApplication>
#include <QScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace Rows = Fixture::Rows;

namespace {

// the sample company with an employee and an asset of long names and numbers
void longNames()
{
    Rows::sampleCompany();
    Rows::longNamedRecords();
}

QString where(const QWidget* w, const QWidget* in)
{
    const QRect g(w->mapTo(in, QPoint()), w->size());
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

} // namespace

class TestWindowSize : public QObject {
    Q_OBJECT
private slots:
    // at 1024×700 the editor's employee and asset pages show whole across
    // the room: no scrolling sideways, every button of the page in sight
    void editorPagesFitAcross_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("node");
        QTest::newRow("资产") << "AssetsModify_AssetsNameMod" << "1A1B3C";
        QTest::newRow("员工") << "AssetsModify_EmployeeMod" << "5F";
    }
    void editorPagesFitAcross()
    {
        QFETCH(QString, command);
        QFETCH(QString, node);
        EditorRun e(longNames);
        e.m->resize(1024, 700);
        QApplication::processEvents();
        e.command(command, node);
        QApplication::processEvents();
        frmAssetsUpdata* editor = e.editor();
        QVERIFY(editor);
        auto* scroll = Controls::child<QScrollArea>(editor, QStringLiteral("SScroll"));
        QWidget* view = scroll->viewport();
        QWidget* page = editor->S->currentWidget();
        QString cut;
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->isVisibleTo(page) && b->mapTo(view, QPoint(b->width(), 0)).x() > view->width())
                cut += where(b, view) + QLatin1Char(';');
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("view %1: %2").arg(view->width()).arg(cut)));
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }
};

LARKSPAN_DB_TEST_MAIN(TestWindowSize)
#include "test_windowsize.moc"
