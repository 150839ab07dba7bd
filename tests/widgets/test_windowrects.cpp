// Every window whose sizes and places are designed in twips, and each of its
// controls: the rectangle it has when the window opens, and after the window
// has been given another outer size, to the pixel. The rows are in
// tests/widgets/rects/, one file a module.
#include "TestSupport.h"
#include "rects/WindowRects.h"

#include <QTest>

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
};

LARKSPAN_DB_TEST_MAIN(TestWindowRects)
#include "test_windowrects.moc"
