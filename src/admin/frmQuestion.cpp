/*
 * Shows a text file from the program folder in a read-only box. The constructor fills the box with
 * the decoded file, or with a notice when there is none, and then calls fitText, which measures
 * the text and so must run after it is set.
 */
#include "frmQuestion.h"

#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

QString ReadmeText(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Decoding takes place in the assignment above, so the error can be asked for only now; plain
    // ASCII passes as UTF-8.
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    return gb(bytes);
}

frmQuestion::frmQuestion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuestion"));
    setWindowTitle(QStringLiteral("购买咨询常见问题回答"));
    txtReadme = new QPlainTextEdit(this);
    txtReadme->setObjectName(QStringLiteral("txtReadme"));
    txtReadme->setReadOnly(true);
    txtReadme->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReadme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReadme->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReadme->setFont(QFont(QStringLiteral("宋体"), 10.5));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtReadme);

    const QString path = AppPath + QStringLiteral("说明书.txt");
    if (!FileExists(path)) {
        txtReadme->setPlainText(QStringLiteral("没有发现文件：") + path);
        fitText();
        return;
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        txtReadme->setPlainText(ReadmeText(f.readAll()));
    fitText();
}

void frmQuestion::fitText()
{
    // wide enough for the longest line and tall enough for the text, as the
    // main window's area allows (it bounds a child window's size)
    const QFontMetrics metrics(txtReadme->font());
    const QStringList lines = txtReadme->toPlainText().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // With a 17 pixel scroll bar and a 1 pixel frame this is 17 + 4 + 16 = 37; ten lines of 18
    // pixels then need 217, which is raised to 400.
    const int bars = txtReadme->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * txtReadme->frameWidth() + 16;
    resize(std::max(600, widest + bars), std::max(400, int(lines.size()) * metrics.lineSpacing() + bars));
}
