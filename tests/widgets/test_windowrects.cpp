// Every window whose sizes and places are designed in twips, and each of its
// controls: the rectangle it has when the window opens, and after the window
// has been given another outer size, to the pixel. The rows are in
// tests/widgets/rects/, one file a module.
#include "TestSupport.h"
#include "rects/WindowRects.h"

#include "mainwindow/RegisterWindows.h"

#include <QTest>
#include <algorithm>

class TestWindowRects : public QObject {
    Q_OBJECT
private slots:
    void rects_data() { Rects::AddTestRows(); }
    void rects()
    {
        QFETCH(int, index);
        Rects::Check(Rects::All()[size_t(index)]);
    }
    void cleanupTestCase() { Rects::Release(); }

    // every register's list window has its rows in the table, measured after
    // a resize: a new register without them fails here
    void everyRegisterListHasRows()
    {
        QStringList without;
        for (const RegisterWindows& r : RegisteredWindows()) {
            const QString list = QString::fromLatin1(r.list);
            const auto& rows = Rects::All();
            if (std::none_of(rows.begin(), rows.end(), [&list](const Rects::Row& row) {
                    return row.window == list && row.control == QLatin1String("M") && row.resizeTwips.isValid();
                }))
                without << list;
        }
        QCOMPARE(without, QStringList());
    }
};

LARKSPAN_DB_TEST_MAIN(TestWindowRects)
#include "test_windowrects.moc"
