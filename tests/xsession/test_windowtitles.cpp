// Title bars under a window manager: a window without caption text shows an
// empty title bar, not the program's name, and a window with a caption shows
// it. Read back from the X server as the window manager has them.
#include "RealInput.h"
#include "TestSupport.h"

#include "personnel/frmEmployee1.h"
#include "startup/frmPassword.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <optional>
#include <memory>

namespace {

// the text of a string property of the window, nullopt when it has none
std::optional<QString> xProperty(WId id, const char* name)
{
    const QString text = RealInput::property(id, QString::fromLatin1(name));
    // name(TYPE) = "text", or "name:  not found."
    static const QRegularExpression value(QStringLiteral("^[^=]*= \"(.*)\"$"));
    const auto m = value.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

using Make = std::function<QDialog*(QWidget* owner)>;

} // namespace

Q_DECLARE_METATYPE(Make)

class TestWindowTitles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the program's name, which an empty title must not show
        QCoreApplication::setApplicationName(QStringLiteral("Larkspan"));
    }

    void titleBar_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("title");
        // the record sections window: a modal dialog without caption text
        QTest::newRow("frmEmployee1") << Make([](QWidget* owner) { return new frmEmployee1(owner); }) << QString();
        QTest::newRow("frmPassword") << Make([](QWidget* owner) { return new frmPassword(owner); })
                                     << QStringLiteral("修改密码");
    }
    void titleBar()
    {
        QFETCH(Make, make);
        QFETCH(QString, title);
        Fixture::TestAccountSet set;
        Fixture::RecordingUi ui;
        QDialog owner;
        owner.setWindowTitle(QStringLiteral("数据模块"));
        owner.resize(800, 600);
        RealInput::showAndActivate(&owner);
        std::unique_ptr<QDialog> w(make(&owner));
        RealInput::showAndActivate(w.get());
        const WId id = w->winId();
        // what the program names the window, and what the window manager shows
        QStringList shown, expected;
        for (const char* name : {"_NET_WM_NAME", "WM_NAME", "_NET_WM_VISIBLE_NAME"}) {
            shown << QString::fromLatin1(name) + QLatin1Char('=') + xProperty(id, name).value_or(QString());
            expected << QString::fromLatin1(name) + QLatin1Char('=') + title;
        }
        QCOMPARE(shown.join(QLatin1String("; ")), expected.join(QLatin1String("; ")));
        w->hide();
    }
};

LARKSPAN_X_TEST_MAIN(TestWindowTitles)
#include "test_windowtitles.moc"
