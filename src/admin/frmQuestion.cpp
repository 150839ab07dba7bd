#include "frmQuestion.h"

#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

QString ReadmeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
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
        return;
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        txtReadme->setPlainText(ReadmeText(f.readAll()));
}
