// Tab stops only at the controls a clerk works: no chart, picture box, label
// or other widget that only shows something takes the focus by Tab, in any
// window of the window table, nor in the windows its buttons open and the
// windows their buttons open in turn (edit windows, pickers, reports). And
// the windows open with the focus where the clerk starts.
#include "MainWindowRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"
#include "WindowPresses.h"

#include "admin/frmUpdata.h"
#include "common/mdlVariable.h"
#include "dialogs/frmCamera.h"
#include "dialogs/frmSeePic.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <memory>

using namespace Fixture;

namespace {

// what the widget is when it only shows something (a chart, a picture box,
// a label, a text to read); empty for a control the clerk types in, chooses
// from or presses, a grid, a list or a report sheet
QString displayKind(const QWidget* w)
{
    if (qobject_cast<const QGraphicsView*>(w))
        return QStringLiteral("chart");
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("label");
    if (qobject_cast<const QScrollArea*>(w))
        return QStringLiteral("scroll area");
    if (qobject_cast<const QTextBrowser*>(w))
        return QStringLiteral("text view");
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || w->inherits("ReportSheetView"))
        return {};
    return QStringLiteral("display");
}

// the widgets of the window's focus chain that Tab stops at though they
// only show something, named with what they are
QStringList displayTabStops(QWidget* window)
{
    QStringList found;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!ownControl(w, window) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (const QString kind = displayKind(w); !kind.isEmpty())
            found << QStringLiteral("%1 %2 (%3)").arg(kind, w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return found;
}

// the control the window opens with the focus on, for the windows that
// have a designed first control
const QHash<QString, QString>& firstFocus()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("frmReport3"), QStringLiteral("Opt_0")},   // 性别
        {QStringLiteral("frmPrintTag"), QStringLiteral("T")},       // the tree
        {QStringLiteral("frmMoneySwitch"), QStringLiteral("Text1")},
        {QStringLiteral("frmWeb1"), QStringLiteral("txtName")},
    };
    return t;
}

// the buttons that close their window or write what it holds: pressed
// last, and not at all in the windows a press opened
bool closes(const QAbstractButton* b)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&"));
    static const QStringList captions = {QStringLiteral("保存"), QStringLiteral("确定"), QStringLiteral("退出"),
                                         QStringLiteral("取消"), QStringLiteral("离开"), QStringLiteral("关闭"),
                                         QStringLiteral("删除")};
    return captions.contains(b->text().remove(accelerator).trimmed());
}

bool activate(QWidget* w)
{
    QApplication::setActiveWindow(w->window());
    return QTest::qWaitForWindowActive(w->window()) && QApplication::activeWindow() == w->window();
}

} // namespace

class TestTabStops : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowRun> run;
    frmMain* m = nullptr;
    QTemporaryDir files;
    QStringList faults;   // the display widgets found, by window
    QStringList pressing; // the windows whose press runs, outermost first

    // the display widgets of the window that Tab stops at, and the control
    // it opened with the focus on where it has a designed first control,
    // kept with its name
    void look(QWidget* window, const QString& path)
    {
        const QString first = firstFocus().value(window->objectName());
        if (!first.isEmpty() && (!activate(window) || Controls::focusName() != first))
            faults << QStringLiteral("%1: opens with the focus on %2, not on %3").arg(path, Controls::focusName(), first);
        for (const QString& stop : displayTabStops(window))
            faults << path + QStringLiteral(": ") + stop;
    }

    // presses each button of the window once (those that close it last,
    // and only in the window of the row); a window a press opens is looked
    // at, and pressed through itself while it lies no deeper than the window
    // a press of the row's window opened
    void pressThrough(QWidget* opened, const QString& path)
    {
        const QPointer<QWidget> window = opened;
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : commandButtons(window))
            if (!closes(b))
                buttons << b;
        if (pressing.isEmpty())
            for (QAbstractButton* b : commandButtons(window))
                if (closes(b))
                    buttons << b;
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!window || !window->isVisible() || QTest::currentTestFailed())
                return;
            if (!b || !reachable(b))
                continue;
            run->ui.openFiles.clear();
            run->ui.openFiles.enqueue(files.filePath(QStringLiteral("picture.bmp")));
            run->ui.saveFiles.clear();
            showPagesOf(b);
            pressing << path;
            b->click();
            pressing.removeLast();
            runWhatIsLeft();
        }
    }

private slots:
    void initTestCase()
    {
        // no scanner but SANE's own (none), whatever the machine has set up
        qputenv("SANE_CONFIG_DIR", QFINDTESTDATA("../dialogs/sane-none").toLocal8Bit());
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::NoCamera; };
        frmUpdata::RunMilliseconds = 0;
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(files.filePath(QStringLiteral("picture.bmp")), "BMP"));
    }
    void cleanupTestCase() { CameraComponent() = TakeCameraPicture; }

    void init()
    {
        run = std::make_unique<MainWindowRun>();
        Rows::sampleCompany();
        loginWithAllRights();
        m = &run->open(0);
        m->resize(1600, 1000);
        faults.clear();
        pressing.clear();
    }
    void cleanup()
    {
        m = nullptr;
        run.reset();
    }

    // every window of the table as the main window opens it by name, and
    // the windows that its buttons open; the windows with a designed first
    // control have the focus there when they open
    void noDisplayTakesTab_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowEntry& e : WindowEntries())
            QTest::newRow(qPrintable(e.name)) << e.name;
    }
    void noDisplayTakesTab()
    {
        QFETCH(QString, window);
        const OnEveryModal every([&](QWidget* modal) {
            const QString key =
                modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : modal->objectName();
            const QString path = pressing.isEmpty() ? key : pressing.last() + QLatin1Char('>') + key;
            look(modal, path);
            if (pressing.size() < 2)
                pressThrough(modal, path);
        });
        PopedomLevel = 2;
        // the employee 张三 chosen in the tree, for the windows that act on
        // the chosen node
        m->T->setCurrentItem(m->T->GetNodeIndex(QStringLiteral("1F")));
        if (FindWindow(window)->show == WindowShow::Modal) {
            m->OpenWindow(window);
        } else {
            QVERIFY(m->OpenWindow(window));
            const QPointer<QWidget> w = m->LoadedWindow(window);
            QVERIFY(w);
            QVERIFY(activate(m));
            look(w, window);
            pressThrough(w, window);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // the picture windows that the table's windows open only with a picture
    // or a device at hand
    void noDisplayTakesTabInPictureWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("图片浏览") << "frmSeePic";
        QTest::newRow("摄像头拍照") << "frmCamera";
    }
    void noDisplayTakesTabInPictureWindows()
    {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("frmSeePic")) {
            auto* see = new frmSeePic(m);
            see->SetPicture(QPixmap(files.filePath(QStringLiteral("picture.bmp"))));
            w.reset(see);
        } else {
            w = std::make_unique<frmCamera>(files.filePath(QStringLiteral("camera.jpg")), m);
        }
        look(w.get(), window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

LARKSPAN_DB_TEST_MAIN(TestTabStops)
#include "test_tabstops.moc"
