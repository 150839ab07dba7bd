// The table of window sizes and places (tests/widgets/rects/) in a real X
// session under the window manager, whose frames and title bars are what the
// outer sizes include.
#include "RealInput.h"
#include "TestSupport.h"
#include "rects/WindowRects.h"

#include <QTest>

class TestWindowRectsX : public QObject {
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

LARKSPAN_X_TEST_MAIN(TestWindowRectsX)
#include "test_windowrects_x.moc"
