/*
 * Adds a button to the WebRegister() edit window that opens the typed address. cmdURL_Click turns
 * away a blank field, has WebAddressOf make a QUrl of the rest and opens it only when it is valid.
 */
#include "frmWeb1.h"

#include "WebRegister.h"

#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "widgets/Controls.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>

QUrl WebAddressOf(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(text);
    // A full path typed in becomes a file URL; an executable file yields an empty QUrl, while a
    // document passes.
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (file.isFile() && file.isExecutable())
            return {};
    }
    return url;
}

frmWeb1::frmWeb1(QWidget* parent) : RegisterEditWindow(WebRegister(), parent)
{
    setObjectName(QStringLiteral("frmWeb1"));
    cmdURL = CommandButton(QStringLiteral("访问网址"), QStringLiteral("cmdURL"), this);
    buttonRow->insertWidget(1, cmdURL);
    connect(cmdURL, &QPushButton::clicked, this, &frmWeb1::cmdURL_Click);
}

void frmWeb1::cmdURL_Click()
{
    // The address is held in the field called Name.
    const int address = field(QStringLiteral("Name"));
    if (TrimBlanks(text(address)).isEmpty()) {
        Ui::msg(QStringLiteral("网址不能为空"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        if (QWidget* box = control(address))
            box->setFocus();
        return;
    }
    // opened by its associated program, never through a shell
    const QUrl url = WebAddressOf(text(address));
    // An empty QUrl is not valid, so nothing opens then and no message is shown.
    if (url.isValid())
        Ui::backend().openWithAssociatedProgram(url.toString(QUrl::FullyEncoded));
}
